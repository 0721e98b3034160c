// The settings window's fiscal device page.
#include "fiscal/windows/fiscal_settings_page.h"

#include "base/fiscal_registry.h"
#include "base/settings.h"
#include "base/text_lookup.h"
#include "fiscal/windows/fiscal_device_frames.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/settings/settings_page_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

// Lets the user choose the active fiscal device, open its setup and set the payment mode of fiscal
// receipts. The payment mode travels through the settings table that the base class loads and
// stores. The device is not in that table: LoadSettings and StoreSettings handle it themselves,
// through the FiscalDevice registry, before they call the base class. A null handler stands for no
// device throughout.
TSettingsPageFiscalDevices* SettingsPageFiscalDevices = nullptr;

TSettingsPageFiscalDevices::TSettingsPageFiscalDevices(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageFiscalDevices", DesignText(this, "SettingsPageFiscalDevices"));
  GBDevice = MakeControl<QGroupBox>(this, "GBDevice");
  ProtocolsFrame = Named(new TFiscalDeviceHandlersFrame(GBDevice), "ProtocolsFrame");
  BSettings = MakeButton(this, GBDevice, "BSettings", mrNone);
  GBFiscalReceipts = MakeControl<QGroupBox>(this, "GBFiscalReceipts");
  LFiscalPaymentMode = MakeControl<QLabel>(GBFiscalReceipts, "LFiscalPaymentMode");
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
  // The stretch at the end takes the spare height, so both groups stay at the top of the page.
  layout->addStretch(1);
  ProtocolsFrame->OnChange = [this](TFiscalDeviceHandlersFrame*) { HandlerChanged(); };
  OnClick(BSettings, [this] { SetupHandler(); });
}

const TSettingsTable& TSettingsPageFiscalDevices::Table() const {
  using S = TMySettings;
  // The row finds its frame by name, so the string must equal the one given to Named in the
  // constructor.
  static const TSettingsTable table{
      FrameRow("FiscalPaymentModeFrame", &TFiscalPaymentModeFrame::GetPaymentMode,
               &TFiscalPaymentModeFrame::SetPaymentMode, Field(&S::FiscalPaymentMode, &S::SetFiscalPaymentMode)),
  };
  return table;
}

void TSettingsPageFiscalDevices::LoadSettings(TMySettings* settings) {
  // The handlers go in first, and the item inserted at 0 then moves each of them down by one.
  ProtocolsFrame->FillHandlers();
  // No device is a choice of its own, before the handlers.
  ProtocolsFrame->CBDevices->insertItem(0, QString::fromStdString(GTL_LngStrW("SETTINGSPAGEFISCALDEVICES", "NoDevice")),
                                        QVariant::fromValue(static_cast<void*>(nullptr)));
  // Inserting an item does not select it when the list already has a selection, so the case of no
  // active handler is set here. Otherwise the selection left by FillHandlers stands.
  if (!FiscalDevice().ActiveHandler()) ProtocolsFrame->CBDevices->setCurrentIndex(0);
  FiscalPaymentModeFrame->Translate();
  TTableSettingsPage::LoadSettings(settings);
}

void TSettingsPageFiscalDevices::StoreSettings(TMySettings* settings) {
  TFiscalDeviceHandler* handler = ProtocolsFrame->GetSelectedHandler();
  FiscalDevice().SetActiveHandler(handler);
  // The settings keep a number, not the name. The name's address is taken only when there is a
  // handler; with none, null is passed and 0 is stored.
  Settings().SetFiscalHandler(FiscalHandlerCode(handler ? &handler->Name() : nullptr));
  TTableSettingsPage::StoreSettings(settings);
}

void TSettingsPageFiscalDevices::UpdateControls() {
  BSettings->setEnabled(ProtocolsFrame->GetSelectedHandler() != nullptr);
}

void TSettingsPageFiscalDevices::SetupHandler() {
  TFiscalDeviceHandler* handler = ProtocolsFrame->GetSelectedHandler();
  // UpdateControls already disables the button without a handler; this check covers the method
  // being called in another way.
  if (!handler) return;
  // A handler whose device cannot be reached says so by an error.
  RunShowingError([handler] { handler->ExecuteSetup(); });
}

namespace tvx::settings {

// Novitus gives 1, the emulator 2, and both null and an unknown name give 0. A new handler needs
// its own code here, or choosing it is stored as no device. Codes already in use must keep their
// meaning, because they are saved in the settings.
int32_t FiscalHandlerCode(const std::string* selectedName) {
  if (!selectedName) return 0;
  if (*selectedName == kNovitusHandlerName) return 1;
  if (*selectedName == kEmuFiscalHandlerName) return 2;
  return 0;
}

} // namespace tvx::settings
