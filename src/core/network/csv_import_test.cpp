// Tests of the CSV import of customers and products into their dictionaries, through requests to
// the program server.
#include "core/base/locale_conv.h"
#include "core/base/md5.h"
#include "core/basics/date_time.h"
#include "core/network/client.h"
#include "core/network/database_client.h"
#include "core/network/testing/business_server_test.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qmdataspace;
using tvx::network::testing::TItems;

namespace {

const std::string kCustomerColumns = std::to_string(CUSTOMER_NAME) + ";" + std::to_string(CUSTOMER_NIP);
const std::string kProductKeys = std::to_string(PRODUCT_NAME) + ";" + std::to_string(PRODUCT_UNIT_TYPE);

class CsvImport : public tvx::network::testing::TBusinessServerTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    TBusinessServerTest::SetUp();
    FClock.emplace(kClockPort, [] { return EncodeDate(2026, 6, 1); });
  }
  void TearDown() override {
    FClock.reset();
    TBusinessServerTest::TearDown();
  }
  // The answer to an import of `csv` with the columns into the dictionary of the type.
  static std::string Import(TObjectType type, const std::string& columns, const std::string& csv, int mode,
                            TItems options = {}) {
    TItems items{{"action", "15"},
                 {"csvdata", csv},
                 {"columns", columns},
                 {"objecttype", std::to_string(ToNumber(type))},
                 {"csvimportmode", std::to_string(mode)}};
    items.insert(items.end(), options.begin(), options.end());
    return Send(items);
  }
  static std::vector<std::unique_ptr<TCustomer>> ListedCustomers() {
    std::vector<std::unique_ptr<TCustomer>> all;
    for (uint32_t id : Listed(otCustomersDirItem)) all.push_back(Loaded<TCustomer>(id));
    return all;
  }
  static std::unique_ptr<TProduct> OnlyProduct() {
    const std::vector<uint32_t> ids = Listed(otProductsDirItem);
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? std::make_unique<TProduct>() : Loaded<TProduct>(ids.front());
  }
};

// A server whose store operations fail at the n-th new entry.
class TFailingServer : public Network::TDBServer {
public:
  explicit TFailingServer(int failAt) : FFailAt(failAt) {}
  std::string Send(const TItems& items) {
    return tvx::network::testing::WithoutFailureText(tvx::network::testing::SendRequest(*this, items));
  }

protected:
  void InsertCsvEntry(TBasicDataObject& object) override {
    if (++FInserts == FFailAt) throw EServerError(ERROR_DUPLICATED_OBJECT);
    TDBServer::InsertCsvEntry(object);
  }

private:
  int FFailAt;
  int FInserts = 0;
};

std::string Rows(int count, int firstNumber = 0) {
  std::string csv;
  for (int i = 0; i < count; ++i) csv += "Firm " + std::to_string(firstNumber + i) + ",\r\n";
  return csv;
}

} // namespace

TEST_F(CsvImport, AtMostAMillionRowsAndAHeading) {
  // A million rows and a heading, ending with CR LF: its empty last line is one past the limit.
  const std::string heading = "Name,NIP\r\n";
  EXPECT_EQ(Failure(Import(otCustomer, kCustomerColumns, heading + Rows(Network::kCsvImportLineLimit - 1), 1,
                           {{"csvincludesheaders", ""}})),
            "FAIL\r\n27");
  EXPECT_TRUE(Listed(otCustomersDirItem).empty());
  // More than the 5000 rows of a file that older versions took.
  const std::string full = heading + Rows(5001) + "Last,";
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, full, 1, {{"csvincludesheaders", ""}}), "5002");
  // Without the heading flag the heading is a customer of its own.
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, full, 1), "5003");
}

TEST_F(CsvImport, ATextFarPastTheLineCapIsRefusedAtTheLinePastIt) {
  std::string csv;
  for (uint32_t i = 0; i < 3 * Network::kCsvImportLineLimit; ++i) csv += "x\r\n";
  EXPECT_EQ(Failure(Import(otCustomer, std::to_string(CUSTOMER_NAME), csv, 1)), "FAIL\r\n27");
  EXPECT_TRUE(Listed(otCustomersDirItem).empty());
}

