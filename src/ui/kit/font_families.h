// The font faces the program offers in its font lists.
#pragma once

#include <QStringList>

#include <initializer_list>

namespace tvx::kit {

// The installed families, sorted without regard to case, and each of aliases (names that layouts
// and settings use, such as "Arial") that fontconfig maps to an installed face rather than to
// its last-resort fallback.
QStringList InstalledFontFamilies(std::initializer_list<const char*> aliases);

} // namespace tvx::kit
