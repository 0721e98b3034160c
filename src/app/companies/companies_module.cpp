// The companies' feature module.
#include "app/companies/companies_module.h"

#include "app/companies/company_windows.h"

namespace tvx::companies {

void Install(tvx::kit::TAppServices&) { RegisterCompanyWindows(); }

} // namespace tvx::companies
