// The vindication documents' feature module: the layout designer's examples of the reminder and
// demand layouts.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::vindication {

void Install(tvx::kit::TAppServices& services);
// Takes back what Install registered (tests).
void Uninstall(tvx::kit::TAppServices& services);

} // namespace tvx::vindication
