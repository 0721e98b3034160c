// The two small windows of sending an e-mail: the sending progress window and the SMTP password
// prompt.
#pragma once

#include "ui/kit/password_wnd.h"
#include "ui/kit/progress_wnd.h"

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The kit's progress window under its own caption; shown application-modal while a message is
// sent, so that only its Abort button takes input.
class TSendEmailProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TSendEmailProgressWnd(QWidget* owner = nullptr);
};

class TSMTPPasswordWnd : public tvx::kit::TPasswordWnd {
  Q_OBJECT

public:
  explicit TSMTPPasswordWnd(QWidget* owner = nullptr);
};

// The program's instances, made on first use.
TSendEmailProgressWnd& SendEmailProgressWnd();
TSMTPPasswordWnd& SMTPPasswordWnd();

// Registers the mail's windows in the kit's door: the composer, the templates, the preview, the
// compose dialogs, the sending progress and the password prompt.
void RegisterMailWindows();
