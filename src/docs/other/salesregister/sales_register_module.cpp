// The VAT sales register's feature module.
#include "docs/other/salesregister/sales_register_module.h"

#include "docs/other/salesregister/sales_register_windows.h"

namespace tvx::salesregister {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterSalesRegisterWindows(); }

} // namespace tvx::salesregister
