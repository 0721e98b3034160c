// Tests of the Novitus handler against the printer's double, over a pseudo-terminal at 9600 8N1
// and over loopback TCP: initializing, the rates, one receipt as one transaction, the counter,
// the footer, and the failures with their messages and the transaction cancelled.
#include "features/fiscal/rules/novitus_fiscal_handler.h"

#include "core/base/settings_store.h"
#include "core/fiscalprinter/testing/fake_fiscal_printer.h"
#include "core/resources/resource_store.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using tvx::fiscalprinter::testing::TFakeFiscalPrinter;

namespace {

// The Polish GUI language for the test's lifetime.
class TPolish {
public:
  // The active shell is noted before the new one replaces it, so that the destructor can bring it
  // back. EXPECT is used because the fatal ASSERT macros cannot stand in a constructor.
  TPolish() {
    FPrevious = GTL_GetActiveShell();
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    const auto bytes = tvx::FindResource(10102);
    EXPECT_TRUE(bytes && GTL_LoadShellMem(std::string(*bytes)));
  }
  ~TPolish() {
    // The former shell is made active first, so the one being freed is no longer in use.
    GTL_ActivateShell(FPrevious);
    GTL_FreeShell(FShell);
  }

private:
  std::uint32_t FPrevious = 0;
  std::uint32_t FShell = 0;
};

// A line of a single piece, so the price and the amount are equal: 1000 cents give 10.00 for both.
// The discount type is left at its default.
TFiscalReceiptItemData Line(const std::string& name, int64_t cents, const std::string& letter) {
  TFiscalReceiptItemData item;
  item.Name = name;
  item.Price = Currency::FromCents(cents);
  item.Quantity = 1.0;
  item.UnitType = "szt.";
  item.Amount = Currency::FromCents(cents);
  item.TaxRate = letter;
  return item;
}

enum class TChannel { Pty, Tcp };

// Each TEST_P below runs once over the pseudo-terminal and once over TCP, with a fresh printer
// double and handler each time.
class NovitusHandler : public ::testing::TestWithParam<TChannel> {
protected:
  void SetUp() override {
    if (GetParam() == TChannel::Pty) {
      const std::string path = Printer.StartPty();
      // The %T mark holds the place of the read timeout, which UseTimeout fills in; both channels'
      // strings carry it once.
      Port = "PortName=" + path + ";DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=" +
             "%T;WriteTimeout=1000;UseReadBuffer=1";
    } else {
      Port = "PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(Printer.StartTcp()) +
             ";ConnectionTimeout=2000;Timeout=%T";
    }
    UseTimeout(3000);
  }
  // Works on a copy, so Port keeps its mark and a test can choose another timeout later. The new
  // string takes effect at the next Initialize.
  void UseTimeout(int milliseconds) {
    std::string config = Port;
    config.replace(config.find("%T"), 2, std::to_string(milliseconds));
    Handler.SetPortConfigString(config);
  }
  // Opens a receipt of 10.00 at A and 5.50 at B paid in cash.
  void BuildReceipt() {
    ASSERT_TRUE(Handler.Initialize()) << Handler.GetLastErrorMessage();
    ASSERT_TRUE(Handler.Connect()) << Handler.GetLastErrorMessage();
    ASSERT_TRUE(Handler.OpenReceipt()) << Handler.GetLastErrorMessage();
    // Drops the commands of initializing, connecting and opening, so the tests see only what the
    // receipt itself sends.
    Printer.ClearCommands();
    ASSERT_TRUE(Handler.AddReceiptItem(Line("Kawa", 1000, "A")));
    ASSERT_TRUE(Handler.AddReceiptItem(Line("Herbata zielona", 550, "B")));
    TFiscalReceiptPaymentItemData cash;
    cash.Amount = Currency::FromCents(1550);
    ASSERT_TRUE(Handler.AddPaymentItem(cash));
    Handler.SetSystemNumber("FV 5/2026");
  }

