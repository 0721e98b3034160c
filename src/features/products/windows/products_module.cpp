// The products' feature module.
#include "features/products/windows/products_module.h"

#include "features/products/windows/product_windows.h"
#include "features/products/windows/products_list_wnd.h"
#include "features/products/windows/products_pick_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::products {

// Registers the product windows, puts the products picker behind its port and adds two commands
// that open the products list, AProductList with range 1 and AStockProductsList with range 2. The
// list is asked for when a command runs, not here.
void Install(tvx::kit::TAppServices& services) {
  RegisterProductWindows();
  services.Provide(tvx::products::kProductsPickerPort, CatalogProductsPicker());
  services.Add(tvx::lists::kListCommands,
               tvx::lists::OpeningCommand("AProductList", [](QWidget*) { ShowProductsList(1); }));
  services.Add(tvx::lists::kListCommands,
               tvx::lists::OpeningCommand("AStockProductsList", [](QWidget*) { ShowProductsList(2); }));
}

} // namespace tvx::products
