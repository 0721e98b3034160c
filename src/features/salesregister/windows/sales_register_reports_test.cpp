// The register's reports over a March of three rates (23 %, 8 %, exempt): the print markup and the
// XHTML page against their recorded texts (TVX_UPDATE_GOLDEN=1 records them anew), numbered rows,
// one summary row and the table of sums per rate equal to it, the selected rows only, an empty
// register, the XHTML well-formed, the spreadsheet and the CSV as the plain list, the printed
// register as a PDF through the pipeline, and the register's own print format dialog.
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/whole_file.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "features/salesregister/windows/sales_report_dialogs.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using tvx::print::testing::Press;

namespace {

using Strings = std::vector<std::string>;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

std::string Joined(const Strings& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The text equals the recorded file of that name; TVX_UPDATE_GOLDEN=1 records it.
void ExpectGolden(const std::string& text, const std::string& name) {
  if (std::getenv("TVX_UPDATE_GOLDEN")) WriteWholeFile(tvx::testing::TestDataPath(name), text, 0644);
  EXPECT_EQ(text, tvx::testing::ReadFixture(name)) << name;
}

// The cells of the rows of a markup or XHTML table between its first and its last row line.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class SalesRegisterReports : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    EnsureApplication();
    RecreateSettings();
    FPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromStdString(Path("printed.pdf")));
    FPrinter->setPageSize(QPageSize(QPageSize::A4));
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, FPrinter.get());
    InstallPrinterSheetSource();
    InstallKitPrinting();
    SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10};
    ListPrintFormat() = DefaultListPrintFormat();
    ResetXDI();
    ResetWindowCatalog();
    RegisterSalesRegisterWindows();
    BuildMarch();
  }
  void TearDown() override {
    Wnd.reset();
    DestroyCatalogWindows();
    ResetWindowCatalog();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10};
    ListPrintFormat() = DefaultListPrintFormat();
    RecreateSettings();
    SelectTest::TearDown();
  }

  // A product of the name at the net price and rate (-1: exempt).
  static std::size_t AddProduct(tvx::queries::testing::TCompanyBuilder& company, const char* name, int64_t cents,
                                double rate) {
    tvx::queries::testing::TProductPlan plan;
    plan.Name = name;
    plan.NetPrice = Currency::FromCents(cents);
    plan.TaxRate = rate;
    return company.AddProduct(plan);
  }

  // Two invoices of March: 2 x 100,00 at 23 % and 50,00 at 8 %; 30,00 exempt and 100,00 at 23 %.
  static void BuildMarch() {
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    const std::size_t buyer =
        company.AddCustomer({"Hurtownia \"Łąka\" & Syn", "ul. Polna 1 00-001 Warszawa", "525-100-20-30"});
    const std::size_t full = AddProduct(company, "Usługa", 10000, 23);
    const std::size_t reduced = AddProduct(company, "Chleb", 5000, 8);
    const std::size_t exempt = AddProduct(company, "Szkolenie", 3000, -1);
    const auto add = [&](const char* number, int day, std::vector<tvx::queries::testing::TLinePlan> lines) {
      tvx::queries::testing::TDocumentPlan plan;
      plan.Kind = Qmdataspace::dkVatInvoice;
      plan.Number = number;
      plan.Issued = EncodeDate(2024, 3, day);
      plan.Customer = buyer;
      plan.Lines = std::move(lines);
      company.AddDocument(plan);
    };
    add("FV/1/03/2024", 5, {{full, 2}, {reduced, 1}});
    add("FV/2/03/2024", 20, {{exempt, 1}, {full, 1}});
  }

  std::string Path(const std::string& name) const { return FOut.path().toStdString() + "/" + name; }

  TSalesRegisterWnd& Open(int month = 3) {
    NewSalesRegisterWnd().CBMonth->setCurrentIndex(month - 1);
    Wnd = std::make_unique<TSalesRegisterWnd>();
    Wnd->SetPrompter(Prompter);
    Wnd->RunQuery();
    Wnd->RefillList();
    return *Wnd;
  }
  // Selects the rows of the document of that number.
  void SelectDocument(const std::string& number) {
    TSelectResultFrame& frame = *Wnd->SelectResultFrame;
    const int32_t c = Wnd->Query->FResult.IndexOfColumn(SALESREGISTERRECORD_SERIAL_NO);
    frame.ClearSelection();
    for (int r = 0; r < frame.GetVisibleRowCount(); ++r)
      if (frame.GetVisibleRecord(r)->FieldAt(static_cast<uint32_t>(c))->Value() == number) frame.AddToSelection(r);
  }
  // The print markup as the print dialog makes it, for all or only the selected rows.
  std::string PrintMarkup(bool selectedOnly = false) {
    Strings lines;
    Driver.ExpectModal<TPrintSalesReportWnd>([&](TPrintSalesReportWnd& d) {
      d.SetSelectedRowsOnly(selectedOnly);
      Wnd->MakePrintScript(lines);
      Press(&d, "BClose");
    });
    Wnd->PrintList();
    return Joined(lines);
  }
  // The file the dialog of type T saves.
  template <class T>
  std::string Saved(const std::string& name, void (TObjectListBaseWnd::*run)(), bool selectedOnly = false) {
    Driver.ExpectModal<T>([&](T& d) {
      d.SetFileName(Path(name));
      d.SetSelectedRowsOnly(selectedOnly);
      if (d.CBShowSaved) d.CBShowSaved->setChecked(false);
      d.ValidateInput();
      Press(&d, "BSave");
    });
    Fakes.Boxes->Expect(IDOK, "Zestawienie zostało pomyślnie zapisane.");
    ((*Wnd).*run)();
    return ReadWholeFile(Path(name));
  }

  TFakeServices Fakes;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  std::unique_ptr<TSalesRegisterWnd> Wnd;
  QTemporaryDir FOut;
  std::unique_ptr<QPrinter> FPrinter;
};

