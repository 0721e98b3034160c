// Tests of the code-page conversions.
#include "core/textconv/codepage.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

// Checks the conversions against known bytes and replacement cases, and the lookups by name, code
// page, Windows character set and declaration text. The Polish letters below are shared by two
// round-trip tests and lie outside ASCII, so they exercise the lookup maps in both directions. The
// system's iconv must provide every encoding of the choice, since one test walks through all the
// codes.
const std::string kPolish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

TEST(CodePage, PolishLettersRoundTripThroughWindows1250) {
  const TEncodeResult cp = FromUtf8(kPolish, kWindows1250);
  EXPECT_TRUE(cp.complete);
  EXPECT_EQ(cp.bytes, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
  EXPECT_EQ(ToUtf8(cp.bytes, kWindows1250), kPolish);
}

TEST(CodePage, PolishLettersRoundTripThroughIso8859_2) {
  const TEncodeResult iso = FromUtf8(kPolish, kIso8859_2);
  EXPECT_TRUE(iso.complete);
  EXPECT_EQ(iso.bytes.substr(0, 2), "\xB1\xE6");
  EXPECT_EQ(ToUtf8(iso.bytes, kIso8859_2), kPolish);
}

TEST(CodePage, EveryCodeOfTheChoiceIsAvailable) {
  for (int code = 1; code <= 27; ++code) {
    EXPECT_TRUE(EncodingAvailable(code)) << EncodingName(code);
    EXPECT_EQ(ToUtf8("plain ASCII", code), "plain ASCII") << EncodingName(code);
    EXPECT_EQ(EncodingFromName(EncodingName(code)), code);
    // The round trips hold only while no two rows share a name or a code-page number, since the
    // lookups return the first match.
    EXPECT_EQ(EncodingFromCodePage(CodePageOfEncoding(code)), code);
  }
  EXPECT_FALSE(EncodingAvailable(0));
  EXPECT_FALSE(EncodingAvailable(28));
}

TEST(CodePage, MissingCharactersAreReplacedAndReported) {
  // Neither the euro sign nor the Han character exists in ISO-8859-2, and each becomes one "?"
  // however many UTF-8 bytes it takes.
  const TEncodeResult r = FromUtf8("a€漢b", kIso8859_2);
  EXPECT_EQ(r.bytes, "a??b");
  EXPECT_FALSE(r.complete);
  // 0xC3 announces a second byte that is not there, so the sequence is malformed.
  EXPECT_EQ(FromUtf8("broken \xC3", kWindows1250).bytes, "broken ?");
  // 0x81 has no character in Windows-1250.
  EXPECT_EQ(ToUtf8("x\x81y", kWindows1250), "x\xEF\xBF\xBDy");
}

TEST(CodePage, UnknownCodesThrow) {
  EXPECT_THROW(ToUtf8("x", 0), ConversionError);
  EXPECT_THROW(FromUtf8("x", 99), ConversionError);
  try {
    // The check in the handler runs only when this call throws; that it does is asserted at the
    // top of the test.
    ToUtf8("x", 0);
  } catch (const ::Exception& e) {
    EXPECT_EQ(e.Message(), "Unknown character-set code 0") << "callers catch it as the program's exception";
  }
}

TEST(CodePage, NamesCodePagesAndCharsetsMapToCodes) {
  struct TCase {
    std::string_view name;
    int code;
  };
  const TCase names[] = {{"windows-1250", kWindows1250}, {"CP1250", kWindows1250}, {"iso8859_2", kIso8859_2},
                         {"ISO-8859-2", kIso8859_2},     {"utf8", kUtf8},          {"koi8-u", kKoi8U},
                         {"ISO-8859-8-I", kIso8859_8I},  {"unknown", 0},           {"", 0}};
  for (const TCase& c : names) EXPECT_EQ(EncodingFromName(c.name), c.code) << c.name;
  EXPECT_EQ(EncodingFromCodePage(1250), kWindows1250);
  EXPECT_EQ(EncodingFromCodePage(65001), kUtf8);
  EXPECT_EQ(EncodingFromCodePage(437), 0);
  EXPECT_EQ(EncodingFromWindowsCharset(238), kWindows1250);
  EXPECT_EQ(EncodingFromWindowsCharset(204), kWindows1251);
  EXPECT_EQ(EncodingFromWindowsCharset(0), kWindows1252);
  EXPECT_EQ(EncodingFromWindowsCharset(2), 0);
  EXPECT_EQ(EncodingName(11), "Windows-1250");
  EXPECT_EQ(EncodingName(0), "");
}

TEST(CodePage, FindsDeclaredEncoding) {
  EXPECT_EQ(FindEncodingInText("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"), kIso8859_2);
  EXPECT_EQ(FindEncodingInText("text/html; charset=windows-1250"), kWindows1250);
  EXPECT_EQ(FindEncodingInText("\xEF\xBB\xBFhello"), kUtf8);
  EXPECT_EQ(FindEncodingInText("no declaration"), 0);
  // An empty name after "=" normalizes to nothing, which EncodingFromName answers with 0.
  EXPECT_EQ(FindEncodingInText("charset="), 0);
}

} // namespace
} // namespace tvx::textconv
