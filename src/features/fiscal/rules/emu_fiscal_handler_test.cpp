// Tests of the fiscal printer emulator over a temporary folder and a fixed clock: the receipt file
// byte for byte and as an XML reader sees it, the refusals and errors of a close, the device's
// state file and the numbering across handlers.
#include "features/fiscal/rules/emu_fiscal_handler.h"

#include "core/base/settings_store.h"
#include "core/basics/testing/read_file.h"
#include "features/fiscal/rules/fiscal_setup_port.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Amounts are given in whole cents, so 6150 stands for 61.50 and no binary fraction enters the
// expected sums.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }

// Price, quantity and amount are passed independently and nothing is multiplied here, so a case
// can pair a quantity of 0 with an amount of 1.00.
TFiscalReceiptItemData Line(const std::string& name, int64_t priceCents, double quantity, int64_t amountCents,
                            const std::string& letter) {
  TFiscalReceiptItemData item;
  item.Name = name;
  item.Price = Zl(priceCents);
  item.Quantity = quantity;
  item.UnitType = "szt.";
  item.Amount = Zl(amountCents);
  item.TaxRate = letter;
  return item;
}

class EmuFiscalTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tvx_emufiscal_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a modifiable
    // string. Each test gets a folder of its own, and FRoot below it is left for the handler to
    // make.
    FFolder = mkdtemp(pattern.data());
    FRoot = FFolder + "/EmuFiscal";
  }
  void TearDown() override { fs::remove_all(FFolder); }

  // A handler over the temporary folder, ready for receipts.
  std::unique_ptr<TEmuFiscalDeviceHandler> Handler() {
    auto handler = std::make_unique<TEmuFiscalDeviceHandler>(nullptr);
    // The folder is set before Initialize and Connect because the stored state has been read by
    // the time both return; a later change would leave the handler with the state of another
    // folder.
    handler->SetRootDirectory(FRoot);
    // The lambda reads FClock through the fixture at each call, so the handler must not outlive
    // the test object.
    handler->SetClock([this] { return FClock; });
    EXPECT_TRUE(handler->Initialize());
    EXPECT_TRUE(handler->Connect());
    return handler;
  }
  // Opens, adds the lines and a cash payment of their sum when asked, closes.
  bool Close(TEmuFiscalDeviceHandler& handler, const std::vector<TFiscalReceiptItemData>& lines, bool payment) {
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros return without a value and
    // cannot stand in a function returning bool.
    EXPECT_TRUE(handler.OpenReceipt());
    Currency total;
    for (const TFiscalReceiptItemData& line : lines) {
      EXPECT_TRUE(handler.AddReceiptItem(line));
      total += line.Amount;
    }
    if (payment) {
      TFiscalReceiptPaymentItemData cash;
      cash.Amount = total;
      EXPECT_TRUE(handler.AddPaymentItem(cash));
    }
    // The result is handed back unchecked, since several callers expect the close to be refused.
    return handler.CloseReceipt();
  }
  std::vector<std::string> ReceiptFiles() const {
    std::vector<std::string> files;
    // A refused close may leave no receipts folder, and iterating over a missing folder would
    // throw; no folder therefore counts as no files.
    if (!fs::exists(FRoot + "/Receipts")) return files;
    for (const auto& entry : fs::directory_iterator(FRoot + "/Receipts")) files.push_back(entry.path().string());
    // Directory iteration has no defined order, so the names are sorted to make indexes into the
    // list repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }
  // Replaces the state on disk only. A handler that already exists keeps what it has read, so a
  // test creates a new one afterwards to see the text.
  void WriteState(const std::string& text) {
    fs::create_directories(FRoot);
    TDBSafeMemIniFile ini(FRoot + "/emufiscal.ini");
    ini.SetText(text);
    ini.UpdateFile();
  }

  std::string FFolder;
  std::string FRoot;
  TDateTime FClock = EncodeDate(2026, 3, 14) + EncodeTime(10, 20, 30);
};

