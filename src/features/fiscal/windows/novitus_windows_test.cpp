// Tests of the Novitus windows offscreen, by control names: the port window's reading and
// building of port strings as a table, the setup window on a handler talking to the printer's
// double over TCP (the port chosen, the communication test, the header, the model kept on
// Cancel), the selection window opening it, and the texts of both windows in both languages.
#include "features/fiscal/windows/novitus_windows.h"

#include "core/base/fiscal_registry.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/fiscalprinter/testing/fake_fiscal_printer.h"
#include "core/translation/testing/language_fixture.h"
#include "features/fiscal/rules/fiscal_setup_port.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>

using tvx::TPromptKind;
using tvx::fiscalprinter::testing::TFakeFiscalPrinter;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

constexpr const char* kSetupSection = "NOVITUSFISCALDEVICESETUPWND";

// The tail of a serial port string in which each setting has its default. It starts with the
// semicolon, so a case writes "PortName=" and a name, or no name at all, in front of it.
const std::string kSerialDefaults =
    ";DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=20000;WriteTimeout=2500;UseReadBuffer=1";

// The base fixture: a port window whose port list is fixed, under the Polish texts. NovitusSetup
// below builds on it and lends this same port window to the setup window.
class NovitusWindows : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // The list has gaps on purpose. /dev/ttyS2 stands at index 1 and /dev/ttyUSB0 at index 2, so
    // an index is not mistaken for a port's number, and /dev/ttyS8 is missing, which gives the
    // table a port that has to appear as typed text.
    Ports.PortLister = [] { return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"}; };
  }

  // Declared before the window, so the language is active when the window is built and stays so
  // until after it is destroyed.
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  TGuiDriver Driver;
  TNovitusFiscalDeviceCommPortWnd Ports;
};

