// The small windows of the online backup: the account password prompt of a login, the access
// password dialog, the description dialog, the information page and the service's message, and
// the two progress windows of a transfer.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/password_wnd.h"
#include "ui/kit/progress_wnd.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tvx::backup {

// The account password a login asks for.
class TOnlineBackupPasswordWnd : public tvx::kit::TPasswordWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupPasswordWnd(QWidget* owner = nullptr);
  // The typed password without leading and trailing blanks.
  std::string GetPassword() const override;
  // OK only while the trimmed password is not empty.
  void UpdateControls() override;
};

// The access password: typed twice, checked against the rule; the e-mail edit stays hidden.
class TCreateOnlineBackupPasswordWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TCreateOnlineBackupPasswordWnd(QWidget* owner = nullptr);

  virtual void UpdateControls();
  // EPassword1's text as typed.
  virtual std::string GetPassword() const;
  // Always empty: the address of the account is not asked here.
  virtual std::string GetEmail() const;

  QLabel* LPassword;
  QLineEdit* EPassword1;
  QLabel* LRepeatPassword;
  QLineEdit* EPassword2;
  QCheckBox* CBShowPassword;
  QLabel* LEmail;
  QLineEdit* EEmail;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
  void OnShellLoaded() override;

private:
  void BOKClick();
};

class TOnlineBackupFileDescriptionWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TOnlineBackupFileDescriptionWnd(QWidget* owner = nullptr);

  // The edit's text without leading and trailing blanks.
  virtual std::string GetDescription() const;
  virtual void SetDescription(const std::string& text);

  QLabel* LDescription;
  QLineEdit* EDescription;
  QPushButton* BOK;
  QPushButton* BCancel;
  QPushButton* BClear;

protected:
  void FormShow() override;
};

// The service's information page of the program's pages.
class TOnlineBackupInfoWnd : public THTMLTipWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupInfoWnd(QWidget* owner = nullptr);
  // Only "http", "https" and "mailto" links go to the desktop.
  bool DoBeforeNavigate(std::string& url) override;

protected:
  void FormShow() override;
  bool CloseQuery() override { return true; }
};

// The HTML message the service sent at login, shown from memory: nothing of it is written to a
// file and nothing it names is fetched.
class TOnlineBackupUserMessageWnd : public THTMLTipWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupUserMessageWnd(QWidget* owner = nullptr);
  // The lines joined by line breaks, shown in place of what the window showed.
  virtual void ShowLines(const std::vector<std::string>& lines);
  virtual void ShowUserMessage(const std::string& text);
  bool DoBeforeNavigate(std::string& url) override;
  // The message as the page view holds it.
  std::string ShownHtml() const;

protected:
  void FormShow() override;
  bool CloseQuery() override { return true; }
};

class TOnlineBackupStoreProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupStoreProgressWnd(QWidget* owner = nullptr);
};

class TOnlineBackupRetrieveProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupRetrieveProgressWnd(QWidget* owner = nullptr);
};

// Shown while the window connects, logs out or lists the remote folder: its abort button ends the
// exchange.
class TOnlineBackupConnectProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TOnlineBackupConnectProgressWnd(QWidget* owner = nullptr);
};

// Only "http", "https" and "mailto" addresses may leave a page for the desktop.
bool IsDesktopLink(const std::string& url);

// Registers the dialogs in the window catalog.
void RegisterOnlineBackupDialogs();

} // namespace tvx::backup
