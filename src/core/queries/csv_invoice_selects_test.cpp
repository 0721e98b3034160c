// Selects 46-50 over the test company: the columns of each list, which invoices and lines give
// rows, and the values of a row.
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/payment_terms.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::FetchedDocument;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultColumnIds;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using Qmdataspace::TRegularInvoice;

using tvx::data::testing::Zl;
using tvx::queries::testing::Day;
using tvx::queries::testing::kEachLineParams;

class CsvInvoiceSelectsTest : public tvx::queries::testing::CompanySelectTest {
protected:
  // Finds the invoice's BasicInvoiceData part through a fetch and writes one property there. It
  // suits properties of that part only; those of the basic document data or payment terms are
  // updated directly in the tests.
  static void SetInvoicePart(uint32_t invoiceId, uint16_t property, const std::string& value) {
    UpdateFlat(otBasicInvoiceData, FetchedDocument<TRegularInvoice>(invoiceId)->InvoiceData()->Id(),
               {{property, value}});
  }
  // The link is stored on the receipt as a document id plus a type, so a receipt points to one
  // document at a time and linking it again removes it from the former one.
  static void LinkFiscalReceipt(uint32_t receiptId, uint32_t documentId, TObjectType documentType) {
    UpdateFlat(otFiscalReceiptData, FetchedDocument<Qmdataspace::TFiscalReceipt>(receiptId)->ReceiptData()->Id(),
               {{FISCALRECEIPTDATA_DOCUMENT_ID, std::to_string(documentId)},
                {FISCALRECEIPTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(documentType))}});
  }
};

// Pins the ids and order of the columns for all five lists, since a reader of the CSV depends on
// position.
TEST_F(CsvInvoiceSelectsTest, DeclaresTheColumnsOfEachList) {
  const std::vector<uint32_t> vat = {1793, 1795, 1800, 1858, 1922, 1876, 1805, 1797, 1864, 1865, 1833, 1834,
                                     1835, 1836, 1837, 1838, 213,  214,  464,  463,  465,  466,  467,  468,
                                     215,  216,  217,  1873, 1874, 1875, 1801, 1905, 1904, 1881};
  // Against the VAT list this one lacks six columns (1858, 1876, 1805, 1864, 1865 and 1881) and
  // adds eight (1839 to 1843, 713, 743 and 744), so 34 columns become 36.
  const std::vector<uint32_t> rr = {1793, 1795, 1800, 1922, 1797, 1833, 1834, 1835, 1836, 1837, 1838, 1839,
                                    1840, 1841, 1842, 1843, 213,  214,  464,  463,  465,  466,  467,  468,
                                    215,  216,  217,  1873, 1874, 1875, 1801, 1905, 1904, 713,  743,  744};
  // Derives a shorter list from the VAT one and keeps its order, so the expected lists of selects
  // 48 and 49 follow any change made to it.
  auto without = [&](std::vector<uint32_t> ids) {
    std::vector<uint32_t> kept;
    for (uint32_t id : vat)
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) kept.push_back(id);
    return kept;
  };
  struct Case {
    uint32_t SelectId;
    std::vector<uint32_t> Columns;
  };
  const Case cases[] = {{46, vat}, {47, vat}, {48, without({1858})}, {49, without({1864, 1865, 1881})}, {50, rr}};
  // The parameters choose rows, so both parameter sets must declare the same columns.
  for (const Case& c : cases)
    for (const Strings& params : {Strings{}, kEachLineParams}) {
      const TSelectRequest request = Select(c.SelectId, params);
      EXPECT_EQ(ResultColumnIds(request), c.Columns) << c.SelectId;
      // Values is flat, so a remainder would mean an incomplete row. Zero values would pass this
      // check too, which is why emptiness is tested separately.
      EXPECT_EQ(request.Values.size() % c.Columns.size(), 0u) << c.SelectId;
      EXPECT_FALSE(request.Values.empty()) << c.SelectId;
      for (std::size_t i = 0; i < request.Captions.size(); ++i)
        EXPECT_NE(request.Captions[i], "") << c.SelectId << " column " << request.ColumnIds[i];
    }
  // Position 11 is column 1834 in the VAT list, and position 33 below is column 713 in the RR
  // list. Both indexes move if a column is inserted before them.
  EXPECT_EQ(Select(46).ColumnTypes[11], "10") << "an address is a long text";
  EXPECT_EQ(Select(50).ColumnTypes[33], "12") << "the fund is a select text";
}

