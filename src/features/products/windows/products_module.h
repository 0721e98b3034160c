// The products' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::products {

// Registers the products' shared windows in the window catalog (before the program creates the
// catalog's windows) and connects the item grid's products picker to them.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::products
