// The program's wiring: after the program start the invoice frames number through the server and
// take the settings' seller, the invoices command opens the invoices list window, the new-document
// commands of the installed windows are enabled, documents print through the pipeline and its
// preview is the real window; the VAT RR options dialog speaks the GUI language, and the invoice
// window offers no slip or fiscal receipt while the program has no window for them.
#include "app/program_windows.h"

#include "app/document_factory.h"
#include "app/testing/startup_fixture.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/regular_invoice.h"
#include "data/rr_invoice.h"
#include "docs/invoices/frames/frames_ports.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "docs/invoices/products_grid_frame.h"
#include "docs/invoices/windows/regular_invoice_wnd.h"
#include "docs/invoices/windows/rr_advanced_wnd.h"
#include "docs/invoices/windows/rr_invoice_wnd.h"
#include "gui/kit/document_output.h"
#include "gui/kit/form_texts.h"
#include "gui/kit/object_base_wnd.h"
#include "gui/kit/window_catalog.h"
#include "gui/lists/result_frame.h"
#include "print/print_pipeline.h"
#include "print/windows/print_preview_wnd.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

using namespace tvx::kit::testing;

namespace {

class ProgramWindows : public apptest::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([this](TMySettings& s) {
      s.SetGUILanguage(Language);
      s.SetSellerName("Firma A");
    });
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  }
  void TearDown() override {
    Main.reset();
    FreeProgramWindows();
    StartupFixture::TearDown();
  }
  void OpenMainWindow() {
    Main = std::make_unique<TQM280XAR17>();
    CreateProgramWindows();
    XDI().SetMode(static_cast<int8_t>(Settings().View()));
  }
  std::unique_ptr<TQM280XAR17> Main;
  int32_t Language = 0;  // Polish
};

// The program started with English as its GUI language.
class EnglishProgramWindows : public ProgramWindows {
protected:
  EnglishProgramWindows() { Language = 1; }
};

TEST_F(ProgramWindows, TheInvoiceFramesNumberThroughTheServerAndTakeTheSettingsSeller) {
  const tvx::frames::TNumberingRequests& numbering = tvx::frames::NumberingRequests();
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
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    shown = true;
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 0);
    TGuiDriver::CloseByTitleBar(&list);
  });
  command->trigger();
  EXPECT_TRUE(shown);

  XDI().SetMode(xmMDI);
  EXPECT_EQ(InvoicesListWnd, nullptr) << "a change of view destroys the list windows";
  command->trigger();
  ASSERT_NE(InvoicesListWnd, nullptr);
  EXPECT_EQ(Main->ListWindow("AInvoiceList"), InvoicesListWnd);
  XDI().SetMode(xmModal);
  EXPECT_EQ(InvoicesListWnd, nullptr);
}

TEST_F(ProgramWindows, TheNewDocumentCommandsOfTheInstalledWindowsAreEnabled) {
  OpenMainWindow();
  for (const char* command : {"ANewVAT", "ANewReceipt", "ANewMargin", "ANewVATRR"})
    EXPECT_TRUE(Main->Action(command)->isEnabled()) << command;
}

TEST_F(ProgramWindows, DocumentsPrintThroughThePipelineWithTheRealPreview) {
  EXPECT_TRUE(tvx::kit::DocumentPrinting().CanMakePdf());
  OpenMainWindow();
  EXPECT_EQ(PrintPreviewWnd(), &PrintPreviewWindow());
  FreeProgramWindows();
  EXPECT_EQ(PrintPreviewWnd(), nullptr);
}

TEST_F(EnglishProgramWindows, TheVatRRInvoicesOwnOptionsDialogSpeaksTheGuiLanguage) {
  OpenMainWindow();
  tvx::kit::UpdateAllFormTexts();  // as the program start does once its windows are made
  auto* window = dynamic_cast<TRRInvoiceWnd*>(DocumentWindow(Qmdataspace::dkRRInvoice));
  ASSERT_NE(window, nullptr);
  Qmdataspace::TRRInvoice invoice;
  window->ExternalObject = &invoice;
  window->SetEditMode(emExternalStored);
  std::string title, cancelText;
  Driver.ExpectModal<TRRAdvancedWnd>([&](TRRAdvancedWnd& d) {
    title = d.windowTitle().toStdString();
    cancelText = TGuiDriver::Text(d.BCancel);
    TGuiDriver::Click(d.BCancel);
  });
  window->ShowAdvancedOptions();
  EXPECT_EQ(title, "Additional data of the VAT RR invoice");
  EXPECT_EQ(cancelText, "Cancel");
  window->ProductsGridFrame->SetObjectList(nullptr);
}

TEST_F(ProgramWindows, WithoutSlipAndFiscalReceiptWindowsTheInvoiceWindowOffersNeither) {
  OpenMainWindow();
  auto* window = dynamic_cast<TRegularInvoiceWnd*>(DocumentWindow(Qmdataspace::dkVatInvoice));
  ASSERT_NE(window, nullptr);
  for (uint32_t kind : {Qmdataspace::dkCashInSlip, Qmdataspace::dkCashOutSlip, Qmdataspace::dkRemittanceForm})
    EXPECT_FALSE(window->SlipWindowExists(kind)) << kind;
  Qmdataspace::TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(Qmdataspace::dkVatInvoice);
  window->ExternalObject = &invoice;
  window->SetEditMode(emExternalStored);
  EXPECT_FALSE(window->BFiscalReceipt->isEnabled());
  window->ProductsGridFrame->SetObjectList(nullptr);
}

} // namespace
