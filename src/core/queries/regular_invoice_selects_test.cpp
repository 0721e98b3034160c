// Selects 25-28 over the test company: the columns by select and switch, which invoices each
// lists, and the values of a row.
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/payment_state.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/invoice_list_test.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using TRow = tvx::queries::testing::TListRow;

using tvx::data::testing::Zl;
using tvx::queries::testing::Day;
using tvx::queries::testing::Untaxed;

using tvx::queries::testing::kWithPayments;

// Narrows the shared list fixture to regular invoices, with the payment columns switched on by
// default.
class RegularInvoiceSelectsTest : public tvx::queries::testing::InvoiceListTest {
protected:
  // The row of one invoice, with the payment columns; empty when the select does not list it.
  static TRow RowOf(uint32_t selectId, uint32_t invoiceId, const Strings& params = kWithPayments) {
    // The qualified name is needed: a plain RowOf would find this method again and recurse without
    // end.
    return InvoiceListTest::RowOf(selectId, invoiceId, params);
  }
  static std::unique_ptr<Qmdataspace::TRegularInvoice> Fetched(uint32_t id) {
    // This method hides the base template of the same name, so the base has to be named here too.
    return InvoiceListTest::Fetched<Qmdataspace::TRegularInvoice>(id);
  }
};

// Two things change the columns: the third parameter switches the payment columns, and the select
// id decides on the fiscal receipt column.
TEST_F(RegularInvoiceSelectsTest, DeclaresTheColumnsOfTheSelectAndSwitch) {
  const std::vector<uint32_t> off = {
      LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 422, 273, 274, 275, 326, 1877};
  // The switch adds six columns in two places: payment mode and due date (1905, 1904) after the
  // purchaser, and the payment state (1194, 1879, 1880, 1859) after the gross value.
  const std::vector<uint32_t> on = {LISTED_OBJECT_TYPE,
                                    BASICINVOICE_ID,
                                    1793,
                                    1799,
                                    1795,
                                    422,
                                    1905,
                                    1904,
                                    273,
                                    274,
                                    275,
                                    1194,
                                    1879,
                                    1880,
                                    1859,
                                    326,
                                    1877};
  // Takes the list by value, so both base lists stay unchanged for select 28, which lacks this
  // column. It goes at the end because the select declares it last.
  auto with1881 = [](std::vector<uint32_t> ids) {
    ids.push_back(BASICINVOICE_FISCAL_RECEIPT);
    return ids;
  };
  // The switch is read as a number: "0" and "no digits" leave it off, while "-3" turns it on like
  // "1". Empty dates keep the third parameter in its place.
  ExpectColumns({
      {25, {}, with1881(off)},
      {26, {"2024-03-01", "2024-03-31"}, with1881(off)},
      {27, {"2024-03-01", "2024-03-31", "0"}, with1881(off)},
      {25, {"2024-03-01", "2024-03-31", "1"}, with1881(on)},
      {25, {"", "", "no digits"}, with1881(off)},
      {26, {"", "", "-3"}, with1881(on)},
      {28, {}, off},
      {28, {"", "", "1"}, on},
  });
  // Positions 0 and 1 are the object type and the id; position 5 is column 422, the purchaser.
  const TSelectRequest request = Select(25, kWithPayments);
  EXPECT_EQ(request.Captions[0], request.Captions[1]) << "the type and id columns are hidden alike";
  EXPECT_NE(request.Captions[5], "") << "the purchaser column has a caption";
}

// Both ends of the period count, so 2024-03-06 to 2024-03-06 still lists the invoice of that day.
// A single date does not narrow the list at all. Invoice 8 is missing from every list because its
// number is empty.
TEST_F(RegularInvoiceSelectsTest, ListsEachKindOnlyInItsSelect) {
  const std::vector<uint32_t>& inv = Company.Invoices;
  ExpectListed({
      {25, {}, {inv[0], inv[1], inv[5], inv[6], inv[7], inv[9]}},
      {25, {"2024-02-01", "2024-02-29"}, {inv[0], inv[1]}},
      {25, {"2024-03-06", "2024-03-06", "1"}, {inv[5]}},
      {25, {"2024-02-01"}, {inv[0], inv[1], inv[5], inv[6], inv[7], inv[9]}},
      {26, {}, {inv[2]}},
      {27, {}, {inv[3]}},
      {28, {}, {inv[4]}},
      {28, {"2024-02-01", "2024-02-29"}, {}},
  });
}

