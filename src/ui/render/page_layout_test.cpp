// Tests of the layout rules: whitespace and line breaks, inheritance, widths, sections.
#include "ui/render/page_layout.h"

#include "ui/render/markup_parser.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace tvx::render {
namespace {

struct TTextAt {
  std::string Text;
  double Xmm, Ymm; // start of the baseline
  const TMeasuredFont* Font;
};

class LayoutTest : public ::testing::Test {
protected:
  TFontCatalog FFonts;
  std::unique_ptr<TMarkupNode> FRoot;

  TLaidOutDocument Layout(const std::string& body, const std::string& pageAttrs = "") {
    const std::string markup = "<document><head><title>T</title></head><page width=\"210mm\" "
                               "height=\"297mm\" padding=\"10mm\" fontface=\"Arial\" fontsize=\"10\" " +
                               pageAttrs + "/><body>\r\n" + body + "\r\n</body></document>";
    TParseResult r = ParseMarkup(markup);
    EXPECT_TRUE(r.Root) << r.Error;
    FRoot = std::move(r.Root);
    return LayoutDocument(*FRoot, {}, FFonts);
  }

  static std::vector<TTextAt> Texts(const TLaidOutDocument& doc, size_t page = 0) {
    std::vector<TTextAt> out;
    for (const TDrawItem& it : doc.Pages.at(page).Items)
      if (it.Kind == TDrawItem::TKind::Text)
        out.push_back({it.Text.toStdString(), DotsToMm(it.P1.x()), DotsToMm(it.P1.y()), it.Font});
    return out;
  }
  static std::vector<std::string> Words(const std::vector<TTextAt>& texts) {
    std::vector<std::string> w;
    for (const auto& t : texts) w.push_back(t.Text);
    return w;
  }
  double LineMm(double pt = 10) { return DotsToMm(FFonts.Get({"Arial", pt}).Height); }
};

TEST_F(LayoutTest, WhitespaceAndLineBreaks) {
  struct TCase {
    const char* Body;
    std::vector<std::string> Texts;
    double ZLinesBelowA; // where "Z" stands, in lines below "A"; 0 when there is no Z
  };
  const TCase cases[] = {
      {"<p>A\r\nB</p>", {"A", "B"}, 0},
      {"<p>A\r\n\r\n</p><p>Z</p>", {"A", "Z"}, 1},              // breaks at the end dropped
      {"<p>A</p><text>\r\n\r\n</text><p>Z</p>", {"A", "Z"}, 3}, // two empty lines
      {"<p>A</p><p>\r\n</p><p>Z</p>", {"A", "Z"}, 2},
      {"<p>  A   b \r\n   c  </p>", {"A b", "c"}, 0}, // blanks collapse and go at breaks
      {"<p>A\r\n\r\nZ</p>", {"A", "Z"}, 2},           // an empty line inside
      {"<p>A\nZ</p>", {"A", "Z"}, 1},
      {"<table><trow><tcell>\r\n  <p>A</p>\r\n  </tcell><tcell>Nazwa\r\ntowaru</tcell></trow></table>",
       {"A", "Nazwa", "towaru"},
       0},
      {"<table><trow><tcell/><tcell /><tcell></tcell></trow></table><p>A</p>", {"A"}, 0},
  };
  for (const TCase& c : cases) {
    const auto texts = Texts(Layout(c.Body));
    EXPECT_EQ(Words(texts), c.Texts) << c.Body;
    if (c.ZLinesBelowA > 0 && texts.size() == 2) {
      EXPECT_NEAR(texts[1].Ymm - texts[0].Ymm, c.ZLinesBelowA * LineMm(), 0.01) << c.Body;
    }
  }
  // A CR LF inside a cell gives two lines of that cell, one line apart.
  const auto cell = Texts(Layout("<table><trow><tcell>Nazwa\r\ntowaru</tcell></trow></table>"));
  ASSERT_EQ(cell.size(), 2u);
  EXPECT_NEAR(cell[1].Ymm - cell[0].Ymm, LineMm(), 0.01);
  EXPECT_NEAR(cell[1].Xmm, cell[0].Xmm, 0.01);
}

TEST_F(LayoutTest, FontsLineSpacingAndBorderColourAreInherited) {
  const auto doc = Layout("<div fontbold=\"on\" interln=\"200%\"><p>A\r\nB</p>"
                          "<table cellborder-left=\"1pt\"><trow><tcell fontsize=\"8pt\">C</tcell>"
                          "</trow></table></div>",
                          "fontsize=\"20\" fontface=\"Courier\" bordercolor=\"#ff0000\"");
  const auto texts = Texts(doc);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Font->Font.pixelSize(), 333); // 20 pt at 1200 dpi
  EXPECT_TRUE(texts[0].Font->Font.bold());
  EXPECT_TRUE(texts[2].Font->Font.bold());
  EXPECT_EQ(texts[2].Font->Font.pixelSize(), 133);
  EXPECT_NEAR(texts[1].Ymm - texts[0].Ymm, 2 * DotsToMm(texts[0].Font->Height), 0.01);
  bool redLine = false;
  for (const TDrawItem& it : doc.Pages[0].Items)
    redLine = redLine || (it.Kind == TDrawItem::TKind::Line && it.Color == QColor(255, 0, 0));
  EXPECT_TRUE(redLine);
}

