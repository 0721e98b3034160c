// The sending progress window and the SMTP password prompt.
#include "features/mail/windows/mail_windows.h"

#include "core/objects/document_kind.h"
#include "features/mail/windows/compose_dialogs.h"
#include "features/mail/windows/message_templates_wnd.h"
#include "features/mail/windows/preview_email_wnd.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_door.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

TSendEmailProgressWnd::TSendEmailProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "SendEmailProgressWnd");
}

TSMTPPasswordWnd::TSMTPPasswordWnd(QWidget* owner) : tvx::kit::TPasswordWnd(owner, "SMTPPasswordWnd") {}

TSendEmailProgressWnd& SendEmailProgressWnd() {
  return tvx::kit::DoorWindowAs<TSendEmailProgressWnd>("TSendEmailProgressWnd");
}

TSMTPPasswordWnd& SMTPPasswordWnd() { return tvx::kit::DoorWindowAs<TSMTPPasswordWnd>("TSMTPPasswordWnd"); }

void RegisterMailWindows() {
  using tvx::kit::RegisterDoorWindow;
  // The composer opens on a document from its window's e-mail action (an invoice with a line).
  RegisterDoorWindow(
      "TSendEmailWndEx", [] { return new TSendEmailWndEx(); },
      {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "popEmail", .Needs = tvx::kit::TRoadNeeds::rnLine});
  RegisterDoorWindow("TMessageTemplatesWnd", [] { return new TMessageTemplatesWnd(); },
                     {.Owner = "TEmailSettingsWnd", .Button = "BTemplates"});
  RegisterDoorWindow("TPreviewEmailWnd", [] { return new TPreviewEmailWnd(); },
                     {.Owner = "TSendEmailWndEx", .Button = "SBPreview"});
  // Both come once the composer's Send has closed it: the progress shown (not modally) while the
  // message is sent, the password asked first where the account keeps none.
  RegisterDoorWindow("TSendEmailProgressWnd", [] { return new TSendEmailProgressWnd(); },
                     {.Owner = "TSendEmailWndEx", .Button = "BSend"});
  RegisterDoorWindow("TSMTPPasswordWnd", [] { return new TSMTPPasswordWnd(); },
                     {.Owner = "TSendEmailWndEx", .Button = "BSend", .Needs = tvx::kit::TRoadNeeds::rnPasswordAsked});
  RegisterComposeDialogs();
}
