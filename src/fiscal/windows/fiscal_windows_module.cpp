// The fiscal devices' feature module.
#include "fiscal/windows/fiscal_windows_module.h"

#include "base/fiscal_registry.h"
#include "data/document_kinds.h"
#include "fiscal/core/emu_fiscal_handler.h"
#include "fiscal/core/fiscal_handlers.h"
#include "fiscal/core/fiscal_setup_port.h"
#include "fiscal/windows/device_exchange.h"
#include "fiscal/windows/fiscal_device_windows.h"
#include "fiscal/windows/fiscal_receipt_wnd.h"
#include "fiscal/windows/fiscal_receipts_list_wnd.h"
#include "fiscal/windows/fiscal_settings_page.h"
#include "fiscal/windows/novitus_windows.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/list_commands.h"

#include <utility>

namespace tvx::fiscalwindows {

namespace {

// The emulator's setup over the handler: true after OK, its settings stored in the handler.
bool RunEmuSetup(TFiscalDeviceHandler& handler) {
  // A handler of another type turns into null here, and the function answers false without
  // touching the window.
  auto* emulator = dynamic_cast<TEmuFiscalDeviceHandler*>(&handler);
  if (!emulator) return false;
  TEmuFiscalDeviceSetupWnd& window = EmuFiscalDeviceSetupWnd();
  // The window is obtained, not created, here, so it is pointed at the current handler on each
  // run, before LoadSettings is called.
  window.FDeviceHandler = emulator;
  window.LoadSettings();
  if (window.ShowModal() != mrOk) return false;
  // The handler takes the new values first, so that the company settings saved next can include
  // them. Any result but OK has returned before both steps.
  window.SaveSettings();
  tvx::kit::AppServices().SaveCompanySettings(/*silent=*/false);
  return true;
}

} // namespace

void Install(tvx::kit::TAppServices& services) {
  tvx::kit::RegisterWindowClass("TFiscalDeviceSelectWnd", [] { return new TFiscalDeviceSelectWnd(); });
  tvx::kit::RegisterWindowClass("TEmuFiscalDeviceSetupWnd", [] { return new TEmuFiscalDeviceSetupWnd(); });
  tvx::kit::RegisterWindowClass("TNovitusFiscalDeviceSetupWnd", [] { return new TNovitusFiscalDeviceSetupWnd(); });
  tvx::kit::RegisterWindowClass("TNovitusFiscalDeviceCommPortWnd",
                                [] { return new TNovitusFiscalDeviceCommPortWnd(); });
  // Unlike the creators above, this one hands out the window that FiscalReceiptWnd() refers to
  // instead of making a new one.
  tvx::kit::RegisterWindowClass("TFiscalReceiptWnd", [] { return &FiscalReceiptWnd(); });
  // The kind is tied to the window by its class name, so the string must match the registration
  // above.
  services.RegisterDocumentWindow(Qmdataspace::dkFiscalReceipt, "TFiscalReceiptWnd");
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AFiscalReceiptList", &FiscalReceiptsListWnd));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageFiscalDevices, &SettingsPageFiscalDevices>(
                                   "SettingsPageFiscalDevices"));
  // The handlers of every company's new registry, before its settings restore them.
  services.Add(kFiscalHandlersFillers, TFiscalHandlersFiller(&tvx::fiscal::RegisterFiscalHandlers));
  for (const auto& [handler, setup] :
       {std::pair{kEmuFiscalHandlerName, &RunEmuSetup}, std::pair{kNovitusHandlerName, &RunNovitusSetup}}) {
    tvx::fiscal::RegisterFiscalSetupWindow(handler, setup);
    // The name is copied into the capture because the loop variable refers to an element of a
    // temporary list that is gone once the loop ends. On withdrawal the handler's setup function
    // is replaced by null.
    services.OnWithdraw([name = handler] { tvx::fiscal::RegisterFiscalSetupWindow(name, nullptr); });
  }
  services.Provide(tvx::fiscalprinter::kExchangeWaitPort, DeviceExchangeWait());
  // The prompter is asked for at each initialization, not once during Install.
  services.Provide(tvx::fiscal::kSetupInitializerPort, tvx::fiscal::TSetupInitializer([](TFiscalDeviceHandler& h) {
                     return InitializeAfterSetup(h, tvx::kit::DefaultPrompter());
                   }));
}

} // namespace tvx::fiscalwindows
