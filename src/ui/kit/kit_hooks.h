// Connects the base services to the windows: language texts, message boxes, the wait cursor.
#pragma once

namespace tvx::kit {

// Installs, once at start-up: the handlers of GTL_UpdateMe and GTL_UpdateAll, the base services'
// message boxes (through MsgBox and its family), and the wait cursor on the application's
// override cursor.
void InstallKitHooks();

// The base services' messages shown by the kit's boxes (part of InstallKitHooks).
void InstallBaseMessageBoxes();

} // namespace tvx::kit
