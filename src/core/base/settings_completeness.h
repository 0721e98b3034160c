// What a settings file holds of the sections and keys the settings write, and the user's names of
// the settings a section holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// The sections the settings write, in the order they write them (the header aside).
const std::vector<std::string>& ProgramSettingsSections();

// The sections of the settings that `bytes` do not hold whole (the section, or a key of it that is
// no list item, is missing), in the order the settings write them: after a load their missing keys
// hold the defaults.
std::vector<std::string> DefaultedSettingsSections(std::string_view bytes);

// True when `bytes` cannot be a whole settings file: they end inside a line, or they are a file the
// program wrote (they hold its header) that lacks a section every such file holds, ends inside
// its last section, or holds fewer windows' places than its header says were written. A file made
// by hand without the header is judged by its last line alone.
bool SettingsFileCut(std::string_view bytes);

// Whether the bytes are the program's settings: an INI text with at least one of the sections the
// settings write (the header "HEAD" and the windows' places alone do not count). An empty file,
// blanks, or a file the windows' closing wrote its places into alone hold none of a company's
// settings.
bool HoldsProgramSettings(std::string_view bytes);

// The names under which the user finds a section of the settings file, in the GUI language: the
// captions of the settings window's pages that hold it ("E-mail"), and the user's words for what
// no page holds ("wygląd listy faktur"); never the file's own name of the section.
std::vector<std::string> SettingsSectionShownNames(std::string_view section);

// "Sprzedawca, E-mail, wskazówki i porady": the shown names of `sections`, each once, joined by ", ".
std::string SettingsSectionList(const std::vector<std::string>& sections);

} // namespace tvx
