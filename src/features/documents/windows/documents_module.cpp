// The documents' feature module.
#include "features/documents/windows/documents_module.h"

#include "core/docrules/document_defaults.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/stored_document_service.h"
#include "ui/kit/app_services.h"

namespace tvx::docshared {

// Fills the ports that the document windows read, so that SellerFillers returns the settings'
// functions instead of its empty ones.
TSellerFillers SettingsSellerFillers() {
  TSellerFillers fillers;
  fillers.FillSeller = tvx::rules::FillSellerFromSettings;
  fillers.SetActualIssuers = tvx::rules::SetActualIssuersFromSettings;
  return fillers;
}

void Install(tvx::kit::TAppServices& services) {
  // The port holds a pointer to the service, whereas the fillers below are handed over as an
  // object.
  services.Provide(kDocumentServicePort, &StoredDocumentService());
  services.Provide(kSellerFillersPort, SettingsSellerFillers());
}

} // namespace tvx::docshared
