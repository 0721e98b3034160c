// The customers' feature module.
#include "masterdata/customers/customers_module.h"

#include "masterdata/customers/customer_windows.h"

namespace tvx::customers {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterCustomerWindows(); }

} // namespace tvx::customers
