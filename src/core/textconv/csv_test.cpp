// Tests of the CSV value encoder and record reader.
#include "core/textconv/csv.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

using Values = std::vector<std::string>;

// Pins down how value lists become CSV text and how records are read back, both from one string
// with an offset and from a vector of lines with an index. Encoded text is compared with exact
// strings and then fed to the reader to show that the values survive. Both readers move the
// caller's position: the string form leaves it past the record and its line ending, the lines form
// on the last line the record used, so a caller of that form steps on by one itself.
TEST(Csv, EncodesAndQuotesOnlyWhereNeeded) {
  EXPECT_EQ(CsvEncodeValues({"2016-01-01", "0.0700"}, ","), "2016-01-01,0.0700");
  // A leading blank forces quotes just as a separator or a quote does, while an empty value is
  // written as nothing. The ";" stays bare because the separator here is a comma.
  EXPECT_EQ(CsvEncodeValues({"a,b", "say \"hi\"", "", " pad", "x;y"}, ","), "\"a,b\",\"say \"\"hi\"\"\",,\" pad\",x;y");
  EXPECT_EQ(CsvEncodeValues({"x;y", "z"}, ";"), "\"x;y\";z");
  EXPECT_EQ(CsvEncodeValues({"two\r\nlines"}, "\t"), "\"two\r\nlines\"");
  EXPECT_EQ(CsvEncodeValues({}, ","), "");
}

TEST(Csv, RoundTripsAwkwardValuesWithEverySeparator) {
  const Values values = {"plain",         "with,comma", "with;semicolon", "with\ttab", "\"quoted\"", "line\nbreak",
                         "crlf\r\nbreak", "",           "  blanks  ",     "ąćęł €",    "end\""};
  for (std::string_view sep : {",", ";", "\t", "|"}) {
    const std::string line = CsvEncodeValues(values, sep);
    size_t offset = 0;
    EXPECT_EQ(CsvDecodeRecord(line, offset, sep), values) << "separator " << sep;
    EXPECT_EQ(offset, line.size());
  }
}

TEST(Csv, ReadsRecordsOneAfterAnother) {
  // The blank before the second opening quote is skipped and not taken into the value. Records end
  // in CRLF or LF, but a line break inside quotes belongs to its value.
  const std::string text = "\"2016-01-01\", \"0.0700\"\r\n2015-01-01,0.0800\nlast,\"multi\r\nline\"\r\n,\n";
  size_t offset = 0;
  EXPECT_EQ(CsvDecodeRecord(text, offset, ","), (Values{"2016-01-01", "0.0700"}));
  EXPECT_EQ(CsvDecodeRecord(text, offset, ","), (Values{"2015-01-01", "0.0800"}));
  EXPECT_EQ(CsvDecodeRecord(text, offset, ","), (Values{"last", "multi\r\nline"}));
  EXPECT_EQ(CsvDecodeRecord(text, offset, ","), (Values{"", ""}));
  EXPECT_EQ(offset, text.size());
}

TEST(Csv, ToleratesDamagedRecords) {
  struct TCase {
    std::string_view text;
    Values expected;
  };
  const TCase cases[] = {
      {"\"open,never closed", {"open,never closed"}}, // quote open at the end of the text
      {"\"a\"b,c", {"ab", "c"}},                      // text after the closing quote
      {"a\"b,c", {"a\"b", "c"}},                      // quote inside an unquoted value
      {"", {""}},
      {"\"", {""}},
      {",", {"", ""}},
  };
  for (const TCase& c : cases) {
    size_t offset = 0;
    EXPECT_EQ(CsvDecodeRecord(c.text, offset, ","), c.expected) << c.text;
    EXPECT_EQ(offset, c.text.size()) << c.text;
  }
  // An offset past the end gives no values at all, unlike the empty text above, which reads as one
  // empty value.
  size_t beyond = 5;
  EXPECT_TRUE(CsvDecodeRecord("ab", beyond, ",").empty());
}

TEST(Csv, LinesFormJoinsQuotedValuesOverLinesAndMovesThePosition) {
  const std::vector<std::string> lines = {"id,note", "1,\"first", "second \"\"line\"\"\",x", "2,plain", "3,\"open"};
  size_t position = 1;
  EXPECT_EQ(CsvDecodeLines(lines, position, ","), (Values{"1", "first\r\nsecond \"line\"", "x"}));
  EXPECT_EQ(position, 2u);
  position = 3;
  EXPECT_EQ(CsvDecodeLines(lines, position, ","), (Values{"2", "plain"}));
  EXPECT_EQ(position, 3u);
  position = 4;
  EXPECT_EQ(CsvDecodeLines(lines, position, ",", "\n"), (Values{"3", "open"}));
  EXPECT_EQ(position, 4u);
  position = 5;
  EXPECT_TRUE(CsvDecodeLines(lines, position, ",").empty());
}

TEST(Csv, LinesFormReadsARecordOverManyLinesInOnePass) {
  // A value reopened on a continuation line, quotes doubled at a line's end, an empty line break.
  const std::vector<std::string> lines = {"a,\"b", "c\",\"d", "e\"\"", "\"", "z"};
  size_t position = 0;
  EXPECT_EQ(CsvDecodeLines(lines, position, ","), (Values{"a", "b\r\nc", "d\r\ne\"\r\n"}));
  EXPECT_EQ(position, 3u);

  // An opening quote followed by 40 000 lines: one value holding them all, read at once.
  std::vector<std::string> open = {"1;\"start"};
  for (int i = 0; i < 40000; ++i) open.push_back("line " + std::to_string(i));
  position = 0;
  const Values values = CsvDecodeLines(open, position, ";");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(position, open.size() - 1);
  EXPECT_EQ(values[1].substr(0, 7), "start\r\n");
  EXPECT_EQ(values[1].substr(values[1].size() - 10), "line 39999");
}

} // namespace
} // namespace tvx::textconv
