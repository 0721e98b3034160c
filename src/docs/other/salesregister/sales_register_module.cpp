// The VAT sales register's feature module.
#include "docs/other/salesregister/sales_register_module.h"

#include "docs/other/salesregister/sales_register_windows.h"
#include "docs/other/salesregister/sales_register_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::salesregister {

// Registers the sales register's windows, then adds the command "ASalesRegister", which opens the
// register through ShowSalesRegister, to the shared list commands in the services.
void Install(tvx::kit::TAppServices& services) {
  RegisterSalesRegisterWindows();
  services.Add(tvx::lists::kListCommands, tvx::lists::OpeningCommand("ASalesRegister", &ShowSalesRegister));
}

} // namespace tvx::salesregister