  // Declared first, so the Polish messages are in place before the handler is built and stay until
  // it is gone.
  TPolish Polish;
  TFakeFiscalPrinter Printer;
  std::string Port;
  // Declared after the printer double and so destroyed before it: the handler lets go of the port
  // while the other end still exists.
  TNovitusFiscalDeviceHandler Handler{nullptr};
};

// Covers each branch of the rate mapping: a plain rate, a zero rate, exempt as -1.0 and undefined
// as -3.0. The rates are still readable after the port has closed.
TEST_P(NovitusHandler, InitializeReadsTheRatesAndLeavesThePortClosed) {
  EXPECT_TRUE(Handler.Available());
  EXPECT_EQ(Handler.Name(), "Novitus");
  ASSERT_TRUE(Handler.Initialize()) << Handler.GetLastErrorMessage();
  EXPECT_TRUE(Handler.Initialized());
  EXPECT_FALSE(Handler.GetConnected());
  ASSERT_EQ(Handler.GetTaxRateCount(), 7);
  EXPECT_EQ(Handler.GetTaxRates(0), 23.0);
  EXPECT_EQ(Handler.GetTaxRates(3), 0.0);
  EXPECT_EQ(Handler.GetTaxRates(4), -1.0); // exempt
  EXPECT_EQ(Handler.GetTaxRates(6), -3.0); // unused
  EXPECT_EQ(Handler.GetTaxRates(7), 0.0);  // past the count, not asked
  EXPECT_EQ(Handler.GetTaxRateNames(1), "B");
  EXPECT_EQ(Printer.Commands().front(), "1#e");
  EXPECT_EQ(Printer.BadFrames(), 0);
}

TEST_P(NovitusHandler, OneReceiptIsOneTransactionAndTakesTheCounter) {
  BuildReceipt();
  EXPECT_EQ(Handler.TotalAmount(), Currency::FromCents(1550));
  // Nothing reaches the printer before the close.
  EXPECT_TRUE(Printer.Commands().empty());
  // Setting the text alone is not enough: the footer is absent from the first close because its
  // printing has not been asked for.
  Handler.SetFooter("Dziękujemy");
  ASSERT_TRUE(Handler.CloseReceipt()) << Handler.GetLastErrorMessage();
  const std::vector<std::string> commands = Printer.Commands();
  // Guards the range below, which would run past the end of a shorter list.
  ASSERT_GE(commands.size(), 5u);
  const std::vector<std::string> expected = {
      "0;1$hFV 5/2026\r", "1$lKawa\r1\rA/10.00/10.00/",       "2$lHerbata zielona\r1\rB/5.50/5.50/",
      "1;0$b15.50/\r",    "1;0;0;1;1;1$e\r15.50/15.50/0.00/",
  };
  // Only the first five commands are compared, since the handler reads the printer's information
  // again after the close.
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 5), expected);
  EXPECT_EQ(Handler.LastReceiptNumber(), 42);
  EXPECT_EQ(Printer.ReceiptCount(), 42);
  EXPECT_NE(Handler.LastReceiptDateTime(), 0.0);
  EXPECT_FALSE(Printer.InTransaction());

  // With the footer asked for, it goes with the close.
  Handler.SetPrintFooter(true);
  // No new Connect is needed: a successful close leaves the port open.
  ASSERT_TRUE(Handler.OpenReceipt());
  Printer.ClearCommands();
  ASSERT_TRUE(Handler.AddReceiptItem(Line("Żółw", 1000, "A")));
  ASSERT_TRUE(Handler.CloseReceipt()) << Handler.GetLastErrorMessage();
  const std::vector<std::string> second = Printer.Commands();
  ASSERT_GE(second.size(), 3u);
  // The first receipt's opening carried FV 5/2026; this one has no number, which shows that
  // OpenReceipt cleared it.
  EXPECT_EQ(second[0], "0;0$h");
  EXPECT_EQ(second[1], "1$lŻółw\r1\rA/10.00/10.00/");
  // The paid amount is 0.00 against a total of 10.00, so neither the earlier cash payment nor the
  // earlier 15.50 was carried over.
  EXPECT_EQ(second[2], "1;0;1;1;1;1$e\rDziękujemy\r0.00/10.00/0.00/");
  EXPECT_EQ(Handler.LastReceiptNumber(), 43);
  EXPECT_EQ(Printer.BadFrames(), 0);
}

