// The invoice family's markup through the pipeline: the vector PDF's text and fonts, the page
// image's table geometry, and the sheet the pipeline gives the generators.
#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/crt_invoice.h"
#include "core/data/goods_notes.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/invoice_script.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/pipeline/testing/printout_text.h"
#include "ui/render/doc_renderer.h"

#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::print::testing::ExpectInOrder;

namespace {

class InvoicePrintout : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    tvx::print::testing::TPrintingTest::SetUp();
    tvx::print::testing::FillSampleInvoice(Invoice);
  }
  TMarkupLines Markup() { return tvx::print::testing::PrintMarkup(Invoice); }

  TRegularInvoice Invoice;
  QTemporaryDir Folder;
};

// The words of the first line holding the text, empty when none does.
std::vector<std::string> WordsOfLineWith(const std::string& text, const std::string& part) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(part) == std::string::npos) continue;
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), {}};
  }
  return {};
}

// The text of the document's vector PDF as pdftotext lays it out.
std::string PdfText(const TBasicInvoice& document, const std::string& path) {
  TPDFParams params;
  InitPDFParams(params);
  EXPECT_TRUE(SaveDocumentToPDF(tvx::print::testing::PrintMarkup(document), path, params, /*showProgress=*/false))
      << LastPrintError();
  return RunTool("pdftotext -layout '" + path + "' -");
}

TEST_F(InvoicePrintout, OtherKindsPrintAsVectorPdfWithTheirLinesAndTotals) {
  TMarginInvoice margin;
  tvx::print::testing::FillHeader(margin, "FM/3/2026");
  tvx::print::testing::AddGrossLine(*margin.RecordsList(), "Laptop", 120000, 1);
  tvx::print::testing::AddGrossLine(*margin.RecordsList(), "Rower", 45050, 2);
  ExpectInOrder(PdfText(margin, Folder.filePath("margin.pdf").toStdString()),
                {"FM/3/2026", "Laptop", "1 200,00", "Rower", "901,00", "2 101,00"});

  TReceipt receipt;
  tvx::print::testing::FillHeader(receipt, "R/7/2026");
  tvx::print::testing::AddGrossLine(*receipt.RecordsList(), "Strzyżenie", 6000, 1);
  tvx::print::testing::AddGrossLine(*receipt.RecordsList(), "Szampon", 2550, 2);
  ExpectInOrder(PdfText(receipt, Folder.filePath("receipt.pdf").toStdString()),
                {"R/7/2026", "Strzyżenie", "60,00", "Szampon", "25,50", "51,00", "111,00"});

  TRegularInvoice exempt;
  tvx::print::testing::FillSampleInvoice(exempt);
  ASSERT_TRUE(exempt.SetExempted());
  const std::string exemptText = PdfText(exempt, Folder.filePath("exempt.pdf").toStdString());
  ExpectInOrder(exemptText, {"FV/12/2026", "Usługa A", "Towar B", "Razem"});
  EXPECT_EQ(exemptText.find("Stawka VAT"), std::string::npos);

  TCrtInvoice correcting;
  tvx::print::testing::FillCorrectingInvoice(correcting, icmFromNet);
  const std::string text = PdfText(correcting, Folder.filePath("correcting.pdf").toStdString());
  ExpectInOrder(text, {"FK/4/2026", "faktury nr FV/12/2026", "Usługa A", "Towar B", "Korekta według stawek VAT",
                       "Razem korekta", "-129,60", "Razem korekta: -129,60 zł", "Słownie: minus",
                       "Sposób rozliczenia korekty: Zwrot przelewem"});
  // Before, after and difference of the first line, each row's label on its one line (the label
  // column takes the room the unit column leaves); the reduction is negative.
  EXPECT_EQ(WordsOfLineWith(text, "Usługa A"), (std::vector<std::string>{"1", "Usługa", "A", "przed", "korektą", "szt.",
                                                                         "2", "0%", "100,00", "200,00", "23%"}));
  EXPECT_EQ(WordsOfLineWith(text, "90,00"),
            (std::vector<std::string>{"Rabat", "po", "korekcie", "szt.", "2", "10%", "90,00", "180,00", "23%"}));
  EXPECT_EQ(WordsOfLineWith(text, "-20,00"), (std::vector<std::string>{"różnica", "0", "-20,00"}));
}

unsigned PageCount(const TMarkupLines& markup) {
  tvx::TDocRenderer renderer;
  EXPECT_TRUE(renderer.LoadXML(tvx::print::testing::JoinedMarkup(markup))) << renderer.LastError();
  tvx::DOCRENDER params;
  EXPECT_TRUE(renderer.Paginate(params));
  return renderer.GetPageCount();
}

