// Tests: the built-in print languages entry by entry, the keys another language may write as the
// Polish one does, and the words of the Polish language's texts that another one has not.
#pragma once

#include "core/basics/ascii_text.h"
#include "core/translation/testing/language_words.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::print::testing {

// The resources of the built-in print languages.
inline constexpr int kPolishPrintLanguage = 10111;
inline constexpr int kEnglishPrintLanguage = 10112;
inline constexpr int kGermanPrintLanguage = 10113;

struct TPrintKey {
  std::string_view Section;
  std::string_view Key;
};

// The keys whose text may read as the Polish one does: the bare data of a party, the numbered
// actual issuers, the PESEL (the name of a Polish number), "Tel." (German writes it so too), the
// texts left empty and the number formats some languages share with the Polish one.
inline constexpr TPrintKey kSameInEveryLanguage[] = {
    {"COMMONS", "DrawerName"},           {"COMMONS", "RecipientName"},
    {"COMMONS", "DrawerAddress"},        {"COMMONS", "RecipientAddress"},
    {"COMMONS", "RecipientPESEL"},       {"COMMONS", "DrawerPhone"},
    {"COMMONS", "ActualPayerName"},      {"COMMONS", "ActualPayerAddress"},
    {"COMMONS", "ActualReceiverName"},   {"COMMONS", "ActualReceiverAddress"},
    {"COMMONS", "ActualIssuerName1"},    {"COMMONS", "ActualIssuerAddress1"},
    {"COMMONS", "ActualIssuerName2"},    {"COMMONS", "ActualIssuerAddress2"},
    {"COMMONS", "ActualIssuerName3"},    {"COMMONS", "ActualIssuerAddress3"},
    {"COMMONS", "ActualIssuerName4"},    {"COMMONS", "ActualIssuerAddress4"},
    {"COMMONS", "ActualIssuerName5"},    {"COMMONS", "ActualIssuerAddress5"},
    {"VATRR", "RecipientPESEL"},         {"INVOICE", "RecipientDeclaration"},
    {"CRTNOTE", "RecipientDeclaration"}, {"CRTINVOICE", "RecipientDeclaration"},
    {"ACCOUNTINGNOTE", "Remarks"},       {"PAYMENTS", "Skip"},
    {"NUMBERS", "DecimalSeparator"},     {"NUMBERS", "ThousandSeparator"},
    {"NUMBERS", "CurrencySignPos"},      {"NUMBERS", "CurrencyISOCodePos"},
    {"NUMBERS", "TaxUndefined"},
};

inline bool IsSameInEveryLanguage(std::string_view section, std::string_view key) {
  for (const TPrintKey& same : kSameInEveryLanguage)
    if (same.Section == section && same.Key == key) return true;
  return false;
}

struct TPrintEntry {
  std::string Section; // upper case
  std::string Key;
  std::string Text; // as the file holds it ("||" for a line break)
};

// Every entry of the embedded language, in its order, "$include" lines left out.
inline std::vector<TPrintEntry> PrintEntries(int resourceId) {
  const std::uint32_t previous = GTL_GetActiveShell();
  const std::uint32_t shell = GTL_CreateNewShell();
  GTL_ActivateShell(shell);
  EXPECT_TRUE(GTL_LoadShellRes(resourceId)) << resourceId;
  std::vector<TPrintEntry> entries;
  for (std::uint32_t s = 0; s < GTL_GetSectionCount(); ++s) {
    const std::string section = UpperAscii(GTL_GetSectionName(s));
    for (std::uint32_t v = 0; v < GTL_GetValueCount(s); ++v) {
      const std::string key = GTL_GetValueName(s, v);
      if (key.rfind('$', 0) == 0) continue;
      entries.push_back({section, key, GTL_GetValue(s, v)});
    }
  }
  GTL_ActivateShell(previous);
  GTL_FreeShell(shell);
  return entries;
}

using tvx::translation::testing::WordsOf;

// The words of the Polish print language's own texts (those not the same in every language)
// that no text of the language of the resource holds.
inline std::set<std::string> PolishWordsNotIn(int resourceId) {
  std::set<std::string> own;
  for (const TPrintEntry& entry : PrintEntries(resourceId)) own.merge(WordsOf(entry.Text));
  std::set<std::string> polish;
  for (const TPrintEntry& entry : PrintEntries(kPolishPrintLanguage)) {
    if (entry.Section == "HEAD" || IsSameInEveryLanguage(entry.Section, entry.Key)) continue;
    for (const std::string& word : WordsOf(entry.Text))
      if (!own.count(word)) polish.insert(word);
  }
  return polish;
}

} // namespace tvx::print::testing
