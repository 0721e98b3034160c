// The payment documents' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::paymentdocs {

// Registers the cash slip window (for kinds 11 and 12), the transfer form window (kind 13) and
// the payment documents list in the window catalog and the services.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::paymentdocs
