// The settings window's e-mail page (the SMTP account, the defaults of new messages, the message
// templates) and TEmailSettingsWnd, the small window the send window opens with the same page.
#pragma once

#include "ui/settings/settings_page.h"

#include <cstdint>
#include <optional>
#include <string_view>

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

namespace tvx::mailwindows {

// Registers the e-mail settings window in the window catalog.
void RegisterEmailSettingsWindow();

} // namespace tvx::mailwindows

namespace tvx::settings {

inline constexpr int32_t kDefaultSmtpPort = 25;
inline constexpr int32_t kSslSmtpPort = 465;
inline constexpr int32_t kSubmissionSmtpPort = 587;
inline constexpr int32_t kLastPort = 65535;
// The port the field's text stores: its integer value when it is a port (1 to 65535), else 25.
// What the user types is a port (the field refuses any other text, number_field.h).
int32_t StoredSmtpPort(std::string_view text);
// The port the encryption item sets: 465 for "TLS/SSL", 25 for none.
inline int32_t PortOfEncryption(bool ssl) { return ssl ? kSslSmtpPort : kDefaultSmtpPort; }
// The port the field shows once the encryption item is chosen: the item's port (PortOfEncryption)
// while the field holds nothing or the other item's port (25 or 587 without encryption, 465 with
// TLS/SSL); a port the user typed stays (nullopt).
std::optional<int32_t> PortAfterEncryptionChange(std::string_view text, bool ssl);
// The account is usable only with a login, a host and a sender address (blanks count as empty).
bool SmtpAccountComplete(std::string_view login, std::string_view host, std::string_view from);
// The priority list's item of a stored priority (1 high, 2 normal, 3 low); another value keeps current.
int PriorityItem(int32_t priority, int current);
// The priority of an item; no item keeps the stored one.
int32_t PriorityOfItem(int item, int32_t stored);
// The font size the field stores: the size it holds (the size field's value, kEmailFontSizes), else
// the stored one.
int32_t StoredFontSize(std::optional<int64_t> held, int32_t stored);

} // namespace tvx::settings
