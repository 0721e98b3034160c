// The products' feature module.
#include "masterdata/products/products_module.h"

#include "masterdata/products/product_windows.h"
#include "masterdata/products/products_pick_wnd.h"

namespace tvx::products {

void Install(tvx::kit::TAppServices& /*services*/) {
  RegisterProductWindows();
  InstallProductsPicker();
}

} // namespace tvx::products
