// The item grid's ports with their defaults.
#include "docs/invoices/grid/grid_ports.h"

#include "data/product.h"
#include "objects/object_requests.h"

#include <utility>

using namespace Qmdataspace;

namespace tvx::grid {

namespace {

// Holds the grid's products picker and product loader in function-local statics, built on first
// use, so a setter called early in start-up finds them ready. The getters return references to
// those same objects, so a later set shows through a kept reference.
TProductsPicker& Picker() {
  static TProductsPicker picker;
  return picker;
}

TProductLoader& Loader() {
  static TProductLoader loader = [](uint32_t productId) -> std::unique_ptr<TProduct> {
    auto product = std::make_unique<TProduct>();
    product->SetId(productId);
    LoadObject(*product);
    return product;
  };
  return loader;
}

} // namespace

void SetProductsPicker(TProductsPicker picker) { Picker() = std::move(picker); }

const TProductsPicker& ProductsPicker() { return Picker(); }

void SetProductLoader(TProductLoader loader) { Loader() = std::move(loader); }

const TProductLoader& ProductLoader() { return Loader(); }

} // namespace tvx::grid
