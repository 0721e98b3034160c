// The printing feature module.
#include "ui/print/windows/printing_module.h"

#include "ui/kit/app_services.h"
#include "ui/kit/document_output.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/windows/pdf_settings_page.h"
#include "ui/print/windows/print_preview_wnd.h"
#include "ui/print/windows/signing_document_mail.h"

namespace tvx::printwindows {

void Install(tvx::kit::TAppServices& services) {
  InstallKitPrinting();
  services.Provide<tvx::IDocumentMail*>(tvx::kDocumentMailPort, &SigningDocumentMail());
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageDigitalSignature, &SettingsPageDigitalSignature>(
                                   "SettingsPageDigitalSignature"));
  // The preview window goes with the module.
  services.OnWithdraw(&FreePrintPreviewWindow);
}

} // namespace tvx::printwindows
