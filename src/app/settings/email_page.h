// The e-mail page of the settings (the SMTP account, the defaults of new messages, the message
// templates) and TEmailSettingsWnd, the small window the send window opens with the same page.
#pragma once

#include "app/settings/settings_pages.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSettingsPageEmail : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageEmail(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The table, then the templates mark.
  void LoadSettings(TMySettings* settings) override;
  // The account controls are enabled exactly while the account switch is ticked; without a
  // secret store the password's note says that the password is not kept.
  void UpdateControls() override;
  // With the account switch ticked, a login, a host and a sender address are needed.
  bool ValidatePage() override;
  // The message templates window on the settings' templates, stored back at once on its OK.
  void EditTemplates();
  // Set by LoadSettings and by an OK of the templates window.
  bool TemplatesMark() const { return FTemplatesMark; }

  QGroupBox* GBSMTP;
  QCheckBox* CBConfigureSMTP;
  QLabel* LLogin;
  QLineEdit* ELogin;
  QLabel* LPassword;
  QLineEdit* EPassword;
  QLabel* LPasswordNotKept; // shown while no secret store answers
  QLabel* LFrom;
  QLineEdit* EFrom;
  QLabel* LReplyTo;
  QLineEdit* EReplyTo;
  QLabel* LDescriptiveName;
  QLineEdit* EDescriptiveName;
  QLabel* LHost;
  QLineEdit* EHost;
  QLabel* LPort;
  QComboBox* CBPort;
  QLabel* LSSLMode;
  QComboBox* CBUseSSL;
  QLabel* LPasswordWarning;
  QGroupBox* GBMessage;
  QLabel* LPriority;
  QComboBox* CBPriority;
  QLabel* LDefaultFontFace;
  QComboBox* CBDefaultFontFace;
  QComboBox* CBDefaultFontSize;
  QCheckBox* CBReturnReceipt;
  QPushButton* BTemplates;

private:
  bool FTemplatesMark = false;
};

// The e-mail settings on their own: "Zapisz" asks, then stores the page into the settings (the
// settings file is written at the next save of the settings).
class TEmailSettingsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TEmailSettingsWnd(QWidget* owner = nullptr);

  virtual void LoadSettings();
  virtual void StoreSettings();
  // The page's templates mark as the window closed: the caller reloads its templates when set.
  bool TemplatesMark() const { return FTemplatesMark; }

  TSettingsPageEmail* SettingsPage;
  QPushButton* BSave;
  QPushButton* BCancel;

protected:
  // Showing loads the page from the settings; closing takes the page's mark.
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
  void BSaveClick();

private:
  bool FTemplatesMark = false;
};

extern TSettingsPageEmail* SettingsPageEmail;