// A correction of the sample invoice's two lines, one returned, in the calculation mode.
void FillTwoLineCorrection(TCrtInvoice& correcting, TCalcMode mode) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(mode));
  invoice.FillCorrectingInvoice(correcting, /*zeroAfter=*/false, "Zwrot towaru");
  correcting.Data()->SerialNo.SetValue("FK/1/2026");
  correcting.Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 20));
  correcting.CrtData()->Settlement.SetValue("Zwrot przelewem");
  correcting.Records()->RecordAt(1)->After()->QuantityPart()->Value.SetValue(1);
  correcting.Records()->RecordAt(1)->After()->Recalculate();
}

// The original and its copy of a two-line correction take a page each, the signatures on the
// page of their table; the line titles print, no placeholder does.
TEST_F(InvoicePrintout, TwoLineCorrectionPrintsOnePagePerCopy) {
  for (const TCalcMode mode : {icmFromNet, icmFromGross, icmMixed}) {
    SCOPED_TRACE(ToNumber(mode));
    TCrtInvoice correcting;
    FillTwoLineCorrection(correcting, mode);
    const TMarkupLines markup = tvx::print::testing::PrintMarkup(correcting, cmOriginalAndCopies, 1);
    EXPECT_EQ(PageCount(markup), 2u);
    const std::string path = Folder.filePath("correction" + QString::number(ToNumber(mode)) + ".pdf").toStdString();
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(markup, path, params, /*showProgress=*/false)) << LastPrintError();
    EXPECT_EQ(RunTool("pdfinfo '" + path + "' | grep '^Pages:'"), "Pages:           2\n");
    const std::string text = RunTool("pdftotext -layout '" + path + "' -");
    ExpectInOrder(text, {"FK/1/2026", "ORYGINAŁ", "Zwrot towaru", "Podpis", "\f", "FK/1/2026", "KOPIA", "Zwrot towaru",
                         "Podpis", "\f"});
    EXPECT_EQ(text.find("tytuł korekty"), std::string::npos);
  }
}

// The pages of a printout as pdftotext lays them out, each ended by a form feed.
std::vector<std::string> TextPages(const std::string& text) {
  std::vector<std::string> pages;
  for (std::size_t from = 0, end; (end = text.find('\f', from)) != std::string::npos; from = end + 1)
    pages.push_back(text.substr(from, end - from));
  return pages;
}

// Every page says which document, which copy and which page it is: the pages after a copy's
// first, which carry no heading, the number and the marking; each page its place in its copy.
TEST_F(InvoicePrintout, EveryPageOfALongInvoiceSaysItsDocumentCopyAndPage) {
  for (int i = 0; i < 45; ++i)
    tvx::print::testing::AddLine(*Invoice.RecordsList(), "Pozycja " + std::to_string(i), 1000, 23, 1);
  const TMarkupLines markup = tvx::print::testing::PrintMarkup(Invoice, cmOriginalAndCopies, 1);
  const std::string path = Folder.filePath("long.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(markup, path, params, /*showProgress=*/false)) << LastPrintError();
  const std::vector<std::string> pages = TextPages(RunTool("pdftotext -layout '" + path + "' -"));
  ASSERT_EQ(pages.size(), 4u) << "two pages for the original and two for its copy";
  struct TPage {
    const char* Marking; // on the page, as the heading or the running line
    const char* Place;
  };
  const TPage expected[] = {{"ORYGINAŁ", "Strona 1 z 2"},
                            {"FV/12/2026 – ORYGINAŁ", "Strona 2 z 2"},
                            {"KOPIA", "Strona 1 z 2"},
                            {"FV/12/2026 – KOPIA", "Strona 2 z 2"}};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_NE(pages[p].find("FV/12/2026"), std::string::npos) << pages[p];
    EXPECT_NE(pages[p].find(expected[p].Marking), std::string::npos) << pages[p];
    EXPECT_NE(pages[p].find(expected[p].Place), std::string::npos) << pages[p];
  }
  EXPECT_EQ(pages[2].find("ORYGINAŁ"), std::string::npos) << "the copy says only that it is one";
}