TEST_F(SalesRegisterReports, PrintMarkupNumbersTheRowsSumsThemAndAddsTheRateTable) {
  Open();
  const std::string markup = PrintMarkup();
  ExpectGolden(markup, "register_march_print.xml");
  for (const char* part :
       {"<tcell fontbold=\"on\">Lp.</tcell>", "<tcell>1</tcell>", "<tcell>4</tcell>",
        "fontface=\"Arial\" fontsize=\"8pt\"", "padding-left=\"10mm\"", "Hurtownia &quot;Łąka&quot; &amp; Syn"})
    EXPECT_NE(markup.find(part), std::string::npos) << part;
  EXPECT_EQ(markup.find("<tcell>5</tcell>"), std::string::npos);
  // The summary row, then the table in the order 23 %, 8 %, exempt and its total, equal to it.
  const std::size_t summary = markup.find("<tcell fontbold=\"on\">380,00</tcell>");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_LT(summary, markup.find("<tcell fontbold=\"on\">73,00</tcell>"));
  const std::size_t table = markup.find("Podsumowanie według stawek VAT:");
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(summary, table);
  const std::size_t r23 = markup.find("<trow><tcell>23%</tcell><tcell>300,00</tcell><tcell>69,00</tcell>", table);
  const std::size_t r8 = markup.find("<trow><tcell>8%</tcell><tcell>50,00</tcell><tcell>4,00</tcell>", table);
  const std::size_t rzw = markup.find("<trow><tcell>zw.</tcell><tcell>30,00</tcell><tcell>0,00</tcell>", table);
  const std::size_t total = markup.find(
      "<trow fontbold=\"on\"><tcell>Razem</tcell><tcell>380,00</tcell><tcell>73,00</tcell><tcell>453,00</tcell>",
      table);
  EXPECT_TRUE(r23 < r8 && r8 < rzw && rzw < total && total != std::string::npos) << markup.substr(table);
  EXPECT_LT(total, markup.find("</body></document>"));
}

