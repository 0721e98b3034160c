// The mail feature module.
#include "features/mail/windows/mail_module.h"

#include "features/mail/windows/email_settings_page.h"
#include "features/mail/windows/mail_document_mail.h"
#include "features/mail/windows/mail_windows.h"
#include "ui/kit/app_services.h"
#include "ui/kit/document_output.h"

namespace tvx::mailwindows {

// Provides the document mail port, registers the mail windows and adds the e-mail page to the
// settings. The port holds a plain pointer, which stays valid because the instance is a function's
// static.
void Install(tvx::kit::TAppServices& services) {
  services.Provide<tvx::IDocumentMail*>(tvx::kDocumentMailPort, &MailDocumentMail());
  RegisterEmailSettingsWindow();
  RegisterMailWindows();
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageEmail, &SettingsPageEmail>("SettingsPageEmail"));
}

} // namespace tvx::mailwindows
