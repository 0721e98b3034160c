// Tests of the CSV writer: the field texts by column type, the columns and rows written, the
// charset, and a file that Python's csv module reads back into the same fields.
#include "ui/lists/export/csv_writer.h"

#include "core/basics/whole_file.h"
#include "core/objects/property_index.h"
#include "core/objects/select_result.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tvx::lists::testing;

namespace {

// Builds small results in memory, runs them through CsvFieldText and WriteCsvLines and compares
// the exact strings. FieldText covers a single cell, while Write covers whole lines and turns a
// list of row indexes into the selection function. The last test joins the lines into a file and
// lets Python read it, so the quoting is checked by an independent reader.
constexpr uint32_t kName = 422, kId = 1471;

TSelectResultFrameCsvSettings Settings(char decimal = ',') {
  TSelectResultFrameCsvSettings s;
  s.DecimalSeparator = decimal;
  s.DateFormat = "dd-mm-yyyy";
  return s;
}

// Puts the value into a result of one column and one row, so that the cell under test is a real
// field of its type. A display text is set only when one is given; otherwise the cell keeps just
// its value.
std::string FieldText(const std::string& value, uint32_t type, const TSelectResultFrameCsvSettings& s,
                      const std::string& display = {}) {
  TSelectResult result;
  SetColumns(result, {{1, type, "c"}});
  TSelectRecord* record = AddRow(result, {value});
  if (!display.empty()) record->FieldAt(0)->SetDisplay(display);
  return CsvFieldText(*record->FieldAt(0), type, s);
}

// Passes all records in their stored order. An empty selected list means that no row is selected,
// which matters only with SelectedRowsOnly.
std::vector<std::string> Write(const TSelectResult& result, const TSelectResultFrameCsvSettings& s,
                               const std::vector<int>& selected = {}) {
  std::vector<TSelectRecord*> rows;
  for (uint32_t r = 0; r < result.RecordCount(); ++r) rows.push_back(result.RecordAt(r));
  std::vector<std::string> lines;
  WriteCsvLines(
      result, rows, [&](int row) { return std::find(selected.begin(), selected.end(), row) != selected.end(); }, lines,
      s);
  return lines;
}

} // namespace