// A value longer than its column keeps is refused, naming the line its record starts on and the
// column, and nothing of the import is stored; a short text counts each CR LF as the blank it keeps.
TEST_F(CsvImport, AValueTooLongForItsColumnIsRefusedNamingLineAndColumn) {
  const std::uint32_t active = GTL_GetActiveShell();
  const std::uint32_t polish = GTL_CreateNewShell();
  GTL_ActivateShell(polish);
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202})) << "the Polish texts";
  const std::string fits(255, '7'); // the most a NIP (a short text) keeps
  struct TCase {
    const char* why;
    std::string csv;
    std::string answer; // the import's count, or a part of its failure text
  } cases[] = {
      {"a NIP of 255 bytes", "B,1\r\nC," + fits + "\r\n", "2"},
      {"a NIP of 256 bytes in line 3", "B,1\r\nC,2\r\nD," + fits + "7\r\n", "w wierszu 3, w kolumnie 2 "},
      {"a name of 65 536 bytes", std::string(65536, 'n') + ",1\r\n", "w wierszu 1, w kolumnie 1 "},
      {"a quoted NIP over two lines keeping 256 bytes", "B,1\r\nC,\"" + fits.substr(1) + "\r\n7\"\r\n",
       "w wierszu 2, w kolumnie 2 "},
      {"one keeping 255 bytes, 256 with its CR LF", "B,1\r\nC,\"" + fits.substr(2) + "\r\n7\"\r\n", "2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string answer = Import(otCustomer, kCustomerColumns, c.csv, 1);
    if (c.answer.size() == 1) {
      EXPECT_EQ(answer, c.answer);
      continue;
    }
    EXPECT_EQ(Failure(answer), "FAIL\r\n46");
    EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
    EXPECT_EQ(Listed(otCustomersDirItem).size(), 2u) << "the last import's two stay as they were";
  }
  GTL_ActivateShell(active);
  GTL_FreeShell(polish);
}

TEST_F(CsvImport, RefusedRequestsStoreNothing) {
  auto kept = Customer("Kept");
  StoreEntry(*kept);
  struct TCase {
    const char* why;
    TObjectType type;
    std::string columns, csv, code;
  } cases[] = {
      {"a row with a value too few, after valid rows", otCustomer, kCustomerColumns, "A,1\r\nB,2\r\nC\r\n", "25"},
      {"the name column missing", otCustomer, std::to_string(CUSTOMER_NIP), "1\r\n", "24"},
      {"the product's unit missing", otProduct, std::to_string(PRODUCT_NAME), "Pen\r\n", "24"},
      {"a type without a dictionary", otCurrency, std::to_string(CURRENCY_ISO), "EUR\r\n", "15"},
      {"a type without a table", ObjectTypeOf(9999), "1", "x\r\n", "5"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Failure(Import(c.type, c.columns, c.csv, 1)), "FAIL\r\n" + c.code) << c.why;
  EXPECT_EQ(Failure(Send({{"action", "15"}, {"csvdata", "A\r\n"}, {"objecttype", "16"}})), "FAIL\r\n7");
  EXPECT_EQ(Listed(otCustomersDirItem), std::vector<uint32_t>{kept->Id()});
}

TEST_F(CsvImport, DuplicateRowsAndEntriesByMode) {
  auto firm = Customer("Firm", "123-456-32-18");
  auto twin = Customer("Firm twin", "PL1234563218");
  auto shop = Customer("Shop");
  StoreEntry(*firm);
  StoreEntry(*twin);
  StoreEntry(*shop);
  // Two rows of one customer (by NIP) are one; a new customer and one of the dictionary's.
  const std::string csv = "New,9876543210\r\nnew again,987-654-32-10\r\nFirm renamed,1234563218\r\n";
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, csv, 2), "1") << "only the new customer";
  EXPECT_EQ(ListedCustomers().back()->Name.Value(), "New");
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, "Firm renamed,1234563218\r\nNobody,\r\n", 3), "2")
      << "both entries of the NIP updated, a row without duplicate skipped";
  auto customers = ListedCustomers();
  ASSERT_EQ(customers.size(), 4u);
  EXPECT_EQ(customers[0]->Name.Value(), "Firm renamed");
  EXPECT_EQ(customers[1]->Name.Value(), "Firm renamed");
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, "shop,\r\nOther,\r\n", 4), "2");
  EXPECT_EQ(ListedCustomers().size(), 5u);
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, "Shop,\r\n", 7), "0") << "an unknown mode stores nothing";
}

