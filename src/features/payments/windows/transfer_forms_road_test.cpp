// Road test: transfer forms installed in the program's services over the real store: a new form
// from the main window's command with its payee picked with the account and the amount typed,
// printed on blank paper to the PDF-file printer and saved; a form of a stored invoice shown as
// its payments window shows it, with the invoice's amount and parties, saved into the invoice;
// both in the payment documents list. The layouts rendered: the blank form's account cells
// grouped by thick lines, the data-only layout drawing nothing of its own.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/docrules/payment_defaults.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/object_services.h"
#include "core/notemarkup/remittance_form_script.h"
#include "core/objects/object_requests.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/payment_document_factory.h"
#include "features/payments/windows/payments_module.h"
#include "features/payments/windows/remittance_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/render/doc_renderer.h"

#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace Qmdataspace;
using tvx::kit::testing::TGuiDriver;
using tvx::print::testing::FillStoredSample;
using tvx::print::testing::kIban;

namespace {

class TransferFormsRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    // The requests go to the program's own server, whatever an earlier test left.
    Network::InstallObjectServices();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    Settings().SellerAccounts() = {"11 2222 3333 4444 5555 6666 7777"};
    tvx::paymentdocs::Install(Program);
    // The PDF-file printer.
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer->setOutputFormat(QPrinter::PdfFormat);
    Printer->setOutputFileName(Folder.filePath(QStringLiteral("printed.pdf")));
    Printer->setPageSize(QPageSize(QPageSize::A4));
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, Printer.get());
    InstallKitPrinting();
  }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  static int ListedRows(TDocumentKind kind) {
    TSlipsListWnd list;
    list.DocumentTypeFrame->SetKind(kind);
    list.RunQuery();
    list.DeactivateFilters();
    list.RefillList();
    return list.SelectResultFrame->GetVisibleRowCount();
  }

  void NewFormThroughTheCommand();

  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  TGuiDriver Driver;
  QTemporaryDir Folder;
  std::unique_ptr<QPrinter> Printer;
};

