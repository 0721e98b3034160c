// Connects the base services to the windows: language texts, message boxes, the wait cursor.
#pragma once

namespace tvx::kit {

// Installs, once at start-up: the handlers of GTL_UpdateMe and GTL_UpdateAll and the base
// services' message boxes (through MsgBox and its family).
void InstallKitHooks();

// The base services' messages shown by the kit's boxes (part of InstallKitHooks).
void InstallBaseMessageBoxes();

} // namespace tvx::kit
