// The item grid's port with its default.
#include "features/invoices/rules/grid_ports.h"

#include "core/data/product.h"
#include "core/objects/object_requests.h"

using namespace Qmdataspace;

namespace tvx::grid {

// Hands out the registered product loader, passing along a default kept in a function-local static
// that creates a product, sets its id and fills it through LoadObject.
const TProductLoader& ProductLoader() {
  static const TProductLoader store = [](uint32_t productId) -> std::unique_ptr<TProduct> {
    auto product = std::make_unique<TProduct>();
    product->SetId(productId);
    LoadObject(*product);
    return product;
  };
  return tvx::Ports().Get(kProductLoaderPort, store);
}

} // namespace tvx::grid