// The main window's command: a new form, its payee picked with the account, the amount typed,
// printed on blank paper to the PDF-file printer and saved.
void TransferFormsRoad::NewFormThroughTheCommand() {
  ASSERT_TRUE(Program.HasDocumentWindow(dkRemittanceForm));
  TCustomer customer;
  customer.Name.SetValue("Hurtownia Zielińscy");
  customer.Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  customer.Account.SetValue(kIban);
  const uint32_t customerId = InsertObject(customer);
  Driver.ExpectModal<TRemittanceWnd>([this, customerId](TRemittanceWnd& w) {
    TGuiDriver::Click(w.RBOutgoing);
    w.PickCustomer = [customerId](QWidget*) { return std::optional<uint32_t>(customerId); };
    TGuiDriver::Click(w.SBRecipient);
    EXPECT_EQ(w.CBRecipient->Text(), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
    EXPECT_EQ(w.CBRecipientsAccount->Text(), kIban);
    // The own company is offered on the payer's side.
    ASSERT_EQ(w.CBRemitter->count(), 1);
    TGuiDriver::Choose(w.CBRemitter, w.CBRemitter->itemText(0));
    EXPECT_EQ(w.CBRemitter->Text(), "Biuro Rachunkowe Nowak, ul. Długa 5, 00-950 Warszawa");
    TGuiDriver::Choose(w.CBRemittersAccount, w.CBRemittersAccount->itemText(0));
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, QStringLiteral("391,80"));
    // Issued in the list's current period (the kit's clock).
    w.GetDocument()->Data()->DateOfIssue.SetValue(std::floor(KitNow()));
    TGuiDriver::Type(w.EAgreement, QStringLiteral("Faktura 7"));
    w.CBPrintOnForm->setChecked(false);
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done());
    TGuiDriver::Click(w.BOK);
  });
  TDocumentKind kind = dkRemittanceForm;
  const uint32_t id = tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_GE(Program.Saves, 1);
  TRemittanceForm stored;
  stored.SetId(id);
  LoadObject(stored);
  EXPECT_EQ(stored.TransactionType(), uint32_t{rttOutgoing});
  EXPECT_EQ(stored.RecipientsAccount(), kIban);

  const std::string text =
      RunTool("pdftotext -layout '" + Folder.filePath(QStringLiteral("printed.pdf")).toStdString() + "' -");
  for (const char* part : {"Odcinek dla banku zleceniobiorcy", "Odcinek dla banku zleceniodawcy", "Hurtownia Zielińscy",
                           "391,80", "Faktura 7"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
}

TEST_F(TransferFormsRoad, ANewFormWithItsPayeePickedIsPrintedOnBlankPaperSavedAndListed) {
  NewFormThroughTheCommand();
  EXPECT_EQ(ListedRows(dkRemittanceForm), 1);
}

TEST_F(TransferFormsRoad, AFormOfAStoredInvoiceTakesItsAmountAndPartiesAndIsSavedIntoIt) {
  NewFormThroughTheCommand();
  TRegularInvoice stored;
  FillStoredSample(stored);
  stored.Data()->DateOfIssue.SetValue(std::floor(KitNow()));
  stored.Purchaser()->Account.SetValue(kIban);
  stored.Seller()->Account.SetValue("11 2222 3333 4444 5555 6666 7777");
  TRegularInvoice invoice;
  invoice.SetId(InsertObject(stored));
  LoadObject(invoice);
  TRemittanceForm* form = invoice.NewTransferForm();
  tvx::rules::FillPaymentDocumentDefaults(*form, nullptr, false, Currency());
  form->Data()->DateOfIssue.SetValue(std::floor(KitNow()));
  Driver.ExpectModal<TRemittanceWnd>([&invoice](TRemittanceWnd& w) {
    EXPECT_EQ(w.EAmount->text().toStdString(), "391,80");
    EXPECT_EQ(w.CBRemitter->Text(), invoice.Purchaser()->NameAndAddress());
    EXPECT_EQ(w.CBRemittersAccount->Text(), kIban);
    EXPECT_EQ(w.CBRecipient->Text(), invoice.Seller()->NameAndAddress());
    EXPECT_TRUE(w.CBPrintWithParent->isEnabled());
    EXPECT_EQ(w.CBRecipientsAccount->Text(), "11 2222 3333 4444 5555 6666 7777");
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_NE(Program.ShowDocumentWindow(*form, nullptr), 0u);
  TRegularInvoice reloaded;
  reloaded.SetId(invoice.Id());
  LoadObject(reloaded);
  ASSERT_EQ(reloaded.TransferForms()->Count(), 1u);
  EXPECT_EQ(reloaded.TransferForms()->Item(0)->Id(), form->Id());
  // The list shows both forms, also among all payment documents.
  EXPECT_EQ(ListedRows(dkRemittanceForm), 2);
  EXPECT_EQ(ListedRows(dkNone), 2);
}

// --- the layouts rendered

std::string Page(const std::string& body) {
  return "<document><head><title>t</title></head><page width=\"210mm\" height=\"297mm\" padding=\"0px\" "
         "fontface=\"Arial\" fontsize=\"2mm\"></page><body><div position=\"absolute\" left=\"30mm\" top=\"50mm\" "
         "width=\"150mm\" height=\"106mm\">" +
         body + "</div></body></document>";
}

QImage Rendered(const std::string& markup, double dpi) {
  tvx::TDocRenderer renderer;
  tvx::DOCRENDER params;
  if (!renderer.LoadXML(markup) || !renderer.Paginate(params)) return {};
  return renderer.PageImage(1, dpi).convertToFormat(QImage::Format_RGB32);
}

bool EmptyValue(std::string_view, const void*, std::string& value) {
  value.clear();
  return true;
}

int Px(double mm, double dpi) { return static_cast<int>(mm / 25.4 * dpi + 0.5); }

TEST(TransferFormLayouts, TheBlankFormGroupsTheAccountCellsByThickLines) {
  tvx::kit::testing::EnsureApplication();
  const double dpi = 300;
  const QImage image = Rendered(Page(FillPlaceholders(GetRemittanceBlankLayout(), &EmptyValue, nullptr)), dpi);
  ASSERT_FALSE(image.isNull());
  // Across the middle of the payee's account cells: the dark runs (the cells' lines) with their
  // ink, the darkness summed over the run.
  const int y = Px(50 + 20.4 + 2.75, dpi);
  struct TRun {
    int Start = 0, End = 0, Ink = 0;
  };
  std::vector<TRun> runs;
  for (int x = Px(30 + 7.5 - 0.5, dpi); x < Px(30 + 7.5 + 130 + 0.5, dpi); ++x) {
    const int ink = 255 - qGray(image.pixel(x, y));
    if (ink < 96) continue; // the grey field behind the cells is lighter
    if (runs.empty() || runs.back().End != x) runs.push_back({x, x, 0});
    runs.back().End = x + 1;
    runs.back().Ink += ink;
  }
  ASSERT_EQ(runs.size(), 26u) << "one line before each cell";
  // The six inkiest lines close cells 2, 6, 10, 14, 18 and 22 (the columns share 130 mm).
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&runs](std::size_t a, std::size_t b) { return runs[a].Ink > runs[b].Ink; });
  std::vector<std::size_t> thick(order.begin(), order.begin() + 6);
  std::sort(thick.begin(), thick.end());
  EXPECT_EQ(thick, (std::vector<std::size_t>{2, 6, 10, 14, 18, 22}));
  for (const std::size_t i : thick) {
    const double mm = (runs[i].Start + runs[i].End) / 2.0 * 25.4 / dpi - 30 - 7.5;
    EXPECT_NEAR(mm, static_cast<double>(i) * 130 / 26, 1.0) << i;
  }
  int thickest = 0, thinnest = 1 << 30;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (std::find(thick.begin(), thick.end(), i) == thick.end())
      thickest = std::max(thickest, runs[i].Ink);
    else
      thinnest = std::min(thinnest, runs[i].Ink);
  EXPECT_GT(thinnest, thickest) << "the separators stand out from every cell line";
}

TEST(TransferFormLayouts, TheDataOnlyLayoutDrawsNothingOfItsOwn) {
  tvx::kit::testing::EnsureApplication();
  const QImage image = Rendered(Page(FillPlaceholders(GetRemittancePrintedFormLayout(), &EmptyValue, nullptr)), 150);
  ASSERT_FALSE(image.isNull());
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  EXPECT_EQ(inked, 0) << "no line, frame or grey area";
}

} // namespace
