// Selects 51-55 over the test company: the columns of each list, which documents and lines give
// rows, and the values of the margin, receipt, correction and daily report lines.
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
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
using namespace Qmdataspace;
using tvx::queries::testing::FetchedDocument;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultColumnIds;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;

using tvx::queries::testing::Day;
using tvx::queries::testing::kEachLineParams;

// A product at VAT rate 0, its gross price equal to its net price.
tvx::queries::testing::TProductPlan UntaxedProduct(const std::string& name, int64_t cents, uint8_t decimals = 2) {
  // Checks the five document lists against a built test company, by column id and exact text. A
  // test either adds documents through a TCompanyBuilder or overwrites properties of stored parts
  // with UpdateFlat, and then runs the select. The selects read the store, so an update must come
  // before the Select or RowsOfNumber call meant to show it. A third parameter of "1" asks for a
  // row per line; without it a document is represented by its first line. The products made here
  // carry no VAT, so an expected amount is simply price times quantity.
  return tvx::queries::testing::PricedProduct(name, Currency::FromCents(cents), 0, decimals);
}

// Adds a short way to store documents that differ in kind, number and lines but share their date
// and customer.
class CsvDocumentSelectsTest : public tvx::queries::testing::CompanySelectTest {
protected:
  // The fixed issue date, 1 March, lets a test pick out the added documents with a one-day period.
  // The returned id is what FetchedDocument takes to load the document again.
  uint32_t Add(tvx::queries::testing::TCompanyBuilder& builder, TDocumentKind kind, const std::string& number,
               std::vector<tvx::queries::testing::TLinePlan> lines) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = Day(3, 1);
    plan.Customer = 0;
    plan.Lines = std::move(lines);
    return builder.AddDocument(plan);
  }
};

// Pins the ids and their order, since the position of a value in the flat result depends on them.
TEST_F(CsvDocumentSelectsTest, DeclaresTheColumnsOfEachList) {
  struct Case {
    uint32_t SelectId;
    std::vector<uint32_t> Columns;
  };
  // The ids are written as numbers on purpose of comparison with the result: a changed constant in
  // the column lists shows up here as a difference.
  const Case cases[] = {
      {51, {1793, 1795, 1800, 1922, 1876, 1805, 1797, 1833, 1834, 1835, 1836, 1837, 1838,
            213,  214,  464,  463,  465,  565,  566,  468,  1875, 1801, 1905, 1904}},
      {52, {1793, 1795, 1800, 1876, 1805, 1797, 1833, 1834, 1835, 1836, 1837,
            1838, 213,  214,  464,  465,  455,  456,  1875, 1801, 1905, 1904}},
      {53, {1793, 1795, 1800, 1858, 644, 642,  1876, 1805, 1864, 1865, 1833, 1834, 1835, 1836,
            1837, 1838, 213,  214,  464, 1123, 215,  216,  217,  1873, 1874, 1875, 1801}},
      {54, {1793, 1795, 1800, 642, 1833, 1834, 1835, 1836, 1837, 1838, 672, 673}},
      {55, {1793, 1795, 1800, 1858, 1922, 1833, 1834, 1835, 1876, 1805, 213,  214, 464,
            463,  465,  466,  467,  468,  215,  216,  217,  1873, 1874, 1875, 1801}},
  };
  // Runs with a row per line, so the non-empty check also proves that the test company holds at
  // least one document with a row for each of the five lists.
  for (const Case& c : cases) {
    const TSelectRequest request = Select(c.SelectId, kEachLineParams);
    EXPECT_EQ(ResultColumnIds(request), c.Columns) << c.SelectId;
    EXPECT_FALSE(request.Values.empty()) << c.SelectId;
    for (std::size_t i = 0; i < request.Captions.size(); ++i)
      EXPECT_NE(request.Captions[i], "") << c.SelectId << " column " << request.ColumnIds[i];
  }
  // Index 20 is column 468, the VAT rate: 13 header columns and 5 product columns, then price and
  // amount at 18 and 19. The check on select 46 shows that the ordinary invoice list keeps a
  // different type.
  const TSelectRequest margin = Select(51);
  EXPECT_EQ(margin.ColumnTypes[20], "6") << "the margin list's VAT rate is declared a short text";
  EXPECT_EQ(Select(46).ColumnTypes[23], "4");
}

