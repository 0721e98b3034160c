// What a settings file holds of the sections and keys the settings write.
#include "core/base/settings_completeness.h"

#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <sstream>

namespace tvx {

namespace {

constexpr std::string_view kHeadSection = "HEAD";
constexpr std::string_view kWindowsSection = "WINDOWS";

// A save of settings with their defaults (the header left out): every section and key the
// settings write.
const TDBSafeMemIniFile& DefaultSettingsFile() {
  static const TDBSafeMemIniFile ini = [] {
    TMySettings defaults;
    defaults.SetIncludeHeader(false);
    std::ostringstream bytes;
    defaults.SaveToStream(bytes);
    TDBSafeMemIniFile file;
    file.SetBytes(bytes.str());
    return file;
  }();
  return ini;
}

// The names under which the user finds the settings of a section of the settings file: the
// settings window's pages that hold them (their captions), and, for what no page holds, the
// user's words for it (keys of the language section below). A section may have several.
enum class TNamedBy { Page, Words };
struct TSectionName {
  std::string_view Section;
  TNamedBy By;
  std::string_view Key;
};
// The sections of the fiscal device's handlers, each written by its handler alone.
constexpr std::string_view kFiscalHandlerSections[] = {"NOVITUS", "EMUFISCAL"};
constexpr TNamedBy kPage = TNamedBy::Page;
constexpr TNamedBy kWords = TNamedBy::Words;
constexpr TSectionName kSectionNames[] = {
    {"LANGUAGES", kPage, "SettingsPageLocalization"},
    {"GENERAL", kPage, "SettingsPageDatabase"},
    {"GENERAL", kWords, "ViewAndPrinter"},
    {"FISCAL_DEVICES", kPage, "SettingsPageFiscalDevices"},
    {"NOVITUS", kPage, "SettingsPageFiscalDevices"},
    {"EMUFISCAL", kPage, "SettingsPageFiscalDevices"},
    {"DEFAULT_SELLER", kPage, "SettingsPageSeller"},
    {"DEFAULT_INVOICE", kPage, "SettingsPageSales"},
    {"DEFAULT_INVOICE", kPage, "SettingsPageInvoices"},
    {"DEFAULT_INVOICE", kWords, "InvoiceLayout"},
    {"HINTS", kWords, "Hints"},
    {"ONLINEBACKUP", kPage, "SettingsPageDatabase"},
    {"SERIALS", kPage, "SettingsPageDocuments"},
    {"INVOICE_LIST", kWords, "InvoiceList"},
    {"SPECIALS", kPage, "SettingsPageSlips"},
    {"SPECIALS", kPage, "SettingsPagePaymentReceipts"},
    {"PAYMENTS", kPage, "SettingsPagePayments"},
    {"VINDICATION", kPage, "SettingsPageVindication"},
    {"INVENTORY", kPage, "SettingsPageInventory"},
    {"REPORTS", kWords, "Reports"},
    {"INVOICE_MATRIX", kWords, "InvoiceLayout"},
    {"COLORS", kWords, "InvoiceLayout"},
    {"SPACING", kWords, "InvoiceLayout"},
    {"DIGITAL_SIGNATURE", kPage, "SettingsPageDigitalSignature"},
    {"PDF", kPage, "SettingsPageDigitalSignature"},
    {"EMAIL", kPage, "SettingsPageEmail"},
    {"REMINDERTEMPLATE", kWords, "ReminderLayout"},
    {"DEMANDTEMPLATE", kWords, "DemandLayout"},
    {"INTERESTNOTETEMPLATE", kWords, "InterestNoteLayout"},
    {"ACCOUNTINGNOTETEMPLATE", kWords, "AccountingNoteLayout"},
    {"GOODSDISPATCHEDNOTETEMPLATE", kWords, "GoodsDispatchedNoteLayout"},
    {"GOODSRECEIVEDNOTETEMPLATE", kWords, "GoodsReceivedNoteLayout"},
    {"WINDOWS", kWords, "WindowPlaces"},
};
// The words of a section the table does not know.
constexpr std::string_view kOtherSettings = "OtherSettings";
constexpr std::string_view kSectionWordsSection = "SETTINGSSECTIONS";
constexpr std::string_view kSettingsWindowSection = "APPSETTINGSWND";

// A key of a numbered list ("Account2", "TemplateTitle3"), of which a file holds as many as it
// has items.
bool NumberedListKey(std::string_view key) { return !key.empty() && key.back() >= '0' && key.back() <= '9'; }

// True when `file` holds every key of `section` the settings write that is no list item.
bool HoldsSectionWhole(const TDBSafeMemIniFile& file, const std::string& section) {
  if (!file.SectionExists(section)) return false;
  const std::vector<std::string> keys = DefaultSettingsFile().ReadSection(section);
  return std::all_of(keys.begin(), keys.end(),
                     [&](const std::string& key) { return NumberedListKey(key) || file.ValueExists(section, key); });
}

// True when the file's header says more windows' places were written than the file holds whole.
bool WindowPlacesCut(const TDBSafeMemIniFile& file) {
  const int32_t written = file.ReadInteger(kHeadSection, kWindowPlacesHeadKey, 0);
  if (written <= 0) return false;
  return TMySettings::WindowPlacesIn(file) < std::min(static_cast<std::size_t>(written), kSettingsListLimit);
}

// A byte no text holds (a zeroed or overwritten part of the file): a control byte other than the
// tab, the line breaks and the vertical tab and form feed a pasted text may bring.
bool NoTextByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
}

bool IsProgramSection(const std::string& section) {
  const std::vector<std::string>& sections = ProgramSettingsSections();
  return std::any_of(sections.begin(), sections.end(), [&](const std::string& s) { return SameAsciiText(s, section); });
}
} // namespace