TEST_F(InvoicePrintout, VectorPdfHoldsTheInvoiceWithEmbeddedFonts) {
  const std::string path = Folder.filePath("invoice.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(Markup(), path, params, /*showProgress=*/false)) << LastPrintError();

  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  ExpectInOrder(text, {"FV/12/2026", "Biuro Rachunkowe Nowak", "ul. Długa 5", "00-950 Warszawa", "525-000-00-01",
                       "Hurtownia Zielińscy", "ul. Piotrkowska 100", "90-004 Łódź", "725-000-00-02", "Usługa A",
                       "Towar B", "trzysta dziewięćdziesiąt jeden złotych 80/100", "Płatność przelewem", "29-12-2026"});
  const std::vector<std::vector<std::string>> rows = {
      {"200,00", "23%", "46,00", "246,00"}, {"135,00", "8%", "10,80", "145,80"}, {"335,00", "56,80", "391,80"}};
  EXPECT_EQ(WordsOfLineWith(text, "246,00"), rows[0]);
  EXPECT_EQ(WordsOfLineWith(text, "145,80"), rows[1]);
  EXPECT_EQ(WordsOfLineWith(text, "335,00"), rows[2]);
  for (const auto& [line, words] :
       {std::pair{"Usługa A",
                  std::vector<std::string>{"1", "Usługa", "A", "szt.", "2", "0%", "100,00", "200,00", "23%"}},
        std::pair{"Towar B", std::vector<std::string>{"2", "Towar", "B", "szt.", "3", "10%", "45,00", "135,00", "8%"}}})
    EXPECT_EQ(WordsOfLineWith(text, line), words) << line;

  std::istringstream fonts(RunTool("pdffonts '" + path + "'"));
  int fontLines = 0;
  std::string line;
  for (int i = 0; std::getline(fonts, line); ++i) {
    if (i < 2 || line.empty()) continue;
    ++fontLines;
    std::istringstream words(line);
    const std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    ASSERT_GE(w.size(), 5u) << line;
    EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
  }
  EXPECT_GT(fontLines, 0);
}

// On a grey-scale image: column x positions (pixels) where dark pixels fill at least 90 % of the rows first..last.
std::vector<int> VerticalLines(const QImage& image, int first, int last) {
  std::vector<int> lines;
  for (int x = 0; x < image.width(); ++x) {
    int dark = 0;
    for (int y = first; y <= last; ++y) dark += image.constScanLine(y)[x] < 128;
    if (dark * 10 < (last - first + 1) * 9) continue;
    if (lines.empty() || x > lines.back() + 3) lines.push_back(x);
  }
  return lines;
}

// Rows whose longest dark run is at least minLength pixels.
std::vector<int> HorizontalLines(const QImage& image, int minLength) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = image.constScanLine(y)[x] < 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= minLength && (rows.empty() || y > rows.back() + 3)) rows.push_back(y);
  }
  return rows;
}

TEST_F(InvoicePrintout, SummaryColumnsStandOnTheItemsTableScale) {
  const double dpi = 600, pxPerMm = dpi / 25.4;
  tvx::TDocRenderer renderer;
  ASSERT_TRUE(renderer.LoadXML(tvx::print::testing::JoinedMarkup(Markup()))) << renderer.LastError();
  tvx::DOCRENDER params;
  ASSERT_TRUE(renderer.Paginate(params));
  const QImage page = renderer.PageImage(1, dpi).convertToFormat(QImage::Format_Grayscale8);

  // The horizontal lines of both grids: the items table's are over 150 mm long, the summary's
  // between 50 and 100 mm.
  const std::vector<int> items = HorizontalLines(page, static_cast<int>(150 * pxPerMm));
  ASSERT_GE(items.size(), 4u);
  std::vector<int> summary;
  // (the grid that follows the items table closely; the signature lines stand far below)
  for (int y : HorizontalLines(page, static_cast<int>(50 * pxPerMm)))
    if (y > items.back() + 3 && y < (summary.empty() ? items.back() : summary.back()) + 20 * pxPerMm)
      summary.push_back(y);
  ASSERT_GE(summary.size(), 6u);

  const std::vector<int> itemEdges = VerticalLines(page, items.front() + 4, items.back() - 4);
  // Between the two titles: the heading and the rate rows.
  const std::vector<int> summaryEdges = VerticalLines(page, summary[1] + 4, summary[4] - 4);
  ASSERT_EQ(itemEdges.size(), 9u); // eight columns with the discount
  ASSERT_EQ(summaryEdges.size(), 5u);
  const auto mm = [pxPerMm](int px) { return px / pxPerMm; };
  const double itemsWidth = mm(itemEdges.back() - itemEdges.front());
  EXPECT_NEAR(itemsWidth, 179, 0.5);
  // Right edges meet; each summary column is as wide as its weight on the items table's scale.
  EXPECT_NEAR(mm(summaryEdges.back()), mm(itemEdges.back()), 0.2);
  const double weights[] = {0.10, 0.09, 0.10, 0.10};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(mm(summaryEdges[i + 1] - summaryEdges[i]), itemsWidth * weights[i] / 0.83, 0.2) << i;
  // The items table's price and rate columns (weights 0.10 and 0.09) measure the same.
  EXPECT_NEAR(mm(itemEdges[6] - itemEdges[5]), mm(summaryEdges[1] - summaryEdges[0]), 0.2);
  EXPECT_NEAR(mm(itemEdges[8] - itemEdges[7]), mm(summaryEdges[2] - summaryEdges[1]), 0.2);
}

