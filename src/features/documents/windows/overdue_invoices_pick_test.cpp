// Tests of the overdue invoices picker over the test company at a fixed day (15 April 2024): the
// documents each mode lists with the status box on and off, the cells drawn in place of the
// payments, and the customer filter the reminder and interest-note windows set.
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/invoice_list_test.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::docshared;
using namespace Queries;

namespace {

// Checks the picker from its query parameters up to the cells it draws. The fixture fixes the
// clock, adds two customers and a product priced 100, and builds the window; Due then adds an
// invoice with chosen terms and payments, and Listed runs the query and collects the ids of the
// visible rows. The tests compare those ids with the invoices they added, or work on the filters
// and the drawing function directly.
TDateTime April(int day) { return EncodeDate(2024, 4, day); }

TEST(OverdueQueryParams, FiltersFollowTheModeOnlyWithTheBoxChecked) {
  struct Case {
    uint8_t Mode;
    bool Checked;
    const char* Overdue;
    const char* PaidLate;
  } const cases[] = {{omPending, true, "1", "0"},
                     {omPaidLate, true, "0", "1"},
                     {omPending, false, "0", "0"},
                     {omPaidLate, false, "0", "0"}};
  // The parameters go by position: an empty text, the two dates, "1", then the overdue and the
  // paid-late flag. With the box off both flags are "0", so the mode makes no difference.
  for (const Case& c : cases)
    EXPECT_EQ(OverdueQueryParams(c.Mode, c.Checked, "2024-04-01", "2024-04-30"),
              (std::vector<std::string>{"", "2024-04-01", "2024-04-30", "1", c.Overdue, c.PaidLate}))
        << int(c.Mode) << " " << c.Checked;
  double sum = 0;
  for (double w : OverdueColumnWidths()) sum += w;
  EXPECT_EQ(OverdueColumnWidths().size(), 11u) << "one width for each visible column";
  // Decimal shares such as 0.09 have no exact binary form, so the sum is compared within a small
  // tolerance.
  EXPECT_NEAR(sum, 1.0, 1e-9);
}

// Invoices of 100 issued on 1 April with the due date and payments of each case.
class OverduePicker : public tvx::queries::testing::InvoiceListTest {
protected:
  void SetUp() override {
    InvoiceListTest::SetUp();
    EnsureApplication();
    // SetClock hands back the clock it replaces, and FClock keeps that one for TearDown. The
    // window is built after this, so nothing it works out while being built sees the real date.
    FClock =
        tvx::kit::KitServices().SetClock(std::make_unique<TFixedClock>(QDateTime(QDate(2024, 4, 15), QTime(12, 0))));
    Buyer = Extra->AddCustomer({"Piekarnia Kłos", "ul. Polna 2", ""});
    Other = Extra->AddCustomer({"Młyn Zbożowy", "ul. Wodna 3", ""});
    Hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
    FWnd = std::make_unique<TOverdueInvoicesPickWnd>();
  }
  void TearDown() override {
    // The window goes first, while the fixed clock and the test data it was built on are still
    // there.
    FWnd.reset();
    tvx::kit::KitServices().SetClock(std::move(FClock));
    InvoiceListTest::TearDown();
  }
  // A customer of 0 stands for Buyer, so only a test that needs another customer names one.
  uint32_t Due(TDateTime due, bool tracked, std::vector<tvx::queries::testing::TPaymentPlan> payments,
               std::size_t customer = 0) {
    const uint32_t id =
        AddExtra(Qmdataspace::dkVatInvoice, customer ? customer : Buyer, {{Hundred, 1}}, [&](auto& plan) {
          plan.Issued = April(1);
          plan.TrackPayments = tracked;
          plan.Payments = std::move(payments);
        });
    // The terms are written in a second step because they need the id of the invoice that was just
    // added.
    UpdatePaymentTerms(
        otRegularInvoice, id,
        {{PAYMENTTERMS_TIMING_MODE, "0"}, {PAYMENTTERMS_DATE, DateToIsoStr(due)}, {PAYMENTTERMS_MODE, "1"}});
    return id;
  }
  std::set<uint32_t> Listed(uint8_t mode, bool checked) {
    FWnd->SetMode(mode);
    // The box is set with its signals blocked, so no handler of it starts a query; the one run
    // below is the one under test.
    FWnd->CBFilterByStatus->blockSignals(true);
    FWnd->CBFilterByStatus->setChecked(checked);
    FWnd->CBFilterByStatus->blockSignals(false);
    FWnd->RunQuery();
    // The same order as in PickInvoices: mode, query, refill. The refill applies the filters to
    // the rows that the query brought.
    FWnd->RefillList();
    std::set<uint32_t> ids;
    TSelectResultFrame& frame = *FWnd->SelectResultFrame;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      ids.insert(frame.GetVisibleRecord(i)->FieldBySymbol(BASICINVOICE_ID)->AsUnsigned());
    return ids;
  }

