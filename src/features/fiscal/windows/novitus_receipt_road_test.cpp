// Road test of the fiscal receipt window printing on the Novitus handler over the printer's
// double (TCP): the receipt stored printed with the printer's number, and a close that fails
// after the printer counted the receipt stored printed with its warning, not printable again; a
// printer that does not answer (TCP, a pseudo-terminal, or the double stalling at the close)
// waited for under the progress window, ended at once on abort or at the time-out, the receipt
// left unprinted and unstored; a printer on TCP/IP that cannot be reached named with its host,
// port and what happened, in the GUI's language.
#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/fiscalprinter/testing/fake_fiscal_printer.h"
#include "core/fiscalprinter/testing/silent_device.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/rules/testing/forwarding_document_service.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "features/fiscal/rules/testing/receipt_lines.h"
#include "features/fiscal/windows/device_exchange.h"
#include "features/fiscal/windows/fiscal_receipt_presenter.h"
#include "features/fiscal/windows/fiscal_receipt_wnd.h"
#include "features/fiscal/windows/testing/exchange_probe.h"
#include "ui/kit/app_services.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QPushButton>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::fiscalprinter::testing::TFakeFiscalPrinter;
using tvx::fiscalprinter::testing::TSilentDevice;
using tvx::fiscalwindows::kFiscalReceiptSection;
using tvx::fiscalwindows::testing::AddLine;
using tvx::fiscalwindows::testing::TExchangeProbe;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// Clicks through the receipt window while a Novitus handler talks over TCP to a printer double,
// with prompts answered from a script. The fixture prepares an unstored receipt of two lines; each
// test sets a fault or points the handler elsewhere, queues the expected prompts, clicks BPrint,
// then checks the receipt, the window and the connection. A failed print leaves the receipt
// unstored, which lets the table-driven tests use one receipt for case after case. The service
// declared here answers the saving of the data file with plain success, on top of the forwarding
// service.
class TNoSaveService : public tvx::docshared::testing::TForwardingDocumentService {
public:
  TNoSaveService() : TForwardingDocumentService(tvx::docshared::StoredDocumentService()) {}
  bool SaveDataFile(bool) override { return true; }
};

class NovitusReceiptRoad : public tvx::queries::testing::SelectTest {
protected:
  // The order matters: Qt needs the application before any widget, the printer must be listening
  // before its port can go into the handler's configuration, and the program's services are set
  // before the window is constructed.
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    // Gives the test a registry of its own, before the handler is constructed on it; TearDown does
    // the same so that this handler does not stay for the next test.
    RecreateFiscalDevice();
    Handler = new TNovitusFiscalDeviceHandler(&FiscalDevice());
    // Kept in a member because the later tests rebuild the configuration string and need the
    // double's port again.
    PrinterPort = Printer.StartTcp();
    Handler->SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(PrinterPort) +
                                 ";ConnectionTimeout=2000;Timeout=2000");
    FiscalDevice().RegisterHandler(Handler);
    Handler->Activate();
    tvx::kit::SetAppServices(&Program);
    Window = std::make_unique<TFiscalReceiptWnd>();
    Window->SetPrompter(&Prompter);
    Receipt = std::make_unique<TFiscalReceipt>();
    Receipt->ReceiptData()->PaymentMode.SetValue(fpmCash);
    AddLine(*Receipt, "Kawa", 1000, 23);
    AddLine(*Receipt, "Herbata", 550, 8);
    // The window gets a plain pointer while the fixture keeps ownership, so Receipt has to outlive
    // the window's use of it.
    Window->ExternalObject = Receipt.get();
    Window->SetEditMode(emExternalStored);
    Window->show();
    TGuiDriver::ProcessEvents();
  }
  void TearDown() override {
    // The window goes first, while the receipt it points to and the program's services are still
    // there.
    Window.reset();
    tvx::kit::SetAppServices(nullptr);
    RecreateFiscalDevice();
    SelectTest::TearDown();
  }
  // Loads a second receipt object by id, so the number and the printed mark come from the store
  // and not from the object the window worked on. It needs a stored receipt, hence the callers'
  // check for a nonzero id beforehand.
  int32_t StoredNumber() {
    TFiscalReceipt stored;
    stored.SetId(Receipt->Id());
    LoadObject(stored);
    EXPECT_TRUE(stored.ReceiptData()->Printed.Value());
    return stored.ReceiptData()->OrdinalNumber.Value();
  }

  TFakeFiscalPrinter Printer;
  int PrinterPort = 0;
  TNovitusFiscalDeviceHandler* Handler = nullptr;
  // The expected message texts in the tests are Polish, so this language has to be active while
  // they run.
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  tvx::kit::testing::TFakeServices Fakes;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  TNoSaveService Service;
  tvx::kit::testing::TFakeAppServices Program;
  std::unique_ptr<TFiscalReceiptWnd> Window;
  // Declared after Window and so destroyed before it; the reset in TearDown is what keeps the
  // window from outliving its receipt.
  std::unique_ptr<TFiscalReceipt> Receipt;
};

