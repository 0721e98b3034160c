// Selects 44 and 103 over the test company: the golden register of February, the rows of March by
// table, document and rate, the tests of the options, the amounts in złoty, the customer written
// whole, and the documents left out only for their currency.
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/invoice_list_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using tvx::queries::testing::TListRow;

constexpr uint32_t kSalesRegister = 44, kForeignCurrency = 103;
// Must equal the number of entries in kRegisterColumns, because the select returns its values as
// one flat list and RegisterRows cuts it into rows by this width.
constexpr std::size_t kColumns = 13;

// The eleven parameters: the period, then the switches of parameters 2 to 9 as "0" and "1" (VAT,
// VAT MP, daily report, correcting and internal invoices; domestic, intra-community, export) and
// the switch leaving out invoices with a printed fiscal receipt.
Strings RegisterParams(const std::string& first, const std::string& last, const std::string& switches = "11111111",
                       bool leaveOutPrinted = false) {
  // The position in this list is the parameter number: 0 and 1 are the dates, the characters of
  // `switches` fill 2 to 9 and the last flag is 10. `switches` therefore needs exactly eight
  // characters; with seven, the receipt flag would land on parameter 9 and the select would refuse
  // the ten parameters.
  Strings params = {first, last};
  for (char c : switches) params.push_back(std::string(1, c));
  params.push_back(leaveOutPrinted ? "1" : "0");
  return params;
}
// Both days belong to the period, which is compared with the VAT date, not with the date of issue
// or of sale.
const Strings kFebruary = RegisterParams("2024-02-01", "2024-02-29");
const Strings kMarch = RegisterParams("2024-03-01", "2024-03-31");

class SalesRegisterSelectTest : public tvx::queries::testing::InvoiceListTest {
protected:
  // The values of the register, row by row.
  static std::vector<Strings> RegisterRows(const Strings& params) {
    const TSelectRequest request = Select(kSalesRegister, params);
    // A non-fatal check, since the fatal assertions of GoogleTest can't be used in a function that
    // returns a value.
    EXPECT_EQ(request.ColumnIds.size(), kColumns);
    std::vector<Strings> rows;
    // Steps over whole rows only: 26 values give rows at 0 and 13, and the loop ends at 26. Values
    // left over after the last full row are dropped without a failure.
    for (std::size_t v = 0; v + kColumns <= request.Values.size(); v += kColumns)
      rows.emplace_back(request.Values.begin() + static_cast<std::ptrdiff_t>(v),
                        request.Values.begin() + static_cast<std::ptrdiff_t>(v + kColumns));
    return rows;
  }
  // The number and the rate of each row.
  static std::vector<std::pair<std::string, std::string>> NumbersAndRates(const Strings& params) {
    std::vector<std::pair<std::string, std::string>> rows;
    // Columns 0 and 9 are the serial number and the VAT rate in the order of kRegisterColumns, so
    // moving a column there means changing these indexes too.
    for (const Strings& row : RegisterRows(params)) rows.emplace_back(row[0], row[9]);
    return rows;
  }
  static std::vector<std::string> Numbers(const Strings& params) {
    std::vector<std::string> numbers;
    // A document has one row per rate and its rows stand together, so comparing with the last
    // number is enough to keep one entry per document. The order stays that of the register; two
    // neighbouring documents with the same number would count as one.
    for (const Strings& row : RegisterRows(params))
      if (numbers.empty() || numbers.back() != row[0]) numbers.push_back(row[0]);
    return numbers;
  }
};

TEST_F(SalesRegisterSelectTest, GoldenRegisterOfFebruary) {
  const TSelectRequest request = Select(kSalesRegister, kFebruary);
  // The ids are in column order, not ascending: the document's totals (874 to 876) stand before
  // the rate and the amounts of that rate (870 to 873).
  EXPECT_EQ(ColumnIds(request),
            (std::vector<uint32_t>{864, 865, 866, 867, 868, 869, 874, 875, 876, 870, 871, 872, 873}));
  EXPECT_EQ(request.ColumnTypes, (Strings{"6", "8", "8", "6", "6", "6", "5", "5", "5", "12", "5", "5", "5"}));
  // The nine values that both rows of the invoice repeat. The totals cover all its rates: net
  // 1500.00 + 45.00 = 1545.00, tax 345.00 + 3.60 = 348.60, gross 1845.00 + 48.60 = 1893.60.
  const Strings first = {
      "FV/0001/02/2024", "2024-02-01",  "2024-02-01", "Hurtownia Łąka", "ul. Świętokrzyska 1 00-001 Warszawa",
      "525-100-20-30",   "1545.000000", "348.600000", "1893.600000"};
  // Takes the row by value, so that `first` stays unchanged and can be used for the next rate.
  auto withRate = [](Strings row, const Strings& rate) {
    row.insert(row.end(), rate.begin(), rate.end());
    return row;
  };
  const std::vector<Strings> golden = {
      withRate(first, {"23.000000", "1500.000000", "345.000000", "1845.000000"}),
      withRate(first, {"8.000000", "45.000000", "3.600000", "48.600000"}),
      {"FV/0002/02/2024", "2024-02-29", "2024-02-29", "Jan Kowalski", "ul. Ogrodowa 7/3 30-001 Kraków", "", "30.850000",
       "7.100000", "37.950000", "23.000000", "30.850000", "7.100000", "37.950000"},
  };
  EXPECT_EQ(RegisterRows(kFebruary), golden);
}

