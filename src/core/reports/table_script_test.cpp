// List reports: the checks of the fields, the column widths of each form, header and footer
// fields, the worksheet name, the cell types, escaping, and the files as XML parsers and a
// spreadsheet program read them (the print pipeline's report_pages_test.cpp renders one).
#include "core/reports/table_script.h"

#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/reports/testing/table_script_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvx::reports::testing::Lines;
using TableScript = tvx::reports::testing::TableScriptTest;

// Each line gets a CR LF, the last one too, so a test can look for text that runs over several
// output lines by writing \r\n between them.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The attribute values of every occurrence of `prefix` (up to the next quote).
std::vector<std::string> Values(const Lines& lines, const std::string& prefix) {
  std::vector<std::string> values;
  const std::string text = Joined(lines);
  // A plain text search: the prefix also matches the end of a longer name, and without a closing
  // quote the value runs to the end of the text. With a whole tag as the prefix only the number of
  // values is of use.
  for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
    values.push_back(text.substr(at + prefix.size(), text.find('"', at + prefix.size()) - at - prefix.size()));
  return values;
}

TEST_F(TableScript, DefaultsOfTheRecord) {
  EXPECT_TRUE(P.HasHeadingRow);
  EXPECT_FALSE(P.HasSummary);
  EXPECT_EQ(P.FontName, "Arial");
  EXPECT_EQ(P.FontSize, 10);
  EXPECT_EQ(P.BorderWidth, 0.1);
  // The fixture's sheet is 4960 x 7016 dots at 600 dpi: 4960 / 600 x 25.4 = 209.97, cut to 209 and
  // not rounded to 210. The height, 297.01, gives 297.
  EXPECT_EQ(P.PageWidth, 209); // the sheet in whole millimetres
  EXPECT_EQ(P.PageHeight, 297);
  EXPECT_EQ(P.HeaderTop, 10);
  EXPECT_EQ(P.FooterTop, -10);
  EXPECT_EQ(P.HeaderAlign, uint32_t{tsaCenter});
  EXPECT_EQ(P.PageMargins.Bottom, 20);
}

TEST_F(TableScript, FieldsThatDoNotFillRowsWriteNothing) {
  // MakeTableScript is called directly here, as Make empties the list and expects success. The
  // line put in first shows that a refused report neither adds to the list nor clears it.
  Out = {"kept"};
  // With three columns 7 = 2 x 3 + 1: one field is left over after two rows.
  P.Fields.resize(7);
  for (TTableScriptType form : {tsHTML, tsDocRender, tsXLS, tsPDF}) {
    P.OutputForm = form;
    EXPECT_FALSE(MakeTableScript(P));
  }
  // Six fields fill two rows of three, so from here only the column count, and then the output
  // list, can be the reason for the refusal.
  P.Fields.resize(6);
  P.ColCount = 0;
  EXPECT_FALSE(MakeTableScript(P));
  P.ColCount = 3;
  P.Output = nullptr;
  EXPECT_FALSE(MakeTableScript(P));
  EXPECT_EQ(Out, Lines{"kept"});
}

TEST_F(TableScript, ColumnWidthsByForm) {
  struct TCase {
    TTableScriptColWidths Widths;
    std::vector<std::string> Html, Markup;
  };
  // The page gives a width as its share of the sum, the markup as 100 times the width. A width of
  // 0 or less counts as 1: 0.5, 0, -1 is read as 0.5, 1, 1 with the sum 2.5, hence 20%, 40%, 40%.
  // A list shorter than the columns is dropped as a whole: filling up 0.5, 0.25 with a 1 would
  // give 28%, 14%, 57% and not three times 33%.
  const TCase cases[] = {
      {{2, 1, 1}, {"50%", "25%", "25%"}, {"200%", "100%", "100%"}},
      {{0.5, 0, -1}, {"20%", "40%", "40%"}, {"50%", "100%", "100%"}},
      {{0.5, 0.25}, {"33%", "33%", "33%"}, {"100%", "100%", "100%"}},
  };
  for (const TCase& c : cases) {
    P.ColWidths = c.Widths;
    // Three values for four rows: the page writes the widths into the cells of one row only.
    EXPECT_EQ(Values(Make(tsHTML), "width:"), c.Html);
    EXPECT_EQ(Values(Make(tsDocRender), "<col width=\""), c.Markup);
    EXPECT_EQ(Make(tsPDF), Make(tsDocRender));
  }
  // Alignments missing for some columns: all left.
  P.ColAligns = {tsaRight};
  // The leading "center" does not come from ColAligns. The first column has an alignment of its
  // own here and still falls back to left with the others.
  EXPECT_EQ(Values(Make(tsDocRender), "textalign=\""), (std::vector<std::string>{"center", "left", "left", "left"}));
  P.ColAligns = {tsaRight, tsaCenter, tsaLeft};
  EXPECT_EQ(Values(Make(tsDocRender), "textalign=\""), (std::vector<std::string>{"center", "right", "center", "left"}));
}