// Covers three things at once: which documents appear, how many rows they give, and how prices and
// amounts are written.
TEST_F(CsvDocumentSelectsTest, MarginInvoiceGivesItsFirstOrEveryLine) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  // A price of 100.00 with 0 price decimals, to show that the unit price is still written with
  // two.
  const std::size_t hundred = more.AddProduct(UntaxedProduct("Obraz", 10000, 0));
  const std::size_t book = more.AddProduct(UntaxedProduct("Album", 3990));
  Add(more, dkMarginInvoice, "VM/3", {{hundred, 1}, {book, 2}, {hundred, 3}});
  // No lines, so this one must give no row.
  Add(more, dkMarginInvoice, "VM/0", {});
  // Has a line but a blank number, so the filter on numbers alone must drop it.
  Add(more, dkMarginInvoice, " ", {{book, 1}});

  // All three documents share this day, yet VM/3 is the single number returned, once, because the
  // third parameter is missing.
  EXPECT_EQ(ResultColumn(Select(51, {"2024-03-01", "2024-03-01"}), 1793), Strings{"VM/3"});
  // With the line parameter the rows keep the order in which the lines were added, and the
  // repeated product is not merged.
  EXPECT_EQ(ResultColumn(Select(51, {"2024-03-01", "2024-03-01", "1"}), 213), (Strings{"Obraz", "Album", "Obraz"}));
  const std::vector<TResultRow> rows = RowsOfNumber(51, "VM/3");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at(565), "100.00") << "the gross price with two decimals at price decimals 0";
  EXPECT_EQ(rows[1].at(565), "39.90");
  EXPECT_EQ(rows[1].at(566), "79.8");
  EXPECT_EQ(rows[2].at(566), "300");
  EXPECT_EQ(rows[2].at(214), "3");
  // The total belongs to the document and is repeated on each of its rows: 100 + 2 × 39.90 + 3 ×
  // 100 = 479.80, written without the trailing zero.
  for (const TResultRow& row : rows) EXPECT_EQ(row.at(1875), "479.8");
  // Compares the two lists with each other, not with a literal, so a rate of 0 must read the same
  // in both although the declared types differ.
  EXPECT_EQ(RowsOfNumber(51, "VM/1/2024")[0].at(468), RowsOfNumber(46, "FV/0002/03/2024")[2].at(468))
      << "a rate of 0 in both lists";
  EXPECT_EQ(RowsOfNumber(51, "VM/1/2024")[0].at(1836), "Agata Nowak-Źrebiec");
}

// A note has no lines, so this also covers the path that writes a row with an empty line.
TEST_F(CsvDocumentSelectsTest, CorrectingNoteGivesOneRowWithItsTextsAsStored) {
  const auto note = FetchedDocument<TCrtNote>(Company.CrtNote);
  // The texts hold a line break inside and one at the end; neither may be trimmed or changed on
  // the way to the result.
  UpdateFlat(otCrtNoteData, note->NoteData()->Id(),
             {{CRTNOTEDATA_INCORRECT_DATA, "ul. Polna 3\r\n00-001 Warszawa"},
              {CRTNOTEDATA_CORRECTED_DATA, "ul. Polna 33\r\n"}});
  // The note's own parties get names found nowhere else in this test, so a value taken from the
  // corrected invoice would be noticed.
  UpdateFlat(otCustomer, note->Data()->Seller()->Id(), {{CUSTOMER_NAME, "Wystawca noty"}});
  UpdateFlat(otCustomer, note->Data()->Purchaser()->Id(), {{CUSTOMER_NAME, "Adresat noty"}});
  // No parameters, the row-per-line setting and the note's own day as period must all give the
  // same single row.
  for (const Strings& params : {Strings{}, kEachLineParams, Strings{"2024-03-16", "2024-03-16", "1"}}) {
    const std::vector<TResultRow> rows = ResultRows(Select(54, params));
    ASSERT_EQ(rows.size(), 1u) << params.size() << " parameters";
    const TResultRow& row = rows[0];
    EXPECT_EQ(row.at(1793), "NK/1/2024");
    EXPECT_EQ(row.at(1795), "2024-03-16");
    EXPECT_EQ(row.at(1800), "1899-12-30");
    EXPECT_EQ(row.at(642), "FV/0002/02/2024");
    EXPECT_EQ(row.at(672), "ul. Polna 3\r\n00-001 Warszawa");
    EXPECT_EQ(row.at(673), "ul. Polna 33\r\n");
    EXPECT_EQ(row.at(1833), "Wystawca noty");
    EXPECT_EQ(row.at(1836), "Adresat noty") << "the note's own recipient, not the corrected invoice's purchaser";
  }
  // The note is dated 16 March, so a period starting one day later must miss it.
  EXPECT_TRUE(ResultRows(Select(54, {"2024-03-17", "2024-03-31"})).empty());
  // Since a note needs no lines to be listed, the number of two spaces is the one reason left for
  // the empty result.
  UpdateFlat(otBasicDocumentData, note->Data()->Id(), {{BASICDOCUMENTDATA_SERIAL_NO, "  "}});
  EXPECT_TRUE(ResultRows(Select(54)).empty()) << "a blank number";
}