// Asked for them, the answer names the line of every row left out, by the reason: a row that an
// earlier row repeats, a row of "add new" the dictionary has, a row of "update existing" it lacks.
TEST_F(CsvImport, AnswersTheLinesOfTheRowsItLeftOut) {
  StoreEntry(*Customer("Shop"));
  const TItems asked{
      {"csvfieldseparator", ";"}, {"csvincludesheaders", ""}, {std::string(Network::kCsvSkippedRowsKey), ""}};
  const std::string csv = "Name;NIP\r\nNew;\r\nShop;\r\nOther;\r\nnew;\r\n";
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, csv, 2, asked), "2\r\nrepeated=5\r\nexisting=3\r\n");
  EXPECT_EQ(ListedCustomers().size(), 3u);
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, "Name;NIP\r\nShop;\r\nNobody;\r\n", 3, asked), "1\r\nmissing=3\r\n");
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, "Name;NIP\r\nShop;\r\n", 2, asked), "0\r\nexisting=2\r\n");
  // Not asked, the answer is the count alone.
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, csv, 2, {{"csvfieldseparator", ";"}, {"csvincludesheaders", ""}}),
            "0");
}

TEST(CsvImportAnswer, IsReadBackWithItsLines) {
  Network::TCsvImportResult result;
  result.Stored = 12;
  result.Repeated = {3, 7};
  result.Missing = {1000001};
  const Network::TCsvImportResult read = Network::ReadCsvImportAnswer(Network::CsvImportAnswer(result));
  EXPECT_EQ(read.Stored, 12u);
  EXPECT_EQ(read.Repeated, result.Repeated);
  EXPECT_TRUE(read.Existing.empty());
  EXPECT_EQ(read.Missing, result.Missing);
  EXPECT_EQ(Network::ReadCsvImportAnswer("17\r\n").Stored, 17u) << "the answer without the lines";
  EXPECT_EQ(Network::ReadCsvImportAnswer("none\r\nrepeated=x;-2;4\r\nother=5").Skipped(), 1u);
}

TEST_F(CsvImport, UpdateCopiesOnlyWhatTheRowSet) {
  auto firm = Customer("Firm", "1234563218", "", "Receiver");
  firm->Address.SetValue("Street 1");
  firm->Discount.SetValue(0.1);
  firm->ActualRecipients()->Receiver()->Customer()->Address.SetValue("Dock 5");
  StoreEntry(*firm);
  auto pen = Product("Pen");
  pen->TaxRate.SetValue(8);
  pen->CalcBy.SetValue(pcbNet);
  pen->NetPrice.SetValue(Currency::FromCents(1000));
  pen->RecalcPrices();
  StoreEntry(*pen);

  // The receiver's name makes the row the entry's; its address is no column of the file.
  EXPECT_EQ(Import(otCustomer, kCustomerColumns + ";439", "FIRM S.A.,1234563218,receiver\r\n", 3), "1");
  auto customer = Loaded<TCustomer>(firm->Id());
  EXPECT_EQ(customer->Name.Value(), "FIRM S.A.");
  EXPECT_EQ(customer->Address.Value(), "Street 1");
  EXPECT_DOUBLE_EQ(customer->Discount.Value(), 0.1);
  ASSERT_NE(customer->ActualRecipients()->Receiver(), nullptr);
  EXPECT_EQ(customer->ActualRecipients()->Receiver()->Customer()->Name.Value(), "receiver");
  EXPECT_EQ(customer->ActualRecipients()->Receiver()->Customer()->Address.Value(), "Dock 5");
  EXPECT_EQ(Store().Count(otActualRecipient), 1u);

  // A file of name, unit and net price keeps the entry's 8 %; the gross price follows at 8 %.
  EXPECT_EQ(Import(otProduct, kProductKeys + ";" + std::to_string(PRODUCT_NET_PRICE), "Pen;szt;20,00\r\n", 3,
                   {{"csvfieldseparator", ";"}}),
            "1");
  auto product = OnlyProduct();
  EXPECT_DOUBLE_EQ(product->TaxRate.Value(), 8);
  EXPECT_EQ(product->NetPrice.Value(), Currency::FromCents(2000));
  EXPECT_EQ(product->GrossPrice.Value(), Currency::FromCents(2160));
  EXPECT_EQ(product->CalcBy.Value(), pcbNet);
}

