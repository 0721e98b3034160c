// Tests of the ASCII text helpers: trimming, case folding and comparison.
#include "core/basics/ascii_text.h"

#include <gtest/gtest.h>

namespace {

// Checks the ASCII helpers at the edges of their character sets. The trimming table runs the same
// text through three functions that differ in what they drop: line breaks survive
// TrimBlanksAndTabs, and other control characters go with TrimControl alone. 0x7F and the UTF-8
// no-break space stay in all three.
TEST(AsciiText, TrimsEachSetOfCharactersOnly) {
  struct TCase {
    std::string_view text, blanks, blanksAndTabs, control;
  };
  const TCase cases[] = {
      {"", "", "", ""},
      {" \t a b \t ", "a b", "a b", "a b"},
      {"\r\n x \r\n", "x", "\r\n x \r\n", "x"},
      {"\x01\x1F y\x7F", "\x01\x1F y\x7F", "\x01\x1F y\x7F", "y\x7F"},
      {std::string_view("\v\f z \0", 6), std::string_view("\v\f z \0", 6), std::string_view("\v\f z \0", 6), "z"},
      {" \xC2\xA0 ", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0"},
      {"   ", "", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TrimAsciiBlanks(c.text), c.blanks) << c.text;
    EXPECT_EQ(TrimBlanksAndTabs(c.text), c.blanksAndTabs) << c.text;
    EXPECT_EQ(TrimControl(c.text), c.control) << c.text;
  }
}

// "@" and "`" lie just before "A" and "a" and differ by the same 0x20 as a letter's two cases, so
// folding by that bit alone would wrongly make them equal.
TEST(AsciiText, FoldsAndComparesOnlyAsciiLetters) {
  EXPECT_EQ(LowerAscii("AbC-Z@[`ŻÓŁĆ"), "abc-z@[`ŻÓŁĆ");
  EXPECT_TRUE(SameAsciiText("Section", "sECTION"));
  EXPECT_FALSE(SameAsciiText("Section", "Sections"));
  EXPECT_FALSE(SameAsciiText("Ż", "ż"));
  EXPECT_FALSE(SameAsciiText("@", "`"));
  EXPECT_TRUE(SameAsciiText("", ""));
}

} // namespace
