// The accounting notes' feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::accounting {

// Registers the note window with its dialogs (the window of kind 17) and the notes list in the
// window catalog, and the layout designer's sample accounting note in the settings.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::accounting
