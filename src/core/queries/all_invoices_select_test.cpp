// Select 35 over the test company: the tables in their order, the kind set, the date range of
// parameters 1 and 2, the values by class, and the overdue and paid-late filters against one day.
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/invoice_list_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using tvx::queries::testing::TListRow;

constexpr uint32_t kAllInvoices = 35;
// Only parameter 3, the payment switch, is set; the blank kinds and dates before it narrow
// nothing.
const Strings kAllInvoicesWithPayments = {"", "", "", "1"};

TDateTime April(int day) { return EncodeDate(2024, 4, day); }

class AllInvoicesSelectTest : public tvx::queries::testing::InvoiceListTest {
protected:
  // A set, so the cases compare which kinds appear, whatever the number and order of their
  // documents.
  static std::set<std::string> ListedKinds(const Strings& params) {
    std::set<std::string> kinds;
    for (const TListRow& row : Rows(kAllInvoices, params)) kinds.insert(row.at(BASICDOCUMENTDATA_DOCUMENT_TYPE));
    return kinds;
  }
};

// The payment switch turns 13 columns into 19: 1906 and 1904 come in after the recipient (422),
// and 1194, 1879, 1880 and 1859 after the gross value (1875). The rest keep their order.
TEST_F(AllInvoicesSelectTest, ListsTheSevenTablesInTheirOrder) {
  const TSelectRequest request = Select(kAllInvoices);
  EXPECT_EQ(ColumnIds(request), (std::vector<uint32_t>{LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1792, 1793, 1799, 1795, 422,
                                                       1873, 1874, 1875, 326, 1877, 1881}));
  EXPECT_EQ(ColumnIds(Select(kAllInvoices, kAllInvoicesWithPayments)),
            (std::vector<uint32_t>{LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1792, 1793, 1799, 1795, 422, 1906, 1904, 1873,
                                   1874, 1875, 1194, 1879, 1880, 1859, 326, 1877, 1881}));
  // Kept as a sequence and not sorted, so a table listed out of turn fails even when the row
  // counts are right.
  std::vector<std::string> types;
  for (const TListRow& row : Rows(kAllInvoices)) types.push_back(row.at(LISTED_OBJECT_TYPE));
  std::vector<std::string> expected(9, "28"); // the regular invoices but the one without a number
  for (const char* type : {"32", "35", "38", "44", "45", "58"}) expected.push_back(type);
  EXPECT_EQ(types, expected);
}

