// Exports and imports through the program's server over the test company: what an export writes
// imports back to the same dictionary, bad files are refused naming where, and the files read
// the same in other programs.
#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/base/string_conversion.h"
#include "core/basics/date_time.h"
#include "core/basics/whole_file.h"
#include "core/data/customer.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/network/db_server.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_property.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/csv/rules/csv_exchange.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sends exported CSV lines back through the import and checks that the store ends up with the same
// customers and products, that bad input changes nothing, and that other programs read the same
// cells. SetUp installs the server's handlers and builds a test company; a test then sets options
// on the utility, ticks columns and passes lines from Export to Import. Results are checked by
// exporting again or by loading the listed objects from the store. The last fixture writes exports
// to a temporary folder for Python and LibreOffice. Options and ticks stay in force until changed,
// so export and import must run under the same ones.
const std::vector<unsigned> kCustomerColumns{422, 423, 424, 432, 439, 440, 441, 442, 443, 444, 445,
                                             446, 429, 433, 434, 435, 437, 425, 426, 427, 428, 438};
// The customers' column of the receiver's use flag (no property of the customer).
constexpr unsigned kReceiverUseColumn = 442;
const std::vector<unsigned> kProductColumns{462, 472, 463, 464, 465, 466, 468, 467, 471};

// One customer with every column the customers' item has, payer included.
const char* const kFullCustomerLine =
    "\"Pełna Firma Sp. z o.o.\",\"ul. Pełna 1\r\n00-950 Warszawa\",111-222-33-44,80010112345,"
    "Odbiorca Ś,\"ul. Odbiorcza 2\",222-333-44-55,1,Płatnik Ż,\"ul. Płatnicza 3\",333-444-55-66,0,"
    "\"PL 61 1090 1014 0000 0712 1981 2874\",ABC123456,Prezydent Miasta,15-03-2020,\"0,05\",22 111 22 33,"
    "22 111 22 34,biuro@pelna.pl,www.pelna.pl,\"Uwagi\r\nw dwóch wierszach\"";

class CsvRoundTrip : public tvx::queries::testing::SelectTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // The clock is fixed at noon, half a day past the date, before the company is built, so values
    // that default to the current date don't vary between runs.
    FClock.emplace(kClockPort, [] { return EncodeDate(2024, 4, 2) + 0.5; });
    SelectTest::SetUp();
    // The handlers have to be in place before the first import, which goes through the server; no
    // test installs them for itself.
    Network::TDBServer::InstallProgramHandlers();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    FCustomers = FUtility.AddItem(otCustomer);
    FCustomers->FQueryId = TSelectId::siCustomersCsv;
    FProducts = FUtility.AddItem(otProduct);
    FProducts->FQueryId = TSelectId::siProductsCsv;
    Select(*FCustomers, kCustomerColumns);
    Select(*FProducts, kProductColumns);
  }
  void TearDown() override {
    // The clock port is released after the store is torn down, the reverse of the order in SetUp.
    SelectTest::TearDown();
    FClock.reset();
  }
  static void Select(TCsvExchangeItem& item, const std::vector<unsigned>& columns) {
    item.ClearSelection();
    for (unsigned id : columns) item.SelectColumn(id);
  }
  static std::vector<std::string> Export(TCsvExchangeItem& item) {
    std::vector<std::string> lines;
    item.Export(lines);
    return lines;
  }
  // The failure's message of an import of the lines; empty when it succeeds.
  static std::string ImportFailure(TCsvExchangeItem& item, const std::vector<std::string>& lines) {
    // Only EDatabaseError counts as a refusal. An exception of another type leaves the helper and
    // fails the test, so it can't pass for an expected message.
    try {
      item.Import(lines);
    } catch (const EDatabaseError& e) {
      return e.what();
    }
    return {};
  }
  static std::vector<uint32_t> Listed(TObjectType directoryType) {
    std::vector<uint32_t> ids;
    // A missing directory container gives an empty list. Otherwise property 0 of each directory
    // entry, read as text, is the id of the listed object, ready to be passed to Loaded.
    const Dbstorage::TGlobalContainer* directory = Dbstorage::DBStorage().ContainerByType(directoryType);
    for (uint32_t i = 0; directory && i < directory->Count(); ++i)
      ids.push_back(static_cast<uint32_t>(std::stoul(directory->GetObject(i)->PropertyAt(0)->AsText())));
    return ids;
  }
  template <class T>
  static std::unique_ptr<T> Loaded(uint32_t id) {
    // A new object is filled from the store by its id, so the checks see what was stored and not
    // an object the import worked on. The caller owns the result.
    auto object = std::make_unique<T>();
    object->SetId(id);
    Dbstorage::DBStorage().Fetch(*object);
    return object;
  }

  TCsvExchangeUtility FUtility;
  TCsvExchangeItem* FCustomers = nullptr;
  TCsvExchangeItem* FProducts = nullptr;
};