// Line spacing is extra space between the lines of one text, not below its last line; a length
// in lines is the font's line without that extra.
TEST_F(LayoutTest, LineSpacingStandsBetweenTheLinesOfOneText) {
  struct TCase {
    const char* Body;
    std::vector<double> LinesBelowFirst; // of each later text
  };
  const TCase cases[] = {
      {"<p>A\r\nB\r\nC</p><p>Z</p>", {1.5, 3, 4}},
      {"<p margin-bottom=\"1ln\">A</p><p>Z</p>", {2}},
      {"<table cellpadding=\"1ln\"><trow><tcell>A</tcell></trow></table><p>Z</p>", {2}},
      {"<table><trow><tcell>A\r\nB</tcell><tcell>C</tcell></trow></table><p>Z</p>", {1.5, 0, 2.5}},
  };
  for (const TCase& c : cases) {
    const auto texts = Texts(Layout(c.Body, "interln=\"150%\""));
    ASSERT_EQ(texts.size(), c.LinesBelowFirst.size() + 1) << c.Body;
    for (size_t i = 0; i < c.LinesBelowFirst.size(); ++i)
      EXPECT_NEAR(texts[i + 1].Ymm - texts[0].Ymm, c.LinesBelowFirst[i] * LineMm(), 0.01) << c.Body << " " << i;
  }
}

TEST(FontCatalog, DocumentFacesUseTheInstalledFonts) {
  struct TCase {
    const char* Face;
    const char* Family;
  };
  const TCase cases[] = {{"Arial", "Liberation Sans"},  {"Times New Roman", "Liberation Serif"},
                         {"Times", "Liberation Serif"}, {"Courier", "Liberation Mono"},
                         {"Tahoma", "DejaVu Sans"},     {"Verdana", "DejaVu Sans"}};
  TFontCatalog fonts;
  for (const TCase& c : cases)
    EXPECT_EQ(QFontInfo(fonts.Get({c.Face, 10}).Font).family().toStdString(), c.Family) << c.Face;
}

TEST_F(LayoutTest, PercentTableWidthIsOfTheAvailableWidth) {
  // Content width 190 mm; the nested table sits in a 100 mm cell without padding.
  const auto doc = Layout("<table width=\"50%\" border-right=\"1pt\"><trow><tcell>x</tcell></trow></table>"
                          "<table width=\"100mm\"><trow><tcell><table width=\"50%\" border-right=\"1pt\">"
                          "<trow><tcell>y</tcell></trow></table></tcell></trow></table>");
  std::vector<double> rights;
  for (const TDrawItem& it : doc.Pages[0].Items)
    if (it.Kind == TDrawItem::TKind::Line) rights.push_back(DotsToMm(it.P1.x()));
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_NEAR(rights[0], 10 + 95, 0.01);
  EXPECT_NEAR(rights[1], 10 + 50, 0.01);
}

TEST_F(LayoutTest, WrappedTextStaysInsideItsCell) {
  const auto doc = Layout(std::string("<table width=\"40mm\"><trow><tcell>Bardzo długa nazwa "
                                      "towaru Superkalifragilistyczneekspialidocjusowy123456789 "
                                      "koniec ") +
                          std::string(3000, 'q') + "</tcell></trow></table>");
  const auto texts = Texts(doc);
  ASSERT_GE(texts.size(), 3u);
  size_t ws = 0;
  for (const auto& t : texts) ws += static_cast<size_t>(std::count(t.Text.begin(), t.Text.end(), 'q'));
  EXPECT_EQ(ws, 3000u); // the long word is cut over lines, nothing lost
  for (const auto& t : texts) {
    EXPECT_GE(t.Xmm, 10 - 0.01);
    EXPECT_LE(t.Xmm + DotsToMm(t.Font->Width(QString::fromStdString(t.Text))), 50 + 0.01) << t.Text;
  }
}

