// The sending progress window and the SMTP password prompt.
#include "features/mail/windows/mail_windows.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"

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
  static auto* window = tvx::kit::WithFormTexts(new TSendEmailProgressWnd());
  return *window;
}

TSMTPPasswordWnd& SMTPPasswordWnd() {
  static auto* window = tvx::kit::WithFormTexts(new TSMTPPasswordWnd());
  return *window;
}