struct TOptions {
  const char* Charset;
  char Separator;
  char Decimal;
};
// In both cases the decimal separator differs from the cell separator, so amounts need no quotes.
// The second case also sends the Polish letters through a single-byte charset.
const TOptions kOptionCases[] = {{"UTF-8", ',', '.'}, {"windows-1250", ';', ','}};

TEST_F(CsvRoundTrip, CustomersAndProductsComeBackFieldByField) {
  for (const TOptions& o : kOptionCases) {
    SCOPED_TRACE(o.Charset);
    FUtility.FCharset = static_cast<uint32_t>(CharsetToCode(o.Charset));
    FUtility.FSeparator = o.Separator;
    FUtility.FDecimalSeparator = o.Decimal;
    FUtility.FDateFormat = "dd-mm-yyyy";
    FUtility.FFlattenMultiLineText = false;
    FUtility.FHeadingRow = true;
    // One more customer with every column filled in, payer and identity document included.
    FUtility.FImportMode = tvx::csv::cimAddNew;
    {
      // The full line is written with "," between cells and a quoted "0,05", which fits neither
      // option case. A utility of its own reads it, leaving the separators under test alone.
      TCsvExchangeUtility utf8;
      utf8.FDateFormat = "dd-mm-yyyy";
      utf8.FDecimalSeparator = ',';
      // Without a heading row the single line counts as data, hence the expected result of 1.
      utf8.FHeadingRow = false;
      utf8.FImportMode = tvx::csv::cimAddNew;
      TCsvExchangeItem* item = utf8.AddItem(otCustomer);
      Select(*item, kCustomerColumns);
      // The full customer is added in the first pass only. The replacing import of that pass puts
      // it back in the store, so the second pass exports it too, and adding it again would make a
      // duplicate.
      if (o.Separator == ',') {
        EXPECT_EQ(item->Import({kFullCustomerLine}), 1u);
      }
    }
    for (TCsvExchangeItem* item : {FCustomers, FProducts}) {
      const std::vector<std::string> before = Export(*item);
      // Two empty exports would also be equal. More than five lines means the heading and at least
      // five records take part.
      ASSERT_GT(before.size(), 5u);
      FUtility.FImportMode = tvx::csv::cimReplaceAll;
      // The heading line is not counted as a record, so the import returns one less than the
      // number of lines.
      EXPECT_EQ(item->Import(before), before.size() - 1);
      // The whole export must match line by line, so a changed order of records fails as well as a
      // changed value.
      EXPECT_EQ(Export(*item), before);
    }
  }
  // What the lines carry reached the store's objects.
  bool payer = false, receiver = false;
  // These checks run after both option cases, so the objects have been replaced from UTF-8 lines
  // and then from windows-1250 lines.
  for (uint32_t id : Listed(otCustomersDirItem)) {
    const auto customer = Loaded<Qmdataspace::TCustomer>(id);
    const Qmdataspace::TActualRecipientsList* recipients = customer->ActualRecipients();
    if (customer->Name.Value() == "Pełna Firma Sp. z o.o.") {
      EXPECT_EQ(customer->Address.Value(), "ul. Pełna 1\r\n00-950 Warszawa");
      EXPECT_EQ(DateToIsoStr(customer->IdDate.Value()), "2020-03-15");
      // The discount is stored as the fraction in the file, 0.05, unlike the tax rate, which is
      // stored as 23 and written as 0.23.
      EXPECT_DOUBLE_EQ(customer->Discount.Value(), 0.05);
      EXPECT_EQ(customer->Remarks.Value(), "Uwagi\r\nw dwóch wierszach");
      ASSERT_TRUE(recipients && recipients->Payer());
      EXPECT_EQ(recipients->Payer()->Customer()->Name.Value(), "Płatnik Ż");
      // The payer's use flag is the twelfth cell of the full line, "0", while the receiver's, the
      // eighth, is "1".
      EXPECT_FALSE(recipients->Payer()->Use.Value());
      payer = true;
    }
    if (recipients && recipients->Receiver() && customer->Name.Value() == "Hurtownia Łąka") {
      EXPECT_EQ(recipients->Receiver()->Customer()->Name.Value(), "Magazyn centralny Łąka");
      receiver = true;
    }
  }
  // The loop compares fields only on customers it recognises by name. Without these flags a lost
  // customer would go unnoticed.
  EXPECT_TRUE(payer);
  EXPECT_TRUE(receiver);
  bool vat23 = false;
  for (uint32_t id : Listed(otProductsDirItem)) {
    const auto product = Loaded<Qmdataspace::TProduct>(id);
    if (product->Name.Value() != "Śruba M6 ocynkowana") continue;
    EXPECT_DOUBLE_EQ(product->TaxRate.Value(), 23);
    // This price has four decimals, so the round trip must carry its precision too; rounding to
    // the grosz would change it.
    EXPECT_EQ(product->NetPrice.Value(), Currency::FromRaw(1234));
    EXPECT_EQ(product->PricePrecision.Value(), 4);
    vat23 = true;
  }
  EXPECT_TRUE(vat23);
}