TEST_F(LayoutTest, BodyAbsoluteElementsBelongToTheirCopy) {
  const auto doc = Layout("<p>Kopia pierwsza</p>"
                          "<div position=\"absolute\" left=\"10mm\" top=\"280mm\"><text>Stopka1</text></div>"
                          "\r\n<pagebreak />\r\n<p>Kopia druga</p>"
                          "<div position=\"absolute\" left=\"10mm\" top=\"280mm\"><text>Stopka2</text></div>");
  ASSERT_EQ(doc.Pages.size(), 2u);
  for (size_t page = 0; page < 2; ++page) {
    const auto& items = doc.SectionItems.at(static_cast<size_t>(doc.Pages[page].Section));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text.toStdString(), "Stopka" + std::to_string(page + 1));
    EXPECT_NEAR(DotsToMm(items[0].P1.y() - items[0].Font->Ascent), 280, 0.01);
  }
  // A document made only of absolutely placed blocks (a cash slip) still has its page.
  const auto slip = Layout("<div position=\"absolute\" top=\"10mm\"><text>KP</text></div>");
  ASSERT_EQ(slip.Pages.size(), 1u);
  EXPECT_EQ(slip.SectionItems.at(0).size(), 1u);
}

TEST_F(LayoutTest, NegativeCoordinatesCountFromTheContainerEdges) {
  struct TCase {
    const char* Attrs;
    double Xmm, Ymm; // of the text box's top-left corner on the sheet
  };
  const TCase cases[] = {
      {"left=\"-30mm\" top=\"-10mm\"", 20 + 100 - 30, 50 + 60 - 10},
      {"left=\"-30mm\" top=\"-10mm\" negativecoordinatesmode=\"crossing\"", 20 - 30, 50 - 10},
      {"left=\"10%\" top=\"50%\"", 20 + 10, 50 + 30},
  };
  for (const TCase& c : cases) {
    const auto doc = Layout(std::string("<div position=\"absolute\" left=\"20mm\" top=\"50mm\" width=\"100mm\" "
                                        "height=\"60mm\"><text position=\"absolute\" ") +
                            c.Attrs + ">X</text></div>");
    const auto& items = doc.SectionItems.at(0);
    ASSERT_EQ(items.size(), 1u) << c.Attrs;
    EXPECT_NEAR(DotsToMm(items[0].P1.x()), c.Xmm, 0.01) << c.Attrs;
    EXPECT_NEAR(DotsToMm(items[0].P1.y() - items[0].Font->Ascent), c.Ymm, 0.01) << c.Attrs;
  }
}

TEST_F(LayoutTest, PageBreakStartsANewSheetAndTableTopBorderRepeats) {
  std::string rows;
  for (int i = 0; i < 120; ++i) rows += "<trow><tcell>r" + std::to_string(i) + "</tcell></trow>";
  const auto doc = Layout("<p>Krótka</p><pagebreak /><table border-top=\"0.1mm\">" + rows + "</table>");
  ASSERT_GE(doc.Pages.size(), 3u);
  EXPECT_EQ(Words(Texts(doc, 0)), std::vector<std::string>{"Krótka"});
  for (size_t p = 1; p < doc.Pages.size(); ++p) {
    int tops = 0;
    for (const TDrawItem& it : doc.Pages[p].Items)
      tops += it.Kind == TDrawItem::TKind::Line && it.P1.y() == it.P2.y() && std::abs(DotsToMm(it.P1.y()) - 10) < 0.01;
    EXPECT_EQ(tops, 1) << "page " << p + 1;
  }
}

