// The database page.
#include "app/settings/database_pages.h"

#include "app/settings/settings_rules.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "features/backup/rules/online_backup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace tvx::kit;
using namespace tvx::settings;

// Lays out the database settings from one table, whose rows tie a control's member and design name
// to the getter and setter of its setting. The constructor builds the controls from it and adds
// what the table does not hold: wrapped notes, an accessible name and two click handlers. On OK
// the window first calls ValidatePage, which can refuse the backup address, and then
// StoreSettings, which also hands address and login to the online backup object. The page pointer
// here starts null, and ProgramSettingsPageRows passes its address along with the page's row.
TSettingsPageDatabase* SettingsPageDatabase = nullptr;

namespace {

// The automatic backup with its compression under it; saving into the lists and the exchange rates
// (the rates' long text wraps in a label of its own beside the box); the online backup's service.
const std::vector<TFormGroup>& DatabasePage() {
  using W = TSettingsPageDatabase;
  using S = TMySettings;
  // Shared by the address and login rows, so that both texts are treated alike. The groups below
  // are built once, at the first call; they name members of the page class, not controls of one
  // page, so they can serve any instance.
  auto trimmed = [](TField<std::string> field) { return TextSetting(field, TTrim::Trimmed); };
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBAutobackup>, "GBAutobackup",
                {Captioned(Into<&W::LAutobackup>, "LAutobackup"),
                 Captioned(Into<&W::CBDoAutobackup>, "CBDoAutobackup",
                           CheckSetting(Field(&S::DoAutobackup, &S::SetDoAutobackup))),
                 // Stored also while disabled.
                 Captioned(Into<&W::CBCompressAutobackup>, "CBCompressAutobackup",
                           CheckSetting(Field(&S::CompressAutobackup, &S::SetCompressAutobackup)), TRowPlace::Indented),
                 Captioned(Into<&W::LAutobackupNote>, "LAutobackupNote")},
                kIndentedColumns),
      PageGroup(Into<&W::GBAutoUpdate>, "GBAutoUpdate",
                {Captioned(Into<&W::CBCustomersAutoSave>, "CBCustomersAutoSave",
                           CheckSetting(Field(&S::CustomersAutoSave, &S::SetCustomersAutoSave))),
                 Captioned(Into<&W::CBProductsAutoSave>, "CBProductsAutoSave",
                           CheckSetting(Field(&S::ProductsAutoSave, &S::SetProductsAutoSave))),
                 Aligned(Plain(Into<&W::CBExchangeRatesAutoUpdate>, "CBExchangeRatesAutoUpdate",
                               CheckSetting(Field(&S::ExchangeRatesAutoUpdate, &S::SetExchangeRatesAutoUpdate))),
                         Qt::AlignTop),
                 StretchedRow(Captioned(Into<&W::LExchangeRatesAutoUpdate>, "LExchangeRatesAutoUpdate", {},
                                        TRowPlace::Beside))}),
      PageGroup(Into<&W::GBOnlineBackup>, "GBOnlineBackup",
                {Labelled(Into<&W::LServiceAddress>, "LServiceAddress", Into<&W::EServiceAddress>, "EServiceAddress",
                          trimmed(Field(&S::OnlineBackupServiceAddress, &S::SetOnlineBackupServiceAddress))),
                 Labelled(Into<&W::LOnlineBackupLogin>, "LOnlineBackupLogin", Into<&W::EOnlineBackupLogin>,
                          "EOnlineBackupLogin", trimmed(Field(&S::OnlineBackupLogin, &S::SetOnlineBackupLogin))),
                 Captioned(Into<&W::LOnlineBackupNote>, "LOnlineBackupNote")}),
  };
  return groups;
}

} // namespace

TSettingsPageDatabase::TSettingsPageDatabase(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDatabase");
  // Has to come before the lines below, which use the controls it creates.
  BuildPage(DatabasePage());
  WrapNotes({LAutobackup, LAutobackupNote, LExchangeRatesAutoUpdate, LOnlineBackupNote});
  // The box is named by its label, a click on which ticks it.
  CBExchangeRatesAutoUpdate->setAccessibleName(LExchangeRatesAutoUpdate->text());
  OnClick(CBDoAutobackup, [this] { UpdateControls(); });
  // The label is a separate control, so its click is passed on by hand. toggle() emits toggled but
  // not clicked, so a click handler added to this box would not run from here.
  OnClick(LExchangeRatesAutoUpdate, [this] { CBExchangeRatesAutoUpdate->toggle(); });
}

// Only greys the box out and leaves its tick: with compression ticked and the backup unticked,
// compression is still stored as on.
void TSettingsPageDatabase::UpdateControls() { CBCompressAutobackup->setEnabled(CBDoAutobackup->isChecked()); }

// Only the address is checked, not the login. The message is raised before the window turns to
// this page, because ValidatePages selects it after getting false.
bool TSettingsPageDatabase::ValidatePage() {
  if (OnlineBackupAddressAccepted(EServiceAddress->text().toStdString())) return true;
  ErrorMsg(GTL_LngStrW("SETTINGSPAGEDATABASE", "ErrorServiceAddressNotHttps"));
  return false;
}

// The base class writes the controls to the settings first, as the lines below read the new values
// back from there. They read the program's settings, which is what a null argument, the one
// TAppSettingsWnd passes, stands for.
void TSettingsPageDatabase::StoreSettings(TMySettings* settings) {
  TTableSettingsPage::StoreSettings(settings);
  // An open session keeps the account it was opened with (its client holds it); the next one
  // takes the new.
  tvx::backup::TOnlineBackup& backup = tvx::backup::OnlineBackup();
  backup.FServiceURL = tvx::backup::OnlineBackupEndpoint(Settings().OnlineBackupServiceAddress());
  backup.FLogin = Settings().OnlineBackupLogin();
}