// An exported rate is the stored one divided by 100; the import multiplies it back, which in
// binary floating point gives 7.000000000000001 for 0.07 unless the rate is rounded.
TEST_F(CsvRoundTrip, ProductsComeBackAtTheirStoredRates) {
  const double rates[] = {0, 5, 7, 8, 23, TaxRateExempt};
  auto& store = Dbstorage::DBStorage();
  const int32_t listed = 1;
  for (double rate : rates) {
    Qmdataspace::TProduct product;
    // The name carries the rate because a replacing import need not keep ids; the product is found
    // by this text afterwards.
    product.Name.SetValue("Stawka " + FloatToStrDot(rate, -1));
    product.UnitType.SetValue("szt.");
    product.NetPrice.SetValue(Currency::FromCents(10000));
    product.TaxRate.SetValue(rate);
    product.CalcBy.SetValue(Qmdataspace::pcbNet);
    // The prices are recalculated once the net price, the rate and the calculation base are set,
    // and before the product is stored.
    product.RecalcPrices();
    store.InsertTree(product);
    // Inserting stores the product itself; the directory entry is what puts it among the listed
    // ids that the check below goes through.
    store.SaveToDirectory(product, &listed);
  }
  for (const TOptions& o : kOptionCases) {
    SCOPED_TRACE(o.Charset);
    FUtility.FCharset = static_cast<uint32_t>(CharsetToCode(o.Charset));
    FUtility.FSeparator = o.Separator;
    FUtility.FDecimalSeparator = o.Decimal;
    FUtility.FImportMode = tvx::csv::cimReplaceAll;
    const std::vector<std::string> lines = Export(*FProducts);
    EXPECT_EQ(FProducts->Import(lines), lines.size() - 1);
    std::size_t found = 0;
    for (uint32_t id : Listed(otProductsDirItem)) {
      const auto product = Loaded<Qmdataspace::TProduct>(id);
      for (double rate : rates) {
        if (product->Name.Value() != "Stawka " + FloatToStrDot(rate, -1)) continue;
        ++found;
        // The comparison is exact on purpose: EXPECT_DOUBLE_EQ tolerates a few units in the last
        // place and would accept 7.000000000000001 as 7.
        EXPECT_EQ(product->TaxRate.Value(), rate) << product->Name.Value();
        EXPECT_EQ(product->NetPrice.Value(), Currency::FromCents(10000)) << product->Name.Value();
      }
    }
    // Each of the six rates must turn up exactly once, so the count catches both a lost product
    // and a doubled one.
    EXPECT_EQ(found, std::size(rates));
  }
}

