// The base services' wait cursor shown as the application's override cursor.
#pragma once

namespace tvx::kit {

// TWaitCursor then shows the busy cursor over every window of the program.
void InstallWaitCursorHook();

} // namespace tvx::kit
