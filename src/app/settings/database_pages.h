// The database page (automatic backup, automatic saving into the lists, exchange rates at start,
// the online backup's service), the PDF page (the signing certificate and texts, opening created
// files) and the fiscal device page (the active handler, its setup, the receipts' payment mode).
#pragma once

#include "app/settings/settings_pages.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFiscalDeviceHandlersFrame;
class TFiscalPaymentModeFrame;

class TSettingsPageDatabase : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageDatabase(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The compression follows the backup; its tick stays.
  void UpdateControls() override;
  // An online backup address that is given must be an https address.
  bool ValidatePage() override;
  // The table, then the online backup takes the address and the login at once.
  void StoreSettings(TMySettings* settings) override;

  QGroupBox* GBAutobackup;
  QLabel* LAutobackup;
  QCheckBox* CBDoAutobackup;
  QCheckBox* CBCompressAutobackup;
  QLabel* LAutobackupNote;
  QGroupBox* GBAutoUpdate;
  QCheckBox* CBCustomersAutoSave;
  QCheckBox* CBProductsAutoSave;
  QCheckBox* CBExchangeRatesAutoUpdate;
  QLabel* LExchangeRatesAutoUpdate;
  QGroupBox* GBOnlineBackup;
  QLabel* LServiceAddress;
  QLineEdit* EServiceAddress;
  QLabel* LOnlineBackupLogin;
  QLineEdit* EOnlineBackupLogin;
  QLabel* LOnlineBackupNote;
};

class TSettingsPageDigitalSignature : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageDigitalSignature(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The open dialog from the trimmed file name; a picked file replaces the edit's text.
  void BrowseCertificate();

  QGroupBox* GBOpeningPDF;
  QCheckBox* CBAutoOpenPDF;
  QGroupBox* GBSignatureOptions;
  QLabel* LCertificateFile;
  QLineEdit* ECertificateFile;
  QToolButton* SBFile;
  QLabel* LSignatureReason;
  QLineEdit* ESignatureReason;
  QLabel* LSignatureLocation;
  QLineEdit* ESignatureLocation;
  QLabel* LSignatureContact;
  QLineEdit* ESignatureContact;
};

class TSettingsPageFiscalDevices : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageFiscalDevices(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The handlers listed anew (a first item for no device), the active one selected.
  void LoadSettings(TMySettings* settings) override;
  // The selected handler (or none) becomes active at once.
  void StoreSettings(TMySettings* settings) override;
  // The setup works only with a handler selected.
  void UpdateControls() override;
  virtual void HandlerChanged() { UpdateControls(); }
  // The selected handler's own setup window.
  void SetupHandler();

  QGroupBox* GBDevice;
  TFiscalDeviceHandlersFrame* ProtocolsFrame;
  QPushButton* BSettings;
  QGroupBox* GBFiscalReceipts;
  QLabel* LFiscalPaymentMode;
  TFiscalPaymentModeFrame* FiscalPaymentModeFrame;
};

extern TSettingsPageDatabase* SettingsPageDatabase;
extern TSettingsPageDigitalSignature* SettingsPageDigitalSignature;
extern TSettingsPageFiscalDevices* SettingsPageFiscalDevices;
