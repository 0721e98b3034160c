// The VAT sales register's feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::salesregister {

// Registers the register's dialogs in the window catalog.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::salesregister
