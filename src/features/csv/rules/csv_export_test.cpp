// Tests of the export through the CSV list selects over a store, and of the configuration.
#include "core/base/string_conversion.h"
#include "core/basics/date_time.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/csv/rules/csv_configuration.h"
#include "features/csv/rules/csv_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tvx::queries::testing::TCompanyBuilder;

// Exports customers and products from a store as CSV lines and compares them with literal texts,
// then checks the built-in configuration. In the first fixture two items of one utility are
// pointed at the customers' and products' selects; a test fills the store, sets options on the
// utility, ticks columns on an item and exports. The items take those options at export time, so a
// test can change them between two exports. The second fixture works on the shared utility that
// CsvExchangeUtility returns, which has to be reset around each test because changes to it
// persist.
class CsvExport : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    FCustomers = FUtility.AddItem(otCustomer);
    FCustomers->FQueryId = TSelectId::siCustomersCsv;
    FProducts = FUtility.AddItem(otProduct);
    FProducts->FQueryId = TSelectId::siProductsCsv;
  }
  // A listed customer with the properties set; its id.
  uint32_t AddCustomer(const std::string& name, const std::string& address,
                       const std::vector<std::pair<uint16_t, std::string>>& values = {}) {
    // The builder takes the name and address; further properties are written afterwards under the
    // id it gives, since UpdateFlat needs an existing customer. With no values the update is
    // skipped.
    TCompanyBuilder company(Dbstorage::DBStorage());
    const uint32_t id = company.CustomerId(company.AddCustomer({name, address, ""}));
    if (!values.empty()) UpdateFlat(otCustomer, id, values);
    return id;
  }
  std::vector<std::string> Export(TCsvExchangeItem& item, std::vector<unsigned> columns) {
    // Ticks stay on an item from one export to the next, so without clearing them a second call in
    // the same test would add its columns to the earlier ones.
    item.ClearSelection();
    for (unsigned id : columns) item.SelectColumn(id);
    std::vector<std::string> lines;
    item.Export(lines);
    return lines;
  }

  TCsvExchangeUtility FUtility;
  TCsvExchangeItem* FCustomers = nullptr;
  TCsvExchangeItem* FProducts = nullptr;
};

TEST_F(CsvExport, WritesDatesByThePatternAndZeroDatesEmpty) {
  AddCustomer("Jan", "", {{CUSTOMER_ID_DATE, "2024-01-31"}});
  AddCustomer("Ewa", "", {{CUSTOMER_ID_DATE, ""}});
  FUtility.FHeadingRow = false;
  struct Case {
    const char* Pattern;
    const char* Date;
  };
  // The pattern's letters count in either case, "yy" gives two digits of the year, and an empty
  // pattern falls back to yyyy-mm-dd. Ewa's empty date leaves an empty cell under every pattern,
  // so her row is "Ewa," and the rows stay equally long.
  for (const Case& c : {Case{"dd-mm-yyyy", "31-01-2024"}, Case{"YYYYMMDD", "20240131"}, Case{"", "2024-01-31"},
                        Case{"mm/dd/yy", "01/31/24"}}) {
    FUtility.FDateFormat = c.Pattern;
    EXPECT_EQ(Export(*FCustomers, {CUSTOMER_NAME, CUSTOMER_ID_DATE}),
              (std::vector<std::string>{std::string("Jan,") + c.Date, "Ewa,"}))
        << c.Pattern;
  }
}

TEST_F(CsvExport, WritesAmountsWithTheDecimalSeparator) {
  TCompanyBuilder company(Dbstorage::DBStorage());
  company.AddProduct({"Chleb", "szt.", Currency::FromCents(1250), 23, 2, false, std::nullopt});
  FUtility.FHeadingRow = false;
  // With ";" between cells a decimal comma needs no quotes, so both passes of the loop can expect
  // bare numbers.
  FUtility.FSeparator = ';';
  for (char separator : {',', '.'}) {
    FUtility.FDecimalSeparator = separator;
    const std::vector<std::string> lines = Export(*FProducts, {PRODUCT_NAME, PRODUCT_NET_PRICE, PRODUCT_TAX_RATE});
    ASSERT_EQ(lines.size(), 1u);
    // 1250 cents come out as 12,50 or 12.50. The rate is held as 23 and exported as a fraction,
    // 0,23 or 0.23.
    EXPECT_EQ(lines[0], separator == ',' ? "Chleb;12,50;0,23" : "Chleb;12.50;0.23");
  }
}