TEST_F(CsvImport, AFailureWhileStoringKeepsTheDictionaryAsBefore) {
  auto firm = Customer("Firm", "1234563218", "", "Receiver");
  StoreEntry(*firm);
  auto copy = Customer("Copy held by a document");
  StoreEntry(*copy, /*listed=*/false);
  const uint32_t customersBefore = Store().Count(otCustomer);
  const uint32_t recipientsBefore = Store().Count(otActualRecipient);

  TFailingServer server(/*failAt=*/3);
  const std::string csv = "A,\r\n\"B\",\r\nC,\r\nD,\r\n";
  EXPECT_EQ(server.Send({{"action", "15"},
                         {"csvdata", csv},
                         {"columns", kCustomerColumns},
                         {"objecttype", "16"},
                         {"csvimportmode", "1"}}),
            "FAIL\r\n23");
  EXPECT_EQ(Listed(otCustomersDirItem), std::vector<uint32_t>{firm->Id()});
  EXPECT_EQ(Store().Count(otCustomer), customersBefore);
  EXPECT_EQ(Store().Count(otActualRecipient), recipientsBefore);
  EXPECT_EQ(Loaded<TCustomer>(firm->Id())->ActualRecipients()->Receiver()->Customer()->Name.Value(), "Receiver");

  // Replacing all deletes the entries, not the copies held by documents.
  EXPECT_EQ(Import(otCustomer, kCustomerColumns, csv, 1), "4");
  EXPECT_EQ(Listed(otCustomersDirItem).size(), 4u);
  EXPECT_FALSE(Store().Exists(otCustomer, firm->Id()));
  EXPECT_TRUE(Store().Exists(otCustomer, copy->Id()));
}

TEST_F(CsvImport, ProductPricesPrecisionRateAndBasePrice) {
  const std::string net = std::to_string(PRODUCT_NET_PRICE), gross = std::to_string(PRODUCT_GROSS_PRICE),
                    rate = std::to_string(PRODUCT_TAX_RATE);
  struct TCase {
    std::string columns, row;
    int64_t netCents, grossCents;
    int precision;
    double rate;
    uint32_t calcBy;
  } cases[] = {
      {net, "\"10,5\"", 1050, 1050, 2, 0, pcbNet},
      {net, "\"10,1234\"", 1012, 1012, 4, 0, pcbNet},
      {net + ";" + gross + ";" + rate, "\"10,00\";\"12,30\";\"0,23\"", 1000, 1230, 2, 23, pcbNet},
      {net + ";" + gross + ";" + rate, "\"10,00\";\"12,31\";\"0,23\"", 1001, 1231, 2, 23, pcbGross},
      {gross + ";" + rate, "\"12,30\";0", 1230, 1230, 2, 0, pcbGross},
      {net + ";" + gross, "10;12", 1200, 1200, 2, 0, pcbGross},
      {rate, "-1", 0, 0, 0, -1, pcbGross},
  };
  for (const TCase& c : cases) {
    const std::string columns = kProductKeys + ";" + c.columns;
    ASSERT_EQ(Import(otProduct, columns, "Pen;szt;" + c.row + "\r\n", 1, {{"csvfieldseparator", ";"}}), "1") << c.row;
    auto product = OnlyProduct();
    EXPECT_EQ(product->PricePrecision.Value(), c.precision) << c.row;
    EXPECT_DOUBLE_EQ(product->TaxRate.Value(), c.rate) << c.row;
    EXPECT_EQ(product->CalcBy.Value(), c.calcBy) << c.row;
    if (c.precision == 4) continue;
    EXPECT_EQ(product->GrossPrice.Value(), Currency::FromCents(c.grossCents)) << c.row;
    EXPECT_EQ(product->NetPrice.Value(), Currency::FromCents(c.netCents)) << c.row;
  }
  EXPECT_EQ(OnlyProduct()->Name.Value(), "Pen");
  ASSERT_EQ(Import(otProduct, kProductKeys + ";" + net, "Pen;szt;\"10,1234\"\r\n", 1, {{"csvfieldseparator", ";"}}),
            "1");
  EXPECT_EQ(FloatToStrDot(OnlyProduct()->NetPrice.Value().ToDouble(), -1), "10.1234");
  // A price of four decimals and sixteen digits is kept to its last one.
  ASSERT_EQ(Import(otProduct, kProductKeys + ";" + net + ";" + std::to_string(PRODUCT_TAX_RATE),
                   "Pen;szt;\"123456789012,3456\";\"0,23\"\r\n", 1, {{"csvfieldseparator", ";"}}),
            "1");
  EXPECT_EQ(OnlyProduct()->NetPrice.Value(), Currency::FromRaw(1234567890123456));
  EXPECT_EQ(OnlyProduct()->GrossPrice.Value(), Currency::FromRaw(1518518504851851));
}

