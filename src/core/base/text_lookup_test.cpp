// Tests of the text lookup: arguments, includes, lists, names and the result limit.
#include "core/base/text_lookup.h"

#include "core/base/prompter.h"
#include "core/basics/exceptions.h"
#include "core/basics/testing/read_file.h"

#include <gtest/gtest.h>

namespace {

// Exercises the GTL text lookup against lang_lookup.lng and against small language texts loaded
// from memory. The shells are global state, so the fixture frees them all before loading the file
// and again afterwards, and a test that adds shells or sections leaves nothing for the next. Tests
// built on the fixture read shell 0 or a shell they create; the two startup tests do without it
// and check the path taken when translations cannot be loaded.
class TextLookup : public ::testing::Test {
protected:
  // A failed ASSERT here makes gtest skip the test body, so a missing data file shows as one clear
  // failure instead of many wrong texts.
  void SetUp() override {
    GTL_FreeAllShells();
    ASSERT_TRUE(GTL_LoadShell(tvx::testing::TestDataPath("lang_lookup.lng")));
  }
  void TearDown() override { GTL_FreeAllShells(); }
};

// The section name is matched without regard to case, and an unknown section or key gives an empty
// text rather than an error.
TEST_F(TextLookup, SectionsIgnoreCaseAndIncludesReachShared) {
  for (const char* section : {"vat", "Vat", "VAT"}) EXPECT_EQ(GTL_LngStr(section, "Header"), "Faktura VAT");
  EXPECT_EQ(GTL_LngStr("VAT", "Shared"), "shared text");
  EXPECT_EQ(GTL_LngStrW("Invoice", "Shared"), "shared text");
  EXPECT_EQ(GTL_LngStr("VAT", "Absent"), "");
  EXPECT_EQ(GTL_LngStr("ABSENT", "Header"), "");
}

// Arguments fill the placeholders by position. Too few leave the rest empty ("a / "), an argument
// that itself holds "%s" is not expanded again, and a lookup without arguments returns the
// placeholders as stored.
TEST_F(TextLookup, ArgumentsInOrder) {
  struct TCase {
    std::string text;
    std::string expected;
  };
  // Braced initialisers run in order, so the text of one row is finished before the next row makes
  // its argument list.
  const TCase cases[] = {
      {GTL_LngStr("COMMONS", "One", ""), "[]"}, // one empty argument still counts
      {GTL_LngStr("COMMONS", "One", "100%"), "[100%]"},
      {GTL_LngStr("COMMONS", "Contact", GTL_StrArgsA("a", "b"), 2), "tel./fax: a / b"},
      {GTL_LngStr("COMMONS", "Contact", GTL_StrArgsA("a"), 1), "tel./fax: a / "},
      {GTL_LngStrW("COMMONS", "Contact", GTL_StrArgsW("%s", "%n"), 2), "tel./fax: %s / %n"},
      {GTL_LngStr("COMMONS", "Nine", GTL_StrArgsA("1", "2", "3", "4", "5", "6", "7", "8", "9"), 9), "123456789"},
      {GTL_LngStrW("VAT", "One", "x"), "[x]"},
      {GTL_LngStr("COMMONS", "Contact"), "tel./fax: %s / %s"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The line break is made from the stored text alone: "a||b" passed as an argument comes out with
// its bars, while the stored break becomes "\r\n" even when no arguments are given.
TEST_F(TextLookup, StoredBarsBreakTheLineButArgumentsKeepThem) {
  EXPECT_EQ(GTL_LngStrW("VAT", "TwoLines", GTL_StrArgsW("1", "2"), 2), "Faktura 1\r\nInvoice 2");
  EXPECT_EQ(GTL_LngStr("COMMONS", "TwoLines", GTL_StrArgsA("a||b"), 1), "Faktura a||b\r\nInvoice ");
  EXPECT_EQ(GTL_LngStr("COMMONS", "TwoLines"), "Faktura %s\r\nInvoice %s");
  EXPECT_EQ(GTL_LngStrW_2(0, "COMMONS", "TwoLines", "x"), "Faktura x\r\nInvoice ");
  // A message box's text breaks its lines as every other text does.
  EXPECT_EQ(tvx::PromptText("COMMONS", "TwoLines", {"a||b", "c"}), "Faktura a||b\r\nInvoice c");
  EXPECT_EQ(tvx::PromptText("COMMONS", "TwoLines", {}), "Faktura %s\r\nInvoice %s");
}

// The second call passes one argument after a call with three; slots 1 and 2 must be empty, or "b"
// and "c" would leak into a later text.
TEST_F(TextLookup, ArgumentStoresAreRewrittenWhole) {
  GTL_StrArgsA("a", "b", "c");
  const TStrArgs& args = GTL_StrArgsA("x");
  EXPECT_EQ(args[0], "x");
  EXPECT_EQ(args[1], "");
  EXPECT_EQ(args[2], "");
}

TEST_F(TextLookup, NamedShellForms) {
  const std::uint32_t other = GTL_CreateNewShell();
  // GTL_LoadShellMem takes no shell number and fills the active shell, so the new shell is
  // activated first and shell 0 again before the lookups.
  ASSERT_TRUE(GTL_ActivateShell(other));
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\nName=Other\n[PAYMENTS]\nCash=Cash\n"));
  ASSERT_TRUE(GTL_ActivateShell(0));
  EXPECT_EQ(GTL_LngStrW_2(other, "Payments", "Cash"), "Cash");
  // Shell 0 is still the active one here: reading the other shell by number did not switch to it.
  EXPECT_EQ(GTL_LngStrW("Payments", "Cash"), "");
  EXPECT_EQ(GTL_LngStr_2(0, "COMMONS", "One", "y"), "[y]");
  EXPECT_EQ(GTL_LngStrW_2(0, "COMMONS", "Contact", GTL_StrArgsW("1", "2"), 2), "tel./fax: 1 / 2");
  // A shell number that does not exist gives an empty text.
  EXPECT_EQ(GTL_LngStr_2(999, "COMMONS", "One"), "");
}

TEST_F(TextLookup, ListsAndNames) {
  // List items are numbered from 1, and a number past the end gives an empty text.
  EXPECT_EQ(GTL_GetListItem2("Numbers", "TaxExemptOptions", 1), "zw.");
  EXPECT_EQ(GTL_GetListItemW2("Numbers", "TaxExemptOptions", 2), "zwolniony");
  EXPECT_EQ(GTL_GetListItem2("Numbers", "TaxExemptOptions", 3), "");
  EXPECT_EQ(GTL_GetListItemIndex("Numbers", "TaxExemptOptions", "zwolniony"), 2);
  // A text that is no item of the list gives -1.
  EXPECT_EQ(GTL_GetListItemIndex("Numbers", "TaxExemptOptions", "ZW"), -1);
  const std::uint32_t vat = static_cast<std::uint32_t>(GTL_GetSectionIndex("VAT"));
  EXPECT_EQ(GTL_GetSectionName2(vat), "VAT");
  EXPECT_EQ(GTL_GetValueName2(vat, 1), "Header");
  EXPECT_EQ(GTL_GetValueW2(vat, 1), "Faktura VAT");
  EXPECT_EQ(GTL_GetValue2(vat, 9), "");
  const std::uint32_t added = GTL_AddSection("  padded\t");
  EXPECT_EQ(GTL_GetSectionName2(added), "padded");
}

// The narrow form is limited to 8192 bytes and the wide form to 8192 UTF-16 units, and neither
// splits a character. 8190 letters and one emoji make 8192 units, so the wide form keeps the first
// emoji; in bytes they make 8194, so the narrow form drops it.
TEST_F(TextLookup, ResultsAreLimitedAndCutAtCharacterAndNul) {
  const std::string a8191(8191, 'a');
  const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
  std::string file = "[HEAD]\nName=x\n[S]\nPolish=" + a8191 + "ą\nExact=" + std::string(8192, 'b') +
                     "\nWide=" + std::string(8190, 'c') + emoji + emoji + "\nNul=";
  // The explicit length keeps the NUL in the string; without it the literal would end at "ab" and
  // the test would prove nothing.
  file += std::string("ab\0cd", 5);
  file += "\nLeadingNul=";
  file += std::string("\0x", 2);
  ASSERT_TRUE(GTL_LoadShellMem(file));
  EXPECT_EQ(GTL_LngStr("S", "Polish"), a8191); // "ą" would pass the limit: cut before it
  EXPECT_EQ(GTL_LngStr("S", "Exact").size(), 8192u);
  EXPECT_EQ(GTL_LngStrW("S", "Wide"), std::string(8190, 'c') + emoji);
  EXPECT_EQ(GTL_LngStr("S", "Wide").size(), 8190u);
  EXPECT_EQ(GTL_LngStr("S", "Nul"), "ab");
  EXPECT_EQ(GTL_LngStr("S", "LeadingNul"), "");
}

TEST(TextLookupStartup, BuiltInLanguagesAreAvailable) { EXPECT_NO_THROW(InitGUITransl()); }

TEST(TextLookupStartup, FailureShowsBilingualTextAndExitsNonZero) {
  // The call ends the process, so gtest runs it in a child process and matches the pattern against
  // what that child writes to stderr.
  EXPECT_EXIT(FailTranslationStartup(), ::testing::ExitedWithCode(1), "Cannot load zkling.dll");
  std::string shown;
  {
    // The handler is installed for this block; the question asked after it finds none and gets the
    // answer false.
    const tvx::TScopedPort<TBaseMessageHandler> handler(kBaseMessageHandlerPort,
                                                        [&](TBaseMessageKind kind, const std::string& text) {
                                                          if (kind == TBaseMessageKind::Error) shown = text;
                                                          return true;
                                                        });
    EXPECT_TRUE(ShowBaseMessage(TBaseMessageKind::Error, kTranslationFailureText));
    EXPECT_NE(shown.find("Nie można załadować biblioteki zkling.dll"), std::string::npos);
    EXPECT_NE(shown.find(".\r\n\r\nCannot load"), std::string::npos);
  }
  EXPECT_FALSE(ShowBaseMessage(TBaseMessageKind::Question, "default answers No"));
}

} // namespace