// Prices of 10^13 go out to the grosz, net and gross: a double would keep 15 of their digits.
TEST_F(CsvExport, WritesLargePricesToTheGrosz) {
  TCompanyBuilder company(Dbstorage::DBStorage());
  // Net is 10000000000000.01; 23% on top gives 12300000000000.0123, rounded to .01. The second
  // product's gross is 12299999999999.9877, rounded to .99.
  company.AddProduct({"Dźwig", "szt.", Currency::FromCents(1000000000000001), 23, 2, false, std::nullopt});
  company.AddProduct({"Statek", "szt.", Currency::FromCents(999999999999999), 23, 2, false, std::nullopt});
  FUtility.FHeadingRow = false;
  FUtility.FSeparator = ';';
  FUtility.FDecimalSeparator = '.';
  std::vector<std::string> lines = Export(*FProducts, {PRODUCT_NAME, PRODUCT_NET_PRICE, PRODUCT_GROSS_PRICE});
  // Sorting makes the comparison independent of the order in which the select returns the
  // products.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Dźwig;10000000000000.01;12300000000000.01",
                                             "Statek;9999999999999.99;12299999999999.99"}));
}

TEST_F(CsvExport, FlattensLineBreaksOnlyInLongTextsAndCaptions) {
  AddCustomer("Firma\r\nDruga", "ul. Długa 1\r\n00-001 Warszawa");
  FUtility.FHeadingRow = true;
  FUtility.FFlattenMultiLineText = true;
  std::vector<std::string> lines = Export(*FCustomers, {CUSTOMER_NAME, CUSTOMER_ADDRESS});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Imię/nazwisko/nazwa,Adres");
  // The name keeps its line break inside quotes even with flattening on. In the address the CR LF
  // pair turns into one space, after which the cell needs no quotes.
  EXPECT_EQ(lines[1], "\"Firma\r\nDruga\",ul. Długa 1 00-001 Warszawa");
  FUtility.FFlattenMultiLineText = false;
  lines = Export(*FCustomers, {CUSTOMER_NAME, CUSTOMER_ADDRESS});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\"Firma\r\nDruga\",\"ul. Długa 1\r\n00-001 Warszawa\"");
}

// The missing column is dropped from the heading and from the rows alike, with no empty cell in
// its place, so the captions still stand over their values.
TEST_F(CsvExport, LeavesOutAColumnTheSelectLacks) {
  AddCustomer("Jan", "Kraków");
  AddCustomer("Ewa", "Łódź");
  // 1793 is a document column: the customers' select has none.
  EXPECT_EQ(Export(*FCustomers, {CUSTOMER_NAME, 1793, CUSTOMER_ADDRESS}),
            (std::vector<std::string>{"Imię/nazwisko/nazwa,Adres", "Jan,Kraków", "Ewa,Łódź"}));
}

