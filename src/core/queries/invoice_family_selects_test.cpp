// Selects 29, 30, 31 and 34 over the test company: the columns by select and switch, which
// documents each lists, the parties and fund of an RR invoice, the single value of the gross-only
// documents and the product names.
#include "core/data/document_kinds.h"
#include "core/data/rr_invoice.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/invoice_list_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using tvx::queries::testing::TListRow;

using tvx::queries::testing::kWithPayments;
// Checks the four lists through the shared helpers of InvoiceListTest: which columns are declared,
// which documents are listed and what single rows hold. Tests that need other data either add
// documents through Extra or change a stored part in place and read the row again, because a row
// is a snapshot taken when RowOf runs. Documents are picked out by id, so additions do not disturb
// the checks of single rows.
constexpr uint32_t kRRInvoices = 29, kMarginInvoices = 30, kReceipts = 31, kDailyReports = 34;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class InvoiceFamilySelectsTest : public tvx::queries::testing::InvoiceListTest {};

TEST_F(InvoiceFamilySelectsTest, DeclaresTheColumnsOfEachSelectAndSwitch) {
  const std::vector<uint32_t> rrOff = {
      LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 422, 733, 734, 735, 736, 737, 743, 744, 1877};
  // Against the list above, 1905 and 1904 join after the parties, and 1194, 1879, 1880 and 1859
  // before the product names.
  const std::vector<uint32_t> rrOn = {LISTED_OBJECT_TYPE,
                                      BASICINVOICE_ID,
                                      1793,
                                      1799,
                                      1795,
                                      422,
                                      733,
                                      734,
                                      1905,
                                      1904,
                                      735,
                                      736,
                                      737,
                                      743,
                                      744,
                                      1194,
                                      1879,
                                      1880,
                                      1859,
                                      1877};
  const std::vector<uint32_t> marginOn = {
      LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 422, 1905, 1904, 543, 1194, 1879, 1880, 1859, 326, 1877};
  const std::vector<uint32_t> receiptOff = {LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 422, 503, 326, 1877};
  const std::vector<uint32_t> daily = {LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 603, 604, 605, 326, 1877};
  // The third parameter is the payment switch: left out or "0", it gives the short list. The daily
  // reports get the same columns either way.
  ExpectColumns({
      {kRRInvoices, {}, rrOff},
      {kRRInvoices, kWithPayments, rrOn},
      {kRRInvoices, {"", "", "0"}, rrOff},
      {kMarginInvoices, kWithPayments, marginOn},
      {kReceipts, {"2024-02-01", "2024-02-29"}, receiptOff},
      {kReceipts,
       kWithPayments,
       {LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 422, 1905, 1904, 503, 1194, 1879, 1880, 1859, 326,
        1877}},
      {kDailyReports, {}, daily},
      {kDailyReports, kWithPayments, daily},
  });
}

TEST_F(InvoiceFamilySelectsTest, ListsTheNumberedDocumentsOfItsTableAndPeriod) {
  // A number made of a space and a tab counts as blank, so this report must be missing from the
  // list below.
  const uint32_t blankReport = AddExtra(Qmdataspace::dkDailyReport, 0, {}, [](auto& plan) { plan.Number = " \t"; });
  // Both ends of a period belong to it: the margin invoice is found by a period of the single day
  // 2024-03-11.
  ExpectListed({
      {kRRInvoices, {}, {Company.RRInvoice}},
      {kRRInvoices, {"2024-03-01", "2024-03-31"}, {}},
      {kMarginInvoices, {"2024-03-11", "2024-03-11", "1"}, {Company.MarginInvoice}},
      {kReceipts, {}, {Company.Receipt}},
      {kDailyReports, {}, {Company.DailyReport}},
      {kDailyReports, {"2024-03-01", "2024-03-30"}, {}},
  });
  // Shows that the blank report was really stored, so its absence comes from the filter and not
  // from a failed insert.
  EXPECT_NE(blankReport, 0u);
}

TEST_F(InvoiceFamilySelectsTest, RRInvoiceShowsItsPartiesByWhoIssuedIt) {
  const std::string seller = Extra->Seller().Name;
  const std::string farmer = "Jan Kowalski";
  TListRow row = RowOf(kRRInvoices, Company.RRInvoice, {});
  EXPECT_EQ(row.at(422), farmer) << "the customer is the recipient";
  EXPECT_EQ(row.at(733), seller) << "issued by the purchaser: the issuer buys";
  EXPECT_EQ(row.at(734), farmer);
  // Only this flag changes. It swaps buyer and seller, while column 422 keeps showing the
  // recipient.
  UpdateDataPart(otRRInvoice, Company.RRInvoice, {{BASICDOCUMENTDATA_PRINTED_BY, "1"}});
  row = RowOf(kRRInvoices, Company.RRInvoice, {});
  EXPECT_EQ(row.at(422), farmer);
  EXPECT_EQ(row.at(733), farmer) << "issued by the supplier: the recipient buys";
  EXPECT_EQ(row.at(734), seller);
}

