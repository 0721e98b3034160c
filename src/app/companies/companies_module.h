// The companies' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::companies {

// Registers the company windows, the loading window among them, in the window catalog.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::companies
