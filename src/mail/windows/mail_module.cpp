// The mail feature module.
#include "mail/windows/mail_module.h"

#include "gui/kit/core/app_services.h"
#include "gui/kit/core/document_output.h"
#include "mail/windows/email_settings_page.h"
#include "mail/windows/mail_document_mail.h"

namespace tvx::mailwindows {

// Connects the mail feature to the application: it offers the mail implementation under the
// document mail port, registers the e-mail settings window and adds the e-mail page to the
// settings pages.
void Install(tvx::kit::TAppServices& services) {
  services.Provide<tvx::kit::IDocumentMail*>(tvx::kit::kDocumentMailPort, &MailDocumentMail());
  RegisterEmailSettingsWindow();
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageEmail, &SettingsPageEmail>("SettingsPageEmail"));
}

} // namespace tvx::mailwindows
