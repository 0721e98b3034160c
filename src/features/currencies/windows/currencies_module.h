// The currencies' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::currencies {

// Registers the currencies' shared windows in the window catalog (before the program creates the
// catalog's windows).
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::currencies