TEST_F(NovitusWindows, PortWindowReadsAndBuildsPortStrings) {
  // A COM name counts from 1 and the system's name from 0: com3 becomes /dev/ttyS2, which is in
  // the list, and com9 becomes /dev/ttyS8, which is not. Keys and letters are read in either case,
  // a speed of 0 gives 9600, and "20 x" is read as 20.
  const struct {
    const char* Given;
    int Connection;
    const char* Port;  // CBPortName's text
    // The list can have no selection while the box still shows a name, so the text and the index
    // are expected separately.
    int PortIndex;     // -1: typed, not a detected port
    // What comes back is the full string with each key of the connection in a fixed order and
    // spelling, not the given string echoed.
    std::string Built; // GetPortConfigString afterwards
  } cases[] = {
      {"portname=com3;speed=19200", 0, "/dev/ttyS2", 1,
       "PortName=/dev/ttyS2;DataBits=8;Speed=19200;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=20000;"
       "WriteTimeout=2500;UseReadBuffer=1"},
      {"portname=com9;speed=19200", 0, "/dev/ttyS8", -1,
       "PortName=/dev/ttyS8;DataBits=8;Speed=19200;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=20000;"
       "WriteTimeout=2500;UseReadBuffer=1"},
      {"Unknown=1;Speed=300", 0, "", -1, "PortName=" + kSerialDefaults},
      {"PortName=COM1;Speed=14400", 0, "/dev/ttyS0", 0,
       "PortName=/dev/ttyS0;DataBits=8;Speed=14400;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=20000;"
       "WriteTimeout=2500;UseReadBuffer=1"},
      {"PortName=COM1;Speed=0", 0, "/dev/ttyS0", 0, "PortName=/dev/ttyS0" + kSerialDefaults},
      {"PortName=COM1;ReadTimeOut=20 x;Parity=m;FlowControl=x;StopBits=2;UseReadBuffer=0", 0, "/dev/ttyS0", 0,
       "PortName=/dev/ttyS0;DataBits=8;Speed=9600;Parity=M;StopBits=2;FlowControl=X;ReadTimeout=20;"
       "WriteTimeout=2500;UseReadBuffer=0"},
      {"PortName=/dev/ttyUSB0;DataBits=7", 0, "/dev/ttyUSB0", 2,
       "PortName=/dev/ttyUSB0;DataBits=7;Speed=9600;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=20000;"
       "WriteTimeout=2500;UseReadBuffer=1"},
      {"PortName=TCP/IP;Host=10.0.0.5;Port=6001;ConnectionTimeout=3000;Timeout=2000", 1, "", -1,
       "PortName=TCP/IP;Host=10.0.0.5;Port=6001;ConnectionTimeout=3000;Timeout=2000"},
      {"PortName=OICCommHub;HubChannelID=7;HubChannelName=kasa;HubLinkName=lacze;Timeout=-1;ConnectToHubAsMaster=1", 2,
       "", -1,
       "PortName=OICCommHub;HubChannelID=7;HubChannelName=kasa;HubLinkName=lacze;Timeout=-1;"
       "ConnectToHubAsMaster=1"},
  };
  // In the order of the connection list, so the expected index of a case also picks its page.
  QWidget* pages[] = {Ports.TSRS232, Ports.TSTCPIP, Ports.TSOICCommHub};
  for (const auto& c : cases) {
    // One window runs through the whole table without a reset, so a string must also undo what the
    // one before it set. The case with Speed=0 follows one with 14400 and has to come back to
    // 9600; the case after UseReadBuffer=0 has to show 1 again.
    Ports.SetPortConfigString(c.Given);
    EXPECT_EQ(Ports.CBConnection->currentIndex(), c.Connection) << c.Given;
    EXPECT_EQ(Ports.PageControl->currentWidget(), pages[c.Connection]) << c.Given;
    EXPECT_EQ(Ports.CBPortName->currentText().toStdString(), c.Port) << c.Given;
    // For the TCP/IP and hub strings this is -1 with an empty name, although the case before them
    // selected index 2: a serial port does not linger when another connection is read.
    EXPECT_EQ(Ports.CBPortName->currentIndex(), c.PortIndex) << c.Given;
    EXPECT_EQ(Ports.GetPortConfigString(), c.Built) << c.Given;
  }
  // Nothing chosen in the serial lists: zeros and empty letters.
  Ports.SetPortConfigString("PortName=COM1");
  // The speed list is left out of the loop, which is why the string below still says 9600 while
  // the other four lose their values.
  for (QComboBox* combo : {Ports.CBDataBits, Ports.CBParity, Ports.CBStopBits, Ports.CBFlowControl})
    combo->setCurrentIndex(-1);
  EXPECT_EQ(Ports.GetPortConfigString(), "PortName=/dev/ttyS0;DataBits=0;Speed=9600;Parity=;StopBits=0;FlowControl=;"
                                         "ReadTimeout=20000;WriteTimeout=2500;UseReadBuffer=1");
  // Choosing another connection shows its page.
  TGuiDriver::Choose(Ports.CBConnection, "TCP/IP");
  // Here the page follows a choice made in the list, while the table above got its page from
  // SetPortConfigString.
  EXPECT_EQ(Ports.PageControl->currentWidget(), Ports.TSTCPIP);
}

TEST_F(NovitusWindows, TheTcpPageShowsItsDefaultsAndUnits) {
  // A serial string says nothing of TCP/IP, so the page chosen next shows its own defaults: no
  // host, no port and both time-outs at 5000.
  Ports.SetPortConfigString("PortName=COM1");
  TGuiDriver::Choose(Ports.CBConnection, "TCP/IP");
  EXPECT_EQ(Ports.ETCPIPHost->text().toStdString(), "");
  EXPECT_EQ(Ports.ETCPIPPort->text().toStdString(), "");
  EXPECT_EQ(Ports.ETCPIPConnectionTimeout->text().toStdString(), "5000");
  EXPECT_EQ(Ports.ETCPIPTimeout->text().toStdString(), "5000");
  EXPECT_EQ(TGuiDriver::Text(Ports.LTCPIPConnectionTimeoutUnit), "ms");
  EXPECT_EQ(TGuiDriver::Text(Ports.LTCPIPTimeoutUnit), "ms");
  TGuiDriver::Type(Ports.ETCPIPHost, "kasa.local");
  TGuiDriver::Type(Ports.ETCPIPPort, "6001");
  // The time-outs were not touched, yet they are written out: the string carries what the fields
  // show, defaults included.
  EXPECT_EQ(Ports.GetPortConfigString(),
            "PortName=TCP/IP;Host=kasa.local;Port=6001;ConnectionTimeout=5000;Timeout=5000");
  // A string whose time-outs say 0 (the printer's default) shows that default.
  Ports.SetPortConfigString("PortName=TCP/IP;Host=kasa;Port=6001;ConnectionTimeout=0;Timeout=-3");
  // The negative value is replaced just as the zero is. The hub's Timeout differs: the table above
  // expects its -1 to come back unchanged.
  EXPECT_EQ(Ports.ETCPIPConnectionTimeout->text().toStdString(), "5000");
  EXPECT_EQ(Ports.ETCPIPTimeout->text().toStdString(), "5000");
}