TEST_F(TableScript, HeaderAndFooterAreFieldsOnlyWhenTheyAreCodes) {
  P.Header = "#pagenum#";
  P.Footer = "Strona #pagenum#";
  const std::string markup = Joined(Make(tsDocRender));
  EXPECT_NE(markup.find("<textfield position=\"absolute\" filltype=\"pagenum\" left=\"0mm\" top=\"10mm\" "
                        "textalign=\"center\" />"),
            std::string::npos)
      << markup;
  EXPECT_NE(markup.find("<text position=\"absolute\" left=\"0mm\" top=\"-10mm\" textalign=\"center\">Strona "
                        "#pagenum#</text>"),
            std::string::npos);
  for (const auto& [code, fill] :
       {std::pair{"#pagecount#", "pagecount"}, {"#date#", "date"}, {"#time#", "time"}, {"#datetime#", "datetime"}}) {
    P.Header = code;
    // The footer still holds its text with "#pagenum#" inside; as plain text it adds no filltype,
    // so the header's is the single value.
    EXPECT_EQ(Values(Make(tsDocRender), "filltype=\""), std::vector<std::string>{fill});
  }
  P.Header.clear();
  P.Footer.clear();
  EXPECT_EQ(Joined(Make(tsDocRender)).find("position=\"absolute\""), std::string::npos);
}

TEST_F(TableScript, BorderWidthHasTwoDecimals) {
  EXPECT_EQ(Values(Make(tsDocRender), "border-right=\""), std::vector<std::string>{"0.10mm"});
  P.BorderWidth = 0.25;
  EXPECT_EQ(Values(Make(tsDocRender), "cellborder-left=\""), std::vector<std::string>{"0.25mm"});
}

TEST_F(TableScript, HeadingAndSummaryRowsPrintBold) {
  P.HasSummary = true;
  const Lines markup = Make(tsDocRender);
  // Three heading cells and three summary cells; the values themselves are not looked at, only
  // counted.
  EXPECT_EQ(Values(markup, "<tcell fontbold=\"on\">").size(), 6u);
  const std::string html = Joined(Make(tsHTML));
  EXPECT_NE(html.find("<td style=\"font-weight:bold;text-align:left\" >Razem</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td style=\"text-align:left\" >FV/1</td>"), std::string::npos);
  // A single row that is both heading and summary.
  P.Fields.resize(3);
  // Only the heading row is left while HasSummary is still set: three bold cells, not six, so the
  // row is written once.
  EXPECT_EQ(Values(Make(tsDocRender), "<tcell fontbold=\"on\">").size(), 3u);
}

TEST_F(TableScript, WorksheetNames) {
  struct TCase {
    std::string Title, Name;
  };
  // The limit counts characters, not bytes: the last name has 31 characters but 33 bytes in UTF-8,
  // as "ż" and "ł" take two each.
  const TCase cases[] = {
      {"Sales: 2024/Q1 [all]", "Sales_ 2024_Q1 _all_"},
      {"a*b?c\\d", "a_b_c_d"},
      {"", "Sheet1"},
      {"Zestawienie sprzedaży według nabywców 2026", "Zestawienie sprzedaży według na"},
  };
  for (const TCase& c : cases) EXPECT_EQ(WorksheetName(c.Title), c.Name) << c.Title;
  // 40 characters with "&" just before the cut: the name keeps whole characters and its entity.
  const std::string title = "Faktury zakupu: Kowalski&Synowie, Łódź 2026";
  const std::string name = WorksheetName(title);
  EXPECT_EQ(name, "Faktury zakupu_ Kowalski&Synowi");
  P.Title = title;
  // The name is cut first and escaped after: "&" is one of the 31 characters and grows to "&amp;"
  // only in the file. Escaping first would use up five of them and leave "Sy" of the second word.
  EXPECT_EQ(Values(Make(tsXLS), "<Worksheet ss:Name=\""),
            std::vector<std::string>{"Faktury zakupu_ Kowalski&amp;Synowi"});
}

