// Road test: a VAT invoice of the started program whose number holds slashes, printed into a file
// chosen in "Drukarka...": "Drukuj" proposes the document's file name, a name of its own without a
// folder separator, in the folder the dialog chose, and "Drukarka..." on the numbered invoice hands
// the print dialog the same name for the file it proposes.
#include "app/fixture/startup_fixture.h"
#include "core/base/settings.h"
#include "core/data/basic_document.h"
#include "core/markup/testing/invoice_printing.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace tvx::kit::testing;
namespace fs = std::filesystem;

namespace {

class PrintToFileRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
    Main = StartProgram();
    ASSERT_TRUE(Main);
    TMySettings& s = Settings();
    s.SetSellerName("Firma Kowalski");
    s.SetSellerNIP("525-000-00-01");
    s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    s.SetSeqNoMode(2);
    s.SetGridNavigationHint(false); // read on an earlier day
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    Out = Root + "/wydruki";
    fs::create_directories(Out);
  }
  void TearDown() override {
    tvx::kit::PrintToFileChoice() = {};
    Settings().SetPrintToFile(false);
    ForgetCurrentPrinter();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    StopProgram(Main);
    StartupFixture::TearDown();
  }

  std::unique_ptr<TQM280XAR17> Main;
  std::string Out;
};

TEST_F(PrintToFileRoad, TheProposedFileIsTheDocumentsFileNameWithoutFolders) {
  Fakes.PrinterSetup->PrintToFile = Out + "/wydruk.pdf"; // "Drukuj do pliku (PDF)" chosen there
  std::string number, fileName;
  bool shown = false;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    shown = true;
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Piotrkowska 100"));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    const auto& columns = w.ProductsGridFrame->Grid().Columns().Indexes;
    TGuiDriver::EditCell(list, 0, columns.Of(tvx::grid::ckName), QStringLiteral("Usługa A"));
    TGuiDriver::EditCell(list, 0, columns.Of(tvx::grid::ckNetPrice), QStringLiteral("100"));
    // "Drukarka..." chooses the file, "Drukuj" saves the invoice and prints it into a file.
    TGuiDriver::Click(w.BPrinter);
    Fakes.Dialogs->Expect(Out + "/wybrany.pdf");
    TGuiDriver::Click(w.BPrint);
    number = w.GetDocument()->Data()->SerialNo.Value();
    fileName = tvx::docshared::DocumentService().DocumentFileName(*w.GetDocument()) + ".pdf";
    // "Drukarka..." again on the invoice as it is now numbered.
    TGuiDriver::Click(w.BPrinter);
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewVAT")->trigger();
  ASSERT_TRUE(shown);
  ASSERT_NE(number.find('/'), std::string::npos) << "a number with slashes: " << number;
  EXPECT_EQ(fileName.find('/'), std::string::npos) << fileName;
  ASSERT_EQ(Fakes.Dialogs->Proposed.size(), 1u);
  EXPECT_EQ(Fakes.Dialogs->Proposed[0], Out + "/" + fileName) << "\"Drukuj\" proposes the document's file name";
  EXPECT_TRUE(fs::is_regular_file(Out + "/wybrany.pdf"));
  ASSERT_EQ(Fakes.PrinterSetup->DocNames.size(), 2u);
  EXPECT_EQ(Fakes.PrinterSetup->DocNames[1], fileName) << "the print dialog names its file after it";
}

} // namespace