TEST_F(CsvImport, AVatRateIsAFractionUpToOneOrASpecialRate) {
  const std::string columns = kProductKeys + ";" + std::to_string(PRODUCT_TAX_RATE);
  // Each fraction comes back as the rate typed in percent: 0.07 × 100 is not 7 in binary.
  const struct {
    const char* value;
    double rate;
  } taken[] = {{"0", 0},       {"0,05", 5}, {"0,07", 7}, {"0,08", 8}, {"0,23", 23},
               {"0,055", 5.5}, {"1", 100},  {"-1", -1},  {"-2", -2},  {"-3", -3}};
  for (const auto& c : taken) {
    ASSERT_EQ(Import(otProduct, columns, std::string("Pen;szt;") + c.value + "\r\n", 1, {{"csvfieldseparator", ";"}}),
              "1")
        << c.value;
    EXPECT_EQ(OnlyProduct()->TaxRate.Value(), c.rate) << c.value;
  }
  const std::uint32_t active = GTL_GetActiveShell();
  const std::uint32_t polish = GTL_CreateNewShell();
  GTL_ActivateShell(polish);
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202})) << "the Polish texts";
  // "23" would be 2300 %, and the net price recomputed from the gross at that rate.
  for (const char* refused : {"23", "1,01", "-4", "-0,5"}) {
    const std::string answer = Import(otProduct, columns, std::string("Pen;szt;0,23\r\nPencil;szt;") + refused + "\r\n",
                                      1, {{"csvfieldseparator", ";"}});
    EXPECT_EQ(Failure(answer), "FAIL\r\n48") << refused;
    for (const std::string& part : {std::string("wierszu 2"), std::string("„VAT%”"), "„" + std::string(refused) + "”"})
      EXPECT_NE(answer.find(part), std::string::npos) << refused << ": " << answer;
  }
  // The refused imports stored nothing: the product of the last taken rate is still the only one.
  EXPECT_EQ(OnlyProduct()->TaxRate.Value(), -3);
  GTL_ActivateShell(active);
  GTL_FreeShell(polish);
}

TEST_F(CsvImport, CustomersReceiversAndPayers) {
  const std::string columns = std::to_string(CUSTOMER_NAME) + ";439;442;443;445";
  ASSERT_EQ(Import(otCustomer, columns, "Firm;Warehouse;1;;\r\nShop;Depot;0;Head office;1234563218\r\n", 1,
                   {{"csvfieldseparator", ";"}}),
            "2");
  auto customers = ListedCustomers();
  ASSERT_EQ(customers.size(), 2u);
  const TActualRecipient* receiver = customers[0]->ActualRecipients()->Receiver();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->Customer()->Name.Value(), "Warehouse");
  EXPECT_TRUE(receiver->Use.Value());
  EXPECT_FALSE(customers[1]->ActualRecipients()->Receiver()->Use.Value());
  const TActualRecipient* payer = customers[1]->ActualRecipients()->Payer();
  ASSERT_NE(payer, nullptr);
  EXPECT_EQ(payer->Customer()->Name.Value(), "Head office");
  EXPECT_EQ(payer->Customer()->Nip.Value(), "1234563218");

  // An update by the receiver's name changes the receiver's use and keeps its payer.
  ASSERT_EQ(Import(otCustomer, std::to_string(CUSTOMER_NAME) + ";439;442", "Shop;Depot;1\r\n", 3,
                   {{"csvfieldseparator", ";"}}),
            "1");
  auto shop = Loaded<TCustomer>(customers[1]->Id());
  EXPECT_TRUE(shop->ActualRecipients()->Receiver()->Use.Value());
  ASSERT_NE(shop->ActualRecipients()->Payer(), nullptr);
  EXPECT_EQ(shop->ActualRecipients()->Payer()->Customer()->Name.Value(), "Head office");
}