// Checks the price texts first, then changes one receipt's payment terms step by step and reads
// its due date again.
TEST_F(CsvDocumentSelectsTest, ReceiptShowsItsPriceAmountTotalAndCountedDueDate) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  // Both products cost 12.50 and differ in price decimals, 2 and 4, which gives "12.50" against
  // "12.5000" in column 455.
  const std::size_t roll = more.AddProduct(UntaxedProduct("Bułka", 1250));
  const std::size_t fine = more.AddProduct(UntaxedProduct("Ciastko", 1250, 4));
  const uint32_t one = Add(more, dkReceipt, "PAR/one", {{roll, 1}});
  Add(more, dkReceipt, "PAR/two", {{roll, 2.5}, {fine, 1}});
  Add(more, dkReceipt, "PAR/none", {});

  const TResultRow row = RowsOfNumber(52, "PAR/one")[0];
  EXPECT_EQ(row.at(455), "12.50");
  EXPECT_EQ(row.at(456), "12.5");
  EXPECT_EQ(row.at(1875), "12.5");
  EXPECT_EQ(row.at(214), "1");
  EXPECT_EQ(row.at(465), "0");
  const std::vector<TResultRow> two = RowsOfNumber(52, "PAR/two");
  ASSERT_EQ(two.size(), 2u);
  // The line amount is 2.5 × 12.50 = 31.25; the second line adds 12.50, which makes the total
  // 43.75.
  EXPECT_EQ(two[0].at(214), "2.5");
  EXPECT_EQ(two[0].at(456), "31.25");
  EXPECT_EQ(two[1].at(455), "12.5000");
  EXPECT_EQ(two[1].at(1875), "43.75");
  EXPECT_TRUE(RowsOfNumber(52, "PAR/none").empty());

  const auto receipt = FetchedDocument<TReceipt>(one);
  // The due date is counted: 1 March plus 14 days is 15 March. Both properties are set before the
  // loop and stay as they are while the payment mode changes.
  UpdateFlat(otPaymentTerms, receipt->PaymentTerms()->Id(),
             {{PAYMENTTERMS_TIMING_MODE, "1"}, {PAYMENTTERMS_COUNT, "14"}});
  // The payment mode may change the name in column 1905 but not the due date, so the same date is
  // expected for the four modes.
  for (const char* mode : {"0", "2", "7", "10"}) {
    UpdateFlat(otPaymentTerms, receipt->PaymentTerms()->Id(), {{PAYMENTTERMS_MODE, mode}});
    const TResultRow paid = RowsOfNumber(52, "PAR/one")[0];
    EXPECT_EQ(paid.at(1904), "2024-03-15") << "payment mode " << mode;
    EXPECT_EQ(paid.at(1905), PaymentModeName(static_cast<uint32_t>(std::stoi(mode)), -1));
  }
  // The count of 14 is still stored, so the empty date 1899-12-30 shows that an unknown timing
  // mode stops the counting altogether.
  UpdateFlat(otPaymentTerms, receipt->PaymentTerms()->Id(), {{PAYMENTTERMS_TIMING_MODE, "7"}});
  EXPECT_EQ(RowsOfNumber(52, "PAR/one")[0].at(1904), "1899-12-30") << "a timing mode outside 0..3";
}

// The same stored report is read under three calculation modes; the mode decides which prices and
// amounts are filled and which are written as zero.
TEST_F(CsvDocumentSelectsTest, DailyReportPricesAndAmountsFollowItsCalculationMode) {
  const auto report = FetchedDocument<TDailyReport>(Company.DailyReport);
  // Sets the day to a known value, so column 1922 can be traced to the report's own part.
  UpdateFlat(otDailyReportData, report->ReportData()->Id(), {{DAILYREPORTDATA_DATE_OF_SALE, "2024-03-30"}});
  struct Case {
    const char* Mode;
    Strings Values; // 466, 467, 215, 216, 217 of the first line, then the three totals
  };
  // The first line holds 40 pieces: 40 × 4.50 = 180 net, 40 × 4.86 = 194.40 gross. Modes 1 and 3
  // total from net, 244 × 0.08 = 19.52 tax and 263.52 gross. Mode 2 starts from the gross sum
  // 263.60, so net is 263.60 / 1.08 = 244.07 and tax the remaining 19.53.
  const Case cases[] = {
      {"1", {"4.50", "0.00", "180", "0", "0", "244", "19.52", "263.52"}},
      {"2", {"0.00", "4.86", "0", "0", "194.4", "244.07", "19.53", "263.6"}},
      {"3", {"4.50", "4.86", "180", "14.4", "194.4", "244", "19.52", "263.52"}},
  };
  // The mode is written to the store in each round and the rows are fetched anew, so no round
  // depends on the one before.
  for (const Case& c : cases) {
    UpdateFlat(otBasicInvoiceData, report->InvoiceData()->Id(), {{BASICINVOICEDATA_CALC_MODE, c.Mode}});
    const std::vector<TResultRow> rows = RowsOfNumber(55, "RD/1/2024");
    ASSERT_EQ(rows.size(), 2u);
    Strings values;
    for (uint32_t column : {466u, 467u, 215u, 216u, 217u, 1873u, 1874u, 1875u}) values.push_back(rows[0].at(column));
    EXPECT_EQ(values, c.Values) << "mode " << c.Mode;
    EXPECT_EQ(rows[0].at(1922), "2024-03-30") << "the report's day";
    EXPECT_EQ(rows[0].at(468), "0.08");
    EXPECT_EQ(rows[1].at(213), "Mąka pszenna 1 kg");
  }
  EXPECT_EQ(ResultRows(Select(55)).size(), 1u) << "the first line only";
}