TEST_F(CsvExport, WritesNothingWhenNotExportableOrNothingSelected) {
  AddCustomer("Jan", "Kraków");
  // The line already in the vector shows that a refused export neither clears nor extends it. The
  // first call has nothing ticked; the second has a column ticked but FCanExport off, so each
  // condition is tried by itself.
  std::vector<std::string> lines{"kept"};
  FCustomers->ClearSelection();
  FCustomers->Export(lines);
  FCustomers->SelectColumn(CUSTOMER_NAME);
  FCustomers->FCanExport = false;
  FCustomers->Export(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept"}));
}

TEST_F(CsvExport, ReportsTheFirstCharacterTheCharsetLacks) {
  AddCustomer("Jan", "Kraków");
  AddCustomer("Ewa", "ul. 日本");
  AddCustomer("Ola", "ul. 中国");
  FUtility.FCharset = static_cast<uint32_t>(CharsetToCode("windows-1250"));
  FCustomers->ClearSelection();
  FCustomers->SelectColumn(CUSTOMER_NAME);
  FCustomers->SelectColumn(CUSTOMER_ADDRESS);
  std::vector<std::string> lines;
  const tvx::csv::TCsvExportReport report = FCustomers->Export(lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Jan,Krak\xF3w");
  EXPECT_EQ(lines[2], "Ewa,ul. ??");
  ASSERT_TRUE(report.Loss);
  EXPECT_EQ(report.Loss->Line, 3u); // the heading is line 1
  EXPECT_EQ(report.Loss->Column, "Adres");

  FUtility.FCharset = tvx::csv::kUtf8Charset;
  lines.clear();
  EXPECT_FALSE(FCustomers->Export(lines).Loss);
}

// --- the configuration

class CsvConfiguration : public ::testing::Test {
protected:
  // Resetting before the test as well as after it keeps changes made elsewhere in the same process
  // out of the checks on defaults.
  void SetUp() override { tvx::csv::ResetCsvExchangeUtility(); }
  void TearDown() override { tvx::csv::ResetCsvExchangeUtility(); }
};

TEST_F(CsvConfiguration, HoldsTheTwentyFourKindsInOrder) {
  const TCsvExchangeUtility* utility = CsvExchangeUtility();
  // The two tables are read by position: item 0 pairs select 18 with object type 16. Adding or
  // moving a kind means changing both.
  const uint32_t selects[] = {18, 19, 46, 47, 50, 51, 52, 49, 53, 54, 48, 55,
                              94, 62, 63, 64, 70, 71, 72, 77, 88, 90, 89, 91};
  const uint16_t types[] = {16, 17, 28, 28, 45, 35, 32, 28, 58, 44, 28, 38,
                            86, 52, 52, 51, 61, 61, 66, 72, 81, 81, 84, 84};
  // The count is asserted first because the loop indexes the items and both tables up to 23.
  ASSERT_EQ(utility->Count(), 24u);
  for (uint32_t i = 0; i < 24; ++i) {
    const TCsvExchangeItem* item = utility->Item(i);
    EXPECT_EQ(ToNumber(item->FQueryId), selects[i]) << i;
    EXPECT_EQ(ToNumber(item->FObjectType), types[i]) << i;
    EXPECT_EQ(item->FCanImport, i < 2) << i;
    EXPECT_TRUE(item->FCanExport) << i;
    EXPECT_FALSE(item->FPossibleColumns.IsEmpty()) << i;
    EXPECT_EQ(item->FUtility, utility);
  }
  EXPECT_EQ(utility->FSeparator, ',');
  EXPECT_EQ(utility->FDecimalSeparator, '.');
  EXPECT_EQ(utility->FDateFormat, "YYYYMMDD");
  EXPECT_EQ(utility->FCharset, 12u);
  EXPECT_EQ(utility->FImportMode, tvx::csv::cimReplaceAll);
}

TEST_F(CsvConfiguration, TicksTheDefaultSets) {
  const TCsvExchangeUtility* utility = CsvExchangeUtility();
  const TCsvExchangeItem* customers = utility->Item(0);
  EXPECT_EQ(customers->FSelectedColumns.Count(), 22u);
  // The ticked ids are kept in ascending order, whereas the possible columns keep the table's
  // order, where 439 comes fifth.
  EXPECT_TRUE(std::is_sorted(customers->FSelectedColumns.begin(), customers->FSelectedColumns.end()));
  EXPECT_EQ(customers->FSelectedColumns.At(0), 422u);
  EXPECT_EQ(customers->FSelectedColumns.At(21), 446u);
  EXPECT_EQ(customers->FPossibleColumns.At(4), 439u); // the window lists them in the table's order

  // The VAT invoices show 8 of the 12 document ticks; 642, 713, 743 and 744 are ticked unseen.
  const TCsvExchangeItem* invoices = utility->Item(2);
  EXPECT_EQ(invoices->FSelectedColumns.Count(), 12u);
  std::size_t shown = 0;
  // A tick counts as shown when its id is among the possible columns: 12 ticks less the 4 hidden
  // ones leave 8.
  for (unsigned id : invoices->FSelectedColumns) shown += invoices->FPossibleColumns.Contains(id) ? 1 : 0;
  EXPECT_EQ(shown, 8u);
  EXPECT_TRUE(std::is_sorted(invoices->FSelectedColumns.begin(), invoices->FSelectedColumns.end()));
  for (unsigned hidden : {642u, 713u, 743u, 744u}) EXPECT_FALSE(invoices->FPossibleColumns.Contains(hidden));

  // Rows sharing their columns: 14 and 15, 17 and 18, 21 and 22, 23 and 24.
  for (auto [a, b] : {std::pair{13u, 14u}, std::pair{16u, 17u}, std::pair{20u, 21u}, std::pair{22u, 23u}}) {
    // The pairs are zero-based, so 13 and 14 are rows 14 and 15. Such rows differ by their select,
    // not by their columns.
    EXPECT_EQ(utility->Item(a)->FPossibleColumns, utility->Item(b)->FPossibleColumns);
    EXPECT_NE(utility->Item(a)->FQueryId, utility->Item(b)->FQueryId);
  }
}

TEST_F(CsvConfiguration, ASecondCallReturnsTheSameUtilityWithItsLastOptions) {
  TCsvExchangeUtility* first = CsvExchangeUtility();
  first->FDecimalSeparator = ',';
  first->Item(1)->ClearSelection();
  first->Item(1)->SelectColumn(PRODUCT_NAME);
  TCsvExchangeUtility* second = CsvExchangeUtility();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->FDecimalSeparator, ',');
  EXPECT_EQ(second->Item(1)->FSelectedColumns.Values(), (std::vector<unsigned>{PRODUCT_NAME}));
}

} // namespace
