// The settings window's fiscal device page: the active handler, its setup, the receipts' payment
// mode.
#pragma once

#include "ui/settings/settings_page.h"

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class TFiscalDeviceHandlersFrame;
class TFiscalPaymentModeFrame;

class TSettingsPageFiscalDevices : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageFiscalDevices(QWidget* owner = nullptr);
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

extern TSettingsPageFiscalDevices* SettingsPageFiscalDevices;

namespace tvx::settings {

inline constexpr int32_t kNoFiscalDevice = 0;
// The stored handler code of a selected handler's name: 1 for "Novitus", 2 for "EmuFiscal", 0
// for none (and for a name of neither).
int32_t FiscalHandlerCode(const std::string* selectedName);

} // namespace tvx::settings
