// The registry through which a handler shows its setup window: the fiscal windows fill it, one window
// a handler name; without one a handler's setup does nothing.
#pragma once

#include "core/basics/port_registry.h"

#include <functional>
#include <string>
#include <string_view>

class TFiscalDeviceHandler;

namespace tvx::fiscal {

// Shows the handler's setup window modally over its settings; true when it closed with OK and
// the window stored its settings into the handler.
using TFiscalSetupWindow = std::function<bool(TFiscalDeviceHandler& handler)>;

// Registers the window of the handlers of that name; an empty function removes it.
void RegisterFiscalSetupWindow(std::string_view handlerName, TFiscalSetupWindow window);
// Runs the window of the handler's name; false when none is set.
bool RunFiscalSetupWindow(TFiscalDeviceHandler& handler);

// The handler's Initialize after its setup window closed with OK: the windows run it under the
// device's progress and say what went wrong; without one provided it runs under the hourglass.
using TSetupInitializer = std::function<bool(TFiscalDeviceHandler& handler)>;
inline constexpr tvx::TPortKey<TSetupInitializer> kSetupInitializerPort{"FiscalSetupInitializer"};
bool InitializeAfterSetup(TFiscalDeviceHandler& handler);

} // namespace tvx::fiscal
