// The sending progress window and the SMTP password prompt.
#include "mail/windows/mail_windows.h"

#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Builds the progress window and the password prompt used in sending an e-mail, and hands out one
// lasting instance of each. The progress window adds only its own name and caption to its base.
// The prompt ties its OK button to the password field through UpdateControls, which runs after
// construction, on each edit and on each show. A caller reads GetPassword after the prompt closes
// and before it is shown again, because showing it clears the field.
TSendEmailProgressWnd::TSendEmailProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "SendEmailProgressWnd", QStringLiteral("Wysyłanie wiadomości"));
}

TSMTPPasswordWnd::TSMTPPasswordWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SMTPPasswordWnd", QStringLiteral("Hasło do konta pocztowego"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LPassword = MakeControl<QLabel>(this, "LPassword", QStringLiteral("Wprowadź hasło:"));
  EPassword = MakeControl<QLineEdit>(this, "EPassword");
  EPassword->setEchoMode(QLineEdit::Password);
  LPassword->setBuddy(EPassword);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  BOK = MakeButton(this, this, "BOK", QStringLiteral("OK"), mrOk);
  BCancel = MakeButton(this, this, "BCancel", QStringLiteral("Anuluj"), mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword);
  layout->addWidget(Bevel1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(300, 110);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnChange(EPassword, [this] { UpdateControls(); });
  // The change handler has not fired yet, so this call sets the first state: OK disabled over an
  // empty field.
  UpdateControls();
}

std::string TSMTPPasswordWnd::GetPassword() const { return EPassword->text().toStdString(); }

void TSMTPPasswordWnd::UpdateControls() { BOK->setEnabled(!EPassword->text().isEmpty()); }

void TSMTPPasswordWnd::FormShow() {
  // The window is reused, so a password typed for an earlier message must not reappear.
  EPassword->clear();
  UpdateControls();
  EPassword->setFocus();
}

TSendEmailProgressWnd& SendEmailProgressWnd() {
  static auto* window = new TSendEmailProgressWnd();
  return *window;
}

TSMTPPasswordWnd& SMTPPasswordWnd() {
  static auto* window = new TSMTPPasswordWnd();
  return *window;
}
