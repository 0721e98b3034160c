// The products' feature module.
#include "masterdata/products/products_module.h"

#include "gui/kit/core/app_services.h"
#include "gui/lists/core/list_commands.h"
#include "masterdata/products/product_windows.h"
#include "masterdata/products/products_list_wnd.h"
#include "masterdata/products/products_pick_wnd.h"

namespace tvx::products {

// Connects the products' feature to the program: registers its windows, provides the products
// picker to the grids, and adds the commands that open the list. The command arguments are
// ShowProductsList ranges, 1 for all products and 2 for stock-managed ones.
void Install(tvx::kit::TAppServices& services) {
  RegisterProductWindows();
  services.Provide(tvx::grid::kProductsPickerPort, CatalogProductsPicker());
  services.Add(tvx::lists::kListCommands,
               tvx::lists::OpeningCommand("AProductList", [](QWidget*) { ShowProductsList(1); }));
  services.Add(tvx::lists::kListCommands,
               tvx::lists::OpeningCommand("AStockProductsList", [](QWidget*) { ShowProductsList(2); }));
}

} // namespace tvx::products
