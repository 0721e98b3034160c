// Tests of list splitting and joining, pairs, line-break repairs and fitting texts to a length.
#include "core/base/text_split.h"

#include "core/base/line_breaks.h"
#include "core/base/random_text.h"
#include "core/base/text_fit.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The table fixes the edge cases: a closing separator adds no piece, while leading and doubled
// separators give empty ones, so ";" alone yields a single empty piece.
TEST(TextSplit, SplitsPiecesAndAppends) {
  struct TCase {
    const char* text;
    Strings pieces;
  } cases[] = {{"a;;b", {"a", "", "b"}}, {"a;b;", {"a", "b"}}, {"", {}}, {";", {""}}, {"x", {"x"}},
               {";;a", {"", "", "a"}}};
  for (const auto& c : cases) {
    Strings pieces;
    EXPECT_EQ(SplitWideString(';', c.text, pieces), c.pieces.size()) << c.text;
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
  // The vector starts with one element to show that splitting appends and that the returned size
  // counts what was there before.
  Strings pieces = {"kept"};
  EXPECT_EQ(SplitWideString(',', "1,2", pieces), 3u);
  EXPECT_EQ(pieces, (Strings{"kept", "1", "2"}));
  // Four old values show that SplitToInts replaces: appending would give eight. The empty piece
  // and "x" both become 0.
  std::vector<std::int32_t> ints = {9, 9, 9, 9};
  EXPECT_EQ(SplitToInts(',', "3,,x,-4", ints), 4u);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{3, 0, 0, -4}));
}

// Joining keeps empty items ("a;;b"), whereas the unique join drops blank ones and repeats.
TEST(TextSplit, JoinsAndRemovesRepeats) {
  EXPECT_EQ(JoinWideStrings({"a", "", "b"}, ';'), "a;;b");
  EXPECT_EQ(JoinWideStrings({}, ';'), "");
  EXPECT_EQ(JoinInts({1, -2, 3}, ','), "1,-2,3");
  // " a" comes first and stays untrimmed; the later "a" and "b " count as its and "b"'s repeats.
  Strings items = {" a", "b", "a", "", "  ", "b "};
  EXPECT_EQ(JoinUniqueWideStrings(items, ';'), " a;b");
  EXPECT_EQ(items, (Strings{" a", "b"}));
  EXPECT_EQ(JoinUniqueInts({3, 1, 3, 2}, ','), "3,1,2");
  // Enough items that the kept list grows several times.
  Strings many;
  // The remainder runs through 0 to 39, so 100 items hold 40 distinct texts.
  for (int i = 0; i < 100; ++i) many.push_back(std::to_string(i % 40));
  JoinUniqueWideStrings(many, ',');
  EXPECT_EQ(many.size(), 40u);
}

TEST(TextSplit, ReadsPairsAndLargestValue) {
  EXPECT_EQ(GetPairName("a=b=c"), "a");
  EXPECT_EQ(GetPairValue("a=b=c"), "b=c");
  EXPECT_EQ(GetPairName("abc"), "");
  EXPECT_EQ(GetPairValue("abc"), "");
  EXPECT_EQ(GetPairValue("a="), "");
  // With negative values alone the result must be -2; a search that started from 0 would wrongly
  // give 0.
  EXPECT_EQ(MaxOfValues({-5, -2}), -2);
  EXPECT_EQ(MaxOfValues({}), 0);
  EXPECT_EQ(MaxOfValues({1, 7.5, 3}), 7.5);
}

// The replacement acts on whole "\r\n" pairs and leaves a lone "\r" or "\n" alone; the two repairs
// each complete one kind of lone break.
TEST(LineBreaks, ReplacesAndCompletes) {
  EXPECT_EQ(ReplaceLineBreaks("a\r\nb\rc\nd\r\n", "<br>"), "a<br>b\rc\nd<br>");
  // The inserted text holds breaks itself and must not be scanned again, or the replacement would
  // not end.
  EXPECT_EQ(ReplaceLineBreaks("\r\n", "\r\n\r\n"), "\r\n\r\n");
  EXPECT_EQ(ReplaceLineBreaksW("x\r\n", " "), "x ");
  struct TCase {
    const char* in;
    const char* lfAfterCr;
    const char* crBeforeLf;
  } cases[] = {{"\rx\r", "\r\nx\r\n", "\rx\r"},
               {"\nx\n", "\nx\n", "\r\nx\r\n"},
               {"", "", ""},
               {"a\r\nb", "a\r\nb", "a\r\nb"},
               {"\r\r\n\n", "\r\n\r\n\n", "\r\r\n\r\n"}};
  for (const auto& c : cases) {
    // The repairs edit in place, so each gets its own copy of the input.
    std::string a = c.in, b = c.in;
    AddLfAfterCr(a);
    AddCrBeforeLf(b);
    EXPECT_EQ(a, c.lfAfterCr);
    EXPECT_EQ(b, c.crBeforeLf);
  }
}

// Writing the breaks in one pass gives what the two repairs give, and with another break text
// what the repairs followed by the replacement give.
TEST(LineBreaks, AppendsWithBreaksAsTheRepairsDo) {
  for (const char* in : {"", "plain", "\rx\r", "\nx\n", "a\r\nb", "\r\r\n\n", "\n\r", "x\r\n\r\ny", "\r\n\n\r"}) {
    std::string repaired = in;
    AddCrBeforeLf(repaired);
    AddLfAfterCr(repaired);
    // The "<" already in the targets shows that the function appends and does not overwrite.
    std::string crLf = "<", blank = "<";
    AppendWithLineBreaks(crLf, in, "\r\n");
    AppendWithLineBreaks(blank, in, " ");
    EXPECT_EQ(crLf, "<" + repaired) << in;
    EXPECT_EQ(blank, "<" + ReplaceLineBreaks(repaired, " ")) << in;
    // A text has a lone break exactly when the repairs change it.
    EXPECT_EQ(HasLoneLineBreak(in), repaired != in) << in;
  }
}

// Lengths count characters, not bytes: "ół" takes four bytes but is two characters, so padding to
// 3 adds one blank. A text that is long enough is neither padded nor cut.
TEST(TextFit, PadsAndCutsByCharacters) {
  EXPECT_EQ(PadLeft("7", '0', 3), "007");
  EXPECT_EQ(PadLeft("1234", '0', 3), "1234");
  EXPECT_EQ(PadLeft("ół", ' ', 3), " ół");
  std::string s = "zażółć";
  TruncateText(s, 3);
  EXPECT_EQ(s, "zaż");
  TruncateText(s, 10);
  EXPECT_EQ(s, "zaż");
  TruncateText(s, 0);
  EXPECT_EQ(s, "");
}

TEST(RandomText, DrawsFromTheAskedCharacters) {
  const std::string plain = RandomText(2000, false);
  ASSERT_EQ(plain.size(), 2000u);
  // The cast keeps a byte above 0x7F from turning negative where char is signed; std::isalnum
  // below needs it too, as negative values other than EOF are undefined for it.
  for (char c : plain) EXPECT_GE(static_cast<unsigned char>(c), 32);
  const std::string alnum = RandomText(2000, true);
  for (char c : alnum) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  // Two equal draws of 32 characters would mean that the generator starts over with each call.
  EXPECT_NE(RandomText(32, true), RandomText(32, true));
  EXPECT_EQ(RandomText(0, true), "");
}

} // namespace
