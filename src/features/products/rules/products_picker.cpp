// The products picker's and the product loader's ports with their defaults.
#include "features/products/rules/products_picker.h"

#include "core/data/product.h"
#include "core/objects/object_requests.h"

using namespace Qmdataspace;

namespace tvx::products {

// Both functions ask the port registry for what is provided and name a fallback: an empty picker,
// or a load by id through the store. The fallbacks are static because the reference returned may
// be to them.
const TProductsPicker& ProductsPicker() {
  static const TProductsPicker none;
  return tvx::Ports().Get(kProductsPickerPort, none);
}

const TProductLoader& ProductLoader() {
  static const TProductLoader store = [](uint32_t productId) -> std::unique_ptr<TProduct> {
    auto product = std::make_unique<TProduct>();
    product->SetId(productId);
    LoadObject(*product);
    return product;
  };
  return tvx::Ports().Get(kProductLoaderPort, store);
}

} // namespace tvx::products