TEST_F(SalesRegisterSelectTest, MarchByTableDocumentAndRateInZloty) {
  using Row = std::pair<std::string, std::string>;
  // The order is that of kRegisterTables: regular invoices, then daily reports, then correcting
  // invoices. That is why RD/1/2024, issued on 31 March, comes before KOR/1/2024, issued on 15
  // March.
  const std::vector<Row> expected = {
      {"FV/0001/03/2024", "0.000000"},  {"FV/0001/03/2024", "-1.000000"}, {"WEW/1/2024", "8.000000"},
      {"FV/0002/03/2024", "23.000000"}, {"FV/0002/03/2024", "8.000000"},  {"FV/0002/03/2024", "0.000000"},
      {"FV/0003/03/2024", "23.000000"}, {"RD/1/2024", "8.000000"},        {"KOR/1/2024", "23.000000"},
      {"KOR/1/2024", "8.000000"},
  };
  EXPECT_EQ(NumbersAndRates(kMarch), expected) << "no pro-forma, duplicate, unnumbered or unrecalculated euro invoice";
  const std::vector<Strings> rows = RegisterRows(kMarch);
  // Has to be fatal, because the checks below index rows up to 9.
  ASSERT_EQ(rows.size(), expected.size());
  // Net 3000 × 4.3215 = 12964.50; tax at 23% is 2981.835, rounded to 2981.84; gross is their sum,
  // 15946.34.
  EXPECT_EQ(rows[6], (Strings{"FV/0003/03/2024", "2024-03-08", "2024-03-08", "Euro Trade GmbH",
                              "Hauptstraße 5 10115 Berlin", "DE123456789", "12964.500000", "2981.840000",
                              "15946.340000", "23.000000", "12964.500000", "2981.840000", "15946.340000"}))
      << "3000 euro at 4.3215";
  // A daily report has no purchaser here, so the three customer columns are empty, yet the row is
  // still written. Tax is 244.00 × 8% = 19.52.
  EXPECT_EQ(rows[7], (Strings{"RD/1/2024", "2024-03-31", "2024-03-31", "", "", "", "244.000000", "19.520000",
                              "263.520000", "8.000000", "244.000000", "19.520000", "263.520000"}));
  // A correcting invoice enters with its differences. The 23% rate did not change but keeps its
  // own row of zeros, while the totals beside it already show the whole correction, which comes
  // from the 8% row alone.
  EXPECT_EQ(rows[8], (Strings{"KOR/1/2024", "2024-03-15", "2024-02-01", "Hurtownia Łąka",
                              "ul. Świętokrzyska 1 00-001 Warszawa", "525-100-20-30", "-22.500000", "-1.800000",
                              "-24.300000", "23.000000", "0.000000", "0.000000", "0.000000"}))
      << "the corrected invoice's date of sale";
  EXPECT_EQ(Strings(rows[9].begin() + 9, rows[9].end()),
            (Strings{"8.000000", "-22.500000", "-1.800000", "-24.300000"}));
}

