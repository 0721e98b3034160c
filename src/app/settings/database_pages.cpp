// The database, PDF and fiscal device pages.
#include "app/settings/database_pages.h"

#include "app/settings/settings_page_parts.h"
#include "app/settings/settings_rules.h"
#include "base/fiscal_registry.h"
#include "base/settings.h"
#include "base/text_lookup.h"
#include "fiscal/windows/fiscal_device_frames.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/services.h"
#include "mail/backup/online_backup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageDatabase* SettingsPageDatabase = nullptr;
TSettingsPageDigitalSignature* SettingsPageDigitalSignature = nullptr;
TSettingsPageFiscalDevices* SettingsPageFiscalDevices = nullptr;

namespace {

QLabel* MakeNote(TBaseForm* page, QWidget* group, const char* name) {
  auto* note = MakeControl<QLabel>(group, name, DesignText(page, name));
  note->setWordWrap(true);
  return note;
}

} // namespace

// --- database -----------------------------------------------------------------------------------

TSettingsPageDatabase::TSettingsPageDatabase(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDatabase", DesignText(this, "SettingsPageDatabase"));
  auto check = [this](QWidget* g, const char* name) { return MakeControl<QCheckBox>(g, name, DesignText(this, name)); };
  auto label = [this](QWidget* g, const char* name) { return MakeControl<QLabel>(g, name, DesignText(this, name)); };
  GBAutobackup = MakeControl<QGroupBox>(this, "GBAutobackup", DesignText(this, "GBAutobackup"));
  QWidget* b = GBAutobackup;
  LAutobackup = MakeNote(this, b, "LAutobackup");
  CBDoAutobackup = check(b, "CBDoAutobackup");
  CBCompressAutobackup = check(b, "CBCompressAutobackup");
  LAutobackupNote = MakeNote(this, b, "LAutobackupNote");
  GBAutoUpdate = MakeControl<QGroupBox>(this, "GBAutoUpdate", DesignText(this, "GBAutoUpdate"));
  QWidget* u = GBAutoUpdate;
  CBCustomersAutoSave = check(u, "CBCustomersAutoSave");
  CBProductsAutoSave = check(u, "CBProductsAutoSave");
  // The long text wraps in a label of its own beside the box; a click on it ticks the box.
  CBExchangeRatesAutoUpdate = MakeControl<QCheckBox>(u, "CBExchangeRatesAutoUpdate");
  LExchangeRatesAutoUpdate = MakeNote(this, u, "LExchangeRatesAutoUpdate");
  CBExchangeRatesAutoUpdate->setAccessibleName(LExchangeRatesAutoUpdate->text());
  GBOnlineBackup = MakeControl<QGroupBox>(this, "GBOnlineBackup", DesignText(this, "GBOnlineBackup"));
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

// --- PDF ----------------------------------------------------------------------------------------

TSettingsPageDigitalSignature::TSettingsPageDigitalSignature(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDigitalSignature", DesignText(this, "SettingsPageDigitalSignature"));
  auto label = [this](QWidget* g, const char* name) { return MakeControl<QLabel>(g, name, DesignText(this, name)); };
  GBOpeningPDF = MakeControl<QGroupBox>(this, "GBOpeningPDF", DesignText(this, "GBOpeningPDF"));
  CBAutoOpenPDF = MakeControl<QCheckBox>(GBOpeningPDF, "CBAutoOpenPDF", DesignText(this, "CBAutoOpenPDF"));
  GBSignatureOptions = MakeControl<QGroupBox>(this, "GBSignatureOptions", DesignText(this, "GBSignatureOptions"));
  QWidget* g = GBSignatureOptions;
  LCertificateFile = label(g, "LCertificateFile");
  ECertificateFile = MakeControl<QLineEdit>(g, "ECertificateFile");
  SBFile = MakeControl<QToolButton>(g, "SBFile", QStringLiteral("..."));
  LSignatureReason = label(g, "LSignatureReason");
  ESignatureReason = MakeControl<QLineEdit>(g, "ESignatureReason");
  LSignatureLocation = label(g, "LSignatureLocation");
  ESignatureLocation = MakeControl<QLineEdit>(g, "ESignatureLocation");
  LSignatureContact = label(g, "LSignatureContact");
  ESignatureContact = MakeControl<QLineEdit>(g, "ESignatureContact");

  auto* opening = new QVBoxLayout(GBOpeningPDF);
  opening->addWidget(CBAutoOpenPDF);
  auto* file = new QHBoxLayout;
  file->addWidget(ECertificateFile, 1);
  file->addWidget(SBFile);
  auto* grid = new QGridLayout(GBSignatureOptions);
  grid->addWidget(LCertificateFile, 0, 0);
  grid->addLayout(file, 0, 1);
  AddLabelledRows(grid,
                  {{LSignatureReason, ESignatureReason},
                   {LSignatureLocation, ESignatureLocation},
                   {LSignatureContact, ESignatureContact}},
                  1);
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBOpeningPDF);
  layout->addWidget(GBSignatureOptions);
  layout->addStretch(1);
  OnClick(SBFile, [this] { BrowseCertificate(); });
}

