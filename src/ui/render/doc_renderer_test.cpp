// Tests of the renderer's output: PDF files read back with poppler's tools, page images probed.
#include "ui/render/doc_renderer.h"

#include "ui/render/testing/render_test_support.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tvx {
namespace {

using render::testing::DarkRunsInRow;
using render::testing::InkBox;
using render::testing::RunTool;
using render::testing::TempFolder;

constexpr const char* kPage =
    "<page autodimensions=\"off\" adjustpadding=\"off\" width=\"210mm\" height=\"297mm\" "
    "padding-left=\"20mm\" padding-top=\"20mm\" padding-right=\"20mm\" padding-bottom=\"20mm\" "
    "interln=\"100%\" fontface=\"Arial\" fontsize=\"12\" fontcolor=\"#000000\" fontbold=\"off\" "
    "fontitalic=\"off\" fontunderline=\"off\"/>";

std::string Document(const std::string& body, const std::string& page = kPage, const std::string& title = "Test") {
  return "<document><head><title>" + title + "</title>\r\n</head>" + page + "<body>\r\n" + body +
         "\r\n</body></document>";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double MmToPx(double mm, double dpi) { return mm * dpi / 25.4; }

// The number after a label ("Pages:" of pdfinfo), -1 when the label is missing.
int NumberAfter(const std::string& text, const std::string& label, size_t from = 0) {
  size_t at = text.find(label, from);
  if (at == std::string::npos) return -1;
  at += label.size();
  while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  return std::atoi(text.c_str() + at);
}

int PdfPageCount(const std::string& path) { return NumberAfter(RunTool("pdfinfo '" + path + "'"), "Pages:"); }

// The first page of a markup drawn at `dpi`; a null image when the markup does not load.
QImage FirstPageImage(const std::string& markup, double dpi) {
  TDocRenderer r;
  DOCRENDER params;
  if (!r.LoadXML(markup) || !r.Paginate(params)) return {};
  return r.PageImage(1, dpi);
}

// Every needle occurs in the text, each after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& needles) {
  size_t pos = 0;
  for (const std::string& n : needles) {
    const size_t at = text.find(n, pos);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << n << "\n" << text;
    pos = at + n.size();
  }
}

TEST(DocRendererPdf, PolishTextEntitiesAndLineBreaksReadBackInOrder) {
  const std::string markup =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" +
      Document("<p fontbold=\"off\" fontbold=\"on\">Sprzedawca: Łódzka Spółka &quot;Żuraw&quot;</p>\r\n"
               "<p>Pierwsza linia\r\nDruga linia &amp; więcej</p>\r\n"
               "<table cellborder-left=\"0.1mm\" cellborder-bottom=\"0.1mm\">\r\n"
               "<columns><col width=\"50%\" /><col width=\"50%\" textalign=\"right\" /></columns>\r\n"
               "<trow>\r\n<tcell>Nazwa\r\ntowaru</tcell>\r\n<tcell>Cena &lt;brutto&gt;</tcell>\r\n</trow>\r\n"
               "</table>\r\n"
               "<p fontface=\"Times New Roman\">Koniec ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ</p>",
               kPage, "Faktura VAT 7/2024 &amp; Zażółć &lt;gęślą&gt;");
  const std::string path = TempFolder() + "/doc.pdf";
  std::string error;
  ASSERT_TRUE(SaveMarkupAsPDF(markup, path, &error)) << error;

  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  ExpectInOrder(text, {"Sprzedawca: Łódzka Spółka \"Żuraw\"", "Pierwsza linia", "Druga linia & więcej", "Nazwa",
                       "Cena <brutto>", "towaru", "Koniec ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"});
  const std::string info = RunTool("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("Faktura VAT 7/2024 & Zażółć <gęślą>"), std::string::npos) << info;
  EXPECT_EQ(PdfPageCount(path), 1);

  const std::string fonts = RunTool("pdffonts '" + path + "'");
  std::istringstream lines(fonts);
  std::string line;
  int fontLines = 0;
  for (int i = 0; std::getline(lines, line); ++i) {
    if (i < 2 || line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    ASSERT_GE(w.size(), 6u) << line;
    EXPECT_EQ(w[w.size() - 5], "yes") << "font not embedded: " << line;
    ++fontLines;
  }
  EXPECT_GE(fontLines, 2) << fonts; // sans and serif
}

TEST(DocRendererPdf, BrokenMarkupFailsAndLeavesTheTargetAlone) {
  const std::string folder = TempFolder();
  const std::string fresh = folder + "/new.pdf";
  const std::string existing = folder + "/old.pdf";
  std::ofstream(existing) << "previous file";
  const char* broken[] = {"<document><body><p>x</body></document>", "<document><body><p>unclosed",
                          "<html><body></body></html>",
                          ("<document><body><table><trow><tcell colspan=\"2000000000\">x</tcell></trow></table>"
                           "</body></document>")};
  for (const char* markup : broken) {
    std::string error;
    EXPECT_FALSE(SaveMarkupAsPDF(markup, fresh, &error)) << markup;
    EXPECT_FALSE(error.empty()) << markup;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(fresh))) << markup;
    EXPECT_FALSE(SaveMarkupAsPDF(markup, existing, &error));
    EXPECT_EQ(ReadFile(existing), "previous file");
  }
  // A folder that does not exist is reported, not ignored.
  std::string error;
  EXPECT_FALSE(SaveMarkupAsPDF(Document("<p>x</p>"), folder + "/none/x.pdf", &error));
  EXPECT_FALSE(error.empty());
  // A good document replaces the old file whole.
  ASSERT_TRUE(SaveMarkupAsPDF(Document("<p>Nowy</p>"), existing, &error)) << error;
  EXPECT_EQ(ReadFile(existing).substr(0, 5), "%PDF-");
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 1);
}

