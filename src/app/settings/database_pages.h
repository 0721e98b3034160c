// The database page: automatic backup, automatic saving into the lists, exchange rates at start,
// the online backup's service.
#pragma once

#include "app/settings/settings_pages.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TSettingsPageDatabase : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageDatabase(QWidget* owner = nullptr);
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

extern TSettingsPageDatabase* SettingsPageDatabase;
