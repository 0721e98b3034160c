// The VAT sales register's feature module.
#include "features/salesregister/windows/sales_register_module.h"

#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::salesregister {

void Install(tvx::kit::TAppServices& services) {
  RegisterSalesRegisterWindows();
  services.Add(tvx::lists::kListCommands, tvx::lists::OpeningCommand("ASalesRegister", &ShowSalesRegister));
}

} // namespace tvx::salesregister
