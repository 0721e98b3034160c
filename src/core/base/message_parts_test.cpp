// Counted nouns in the plural form their count takes.
#include "core/base/message_parts.h"

#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

using tvx::translation::testing::kGuiEnglishPart1;
using tvx::translation::testing::kGuiPolishPart1;
using tvx::translation::testing::TActiveLanguage;

TEST(CountedText, TakesThePolishFormOfEveryCount) {
  const TActiveLanguage polish(kGuiPolishPart1);
  const struct {
    uint64_t Count;
    const char* Text;
  } cases[] = {
      {0, "0 rekordów"},   {1, "1 rekord"},     {2, "2 rekordy"},      {4, "4 rekordy"},
      {5, "5 rekordów"},   {11, "11 rekordów"}, {12, "12 rekordów"},   {14, "14 rekordów"},
      {21, "21 rekordów"}, {22, "22 rekordy"},  {112, "112 rekordów"}, {1003, "1003 rekordy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, c.Count), c.Text) << c.Count;
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRows, 3), "3 wiersze");
}

TEST(CountedText, TakesTheEnglishSingularOnlyAfterOne) {
  const TActiveLanguage english(kGuiEnglishPart1);
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 1), "1 record");
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 2), "2 records");
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 5), "5 records");
}

TEST(CountedText, FallsBackOnTheLastFormAListGivesAndOnTheBareCount) {
  const TActiveLanguage shortLists(std::string("[HEAD]\r\nName=Test\r\n[COUNTEDWORDS]\r\nTwo=item;items;\r\n"));
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, "Two", 5), "5 items");
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, "Missing", 5), "5");
}