TEST_F(RegularInvoiceSelectsTest, NeverListsABlankNumber) {
  const uint32_t spaced = Company.Invoices[1];
  // The number belongs to the document's data part, so that record is updated, under its own id
  // rather than the invoice's.
  UpdateFlat(otBasicDocumentData, Fetched(spaced)->Data()->Id(), {{BASICDOCUMENTDATA_SERIAL_NO, "  \t "}});
  const std::vector<uint32_t> listed = ListedIds(25);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), spaced), 0) << "a number of spaces";
  EXPECT_EQ(std::count(listed.begin(), listed.end(), Company.Invoices[8]), 0) << "an empty number";
  // A normal invoice must still be listed, or the two zero counts would also hold for an empty
  // list.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), Company.Invoices[0]), 1);
}

// Prepares every invoice in the store first, then runs the selects and compares chosen columns.
// Some invoices serve several cases, so a change to one of them can affect another row of the
// table below.
TEST_F(RegularInvoiceSelectsTest, WritesTheValuesOfARow) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  // The empty name with a tax number present lets the purchaser column show which of the two it
  // takes.
  const std::size_t nameless = more.AddCustomer({"", "ul. Polna 1\r\n00-950 Warszawa", "111-222-33-44"});
  const std::size_t named = more.AddCustomer({"Piekarnia Kłos", "ul. Polna 2", "555-666-77-88"});
  // Prices are given in hundredths: 10000 is listed as 100, 50 as 0.5 and 12345 as 123.45.
  const std::size_t hundred = more.AddProduct(Untaxed("Doradztwo", 10000));
  const std::size_t half = more.AddProduct(Untaxed("Torebka", 50));
  const std::size_t refund = more.AddProduct(Untaxed("Zwrot kaucji", 12345));
  int serial = 0;
  // Stores one document dated 14 March under a fresh number. The adjust function runs last, so it
  // can override any default of the plan; it is tested before the call because calling an empty
  // std::function throws.
  auto add = [&](Qmdataspace::TDocumentKind kind, std::size_t customer,
                 std::vector<tvx::queries::testing::TLinePlan> lines,
                 const std::function<void(tvx::queries::testing::TDocumentPlan&)>& adjust = {}) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = "T/" + std::to_string(++serial) + "/2024";
    plan.Issued = Day(3, 14);
    plan.Customer = customer;
    plan.Lines = std::move(lines);
    if (adjust) adjust(plan);
    return more.AddDocument(plan);
  };
  // These three helpers change single stored records after the document was added. The selects
  // read the store, so the change shows in the next run.
  auto simplify = [](uint32_t id) {
    UpdateFlat(otBasicInvoiceData, Fetched(id)->InvoiceData()->Id(), {{BASICINVOICEDATA_SIMPLIFIED, "1"}});
  };
  auto setTerms = [](uint32_t id, const std::string& mode) {
    UpdateFlat(otPaymentTerms, Fetched(id)->PaymentTerms()->Id(), {{PAYMENTTERMS_MODE, mode}});
  };
  auto setTracked = [](uint32_t id, bool tracked) {
    UpdateFlat(otBasicInvoiceData, Fetched(id)->InvoiceData()->Id(),
               {{BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, tracked ? "1" : "0"}});
  };

  // The next four invoices separate the conditions of the purchaser column: the tax number
  // replaces the name only if the invoice is simplified, the name is blank and the select is not
  // the internal one.
  const uint32_t simplifiedNameless = add(Qmdataspace::dkVatInvoice, nameless, {{hundred, 1}});
  simplify(simplifiedNameless);
  const uint32_t simplifiedNamed = add(Qmdataspace::dkVatInvoiceMP, named, {{hundred, 1}});
  simplify(simplifiedNamed);
  const uint32_t internalNameless = add(Qmdataspace::dkInternalInvoice, nameless, {{hundred, 1}});
  simplify(internalNameless);
  const uint32_t plainNameless = add(Qmdataspace::dkVatInvoice, nameless, {{half, 1}});
  // The same product on two lines must appear twice in the products text, not merged into one.
  const uint32_t cash = add(Qmdataspace::dkVatInvoice, named, {{half, 1}, {half, 1}});
  setTerms(cash, "2");
  const uint32_t untracked = Company.TrackedInvoice;
  // The invoice keeps its payments and only the tracking flag goes off, so the zeros expected
  // below come from the flag.
  setTracked(untracked, false);
  // A quantity of -1 makes the gross value -123.45, while the remaining amount is expected as
  // 123.45, without the sign.
  const uint32_t refunded =
      add(Qmdataspace::dkVatInvoice, named, {{refund, -1}}, [](auto& plan) { plan.TrackPayments = true; });
  // The later payment is entered first, so taking the last entry would give 2 March instead of 10
  // March. Paid is 30 + 20 = 50, which leaves 50 of 100.
  const uint32_t lateEntry = add(Qmdataspace::dkVatInvoice, named, {{hundred, 1}}, [](auto& plan) {
    plan.TrackPayments = true;
    plan.Payments = {{Day(3, 10), Zl(3000)}, {Day(3, 2), Zl(2000)}};
  });
  const uint32_t foreignCurrency = Company.Invoices[7];
  const uint32_t noCurrency = Company.Invoices[1];
  // No currency has the id 999, so the code column must come out empty.
  UpdateFlat(otBasicDocumentData, Fetched(noCurrency)->Data()->Id(), {{BASICDOCUMENTDATA_BASE_CURRENCY, "999"}});

  // The receipt column tells whether a receipt is linked, not whether it was printed: the printed
  // and the unprinted one both give 1.
  LinkFiscalReceipt(Company.PrintedFiscalReceipt, Company.Invoices[0], otRegularInvoice);
  LinkFiscalReceipt(Company.UnprintedFiscalReceipt, Company.Invoices[2], otRegularInvoice);
  const uint32_t otherType = add(Qmdataspace::dkFiscalReceipt, named, {{half, 1}});
  // The link carries the right invoice id but the type of a margin invoice, so it must not count
  // for this regular invoice.
  LinkFiscalReceipt(otherType, Company.Invoices[3], otMarginInvoice);

  // Only the columns named in the map are compared, so each case states just what it is about.
  struct Case {
    const char* What;
    uint32_t SelectId;
    uint32_t Invoice;
    std::map<uint32_t, std::string> Values;
  };
  const Case cases[] = {
      {"the stored number, mark, date and type",
       25,
       Company.Invoices[9],
       {{LISTED_OBJECT_TYPE, "28"}, {1793, "FV/0001/02/2024"}, {1799, "1"}, {1795, "2024-03-10"}}},
      {"a simplified invoice without a purchaser name shows the NIP", 25, simplifiedNameless, {{422, "111-222-33-44"}}},
      {"a simplified invoice with a purchaser name shows the name", 26, simplifiedNamed, {{422, "Piekarnia Kłos"}}},
      {"an internal invoice always shows the name", 28, internalNameless, {{422, ""}}},
      {"a blank name of an invoice not simplified is the name", 25, plainNameless, {{422, ""}}},
      {"totals without trailing zeros", 25, simplifiedNameless, {{273, "100"}, {274, "0"}, {275, "100"}}},
      {"totals below one", 25, plainNameless, {{273, "0.5"}, {275, "0.5"}}},
      {"payment mode 2 has no due date", 25, cash, {{1905, Qmdataspace::PaymentModeName(2, -1)}, {1904, "1899-12-30"}}},
      {"a product twice is named twice", 25, cash, {{1877, "Torebka\r\nTorebka\r\n"}}},
      {"payments kept but not tracked", 25, untracked, {{1194, "1899-12-30"}, {1879, "0"}, {1880, "0"}, {1859, "0"}}},
      {"tracked without payments owes the gross value",
       25,
       refunded,
       {{275, "-123.45"}, {1194, "1899-12-30"}, {1879, "0"}, {1880, "123.45"}, {1859, "1"}}},
      {"the latest payment, not the last entered",
       25,
       lateEntry,
       {{1194, "2024-03-10"}, {1879, "50"}, {1880, "50"}, {1859, "1"}}},
      {"the currency code", 25, foreignCurrency, {{326, "EUR"}}},
      {"no currency of the id", 25, noCurrency, {{326, ""}}},
      {"a linked printed receipt", 25, Company.Invoices[0], {{1881, "1"}, {326, "PLN"}}},
      {"a linked receipt not printed", 26, Company.Invoices[2], {{1881, "1"}}},
      {"a receipt of another type with the same id", 27, Company.Invoices[3], {{1881, "0"}}},
      {"no receipt", 25, Company.Invoices[1], {{1881, "0"}}},
  };
  for (const Case& c : cases) {
    const TRow row = RowOf(c.SelectId, c.Invoice);
    // Stops at an invoice that is not listed, because at() would throw on the empty row.
    ASSERT_FALSE(row.empty()) << c.What << ": not listed";
    for (const auto& [column, value] : c.Values) EXPECT_EQ(row.at(column), value) << c.What << ", column " << column;
  }
}