// Gives the two sides of the first correction line known values, then reads the differences by net
// and by gross.
TEST_F(CsvDocumentSelectsTest, CorrectingInvoiceLineShowsItsDifferencesByCalculationMode) {
  const auto correction = FetchedDocument<TCrtInvoice>(Company.CrtInvoice);
  const auto* line = dynamic_cast<const TCrtInvoiceRecord*>(correction->Records()->ItemAt(0));
  // Stops the test here if the first record has another type, as the lines below read through the
  // pointer.
  ASSERT_NE(line, nullptr);
  // From before to after, net goes from 100 to 60 and gross from 108 to 64.8, so the differences
  // are -40 and -43.2. The quantity goes from 5 to 3, a difference of -2.
  UpdateFlat(otCrtSubrecord, line->Before()->Id(),
             {{CRTSUBRECORD_NET_VALUE, "100"}, {CRTSUBRECORD_GROSS_VALUE, "108"}});
  UpdateFlat(otCrtSubrecord, line->After()->Id(), {{CRTSUBRECORD_NET_VALUE, "60"}, {CRTSUBRECORD_GROSS_VALUE, "64.8"}});
  UpdateFlat(otProductQuantity, line->Before()->QuantityPart()->Id(), {{PRODUCTQUANTITY_VALUE, "5"}});
  UpdateFlat(otProductQuantity, line->After()->QuantityPart()->Id(), {{PRODUCTQUANTITY_VALUE, "3"}});
  // Changed on the after side alone, so the unit in the result tells which side it was read from.
  UpdateFlat(otProduct, line->After()->Product()->Id(), {{PRODUCT_UNIT_TYPE, "bochenek"}});
  UpdateFlat(otCrtDocumentData, correction->CorrectionData()->Id(), {{CRTDOCUMENTDATA_CI_SERIAL_NO, "FV/999/2099"}});
  UpdateFlat(otBasicInvoiceData, correction->InvoiceData()->Id(), {{BASICINVOICEDATA_CALC_MODE, "1"}});

  const std::vector<TResultRow> rows = RowsOfNumber(53, "KOR/1/2024");
  ASSERT_EQ(rows.size(), 2u);
  const TResultRow& row = rows[0];
  EXPECT_EQ(row.at(213), "Chleb żytni");
  EXPECT_EQ(row.at(1123), "Korekta ilości");
  EXPECT_EQ(row.at(214), "-2");
  EXPECT_EQ(row.at(464), "bochenek") << "the unit after the correction";
  EXPECT_EQ(row.at(215), "-40");
  // In mode 1 just the net difference is filled; tax and gross of the line are written as 0, not
  // as empty texts.
  EXPECT_EQ(row.at(216), "0");
  EXPECT_EQ(row.at(217), "0");
  // Equals the first line's difference, so the second line, whose quantity did not change, adds
  // nothing to the total.
  EXPECT_EQ(row.at(1873), "-40");
  EXPECT_EQ(row.at(642), "FV/999/2099") << "the number as stored, though no invoice has it";
  EXPECT_EQ(rows[1].at(214), "0");

  // The same stored values in mode 2: now gross carries the difference, 64.8 - 108 = -43.2, and
  // net is 0.
  UpdateFlat(otBasicInvoiceData, correction->InvoiceData()->Id(), {{BASICINVOICEDATA_CALC_MODE, "2"}});
  const TResultRow byGross = RowsOfNumber(53, "KOR/1/2024")[0];
  EXPECT_EQ(byGross.at(215), "0");
  EXPECT_EQ(byGross.at(217), "-43.2");
  EXPECT_EQ(byGross.at(1875), "-43.2");
}

} // namespace