TEST_F(TableScript, SpreadsheetCellsFollowTheColumnTypes) {
  P.ColCount = 4;
  // Two rows of four. The heading texts must come out as strings even in the date, time and number
  // columns, whose types hold for the rows below.
  P.Fields = {"Data", "Godzina", "Kwota", "Zapłacona", "2026-12-15T00:00:00", "1899-12-31T10:30:00", "12.5", "1"};
  P.ColTypes = {tctDate, tctTime, tctCurrency, tctBoolean};
  const std::string xls = Joined(Make(tsXLS));
  EXPECT_NE(xls.find("<Row ss:StyleID=\"hdr\">\r\n<Cell><Data ss:Type=\"String\">Data</Data></Cell>\r\n"),
            std::string::npos)
      << xls;
  for (const char* cell : {"<Cell ss:StyleID=\"LongDateStr\"><Data ss:Type=\"DateTime\">2026-12-15T00:00:00</Data>",
                           "<Cell ss:StyleID=\"LongTimeStr\"><Data ss:Type=\"DateTime\">1899-12-31T10:30:00</Data>",
                           "<Cell><Data ss:Type=\"Number\">12.5</Data>", "<Cell><Data ss:Type=\"Boolean\">1</Data>"})
    EXPECT_NE(xls.find(cell), std::string::npos) << cell;
  EXPECT_EQ(Values(Make(tsXLS), "<Column ss:Index=\""), (std::vector<std::string>{"1", "2", "3", "4"}));
  // One type for four columns: unlike the widths and alignments, a short list of types still
  // counts for the columns it covers.
  P.ColTypes = {tctDateTime};
  EXPECT_NE(Joined(Make(tsXLS)).find("<Cell ss:StyleID=\"GeneralDateStr\"><Data ss:Type=\"DateTime\">2026"),
            std::string::npos);
  // The columns without a type are text.
  EXPECT_NE(Joined(Make(tsXLS)).find("<Cell><Data ss:Type=\"String\">12.5</Data>"), std::string::npos);
  // A typed cell without a value is an empty cell; an empty text stays a text.
  P.ColCount = 2;
  // The second row is empty in both columns, and type 0 is none of the codes, so the second column
  // is text.
  P.Fields = {"Data", "Uwagi", "", ""};
  P.ColTypes = {tctDate, 0};
  const std::string empty = Joined(Make(tsXLS));
  EXPECT_NE(empty.find("<Row>\r\n<Cell/>\r\n<Cell><Data ss:Type=\"String\"></Data></Cell>\r\n</Row>"),
            std::string::npos)
      << empty;
}

TEST_F(TableScript, TheCallersTextsAreEscapedOnceAndStayAsTheyWere) {
  P.Title = "R&D";
  const std::vector<std::string> fields = P.Fields;
  // The spreadsheet is made twice in a row: if the first run escaped the caller's fields in place,
  // the second would turn "&amp;" into "&amp;amp;".
  for (TTableScriptType form : {tsXLS, tsXLS, tsHTML, tsDocRender}) {
    const std::string text = Joined(Make(form));
    EXPECT_NE(text.find("R&amp;D"), std::string::npos);
    EXPECT_NE(text.find("Kowalski &lt;Jan&gt;"), std::string::npos);
    EXPECT_EQ(text.find("&amp;amp;"), std::string::npos);
  }
  EXPECT_EQ(P.Fields, fields);
}

// The file parsed by the distribution's python3 XML parser: empty when well formed, else the error.
std::string XmlParserError(const std::string& path) {
  // A successful parse prints nothing. The error goes to stderr and reaches the result only
  // through 2>&1. The path stands in single quotes, so it must not contain one.
  return RunTool("/usr/bin/python3 -c \"import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])\" '" + path +
                 "' 2>&1");
}

TEST_F(TableScript, XhtmlAndSpreadsheetAreWellFormed) {
  const std::string folder = tvx::testing::TempFolder();
  P.HasSummary = true;
  P.Title = "Sprzedaż: \"R&D\" <2026>";
  for (const auto& [form, name] : {std::pair{tsHTML, "report.html"}, {tsXLS, "report.xml"}}) {
    const std::string path = folder + "/" + name;
    WriteWholeFile(path, Joined(Make(form)), 0600);
    EXPECT_EQ(XmlParserError(path), "") << name;
  }
  const std::string html = Joined(Make(tsHTML));
  EXPECT_NE(html.find("<title>Sprzedaż: &quot;R&amp;D&quot; &lt;2026&gt;</title>"), std::string::npos) << html;
  EXPECT_NE(html.find("<p style=\"font-weight:bold;text-align:center\">Sprzedaż: &quot;R&amp;D&quot;"),
            std::string::npos);
  EXPECT_NE(html.find("<td style=\"font-weight:bold;text-align:left;width:33%\" >Numer</td>"), std::string::npos);
}

TEST_F(TableScript, SpreadsheetProgramReadsTheSameCells) {
  // The shell prints the program's path when it finds it, so an empty result means it is absent.
  if (RunTool("command -v soffice").empty()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  const std::string folder = tvx::testing::TempFolder();
  P.Title = "Sales: 2024/Q1 [all]";
  WriteWholeFile(folder + "/report.xml", Joined(Make(tsXLS)), 0600);
  // The program writes the CSV into the current folder and its profile below HOME; both are set to
  // the temporary folder, so the user's own profile stays out of the test.
  RunTool("cd '" + folder + "' && HOME='" + folder +
          "' soffice --headless --infilter='MS Excel 2003 XML' --convert-to csv:'Text - txt - csv (StarCalc)':44,34,76 "
          "report.xml >/dev/null 2>&1");
  const std::string csv = RunTool("cat '" + folder + "/report.csv'");
  // The entities are read back as the plain characters, and the empty field of the last row keeps
  // its place between the commas.
  EXPECT_EQ(csv, "Numer,Nabywca,Kwota\nFV/1,R&D,10.5\nFV/2,Kowalski <Jan>,7\nRazem,,17.5\n");
}

} // namespace