  std::unique_ptr<tvx::kit::IClock> FClock;
  std::unique_ptr<TOverdueInvoicesPickWnd> FWnd;
  std::size_t Buyer = 0, Other = 0, Hundred = 0;
};

TEST_F(OverduePicker, EachModeListsItsDocumentsAndTheClearedBoxEveryNumberedOne) {
  const Currency all = Currency::FromCents(10000), none;
  // 9999 of 10000 cents are paid and the due day has passed, so the missing cent alone keeps the
  // invoice overdue.
  const uint32_t owesACent = Due(April(14), true, {{April(14), Currency::FromCents(9999)}});
  // Due on the fixed day itself: unpaid, yet not overdue until the day is over.
  const uint32_t dueToday = Due(April(15), true, {});
  const uint32_t paidUp = Due(April(14), true, {{April(13), all}});
  // Payments aren't tracked here, so neither mode lists it although the due date has passed and no
  // payment is recorded.
  const uint32_t untracked = Due(April(14), false, {});
  const uint32_t paidLate = Due(April(10), true, {{April(12), all}});
  // Paid on the due day counts as in time, while the invoice above, paid two days after it, counts
  // as late.
  const uint32_t paidOnTheDay = Due(April(10), true, {{April(10), all}});
  // A payment of zero after the due date settles nothing: the invoice stays overdue and doesn't
  // become paid late.
  const uint32_t zeroLater = Due(April(10), true, {{April(12), none}});
  const uint32_t dueTomorrow = Due(April(16), true, {{April(15), all}});
  // An invoice with an empty number stays out even with the box off, when the status flags no
  // longer narrow the list.
  const uint32_t unnumbered = AddExtra(Qmdataspace::dkVatInvoice, Buyer, {{Hundred, 1}}, [](auto& plan) {
    plan.Issued = April(2);
    plan.Number = "";
  });
  // On the current month: the test company's documents of February and March stay out.
  FWnd->PeriodFilter->SelectCurrentPeriod();
  struct Case {
    uint8_t Mode;
    bool Checked;
    std::set<uint32_t> Ids;
  } const cases[] = {
      {omPending, true, {owesACent, zeroLater}},
      {omPaidLate, true, {paidLate}},
      {omPending, false, {owesACent, dueToday, paidUp, untracked, paidLate, paidOnTheDay, zeroLater, dueTomorrow}},
      {omPaidLate, false, {owesACent, dueToday, paidUp, untracked, paidLate, paidOnTheDay, zeroLater, dueTomorrow}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listed(c.Mode, c.Checked), c.Ids) << int(c.Mode) << " " << c.Checked;
  EXPECT_FALSE(Listed(omPending, false).count(unnumbered));
}

// The picker opens on every period: the invoices of a recipient overdue since November, January
// and March are offered at once; a month narrows the list to it, and the period switched off
// narrows nothing.
TEST_F(OverduePicker, OpensOnEveryPeriodSoThatInvoicesOverdueInDifferentMonthsComeTogether) {
  // Due 14 days after issue and never paid: 6 November gives 20 November, 8 January gives 22
  // January and 4 March gives 18 March, all before the fixed day.
  const auto overdue = [this](TDateTime issued) {
    const uint32_t id = AddExtra(Qmdataspace::dkVatInvoice, Buyer, {{Hundred, 1}}, [&](auto& plan) {
      plan.Issued = issued;
      plan.TrackPayments = true;
    });
    UpdatePaymentTerms(
        otRegularInvoice, id,
        {{PAYMENTTERMS_TIMING_MODE, "0"}, {PAYMENTTERMS_DATE, DateToIsoStr(issued + 14)}, {PAYMENTTERMS_MODE, "1"}});
    return id;
  };
  const std::vector<uint32_t> invoices{overdue(EncodeDate(2023, 11, 6)), overdue(EncodeDate(2024, 1, 8)),
                                       overdue(EncodeDate(2024, 3, 4))};
  // Keeps only the three invoices added here, in the order they were added, so other documents of
  // the test company can't upset the comparison.
  const auto offered = [&](const std::set<uint32_t>& listed) {
    std::vector<uint32_t> ids;
    for (const uint32_t id : invoices)
      if (listed.count(id)) ids.push_back(id);
    return ids;
  };
  FWnd->SetCustomerFilter("Piekarnia Kłos");
  EXPECT_EQ(offered(Listed(omPending, true)), invoices);
  // Any day of a month chooses the whole month: 20 January finds the invoice issued on 8 January,
  // because the period filter works on the issue date.
  FWnd->PeriodFilter->SelectValue("2024-01-20");
  EXPECT_EQ(offered(Listed(omPending, true)), (std::vector<uint32_t>{invoices[1]}));
  FWnd->PeriodFilter->SBCheck->click();
  EXPECT_EQ(offered(Listed(omPending, true)), invoices);
}

TEST_F(OverduePicker, CaptionFollowsTheModeAndPaymentCellsOfUntrackedDocumentsShowADash) {
  const uint32_t untracked = Due(April(14), false, {});
  const uint32_t tracked = Due(April(14), true, {});
  // The box is off so that the untracked invoice is listed too. The caption still names the mode,
  // since it doesn't depend on the box.
  Listed(omPaidLate, false);
  EXPECT_EQ(FWnd->CBFilterByStatus->text().toStdString(), "Pokaż tylko opłacone po terminie");
  FWnd->SetMode(omPending);
  FWnd->UpdateActions();
  EXPECT_EQ(FWnd->CBFilterByStatus->text().toStdString(), "Pokaż tylko przeterminowane");

  const TSelectResultFrame& frame = *FWnd->SelectResultFrame;
  EXPECT_EQ(frame.GetVisibleColumnCount(), 11);
  FWnd->resize(1000, 420);
  FWnd->show();
  TGuiDriver::SaveScreenshot(FWnd.get(), "overdue_invoices_pick_wnd.png");
  FWnd->hide();
  // The image only gives the painter a surface; the test looks at the return values, not at the
  // pixels.
  QImage image(200, 20, QImage::Format_ARGB32);
  QPainter painter(&image);
  for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
    const TSelectRecord& record = *frame.GetVisibleRecord(i);
    const uint32_t id = record.FieldBySymbol(BASICINVOICE_ID)->AsUnsigned();
    if (id != untracked && id != tracked) continue;
    // True leaves the cell to the standard drawing. The untracked invoice gives false for both
    // amounts because its dash is already painted.
    for (uint32_t column : {uint32_t{BASICINVOICE_PAID_AMOUNT}, uint32_t{BASICINVOICE_REMAINING_AMOUNT}})
      EXPECT_EQ(DrawOverdueRow(record, record.FieldBySymbol(column), painter, QRect(0, 0, 200, 20)), id == tracked)
          << id << " column " << column;
    // The receipt cell is painted as a box glyph for tracked and untracked invoices alike, so the
    // answer is false for both.
    EXPECT_FALSE(
        DrawOverdueRow(record, record.FieldBySymbol(BASICINVOICE_FISCAL_RECEIPT), painter, QRect(0, 0, 200, 20)));
    EXPECT_TRUE(DrawOverdueRow(record, record.FieldBySymbol(CUSTOMER_NAME), painter, QRect(0, 0, 200, 20)));
  }
}

TEST_F(OverduePicker, CustomerFilterTrimmedOffForAnEmptyNameAndUntouchedBySameNameTwice) {
  const uint32_t buyers = Due(April(14), true, {});
  const uint32_t others = Due(April(14), true, {}, Other);
  Listed(omPending, true);
  ASSERT_EQ(FWnd->SelectResultFrame->GetVisibleRowCount(), 2);
  TListFilterWnd& filter = *FWnd->CustomerFilter;
  int changes = 0;
  // Counts the change events and still passes them on to the handler that was there before, which
  // the lambda keeps in its capture.
  filter.FOnChange = [&changes, held = filter.FOnChange](TListFilterPanel& panel) {
    ++changes;
    if (held) held(panel);
  };

  FWnd->SetCustomerFilter("Piekarnia Kłos ");
  EXPECT_EQ(filter.GetValue(0), "Piekarnia Kłos");
  EXPECT_TRUE(filter.IsActive());
  EXPECT_EQ(changes, 0) << "the change event is held off";
  // Setting the filter leaves the shown rows alone; both stay until the refill below applies it.
  EXPECT_EQ(FWnd->SelectResultFrame->GetVisibleRowCount(), 2) << "not refiltered at once";
  FWnd->RefillList();
  ASSERT_EQ(FWnd->SelectResultFrame->GetVisibleRowCount(), 1);
  EXPECT_EQ(FWnd->SelectResultFrame->GetVisibleRecord(0)->FieldBySymbol(BASICINVOICE_ID)->AsUnsigned(), buyers);

  filter.SetActive(false); // the user switches it off
  // The filter still holds this name although it is off, so the call returns before it would
  // switch it on.
  FWnd->SetCustomerFilter("Piekarnia Kłos");
  EXPECT_FALSE(filter.IsActive()) << "the same name leaves the filter as the user left it";

  FWnd->SetCustomerFilter("Młyn Zbożowy");
  EXPECT_TRUE(filter.IsActive());
  // Blanks alone trim to an empty name, which clears the value and switches the filter off.
  FWnd->SetCustomerFilter("  ");
  EXPECT_FALSE(filter.IsActive());
  EXPECT_EQ(filter.GetValue(0), "");
  EXPECT_EQ(changes, 0);
  FWnd->RefillList();
  EXPECT_EQ(FWnd->SelectResultFrame->GetVisibleRowCount(), 2) << others << " is back";
  // The handler refers to the local counter, which ends with this test, while the window lives on
  // until TearDown.
  filter.FOnChange = nullptr;
}

TEST(OverduePickerLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  EnsureApplication();
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    // A new window is built under each language, after that language is made active, and is
    // destroyed before the language object.
    TOverdueInvoicesPickWnd picker;
    ExpectTextsInActiveLanguage(picker, language == kGuiPolishPart1 ? "Polish" : "English");
    for (const char* key : {"PendingMode", "PaidLateMode"})
      EXPECT_FALSE(GTL_LngStr("OVERDUEINVOICESPICKWND", key).empty()) << key;
  }
}

} // namespace
