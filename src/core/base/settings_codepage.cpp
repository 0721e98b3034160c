// The settings file's code page (CP1250) at the file boundary.
#include "core/base/settings_codepage.h"

#include "core/textconv/textconv.h"

std::string SettingsBytesToUtf8(std::string_view bytes) {
  return tvx::textconv::ToUtf8(bytes, tvx::textconv::kWindows1250);
}

std::string Utf8ToSettingsBytes(std::string_view text) {
  return tvx::textconv::FromUtf8(text, tvx::textconv::kWindows1250).bytes;
}
