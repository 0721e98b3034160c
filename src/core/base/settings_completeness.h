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

// How a settings file is damaged, as the user is told it.
enum class TSettingsDamage {
  None,            // a whole file
  Cut,             // it ends early: inside a line, inside its last section, or before sections
  NotText,         // it holds bytes that are no text (zeroed or overwritten)
  SectionsMissing, // a section the program always writes is missing before the last one it holds
};

// What damage `bytes` show. Bytes that are no text (control bytes other than the tab, the line
// breaks, the vertical tab and the form feed) are damage wherever they lie. A file the program wrote (it holds its
// header) must hold every section such a file holds; one that lacks a section before the last of them lost part of its
// beginning or middle, one that lacks only sections after it, or ends inside its last section or
// before the windows' places its header counts, was cut. A file without the header (made by hand,
// or whose beginning was lost) must hold the sections the program writes before the last one it
// holds; past that it is judged by its last line alone.
TSettingsDamage SettingsFileDamage(std::string_view bytes);

// True when `bytes` cannot be a whole settings file (SettingsFileDamage finds damage).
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