const std::vector<std::string>& ProgramSettingsSections() {
  static const std::vector<std::string> sections = DefaultSettingsFile().ReadSections();
  return sections;
}

std::vector<std::string> DefaultedSettingsSections(std::string_view bytes) {
  TDBSafeMemIniFile file;
  file.SetBytes(bytes);
  std::vector<std::string> defaulted;
  for (const std::string& section : ProgramSettingsSections())
    if (!HoldsSectionWhole(file, section)) defaulted.push_back(section);
  if (WindowPlacesCut(file)) defaulted.push_back(std::string(kWindowsSection));
  return defaulted;
}

TSettingsDamage SettingsFileDamage(std::string_view bytes) {
  if (std::any_of(bytes.begin(), bytes.end(), NoTextByte)) return TSettingsDamage::NotText;
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') return TSettingsDamage::Cut;
  TDBSafeMemIniFile file;
  file.SetBytes(bytes);
  const bool written = file.SectionExists(kHeadSection);
  if (written && WindowPlacesCut(file)) return TSettingsDamage::Cut;
  // The fiscal handlers' own sections are written only where their handlers were registered: a
  // file written before (or without) the fiscal module lacks them whole, and is not damaged for that.
  const TFiscalDevice& device = FiscalDevice();
  const auto handlerSection = [&](const std::string& section) {
    for (std::string_view known : kFiscalHandlerSections)
      if (SameAsciiText(known, section)) return true;
    for (int32_t i = 0; i < device.GetHandlerCount(); ++i)
      if (SameAsciiText(device.GetHandlers(i)->IniSectionName(), section)) return true;
    return false;
  };
  const std::vector<std::string>& sections = ProgramSettingsSections();
  const auto missing = [&](const std::string& section) {
    return !handlerSection(section) && !file.SectionExists(section);
  };
  // One past the last of the program's sections the file holds: a section missing before it was lost
  // from the beginning or the middle, one missing after it was cut off.
  std::size_t pastLastHeld = 0;
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (!handlerSection(sections[i]) && file.SectionExists(sections[i])) pastLastHeld = i + 1;
  const auto held = sections.begin() + static_cast<std::ptrdiff_t>(pastLastHeld);
  if (std::any_of(sections.begin(), held, missing)) return TSettingsDamage::SectionsMissing;
  if (!written) return TSettingsDamage::None;
  if (std::any_of(held, sections.end(), missing)) return TSettingsDamage::Cut;
  // The program's last section of the file, cut at the end of one of its lines.
  const std::vector<std::string> inFile = file.ReadSections();
  for (auto it = inFile.rbegin(); it != inFile.rend(); ++it)
    if (IsProgramSection(*it)) return HoldsSectionWhole(file, *it) ? TSettingsDamage::None : TSettingsDamage::Cut;
  return TSettingsDamage::None;
}

bool SettingsFileCut(std::string_view bytes) { return SettingsFileDamage(bytes) != TSettingsDamage::None; }

bool HoldsProgramSettings(std::string_view bytes) {
  TDBSafeMemIniFile ini;
  try {
    ini.SetBytes(bytes);
  } catch (const std::exception&) {
    return false;
  }
  const std::vector<std::string>& sections = ProgramSettingsSections();
  return std::any_of(sections.begin(), sections.end(), [&](const std::string& section) {
    return !SameAsciiText(section, kHeadSection) && ini.SectionExists(section);
  });
}

std::vector<std::string> SettingsSectionShownNames(std::string_view section) {
  std::vector<std::string> names;
  for (const TSectionName& row : kSectionNames) {
    if (row.Section != section) continue;
    std::string name = row.By == TNamedBy::Page ? GTL_LngStr(kSettingsWindowSection, row.Key)
                                                : GTL_LngStr(kSectionWordsSection, row.Key);
    if (!name.empty()) names.push_back(std::move(name));
  }
  if (names.empty()) names.push_back(GTL_LngStr(kSectionWordsSection, kOtherSettings));
  return names;
}

std::string SettingsSectionList(const std::vector<std::string>& sections) {
  std::vector<std::string> names;
  for (const std::string& section : sections)
    for (std::string& name : SettingsSectionShownNames(section))
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

} // namespace tvx