TEST_F(SalesRegisterReports, XhtmlIsWellFormedAndHoldsTheSameSums) {
  Open();
  const std::string html = Saved<THtmlSalesReportWnd>("register.html", &TObjectListBaseWnd::ExportHtml);
  ExpectGolden(html, "register_march.html");
  EXPECT_EQ(std::system(("/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" +
                         Path("register.html") + "'")
                            .c_str()),
            0);
  for (const char* part : {">Lp.</td>", ">4</td>", "<p><strong>Podsumowanie według stawek VAT:</strong></p>",
                           "<td style=\"text-align:center\">23%</td><td style=\"text-align:right\">300,00</td>",
                           "<td style=\"text-align:center\">Razem</td><td style=\"text-align:right\">380,00</td>"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  EXPECT_LT(html.find("</table>\r\n</span>"), html.find("Podsumowanie")) << "the table after the list, before the end";
}

TEST_F(SalesRegisterReports, TheSelectedRowsAloneMakeTheSummaryAndTheRateTable) {
  Open();
  SelectDocument("FV/2/03/2024");
  const std::string markup = PrintMarkup(/*selectedOnly=*/true);
  EXPECT_EQ(markup.find("FV/1/03/2024"), std::string::npos);
  EXPECT_NE(markup.find("<tcell fontbold=\"on\">130,00</tcell>"), std::string::npos) << markup;
  EXPECT_NE(markup.find("<trow><tcell>23%</tcell><tcell>100,00</tcell><tcell>23,00</tcell><tcell>123,00</tcell>"),
            std::string::npos);
  EXPECT_EQ(markup.find("<trow><tcell>8%</tcell>"), std::string::npos);
  EXPECT_NE(markup.find("<tcell>Razem</tcell><tcell>130,00</tcell><tcell>23,00</tcell><tcell>153,00</tcell>"),
            std::string::npos);
  const std::string html =
      Saved<THtmlSalesReportWnd>("selected.html", &TObjectListBaseWnd::ExportHtml, /*selectedOnly=*/true);
  EXPECT_NE(html.find("<td style=\"text-align:center\">Razem</td><td style=\"text-align:right\">130,00</td>"),
            std::string::npos);
  EXPECT_EQ(html.find(">8%</td>"), std::string::npos);
}

TEST_F(SalesRegisterReports, AnEmptyRegisterHasAZeroSummaryAndOnlyTheRateTablesHeaderAndTotal) {
  Open(/*month=*/4);
  ASSERT_EQ(Wnd->SelectResultFrame->GetVisibleRowCount(), 0);
  const std::string markup = PrintMarkup();
  EXPECT_EQ(Count(markup, "<tcell fontbold=\"on\">0,00</tcell>"), 3u);
  const std::string table = markup.substr(markup.find("Podsumowanie"));
  EXPECT_EQ(Count(table, "<trow"), 2u) << table;
  EXPECT_NE(table.find("<tcell>Razem</tcell><tcell>0,00</tcell><tcell>0,00</tcell><tcell>0,00</tcell>"),
            std::string::npos);
}

TEST_F(SalesRegisterReports, TheSpreadsheetAndTheCsvAreThePlainList) {
  Open();
  const std::string xls = Saved<TXlsReportWnd>("register.xls", &TObjectListBaseWnd::ExportXls);
  EXPECT_EQ(xls.find("Lp."), std::string::npos);
  EXPECT_EQ(xls.find("Podsumowanie"), std::string::npos);
  EXPECT_EQ(Count(xls, "<Column "), 13u);
  EXPECT_EQ(Count(xls, "<Row"), 5u) << "the heading and the four rows, no summary";
  const std::string csv = Saved<TCsvReportWnd>("register.csv", &TObjectListBaseWnd::ExportCsv);
  EXPECT_EQ(csv.find("Lp."), std::string::npos);
  EXPECT_EQ(csv.find("Podsumowanie"), std::string::npos);
  EXPECT_EQ(Count(csv, "\r\n"), 4u) << "the four rows alone\n" << csv;
}

TEST_F(SalesRegisterReports, ThePrintedRegisterIsAVectorPdfWithTheRateTable) {
  Open();
  Driver.ExpectModal<TPrintSalesReportWnd>([](TPrintSalesReportWnd& d) { Press(&d, "BPrint"); });
  Wnd->PrintList();
  const std::string text = Output("pdftotext '" + Path("printed.pdf") + "' -");
  for (const char* part :
       {"Podsumowanie według stawek VAT:", "Stawka", "Razem", "zw.", "453,00", "Rejestr sprzedaży VAT marzec 2024"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_NE(Output("pdffonts '" + Path("printed.pdf") + "'").find("TrueType"), std::string::npos)
      << "text, not page pictures";
}

// A month of amounts up to a million prints on a turned sheet, each of its fourteen columns'
// amounts whole on its line.
TEST_F(SalesRegisterReports, AMonthOfLargeAmountsPrintsWholeOnATurnedSheet) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  const std::size_t buyer =
      company.AddCustomer({"Huta Stali Sp. z o.o.", "ul. Hutnicza 1 40-001 Katowice", "634-100-20-30"});
  const std::size_t steel = AddProduct(company, "Blacha", 81300813, 23);     // 813 008,13 + 186 991,87 = 1 000 000,00
  const std::size_t coal = AddProduct(company, "Węgiel", 365000, 8);         // 3 650,00 + 292,00
  const std::size_t course = AddProduct(company, "Szkolenie", 27600000, -1); // 276 000,00 exempt
  for (const auto& [number, day, lines] :
       {std::tuple{"FV/1/04/2024", 3, std::vector<tvx::queries::testing::TLinePlan>{{steel, 1}}},
        std::tuple{"FV/2/04/2024", 17, std::vector<tvx::queries::testing::TLinePlan>{{coal, 1}, {course, 1}}}}) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = Qmdataspace::dkVatInvoice;
    plan.Number = number;
    plan.Issued = EncodeDate(2024, 4, day);
    plan.Customer = buyer;
    plan.Lines = lines;
    company.AddDocument(plan);
  }
  Open(4);
  Driver.ExpectModal<TPrintSalesReportWnd>([](TPrintSalesReportWnd& d) { Press(&d, "BPrint"); });
  Wnd->PrintList();
  const std::string pdf = Path("printed.pdf");
  EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("842 x 595 pts"), std::string::npos)
      << Output("pdfinfo '" + pdf + "'");
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  for (const char* amount :
       {"813 008,13", "186 991,87", "1 000 000,00", "3 650,00", "292,00", "3 942,00", "276 000,00", "1 279 942,00"})
    EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;
  // The document numbers are whole on their lines too: a heading beside them takes two lines first.
  for (const char* number : {"FV/1/04/2024", "FV/2/04/2024"})
    EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
}

TEST_F(SalesRegisterReports, TheRegistersFormatDialogKeepsItsOwnFormatAndItsDefaults) {
  Open();
  TPrintSalesReportFormatWnd& format = PrintSalesReportFormatWnd();
  // The register's font size through its print dialog: the lists' format stays.
  Driver.ExpectModal<TPrintSalesReportWnd>([](TPrintSalesReportWnd& d) {
    Press(&d, "BFormat");
    Press(&d, "BClose");
  });
  Driver.ExpectModal<TPrintSalesReportFormatWnd>([](TPrintSalesReportFormatWnd& f) {
    EXPECT_EQ(f.GetFontSize(), 8);
    f.EFontSize->setValue(12);
    f.EMarginLeft->setValue(25);
    Press(&f, "BOK");
  });
  Wnd->PrintList();
  EXPECT_EQ(SalesRegisterPrintFormat(), (TReportPrintFormat{"Arial", 12, 25, 10, 10, 10}));
  EXPECT_EQ(ListPrintFormat(), DefaultListPrintFormat());
  EXPECT_NE(PrintMarkup().find("fontsize=\"12pt\""), std::string::npos);

  // The lists' format through the shared dialog: the register's stays.
  TPrintReportFormatWnd& shared = PrintReportFormatWnd();
  EXPECT_NE(&shared, static_cast<TPrintReportFormatWnd*>(&format));
  Driver.ExpectModal<TPrintReportFormatWnd>([](TPrintReportFormatWnd& f) {
    f.EFontSize->setValue(15);
    Press(&f, "BOK");
  });
  // What the lists' print dialog's format button does.
  PrintReportWnd().LoadPrintFormatWnd();
  if (shared.ShowModal() == mrOk) PrintReportWnd().StorePrintFormatWnd();
  EXPECT_EQ(ListPrintFormat().FontSize, 15);
  EXPECT_EQ(SalesRegisterPrintFormat().FontSize, 12);

  // BDefault shows the register's defaults; Cancel keeps the format.
  Driver.ExpectModal<TPdfSalesReportWnd>([](TPdfSalesReportWnd& d) {
    Press(&d, "BFormat");
    Press(&d, "BClose");
  });
  Driver.ExpectModal<TPrintSalesReportFormatWnd>([](TPrintSalesReportFormatWnd& f) {
    EXPECT_EQ(f.GetFontSize(), 12);
    Press(&f, "BDefault");
    EXPECT_EQ(f.GetFontName(), "Arial");
    EXPECT_EQ(f.GetFontSize(), 8);
    for (QSpinBox* margin : {f.EMarginLeft, f.EMarginTop, f.EMarginRight, f.EMarginBottom})
      EXPECT_EQ(margin->value(), 10) << margin->objectName().toStdString();
    Press(&f, "BCancel");
  });
  Wnd->ExportPdf();
  EXPECT_EQ(SalesRegisterPrintFormat(), (TReportPrintFormat{"Arial", 12, 25, 10, 10, 10}));
}

TEST_F(SalesRegisterReports, AFontThatIsNotInstalledLeavesTheFontBoxWithoutAChoice) {
  TPrintSalesReportFormatWnd& format = PrintSalesReportFormatWnd();
  SetSalesReportFontName("No Such Font 12345");
  LoadSalesReportPrintFormat(format);
  EXPECT_EQ(format.CBFonts->currentIndex(), -1);
  EXPECT_EQ(format.GetFontName(), "");
  StoreSalesReportPrintFormat(format);
  EXPECT_EQ(GetSalesReportFontName(), "No Such Font 12345") << "no choice keeps the register's font";
}

} // namespace
