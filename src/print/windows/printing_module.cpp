// The printing feature module.
#include "print/windows/printing_module.h"

#include "gui/kit/core/app_services.h"
#include "gui/kit/core/document_output.h"
#include "print/pipeline/kit_printing.h"
#include "print/windows/pdf_settings_page.h"
#include "print/windows/print_preview_wnd.h"
#include "print/windows/signing_document_mail.h"

namespace tvx::printwindows {

// Connects printing to the application: it sets up the kit's printing, provides the signing
// document mail at the document mail port, adds the digital signature page to the settings pages,
// and registers the freeing of the preview window for withdrawal.
void Install(tvx::kit::TAppServices& services) {
  InstallKitPrinting();
  services.Provide<tvx::kit::IDocumentMail*>(tvx::kit::kDocumentMailPort, &SigningDocumentMail());
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageDigitalSignature, &SettingsPageDigitalSignature>(
                                   "SettingsPageDigitalSignature"));
  // The preview window goes with the module.
  services.OnWithdraw(&FreePrintPreviewWindow);
}

} // namespace tvx::printwindows