// The port and the time-outs are whole number fields within their bounds.
TEST_F(NovitusWindows, ThePortAndTheTimeOutsAreNumberFieldsWithTheirBounds) {
  // The lower bound is 1 throughout, since 0 is neither a port to connect to nor a time-out the
  // page accepts. 65535 is the highest TCP port number.
  const struct {
    QLineEdit* Field;
    tvx::kit::TNumberRange Range;
  } fields[] = {{Ports.ETCPIPPort, {1, 65535}},     {Ports.ETCPIPConnectionTimeout, {1, 600000}},
                {Ports.ETCPIPTimeout, {1, 600000}}, {Ports.EReadTimeOut, {1, 600000}},
                {Ports.EWriteTimeOut, {1, 600000}}, {Ports.EOICCommHubTimeOut, {1, 600000}}};
  for (const auto& f : fields) {
    // Names the field in a failure message, as the expectations in the loop read the same for all
    // six.
    SCOPED_TRACE(f.Field->objectName().toStdString());
    const std::optional<tvx::kit::TNumberRange> range = tvx::kit::NumberFieldRange(f.Field);
    // The test has to stop here when the field has no range, because the lines below read through
    // the optional.
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->Minimum, f.Range.Minimum);
    EXPECT_EQ(range->Maximum, f.Range.Maximum);
  }
}

// A click into a number of the TCP page selects it: the number typed replaces it.
TEST_F(NovitusWindows, TheTcpPagesNumbersTakeTheNumberTypedAfterAClick) {
  Ports.SetPortConfigString("PortName=TCP/IP;Host=kasa;Port=6001;ConnectionTimeout=5000;Timeout=5000");
  // A hidden widget cannot take the keyboard focus, so the window is shown before the clicks and
  // the typing.
  Ports.show();
  for (QLineEdit* number : {Ports.ETCPIPPort, Ports.ETCPIPConnectionTimeout, Ports.ETCPIPTimeout}) {
    SCOPED_TRACE(number->objectName().toStdString());
    tvx::kit::testing::UserClicks(number);
    // Each field already holds a four-digit number. Were it not selected by the click, the digits
    // typed would meet the old ones instead of replacing them, and the text could not be exactly
    // 4000.
    tvx::kit::testing::UserTypes(QStringLiteral("4000"));
    EXPECT_EQ(number->text().toStdString(), "4000");
  }
  // All three numbers typed have to reach the string, while the host stays as it was given.
  EXPECT_EQ(Ports.GetPortConfigString(), "PortName=TCP/IP;Host=kasa;Port=4000;ConnectionTimeout=4000;Timeout=4000");
}