TEST_F(InvoicePrintout, GeneratorsReadTheCurrentPrintersSheet) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A5));
  InstallPrinterSheetSource();
  double width = 0, height = 0;
  {
    const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
    GetPrintablePageDimensionsMm(width, height);
  }
  EXPECT_EQ(width, 148);
  EXPECT_EQ(height, 209); // 210 mm less the pixel's rounding
  EXPECT_TRUE(IsPaperA5());
}

} // namespace

// A quantity with three decimals and amounts in the hundred thousands print whole on their line,
// on the invoice and on the goods dispatched note.
TEST_F(InvoicePrintout, NumbersPrintWholeOnTheirLine) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  tvx::print::testing::AddLine(*invoice.RecordsList(), "Węgiel kamienny", 99999, 23, 400.125)
      .Product()
      ->UnitType.SetValue("kg");
  const std::string text = PdfText(invoice, Folder.filePath("quantity.pdf").toStdString());
  const std::vector<std::string> words = WordsOfLineWith(text, "Węgiel");
  EXPECT_NE(std::find(words.begin(), words.end(), "400,125"), words.end()) << text;

  TGoodsDispatchedNote note;
  tvx::print::testing::FillHeader(note, "WZ/9/2026");
  note.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  tvx::print::testing::AddLine(*note.Records(), "Węgiel kamienny", 99999, 23, 400.125)
      .Product()
      ->UnitType.SetValue("kg");
  TGoodsDispatchedNoteScript script;
  script.Document = &note;
  script.CopiesMode = ncOriginal;
  script.SetTemplate(&Settings().GoodsDispatchedNoteTemplate());
  TMarkupLines lines;
  ASSERT_TRUE(script.Make(lines));
  const std::string path = Folder.filePath("note.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
  const std::string noteText = RunTool("pdftotext -layout '" + path + "' -");
  const std::vector<std::string> noteWords = WordsOfLineWith(noteText, "Węgiel");
  EXPECT_NE(std::find(noteWords.begin(), noteWords.end(), "400,125"), noteWords.end()) << noteText;
  EXPECT_NE(std::find(noteWords.begin(), noteWords.end(), "kg"), noteWords.end()) << noteText;
}

// A correction of three lines prints on one page per copy; the signatures of an invoice of two
// pages print on the page of their table's last rows.
TEST_F(InvoicePrintout, SignaturesStayWithTheTable) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  tvx::print::testing::AddLine(*invoice.RecordsList(), "Usługa C", 2000, 23, 5);
  TCrtInvoice correcting;
  invoice.FillCorrectingInvoice(correcting, /*zeroAfter=*/false, "Zwrot towaru");
  correcting.Data()->SerialNo.SetValue("FK/2/2026");
  correcting.Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 20));
  const std::string path = Folder.filePath("three.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(tvx::print::testing::PrintMarkup(correcting, cmOriginalAndCopies, 1), path, params,
                                /*showProgress=*/false))
      << LastPrintError();
  // One page per copy, and every page with the signatures holds the table's last line with them.
  EXPECT_EQ(RunTool("pdfinfo '" + path + "' | grep '^Pages:'"), "Pages:           2\n");
  const std::string correction = RunTool("pdftotext -layout '" + path + "' -");
  for (std::size_t from = 0, page = 0; from < correction.size(); ++page) {
    std::size_t end = correction.find('\f', from);
    if (end == std::string::npos) end = correction.size();
    const std::string sheet = correction.substr(from, end - from);
    if (sheet.find("Podpis") != std::string::npos) {
      EXPECT_NE(sheet.find("Usługa C"), std::string::npos) << sheet;
    }
    from = end + 1;
  }

  TRegularInvoice longer;
  tvx::print::testing::FillSampleInvoice(longer);
  for (int i = 0; i < 40; ++i)
    tvx::print::testing::AddLine(*longer.RecordsList(), "Pozycja " + std::to_string(i + 1), 1000 + i, 23, 1);
  const std::string text = PdfText(longer, Folder.filePath("long.pdf").toStdString());
  const std::size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos);
  const std::string last = text.substr(pageBreak);
  // The signatures' page holds table rows too, not the signatures alone.
  ASSERT_NE(last.find("Podpis"), std::string::npos) << text;
  EXPECT_NE(last.find("Pozycja 40"), std::string::npos) << last;
  EXPECT_EQ(text.find("Podpis"), text.find("Podpis", pageBreak)) << "signatures only on the last page";
}