const TSettingsTable& TSettingsPageDigitalSignature::Table() const {
  using S = TMySettings;
  static const TSettingsTable table{
      CheckRow("CBAutoOpenPDF", Field(&S::AutoOpenPDF, &S::SetAutoOpenPDF)),
      TextRow("ECertificateFile", Field(&S::CertificateFile, &S::SetCertificateFile), TTrim::Trimmed),
      TextRow("ESignatureReason", Field(&S::SignatureReason, &S::SetSignatureReason), TTrim::Trimmed),
      TextRow("ESignatureLocation", Field(&S::SignatureLocation, &S::SetSignatureLocation), TTrim::Trimmed),
      TextRow("ESignatureContact", Field(&S::SignatureContact, &S::SetSignatureContact), TTrim::Trimmed),
  };
  return table;
}

void TSettingsPageDigitalSignature::BrowseCertificate() {
  const std::string section = "SETTINGSPAGEDIGITALSIGNATURE";
  const std::optional<std::string> picked = KitServices().FileDialogs().OpenFileName(
      this, GTL_LngStrW(section, "OpenDlg"), ECertificateFile->text().trimmed().toStdString(),
      GTL_LngStrW(section, "OpenDlgFilter"));
  if (picked) ECertificateFile->setText(QString::fromStdString(*picked));
}

// --- fiscal device ------------------------------------------------------------------------------

TSettingsPageFiscalDevices::TSettingsPageFiscalDevices(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageFiscalDevices", DesignText(this, "SettingsPageFiscalDevices"));
  GBDevice = MakeControl<QGroupBox>(this, "GBDevice", DesignText(this, "GBDevice"));
  ProtocolsFrame = Named(new TFiscalDeviceHandlersFrame(GBDevice), "ProtocolsFrame");
  BSettings = MakeButton(this, GBDevice, "BSettings", DesignText(this, "BSettings"), mrNone);
  GBFiscalReceipts = MakeControl<QGroupBox>(this, "GBFiscalReceipts", DesignText(this, "GBFiscalReceipts"));
  LFiscalPaymentMode =
      MakeControl<QLabel>(GBFiscalReceipts, "LFiscalPaymentMode", DesignText(this, "LFiscalPaymentMode"));
  FiscalPaymentModeFrame = Named(new TFiscalPaymentModeFrame(GBFiscalReceipts), "FiscalPaymentModeFrame");
  auto* device = new QHBoxLayout(GBDevice);
  device->addWidget(ProtocolsFrame, 1);
  device->addWidget(BSettings);
  auto* receipts = new QGridLayout(GBFiscalReceipts);
  AddLabelledRows(receipts, {{LFiscalPaymentMode, FiscalPaymentModeFrame}});
  receipts->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBDevice);
  layout->addWidget(GBFiscalReceipts);
  layout->addStretch(1);
  ProtocolsFrame->OnChange = [this](TFiscalDeviceHandlersFrame*) { HandlerChanged(); };
  OnClick(BSettings, [this] { SetupHandler(); });
}

const TSettingsTable& TSettingsPageFiscalDevices::Table() const {
  using S = TMySettings;
  static const TSettingsTable table{
      FrameRow("FiscalPaymentModeFrame", &TFiscalPaymentModeFrame::GetPaymentMode,
               &TFiscalPaymentModeFrame::SetPaymentMode, Field(&S::FiscalPaymentMode, &S::SetFiscalPaymentMode)),
  };
  return table;
}

void TSettingsPageFiscalDevices::LoadSettings(TMySettings* settings) {
  ProtocolsFrame->FillHandlers();
  // No device is a choice of its own, before the handlers.
  ProtocolsFrame->CBDevices->insertItem(0, QString::fromStdString(GTL_LngStrW("SETTINGSPAGEFISCALDEVICES", "NoDevice")),
                                        QVariant::fromValue(static_cast<void*>(nullptr)));
  if (!FiscalDevice().ActiveHandler()) ProtocolsFrame->CBDevices->setCurrentIndex(0);
  FiscalPaymentModeFrame->Translate();
  TTableSettingsPage::LoadSettings(settings);
}

void TSettingsPageFiscalDevices::StoreSettings(TMySettings* settings) {
  TFiscalDeviceHandler* handler = ProtocolsFrame->GetSelectedHandler();
  FiscalDevice().SetActiveHandler(handler);
  Settings().SetFiscalHandler(FiscalHandlerCode(handler ? &handler->Name() : nullptr));
  TTableSettingsPage::StoreSettings(settings);
}

void TSettingsPageFiscalDevices::UpdateControls() {
  BSettings->setEnabled(ProtocolsFrame->GetSelectedHandler() != nullptr);
}

void TSettingsPageFiscalDevices::SetupHandler() {
  TFiscalDeviceHandler* handler = ProtocolsFrame->GetSelectedHandler();
  if (!handler) return;
  // A handler whose device cannot be reached says so by an error.
  RunShowingError([handler] { handler->ExecuteSetup(); });
}
