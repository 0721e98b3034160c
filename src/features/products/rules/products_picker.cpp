// The products picker's port with its default.
#include "features/products/rules/products_picker.h"

namespace tvx::products {

const TProductsPicker& ProductsPicker() {
  static const TProductsPicker none;
  return tvx::Ports().Get(kProductsPickerPort, none);
}

} // namespace tvx::products
