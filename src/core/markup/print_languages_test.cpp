// The built-in English and German print languages against the Polish one: every key of its own
// with its own text (but those the same in every language), the same "%s" arguments, no key the
// Polish one lacks.
#include "core/markup/testing/print_languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

using tvx::print::testing::PrintEntries;
using tvx::print::testing::TPrintEntry;

std::map<std::pair<std::string, std::string>, std::string> ByKey(int resourceId) {
  std::map<std::pair<std::string, std::string>, std::string> texts;
  for (const TPrintEntry& entry : PrintEntries(resourceId)) texts[{entry.Section, entry.Key}] = entry.Text;
  return texts;
}

std::ptrdiff_t Arguments(const std::string& text) {
  std::ptrdiff_t count = 0;
  for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
  return count;
}

TEST(PrintLanguages, EnglishAndGermanHaveTheirOwnTextForEveryKey) {
  const auto polish = ByKey(tvx::print::testing::kPolishPrintLanguage);
  for (const auto& [name, resource] : {std::pair{"English", tvx::print::testing::kEnglishPrintLanguage},
                                       std::pair{"German", tvx::print::testing::kGermanPrintLanguage}}) {
    SCOPED_TRACE(name);
    const auto other = ByKey(resource);
    for (const auto& [key, text] : polish) {
      const auto found = other.find(key);
      if (found == other.end()) {
        ADD_FAILURE() << "[" << key.first << "] " << key.second << " is missing";
        continue;
      }
      if (key.first != "HEAD" && !tvx::print::testing::IsSameInEveryLanguage(key.first, key.second)) {
        EXPECT_NE(found->second, text) << "[" << key.first << "] " << key.second << " reads as the Polish one";
      }
      EXPECT_EQ(Arguments(found->second), Arguments(text)) << "[" << key.first << "] " << key.second;
    }
    for (const auto& [key, text] : other)
      EXPECT_TRUE(polish.count(key)) << "[" << key.first << "] " << key.second << " which the Polish one lacks";
  }
  // Every key the table names is one of the Polish language.
  for (const tvx::print::testing::TPrintKey& same : tvx::print::testing::kSameInEveryLanguage)
    EXPECT_TRUE(polish.count({std::string(same.Section), std::string(same.Key)})) << same.Section << " " << same.Key;
}

} // namespace
