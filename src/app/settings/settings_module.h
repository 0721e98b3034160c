// The settings window's feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::settings {

// Registers the settings window in the window catalog and adds the program's own pages.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::settings