TEST_F(CsvRoundTrip, ABadValueRefusesTheImportNamingLineColumnAndValue) {
  FUtility.FDecimalSeparator = ',';
  FUtility.FSeparator = ';';
  FUtility.FDateFormat = "dd-mm-yyyy";
  FUtility.FImportMode = tvx::csv::cimAddAndUpdate;
  // Both exports are taken with the full column sets, before the ticks are narrowed for the cases.
  // The same sets are ticked again at the end, or the comparison would fail on the columns alone.
  const std::vector<std::string> products = Export(*FProducts);
  const std::vector<std::string> customers = Export(*FCustomers);
  Select(*FProducts, {PRODUCT_NAME, PRODUCT_UNIT_TYPE, PRODUCT_NET_PRICE, PRODUCT_FISCAL});
  Select(*FCustomers, {CUSTOMER_NAME, CUSTOMER_ID_DATE, kReceiverUseColumn});
  struct Case {
    TCsvExchangeItem* Item;
    std::string Line;
    std::vector<std::string> Named; // what the message must hold
  };
  // The cases cover a stray letter, a thousands point, plain text, a word for a flag, a date in
  // another pattern, a day that doesn't exist, a flag other than 0 or 1, and a row of two cells
  // where three are ticked.
  const std::vector<Case> cases{
      {FProducts, "Nowy;szt.;12,5x;0", {"4", "Cena netto", "12,5x"}},
      {FProducts, "Nowy;szt.;1.234,50;0", {"4", "Cena netto", "1.234,50"}},
      {FProducts, "Nowy;szt.;abc;0", {"4", "abc"}},
      {FProducts, "Nowy;szt.;12,50;tak", {"4", "Fiskalny", "tak"}},
      {FCustomers, "Nowy;2024-01-31;0", {"4", "Data dokumentu tożsamości", "2024-01-31"}},
      {FCustomers, "Nowy;31-02-2024;0", {"4", "31-02-2024"}},
      {FCustomers, "Nowy;31-01-2024;2", {"4", "Użyj tego odbiorcy"}},
      {FCustomers, "Nowy;31-01-2024", {"4", "2", "3"}}, // a short row: the line and both counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const std::vector<std::string> lines{"heading;a;b;c", "Pierwszy;szt.;1,00;0", "Drugi;szt.;2;1", c.Line};
    std::vector<std::string> customerLines{"heading;a;b", "Pierwszy;;0", "Drugi;01-02-2024;1", c.Line};
    const std::string message = ImportFailure(*c.Item, c.Item == FProducts ? lines : customerLines);
    ASSERT_FALSE(message.empty());
    for (const std::string& part : c.Named) EXPECT_NE(message.find(part), std::string::npos) << message;
    // A bare "4" could also match a digit elsewhere in the message, so the number is checked once
    // more together with its word.
    EXPECT_NE(message.find("wierszu 4"), std::string::npos) << message;
  }
  Select(*FProducts, kProductColumns);
  Select(*FCustomers, kCustomerColumns);
  // Neither dictionary may differ from its state before the eight refused imports, though each of
  // them began with two valid records.
  EXPECT_EQ(Export(*FProducts), products);
  EXPECT_EQ(Export(*FCustomers), customers);
}