// The one prompt is the question before printing, answered yes. The double then counts the receipt
// as 42, and the same number must be found both in the store and in the printer.
TEST_F(NovitusReceiptRoad, APrintedReceiptTakesThePrintersNumber) {
  Prompter.Expect(TPromptKind::Question, kFiscalReceiptSection, "PrintPrompt", true);
  TGuiDriver::Click(Window->BPrint);
  EXPECT_TRUE(Prompter.Done());
  ASSERT_NE(Receipt->Id(), 0u);
  EXPECT_EQ(StoredNumber(), 42);
  EXPECT_EQ(Printer.ReceiptCount(), 42);
  // The connection lasts only as long as the print.
  EXPECT_FALSE(Handler->GetConnected());
  EXPECT_FALSE(Window->BPrint->isEnabled());
}

// The printer has already counted the receipt when the close fails. Treating it as unprinted would
// invite a second print and a second count, so it must be stored with number 42 and only a warning
// shown.
TEST_F(NovitusReceiptRoad, ACloseFailingAfterTheCountIsStoredPrintedWithItsWarning) {
  Printer.SetFaults({.FailCloseAfterCount = true});
  Prompter.Expect(TPromptKind::Question, kFiscalReceiptSection, "PrintPrompt", true)
      .Expect(TPromptKind::Warning, kFiscalReceiptSection, "WarningPrintedWithDeviceError");
  TGuiDriver::Click(Window->BPrint);
  // Stops the test here if a prompt is missing, since the next line reads the last one shown as
  // the warning.
  ASSERT_TRUE(Prompter.Done());
  EXPECT_NE(Prompter.Shown().back().Text.find("Błąd drukarki nr 24"), std::string::npos);
  ASSERT_NE(Receipt->Id(), 0u);
  EXPECT_EQ(StoredNumber(), 42);
  // Printed: the window offers no second print.
  EXPECT_FALSE(Window->BPrint->isEnabled());
  // Still 42: the failure led to no repeated receipt on the printer.
  EXPECT_EQ(Printer.ReceiptCount(), 42);
}

