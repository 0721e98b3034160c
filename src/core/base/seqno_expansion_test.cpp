// Tests of the numbering-template date codes and number matching.
#include "core/base/seqno_expansion.h"

#include <gtest/gtest.h>

using namespace tvx;

// Pins down the text functions with tables of inputs and expected results: filling date codes,
// replacing one or all occurrences, matching and reading counters, and building padded numbers.
// The rows include mixed letter case, short years, empty texts and counters too large for the
// result type.
TEST(SeqNoExpansion, FillsEachDateCode) {
  struct TCase {
    const char* templ;
    int y, m, d;
    const char* expected;
  } cases[] = {
      {"F/#MM#/#RRRR#", 2024, 3, 7, "F/03/2024"},
      {"#yy#-#d#", 2024, 3, 7, "24-7"},
      {"#YYYY#|#RR#|#M#|#DD#", 2024, 11, 25, "2024|24|11|25"},
      {"#Dd#.#mM#.#rrrr#", 2024, 3, 7, "07.03.2024"},
      {"#MM#/#MM#", 2024, 3, 7, "03/03"},
      {"#RR##YY#", 2024, 3, 7, "2424"},
      {"no codes # here #X#", 2024, 3, 7, "no codes # here #X#"},
      {"", 2024, 3, 7, ""},
      {"#RRRR#/#RR#", 1899, 12, 30, "1899/99"},
      {"#RR#", 999, 1, 1, "9"},
      {"Fakt\xC3\xB3ra/#D#", 2024, 3, 9, "Fakt\xC3\xB3ra/9"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ExpandSeqNoTemplate(c.templ, c.y, c.m, c.d), c.expected) << c.templ;
}

// The search ignores case, so "XY" at position 3 is the first match although "xy" is spelled
// exactly later on. A placeholder that is not found leaves the text alone.
TEST(SeqNoExpansion, ReplacePlaceholderChangesOnlyTheFirstOccurrence) {
  std::string text = "ab-XY-xy";
  ReplacePlaceholder(text, "xy", "1");
  EXPECT_EQ(text, "ab-1-xy");
  ReplacePlaceholder(text, "zz", "2");
  EXPECT_EQ(text, "ab-1-xy");
}

// Both functions run on the same rows because their answers may differ. "f/12/03/2024" fails the
// case-sensitive match yet counts 12, "-5" is not all digits yet reads as -5, and "99999999999"
// matches but does not fit 32 bits, so it counts 0.
TEST(SeqNoExpansion, MatchesAndExtractsCounters) {
  struct TCase {
    const char* number;
    const char* prefix;
    const char* suffix;
    bool matches;
    int counter;
  } cases[] = {
      {"F/12/03/2024", "F/", "/03/2024", true, 12},
      {"F/0012/03/2024", "F/", "/03/2024", true, 12},
      {"F/12a/03/2024", "F/", "/03/2024", false, 0},
      {"f/12/03/2024", "F/", "/03/2024", false, 12},
      {"F//03/2024", "F/", "/03/2024", true, 0},
      {"15", "", "", true, 15},
      {"", "", "", true, 0},
      {"-5", "", "", false, -5},
      {"F/", "F/", "/03/2024", false, 0},
      {"F/03", "F/", "F/03", true, 0},
      {"99999999999", "", "", true, 0},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SeqNoMatches(c.number, c.prefix, c.suffix), c.matches) << c.number;
    EXPECT_EQ(SeqNoCounter(c.number, c.prefix, c.suffix), c.counter) << c.number;
  }
}

TEST(SeqNoExpansion, MakesPaddedNumbers) {
  EXPECT_EQ(MakeSeqNo("F/", 8, 3, "/03/2024"), "F/008/03/2024");
  EXPECT_EQ(MakeSeqNo("F/", 8, 0, "/03/2024"), "F/8/03/2024");
  EXPECT_EQ(MakeSeqNo("", 1234, 2, ""), "1234");
}

TEST(SeqNoExpansion, ReplacesEveryOccurrenceOfACode) {
  EXPECT_EQ(tvx::ExpandSeqNoTemplate("#mm#/#MM#-#D#.#d#", 2024, 3, 7), "03/03-7.7");
  // The replacement contains its own placeholder: the first match gives "#M#1#M#", the search goes
  // on at position 4, and the second gives "#M#1#M#1".
  std::string text = "#M##M#";
  tvx::ReplaceAllPlaceholders(text, "#M#", "#M#1");
  EXPECT_EQ(text, "#M#1#M#1");
}