TEST(MarkupSpan, ReadsALeadingWholeNumberWithinItsLimit) {
  const std::pair<const char*, size_t> cases[] = {
      {"3", 3}, {" +2", 2}, {"3abc", 3}, {"-2", 1},         {"abc", 1},
      {"0", 1}, {"", 1},    {"7", 5},    {"2000000000", 5}, {"99999999999999999999999999", 5},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(ParseSpan(text, 5), expected) << text;
}

TEST_F(LayoutTest, OversizedSpansReachTheEdgeAndTooManyColumnsAreRefused) {
  // Three columns: spans far past the edge cover what is left, as a browser does.
  const auto doc = Layout("<table><columns><col width=\"1\"/><col width=\"1\"/><col width=\"1\"/></columns>"
                          "<trow><tcell>A</tcell><tcell colspan=\"2000000000\">B</tcell></trow>"
                          "<trow><tcell colspan=\"99999999999999999999\" rowspan=\"40000000\">C</tcell></trow>"
                          "</table>");
  EXPECT_EQ(Words(Texts(doc)), (std::vector<std::string>{"A", "B", "C"}));
  for (const char* span : {"2000000000", "40000000", "1001"}) {
    TParseResult r = ParseMarkup(std::string("<document><body><table><trow><tcell colspan=\"") + span +
                                 "\">X</tcell></trow></table></body></document>");
    ASSERT_TRUE(r.Root);
    EXPECT_NE(MarkupLimitsError(*r.Root), "") << span;
  }
  TParseResult fits = ParseMarkup("<document><body><table><trow><tcell colspan=\"1000\">X</tcell></trow></table>"
                                  "</body></document>");
  ASSERT_TRUE(fits.Root);
  EXPECT_EQ(MarkupLimitsError(*fits.Root), "");
}

TEST_F(LayoutTest, NumberTextsAreAmountsQuantitiesRatesAndDates) {
  const struct {
    const char* Text;
    bool Number;
  } cases[] = {
      {"400,125", true},
      {"1\u00A0000\u00A0000,00", true},
      {"-3\u00A0650,00", true},
      {"\u22122 760,00", true},
      {"23%", true},
      {"17-12-2026", true},
      {"  12,50 ", true},
      {"8", true},
      {"zw", false},
      {"14 dni", false},
      {"1,,0", false},
      {"12,", false},
      {"-", false},
      {"", false},
      {"Towar 12", false},
      {"1\u00A0234,56 zł", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumberText(QString::fromUtf8(c.Text)), c.Number) << c.Text;
}

// A table whose number columns are narrower than their numbers: every number stays whole on one
// line, taking width from the text column first, then from the font down to its floor, and only
// then from the text column's words.
TEST_F(LayoutTest, NumbersInTooNarrowColumnsStayOnOneLine) {
  enum class TFont { Kept, Smaller, Floor };
  struct TCase {
    const char* Name;
    double TableMm;
    int NumberCols;
    double NumberShare; // percent of the table width each number column gets
    std::string Text;   // the text column's cell
    std::string Number;
    TFont Font;
  };
  const std::string nbsp = "\u00A0";
  const TCase cases[] = {
      {"quantities with three decimals", 60, 1, 10, "Towar B", "400,125", TFont::Kept},
      {"amounts in the millions", 100, 5, 12, "Usługa", "1" + nbsp + "000" + nbsp + "000,00", TFont::Smaller},
      {"negative amounts beside a long word", 80, 3, 15, "Konstantynopolitańczykowianeczka", "-3" + nbsp + "650,00",
       TFont::Smaller},
      {"more numbers than the floor fits", 100, 9, 10, "Pozycja z długą nazwą", "-1" + nbsp + "000" + nbsp + "000,00",
       TFont::Floor},
  };
  const double base = FFonts.Get({"Arial", 10}).Font.pixelSize();
  for (const TCase& c : cases) {
    std::string cols = "<col width=\"" + std::to_string(100 - c.NumberCols * c.NumberShare) + "%\"/>";
    std::string row = "<trow><tcell>" + c.Text + "</tcell>";
    for (int i = 0; i < c.NumberCols; ++i) {
      cols += "<col width=\"" + std::to_string(c.NumberShare) + "%\" textalign=\"right\"/>";
      row += "<tcell>" + c.Number + "</tcell>";
    }
    row += "</trow>";
    const auto texts = Texts(Layout("<table width=\"" + std::to_string(c.TableMm) +
                                    "mm\" cellpadding=\"0.15ln\" cellborder=\"0.1mm\"><columns>" + cols +
                                    "</columns><trow><tcell>Nazwa</tcell></trow>" + row + row + "</table>"));
    const QString number = QString::fromStdString(c.Number);
    int whole = 0;
    const TMeasuredFont* numberFont = nullptr;
    for (const TTextAt& t : texts)
      if (QString::fromStdString(t.Text) == number) {
        ++whole;
        numberFont = t.Font;
      }
    EXPECT_EQ(whole, 2 * c.NumberCols) << c.Name << ": " << ::testing::PrintToString(Words(texts));
    ASSERT_NE(numberFont, nullptr) << c.Name;
    const double scale = numberFont->Font.pixelSize() / base;
    switch (c.Font) {
    case TFont::Kept: EXPECT_EQ(scale, 1.0) << c.Name; break;
    case TFont::Smaller:
      EXPECT_LT(scale, 1.0) << c.Name;
      EXPECT_GT(scale, 0.72) << c.Name;
      break;
    case TFont::Floor: EXPECT_NEAR(scale, 0.7, 0.01) << c.Name; break;
    }
    // The text column's words are cut only at the floor.
    const bool textWhole = std::any_of(texts.begin(), texts.end(), [&](const TTextAt& t) { return t.Text == c.Text; });
    if (c.Font != TFont::Floor) {
      EXPECT_TRUE(textWhole) << c.Name << ": " << ::testing::PrintToString(Words(texts));
    }
    // Where the numbers fit, the numbers of one row do not run into each other.
    if (c.Font == TFont::Floor) continue;
    std::vector<std::pair<double, double>> spans; // of the first number row, mm
    for (const TTextAt& t : texts)
      if (QString::fromStdString(t.Text) == number && std::abs(t.Ymm - texts.front().Ymm) > 0.1 && spans.size() < 99)
        spans.emplace_back(t.Xmm, t.Xmm + DotsToMm(t.Font->Width(number)));
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
      if (spans[i].first > spans[i - 1].first + 0.01) { // the same row
        EXPECT_LE(spans[i - 1].second, spans[i].first + 0.01) << c.Name << " column " << i;
      }
    const double right = 10 + c.TableMm;
    EXPECT_LE(spans.back().second, right + 0.01) << c.Name;
  }
}

// The page (0-based) holding the first text of that content, -1 when none does.
int PageOf(const TLaidOutDocument& doc, const std::string& text) {
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const TDrawItem& it : doc.Pages[p].Items)
      if (it.Kind == TDrawItem::TKind::Text && it.Text.toStdString() == text) return static_cast<int>(p);
  return -1;
}

// A table of rows, then totals and a signature block that just miss the first page: what is kept
// with the previous band goes over together with the table's last row; without it, or when the
// group could never fit one page, the page breaks where the band does not fit.
TEST_F(LayoutTest, TotalsAndSignaturesKeepWithTheTablesLastRows) {
  struct TCase {
    const char* Name;
    const char* Keep; // the attribute written on the totals and the signatures
    const char* SignatureHeight;
    int LastRowPage, TotalsPage, SignaturePage;
  };
  // 277 mm of room: 25 rows of 10 mm and the totals of 10 mm fit, the signatures do not.
  const TCase cases[] = {
      {"kept with the last row", " keepwithprevious=\"on\"", "20mm", 1, 1, 1},
      {"not kept", "", "20mm", 0, 0, 1},
      {"a group taller than a page", " keepwithprevious=\"on\"", "280mm", 0, 0, 1},
  };
  for (const TCase& c : cases) {
    std::string rows;
    for (int i = 0; i < 25; ++i) rows += "<trow><tcell height=\"10mm\">w" + std::to_string(i) + "</tcell></trow>";
    const auto doc = Layout("<table margin-bottom=\"1ln\">" + rows + "</table><table" + std::string(c.Keep) +
                            "><trow><tcell height=\"10mm\">Razem</tcell></trow></table><div" + c.Keep +
                            "><table><trow><tcell height=\"" + c.SignatureHeight +
                            "\">Podpis</tcell></trow></table><text position=\"absolute\" left=\"0\" "
                            "top=\"-5mm\">Stopka</text></div>");
    ASSERT_EQ(doc.Pages.size(), 2u) << c.Name;
    EXPECT_EQ(PageOf(doc, "w23"), 0) << c.Name;
    EXPECT_EQ(PageOf(doc, "w24"), c.LastRowPage) << c.Name;
    EXPECT_EQ(PageOf(doc, "Razem"), c.TotalsPage) << c.Name;
    EXPECT_EQ(PageOf(doc, "Podpis"), c.SignaturePage) << c.Name;
    // The absolutely placed footer of the grouping div stays placed on the sheet, on every page.
    if (!*c.Keep) continue;
    ASSERT_EQ(doc.SectionItems.at(0).size(), 1u) << c.Name;
    EXPECT_GT(DotsToMm(doc.SectionItems[0][0].P1.y()), 290) << c.Name;
  }
}

} // namespace
} // namespace tvx::render