TEST_F(SalesRegisterSelectTest, DatesOfSaleAndVatDatesByClass) {
  // An invoice whose three dates differ: issued on 31 January, sold on 30 January, VAT date 1
  // February. It must be missing from January and appear in February, with its own dates of issue
  // and sale in the row.
  const std::size_t buyer = Extra->AddCustomer({"Piekarnia Kłos", "ul. Polna 2", "555-666-77-88"});
  const std::size_t hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
  AddExtra(Qmdataspace::dkVatInvoice, buyer, {{hundred, 1}}, [](auto& plan) {
    plan.Number = "FV/0031/01/2024";
    plan.Issued = EncodeDate(2024, 1, 31);
    plan.VatDate = EncodeDate(2024, 2, 1);
    plan.SaleDate = EncodeDate(2024, 1, 30);
  });
  AddExtra(Qmdataspace::dkVatInvoice, buyer, {}, [](auto& plan) { plan.Number = "FV/bez pozycji"; });
  // In the plain test company both dates of the report are 31 March, which would not show where
  // the date of sale is read from. Moving only the one in the report's data part tells them apart.
  UpdateFlat(otDailyReportData, Fetched<Qmdataspace::TDailyReport>(Company.DailyReport)->ReportData()->Id(),
             {{DAILYREPORTDATA_DATE_OF_SALE, "2024-03-30"}});
  EXPECT_EQ(RegisterRows(RegisterParams("2024-01-01", "2024-01-31")), std::vector<Strings>{});
  const std::vector<Strings> february = RegisterRows(kFebruary);
  // The three golden rows of February and the one of the added invoice, which comes last although
  // it was issued first: rows follow the table, not the dates.
  ASSERT_EQ(february.size(), 4u);
  EXPECT_EQ(Strings(february[3].begin(), february[3].begin() + 3),
            (Strings{"FV/0031/01/2024", "2024-01-31", "2024-01-30"}));
  const std::vector<std::string> march = Numbers(kMarch);
  EXPECT_EQ(std::count(march.begin(), march.end(), "FV/bez pozycji"), 0) << "a document without lines gives no row";
  const std::vector<Strings> rows = RegisterRows(kMarch);
  const auto report = std::find_if(rows.begin(), rows.end(), [](const Strings& r) { return r[0] == "RD/1/2024"; });
  ASSERT_NE(report, rows.end());
  EXPECT_EQ(Strings(report->begin() + 1, report->begin() + 3), (Strings{"2024-03-31", "2024-03-30"}))
      << "the report's day as its date of sale";
  // A missing day becomes 0 at either end, with opposite effects: no real VAT day is <= 0, but
  // each one is >= 0.
  EXPECT_EQ(RegisterRows(RegisterParams("2024-02-01", "")), std::vector<Strings>{}) << "no last day lets nothing in";
  EXPECT_EQ(Numbers(RegisterParams("", "2024-02-29")),
            (std::vector<std::string>{"FV/0001/02/2024", "FV/0002/02/2024", "FV/0031/01/2024"}))
      << "no first day has no lower bound";
}