// The double breaks a different step of the close in each case. Whatever the step, the message
// must name the cause, the transaction must be cancelled and the counter must stay at 41.
TEST_P(NovitusHandler, FailuresGiveTheirMessageAndCancelTheTransaction) {
  const struct {
    const char* What;
    TFakeFiscalPrinter::TFaults Faults;
    const char* Message;
  } cases[] = {
      {"a refused line", {.RefuseLine = 2}, "Błąd drukarki nr 18: nieprawidłowa stawka PTU towaru"},
      {"a stall", {.StallOn = "$l"}, "Drukarka nie odpowiedziała w wyznaczonym czasie."},
      {"garbage", {.GarbageOn = "$b"}, "Odpowiedź drukarki jest nieczytelna."},
      {"a wrong checksum", {.BadChecksumOn = "$h"}, "Odpowiedź drukarki ma błędną sumę kontrolną."},
  };
  for (const auto& c : cases) {
    // A short timeout keeps the stalled case from waiting the usual three seconds.
    UseTimeout(400);
    BuildReceipt();
    // Set after the receipt is built: its lines are sent only at the close, so that is where the
    // fault strikes.
    Printer.SetFaults(c.Faults);
    EXPECT_FALSE(Handler.CloseReceipt()) << c.What;
    EXPECT_EQ(Handler.GetLastErrorMessage(), c.Message) << c.What;
    EXPECT_FALSE(Printer.InTransaction()) << c.What;
    EXPECT_EQ(Printer.ReceiptCount(), 41) << c.What;
    // The counter did not move, so the handler must not claim a number for a receipt that was
    // never counted.
    EXPECT_EQ(Handler.LastReceiptNumber(), 0) << c.What;
    const std::vector<std::string> commands = Printer.Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "0$e"), commands.end()) << c.What;
    // Closes the port so that the next case begins with a fresh connection.
    Handler.Disconnect();
  }
}

// The counter goes from 41 to 42 before the failure. The close still returns false with its own
// message, yet the number 42 and the date are recorded, so the caller can tell that the receipt
// exists.
TEST_P(NovitusHandler, ACloseFailingAfterTheCountStillGivesTheNumber) {
  BuildReceipt();
  Printer.SetFaults({.FailCloseAfterCount = true});
  EXPECT_FALSE(Handler.CloseReceipt());
  EXPECT_EQ(Handler.GetLastErrorMessage(), "Błąd drukarki nr 24: przepełnienie bufora wydruku");
  EXPECT_EQ(Printer.ReceiptCount(), 42);
  EXPECT_EQ(Handler.LastReceiptNumber(), 42);
  EXPECT_NE(Handler.LastReceiptDateTime(), 0.0);
}

// The total stays at 15.50 and no command reaches the printer, so the refusal leaves the open
// receipt as it was; it can still be aborted.
TEST_P(NovitusHandler, ADiscountedLineIsRefusedWithoutACall) {
  BuildReceipt();
  TFiscalReceiptItemData discounted = Line("Rabat", 100, "A");
  discounted.DiscountType = TFiscalDeviceDiscountType::fddPercent;
  discounted.Discount = 10;
  EXPECT_FALSE(Handler.AddReceiptItem(discounted));
  EXPECT_EQ(Handler.GetLastErrorMessage(), "Drukarka nie przyjmuje pozycji paragonu z rabatem.");
  EXPECT_EQ(Handler.TotalAmount(), Currency::FromCents(1550));
  EXPECT_TRUE(Printer.Commands().empty());
  EXPECT_TRUE(Handler.AbortReceipt());
  EXPECT_FALSE(Printer.InTransaction());
}

