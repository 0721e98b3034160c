// The payment documents list offscreen over the real store and server: the kind it opens on and
// its caption, the edit window by the row's kind, sums only in one currency, the print run with an
// incomplete document, a linked slip printed with its invoice's current values, nothing below A4,
// the open-parent enabling.
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/payments/rules/slips_list_rules.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/payments/windows/payments_module.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Qmdataspace;
using namespace tvx::paymentdocs;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::print::testing::FillStoredSample;
using tvx::testing::TScriptedPrompter;

namespace {

// Runs the list window through its own methods and checks what it lists, selects, prints and sums.
// Each test stores its documents first and then calls OpenList, because the window takes its rows
// from the store only when its query runs. Application services and printing are fakes, and an
// expected prompt is scripted before the step that should raise it. Slips owns the one edit window
// that serves both cash slip kinds; the services and the list only point to it.
class SlipsList : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // Qt needs an application object before any widget is constructed, so this comes first.
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    tvx::paymentdocs::Install(Services);
    Slips = std::make_unique<TPaymentReceiptWnd>();
    for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip}) Services.RegisterDocumentWindow(kind, Slips.get());
  }
  void TearDown() override {
    // The list goes first because its EditWnd may still point at the window that Slips owns.
    List.reset();
    Services.WithdrawModules();
    Slips.reset();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The whole part of a date-time is its day, so floor drops the time: 46000.75 becomes 46000. Day
  // arithmetic such as Today() - 45 then stays on whole days.
  static TDateTime Today() { return std::floor(KitNow()); }

  // A standalone slip; its id. An empty payer makes it incomplete.
  static uint32_t StoreSlip(TDocumentKind kind, const std::string& number, int64_t cents, uint32_t currency = 1,
                            const std::string& payer = "Jan Kowalski", TDateTime issued = 0) {
    TPaymentReceipt slip;
    slip.Data()->DocumentType.SetValue(ToNumber(kind));
    slip.Data()->SerialNo.SetValue(number);
    // Zero means no date was given and the slip is issued today, which puts it in the period the
    // list opens on.
    slip.Data()->DateOfIssue.SetValue(issued != 0 ? issued : Today());
    slip.SetRemitter(payer);
    slip.SetRecipient("Biuro Rachunkowe Nowak");
    slip.SetAmount(Currency::FromCents(cents));
    slip.SetCurrency(currency);
    return InsertObject(slip);
  }
  // The sample invoice (391,80) with one KP that follows its amount; the invoice's id.
  static uint32_t StoreInvoiceWithSlip() {
    TRegularInvoice invoice;
    FillStoredSample(invoice);
    invoice.Data()->SerialNo.SetValue("FV/1/2026");
    invoice.Data()->DateOfIssue.SetValue(Today());
    TPaymentReceipt* slip = invoice.NewCashInSlip();
    slip->Data()->SerialNo.SetValue("KP/9/2026");
    slip->Data()->DateOfIssue.SetValue(Today());
    slip->SetRemitter("Hurtownia");
    slip->SetRecipient("Biuro");
    // No amount is set on the slip itself; this flag makes it take the invoice's.
    slip->PaymentData()->AmountFromParent.SetValue(true);
    // The slip belongs to the invoice and is stored along with it, so it gets no insert of its
    // own.
    return InsertObject(invoice);
  }

  // Builds a new window, replacing an earlier one, and sets the scripted prompter before anything
  // can ask. RunQuery reads the rows and RefillList shows them, so that order matters. The
  // returned reference is good until List is reset or OpenList runs again.
  TSlipsListWnd& OpenList() {
    List = std::make_unique<TSlipsListWnd>();
    List->Prompter = &Prompter;
    List->ApplyXDIMode();
    List->RunQuery();
    List->RefillList();
    return *List;
  }
  // SetKind changes the choice silently, so the handler that a user's choice would reach is called
  // by hand.
  void ChooseKind(TDocumentKind kind) {
    List->DocumentTypeFrame->SetKind(kind);
    List->OnDocumentKindChanged();
  }

  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakeAppServices Services;
  tvx::kit::testing::TFakePrinting Printing;
  TGuiDriver Driver;
  // Declared before List, which keeps a plain pointer to it, so it outlives the window.
  TScriptedPrompter Prompter;
  std::unique_ptr<TPaymentReceiptWnd> Slips;
  std::unique_ptr<TSlipsListWnd> List;
};

// The title's total counts the documents the list holds, of every period: a KP of an earlier month
// is counted while the month shown lists only this month's.
TEST_F(SlipsList, TheTotalCountsTheKindsDocumentsOfEveryPeriod) {
  // No month is longer than 31 days, so 45 days back is an earlier month whatever day the test
  // runs. That leaves two KP in the total and one in the month shown.
  StoreSlip(dkCashInSlip, "KP/10/2023", 1000, 1, "Jan Kowalski", Today() - 45);
  StoreSlip(dkCashInSlip, "KP/1", 2000);
  StoreSlip(dkCashOutSlip, "KW/1", 500);
  TSlipsListWnd& w = OpenList();
  ASSERT_EQ(w.ListKind(), dkCashInSlip);
  EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1) << "the month shown";
  EXPECT_EQ(w.windowTitle().toStdString(), "Zapisane dowody wpłaty KP (wszystkich: 2 / widocznych: 1)");
}

