// The two small windows of sending an e-mail: the sending progress window and the SMTP password
// prompt.
#pragma once

#include "gui/kit/core/progress_wnd.h"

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

class TSMTPPasswordWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSMTPPasswordWnd(QWidget* owner = nullptr);

  // The password exactly as typed.
  virtual std::string GetPassword() const;
  // OK is usable only while a password is typed.
  virtual void UpdateControls();

  QLabel* LPassword;
  QLineEdit* EPassword;
  QFrame* Bevel1;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
};

// The program's instances, made on first use.
TSendEmailProgressWnd& SendEmailProgressWnd();
TSMTPPasswordWnd& SMTPPasswordWnd();
