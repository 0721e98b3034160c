// The documents' feature module: the ports of what every document window shares, as the program
// fills them.
#pragma once

#include "features/documents/windows/document_frames_ports.h"

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::docshared {

// Provides every document window's service (StoredDocumentService) and the seller frames'
// defaults of the settings.
void Install(tvx::kit::TAppServices& services);

// The seller frames' defaults taken from the settings: the default seller and the actual issuers.
TSellerFillers SettingsSellerFillers();

} // namespace tvx::docshared
