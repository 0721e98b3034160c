// The customers' feature module.
#include "features/customers/windows/customers_module.h"

#include "features/customers/windows/customer_windows.h"

namespace tvx::customers {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterCustomerWindows(); }

} // namespace tvx::customers