TEST_F(NovitusWindows, OkOnTheTcpPageWantsAHostAPortAndTimeouts) {
  const struct {
    const char* Host;
    const char* Port;
    const char* Timeout;
    const char* Refusal; // null: accepted
  } cases[] = {
      {"10.0.0.5", "6001", "2000", nullptr},           {" ", "6001", "2000", "ErrorTCPIPHost"},
      {"10.0.0.5", "", "2000", "ErrorTCPIPPort"},      {"10.0.0.5", "0", "2000", "ErrorTCPIPPort"},
      {"10.0.0.5", "65536", "2000", "ErrorTCPIPPort"}, {"10.0.0.5", "6001", "", "ErrorTCPIPTimeout"},
      {"10.0.0.5", "6001", "0", "ErrorTCPIPTimeout"},
  };
  for (const auto& c : cases) {
    // Starts each case from a page that is accepted: the string leaves the time-outs out, so both
    // take their default. The connection time-out stays valid throughout, and a refusal can come
    // from nothing but the three values set below.
    Ports.SetPortConfigString("PortName=TCP/IP;Host=x;Port=1");
    // setText puts the text in directly, without the checks made on typing, so values outside the
    // bounds, such as port 65536, reach TcpRefusal. The host of one blank has to count as missing.
    Ports.ETCPIPHost->setText(c.Host);
    Ports.ETCPIPPort->setText(c.Port);
    Ports.ETCPIPTimeout->setText(c.Timeout);
    const char* refusal = Ports.TcpRefusal();
    // Null means accepted. Both sides turn it into an empty string, so an accepted case compares
    // equal and a failure prints a readable key.
    EXPECT_STREQ(refusal ? refusal : "", c.Refusal ? c.Refusal : "") << c.Host << " " << c.Port << " " << c.Timeout;
  }
  // OK with a refusal stays open with the error box; the serial page is not asked.
  TScriptedPrompter prompter;
  Ports.SetPrompter(&prompter);
  Ports.SetPortConfigString("PortName=COM1");
  // The steps are handed over before ShowModal, which does not return until the window closes;
  // they run while it is open.
  Driver.ExpectModal<TNovitusFiscalDeviceCommPortWnd>([&](TNovitusFiscalDeviceCommPortWnd& p) {
    TGuiDriver::Choose(p.CBConnection, "TCP/IP");
    // The window was filled from a serial string, so the host is empty, and the host is what the
    // refusal names although the port is empty too.
    prompter.Expect(TPromptKind::Error, "NOVITUSFISCALDEVICECOMMPORTWND", "ErrorTCPIPHost");
    TGuiDriver::Click(p.BOK);
    // Lets waiting events run first, so that a close still in the queue would show up in the check
    // below.
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(p.isVisible());
    // Back on the serial page the same OK closes the window, although the TCP page still lacks its
    // host and port: the refusal belongs to the selected connection.
    TGuiDriver::Choose(p.CBConnection, "Port szeregowy");
    TGuiDriver::Click(p.BOK);
  });
  EXPECT_EQ(Ports.ShowModal(), mrOk);
  EXPECT_TRUE(prompter.Done());
  // The scripted prompter is local to this test and the window belongs to the fixture, so the
  // pointer is taken back before the prompter goes away.
  Ports.SetPrompter(nullptr);
}

// Checks nothing by itself: it saves one picture of each connection's page for a person to look
// at.
TEST_F(NovitusWindows, ScreenshotsOfThePortWindowsPages) {
  Ports.SetPortConfigString("PortName=COM3;Speed=19200");
  Ports.show();
  TGuiDriver::SaveScreenshot(&Ports, "novitus_port_wnd_serial.png");
  Ports.SetPortConfigString("PortName=TCP/IP;Host=192.168.1.20;Port=6001;ConnectionTimeout=3000;Timeout=5000");
  TGuiDriver::SaveScreenshot(&Ports, "novitus_port_wnd_tcp.png");
  Ports.SetPortConfigString("PortName=OICCommHub;HubChannelID=1;HubChannelName=kasa;HubLinkName=lacze;Timeout=5000;"
                            "ConnectToHubAsMaster=0");
  TGuiDriver::SaveScreenshot(&Ports, "novitus_port_wnd_hub.png");
  Ports.hide();
}

// Adds a setup window wired to a handler, a scripted prompter and a printer double that listens on
// TCP. The window holds plain pointers to these, and being declared last it is destroyed first,
// while they still exist.
class NovitusSetup : public NovitusWindows {
protected:
  void SetUp() override {
    NovitusWindows::SetUp();
    // The port is the one the double reports, so the tests build their strings from TcpPort and
    // not from a fixed number.
    TcpPort = Printer.StartTcp();
    Window.SetPrompter(&Prompter);
    // Lends the fixture's port window, so the port button opens the window with the fixed port
    // list and not the catalog's.
    Window.SetPortWindow(&Ports);
    Window.FDeviceHandler = &Handler;
  }
  TFakeFiscalPrinter Printer;
  int TcpPort = 0;
  TNovitusFiscalDeviceHandler Handler{nullptr};
  TScriptedPrompter Prompter;
  TNovitusFiscalDeviceSetupWnd Window;
};