TEST_F(CsvImport, DatesByTheFormat) {
  const std::string columns = std::to_string(CUSTOMER_NAME) + ";" + std::to_string(CUSTOMER_ID_DATE);
  struct TCase {
    const char* format;
    const char* value;
    const char* date;
  } cases[] = {
      {"", "2024-01-15", "2024-01-15"},           {"DD.MM.YYYY", "15.01.2024", "2024-01-15"},
      {"dd.mm.yy", "15.01.24", "2024-01-15"},     {"DD.MM.YY", "15.01.98", "1998-01-15"},
      {"DD.MM.YY", "15.01.26", "2026-01-15"},     {"DD.MM.YY", "15.01.27", "1927-01-15"},
      {"MM/DD/YYYY", "01/15/2024", "2024-01-15"}, {"DD.MM.YYYY", "", ""},
  };
  for (const TCase& c : cases) {
    ASSERT_EQ(Import(otCustomer, columns, std::string("Person;") + c.value + "\r\n", 1,
                     {{"csvfieldseparator", ";"}, {"csvdateformat", c.format}}),
              "1");
    const TDateTime date = ListedCustomers().front()->IdDate.Value();
    EXPECT_EQ(date == 0 ? std::string() : DateToIsoStr(date), c.date) << c.format << " " << c.value;
  }
}

// A value that does not read as its column's type would be stored as another value or none: the
// import is refused, naming the line (the heading counted), the column and the value, and stores
// nothing.
TEST_F(CsvImport, AValueNotOfItsColumnsTypeIsRefusedNamingLineColumnAndValue) {
  const std::uint32_t active = GTL_GetActiveShell();
  const std::uint32_t polish = GTL_CreateNewShell();
  GTL_ActivateShell(polish);
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202})) << "the Polish texts";
  const std::string net = std::to_string(PRODUCT_NET_PRICE);
  const std::string date = std::to_string(CUSTOMER_ID_DATE);
  struct TCase {
    TObjectType type;
    std::string columns, format, row;
    const char* named; // the column's caption in the message
  } cases[] = {
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt;12,5x", "Cena netto"},
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt;1.234,50", "Cena netto"},
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt;abc", "Cena netto"},
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt; 12", "Cena netto"},
      {otProduct, kProductKeys + ";" + std::to_string(PRODUCT_FISCAL), "", "Pen;szt;tak", "Fiskalny"},
      {otCustomer, std::to_string(CUSTOMER_NAME) + ";" + date, "DD.MM.YYYY", "Person;15.01.24", "Data dokumentu"},
      {otCustomer, std::to_string(CUSTOMER_NAME) + ";" + date, "DD.MM", "Person;15.01", "Data dokumentu"},
      {otCustomer, std::to_string(CUSTOMER_NAME) + ";" + date, "DD-MM-YYYY", "Person;30-02-2024", "Data dokumentu"},
      {otCustomer, std::to_string(CUSTOMER_NAME) + ";442", "", "Person;2", "Użyj tego odbiorcy"},
      // What a field of its kind would refuse, never rounded: a fifth price decimal, a discount
      // beyond 0..1 or of more decimals than its percentage keeps, a VAT rate of them.
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt;0,12345", "Cena netto"},
      {otProduct, kProductKeys + ";" + net, "", "Pen;szt;1,99999", "Cena netto"},
      {otProduct, kProductKeys + ";" + std::to_string(PRODUCT_GROSS_PRICE), "", "Pen;szt;0,12346", "Cena brutto"},
      {otProduct, kProductKeys + ";" + std::to_string(PRODUCT_DISCOUNT), "", "Pen;szt;1,5", "Rabat"},
      {otProduct, kProductKeys + ";" + std::to_string(PRODUCT_DISCOUNT), "", "Pen;szt;0,1234567", "Rabat"},
      {otProduct, kProductKeys + ";" + std::to_string(PRODUCT_TAX_RATE), "", "Pen;szt;0,2300001", "VAT%"},
      {otCustomer, std::to_string(CUSTOMER_NAME) + ";" + std::to_string(CUSTOMER_DISCOUNT), "", "Person;2", "Rabat"},
  };
  for (const TCase& c : cases) {
    const std::string filler = c.type == otProduct ? "First;szt;1\r\nSecond;szt;1\r\n" : "First;\r\nSecond;\r\n";
    const std::string answer =
        Import(c.type, c.columns, "Heading\r\n" + filler + c.row + "\r\n", 2,
               {{"csvfieldseparator", ";"}, {"csvdateformat", c.format}, {"csvincludesheaders", ""}});
    EXPECT_EQ(Failure(answer), "FAIL\r\n47") << c.row;
    const std::string value = c.row.substr(c.row.rfind(';') + 1);
    for (const std::string& part : {std::string("wierszu 4"), std::string(c.named), value})
      EXPECT_NE(answer.find(part), std::string::npos) << c.row << ": " << answer;
  }
  EXPECT_TRUE(Listed(otCustomersDirItem).empty());
  EXPECT_TRUE(Listed(otProductsDirItem).empty());
  // A row with a value too few names its line and both counts.
  const std::string answer = Import(otCustomer, kCustomerColumns, "A;1\r\nB\r\n", 1, {{"csvfieldseparator", ";"}});
  EXPECT_EQ(Failure(answer), "FAIL\r\n25");
  EXPECT_NE(answer.find("W wierszu 2 źródłowego CSV podano 1 wartość, a wybrano 2 kolumny"), std::string::npos)
      << answer;
  GTL_ActivateShell(active);
  GTL_FreeShell(polish);
}