TEST_F(SalesRegisterSelectTest, KindAndTerritorySwitches) {
  // Gives one March invoice each to territories 1 and 2, so that the last three cases can tell the
  // territory switches apart.
  UpdateInvoicePart(otRegularInvoice, Company.Invoices[5], {{BASICINVOICEDATA_TERRITORIALITY, "1"}});
  UpdateInvoicePart(otRegularInvoice, Company.EuroInvoice, {{BASICINVOICEDATA_TERRITORIALITY, "2"}});
  struct Case {
    std::string Switches;
    std::vector<std::string> Numbers;
  };
  // The first five characters choose kinds, the last three territories. The first five cases turn
  // on one kind each with all territories; the next two show that no kind, or no territory, leaves
  // the register empty; the last three turn on one territory each with all kinds.
  const Case cases[] = {
      {"10000111", {"FV/0002/03/2024", "FV/0003/03/2024"}},
      {"01000111", {"FV/0001/03/2024"}},
      {"00100111", {"RD/1/2024"}},
      {"00010111", {"KOR/1/2024"}},
      {"00001111", {"WEW/1/2024"}},
      {"00000111", {}},
      {"11111000", {}},
      {"11111100", {"FV/0001/03/2024", "WEW/1/2024", "RD/1/2024", "KOR/1/2024"}},
      {"11111010", {"FV/0002/03/2024"}},
      {"11111001", {"FV/0003/03/2024"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Numbers(RegisterParams("2024-03-01", "2024-03-31", c.Switches)), c.Numbers) << c.Switches;
}

TEST_F(SalesRegisterSelectTest, LeavesOutOnlyInvoicesWhoseFiscalReceiptWasPrinted) {
  // Both February invoices get a linked receipt, but only the first one's is printed, so a link
  // alone must not leave an invoice out.
  LinkFiscalReceipt(Company.PrintedFiscalReceipt, Company.Invoices[0], otRegularInvoice);
  LinkFiscalReceipt(Company.UnprintedFiscalReceipt, Company.Invoices[1], otRegularInvoice);
  // Links a printed receipt to a document of another table. The select asks about receipts only
  // for regular invoices, so the report and the correcting invoice below must stay in the register
  // even with the option on.
  auto printed = [&](uint32_t documentId, TObjectType documentType) {
    const uint32_t receipt = AddExtra(Qmdataspace::dkFiscalReceipt, 0, {}, [](auto& plan) { plan.Printed = true; });
    LinkFiscalReceipt(receipt, documentId, documentType);
  };
  printed(Company.DailyReport, otDailyReport);
  printed(Company.CrtInvoice, otCrtInvoice);
  EXPECT_EQ(Numbers(RegisterParams("2024-02-01", "2024-02-29", "11111111", true)),
            (std::vector<std::string>{"FV/0002/02/2024"}));
  // The links are still there; with the option off they have no effect.
  EXPECT_EQ(Numbers(kFebruary), (std::vector<std::string>{"FV/0001/02/2024", "FV/0002/02/2024"}));
  const std::vector<std::string> march = Numbers(RegisterParams("2024-03-01", "2024-03-31", "11111111", true));
  EXPECT_EQ(std::count(march.begin(), march.end(), "RD/1/2024"), 1);
  EXPECT_EQ(std::count(march.begin(), march.end(), "KOR/1/2024"), 1);
}

TEST_F(SalesRegisterSelectTest, WritesTheCustomerWholeOnOneLine) {
  // Name and address are made longer than 300 bytes, with letters of more than one byte, so that a
  // cut at 255 bytes or inside a letter would show.
  std::string name = "Spółdzielnia Mleczarska";
  while (name.size() <= 300) name += " „Łąkowa Dolina” oddział";
  std::string address = "ul. Mleczna 1\r\n";
  while (address.size() <= 300) address += "budynek Ω, ";
  const std::size_t dairy = Extra->AddCustomer({name, address, "542-020-30-40"});
  const std::size_t hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
  AddExtra(Qmdataspace::dkVatInvoice, dairy, {{hundred, 1}});
  const std::vector<Strings> rows = RegisterRows(kMarch);
  const auto row = std::find_if(rows.begin(), rows.end(), [](const Strings& r) { return r[0] == "T/1/2024"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ((*row)[3], name);
  // The line break \r\n becomes a single space, not two. "ul. Mleczna 1" has 13 characters and the
  // break 2, so the unchanged rest begins at 15.
  EXPECT_EQ((*row)[4], "ul. Mleczna 1 " + address.substr(15));
  EXPECT_GT((*row)[4].size(), 255u);
}

TEST_F(SalesRegisterSelectTest, ListsTheDocumentsLeftOutOnlyForTheirCurrency) {
  const TSelectRequest march = Select(kForeignCurrency, kMarch);
  EXPECT_EQ(ColumnIds(march), (std::vector<uint32_t>{LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1795, 1858, 326}));
  // Only the euro invoice without recalculation is listed. FV/0003/03/2024 is in euro too, but is
  // recalculated into złoty and so belongs to the register.
  EXPECT_EQ(march.Values, (Strings{"28", std::to_string(Company.EuroInvoicePlain), "FV/0004/03/2024", "2024-03-08",
                                   "2024-03-08", "EUR"}));
  EXPECT_TRUE(Select(kForeignCurrency, kFebruary).Values.empty());
  EXPECT_TRUE(Select(kForeignCurrency, RegisterParams("2024-03-01", "2024-03-31", "01111111")).Values.empty())
      << "a VAT invoice left out by its kind";
  // Both selects share one walk and differ only in the currency test, so with the same parameters
  // a document can't appear in both.
  const std::vector<std::string> numbers = Numbers(kMarch);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "FV/0004/03/2024"), 0);
}

TEST_F(SalesRegisterSelectTest, FailsWithFewerThanElevenParameters) {
  Strings ten = kMarch;
  // Drops only the receipt flag; the ten left are well formed, so the count alone causes the
  // failure.
  ten.pop_back();
  TSelectRequest request;
  EXPECT_EQ(FailureOf(kSalesRegister, ten, &request), ERROR_INVALID_REQUEST);
  // The count is checked before the columns are declared, so a refused request has neither columns
  // nor values.
  EXPECT_TRUE(request.ColumnIds.empty() && request.Values.empty());
  EXPECT_EQ(FailureOf(kForeignCurrency, ten), ERROR_INVALID_REQUEST);
  EXPECT_EQ(FailureOf(kSalesRegister, {}), ERROR_INVALID_REQUEST);
}

} // namespace
