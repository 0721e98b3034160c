// The device exchange under the progress window.
#include "features/fiscal/windows/device_exchange.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/fiscalprinter/port_config.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"

#include <memory>
#include <optional>

namespace tvx::fiscalwindows {

namespace {

// Runs a fiscal device's waits under the kit's progress window and reports initialize and connect
// failures. A TDeviceExchange on the stack opens the wait; the function from DeviceExchangeWait is
// called while a device is waited for, finds that exchange through Current() and gives it a slice
// of time. InitializeAfterSetup joins both halves: it initializes inside an exchange, then reports
// once the exchange has ended. The error texts depend on whether the handler is a Novitus one on
// TCP/IP.
constexpr const char* kDevicesSection = "FISCALDEVICES";

TProgressWnd& ExchangeWindow() {
  if (auto* window = tvx::kit::CatalogWindowAs<TProgressWnd>("TProgressWnd")) return *window;
  // Used when the catalog has no such window; it is made at the first need and then kept for every
  // later exchange.
  static TProgressWnd* own = tvx::kit::WithFormTexts(new TProgressWnd());
  return *own;
}

// The host and port of a Novitus handler on TCP/IP; none for any other handler or port.
std::optional<tvx::fiscalprinter::TPortConfig> TcpPort(TFiscalDeviceHandler& handler) {
  auto* novitus = dynamic_cast<TNovitusFiscalDeviceHandler*>(&handler);
  if (!novitus) return std::nullopt;
  tvx::fiscalprinter::TPortConfig config = tvx::fiscalprinter::ReadPortConfigString(novitus->PortConfigString());
  if (config.Kind != tvx::fiscalprinter::TPortKind::Tcp) return std::nullopt;
  return config;
}

void ReportFailure(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter, const char* key) {
  // For a TCP/IP handler "ErrorCannotConnectWithFiscalDevice" becomes
  // "ErrorCannotConnectWithFiscalDeviceTCPIP", whose text takes host, port and device message in
  // that order.
  if (const auto tcp = TcpPort(handler))
    prompter.Error(kDevicesSection, std::string(key) + "TCPIP",
                   {tcp->Host, std::to_string(tcp->Port), handler.GetLastErrorMessage()});
  else
    prompter.Error(kDevicesSection, key);
}

} // namespace

TDeviceExchange::TDeviceExchange(QWidget* owner)
    : TProgressScope(ExchangeWindow(), GTL_LngStr(kDevicesSection, "ProgressCommunication"), owner) {}

// The cast gives null both when no wait runs and when the innermost one is of another kind.
TDeviceExchange* TDeviceExchange::Current() { return dynamic_cast<TDeviceExchange*>(TProgressScope::Current()); }

bool TDeviceExchange::Wait() { return TProgressScope::Wait(tvx::fiscalprinter::kWaitSlice); }

tvx::fiscalprinter::TExchangeWait DeviceExchangeWait() {
  return [] {
    TDeviceExchange* exchange = TDeviceExchange::Current();
    // True means "go on waiting", so without an exchange the device's own time-out ends the wait.
    if (!exchange || !tvx::kit::TProgressScope::OnGuiThread()) return true;
    return exchange->Wait();
  };
}

bool InitializeAfterSetup(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter) {
  bool aborted = false;
  {
    // The inner block ends the exchange before the error box opens; the abort flag is copied out
    // first because it goes with the exchange.
    TDeviceExchange exchange;
    if (handler.Initialize()) return true;
    aborted = exchange.Aborted();
  }
  if (!aborted) ReportInitializeFailure(handler, prompter);
  return false;
}

void ReportInitializeFailure(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter) {
  ReportFailure(handler, prompter, "ErrorCannotInitializeFiscalDevice");
}

void ReportConnectFailure(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter) {
  ReportFailure(handler, prompter, "ErrorCannotConnectWithFiscalDevice");
}

} // namespace tvx::fiscalwindows