TEST_F(AllInvoicesSelectTest, KindsOfParameterZeroAndTheRangeOfParametersOneAndTwo) {
  // The kinds found among the test company's documents; parameter 0 accepts more kinds than these.
  const std::set<std::string> all = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  struct Case {
    Strings Params;
    std::set<std::string> Kinds;
  };
  // A blank parameter 0 means every kind, but one with text that names no valid kind ("99", "x",
  // "0") gives an empty list, not the full one. In "1;99" the unknown number is dropped and kind 1
  // stays. A start date alone still lists kind 1, while the same start with an end in 2025 lists
  // nothing.
  const Case cases[] = {
      {{}, all},
      {{"1;5"}, {"1", "5"}},
      {{"1;99"}, {"1"}},
      {{"99"}, {}},
      {{"x"}, {}},
      {{"0"}, {}},
      {{""}, all},
      {{"  "}, all},
      {{"1", "2025-01-01"}, {"1"}},
      {{"1;10", "2024-03-01", "2024-03-31"}, {"1", "10"}},
      {{"1", "2025-01-01", "2025-12-31"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedKinds(c.Params), c.Kinds) << c.Params.size() << " parameters";
  // The ids are expected in table order: regular invoices, then the receipt, then the RR invoice.
  EXPECT_EQ(ListedIds(kAllInvoices, {"", "2024-02-01", "2024-02-29"}),
            (std::vector<uint32_t>{Company.Invoices[0], Company.Invoices[1], Company.Receipt, Company.RRInvoice}));
}

TEST_F(AllInvoicesSelectTest, WritesTheValuesOfEachClass) {
  const std::size_t buyer = Extra->AddCustomer({"Kawiarnia Ω", "ul. Długa 1", ""});
  // The price is in cents: one piece at 12300 gives the net and gross value of 123 expected below,
  // with a tax of 0.
  const std::size_t coffee = Extra->AddProduct(tvx::queries::testing::Untaxed("Kawa", 12300));
  const uint32_t receipt = AddExtra(Qmdataspace::dkReceipt, buyer, {{coffee, 1}});
  // Documents of different tables can have the same id. The test needs such a pair to show that
  // the receipt link is looked up by type as well as by id.
  uint32_t sharedId = 0;
  for (uint32_t id : Company.Invoices)
    if (id == Company.RRInvoice) sharedId = id;
  ASSERT_NE(sharedId, 0u) << "an RR invoice and a regular invoice of one id";
  // Linked to the regular invoice only, so column 1881 must be 1 there and stay 0 for the RR
  // invoice with the same id.
  LinkFiscalReceipt(Company.PrintedFiscalReceipt, sharedId, otRegularInvoice);
  // Read from the language texts, so the expected payment mode follows the language in use. The
  // check after it stops the test if the lookup gave nothing to compare with.
  const std::string notApplicable = GTL_LngStr("PAYMENTS", "NotApplicable");
  ASSERT_FALSE(notApplicable.empty());
  struct Case {
    const char* What;
    TObjectType Type;
    uint32_t Document;
    TListRow Values;
  };
  // Each case lists just the columns it cares about. "1899-12-30" is day 0 of TDateTime, the value
  // that stands for no due date. The correcting invoice keeps its signs: -22.5 net and -1.8 tax
  // make -24.3 gross.
  const Case cases[] = {
      {"a correcting note",
       otCrtNote,
       Company.CrtNote,
       {{1792, "4"},
        {1873, "0"},
        {1874, "0"},
        {1875, "0"},
        {1877, ""},
        {422, "Jan Kowalski"},
        {1906, notApplicable},
        {1904, "1899-12-30"},
        {1880, "0"},
        {1881, "0"}}},
      {"a receipt of 123",
       otReceipt,
       receipt,
       {{1873, "123"}, {1874, "0"}, {1875, "123"}, {1877, "Kawa\r\n"}, {422, "Kawiarnia Ω"}, {326, "PLN"}}},
      {"a daily report has no customer",
       otDailyReport,
       Company.DailyReport,
       {{422, ""}, {1906, notApplicable}, {1904, "1899-12-30"}}},
      {"a correcting invoice",
       otCrtInvoice,
       Company.CrtInvoice,
       {{1792, "5"}, {1873, "-22.5"}, {1874, "-1.8"}, {1875, "-24.3"}, {1906, notApplicable}, {422, "Hurtownia Łąka"}}},
      {"the VAT invoice with the receipt", otRegularInvoice, sharedId, {{1881, "1"}}},
      {"the RR invoice of the same id", otRRInvoice, sharedId, {{1881, "0"}, {1792, "3"}}},
  };
  for (const Case& c : cases) {
    // The type goes along with the id, since the id alone could find the row of another table.
    const TListRow row = RowOf(kAllInvoices, c.Document, kAllInvoicesWithPayments, c.Type);
    ASSERT_FALSE(row.empty()) << c.What << ": not listed";
    for (const auto& [column, value] : c.Values) EXPECT_EQ(row.at(column), value) << c.What << ", column " << column;
  }
}

// Invoices of 100 due on a day, tracked or not, with their payments, against today, 15 April.
class PaymentFiltersTest : public AllInvoicesSelectTest {
protected:
  void SetUp() override {
    // Comes first because the lines below it already use Extra.
    AllInvoicesSelectTest::SetUp();
    Buyer = Extra->AddCustomer({"Piekarnia Kłos", "ul. Polna 2", ""});
    Hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
  }
  // Adds an invoice of one "Hundred", issued on 1 April, and then writes the due date and mode
  // into its stored payment terms. The terms can only be updated once the invoice has an id.
  uint32_t Due(TDateTime due, uint32_t mode, bool tracked, std::vector<tvx::queries::testing::TPaymentPlan> payments) {
    const uint32_t id = AddExtra(Qmdataspace::dkVatInvoice, Buyer, {{Hundred, 1}}, [&](auto& plan) {
      plan.Issued = April(1);
      plan.TrackPayments = tracked;
      plan.Payments = payments;
    });
    UpdatePaymentTerms(otRegularInvoice, id,
                       {{PAYMENTTERMS_TIMING_MODE, "0"},
                        {PAYMENTTERMS_DATE, DateToIsoStr(due)},
                        {PAYMENTTERMS_MODE, std::to_string(mode)}});
    return id;
  }
  std::size_t Buyer = 0, Hundred = 0;
};

TEST_F(PaymentFiltersTest, OverdueAndPaidLateAgainstToday) {
  // In cents: 10000 is the whole 100 of one invoice, while the default Currency is zero.
  const Currency all = Currency::FromCents(10000), none;
  // Overdue: 100 remains and day 14 is before day 15. The comparison is strict, so the next
  // invoice, due today, is not.
  const uint32_t dueYesterday = Due(April(14), 1, true, {});
  Due(April(15), 1, true, {});                 // due today
  Due(April(14), 0, true, {{April(14), all}}); // paid in time
  Due(April(14), 1, false, {});                // payments not tracked
  Due(April(14), 2, true, {});                 // paid in cash: no due date
  // Late, as day 12 is after day 10, but not overdue, because nothing remains to be paid.
  const uint32_t paidLate = Due(April(10), 1, true, {{April(12), all}});
  Due(April(10), 1, true, {{April(10), all}}); // paid on the due day
  // A payment of zero does not count as one: the invoice is overdue but not paid late.
  const uint32_t zeroLater = Due(April(10), 1, true, {{April(12), none}});
  // Meets both filters: 50 remains after the due day, and the other 50 came two days late.
  const uint32_t halfLate = Due(April(10), 1, true, {{April(12), Currency::FromCents(5000)}});
  // Paid a day after it was due, yet not listed as paid late, because the due day must have been
  // reached by today.
  Due(April(20), 1, true, {{April(21), all}}); // due in the future
  // Due on its issue date, owing a negative amount.
  UpdateInvoicePart(otCrtInvoice, Company.CrtInvoice, {{BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, "1"}});

  // Parameter 4 is the overdue filter and parameter 5 the paid-late one. Payments are loaded for
  // the filters even with the payment switch off.
  const TSelectRequest overdue = Select(kAllInvoices, {"", "", "", "0", "1"});
  EXPECT_EQ(overdue.ColumnIds.size(), 13u) << "the filters add no columns";
  EXPECT_EQ(ListedIds(kAllInvoices, {"", "", "", "0", "1"}),
            (std::vector<uint32_t>{dueYesterday, zeroLater, halfLate}));
  EXPECT_EQ(ListedIds(kAllInvoices, {"", "", "", "0", "0", "1"}), (std::vector<uint32_t>{paidLate, halfLate}));
  // With both filters on, a document must pass both, which leaves the one id that the two lists
  // above share.
  EXPECT_EQ(ListedIds(kAllInvoices, {"", "", "", "1", "1", "1"}), (std::vector<uint32_t>{halfLate}));
  // Kind 5 narrows the list to correcting invoices. Overdue asks for a remaining amount above
  // zero, so a negative one never qualifies.
  EXPECT_EQ(ListedIds(kAllInvoices, {"5", "", "", "0", "1"}), (std::vector<uint32_t>{})) << "a negative amount owed";
}

TEST_F(PaymentFiltersTest, OneDayJudgesEveryRow) {
  const uint32_t dueToday = Due(April(15), 1, true, {});
  const uint32_t dueYesterday = Due(April(14), 1, true, {});
  // The result under a clock that stands still, as the measure for the second run.
  const std::vector<uint32_t> fixed = ListedIds(kAllInvoices, {"", "", "", "0", "1"});
  ASSERT_EQ(fixed, (std::vector<uint32_t>{dueYesterday}));
  // A clock that moves a day on after it was first asked, as over midnight.
  auto asked = std::make_shared<std::atomic<int>>(0);
  // The first call gives today and each later one tomorrow, because fetch_add returns the count
  // before adding. A select that asked again for each row would compare day 15 with day 16 and
  // list dueToday too. The counter is shared, so copies of the function count together.
  const tvx::TScopedPort<TClockFunction> moving(
      kClockPort, [asked] { return tvx::queries::testing::TestNow() + (asked->fetch_add(1) ? 1 : 0); });
  EXPECT_EQ(ListedIds(kAllInvoices, {"", "", "", "0", "1"}), fixed) << dueToday << " became overdue";
}

} // namespace
