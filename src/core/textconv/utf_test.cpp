// Tests of the UTF-8 and UTF-16 conversions.
#include "core/textconv/utf.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

TEST(Utf, RoundTripsBmpAndSupplementaryCharacters) {
  const std::string text = "Zażółć gęślą jaźń € 漢字 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF end";
  const std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide.substr(0, 6), u"Zażółć");
  const size_t emoji = wide.find(u'\xD83D');
  ASSERT_NE(emoji, std::u16string::npos);
  EXPECT_EQ(wide[emoji + 1], u'\xDE00'); // U+1F600 as a surrogate pair
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, ThreeByteCharactersTakeThreeBytesEach) {
  const std::u16string wide(1000, u'\x20AC');
  EXPECT_EQ(Utf16ToUtf8(wide).size(), 3000u);
}

TEST(Utf, MalformedUtf8BecomesReplacementWithoutReadingPastTheEnd) {
  struct TCase {
    std::string input;
    std::u16string expected;
  };
  const TCase cases[] = {
      {"a\x80"
       "b",
       u"a\xFFFD"
       "b"},                                             // lone continuation byte
      {"\xC3", u"\xFFFD"},                               // truncated two-byte sequence at the end
      {"\xE2\x82", u"\xFFFD"},                           // truncated three-byte sequence at the end
      {"\xF0\x9F\x98", u"\xFFFD"},                       // truncated four-byte sequence at the end
      {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong "/"
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},           // overlong three-byte form
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // above U+10FFFF
      {"\xFF"
       "x",
       u"\xFFFD"
       "x"}, // byte that never occurs in UTF-8
      {"\xC3x", u"\xFFFD"
                "x"}, // sequence cut by an ASCII byte
  };
  for (const TCase& c : cases) {
    // A string_view over the exact bytes: nothing after them may be read.
    std::string_view input(c.input);
    EXPECT_EQ(Utf8ToUtf16(input), c.expected) << testing::PrintToString(c.input);
    EXPECT_FALSE(IsValidUtf8(input)) << testing::PrintToString(c.input);
    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(input)));
  }
  EXPECT_TRUE(IsValidUtf8("ąę \xEF\xBF\xBD"));
}

TEST(Utf, LoneSurrogatesBecomeReplacement) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD"
                                                                         "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD"); // pair cut at the end
}

} // namespace
} // namespace tvx::textconv
