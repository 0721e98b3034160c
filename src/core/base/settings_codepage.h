// The settings file's code page (CP1250) at the file boundary.
#pragma once

#include <string>
#include <string_view>

// CP1250 bytes of the settings file as UTF-8 text; a byte without a character passes as U+FFFD.
std::string SettingsBytesToUtf8(std::string_view bytes);
// UTF-8 text as CP1250 bytes; a character the code page lacks becomes "?".
std::string Utf8ToSettingsBytes(std::string_view text);