TEST_F(InvoiceFamilySelectsTest, RRInvoiceDeductsTheFundOnlyWhenCompensated) {
  // Bread 100 x 4.50 and flour 50 x 3.20 at 8 %: net 610, gross 658.80; the fund of 0.1 % of the
  // net is 0.61, rounded to whole units.
  TListRow row = RowOf(kRRInvoices, Company.RRInvoice, {});
  // 450 + 160 = 610 net; 8 % of it is 48.80, which makes 658.80 gross.
  EXPECT_EQ(row.at(735), "610");
  EXPECT_EQ(row.at(736), "48.8");
  EXPECT_EQ(row.at(737), "658.8");
  EXPECT_EQ(row.at(743), "1");
  // The rounded fund is what gets deducted: 658.80 - 1 = 657.80, not 658.19.
  EXPECT_EQ(row.at(744), "657.8");
  // The fund flag is kept in the invoice's RR data, a stored object of its own, so the invoice is
  // fetched to learn the id of that object.
  const auto invoice = Fetched<Qmdataspace::TRRInvoice>(Company.RRInvoice);
  UpdateFlat(otRRInvoiceData, invoice->RRData()->Id(), {{RRINVOICEDATA_COMPENSATE_FUND, "0"}});
  row = RowOf(kRRInvoices, Company.RRInvoice, {});
  // Without compensation the fund shows as 0 and the payable amount equals the gross value.
  EXPECT_EQ(row.at(743), "0");
  EXPECT_EQ(row.at(744), "658.8");
}

TEST_F(InvoiceFamilySelectsTest, RRInvoiceOwesWithTheSignOfItsPaymentDirection) {
  const std::size_t farmer = Extra->AddCustomer({"Gospodarstwo Rolne", "Wola 3", ""});
  const std::size_t grain = Extra->AddProduct(tvx::queries::testing::Untaxed("Pszenica", 10000));
  const uint32_t id =
      AddExtra(Qmdataspace::dkRRInvoice, farmer, {{grain, 1}}, [](auto& plan) { plan.TrackPayments = true; });
  const auto invoice = Fetched<Qmdataspace::TRRInvoice>(id);
  // With the fund switched off, the payable amount is exactly the gross value and only its sign is
  // under test.
  UpdateFlat(otRRInvoiceData, invoice->RRData()->Id(), {{RRINVOICEDATA_COMPENSATE_FUND, "0"}});
  struct Case {
    const char* PrintedBy;
    const char* Remaining;
  };
  // An invoice issued by the purchaser ("0") leaves -100 to pay, one issued by the supplier ("1")
  // leaves 100.
  for (const Case& c : {Case{"0", "-100"}, Case{"1", "100"}}) {
    UpdateDataPart(otRRInvoice, id, {{BASICDOCUMENTDATA_PRINTED_BY, c.PrintedBy}});
    const TListRow row = RowOf(kRRInvoices, id, kWithPayments);
    ASSERT_FALSE(row.empty());
    // Day 0 of the date count, shown when there is no payment to take a date from.
    EXPECT_EQ(row.at(1194), "1899-12-30");
    EXPECT_EQ(row.at(1879), "0");
    EXPECT_EQ(row.at(1880), c.Remaining) << "printed by " << c.PrintedBy;
    EXPECT_EQ(row.at(1859), "1");
  }
}

TEST_F(InvoiceFamilySelectsTest, GrossOnlyDocumentsShowTheirLinesGrossSumAndWholeNames) {
  const std::size_t buyer = Extra->AddCustomer({"Kawiarnia Ω", "ul. Długa 1", ""});
  const std::size_t ten = Extra->AddProduct(tvx::queries::testing::Untaxed("Łódź Ω Ж", 1000));
  const std::size_t quarter = Extra->AddProduct(tvx::queries::testing::Untaxed("Kawa", 250));
  // Untaxed lines of 10.00 and 2.50: the gross value is 12.5 in each of the four lists, though
  // each shows it in a different column.
  const std::vector<tvx::queries::testing::TLinePlan> lines = {{ten, 1}, {quarter, 1}};
  const uint32_t receipt = AddExtra(Qmdataspace::dkReceipt, buyer, lines);
  const uint32_t margin = AddExtra(Qmdataspace::dkMarginInvoice, buyer, lines);
  const uint32_t rr = AddExtra(Qmdataspace::dkRRInvoice, buyer, lines);
  const uint32_t report = AddExtra(Qmdataspace::dkDailyReport, buyer, lines);
  struct Case {
    uint32_t SelectId;
    uint32_t Document;
    uint32_t ValueColumn;
  };
  const Case cases[] = {
      {kReceipts, receipt, RECEIPT_VALUE},
      {kMarginInvoices, margin, MARGININVOICE_VALUE},
      {kRRInvoices, rr, RRINVOICE_GROSS_VALUE},
      {kDailyReports, report, DAILYREPORT_GROSS_VALUE},
  };
  for (const Case& c : cases) {
    // The daily report list gets the payment switch too and ignores it.
    const TListRow row = RowOf(c.SelectId, c.Document, kWithPayments);
    ASSERT_FALSE(row.empty()) << c.SelectId;
    EXPECT_EQ(row.at(c.ValueColumn), "12.5") << c.SelectId;
    // Every name ends with a line break, the last one included, and the names follow the order of
    // the lines.
    EXPECT_EQ(row.at(REGULARINVOICE_PRODUCTS), "Łódź Ω Ж\r\nKawa\r\n") << c.SelectId;
    // These two lists lack one of the columns read here: the RR list has no currency and the daily
    // report list no purchaser, so at() would throw.
    if (c.SelectId != kDailyReports && c.SelectId != kRRInvoices) {
      EXPECT_EQ(row.at(422), "Kawiarnia Ω");
      EXPECT_EQ(row.at(326), "PLN");
    }
  }
  EXPECT_EQ(RowOf(kReceipts, Company.Receipt, {}).at(422), "Klient jednorazowy");
}

} // namespace