TEST_F(NovitusSetup, PortChosenThenTheTestAndTheHeaderOverTcp) {
  // The letter outside ASCII matters: the header read from the double at the end must be the same
  // text, so it has to survive the way to the printer.
  Handler.SetHeader("Sklep Żaba");
  Handler.SetPrintFooter(false);
  Window.LoadSettings();
  Driver.ExpectModal<TNovitusFiscalDeviceSetupWnd>([&](TNovitusFiscalDeviceSetupWnd& w) {
    EXPECT_EQ(w.CBPrinterDriver->currentText().toStdString(), "DELIO E PL 1.0");
    EXPECT_EQ(TGuiDriver::Text(w.LLibraryVersion), "Wersja biblioteki: 1.09");
    // Nothing differs from the handler yet, so there is nothing to apply. The button comes alive
    // when a port or a model is chosen and goes dead again once it has been applied.
    EXPECT_FALSE(w.BApplyDeviceSettings->isEnabled());
    EXPECT_FALSE(w.MFooter->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "novitus_setup_wnd_device.png");
    // The port window: TCP/IP to the double.
    Driver.ExpectModal<TNovitusFiscalDeviceCommPortWnd>([&](TNovitusFiscalDeviceCommPortWnd& p) {
      TGuiDriver::Choose(p.CBConnection, "TCP/IP");
      TGuiDriver::Type(p.ETCPIPHost, "127.0.0.1");
      TGuiDriver::Type(p.ETCPIPPort, QString::number(TcpPort));
      // Unlike the host and the port, these fields start with a number in them, and typing without
      // clearing would add to it.
      for (QLineEdit* timeout : {p.ETCPIPConnectionTimeout, p.ETCPIPTimeout}) {
        TGuiDriver::Clear(timeout);
        TGuiDriver::Type(timeout, "2000");
      }
      TGuiDriver::Click(p.BOK);
    });
    TGuiDriver::Click(w.BCommunicationPort);
    EXPECT_TRUE(w.BApplyDeviceSettings->isEnabled());
    TGuiDriver::Click(w.BApplyDeviceSettings);
    EXPECT_FALSE(w.BApplyDeviceSettings->isEnabled());
    // Apply passes the string to the handler at once, while the window is still open and before
    // OK.
    EXPECT_EQ(Handler.PortConfigString(), "PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(TcpPort) +
                                              ";ConnectionTimeout=2000;Timeout=2000");

    // The script is set before the click, because the box is answered while the click is being
    // handled.
    Prompter.Expect(TPromptKind::Information, kSetupSection, "NotifyConnectionTestSuccessful");
    TGuiDriver::Click(w.BCommunicationTest);
    // Has to stop here on failure, as the next line reads the last box shown and there may be
    // none.
    ASSERT_TRUE(Prompter.Done());
    EXPECT_EQ(Prompter.Shown().back().Text,
              "Nawiązano łączność z urządzeniem, które przedstawia się jako DELIO E wersja 1.09.");
    // The communication test closes its connection again, and so does the programming of the
    // header below.
    EXPECT_FALSE(Handler.GetConnected());

    w.PageControl->setCurrentWidget(w.TSPrinting);
    TGuiDriver::SaveScreenshot(&w, "novitus_setup_wnd_printing.png");
    // Two boxes in this order: the question, scripted to be agreed to, and then the report of
    // success.
    Prompter.Expect(TPromptKind::Question, kSetupSection, "ProgramHeaderPrompt", true)
        .Expect(TPromptKind::Information, kSetupSection, "NotifyHeaderProgrammedSuccessfully");
    TGuiDriver::Click(w.BProgramHeader);
    EXPECT_TRUE(Prompter.Done());
    EXPECT_FALSE(Handler.GetConnected());
    TGuiDriver::Click(w.CBPrintFooter);
    // The footer text follows its check box at once. It was disabled when the window opened
    // because the handler was set not to print a footer.
    EXPECT_TRUE(w.MFooter->isEnabled());
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_EQ(Window.ShowModal(), mrOk);
  // Called here as the owner of the window would after OK; the footer flag checked below was false
  // when the test began.
  Window.SaveSettings();
  EXPECT_EQ(Printer.Header(), "Sklep Żaba");
  EXPECT_TRUE(Handler.PrintFooter());
}

TEST_F(NovitusSetup, AFailedConnectionOverTcpNamesHostAndPort) {
  // Port 1 is a place where no printer is expected to answer, and the short time-outs keep the
  // failing attempt brief.
  Handler.SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=1;ConnectionTimeout=500;Timeout=500");
  Window.LoadSettings();
  // Shown without a modal loop, since the test presses a single button and looks at the box that
  // follows.
  Window.show();
  // This text comes from the section shared by the fiscal devices and not from the setup window's
  // own.
  Prompter.Expect(TPromptKind::Error, "FISCALDEVICES", "ErrorCannotInitializeFiscalDeviceTCPIP");
  TGuiDriver::Click(Window.BCommunicationTest);
  ASSERT_TRUE(Prompter.Done()) << Handler.GetLastErrorMessage() << " " << Prompter.Shown().size();
  const std::string& text = Prompter.Shown().back().Text;
  EXPECT_NE(text.find("pod adresem 127.0.0.1, port 1: "), std::string::npos) << text;
  // The printer's own words follow, and nothing of the serial port's USB or COM.
  EXPECT_NE(text.find("Nie można otworzyć portu drukarki"), std::string::npos) << text;
  EXPECT_EQ(text.find("USB"), std::string::npos) << text;
  Window.hide();
  // A failed attempt must not leave the handler marked as connected.
  EXPECT_FALSE(Handler.GetConnected());
}

TEST_F(NovitusSetup, TheTestUsesThePortShownBeforeItIsApplied) {
  // The handler's own host has no printer; the port window's has.
  const std::string own =
      "PortName=TCP/IP;Host=127.0.0.2;Port=" + std::to_string(TcpPort) + ";ConnectionTimeout=500;Timeout=500";
  // Both addresses are of the local machine and the port is the same, so the host alone tells the
  // two strings apart. A test that succeeds therefore proves that the string shown in the window
  // was used.
  Handler.SetPortConfigString(own);
  Window.LoadSettings();
  Driver.ExpectModal<TNovitusFiscalDeviceSetupWnd>([&](TNovitusFiscalDeviceSetupWnd& w) {
    Driver.ExpectModal<TNovitusFiscalDeviceCommPortWnd>([&](TNovitusFiscalDeviceCommPortWnd& p) {
      // The port window opens with the handler's own string, which LoadSettings took over as the
      // working one.
      EXPECT_EQ(p.ETCPIPHost->text().toStdString(), "127.0.0.2");
      p.ETCPIPHost->setText("127.0.0.1");
      TGuiDriver::Click(p.BOK);
    });
    TGuiDriver::Click(w.BCommunicationPort);
    Prompter.Expect(TPromptKind::Information, kSetupSection, "NotifyConnectionTestSuccessful");
    TGuiDriver::Click(w.BCommunicationTest);
    EXPECT_TRUE(Prompter.Done()) << Prompter.Shown().back().Text;
    // Not applied: the handler keeps its own port, and initializes again for the next print.
    EXPECT_EQ(Handler.PortConfigString(), own);
    // The test initialized the handler with another port than its own. Left initialized, it could
    // go on with that port at the next print.
    EXPECT_FALSE(Handler.Initialized());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
  // Cancel drops the working string, although a test with it had succeeded.
  EXPECT_EQ(Handler.PortConfigString(), own);
}

TEST_F(NovitusSetup, AModelChosenIsKeptOnlyWhenApplied) {
  for (const bool apply : {false, true}) {
    // Puts the first model back, so that the second pass does not depend on how the first one
    // ended.
    Handler.SetPrinterDriver("DELIO E PL 1.0");
    Window.LoadSettings();
    Driver.ExpectModal<TNovitusFiscalDeviceSetupWnd>([&](TNovitusFiscalDeviceSetupWnd& w) {
      TGuiDriver::Choose(w.CBPrinterDriver, "VIVO PL 2.0");
      EXPECT_TRUE(w.BApplyDeviceSettings->isEnabled());
      if (apply) TGuiDriver::Click(w.BApplyDeviceSettings);
      // Both passes end with Cancel. With Apply pressed the model stays all the same, because
      // Apply had already given it to the handler and Cancel does not take it back.
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_EQ(Window.ShowModal(), mrCancel);
    EXPECT_EQ(Handler.PrinterDriver(), apply ? "VIVO PL 2.0" : "DELIO E PL 1.0") << apply;
  }
}

TEST_F(NovitusWindows, SelectionWindowOpensTheNovitusSetup) {
  // The fiscal device is shared by the whole program, so the test starts from a fresh one and
  // makes another at the end.
  RecreateFiscalDevice();
  auto* handler = new TNovitusFiscalDeviceHandler(&FiscalDevice());
  FiscalDevice().RegisterHandler(handler);
  // The selection window reaches the setup through this registration, by the handler's name, and
  // so needs no knowledge of the Novitus windows.
  tvx::fiscal::RegisterFiscalSetupWindow("Novitus", &RunNovitusSetup);
  TFiscalDeviceSelectWnd select;
  Driver.ExpectModal<TFiscalDeviceSelectWnd>([&](TFiscalDeviceSelectWnd& w) {
    auto* devices = TGuiDriver::Find<QComboBox>(&w, "ProtocolsFrame/CBDevices");
    TGuiDriver::Choose(devices, "Novitus");
    ASSERT_TRUE(w.BSettings->isEnabled());
    Driver.ExpectModal<TNovitusFiscalDeviceSetupWnd>([&](TNovitusFiscalDeviceSetupWnd& s) {
      // The window opened here is the catalog's, not one of the fixture's, and it must have been
      // given the very handler registered above.
      EXPECT_EQ(s.FDeviceHandler, handler);
      EXPECT_TRUE(s.isVisible());
      TGuiDriver::Click(s.BCancel);
    });
    TGuiDriver::Click(w.BSettings);
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(select.Execute());
  // The setup was cancelled but the selection was confirmed, and it is the selection that makes
  // the handler active.
  EXPECT_EQ(FiscalDevice().ActiveHandler(), handler);
  // The setup window outlives the handlers, which the next company opened makes anew: once the
  // setup ended it holds none, so that the texts of a language switch read no freed handler.
  EXPECT_EQ(NovitusFiscalDeviceSetupWnd().FDeviceHandler, nullptr);
  // The registration outlives the test, so it is withdrawn to keep later tests from finding it.
  tvx::fiscal::RegisterFiscalSetupWindow("Novitus", nullptr);
  RecreateFiscalDevice();
}

TEST_F(NovitusWindows, TextsInBothLanguages) {
  // Built while Polish is active and kept through the switch below, so the English check proves
  // that an existing window changes its texts, not just that a new one is built with the right
  // ones.
  TNovitusFiscalDeviceSetupWnd setup;
  tvx::kit::testing::ExpectTextsInActiveLanguage(setup, "Novitus setup (pl)");
  tvx::kit::testing::ExpectTextsInActiveLanguage(Ports, "Novitus port (pl)");
  tvx::translation::testing::TActiveLanguage english{tvx::translation::testing::kGuiEnglishPart1};
  tvx::kit::testing::ExpectTextsInActiveLanguage(setup, "Novitus setup (en)");
  tvx::kit::testing::ExpectTextsInActiveLanguage(Ports, "Novitus port (en)");
  EXPECT_EQ(TGuiDriver::Text(Ports.LConnection), "Connection:");
  // The items of a list have to be translated as well as the labels; the fourth parity is looked
  // at as a sample.
  EXPECT_EQ(Ports.CBParity->itemText(3).toStdString(), "Space");
}

} // namespace