// A long table with a rowspan group every 25 rows and page fields in the body.
std::string LongTableMarkup(int rows) {
  std::string body = "<text position=\"absolute\" left=\"20mm\" top=\"8mm\">Strona</text>"
                     "<textfield position=\"absolute\" left=\"40mm\" top=\"8mm\" filltype=\"pagenum\" />"
                     "<text position=\"absolute\" left=\"50mm\" top=\"8mm\">z</text>"
                     "<textfield position=\"absolute\" left=\"60mm\" top=\"8mm\" filltype=\"pagecount\" />\r\n"
                     "<table border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
                     "cellborder-bottom=\"0.1mm\" cellpadding=\"0.15ln\"><columns><col width=\"10%\" />"
                     "<col width=\"60%\" /><col width=\"30%\" textalign=\"right\" /></columns>\r\n";
  for (int i = 1; i <= rows; ++i) {
    char num[16];
    std::snprintf(num, sizeof num, "%04d", i);
    body += "<trow>";
    if (i % 25 == 1)
      body += std::string("<tcell rowspan=\"3\">G") + num + "</tcell>";
    else if (i % 25 != 2 && i % 25 != 3)
      body += "<tcell>-</tcell>";
    body += std::string("<tcell>R") + num + "</tcell><tcell>" + std::to_string(i * 7) + ".00</tcell></trow>\r\n";
  }
  return Document(body + "</table>");
}