TEST_F(CsvInvoiceSelectsTest, ListsEachKindOfItsTableInThePeriod) {
  struct Case {
    uint32_t SelectId;
    Strings Params;
    Strings Numbers;
  };
  // FV/0001/02/2024 appears twice because a duplicate of the invoice has the same number; the
  // February period leaves just the first. A start date without an end date changes nothing, so
  // the February invoices stay in the second case.
  const Case cases[] = {
      {46,
       {},
       {"FV/0001/02/2024", "FV/0002/02/2024", "FV/0002/03/2024", "FV/0003/03/2024", "FV/0004/03/2024",
        "FV/0001/02/2024"}},
      {46,
       {"2024-03-01"},
       {"FV/0001/02/2024", "FV/0002/02/2024", "FV/0002/03/2024", "FV/0003/03/2024", "FV/0004/03/2024",
        "FV/0001/02/2024"}},
      {46, {"2024-02-01", "2024-02-29", "0"}, {"FV/0001/02/2024", "FV/0002/02/2024"}},
      {47, {}, {"FV/0001/03/2024"}},
      {48, {}, {"PRO/1/2024"}},
      {49, {}, {"WEW/1/2024"}},
      {49, {"2024-02-01", "2024-02-29"}, {}},
      {50, {}, {"RR/1/2024"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultColumn(Select(c.SelectId, c.Params), 1793), c.Numbers) << c.SelectId;
}

// Covers which invoices and lines give rows, then the values of the lines, then the same invoice
// under two other calculation modes.
TEST_F(CsvInvoiceSelectsTest, GivesTheFirstLineOrEveryLineAndNothingWithoutLinesOrNumber) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  // The products have the same net price of 12.50 or one close to it but differ in precision: 0
  // decimals is still written as "12.50", 4 decimals as "12.5000". The second one also has the
  // rate -1, which must reach the cell as "-1".
  const std::size_t rounded =
      more.AddProduct(tvx::queries::testing::PricedProduct("Cena zaokrąglona", Zl(1250), 23, 0));
  const std::size_t precise =
      more.AddProduct(tvx::queries::testing::PricedProduct("Cena dokładna", Zl(1250), -1, 4, "kg"));
  const std::size_t pair = more.AddProduct(tvx::queries::testing::PricedProduct("Para", Zl(1230), 23, 2, "para"));
  // All added invoices are issued on 1 March, a day without other listed VAT invoices, so a period
  // of that one day isolates them.
  auto add = [&](const std::string& number, std::vector<tvx::queries::testing::TLinePlan> lines) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Number = number;
    plan.Issued = Day(3, 1);
    plan.Lines = std::move(lines);
    return more.AddDocument(plan);
  };
  // Only this invoice should be listed. Its id is kept because the calculation mode is changed
  // further down.
  const uint32_t three = add("CSV/3", {{rounded, 1}, {precise, 1}, {pair, 2}});
  add("CSV/0", {});
  add("", {{rounded, 1}});
  // A number made of spaces counts as blank, just like an empty one.
  add("   ", {{rounded, 1}});

  EXPECT_EQ(ResultColumn(Select(46, {"2024-03-01", "2024-03-01"}), 1793), Strings{"CSV/3"})
      << "no row without lines or without a number";
  // A missing, blank or unrecognised third parameter such as "none" means the first line only, the
  // same as "0".
  for (const Strings& params : {Strings{}, Strings{"", ""}, Strings{"", "", "0"}, Strings{"", "", "none"}})
    EXPECT_EQ(RowsOfNumber(46, "CSV/3", params).size(), 1u) << params.size() << " parameters";

  const std::vector<TResultRow> rows = RowsOfNumber(46, "CSV/3");
  ASSERT_EQ(rows.size(), 3u);
  // Whole rows are compared, so the short form must agree with the first line in all columns, not
  // just in the name.
  EXPECT_EQ(RowsOfNumber(46, "CSV/3", {})[0], rows[0]) << "one row is the first line's";
  const Strings names = {"Cena zaokrąglona", "Cena dokładna", "Para"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at(213), names[i]);
    // Number, dates, recipient, totals, payment and receipt flag come from the invoice and must be
    // equal on its three rows.
    for (uint32_t shared : {1793u, 1795u, 1836u, 1873u, 1874u, 1875u, 1905u, 1904u, 1881u})
      EXPECT_EQ(rows[i].at(shared), rows[0].at(shared)) << "column " << shared << " of line " << i;
  }
  struct Case {
    std::size_t Line;
    uint32_t Column;
    std::string Value;
  };
  // For two pairs at 12.30 the net amount is 24.6, the tax 24.6 × 0.23 = 5.658, written as 5.66,
  // and the gross 30.26. The invoice's net total is 12.50 + 12.50 + 24.60 = 49.6. A duplicate date
  // that was not set is written as 1899-12-30, the zero day of the date type, and not as a blank.
  const Case cases[] = {
      {0, 466, "12.50"}, {1, 466, "12.5000"}, {0, 468, "0.23"},        {1, 468, "-1"}, {2, 214, "2"},
      {2, 215, "24.6"},  {2, 216, "5.66"},    {2, 217, "30.26"},       {0, 214, "1"},  {1, 464, "kg"},
      {0, 465, "0"},     {0, 1873, "49.6"},   {0, 1800, "1899-12-30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows[c.Line].at(c.Column), c.Value) << "line " << c.Line << ", column " << c.Column;

  // Mode 2 works from gross prices: 12.50 × 1.23 = 15.375 gives 15.38, and the net price and net
  // amount become zero. The zero price keeps the product's precision, so the second line shows
  // "0.0000".
  SetInvoicePart(three, BASICINVOICEDATA_CALC_MODE, "2");
  std::vector<TResultRow> byGross = RowsOfNumber(46, "CSV/3");
  EXPECT_EQ(byGross[0].at(466), "0.00") << "no net price by gross";
  EXPECT_EQ(byGross[1].at(466), "0.0000");
  EXPECT_EQ(byGross[0].at(467), "15.38");
  EXPECT_EQ(byGross[2].at(215), "0");
  // Mode 1 is the reverse: the net price returns, while the gross price and the tax amount are
  // zero.
  SetInvoicePart(three, BASICINVOICEDATA_CALC_MODE, "1");
  std::vector<TResultRow> byNet = RowsOfNumber(46, "CSV/3");
  EXPECT_EQ(byNet[0].at(466), "12.50");
  EXPECT_EQ(byNet[0].at(467), "0.00") << "no gross price by net";
  EXPECT_EQ(byNet[2].at(216), "0");
}

// All changes are stored before the first select, so the rows read below show their combined
// effect.
TEST_F(CsvInvoiceSelectsTest, WritesTheHeaderDiscountPaymentAndFiscalReceiptValues) {
  const uint32_t first = Company.Invoices[0];
  // This is the duplicate that has the number of the first invoice; the tests tell the two apart
  // by their issue dates.
  const uint32_t duplicate = Company.Invoices[9];
  const auto invoice = FetchedDocument<TRegularInvoice>(first);
  // The due date is counted from the issue date set just below: 2024-03-01 plus 14 days is
  // 2024-03-15.
  UpdateFlat(otPaymentTerms, invoice->PaymentTerms()->Id(),
             {{PAYMENTTERMS_TIMING_MODE, "1"}, {PAYMENTTERMS_COUNT, "14"}, {PAYMENTTERMS_MODE, "2"}});
  UpdateFlat(otBasicDocumentData, invoice->Data()->Id(),
             {{BASICDOCUMENTDATA_DATE_OF_ISSUE, "2024-03-01"}, {BASICDOCUMENTDATA_AGREEMENT, "Umowa 7"}});
  SetInvoicePart(first, BASICINVOICEDATA_DISCOUNT_TYPE, "2");
  SetInvoicePart(first, BASICINVOICEDATA_DISCOUNT, "0.1");
  UpdateFlat(otBasicDocumentData, FetchedDocument<TRegularInvoice>(duplicate)->Data()->Id(),
             {{BASICDOCUMENTDATA_DUPLICATE_DATE, "2024-03-12"}});
  // One printed and one unprinted receipt are linked, to show that the flag depends on the link
  // and not on printing.
  LinkFiscalReceipt(Company.PrintedFiscalReceipt, first, otRegularInvoice);
  LinkFiscalReceipt(Company.UnprintedFiscalReceipt, Company.Invoices[2], otRegularInvoice);

  // The period of 1 March selects the original, whose issue date was moved to that day, and leaves
  // out the duplicate of the same number.
  const std::vector<TResultRow> firstRows = RowsOfNumber(46, "FV/0001/02/2024", {"2024-03-01", "2024-03-01", "1"});
  ASSERT_EQ(firstRows.size(), 2u);
  const TResultRow& row = firstRows[0];
  // The expected name is looked up the same way as a payment mode's name elsewhere, so the test
  // does not depend on the wording in the language file.
  EXPECT_EQ(row.at(1905), Qmdataspace::PaymentModeName(2, -1));
  EXPECT_EQ(row.at(1904), "2024-03-15") << "the counted due date whatever the payment mode";
  EXPECT_EQ(row.at(465), "0.1") << "the invoice's discount";
  EXPECT_EQ(row.at(215), "40.5");
  EXPECT_EQ(row.at(1797), "Umowa 7");
  EXPECT_EQ(row.at(1834), "ul. Żytnia 12\r\n05-800 Pruszków") << "an address as entered";
  EXPECT_EQ(row.at(1837), "ul. Świętokrzyska 1\r\n00-001 Warszawa");
  EXPECT_EQ(row.at(1876), "PLN");
  // Exchange rates are written with six decimals, even the 1 of an invoice in PLN; the EUR invoice
  // below shows 4.321500.
  EXPECT_EQ(row.at(1805), "1.000000");
  EXPECT_EQ(row.at(1881), "1") << "a printed receipt linked";

  EXPECT_EQ(RowsOfNumber(46, "FV/0001/02/2024", {"2024-03-10", "2024-03-10"})[0].at(1800), "2024-03-12")
      << "a duplicate's date";
  EXPECT_EQ(RowsOfNumber(47, "FV/0001/03/2024")[0].at(1881), "1") << "a receipt linked, not printed";
  EXPECT_EQ(RowsOfNumber(46, "FV/0003/03/2024")[0].at(1876), "EUR");
  EXPECT_EQ(RowsOfNumber(46, "FV/0003/03/2024")[0].at(1805), "4.321500");

  // A receipt linked to a margin invoice with the pro-forma invoice's id does not count.
  LinkFiscalReceipt(Company.UnprintedFiscalReceipt, Company.Invoices[3], otMarginInvoice);
  // The id alone matches this invoice, but the receipt names another document type, so the flag
  // must stay "0".
  EXPECT_EQ(RowsOfNumber(48, "PRO/1/2024")[0].at(1881), "0");
  // Linking the receipt again took it away from this invoice, so the flag that was "1" above is
  // now "0".
  EXPECT_EQ(RowsOfNumber(47, "FV/0001/03/2024")[0].at(1881), "0");
}

// Each case checks both line rows, because the fund, the payable amount and the recipient belong
// to the invoice and repeat on every line.
TEST_F(CsvInvoiceSelectsTest, RRListShowsTheRecipientAndThePromotionFund) {
  const auto rr = FetchedDocument<Qmdataspace::TRRInvoice>(Company.RRInvoice);
  // The recipient columns of the RR list read the invoice's purchaser, so the personal data is
  // stored on that customer record.
  UpdateFlat(otCustomer, rr->Data()->Purchaser()->Id(),
             {{CUSTOMER_PESEL, "80010112345"},
              {CUSTOMER_ACCOUNT, "12 1020 0000"},
              {CUSTOMER_ID_NO, "ABC123456"},
              {CUSTOMER_ID_ISSUER, "Prezydent m. Krakowa"},
              {CUSTOMER_ID_DATE, "2019-05-06"}});
  const uint32_t part = rr->RRData()->Id();
  struct Case {
    const char* What;
    std::vector<std::pair<uint16_t, std::string>> Fund;
    std::string Name, FundAmount, Payable;
  };
  // The cases build on each other. Rounding is switched off in the second and stays off, so the
  // third still deducts 0.61 and not 1. The payable amount is the total less the fund: 658.8 - 1 =
  // 657.8 and 658.8 - 0.61 = 658.19. Fund 100 blanks the name but not the deduction; clearing the
  // deduction flag blanks the name and makes the amount 0.
  const Case cases[] = {
      {"fund 0 deducted", {}, GTL_GetListItemW2("DBALIASES", "RRINVOICE_FUNDS", 0), "1", "657.8"},
      {"fund 3 deducted, not rounded",
       {{RRINVOICEDATA_FUND, "3"}, {RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT, "0"}},
       "Fundusz Promocji Mięsa Końskiego",
       "0.61",
       "658.19"},
      {"fund 100 is none", {{RRINVOICEDATA_FUND, "100"}}, "", "0.61", "658.19"},
      {"no deduction", {{RRINVOICEDATA_COMPENSATE_FUND, "0"}, {RRINVOICEDATA_FUND, "3"}}, "", "0", "658.8"},
  };
  for (const Case& c : cases) {
    // The first case has no changes and must run on the invoice as first stored, so it has to stay
    // first.
    if (!c.Fund.empty()) UpdateFlat(otRRInvoiceData, part, c.Fund);
    const std::vector<TResultRow> rows = RowsOfNumber(50, "RR/1/2024");
    ASSERT_EQ(rows.size(), 2u) << c.What;
    for (const TResultRow& row : rows) {
      EXPECT_EQ(row.at(713), c.Name) << c.What;
      EXPECT_EQ(row.at(743), c.FundAmount) << c.What;
      EXPECT_EQ(row.at(744), c.Payable) << c.What;
      // The gross total must stay the same in all cases, since the fund reduces only what is
      // payable.
      EXPECT_EQ(row.at(1875), "658.8") << c.What;
      EXPECT_EQ(row.at(1836), "Jan Kowalski") << "the recipient, whoever printed it";
      EXPECT_EQ(row.at(1833), "Piekarnia „Złoty Kłos” Sp. z o.o.");
      EXPECT_EQ(row.at(1839), "80010112345");
      EXPECT_EQ(row.at(1840), "12 1020 0000");
      EXPECT_EQ(row.at(1841), "ABC123456");
      EXPECT_EQ(row.at(1842), "Prezydent m. Krakowa");
      EXPECT_EQ(row.at(1843), "2019-05-06");
    }
  }
}

} // namespace