TEST_F(CsvRoundTrip, ALineNotInTheCharsetIsRefusedBeforeSending) {
  const std::vector<std::string> before = Export(*FCustomers);
  Select(*FCustomers, {CUSTOMER_NAME});
  FUtility.FCharset = tvx::csv::kUtf8Charset;
  // "Łąka" written in Windows-1250 and read as UTF-8.
  EXPECT_THROW(FCustomers->Import({"Nazwa", "Firma", "\xA3\xB9ka"}), tvx::csv::ECsvInvalidText);
  Select(*FCustomers, kCustomerColumns);
  // The valid record "Firma" ahead of the bad line must not have been stored either.
  EXPECT_EQ(Export(*FCustomers), before);
}

TEST_F(CsvRoundTrip, MoreThanFiveThousandLinesImport) {
  Select(*FCustomers, {CUSTOMER_NAME, CUSTOMER_NIP});
  std::vector<std::string> lines{"Nazwa,NIP"};
  // The trailing comma gives the row its second cell, an empty tax number. Without it the row
  // would be shorter than the two ticked columns and be refused.
  for (int i = 0; i < 5001; ++i) lines.push_back("Firma " + std::to_string(i) + ",");
  FUtility.FImportMode = tvx::csv::cimReplaceAll;
  EXPECT_EQ(FCustomers->Import(lines), 5001u);
  // In replace mode the listed customers are exactly those of the file; the test company's own are
  // no longer listed.
  EXPECT_EQ(Listed(otCustomersDirItem).size(), 5001u);
}

// --- read by other programs

std::string RunCapturing(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  // The output is appended by the number of bytes read, since a block from fread has no
  // terminating zero.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  // A command that was killed or returned a nonzero status has its output marked with the status,
  // so partial output isn't taken for a result. Its error stream is captured only if the command
  // redirects it.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output = "FAILED(" + std::to_string(status) + "): " + output;
  return output;
}

// Prints each cell of a CSV file on a line of its own, its bytes as hexadecimal, rows ended by "-".
const char* const kPythonCells = "import csv,sys\n"
                                 "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                                 "  for row in csv.reader(f, delimiter=sys.argv[3]):\n"
                                 "    for cell in row: print(cell.encode('utf-8').hex())\n"
                                 "    print('-')\n";

std::vector<std::vector<std::string>> ParseCells(const std::string& printed) {
  // One row is open from the start and each "-" opens the next, so the last one is left empty and
  // dropped at the end. For example "61", "62", "-" on three lines give one row with "a" and "b".
  std::vector<std::vector<std::string>> rows(1);
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
    // An empty line is an empty cell, not a separator. Hexadecimal keeps line breaks inside a cell
    // from splitting it here.
    const std::string hex = printed.substr(start, end - start);
    if (hex == "-") {
      rows.emplace_back();
      continue;
    }
    std::string cell;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      cell += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    rows.back().push_back(cell);
  }
  rows.pop_back();
  return rows;
}

