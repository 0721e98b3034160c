// The recurring invoices' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::recurring {

// Registers the recurring invoices' windows in the window catalog, and the definitions' window
// among the document windows (the clone of a definition opens in it).
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::recurring