namespace tvx::render {
namespace {

// A text that overflows its column on one line takes the room the other columns of text leave
// beyond their lines; columns of numbers neither give nor take, and a donor keeps its lines whole.
TEST_F(LayoutTest, ShortTextsTakeTheRoomOfOtherTextColumns) {
  struct TCase {
    const char* Name;
    std::vector<int> Columns; // widths of the columns, mm
    const char* Row;
    std::vector<std::string> Texts;
  };
  const TCase cases[] = {
      {"from the unit column",
       {40, 15, 15, 30},
       "<tcell>Usługa A</tcell><tcell>przed korektą</tcell><tcell>szt.</tcell><tcell "
       "textalign=\"right\">100,00</tcell>",
       {"Usługa A", "przed korektą", "szt.", "100,00"}},
      {"beside numbers only",
       {15, 85},
       "<tcell>przed korektą</tcell><tcell textalign=\"right\">100,00</tcell>",
       {"przed", "korektą", "100,00"}},
      {"a donor without the room needed",
       {22, 15},
       "<tcell>Usługa ABC</tcell><tcell>przed korektą</tcell>",
       {"Usługa ABC", "przed", "korektą"}},
      // A word that would be cut takes the room of the numbers too; the number keeps its line.
      {"a cut word from the numbers",
       {12, 40},
       "<tcell>FV/1/04/2024</tcell><tcell textalign=\"right\">100,00</tcell>",
       {"FV/1/04/2024", "100,00"}},
  };
  for (const TCase& c : cases) {
    std::string columns;
    int total = 0;
    for (const int w : c.Columns) total += w;
    for (const int w : c.Columns) columns += "<col width=\"" + std::to_string(w) + "%\" />";
    const std::string table = "<table width=\"" + std::to_string(total) + "mm\"><columns>" + columns +
                              "</columns><trow>" + c.Row + "</trow></table>";
    const auto texts = Texts(Layout(table));
    EXPECT_EQ(Words(texts), c.Texts) << c.Name;
    // The column of numbers keeps its place.
    for (const TTextAt& t : texts)
      if (t.Text == "100,00") {
        EXPECT_NEAR(t.Xmm + DotsToMm(t.Font->Width("100,00")), 10 + total, 0.01) << c.Name;
      }
  }
}

// The heading of a column of numbers is never cut inside a word: the column widens to its longest
// word at the cost of the columns of text, or the heading wraps between its words.
TEST_F(LayoutTest, HeadingsOverNumbersAreWholeOrWrappedAtAWord) {
  const std::string table =
      "<table width=\"100mm\"><columns><col width=\"64%\" /><col width=\"12%\" /><col width=\"12%\" /><col "
      "width=\"12%\" /></columns><trow><tcell>Nazwa</tcell><tcell>Data wystawienia</tcell><tcell>Quantity</tcell>"
      "<tcell>Nettopreis</tcell></trow><trow><tcell>Towar</tcell><tcell>15-12-2026</tcell><tcell>2</tcell>"
      "<tcell>100,00</tcell></trow></table>";
  EXPECT_EQ(Words(Texts(Layout(table))),
            (std::vector<std::string>{"Nazwa", "Data", "wystawienia", "Quantity", "Nettopreis", "Towar", "15-12-2026",
                                      "2", "100,00"}));
}

// A row whose bottom padding is blank may end in the page's bottom margin; one that draws down to
// its bottom, or whose text itself crosses the margin, goes to the next page.
TEST_F(LayoutTest, BlankPaddingAtTheFootOfAPageRunsIntoItsMargin) {
  struct TCase {
    const char* Name;
    const char* Filler; // height of the content before, of 277 mm of room
    const char* Cell;   // attributes of the last row's cell
    int Page;
  };
  const TCase cases[] = {
      {"blank padding", "260mm", "", 0},
      {"a bottom border", "260mm", " border-bottom=\"0.1mm\"", 1},
      {"a background", "260mm", " transparent=\"off\" bcgcolor=\"#c0c0c0\"", 1},
      {"the text crosses", "275mm", "", 1},
  };
  for (const TCase& c : cases) {
    const auto doc = Layout(std::string("<table><trow><tcell height=\"") + c.Filler +
                            "\">A</tcell></trow></table><table cellpadding-bottom=\"20mm\"><trow><tcell" + c.Cell +
                            ">Podpis</tcell></trow></table>");
    EXPECT_EQ(PageOf(doc, "Podpis"), c.Page) << c.Name;
  }
}

} // namespace
} // namespace tvx::render