// Five cases cross the kind of silence with the way the wait ends. Each must show its own error
// and leave the receipt as it was before the click.
TEST_F(NovitusReceiptRoad, APrinterThatDoesNotAnswerLeavesTheReceiptUnprinted) {
  // Puts the module's own wait in place for this test alone; the scoped port takes it back at the
  // end.
  const tvx::TScopedPort<tvx::fiscalprinter::TExchangeWait> wait(tvx::fiscalprinter::kExchangeWaitPort,
                                                                 tvx::fiscalwindows::DeviceExchangeWait());
  enum TDevice { SilentTcp, SilentPty, StallsAtClose };
  // Milliseconds. Aborted cases get the long time-out so that only the abort can end them early;
  // the others get the short one so that the time-out comes quickly.
  constexpr int kShort = 300, kLong = 5000;
  const struct {
    const char* Name;
    TDevice Device;
    bool Abort;
    const char* Section;
    const char* Key;
  } cases[] = {
      {"tcp, aborted", SilentTcp, true, "FISCALDEVICES", "ErrorCommunicationAborted"},
      {"tcp, timed out", SilentTcp, false, "FISCALDEVICES", "ErrorCannotInitializeFiscalDeviceTCPIP"},
      {"pty, aborted", SilentPty, true, "FISCALDEVICES", "ErrorCommunicationAborted"},
      {"pty, timed out", SilentPty, false, "FISCALDEVICES", "ErrorCannotInitializeFiscalDevice"},
      {"close stalls, aborted", StallsAtClose, true, kFiscalReceiptSection, "ErrorPrintAborted"},
  };
  for (const auto& c : cases) {
    TSilentDevice silent;
    const std::string ms = std::to_string(c.Abort ? kLong : kShort);
    const std::string tcp = ";ConnectionTimeout=" + ms + ";Timeout=" + ms;
    if (c.Device == SilentTcp)
      Handler->SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(silent.StartTcp()) + tcp);
    if (c.Device == SilentPty)
      Handler->SetPortConfigString("PortName=" + silent.StartPty() + ";Speed=9600;ReadTimeout=" + ms +
                                   ";WriteTimeout=" + ms);
    if (c.Device == StallsAtClose) {
      // The fault stays on the printer once set, which does no harm as this is the last case. The
      // text is the same one closeSent looks for.
      Printer.SetFaults({.StallOn = "$e"});
      Handler->SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(PrinterPort) + tcp);
    }
    Prompter.Expect(TPromptKind::Question, kFiscalReceiptSection, "PrintPrompt", true)
        .Expect(TPromptKind::Error, c.Section, c.Key);
    // The double stalls at the close: aborted once the close was sent, whatever came before took.
    const auto closeSent = [this] {
      // Searches within each command, as the marker is only part of what is sent.
      for (const std::string& command : Printer.Commands())
        if (command.find("$e") != std::string::npos) return true;
      return false;
    };
    // The probe aborts either when closeSent turns true or after a delay: 150 ms for an aborted
    // case, while -1 stands for no abort.
    TExchangeProbe probe = c.Device == StallsAtClose ? TExchangeProbe(closeSent) : TExchangeProbe(c.Abort ? 150 : -1);
    TGuiDriver::Click(Window->BPrint);
    // Read right after the click, which returns when the print attempt is over, so it measures the
    // whole wait.
    const qint64 took = probe.Elapsed();
    EXPECT_TRUE(Prompter.Done()) << c.Name;
    EXPECT_GE(probe.ShownAt, 0) << c.Name;
    // The progress window must appear early in the wait; a time-out case lasts from 300 ms, an
    // aborted one could last 5000.
    EXPECT_LT(probe.ShownAt, 500) << c.Name;
    // (Aborted as soon as the close went out, the stalled exchange sees a tick or two.)
    EXPECT_GE(probe.TicksDuringExchange, c.Device == StallsAtClose ? 1 : 3) << c.Name;
    // Aborted at 150 ms, a case must be over before 1150 ms, well short of its 5000 ms time-out. A
    // case without abort may not end before its 300 ms have passed.
    if (c.Abort)
      EXPECT_LT(took - probe.AbortedAt, 1000) << c.Name;
    else
      EXPECT_GE(took, kShort) << c.Name;
    // Unprinted, still editable, and not stored.
    EXPECT_FALSE(Receipt->ReceiptData()->Printed.Value()) << c.Name;
    EXPECT_TRUE(Window->BPrint->isEnabled()) << c.Name;
    // An id of 0 shows that nothing was stored, and it leaves the receipt fit for the next case.
    EXPECT_EQ(Receipt->Id(), 0u) << c.Name;
    EXPECT_FALSE(Handler->GetConnected()) << c.Name;
  }
}

