// The settings window's fiscal device page.
#include "features/fiscal/windows/fiscal_settings_page.h"

#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/settings/settings_page_parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace tvx::kit;
using namespace tvx::settings;

// Lists the device handlers with a setup button beside them, and the receipts' payment mode below.
// A static table describes the controls and ties the payment mode to its setting; the constructor
// builds the page from it before wiring events, because the build fills the control pointers.
// Loading fills the handler list before the base class loads the table's settings. Storing
// activates the selected handler and writes its numeric code, then hands over to the base class. A
// null handler stands for no device in each of these steps.
TSettingsPageFiscalDevices* SettingsPageFiscalDevices = nullptr;

namespace {

// The device's handler with its setup beside it, the receipts' payment mode.
const std::vector<TFormGroup>& FiscalDevicesPage() {
  using W = TSettingsPageFiscalDevices;
  using S = TMySettings;
  // Built once and shared by every instance of the page: the entries hold pointers to members, not
  // to one page's controls.
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBDevice>, "GBDevice",
                {StretchedRow(Plain(Into<&W::ProtocolsFrame>, "ProtocolsFrame")),
                 Captioned(Into<&W::BSettings>, "BSettings", {}, TRowPlace::Beside)}),
      PageGroup(
          Into<&W::GBFiscalReceipts>, "GBFiscalReceipts",
          {Labelled(Into<&W::LFiscalPaymentMode>, "LFiscalPaymentMode", Into<&W::FiscalPaymentModeFrame>,
                    "FiscalPaymentModeFrame",
                    FrameSetting(&TFiscalPaymentModeFrame::GetPaymentMode, &TFiscalPaymentModeFrame::SetPaymentMode,
                                 Field(&S::FiscalPaymentMode, &S::SetFiscalPaymentMode)))}),
  };
  return groups;
}

} // namespace

TSettingsPageFiscalDevices::TSettingsPageFiscalDevices(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageFiscalDevices");
  BuildPage(FiscalDevicesPage());
  // The handler list has no setting in the table, so its changes are wired by hand. HandlerChanged
  // is virtual, so an override is reached from here too.
  ProtocolsFrame->OnChange = [this](TFiscalDeviceHandlersFrame*) { HandlerChanged(); };
  OnClick(BSettings, TCommandKind::Acts, [this] { SetupHandler(); });
}

void TSettingsPageFiscalDevices::LoadSettings(TMySettings* settings) {
  ProtocolsFrame->FillHandlers();
  // No device is a choice of its own, before the handlers.
  ProtocolsFrame->CBDevices->insertItem(0, QString::fromStdString(GTL_LngStrW("SETTINGSPAGEFISCALDEVICES", "NoDevice")),
                                        QVariant::fromValue(static_cast<void*>(nullptr)));
  // Inserting at 0 moves the handlers down by one, and Qt keeps a current item current at its new
  // index. With no active handler the new first item must therefore be picked explicitly.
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

namespace tvx::settings {

int32_t FiscalHandlerCode(const std::string* selectedName) {
  if (!selectedName) return 0;
  if (*selectedName == kNovitusHandlerName) return 1;
  if (*selectedName == kEmuFiscalHandlerName) return 2;
  // An unknown name shares 0 with no device, so a further handler needs a code of its own here to
  // be told apart once stored.
  return 0;
}

} // namespace tvx::settings
