// The payment documents' feature module: what the program start installs of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TDocumentTemplate;

namespace Qmdataspace {
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::paymentdocs {

// Registers the cash slip window (for kinds 11 and 12), the transfer form window (kind 13) and
// the payment documents list in the window catalog and the services, and the printouts of the
// slips and transfer forms printed with their invoice.
void Install(tvx::kit::TAppServices& services);
// Takes the document windows out of the services again.
void Uninstall(tvx::kit::TAppServices& services);

// The markup of a transfer form (empty for another document); on a pre-printed form or on blank
// paper as given, else as the settings say.
std::vector<std::string> TransferFormMarkup(const Qmdataspace::TPaymentDocument& document,
                                            const TDocumentTemplate& layout, std::optional<bool> printOnForm);

} // namespace tvx::paymentdocs
