// TPasswordWnd: the small dialog that asks for one password (a certificate's, an e-mail
// account's); the windows that ask derive from it with their own name (which gives their caption).
#pragma once

#include "ui/kit/base_form.h"

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tvx::kit {

class TPasswordWnd : public TBaseForm {
  Q_OBJECT

public:
  // `design` is the window's name in the language files, which gives its design caption.
  TPasswordWnd(QWidget* owner, const char* design);

  // The password exactly as typed; it lives only in the edit, in memory.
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

} // namespace tvx::kit
