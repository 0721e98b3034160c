// The fiscal devices' feature module.
#include "features/fiscal/windows/fiscal_windows_module.h"

#include "core/base/fiscal_registry.h"
#include "core/data/document_kinds.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"
#include "features/fiscal/rules/fiscal_handlers.h"
#include "features/fiscal/rules/fiscal_setup_port.h"
#include "features/fiscal/windows/device_exchange.h"
#include "features/fiscal/windows/fiscal_device_windows.h"
#include "features/fiscal/windows/fiscal_receipt_wnd.h"
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"
#include "features/fiscal/windows/fiscal_settings_page.h"
#include "features/fiscal/windows/novitus_windows.h"
#include "ui/kit/app_services.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/lists/base/list_commands.h"

#include <utility>

namespace tvx::fiscalwindows {

namespace {

// The emulator's setup over the handler: true after OK, its settings stored in the handler.
bool RunEmuSetup(TFiscalDeviceHandler& handler) {
  // A handler of another type ends here with false, the same answer as a cancelled setup.
  auto* emulator = dynamic_cast<TEmuFiscalDeviceHandler*>(&handler);
  if (!emulator) return false;
  TEmuFiscalDeviceSetupWnd& window = EmuFiscalDeviceSetupWnd();
  // As the printer's setup: the handler is forgotten when the setup ends, the window outliving it.
  struct TForget {
    TEmuFiscalDeviceSetupWnd& Window;
    // As a destructor it runs on cancel, on OK and when an exception leaves the function, so no
    // path keeps a pointer to a handler that may be gone later.
    ~TForget() { Window.FDeviceHandler = nullptr; }
  } forget{window};
  // Set before LoadSettings, which takes no handler and so depends on this field, as SaveSettings
  // does below.
  window.FDeviceHandler = emulator;
  window.LoadSettings();
  // Anything but OK leaves before SaveSettings, so neither the handler nor the company's settings
  // are written.
  if (window.ShowModal() != mrOk) return false;
  window.SaveSettings();
  // Saved only after the window's values are in the handler; the other way round the company would
  // keep the old ones.
  tvx::kit::AppServices().SaveCompanySettings(/*silent=*/false);
  return true;
}

} // namespace

// Registers windows by name, list and settings entries, and ports. What goes through the services
// object is kept apart from the setup functions, which live in a registry of their own and need an
// explicit withdrawal.
void Install(tvx::kit::TAppServices& services) {
  using tvx::kit::RegisterDoorWindow;
  RegisterDoorWindow("TFiscalDeviceSelectWnd", [] { return new TFiscalDeviceSelectWnd(); },
                     {.DocumentKind = Qmdataspace::dkFiscalReceipt, .Button = "BFiscalDevice"});
  // A device's setup opens from the settings' page of the devices, for the device picked there.
  RegisterDoorWindow("TEmuFiscalDeviceSetupWnd", [] { return new TEmuFiscalDeviceSetupWnd(); },
                     {.Owner = "TAppSettingsWnd",
                      .Button = "BSettings",
                      .PickBox = "CBDevices",
                      .PickItem = std::string(kEmuFiscalHandlerName)});
  // Shares owner, button and pick box with the emulator's setup; only PickItem tells which of the
  // two the same BSettings click opens.
  RegisterDoorWindow("TNovitusFiscalDeviceSetupWnd", [] { return new TNovitusFiscalDeviceSetupWnd(); },
                     {.Owner = "TAppSettingsWnd",
                      .Button = "BSettings",
                      .PickBox = "CBDevices",
                      .PickItem = std::string(kNovitusHandlerName)});
  RegisterDoorWindow("TNovitusFiscalDeviceCommPortWnd", [] { return new TNovitusFiscalDeviceCommPortWnd(); },
                     {.Owner = "TNovitusFiscalDeviceSetupWnd", .Button = "BCommunicationPort"});
  // Hands out the address of the window FiscalReceiptWnd() refers to, where the doors above make a
  // new one per call. The class name must match the one on the next line, which ties the document
  // kind to it.
  tvx::kit::RegisterWindowClass("TFiscalReceiptWnd", [] { return &FiscalReceiptWnd(); });
  services.RegisterDocumentWindow(Qmdataspace::dkFiscalReceipt, "TFiscalReceiptWnd");
  // The address of the global pointer is passed, not its value, because the pointer is null until
  // the list is first opened.
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AFiscalReceiptList", &FiscalReceiptsListWnd));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageFiscalDevices, &SettingsPageFiscalDevices>(
                                   "SettingsPageFiscalDevices"));
  // The handlers of every company's new registry, before its settings restore them.
  services.Add(kFiscalHandlersFillers, TFiscalHandlersFiller(&tvx::fiscal::RegisterFiscalHandlers));
  // Each handler name is paired with the function that runs its setup, so a further device with a
  // setup window needs one more pair here.
  for (const auto& [handler, setup] :
       {std::pair{kEmuFiscalHandlerName, &RunEmuSetup}, std::pair{kNovitusHandlerName, &RunNovitusSetup}}) {
    tvx::fiscal::RegisterFiscalSetupWindow(handler, setup);
    // The name is captured by value because the callback outlives the loop and its list of pairs.
    // Registering nullptr under the same name takes the setup function back.
    services.OnWithdraw([name = handler] { tvx::fiscal::RegisterFiscalSetupWindow(name, nullptr); });
  }
  services.Provide(tvx::fiscalprinter::kExchangeWaitPort, DeviceExchangeWait());
  services.Provide(tvx::fiscal::kSetupInitializerPort, tvx::fiscal::TSetupInitializer([](TFiscalDeviceHandler& h) {
                     return InitializeAfterSetup(h, tvx::kit::DefaultPrompter());
                   }));
}

} // namespace tvx::fiscalwindows