TEST(DocRendererPdf, LongTableBreaksBetweenRowsWithPageFields) {
  const int rows = 2000;
  TDocRenderer r;
  ASSERT_TRUE(r.LoadXML(LongTableMarkup(rows))) << r.LastError();
  DOCRENDER params;
  ASSERT_TRUE(r.Paginate(params));
  const unsigned pages = r.GetPageCount();
  ASSERT_GT(pages, 20u);
  const std::string path = TempFolder() + "/long.pdf";
  ASSERT_TRUE(r.SaveToPDF(path)) << r.LastError();

  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  std::vector<std::string> pageTexts;
  std::stringstream split(text);
  for (std::string p; std::getline(split, p, '\f');) pageTexts.push_back(p);
  while (!pageTexts.empty() && pageTexts.back().find_first_not_of(" \n") == std::string::npos) pageTexts.pop_back();
  ASSERT_EQ(pageTexts.size(), pages);

  int expected = 1;
  for (size_t k = 0; k < pageTexts.size(); ++k) {
    const std::string& page = pageTexts[k];
    const size_t label = page.find("Strona");
    ASSERT_NE(label, std::string::npos) << "page " << k + 1;
    EXPECT_EQ(NumberAfter(page, "Strona", label), static_cast<int>(k + 1));
    EXPECT_EQ(NumberAfter(page, " z", label), static_cast<int>(pages));
    // Every row once, in order; the three rows of a rowspan group on the same page.
    int first = 0, last = 0;
    for (size_t at = page.find('R'); at != std::string::npos; at = page.find('R', at + 1)) {
      if (at + 5 > page.size() ||
          !std::all_of(page.begin() + static_cast<long>(at) + 1, page.begin() + static_cast<long>(at) + 5,
                       [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      const int n = std::atoi(page.c_str() + at + 1);
      ASSERT_EQ(n, expected) << "page " << k + 1;
      ++expected;
      if (!first) first = n;
      last = n;
    }
    EXPECT_EQ(first % 25 == 2 || first % 25 == 3, false) << "group split at page " << k + 1;
    EXPECT_EQ(last % 25 == 1 || last % 25 == 2, false) << "group split at page " << k + 1;
  }
  EXPECT_EQ(expected, rows + 1);
}

TEST(DocRendererImage, ColumnWeightsAreScaledToTheTableWidth) {
  // 30 + 40 + 39 = 109: the borders stand at the normalised shares of 100 mm.
  const std::string markup =
      Document("<table width=\"100mm\" cellborder-left=\"0.3mm\" border-right=\"0.3mm\"><columns>"
               "<col width=\"30%\" /><col width=\"40%\" /><col width=\"39%\" /></columns>"
               "<trow><tcell height=\"20mm\" /><tcell /><tcell /></trow></table>");
  const double dpi = 600;
  const QImage img = FirstPageImage(markup, dpi);
  ASSERT_FALSE(img.isNull());
  const std::vector<int> runs = DarkRunsInRow(img, static_cast<int>(MmToPx(30, dpi)));
  const double left = 20, w = 100;
  const double expected[] = {left, left + w * 30 / 109, left + w * 70 / 109, left + w};
  ASSERT_EQ(runs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR((runs[i] + MmToPx(0.15, dpi)) * 25.4 / dpi, expected[i], 0.2) << i;
}

TEST(DocRendererImage, BoxGridOf26ColumnsGivesFiveMillimetreBoxes) {
  std::string cells = "<tcell height=\"5.5mm\" />";
  std::string cols;
  for (int i = 0; i < 26; ++i) cols += "<col width=\"3.703703703%\" textalign=\"center\" />";
  for (int i = 1; i < 26; ++i) cells += "<tcell />";
  const std::string markup =
      Document("<div position=\"absolute\" left=\"10mm\" top=\"50mm\" width=\"150mm\" height=\"106mm\">"
               "<table position=\"absolute\" left=\"7.5mm\" top=\"20.4mm\" width=\"130mm\" "
               "cellpadding-top=\"2pt\" fontsize=\"11pt\"><columns>" +
               cols + "</columns><trow cellborder-left=\"1px\">" + cells + "</trow></table></div>");
  const double dpi = 600;
  const QImage img = FirstPageImage(markup, dpi);
  ASSERT_FALSE(img.isNull());
  const std::vector<int> runs = DarkRunsInRow(img, static_cast<int>(MmToPx(50 + 20.4 + 2.5, dpi)));
  ASSERT_EQ(runs.size(), 26u);
  for (size_t i = 0; i < runs.size(); ++i)
    EXPECT_NEAR(runs[i] * 25.4 / dpi, 17.5 + 5.0 * static_cast<double>(i), 0.2) << i;
}

TEST(DocRendererImage, ImageIsFittedToItsBoxKeepingItsProportions) {
  const std::string png = TempFolder() + "/logo.png";
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(png)));
  const std::string markup =
      Document("<div position=\"absolute\" left=\"30mm\" top=\"40mm\" width=\"40mm\" height=\"40mm\">"
               "<img scaling=\"quality\" proportions=\"fittoparent\" align=\"center\" valign=\"middle\" "
               "src=\"" +
               png +
               "\" width=\"40mm\" height=\"40mm\" /></div>"
               "<img src=\"" +
               png + "-missing.png\" width=\"10mm\" height=\"10mm\" />");
  const double dpi = 254; // 10 pixels per mm
  const QImage img = FirstPageImage(markup, dpi);
  ASSERT_FALSE(img.isNull());
  const QRect ink = InkBox(img, img.rect());
  EXPECT_NEAR(ink.left() / 10.0, 30, 0.2);
  EXPECT_NEAR(ink.width() / 10.0, 40, 0.2);
  EXPECT_NEAR(ink.top() / 10.0, 50, 0.2); // 20 mm high, in the middle of 40 mm
  EXPECT_NEAR(ink.height() / 10.0, 20, 0.2);
}

TEST(DocRendererImage, LinesAndEllipsesStandInTheirBoxes) {
  struct TCase {
    const char* Shape;
    QRectF InkMm;             // expected, on the sheet
    double ToleranceMm = 0.3; // a dotted line may end on a gap of its pattern
  };
  const TCase cases[] = {
      {"<line position=\"absolute\" left=\"20mm\" top=\"30mm\" width=\"50mm\" height=\"1mm\" "
       "x1=\"0mm\" y1=\"0mm\" x2=\"50mm\" y2=\"0mm\" pensize=\"1pt\" />",
       QRectF(30, 80, 50, 0)},
      {"<line position=\"absolute\" left=\"20mm\" top=\"30mm\" width=\"50mm\" height=\"1mm\" "
       "x1=\"0mm\" y1=\"0mm\" x2=\"50mm\" y2=\"0mm\" pensize=\"1px\" penstyle=\"dot\" />",
       QRectF(30, 80, 50, 0), 0.9},
      {"<div position=\"absolute\" left=\"20mm\" top=\"30mm\" width=\"23.5mm\" "
       "height=\"23.5mm\"><ellipse penstyle=\"dash\" x1=\"4.25mm\" y1=\"4.25mm\" "
       "x2=\"19.25mm\" y2=\"19.25mm\" pencolor=\"black\" pensize=\"1pt\" /></div>",
       QRectF(34.25, 84.25, 15, 15)},
  };
  for (const TCase& c : cases) {
    const std::string markup =
        Document(std::string("<div position=\"absolute\" left=\"10mm\" top=\"50mm\" width=\"150mm\" "
                             "height=\"100mm\">") +
                 c.Shape + "</div>");
    const QImage img = FirstPageImage(markup, 254);
    ASSERT_FALSE(img.isNull());
    const QRect ink = InkBox(img, img.rect());
    ASSERT_FALSE(ink.isEmpty()) << c.Shape;
    EXPECT_NEAR(ink.left() / 10.0, c.InkMm.left(), c.ToleranceMm) << c.Shape;
    EXPECT_NEAR(ink.top() / 10.0, c.InkMm.top(), c.ToleranceMm) << c.Shape;
    EXPECT_NEAR(ink.right() / 10.0, c.InkMm.right(), c.ToleranceMm) << c.Shape;
    EXPECT_NEAR(ink.bottom() / 10.0, c.InkMm.bottom(), c.ToleranceMm) << c.Shape;
  }
}

// The top of each word's box on each page, in mm from the sheet's top, by pdftotext -bbox.
std::vector<double> WordTopsMm(const std::string& pdf, const std::string& word) {
  const std::string xml = RunTool("pdftotext -bbox '" + pdf + "' -");
  std::vector<double> tops;
  const std::string tail = ">" + word + "</word>";
  for (size_t at = xml.find(tail); at != std::string::npos; at = xml.find(tail, at + 1)) {
    const size_t y = xml.rfind("yMin=\"", at);
    if (y != std::string::npos) tops.push_back(std::atof(xml.c_str() + y + 6) * 25.4 / 72);
  }
  return tops;
}

TEST(DocRendererPdf, NegativeTopCountsFromTheBottomOnEveryPage) {
  // Enough paragraphs to flow onto further pages.
  std::string filler;
  for (int i = 0; i < 150; ++i) filler += "<p>Wiersz " + std::to_string(i) + "</p>";
  const std::string path = TempFolder() + "/footer.pdf";
  std::string error;
  ASSERT_TRUE(SaveMarkupAsPDF(Document("<text position=\"absolute\" left=\"20mm\" top=\"-10mm\">"
                                       "Stopka</text>" +
                                       filler),
                              path, &error))
      << error;
  const std::vector<double> tops = WordTopsMm(path, "Stopka");
  const int pages = PdfPageCount(path);
  ASSERT_GE(pages, 2);
  ASSERT_EQ(tops.size(), static_cast<size_t>(pages));
  for (double t : tops) EXPECT_NEAR(t, 297 - 10, 0.5);
}

TEST(DocRendererImage, RotatedCaptionRunsAlongTheEdge) {
  const std::string markup =
      Document("<div position=\"absolute\" left=\"30mm\" top=\"50mm\" width=\"150mm\" height=\"106mm\">"
               "<text position=\"absolute\" left=\"96mm\" top=\"52.75mm\" width=\"100mm\" "
               "textalign=\"center\" fontsize=\"2.5mm\" rotation=\"270deg\">POLECENIE PRZELEWU WPLATA</text>"
               "<text position=\"absolute\" left=\"-46.5mm\" top=\"52.75mm\" width=\"100mm\" "
               "textalign=\"center\" fontsize=\"2.5mm\" rotation=\"270deg\" "
               "negativecoordinatesmode=\"crossing\">POLECENIE PRZELEWU WPLATA</text></div>");
  const double dpi = 300;
  const QImage img = FirstPageImage(markup, dpi);
  ASSERT_FALSE(img.isNull());
  struct TCase {
    double CentreXmm; // of the box: left + 50 mm inside the div
  };
  for (const TCase c : {TCase{30 + 96 + 50}, TCase{30 - 46.5 + 50}}) {
    const QRect area(static_cast<int>(MmToPx(c.CentreXmm - 10, dpi)), 0, static_cast<int>(MmToPx(20, dpi)),
                     img.height());
    const QRect ink = InkBox(img, area);
    ASSERT_FALSE(ink.isEmpty()) << c.CentreXmm;
    EXPECT_GT(ink.height(), 5 * ink.width()) << c.CentreXmm; // runs vertically
    EXPECT_NEAR(ink.center().x() * 25.4 / dpi, c.CentreXmm, 1.5);
    // Centred on the box's centre: 50 + 52.75 mm + half a line.
    EXPECT_NEAR(ink.center().y() * 25.4 / dpi, 50 + 52.75 + 1.4, 2.0);
  }
}

TEST(DocRenderer, RenderRangeCallsThePageBreakCallbackAndStopsOnFalse) {
  const std::string markup =
      Document("<p>Jeden</p><pagebreak /><p>Dwa</p><pagebreak /><p>Trzy</p><pagebreak /><p>Cztery</p>");
  const unsigned obj = DocRend_CreateObject();
  DOCRENDER params;
  params.lpXMLBuffer = markup.data();
  params.nXMLBufferSize = markup.size();
  ASSERT_TRUE(DocRend_LoadXML(obj, params));
  ASSERT_TRUE(DocRend_BuildTree(obj, params));
  EXPECT_EQ(DocRend_GetDocTitle(obj), "Test");
  params.uResolution = 50;
  ASSERT_TRUE(DocRend_Paginate(obj, params));
  ASSERT_EQ(DocRend_GetPageCount(obj), 4u);

  std::vector<std::unique_ptr<QImage>> images;
  std::vector<std::unique_ptr<QPainter>> painters;
  auto canvas = [&] {
    images.push_back(std::make_unique<QImage>(414, 585, QImage::Format_RGB32));
    images.back()->fill(Qt::white);
    painters.push_back(std::make_unique<QPainter>(images.back().get()));
    return painters.back().get();
  };
  params.hCanvas = canvas();
  int calls = 0;
  params.lpPageBreakProc = [&](PAGEBREAKPARAMS& pb) {
    ++calls;
    EXPECT_EQ(pb.uRendObj, obj);
    pb.hCanvas = canvas();
    return true;
  };
  params.uFirstPage = 2;
  params.uLastPage = 3;
  params.bSavePagesToFiles = true;
  params.lpPageSaveDir = TempFolder();
  ASSERT_TRUE(DocRend_RenderRange(obj, params));
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(DocRend_GetSavedPagesFileCount(obj), 2u);
  std::string name;
  ASSERT_TRUE(DocRend_GetSavedPagesFiles(obj, 1, name));
  EXPECT_EQ(QImage(QString::fromStdString(name)).width(), 413); // floor(210 mm at 50 dpi)
  EXPECT_FALSE(DocRend_GetSavedPagesFiles(obj, 2, name));
  params.bSavePagesToFiles = false;
  for (auto& p : painters) p->end();
  ASSERT_EQ(images.size(), 2u);
  for (const auto& img : images) EXPECT_FALSE(InkBox(*img, img->rect()).isEmpty());

  params.lpPageBreakProc = [&](PAGEBREAKPARAMS&) { return false; };
  params.hCanvas = canvas();
  EXPECT_FALSE(DocRend_Render(obj, params));
  painters.back()->end();
  DocRend_FreeObject(obj);
  EXPECT_EQ(DocRend_GetPageCount(obj), 0u);
}

TEST(DocRenderer, SheetComesFromTheDeviceOnlyWhenTheMarkupHasNone) {
  QPdfWriter device(QString::fromStdString(TempFolder() + "/device.pdf"));
  device.setPageSize(QPageSize(QPageSize::A5));
  device.setPageMargins(QMarginsF(0, 0, 0, 0));
  struct TCase {
    std::string Page;
    double WidthMm, HeightMm;
  };
  const TCase cases[] = {{"<page padding=\"10mm\" />", 148, 210},
                         {"<page width=\"100mm\" height=\"50mm\" />", 100, 50}};
  for (const TCase& c : cases) {
    TDocRenderer r;
    ASSERT_TRUE(r.LoadXML(Document("<p>x</p>", c.Page)));
    DOCRENDER params;
    params.hDevice = &device;
    ASSERT_TRUE(r.Paginate(params));
    const QImage img = r.PageImage(1, 254);
    EXPECT_NEAR(img.width(), c.WidthMm * 10, 1) << c.Page;
    EXPECT_NEAR(img.height(), c.HeightMm * 10, 1) << c.Page;
  }
}

// The texts of a PDF's pages.
std::vector<std::string> PdfPages(const std::string& path) {
  std::vector<std::string> pages;
  std::stringstream split(RunTool("pdftotext '" + path + "' -"));
  for (std::string p; std::getline(split, p, '\f');)
    if (p.find_first_not_of(" \n") != std::string::npos) pages.push_back(p);
  return pages;
}

TEST(DocRenderer, PrinterAndPdfFileBreakPagesIdentically) {
  std::string body;
  for (int i = 0; i < 200; ++i)
    body += "<p>Akapit " + std::to_string(i) +
            " z tekstem, który zawija się w kilku miejscach, "
            "żeby łamanie wierszy miało znaczenie dla podziału stron.</p>";
  const std::string markup = Document(body);
  const std::string folder = TempFolder();
  std::string error;
  ASSERT_TRUE(SaveMarkupAsPDF(markup, folder + "/file.pdf", &error)) << error;

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(folder + "/printer.pdf"));
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::A4));
  TDocRenderer r;
  ASSERT_TRUE(r.LoadXML(markup));
  DOCRENDER params;
  params.hDevice = &printer;
  ASSERT_TRUE(r.Paginate(params));
  QPainter painter(&printer);
  params.hCanvas = &painter;
  ASSERT_TRUE(r.Render(params)); // no callback: the printer gets its new pages itself
  painter.end();

  const auto filePages = PdfPages(folder + "/file.pdf");
  const auto printedPages = PdfPages(folder + "/printer.pdf");
  ASSERT_GT(filePages.size(), 3u);
  EXPECT_EQ(filePages, printedPages);
}

TEST(DocRenderer, PagesBreakTheSameWhateverTheResolution) {
  std::string body;
  for (int i = 0; i < 300; ++i)
    body += "<p>Pozycja " + std::to_string(i) +
            " z opisem, który zawija się w wielu miejscach "
            "tekstu akapitu, aby sprawdzić łamanie wierszy.</p>";
  const std::string markup = Document(body);
  std::vector<unsigned> counts;
  for (unsigned dpi : {72u, 96u, 300u, 600u}) {
    TDocRenderer r;
    ASSERT_TRUE(r.LoadXML(markup));
    DOCRENDER params;
    params.uResolution = dpi;
    params.uPhysicalWidth = static_cast<unsigned>(210 * dpi / 25.4);
    params.uPhysicalHeight = static_cast<unsigned>(297 * dpi / 25.4);
    ASSERT_TRUE(r.Paginate(params));
    counts.push_back(r.GetPageCount());
  }
  for (unsigned c : counts) EXPECT_EQ(c, counts.front());
  EXPECT_GT(counts.front(), 5u);
}

} // namespace
} // namespace tvx
