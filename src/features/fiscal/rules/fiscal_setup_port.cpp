// The port of the handlers' setup windows.
#include "features/fiscal/rules/fiscal_setup_port.h"

#include "core/base/fiscal_registry.h"
#include "core/base/wait_cursor.h"

#include <map>

namespace tvx::fiscal {

namespace {

std::map<std::string, TFiscalSetupWindow, std::less<>>& Windows() {
  static std::map<std::string, TFiscalSetupWindow, std::less<>> windows;
  return windows;
}

} // namespace

void RegisterFiscalSetupWindow(std::string_view handlerName, TFiscalSetupWindow window) {
  if (!window) {
    if (auto it = Windows().find(handlerName); it != Windows().end()) Windows().erase(it);
    return;
  }
  Windows()[std::string(handlerName)] = std::move(window);
}

bool RunFiscalSetupWindow(TFiscalDeviceHandler& handler) {
  const auto it = Windows().find(handler.Name());
  if (it == Windows().end()) return false;
  return it->second(handler);
}

bool InitializeAfterSetup(TFiscalDeviceHandler& handler) {
  // A copy: the windows' initializer lets events run, which may provide the port anew.
  const TSetupInitializer initializer = tvx::Ports().Get(kSetupInitializerPort, TSetupInitializer());
  if (initializer) return initializer(handler);
  TWaitCursor wait;
  return handler.Initialize();
}

} // namespace tvx::fiscal
