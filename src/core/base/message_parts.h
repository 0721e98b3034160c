// The parts a message is made of: a count with its noun in the plural form the count takes, and
// the place of a settings page the message sends the user to.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tvx {

// The form of a noun after a count, as Polish has them: 0 after 1, 1 after the numbers ending in
// 2, 3 or 4 but not in 12, 13 or 14 ("2 rekordy", "24 rekordy"), 2 after the others ("5 rekordów",
// "12 rekordów", "0 rekordów"). A language of two forms gives its second form twice.
enum class TCountForm { One, Few, Many };
TCountForm CountForm(uint64_t count);

// The count followed by the noun of the list (section, key) in the active language, whose items
// are the forms in the order of TCountForm ("rekord;rekordy;rekordów"): "2 rekordy". A list with
// fewer items gives its last one; without the list the count stands alone.
std::string CountedText(std::string_view section, std::string_view key, uint64_t count);

// The section of the counted nouns the program's messages share (their keys below).
inline constexpr std::string_view kCountedWordsSection = "COUNTEDWORDS";
inline constexpr std::string_view kCountedRecords = "Records";
inline constexpr std::string_view kCountedRows = "Rows";
inline constexpr std::string_view kCountedValues = "Values";
inline constexpr std::string_view kCountedColumns = "Columns";
inline constexpr std::string_view kCountedBytes = "Bytes";
inline constexpr std::string_view kCountedWholeChanges = "WholeChanges";
inline constexpr std::string_view kCountedFiles = "Files";
// The documents after "of" ("3 z 5 dokumentów", "0 z 1 dokumentu").
inline constexpr std::string_view kCountedOfDocuments = "OfDocuments";

// Where the settings page of the settings window's key `pageKey` ("SettingsPageDocuments") is
// found, in the active language's names of the menu, the command and the page: "Narzędzia →
// Ustawienia... → Dokumenty".
std::string SettingsPagePlace(std::string_view pageKey);
// The place of a control on that page, through the captions of its section (the page's key in
// capitals, "SETTINGSPAGEDATABASE") that lead to it, each without its closing colon: "Narzędzia →
// Ustawienia... → Baza danych → Kopia zapasowa online → Adres usługi".
std::string SettingsPagePlace(std::string_view pageKey, std::initializer_list<std::string_view> captionKeys);

// Where a command of the main window's menu is found, in the active language's names of the menus
// and the command, each key of the main window's section: "Słowniki → Baza produktów...".
std::string MainMenuPlace(std::initializer_list<std::string_view> menuAndCommandKeys);

} // namespace tvx
