// The payment documents' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::paymentdocs {

// Registers the cash slip window (for kinds 11 and 12) and the payment documents list in the
// window catalog and the services, and the cash slip's printout for the slips printed with their
// invoice.
void Install(tvx::kit::TAppServices& services);
// Takes the document windows out of the services again.
void Uninstall(tvx::kit::TAppServices& services);

} // namespace tvx::paymentdocs
