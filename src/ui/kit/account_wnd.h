// TAccountWnd: asks for one bank account number.
#pragma once

#include "ui/kit/base_form.h"

#include <string>

class QLineEdit;
class QPushButton;

class TAccountWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAccountWnd(QWidget* owner = nullptr);

  // The edit shows the text unchanged.
  void SetAccount(const std::string& account);
  // The edit's text without surrounding blanks.
  std::string GetAccount() const;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  void EAccountChange();
  void BOKClick();

  QLineEdit* EAccount;
  QPushButton* BOK;
  QPushButton* BCancel;
};