class CsvReadByOthers : public CsvRoundTrip {
protected:
  void SetUp() override {
    CsvRoundTrip::SetUp();
    std::string pattern = ::testing::TempDir() + "/csvothersXXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so it needs writable text. The folder is
    // stored only once it exists, which is what TearDown relies on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    // Values a careless writer breaks: the separator, quotes, line breaks, leading blanks.
    FUtility.FImportMode = tvx::csv::cimReplaceAll;
    FUtility.FHeadingRow = false;
    FUtility.FDateFormat = "dd-mm-yyyy";
    Select(*FCustomers, {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_REMARKS});
    // Replace mode leaves these two as the sole customers. Unquoted, the first name reads: Firma,
    // "Łąka". The import has no heading line, so the heading is switched on only afterwards, for
    // the exports.
    ASSERT_EQ(FCustomers->Import({"\"Firma, \"\"Łąka\"\"\",\"ul. Długa 1\r\n00-001 Łódź\",\"  dwa odstępy\"",
                                  "Żółw;średnik,zwykły,\"\""}),
              2u);
    FUtility.FHeadingRow = true;
  }
  void TearDown() override {
    // TearDown also runs when SetUp has failed; the folder name is then empty and there is nothing
    // to remove.
    if (!FFolder.empty()) (void)RunCapturing("rm -rf '" + FFolder + "'");
    CsvRoundTrip::TearDown();
  }
  std::string WriteExport(const char* name) {
    const std::string path = FFolder + "/" + name;
    WriteWholeFile(path, tvx::csv::JoinCsvFileLines(Export(*FCustomers)), 0600);
    return path;
  }
  // The heading comes first, then the records in the order imported. The first name contains ","
  // and the second ";", so whichever separator is in use, one of them has to be quoted.
  const std::vector<std::vector<std::string>> kCells{
      {"Imię/nazwisko/nazwa", "Adres", "Uwagi"},
      {"Firma, \"Łąka\"", "ul. Długa 1\r\n00-001 Łódź", "  dwa odstępy"},
      {"Żółw;średnik", "zwykły", ""},
  };
  std::string FFolder;
};

TEST_F(CsvReadByOthers, PythonsCsvModuleReadsTheSameCells) {
  // With flattening on, the address would lose its line break and no longer match the expected
  // cell.
  FUtility.FFlattenMultiLineText = false;
  for (const TOptions& o : kOptionCases) {
    FUtility.FCharset = static_cast<uint32_t>(CharsetToCode(o.Charset));
    FUtility.FSeparator = o.Separator;
    const std::string path = WriteExport("python.csv");
    const std::string script = FFolder + "/cells.py";
    WriteWholeFile(script, kPythonCells, 0600);
    // Python decodes the file from its own charset but prints the cells as UTF-8 bytes, so both
    // cases are compared with the same expected cells.
    const std::string printed =
        RunCapturing("/usr/bin/python3 '" + script + "' '" + path + "' " + (o.Separator == ',' ? "utf-8" : "cp1250") +
                     " '" + std::string(1, o.Separator) + "'");
    EXPECT_EQ(ParseCells(printed), kCells) << o.Charset << ": " << printed;
  }
}

TEST_F(CsvReadByOthers, LibreOfficeCalcReadsTheSameCells) {
  if (access("/usr/bin/soffice", X_OK) != 0) GTEST_SKIP() << "LibreOffice is not installed";
  FUtility.FFlattenMultiLineText = false;
  FUtility.FCharset = tvx::csv::kUtf8Charset;
  FUtility.FSeparator = ',';
  const std::string path = WriteExport("calc.csv");
  // Calc reads the file (comma, double quote, UTF-8) and writes it again with tabs, quoting every
  // text; Python reads that back.
  const std::string out = FFolder + "/out";
  // The profile lies in the test's folder, so the user's own LibreOffice settings play no part and
  // it is removed along with the folder. The time limit ends a conversion that hangs, and the
  // messages are captured to be shown if the comparison fails.
  const std::string converted =
      RunCapturing("cd '" + FFolder + "' && timeout 120 /usr/bin/soffice -env:UserInstallation=file://" + FFolder +
                   "/profile --headless --infilter='CSV:44,34,76,1,,0,false,true' "
                   "--convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,0,true' --outdir '" +
                   out + "' '" + path + "' 2>&1");
  const std::string script = FFolder + "/cells.py";
  WriteWholeFile(script, kPythonCells, 0600);
  // The converted file keeps the base name calc.csv in the output folder. The separator passed to
  // the script is a real tab character inside the shell's quotes.
  const std::string printed = RunCapturing("/usr/bin/python3 '" + script + "' '" + out + "/calc.csv' utf-8 '\t'");
  // A cell's line break is a line feed in Calc.
  std::vector<std::vector<std::string>> expected = kCells;
  expected[1][1] = "ul. Długa 1\n00-001 Łódź";
  EXPECT_EQ(ParseCells(printed), expected) << converted << printed;
}

} // namespace
