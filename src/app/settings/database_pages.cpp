// The database page.
#include "app/settings/database_pages.h"

#include "app/settings/settings_rules.h"
#include "base/settings.h"
#include "base/text_lookup.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/settings/settings_page_parts.h"
#include "mail/backup/online_backup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageDatabase* SettingsPageDatabase = nullptr;

TSettingsPageDatabase::TSettingsPageDatabase(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDatabase", DesignText(this, "SettingsPageDatabase"));
  auto check = [](QWidget* g, const char* name) { return MakeControl<QCheckBox>(g, name); };
  auto label = [](QWidget* g, const char* name) { return MakeControl<QLabel>(g, name); };
  GBAutobackup = MakeControl<QGroupBox>(this, "GBAutobackup");
  QWidget* b = GBAutobackup;
  LAutobackup = MakeNote(this, b, "LAutobackup");
  CBDoAutobackup = check(b, "CBDoAutobackup");
  CBCompressAutobackup = check(b, "CBCompressAutobackup");
  LAutobackupNote = MakeNote(this, b, "LAutobackupNote");
  GBAutoUpdate = MakeControl<QGroupBox>(this, "GBAutoUpdate");
  QWidget* u = GBAutoUpdate;
  CBCustomersAutoSave = check(u, "CBCustomersAutoSave");
  CBProductsAutoSave = check(u, "CBProductsAutoSave");
  // The long text wraps in a label of its own beside the box; a click on it ticks the box.
  CBExchangeRatesAutoUpdate = MakeControl<QCheckBox>(u, "CBExchangeRatesAutoUpdate");
  LExchangeRatesAutoUpdate = MakeNote(this, u, "LExchangeRatesAutoUpdate");
  CBExchangeRatesAutoUpdate->setAccessibleName(LExchangeRatesAutoUpdate->text());
  GBOnlineBackup = MakeControl<QGroupBox>(this, "GBOnlineBackup");
  QWidget* o = GBOnlineBackup;
  LServiceAddress = label(o, "LServiceAddress");
  EServiceAddress = MakeControl<QLineEdit>(o, "EServiceAddress");
  LOnlineBackupLogin = label(o, "LOnlineBackupLogin");
  EOnlineBackupLogin = MakeControl<QLineEdit>(o, "EOnlineBackupLogin");
  LOnlineBackupNote = MakeNote(this, o, "LOnlineBackupNote");

  auto* backup = new QGridLayout(GBAutobackup);
  backup->addWidget(LAutobackup, 0, 0, 1, 2);
  backup->addWidget(CBDoAutobackup, 1, 0, 1, 2);
  backup->addWidget(CBCompressAutobackup, 2, 1);
  backup->addWidget(LAutobackupNote, 3, 0, 1, 2);
  backup->setColumnMinimumWidth(0, 16);
  backup->setColumnStretch(1, 1);
  auto* update = new QVBoxLayout(GBAutoUpdate);
  for (QCheckBox* box : {CBCustomersAutoSave, CBProductsAutoSave}) update->addWidget(box);
  auto* rates = new QHBoxLayout;
  rates->addWidget(CBExchangeRatesAutoUpdate, 0, Qt::AlignTop);
  rates->addWidget(LExchangeRatesAutoUpdate, 1);
  update->addLayout(rates);
  auto* online = new QGridLayout(GBOnlineBackup);
  int row = AddLabelledRows(online, {{LServiceAddress, EServiceAddress}, {LOnlineBackupLogin, EOnlineBackupLogin}});
  online->addWidget(LOnlineBackupNote, row, 0, 1, 2);
  online->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBAutobackup);
  layout->addWidget(GBAutoUpdate);
  layout->addWidget(GBOnlineBackup);
  layout->addStretch(1);
  OnClick(CBDoAutobackup, [this] { UpdateControls(); });
  OnClick(LExchangeRatesAutoUpdate, [this] { CBExchangeRatesAutoUpdate->toggle(); });
}

const TSettingsTable& TSettingsPageDatabase::Table() const {
  using S = TMySettings;
  static const TSettingsTable table{
      CheckRow("CBDoAutobackup", Field(&S::DoAutobackup, &S::SetDoAutobackup)),
      // Stored also while disabled.
      CheckRow("CBCompressAutobackup", Field(&S::CompressAutobackup, &S::SetCompressAutobackup)),
      CheckRow("CBCustomersAutoSave", Field(&S::CustomersAutoSave, &S::SetCustomersAutoSave)),
      CheckRow("CBProductsAutoSave", Field(&S::ProductsAutoSave, &S::SetProductsAutoSave)),
      CheckRow("CBExchangeRatesAutoUpdate", Field(&S::ExchangeRatesAutoUpdate, &S::SetExchangeRatesAutoUpdate)),
      TextRow("EServiceAddress", Field(&S::OnlineBackupServiceAddress, &S::SetOnlineBackupServiceAddress),
              TTrim::Trimmed),
      TextRow("EOnlineBackupLogin", Field(&S::OnlineBackupLogin, &S::SetOnlineBackupLogin), TTrim::Trimmed),
  };
  return table;
}

void TSettingsPageDatabase::UpdateControls() { CBCompressAutobackup->setEnabled(CBDoAutobackup->isChecked()); }

bool TSettingsPageDatabase::ValidatePage() {
  if (OnlineBackupAddressAccepted(EServiceAddress->text().toStdString())) return true;
  ErrorMsg(GTL_LngStrW("SETTINGSPAGEDATABASE", "ErrorServiceAddressNotHttps"));
  return false;
}

void TSettingsPageDatabase::StoreSettings(TMySettings* settings) {
  TTableSettingsPage::StoreSettings(settings);
  // An open session keeps the account it was opened with; the next one takes the new.
  tvx::backup::TOnlineBackup& backup = tvx::backup::OnlineBackup();
  if (backup.IsLoggedIn()) return;
  backup.FServiceURL = tvx::backup::OnlineBackupEndpoint(Settings().OnlineBackupServiceAddress());
  backup.FLogin = Settings().OnlineBackupLogin();
}