// A loopback port nothing listens on: bound for its number, then let go.
int RefusingPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Zeroed, so the port is 0 and the system picks a free one at bind.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Asks which port was picked; address still holds 0 until this call fills it in.
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  // The socket address keeps the port in network byte order, while the configuration string needs
  // the host's number.
  return ntohs(address.sin_port);
}

// All four cases raise the same message key, so only the text can tell them apart: it must hold
// the host, the port and the words for what happened, and must not hold the words of another cause
// or the system's own English.
TEST_F(NovitusReceiptRoad, APrinterThatCannotBeReachedIsNamedWithWhatHappened) {
  const tvx::TScopedPort<tvx::fiscalprinter::TExchangeWait> wait(tvx::fiscalprinter::kExchangeWaitPort,
                                                                 tvx::fiscalwindows::DeviceExchangeWait());
  enum TDevice { HangsUp, Refuses, Silent };
  // The printer that hangs up and the port that refuses are told at once, long before this
  // time-out would end the wait; the silent one waits for the short one.
  const struct {
    const char* Name;
    TDevice Device;
    int Timeout;
    bool English;
    const char* Told;
    const char* NotTold;
  } cases[] = {
      {"hangs up", HangsUp, 30000, false, "Drukarka zamknęła połączenie.", "nie odpowiedziała"},
      {"refused", Refuses, 30000, false, "urządzenie odmówiło połączenia", "Connection refused"},
      {"refused, English", Refuses, 30000, true, "the device refused the connection", "Connection refused"},
      {"silent", Silent, 300, false, "Drukarka nie odpowiedziała w wyznaczonym czasie.", "zamknęła"},
  };
  for (const auto& c : cases) {
    // Lives for one iteration, so English holds for its own case only and the silent case after it
    // is told in Polish again.
    std::optional<tvx::translation::testing::TActiveLanguage> english;
    if (c.English) english.emplace(tvx::translation::testing::kGuiEnglishPart1);
    TSilentDevice silent;
    // The double's port serves the hang-up case; the other two replace it below.
    int port = PrinterPort;
    // The fault remains set afterwards, but the cases that follow connect to other ports and never
    // meet it.
    if (c.Device == HangsUp) Printer.SetFaults({.HangUpOn = "#e"});
    if (c.Device == Refuses) port = RefusingPort();
    if (c.Device == Silent) port = silent.StartTcp();
    const std::string ms = std::to_string(c.Timeout);
    Handler->SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(port) +
                                 ";ConnectionTimeout=" + ms + ";Timeout=" + ms);
    Prompter.Expect(TPromptKind::Question, kFiscalReceiptSection, "PrintPrompt", true)
        .Expect(TPromptKind::Error, "FISCALDEVICES", "ErrorCannotInitializeFiscalDeviceTCPIP");
    TGuiDriver::Click(Window->BPrint);
    // Ends the test if the error was not shown, because the checks below read the last prompt's
    // text.
    ASSERT_TRUE(Prompter.Done()) << c.Name;
    const std::string& text = Prompter.Shown().back().Text;
    EXPECT_NE(text.find("127.0.0.1"), std::string::npos) << c.Name << ": " << text;
    EXPECT_NE(text.find(std::to_string(port)), std::string::npos) << c.Name << ": " << text;
    EXPECT_NE(text.find(c.Told), std::string::npos) << c.Name << ": " << text;
    // For a refused connection this keeps the system's "Connection refused" out of the message, in
    // the English case as well as the Polish one.
    EXPECT_EQ(text.find(c.NotTold), std::string::npos) << c.Name << ": " << text;
    EXPECT_FALSE(Receipt->ReceiptData()->Printed.Value()) << c.Name;
    EXPECT_EQ(Receipt->Id(), 0u) << c.Name;
    EXPECT_FALSE(Handler->GetConnected()) << c.Name;
  }
}

} // namespace