TEST_P(NovitusHandler, TestAndHeaderCommands) {
  // The port is the one of the last initializing.
  EXPECT_FALSE(Handler.Connect());
  ASSERT_TRUE(Handler.Initialize());
  ASSERT_TRUE(Handler.Connect());
  std::string device, version;
  ASSERT_TRUE(Handler.ReadVersion(device, version));
  EXPECT_EQ(device, TFakeFiscalPrinter::kDeviceName);
  EXPECT_EQ(version, TFakeFiscalPrinter::kDeviceVersion);
  ASSERT_TRUE(Handler.ProgramHeader("Sklep Żaba\r\nul. Długa 1", 0, 0)) << Handler.GetLastErrorMessage();
  // The line break sent as \r\n comes back from the double as \n.
  EXPECT_EQ(Printer.Header(), "Sklep Żaba\nul. Długa 1");
  const TDateTime clock = Handler.GetCurrentClock();
  // A fixed time, matched exactly, proves that the clock came from the printer and not from the
  // computer's fallback.
  EXPECT_EQ(clock, EncodeDate(2026, 12, 16) + EncodeTime(10, 30, 0));
  EXPECT_TRUE(Handler.Disconnect());
  EXPECT_FALSE(Handler.GetConnected());
}

// The generator names each run after its channel, so a failure shows Pty or Tcp in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Channels, NovitusHandler, ::testing::Values(TChannel::Pty, TChannel::Tcp),
                         [](const auto& info) { return info.param == TChannel::Pty ? "Pty" : "Tcp"; });

// Needs no printer double, because both ports fail before any exchange; it sets up the language
// itself, being outside the fixture.
TEST(NovitusHandlerPort, PortsThatCannotBeUsedFailWithTheirMessage) {
  TPolish polish;
  const struct {
    const char* Port;
    const char* Message;
  } cases[] = {
      {"PortName=/dev/tvx-no-such-port;Speed=9600",
       "Nie można otworzyć portu drukarki (/dev/tvx-no-such-port: nie ma takiego urządzenia)."},
      {"PortName=OICCommHub;HubChannelID=1;HubChannelName=a;HubLinkName=b;Timeout=100;ConnectToHubAsMaster=0",
       "Połączenie przez koncentrator OICCommHub nie jest dostępne w tym systemie. Wybierz port szeregowy lub "
       "TCP/IP."},
  };
  for (const auto& c : cases) {
    TNovitusFiscalDeviceHandler handler(nullptr);
    handler.SetPortConfigString(c.Port);
    EXPECT_FALSE(handler.Initialize()) << c.Port;
    EXPECT_FALSE(handler.Initialized()) << c.Port;
    EXPECT_FALSE(handler.GetConnected()) << c.Port;
    // Read before the Connect below, which clears the handler's own error and tries the port
    // again.
    EXPECT_EQ(handler.GetLastErrorMessage(), c.Message) << c.Port;
    EXPECT_FALSE(handler.Connect()) << c.Port;
  }
}

// The second handler starts from the defaults, so matching values can only have come through the
// ini. The semicolons and equals signs in the port and the line break in the header put the
// encoding to the test.
TEST(NovitusHandlerSettings, PortAndModelRoundTrip) {
  TNovitusFiscalDeviceHandler handler(nullptr);
  EXPECT_EQ(handler.PrinterDriver(), "DELIO E PL 1.0");
  handler.SetPortConfigString("PortName=TCP/IP;Host=10.0.0.5;Port=6001;ConnectionTimeout=1000;Timeout=2000");
  handler.SetPrinterDriver("VIVO PL 2.0");
  handler.SetHeader("Sklep\nul. Długa 1");
  TDBSafeMemIniFile ini;
  handler.WriteToIni(ini);
  TNovitusFiscalDeviceHandler read(nullptr);
  read.ReadFromIni(ini);
  EXPECT_EQ(read.PortConfigString(), handler.PortConfigString());
  EXPECT_EQ(read.PrinterDriver(), "VIVO PL 2.0");
  EXPECT_EQ(read.Header(), "Sklep\nul. Długa 1");
}

TEST(NovitusHandlerSettings, AFailingPrinterMakesTheHandlerUnavailable) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  TNovitusFiscalDeviceHandler handler(nullptr, []() -> std::unique_ptr<tvx::fiscalprinter::TOICFiscalPrinter> {
    throw std::runtime_error("no printer");
  });
  EXPECT_FALSE(handler.Available());
  EXPECT_FALSE(handler.Initialize());
  // With no printer, Initialize merely returns false, while the setup raises an exception that
  // carries the message for the user.
  EXPECT_THROW(handler.ExecuteSetup(), Exception);
}

} // namespace