// What the distribution's XML parser reads as the text of the first element of that name.
std::string ParsedText(const std::string& file, const std::string& element) {
  // The path is in single quotes because receipt file names contain spaces. Writing encoded bytes
  // keeps the output UTF-8 whatever the locale, and joining the error stream puts a parser failure
  // into the compared text, where the failed expectation shows it.
  const std::string command = "/usr/bin/python3 -c \"import sys, xml.dom.minidom as m; "
                              "d = m.parse(sys.argv[1]); n = d.getElementsByTagName(sys.argv[2])[0]; "
                              "sys.stdout.buffer.write((n.firstChild.data if n.firstChild else '').encode())\" '" +
                              file + "' " + element + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "<no python>";
  char buffer[512];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Two lines of 61.50 make 123.00 gross, which at 23 % holds exactly 23.00 of tax, or 11.50 a line,
// so the amounts need no rounding.
TEST_F(EmuFiscalTest, TwoLinesAtAGiveTheGoldenFile) {
  auto handler = Handler();
  ASSERT_TRUE(handler->ProgramHeader("Sklep \"Pod Lipą\" & syn", 0, 0));
  handler->SetPrintFooter(true);
  handler->SetFooter("Dziękujemy <3");
  ASSERT_TRUE(Close(*handler, {Line("Kawa & ciastko <duże>", 6150, 1, 6150, "A"), Line("Herbata", 6150, 1, 6150, "A")},
                    /*payment=*/true));
  const std::vector<std::string> files = ReceiptFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0]).filename(), "receipt 20260314 102030.xml");
  EXPECT_EQ(tvx::testing::ReadFile(files[0]), tvx::testing::ReadFixture("two_lines_at_a.xml"));
  // The lookup takes the first element of that name in document order, here the first line's
  // product. Parsing it back proves that the escaped characters return unchanged.
  EXPECT_EQ(ParsedText(files[0], "name"), "Kawa & ciastko <duże>");
  EXPECT_EQ(ParsedText(files[0], "header"), "Sklep \"Pod Lipą\" & syn");
  EXPECT_EQ(handler->LastReceiptNumber(), 1);
  EXPECT_DOUBLE_EQ(handler->LastReceiptDateTime(), FClock);
  // The folder and the files are the user's only.
  struct stat info {};
  ASSERT_EQ(::stat(FRoot.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(files[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The tax is contained in the gross amount: 108.00 at 8 % gives 108 * 8 / 108 = 8.00. An exempt
// line shows "zw." and a tax of 0.00. An empty receipt is refused only while receipts are stored;
// with storing off it closes and still takes number 1.
TEST_F(EmuFiscalTest, ClosesAsTheCasesSay) {
  struct Case {
    const char* What;
    std::function<void(TEmuFiscalDeviceHandler&)> Prepare;
    std::vector<TFiscalReceiptItemData> Lines;
    bool Closes;
    // Compared only when the close is refused; rows that close carry 0 as a filler.
    uint32_t Error;
    int Number;
    std::size_t Files;
    const char* Contains;
  } const cases[] = {
      {"no lines", nullptr, {}, false, efeItemsListEmpty, 0, 0, nullptr},
      {"no lines, nothing stored",
       [](TEmuFiscalDeviceHandler& h) { h.SetStorePrintedReceipts(false); },
       {},
       true,
       0,
       1,
       0,
       nullptr},
      {"quantity 0", nullptr, {Line("X", 100, 0, 100, "A")}, false, efeZeroValues, 0, 0, nullptr},
      {"zero price", nullptr, {Line("X", 0, 1, 100, "A")}, false, efeZeroValues, 0, 0, nullptr},
      {"unknown letter", nullptr, {Line("X", 100, 1, 100, "H")}, false, efeInvalidTaxRate, 0, 0, nullptr},
      {"small a matches A",
       nullptr,
       {Line("X", 100, 1, 100, "a")},
       true,
       0,
       1,
       1,
       "<tax-rate>\r\n<id>1</id>\r\n<name>a</name>\r\n<value>23.00</value>"},
      {"exempt E",
       nullptr,
       {Line("X", 1000, 1, 1000, "E")},
       true,
       0,
       1,
       1,
       "<value>zw.</value>\r\n<amount>10.00</amount>\r\n<tax>0.00</tax>"},
      {"8 % on a gross amount", nullptr, {Line("X", 10800, 1, 10800, "B")}, true, 0, 1, 1, "<tax>8.00</tax>"},
  };
  for (const Case& c : cases) {
    // Removing the state file together with the receipts makes each case start from number 0, so a
    // successful close must give 1.
    fs::remove_all(FRoot);
    auto handler = Handler();
    // A null entry becomes an empty std::function, and calling that would throw.
    if (c.Prepare) c.Prepare(*handler);
    EXPECT_EQ(Close(*handler, c.Lines, /*payment=*/false), c.Closes) << c.What;
    if (!c.Closes) {
      EXPECT_EQ(static_cast<uint32_t>(handler->GetLastError()), c.Error) << c.What;
    }
    EXPECT_EQ(handler->LastReceiptNumber(), c.Number) << c.What;
    const std::vector<std::string> files = ReceiptFiles();
    // This must stop the test on a mismatch, because the first file is read next.
    ASSERT_EQ(files.size(), c.Files) << c.What;
    if (c.Contains) {
      EXPECT_NE(tvx::testing::ReadFile(files[0]).find(c.Contains), std::string::npos) << c.What;
    }
    // A failed close discards the receipt.
    EXPECT_FALSE(handler->ReceiptIsOpen()) << c.What;
  }
}

TEST_F(EmuFiscalTest, AccessNeedsInitializeAndConnect) {
  TEmuFiscalDeviceHandler handler(nullptr);
  handler.SetRootDirectory(FRoot);
  EXPECT_TRUE(handler.Available());
  EXPECT_FALSE(handler.OpenReceipt());
  // Neither step has been done yet, and the missing initialization is reported ahead of the
  // missing connection.
  EXPECT_EQ(handler.GetLastError(), efeNotInitialized);
  ASSERT_TRUE(handler.Initialize());
  EXPECT_EQ(handler.GetTaxRateCount(), 5);
  // Indexes start at 0, so 4 is the fifth rate, E, with -1 for exempt.
  EXPECT_EQ(handler.GetTaxRates(4), -1.0);
  EXPECT_EQ(handler.GetTaxRateNames(2), "C");
  EXPECT_FALSE(handler.OpenReceipt());
  EXPECT_EQ(handler.GetLastError(), efeNotConnected);
  ASSERT_TRUE(handler.Connect());
  EXPECT_FALSE(handler.AbortReceipt());
  EXPECT_EQ(handler.GetLastError(), efeNoOpenReceipt);
  handler.SetSystemNumber("FV 1/2026");
  ASSERT_TRUE(handler.OpenReceipt());
  EXPECT_EQ(handler.SystemNumber(), ""); // a new receipt clears it
  EXPECT_TRUE(handler.AbortReceipt());
  EXPECT_FALSE(handler.ReceiptIsOpen());
  std::string device, version;
  EXPECT_TRUE(handler.ReadVersion(device, version));
  EXPECT_EQ(device, "Fiscal Device Emulator");
  EXPECT_EQ(version, "1.0.0.16335");
}

TEST_F(EmuFiscalTest, TheStateFileKeepsNumberRatesAndHeader) {
  {
    // The inner scope destroys the first handler, so the second can know the number and header
    // only from the state file. The header's line break and quotes test that the ini format
    // carries them on one line.
    auto first = Handler();
    ASSERT_TRUE(Close(*first, {Line("X", 100, 1, 100, "A")}, false));
    ASSERT_TRUE(first->ProgramHeader("Linia 1\r\nLinia \"2\"", 0, 0));
  }
  auto second = Handler();
  EXPECT_EQ(second->ProgrammableHeader(), "Linia 1\r\nLinia \"2\"");
  ASSERT_TRUE(Close(*second, {Line("X", 100, 1, 100, "A")}, false));
  EXPECT_EQ(second->LastReceiptNumber(), 2);
  // Two receipts of one second keep a file each.
  ASSERT_EQ(ReceiptFiles().size(), 2u);
  EXPECT_EQ(fs::path(ReceiptFiles()[1]).filename(), "receipt 20260314 102030.xml");
  // The later receipt sorts first: after the common part its name goes on with a space, which
  // precedes the dot of the other name.
  EXPECT_EQ(fs::path(ReceiptFiles()[0]).filename(), "receipt 20260314 102030 (2).xml");
  const TDBSafeMemIniFile state(FRoot + "/emufiscal.ini");
  EXPECT_EQ(state.ReadString("RECEIPTS", "LastReceiptDateTime", ""), "2026-03-14 10:20:30");
  // The file's keys count from 1, so Rate5 is the rate that index 4 returns.
  EXPECT_EQ(state.ReadString("TAXRATES", "Rate5", ""), "-1");
  EXPECT_EQ(state.ReadString("TAXRATES", "Name1", ""), "A");

  // Rates in the file replace the five built-in ones. B has a name but no rate and is not taken,
  // which leaves A at 22 alone.
  WriteState("[TAXRATES]\r\nName1=A\r\nRate1=22\r\nName2=B\r\n");
  auto third = Handler();
  ASSERT_EQ(third->GetTaxRateCount(), 1);
  EXPECT_EQ(third->GetTaxRates(0), 22.0);
  // Unreadable values do not stop the loading: the rate is 23 again and the date 0, while the
  // number 41 beside them is still taken.
  WriteState(
      "[TAXRATES]\r\nName1=A\r\nRate1=dużo\r\n[RECEIPTS]\r\nLastReceiptNumber=41\r\nLastReceiptDateTime=wczoraj\r\n");
  auto fourth = Handler();
  EXPECT_EQ(fourth->GetTaxRates(0), 23.0);
  EXPECT_EQ(fourth->LastReceiptNumber(), 41);
  EXPECT_EQ(fourth->LastReceiptDateTime(), 0.0);
}

TEST_F(EmuFiscalTest, WithoutAStateFileTheFirstReceiptIsNumberOne) {
  auto handler = Handler();
  // Initializing and connecting write no state; the file appears with the first successful close.
  EXPECT_FALSE(fs::exists(FRoot + "/emufiscal.ini"));
  ASSERT_TRUE(Close(*handler, {Line("X", 100, 1, 100, "D")}, false));
  EXPECT_EQ(handler->LastReceiptNumber(), 1);
  EXPECT_TRUE(fs::exists(FRoot + "/emufiscal.ini"));
}

TEST_F(EmuFiscalTest, AnUnwritableReceiptsFolderGivesError7AndKeepsTheNumber) {
  auto handler = Handler();
  ASSERT_TRUE(Close(*handler, {Line("X", 100, 1, 100, "A")}, false));
  fs::remove_all(FRoot + "/Receipts");
  // A file where the folder should be: nothing can be written into it, not even by root.
  WriteWholeFile(FRoot + "/Receipts", "x", 0600);
  EXPECT_FALSE(Close(*handler, {Line("X", 100, 1, 100, "A")}, false));
  EXPECT_EQ(handler->GetLastError(), efeCantSaveReceipt);
  EXPECT_EQ(handler->LastReceiptNumber(), 1);
  // The file is read afresh to show that the failed close changed the number neither in memory nor
  // on disk.
  EXPECT_EQ(TDBSafeMemIniFile(FRoot + "/emufiscal.ini").ReadInteger("RECEIPTS", "LastReceiptNumber", 0), 1);
}

TEST_F(EmuFiscalTest, SetupRunsThePortsWindowThenInitializes) {
  TEmuFiscalDeviceHandler handler(nullptr);
  handler.SetRootDirectory(FRoot);
  EXPECT_FALSE(handler.ExecuteSetup()); // no window
  bool ok = false;
  // The window is registered under a name outside this test and captures locals by reference, so
  // it has to be removed before the test returns.
  tvx::fiscal::RegisterFiscalSetupWindow("EmuFiscal", [&](TFiscalDeviceHandler& h) {
    EXPECT_EQ(&h, &handler);
    return ok;
  });
  // A window that returns false leaves the handler uninitialized; one that returns true lets setup
  // initialize it without a separate call.
  EXPECT_FALSE(handler.ExecuteSetup());
  EXPECT_FALSE(handler.Initialized());
  ok = true;
  EXPECT_TRUE(handler.ExecuteSetup());
  EXPECT_TRUE(handler.Initialized());
  tvx::fiscal::RegisterFiscalSetupWindow("EmuFiscal", nullptr);
}

TEST(EmuFiscalText, EntitiesAndDates) {
  // An ampersand produced by an entity must not be escaped again: "<" becomes "&lt;", not
  // "&amp;lt;".
  EXPECT_EQ(EmuXmlText("a&b<c>\"d\""), "a&amp;b&lt;c&gt;&quot;d&quot;");
  TDateTime value = 0;
  EXPECT_TRUE(ParseEmuDateTime("2026-02-28 23:59:01", value));
  EXPECT_EQ(EmuDateTimeText(value, false), "2026-02-28 23:59:01");
  // In turn: a day the calendar lacks, a wrong separator, a month of one digit and no text at all.
  for (const char* bad : {"2026-02-30 10:00:00", "2026-02-28T23:59:01", "2026-2-28 23:59:01", ""})
    EXPECT_FALSE(ParseEmuDateTime(bad, value)) << bad;
}

} // namespace
