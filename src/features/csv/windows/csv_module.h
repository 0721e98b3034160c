// The CSV exchange's feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::csvwindows {

// Registers TCsvWnd and TCsvWndEx in the window catalog.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::csvwindows
