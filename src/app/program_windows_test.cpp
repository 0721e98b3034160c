// The program's wiring: after the program start the invoice frames number through the server and
// take the settings' seller, the invoices command opens the invoices list window, the new-document
// commands of the installed windows are enabled, documents print through the pipeline and its
// preview is the real window; the invoices list opens its rows in the program's document windows.
#include "app/program_windows.h"

#include "app/document_factory.h"
#include "app/testing/startup_fixture.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "docs/invoices/frames/frames_ports.h"
#include "docs/invoices/list/invoice_type_frame.h"
#include "docs/invoices/list/invoices_list_operations.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "gui/kit/document_output.h"
#include "gui/lists/result_frame.h"
#include "print/print_pipeline.h"
#include "print/windows/print_preview_wnd.h"
#include "queries/testing/company_builder.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

using namespace tvx::kit::testing;

namespace {

// Runs the program's wiring against a test company, with the installed hooks, commands and windows
// reached as the program reaches them. SetUp writes the settings, installs the registrations and
// starts the application; that is enough for numbering and the seller. Tests that need commands or
// document windows call OpenMainWindow first, which builds the main window, then the program's
// windows, then applies the view from the settings. The list windows are reached through global
// pointers that a change of view resets.
class ProgramWindows : public apptest::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // Written before the application starts; the seller's name is the one the seller filler is
    // later expected to return.
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetSellerName("Firma A");
    });
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  }
  // The main window goes first, then the program's windows, and the fixture's own state last.
  // FreeProgramWindows also runs here after tests that opened no windows and after one that has
  // freed them already, so it must bear both.
  void TearDown() override {
    Main.reset();
    FreeProgramWindows();
    StartupFixture::TearDown();
  }
  // Kept out of SetUp because some tests need only the registrations.
  void OpenMainWindow() {
    Main = std::make_unique<TQM280XAR17>();
    CreateProgramWindows();
    XDI().SetMode(static_cast<int8_t>(Settings().View()));
  }
  std::unique_ptr<TQM280XAR17> Main;
};

TEST_F(ProgramWindows, TheInvoiceFramesNumberThroughTheServerAndTakeTheSettingsSeller) {
  const tvx::frames::TNumberingRequests& numbering = tvx::frames::NumberingRequests();
  // The company has no documents yet, so the number is the first: "FV " + 1 + "/2024". For the
  // same reason the last number below is empty.
  EXPECT_EQ(numbering.NextNumber(Qmdataspace::dkVatInvoice, EncodeDate(2024, 3, 15), "FV ", "/2024", 0), "FV 1/2024");
  EXPECT_EQ(numbering.LastNumber(Qmdataspace::dkVatInvoice), "");

  Qmdataspace::TCustomer seller;
  tvx::frames::SellerFillers().FillSeller(seller);
  EXPECT_EQ(seller.Name.Value(), "Firma A");
  for (const char* dialog : {"TSellerWnd", "TActualIssuersWnd", "TAdvancedInvoiceWnd"})
    EXPECT_TRUE(tvx::kit::IsWindowClassRegistered(dialog)) << dialog;
}

TEST_F(ProgramWindows, TheCorrectionCommandsComeOnWithTheirWindows) {
  OpenMainWindow();
  for (const char* name : {"ANewCrt", "ANewNote", "ADuplicateCrt", "ADuplicateNote"})
    EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
}

TEST_F(ProgramWindows, TheInvoicesCommandOpensTheInvoicesListInBothViews) {
  OpenMainWindow();
  QAction* command = Main->Action("AInvoiceList");
  ASSERT_TRUE(command->isEnabled());
  bool shown = false;
  // Registered before the trigger, because in the modal view the command returns only once the
  // list is closed; the handler does the closing. The flag proves that the handler ran, as its
  // checks would otherwise be skipped unnoticed.
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    shown = true;
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 0);
    TGuiDriver::CloseByTitleBar(&list);
  });
  command->trigger();
  EXPECT_TRUE(shown);

  // In the MDI view the command returns with the list still open, so the window is checked from
  // outside. Each SetMode destroys it and nulls the global pointer, so no copy of that pointer may
  // be used across the change.
  XDI().SetMode(xmMDI);
  EXPECT_EQ(InvoicesListWnd, nullptr) << "a change of view destroys the list windows";
  command->trigger();
  ASSERT_NE(InvoicesListWnd, nullptr);
  EXPECT_EQ(Main->ListWindow("AInvoiceList"), InvoicesListWnd);
  XDI().SetMode(xmModal);
  EXPECT_EQ(InvoicesListWnd, nullptr);
}

