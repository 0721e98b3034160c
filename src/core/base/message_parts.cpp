// Counted nouns and the places of the settings pages, in the active language.
#include "core/base/message_parts.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"

namespace tvx {

// Builds the counted nouns and menu paths that messages insert, looking each word up in the active
// language at the time of the call. CountForm picks the plural form by the last digit, except that
// 12 to 14 take Many: 22 is Few, 112 is Many. CountedText uses that form as the index into the
// noun's list, and the place functions join captions with arrows.
TCountForm CountForm(uint64_t count) {
  if (count == 1) return TCountForm::One;
  const uint64_t last = count % 10;
  const uint64_t lastTwo = count % 100;
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return TCountForm::Few;
  return TCountForm::Many;
}

std::string CountedText(std::string_view section, std::string_view key, uint64_t count) {
  std::string text = std::to_string(count);
  // Tries the count's own form first, then the lower ones: for 5 the indexes are 2, 1, 0. The
  // decrement inside the condition lets the unsigned index stop after 0 without wrapping.
  for (auto form = static_cast<uint32_t>(CountForm(count)) + 1; form-- > 0;) {
    const std::string noun = GTL_GetListItem(section, key, form);
    if (noun.empty()) continue;
    return text + " " + noun;
  }
  return text;
}

std::string MainMenuPlace(std::initializer_list<std::string_view> menuAndCommandKeys) {
  std::string place;
  for (const std::string_view key : menuAndCommandKeys) {
    if (!place.empty()) place += " → ";
    place += GTL_LngStr("QM280XAR17", key);
  }
  return place;
}

std::string SettingsPagePlace(std::string_view pageKey) {
  return GTL_LngStr("QM280XAR17", "MMTools") + " → " + GTL_LngStr("QM280XAR17", "ASettings") + " → " +
         GTL_LngStr("APPSETTINGSWND", pageKey);
}

std::string SettingsPagePlace(std::string_view pageKey, std::initializer_list<std::string_view> captionKeys) {
  const std::string pageSection = UpperAscii(pageKey);
  std::string place = SettingsPagePlace(pageKey);
  for (const std::string_view key : captionKeys) {
    const std::string caption = GTL_LngStr(pageSection, key);
    // A view into caption, which therefore has to live until the append below. The loop after it
    // strips repeated colons and the blanks around them.
    std::string_view shown = TrimControl(caption);
    while (!shown.empty() && shown.back() == ':') shown = TrimControl(shown.substr(0, shown.size() - 1));
    place += " → ";
    place += shown;
  }
  return place;
}

} // namespace tvx