// Calls InvoicePaymentState directly on one fetched invoice. The later changes touch only this
// copy in memory and are not written back, so each step builds on the one before.
TEST_F(RegularInvoiceSelectsTest, PaymentStateTakesTheLatestPaymentNotMarkedDeleted) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  const std::size_t customer = more.AddCustomer({"Piekarnia Kłos", "ul. Polna 2", ""});
  const std::size_t product = more.AddProduct(Untaxed("Doradztwo", 10000));
  tvx::queries::testing::TDocumentPlan plan;
  plan.Number = "T/1/2024";
  plan.Issued = Day(3, 1);
  plan.Customer = customer;
  plan.Lines = {{product, 1}};
  plan.TrackPayments = true;
  // The dates are out of order on purpose: the latest comes first and the earliest second, so
  // neither end of the list can be mistaken for a sorted one.
  plan.Payments = {{Day(3, 10), Zl(3000)}, {Day(3, 2), Zl(2000)}, {Day(3, 5), Zl(1000)}};
  const auto invoice = Fetched(more.AddDocument(plan));
  Qmdataspace::TInvoicePaymentsList& payments = *invoice->Payments();
  ASSERT_EQ(payments.Count(), 3u);

  TPaymentState state = InvoicePaymentState(*invoice);
  EXPECT_EQ(state.LastPaymentDate, Day(3, 10));
  // 30 + 20 + 10 = 60 paid, which leaves 40 of the gross 100.
  EXPECT_EQ(state.Paid, Zl(6000));
  EXPECT_EQ(state.Remaining, Zl(4000));

  // Item 0 is the payment of 30 dated 10 March. Without it 20 + 10 = 30 is paid, and the latest
  // date moves to 5 March.
  payments.Item(0)->SetDeleted(true);
  state = InvoicePaymentState(*invoice);
  EXPECT_EQ(state.LastPaymentDate, Day(3, 5)) << "a deleted payment has no date";
  EXPECT_EQ(state.Paid, Zl(3000));

  for (uint32_t i = 0; i < payments.Count(); ++i) payments.Item(i)->SetDeleted(true);
  EXPECT_EQ(InvoicePaymentState(*invoice).LastPaymentDate, 0.0) << "the empty date without payments";

  invoice->InvoiceData()->StorePaymentInformation.SetValue(false);
  // One payment is brought back, so the empty state below follows from the switched-off tracking
  // and not from a lack of payments.
  payments.Item(0)->SetDeleted(false);
  state = InvoicePaymentState(*invoice);
  EXPECT_FALSE(state.Stored);
  EXPECT_EQ(state.LastPaymentDate, 0.0);
  EXPECT_EQ(state.Paid, Currency());
}

} // namespace