TEST_F(ProgramWindows, TheInvoicesListOpensItsRowsInTheProgramsDocumentWindows) {
  querytest::TCompanyBuilder company(Dbstorage::DBStorage());
  const std::size_t customer = company.AddCustomer({"Firma B", "ul. Prosta 1", "5260001246"});
  querytest::TProductPlan product;
  product.Name = "Usługa";
  product.NetPrice = Currency::FromCents(10000);
  const std::size_t line = company.AddProduct(product);
  // One document of each of two kinds, so that the list of all kinds has two rows that need
  // different windows.
  for (uint32_t kind : {Qmdataspace::dkVatInvoice, Qmdataspace::dkReceipt}) {
    querytest::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = "1/2024";
    plan.Issued = EncodeDate(2024, 3, 10);
    plan.Customer = customer;
    plan.Lines = {{line, 1}};
    company.AddDocument(plan);
  }
  OpenMainWindow();
  // A list of the test's own, not the one behind InvoicesListWnd; it is gone before TearDown frees
  // the document windows its EditWnd points to.
  TInvoicesListWnd list;
  // Walks the kinds as consecutive numbers, so each value in the range must have a document
  // window. Only two of them have a document; for the others the window has to come from the
  // chosen kind, without a row.
  for (uint32_t kind = Qmdataspace::dkVatInvoice; kind <= Qmdataspace::dkDailyReport; ++kind) {
    list.InvoiceTypeFrame->SetDocumentKind(kind);
    list.OnDocumentKindChanged();
    list.SelectionChanged();
    EXPECT_NE(list.EditWnd, nullptr) << kind;
    EXPECT_EQ(list.EditWnd, DocumentWindow(kind)) << kind;
  }
  // All kinds: the window of the selected row's own type.
  list.InvoiceTypeFrame->SetDocumentKind(0);
  list.OnDocumentKindChanged();
  TSelectResultFrame& rows = *list.SelectResultFrame;
  ASSERT_EQ(rows.GetVisibleRowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    // Cleared first, so that exactly one row is selected and its kind alone decides the window.
    rows.ClearSelection();
    rows.AddToSelection(row);
    list.SelectionChanged();
    // The kind is read from the row itself, so the test doesn't depend on the order of the rows.
    const uint32_t kind = list.RefOf(*rows.GetVisibleRecord(row)).Kind;
    EXPECT_EQ(list.EditWnd, DocumentWindow(kind)) << kind;
  }
  // With all kinds listed and no row selected there is no kind to go by, so no window is offered.
  rows.ClearSelection();
  list.SelectionChanged();
  EXPECT_EQ(list.EditWnd, nullptr);
}

TEST_F(ProgramWindows, TheNewDocumentCommandsOfTheInstalledWindowsAreEnabled) {
  OpenMainWindow();
  for (const char* command : {"ANewVAT", "ANewReceipt", "ANewMargin", "ANewVATRR"})
    EXPECT_TRUE(Main->Action(command)->isEnabled()) << command;
}

TEST_F(ProgramWindows, DocumentsPrintThroughThePipelineWithTheRealPreview) {
  // Checked before the main window exists: printing is installed with the registrations.
  EXPECT_TRUE(tvx::kit::DocumentPrinting().CanMakePdf());
  OpenMainWindow();
  EXPECT_EQ(PrintPreviewWnd(), &PrintPreviewWindow());
  // The pointer must be null after this, not left at the freed preview.
  FreeProgramWindows();
  EXPECT_EQ(PrintPreviewWnd(), nullptr);
}

} // namespace
