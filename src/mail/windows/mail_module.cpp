// The mail feature module.
#include "mail/windows/mail_module.h"

#include "gui/kit/core/document_output.h"
#include "mail/windows/mail_document_mail.h"

namespace tvx::mailwindows {

void Install(tvx::kit::TAppServices& /*services*/) { tvx::kit::SetDocumentMail(&MailDocumentMail()); }

} // namespace tvx::mailwindows