TEST_F(SlipsList, OpensOnKpCountsItsKindAndOpensAKwRowInTheSlipWindow) {
  StoreSlip(dkCashInSlip, "KP/1", 1000);
  StoreSlip(dkCashInSlip, "KP/2", 2000);
  StoreSlip(dkCashOutSlip, "KW/1", 500);
  TSlipsListWnd& w = OpenList();
  EXPECT_EQ(w.ListKind(), dkCashInSlip);
  EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 2);
  EXPECT_EQ(w.FTotalCount, 2u) << "the KP it can list, not the KW";
  EXPECT_NE(w.windowTitle().toStdString().find("wszystkich: 2 / widocznych: 2"), std::string::npos);
  w.show();
  w.SelectResultFrame->AutoSizeColumns();
  TGuiDriver::SaveScreenshot(&w, "slips_list.png");

  // dkNone lists all kinds: two KP and one KW make three rows.
  ChooseKind(dkNone);
  EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 3);
  EXPECT_EQ(w.FTotalCount, 3u);
  // The KW row is found by its decoded kind, so the test does not depend on the sort order.
  for (int i = 0; i < 3; ++i) {
    TSelectRecord* record = w.SelectResultFrame->GetVisibleRecord(i);
    if (ListedOf(*record, otNone).Kind != dkCashOutSlip) continue;
    w.SelectResultFrame->SelectRowByRecord(record);
  }
  w.SelectionChanged();
  // The list of all kinds has no window of its own, so this one comes from the selected row's
  // kind.
  EXPECT_EQ(w.EditWnd, Slips.get());
  EXPECT_TRUE(w.AOpen->isEnabled());
  EXPECT_FALSE(w.AOpenParent->isEnabled()) << "a standalone slip has no parent";
}

TEST_F(SlipsList, TwoCurrenciesGiveNoSums) {
  // The last argument is the currency; the two slips differ in nothing else that bears on the
  // sums.
  StoreSlip(dkCashInSlip, "KP/1", 1000, 1);
  StoreSlip(dkCashInSlip, "KP/2", 2000, 2);
  TSlipsListWnd& w = OpenList();
  ASSERT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 2);
  EXPECT_FALSE(w.HaveSameCurrency(/*selectedOnly=*/false));
  w.SelectResultFrame->SelectAll();
  EXPECT_FALSE(w.HaveSameCurrency(/*selectedOnly=*/true));
  std::vector<std::string> cells;
  EXPECT_FALSE(w.AppendTableSummary(cells, false, TColumnSet(), tsHTML));
  EXPECT_TRUE(cells.empty());
}

TEST_F(SlipsList, QuickPrintSkipsTheIncompleteWarnsOnceAndNeedsA4) {
  StoreSlip(dkCashInSlip, "KP/1", 1000);
  // The empty payer makes the middle slip incomplete, so three are selected and two get printed.
  StoreSlip(dkCashInSlip, "KP/2", 2000, 1, /*payer=*/"");
  StoreSlip(dkCashInSlip, "KP/3", 3000);
  TSlipsListWnd& w = OpenList();
  w.SelectResultFrame->SelectAll();
  Prompter.Expect(TPromptKind::Warning, kSlipsListSection, "CantPrintIncomplete");
  w.PrintDocuments();
  EXPECT_EQ(Printing.Prints, 2);
  // The window is disabled for the length of a print run and must be usable again afterwards.
  EXPECT_TRUE(w.isEnabled());

  // 148 by 210 mm is A5. The run is refused before its first document, so the print count stays at
  // 2.
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(148, 210));
  Prompter.Expect(TPromptKind::Error, "ERRORS", "ErrorSlipPaperSize");
  w.PrintDocuments();
  EXPECT_EQ(Printing.Prints, 2);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(SlipsList, ALinkedSlipPrintsWhatItsInvoiceHoldsNow) {
  const uint32_t invoiceId = StoreInvoiceWithSlip();
  TSlipsListWnd& w = OpenList();
  ASSERT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1);
  w.SelectResultFrame->SelectRow(0);
  w.SelectionChanged();
  EXPECT_TRUE(w.AOpenParent->isEnabled());
  const TListedPaymentDocument listed = w.Listed(/*selectedOnly=*/true).at(0);
  EXPECT_NE(listed.ParentLink, 0u);
  // The same listed row is loaded again after the invoice changes, so a different amount can only
  // come from the store.
  TLoadedPaymentDocument loaded = LoadListedDocument(listed);
  ASSERT_NE(loaded.Document, nullptr);
  EXPECT_EQ(loaded.Document->Amount(), Currency::FromCents(39180));

  // The invoice gets another line: its slip follows.
  TRegularInvoice invoice;
  invoice.SetId(invoiceId);
  // The invoice is loaded in full before the change, so the update carries its present lines as
  // well as the new one.
  LoadObject(invoice);
  // One unit at 10,00 net with 23% VAT adds 12,30 gross, which takes the slip from 391,80 to
  // 404,10.
  tvx::print::testing::AddLine(*invoice.RecordsList(), "Usługa C", 1000, 23, 1).SetInserted(true);
  UpdateObject(invoice);
  loaded = LoadListedDocument(listed);
  ASSERT_NE(loaded.Document, nullptr);
  EXPECT_EQ(loaded.Document->Amount(), Currency::FromCents(39180 + 1230));
}

} // namespace
