// The fiscal devices' feature module.
#include "fiscal/windows/fiscal_windows_module.h"

#include "base/fiscal_registry.h"
#include "data/document_kinds.h"
#include "fiscal/core/emu_fiscal_handler.h"
#include "fiscal/core/fiscal_setup_port.h"
#include "fiscal/windows/device_exchange.h"
#include "fiscal/windows/fiscal_device_windows.h"
#include "fiscal/windows/fiscal_receipt_wnd.h"
#include "fiscal/windows/fiscal_receipts_list_wnd.h"
#include "fiscal/windows/novitus_windows.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"

namespace tvx::fiscalwindows {

namespace {

// The emulator's setup over the handler: true after OK, its settings stored in the handler.
bool RunEmuSetup(TFiscalDeviceHandler& handler) {
  auto* emulator = dynamic_cast<TEmuFiscalDeviceHandler*>(&handler);
  if (!emulator) return false;
  TEmuFiscalDeviceSetupWnd& window = EmuFiscalDeviceSetupWnd();
  window.FDeviceHandler = emulator;
  window.LoadSettings();
  if (window.ShowModal() != mrOk) return false;
  window.SaveSettings();
  return true;
}

} // namespace

void Install(tvx::kit::TAppServices& services) {
  tvx::kit::RegisterWindowClass("TFiscalDeviceSelectWnd", [] { return new TFiscalDeviceSelectWnd(); });
  tvx::kit::RegisterWindowClass("TEmuFiscalDeviceSetupWnd", [] { return new TEmuFiscalDeviceSetupWnd(); });
  tvx::kit::RegisterWindowClass("TNovitusFiscalDeviceSetupWnd", [] { return new TNovitusFiscalDeviceSetupWnd(); });
  tvx::kit::RegisterWindowClass("TNovitusFiscalDeviceCommPortWnd",
                                [] { return new TNovitusFiscalDeviceCommPortWnd(); });
  tvx::kit::RegisterWindowClass("TFiscalReceiptWnd", [] { return &FiscalReceiptWnd(); });
  services.RegisterDocumentWindow(Qmdataspace::dkFiscalReceipt, "TFiscalReceiptWnd");
  tvx::fiscal::RegisterFiscalSetupWindow(kEmuFiscalHandlerName, &RunEmuSetup);
  tvx::fiscal::RegisterFiscalSetupWindow(kNovitusHandlerName, &RunNovitusSetup);
  services.Ports().Provide(tvx::fiscalprinter::kExchangeWaitPort, DeviceExchangeWait());
  services.Ports().Provide(tvx::fiscal::kSetupInitializerPort,
                           tvx::fiscal::TSetupInitializer([](TFiscalDeviceHandler& h) {
                             return InitializeAfterSetup(h, tvx::kit::DefaultPrompter());
                           }));
}

void Uninstall(tvx::kit::TAppServices& services) {
  services.RegisterDocumentWindow(Qmdataspace::dkFiscalReceipt, nullptr);
  tvx::fiscal::RegisterFiscalSetupWindow(kEmuFiscalHandlerName, nullptr);
  tvx::fiscal::RegisterFiscalSetupWindow(kNovitusHandlerName, nullptr);
  services.Ports().Withdraw(tvx::fiscalprinter::kExchangeWaitPort);
  services.Ports().Withdraw(tvx::fiscal::kSetupInitializerPort);
}

} // namespace tvx::fiscalwindows