// Every refused row is told in one report, by its line and reason, whatever rows lie between;
// the rows that could be taken are not stored either (all or none), in both GUI languages.
TEST_F(CsvImport, EveryRefusedRowIsToldInOneReportAndNothingIsStored) {
  const std::string columns = kProductKeys + ";" + std::to_string(PRODUCT_NET_PRICE);
  const std::string csv = "Good;szt;1\r\nPen;szt;12,5x\r\nAlso good;szt;2\r\nShort;szt\r\nCup;szt;abc\r\n";
  const struct {
    std::initializer_list<int> Parts;
    std::vector<std::string> Told;
  } languages[] = {
      {{10102, 10002, 10202},
       {"Nic nie zostało zaimportowane: w pliku źródłowym CSV są wiersze, których nie można przyjąć (3 wiersze). "
        "Popraw je w pliku i zaimportuj go ponownie:\r\n– W wierszu 2 źródłowego CSV wartość kolumny „Cena netto” "
        "jest niepoprawna: „12,5x”.",
        "\r\n– W wierszu 4 źródłowego CSV podano 2 wartości, a wybrano 3 kolumny.\r\n– W wierszu 5 ", "„abc”"}},
      {{10103, 10003, 10203},
       {"Nothing was imported: the input CSV holds lines that cannot be taken (3 lines).",
        "\r\n– In line 2 of the input CSV", "\r\n– Line 4 of the input CSV holds 2 values for 3 columns chosen.",
        "\r\n– In line 5 "}},
  };
  for (const auto& language : languages) {
    const std::uint32_t active = GTL_GetActiveShell();
    const std::uint32_t shell = GTL_CreateNewShell();
    GTL_ActivateShell(shell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes(std::vector<int>(language.Parts)));
    const std::string answer = Import(otProduct, columns, csv, 2, {{"csvfieldseparator", ";"}});
    EXPECT_EQ(Failure(answer), "FAIL\r\n47") << "the first refused row's code";
    // The message as the client reads it, its lines as they were made.
    std::string told;
    try {
      Network::DatabaseClient().CheckAnswer(answer + "\r\n" + Md5Hex(answer)); // with the digest it came with
    } catch (const std::exception& failure) {
      told = failure.what();
    }
    for (const std::string& part : language.Told) EXPECT_NE(told.find(part), std::string::npos) << part << told;
    EXPECT_EQ(told.find("Nothing was imported."), std::string::npos) << "said once, at the head: " << told;
    EXPECT_TRUE(Listed(otProductsDirItem).empty());
    GTL_ActivateShell(active);
    GTL_FreeShell(shell);
  }
}