// Each row of the table is one cell: stored value, column type, decimal separator and expected
// text. The two extreme ctDouble values take the path that rewrites an exponent, and the long
// amounts would lose digits if they passed through a double. "nonsense" reads as no date and gives
// an empty field.
TEST(CsvWriter, FieldTextsByColumnType) {
  struct Case {
    std::string Value;
    uint32_t Type;
    char Decimal;
    std::string Expected;
  } cases[] = {
      {"1234.5", ctCurrency, ',', "1234,5"},
      {"1234.5", ctCurrency, '.', "1234.5"},
      {"1234567.25", ctCurrency, ',', "1234567,25"},
      // Amounts of 10^13 and 10^14 to the grosz, beyond what a double keeps of them.
      {"10000000000000.01", ctCurrency, ',', "10000000000000,01"},
      {"12299999999999.99", ctCurrency, '.', "12299999999999.99"},
      {"-123456789012345.6000", ctCurrency, ',', "-123456789012345,6"},
      {"922337203685477.5807", ctCurrency, '.', "922337203685477.5807"},
      {"12.000000", ctCurrency, ',', "12"},
      {"-2.5", ctDouble, ',', "-2,5"},
      {"0.000001", ctDouble, ',', "0,000001"},
      {"100000000000000000000", ctDouble, '.', "100000000000000000000"},
      {"2024-03-05 14:07:09", ctDateTime, ',', "05-03-2024 14:07:09.000"},
      {"2024-03-05", ctDate, ',', "05-03-2024"},
      {"08:30:00", ctTime, ',', "08:30:00.000"},
      {"1", ctBoolean, ',', "1"},
      {"0", ctBoolean, ',', "0"},
      {"", ctDate, ',', ""},
      {"", ctDateTime, ',', ""},
      {"nonsense", ctDate, ',', ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldText(c.Value, c.Type, Settings(c.Decimal)), c.Expected) << c.Value << " type " << c.Type;
}

TEST(CsvWriter, OtherColumnsWriteTheirDisplayTextOrElseTheValue) {
  // The list shows a long text with its line breaks as blanks.
  EXPECT_EQ(FieldText("a\r\nb", ctText, Settings(), "a b"), "a b");
  // No display text is set here, so the stored value itself is written.
  EXPECT_EQ(FieldText("Łódź", ctVarchar, Settings()), "Łódź");
  TSelectResultFrameCsvSettings pattern = Settings();
  pattern.DateFormat = "yyyy.mm.dd";
  EXPECT_EQ(FieldText("2024-03-05", ctDate, pattern), "2024.03.05");
}

TEST(CsvWriter, WritesTheNamedColumnsInResultOrderHiddenIdIncluded) {
  TSelectResult result;
  SetColumns(result, {{kId, ctInteger, "Id"}, {kName, ctVarchar, "Nazwa"}, {5, ctCurrency, "Kwota"}});
  AddRows(result, {{"7", "Alfa", "1.5"}, {"8", "Beta; sp. j.", "2"}});
  TSelectResultFrameCsvSettings s = Settings();
  // The name is included before the id, yet the expected lines start with the id: the set only
  // filters, and the result gives the order. The amount column is in the result but not in the
  // set, so it is missing from the lines.
  s.Columns.Include(kName);
  s.Columns.Include(kId);
  s.Separator = ';';
  s.HeadingRow = true;
  // Only the field containing the separator is quoted.
  EXPECT_EQ(Write(result, s), (std::vector<std::string>{"Id;Nazwa", "7;Alfa", "8;\"Beta; sp. j.\""}));
}

TEST(CsvWriter, SelectedOnlyWritesTheSelectedRowsAndNothingWithoutSelectionOrHeading) {
  TSelectResult result;
  SetColumns(result, {{kName, ctVarchar, "Nazwa"}});
  AddRows(result, {{"a"}, {"b"}, {"c"}});
  TSelectResultFrameCsvSettings s = Settings();
  s.SelectedRowsOnly = true;
  // With no selection and no heading the list stays empty, without even a blank line.
  EXPECT_TRUE(Write(result, s).empty());
  EXPECT_EQ(Write(result, s, {0, 2}), (std::vector<std::string>{"a", "c"}));
  s.HeadingRow = true;
  // The heading does not depend on the selection, so it is written alone.
  EXPECT_EQ(Write(result, s), (std::vector<std::string>{"Nazwa"}));
}

TEST(CsvWriter, ConvertsEveryFieldToTheCharset) {
  TSelectResult result;
  SetColumns(result, {{kName, ctVarchar, "Miasto"}});
  AddRows(result, {{"Łódź"}});
  TSelectResultFrameCsvSettings s = Settings();
  s.Charset = 11; // Windows-1250
  // One byte for each of the four letters. The "d" is spelled \x64 because a plain d after \xF3
  // would be read as another hex digit of that escape.
  EXPECT_EQ(Write(result, s), (std::vector<std::string>{"\xA3\xF3\x64\x9F"}));
  s.Charset = 12;
  EXPECT_EQ(Write(result, s), (std::vector<std::string>{"Łódź"}));
}

// The comma is both field separator and decimal separator, so 1234.5 becomes "1234,5" and must be
// quoted to stay one field. The other cells bring quotes, outer blanks and an empty text.
TEST(CsvWriter, AFileWithCommaSeparatorAndCommaDecimalsReadsBackThroughPythonsCsvModule) {
  TSelectResult result;
  SetColumns(result, {{kName, ctVarchar, "Nazwa, pełna"}, {5, ctCurrency, "Kwota"}, {6, ctText, "Uwagi"}});
  AddRows(result, {{"Kowalski, Jan", "1234.5", "cytat \"x\""}, {" spacja ", "-0.25", ""}});
  TSelectResultFrameCsvSettings s = Settings(',');
  s.Separator = ',';
  s.HeadingRow = true;
  std::string text;
  // WriteCsvLines returns lines without line ends, so they are added here.
  for (const std::string& line : Write(result, s)) text += line + "\r\n";
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("out.csv")).toStdString();
  WriteWholeFile(path, text, 0600);
  const std::string script = "import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')):\n"
                             "  print('|'.join(r))\n";
  const std::string scriptPath = dir.filePath(QStringLiteral("read.py")).toStdString();
  WriteWholeFile(scriptPath, script, 0600);
  FILE* pipe = popen(("/usr/bin/python3 " + scriptPath + " " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // The output is read to its end before the pipe is closed. A status of 0 shows that the script
  // ran through without an error.
  ASSERT_EQ(pclose(pipe), 0);
  // No cell contains "|", so each bar in the output marks a field boundary as Python saw it.
  EXPECT_EQ(out, "Nazwa, pełna|Kwota|Uwagi\nKowalski, Jan|1234,5|cytat \"x\"\n spacja |-0,25|\n");
}
