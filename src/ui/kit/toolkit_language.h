// Qt's own texts and the default locale follow the program's GUI language, not the machine's:
// the standard buttons of message boxes, the file and print dialogs, the calendar's month and day
// names and the numbers of Qt's own controls.
#pragma once

#include <string>

namespace tvx::kit {

// The locale name for a GUI language's symbol ("PL" gives "pl_PL", "EN" gives "en_GB"); an
// unknown symbol gives its lower-cased self.
std::string ToolkitLocaleName(const std::string& symbol);

// Installs Qt's translations for the symbol's language (in place of those installed before) and
// makes its locale the default. False when Qt has no translation file for it: its texts stay
// English, the locale is set all the same.
bool ApplyToolkitLanguage(const std::string& symbol);

// The same for the active GUI language; nothing without one.
void ApplyActiveToolkitLanguage();

} // namespace tvx::kit
