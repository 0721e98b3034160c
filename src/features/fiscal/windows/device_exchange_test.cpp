// Tests of the Novitus windows' exchanges with a device that takes the connection and never
// answers (a TCP port, a pseudo-terminal): the communication test and OK in the setup window
// opened from the device selection window show the progress window at once, keep the program
// handling its events while they wait, end at once on abort (saying nothing more) and otherwise
// at the time-out with the error that names what was tried; a host whose name is never looked up
// is waited for the same way.
#include "features/fiscal/windows/device_exchange.h"

#include "core/base/fiscal_registry.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/hanging_lookup.h"
#include "core/fiscalprinter/testing/silent_device.h"
#include "core/translation/testing/language_fixture.h"
#include "features/fiscal/rules/fiscal_setup_port.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "features/fiscal/windows/novitus_windows.h"
#include "features/fiscal/windows/testing/exchange_probe.h"
#include "ui/kit/testing/gui_driver.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

using tvx::TPromptKind;
using tvx::fiscalprinter::testing::TSilentDevice;
using tvx::fiscalwindows::testing::TExchangeProbe;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::THangingLookup;
using tvx::testing::TScriptedPrompter;

namespace {

constexpr const char* kDevicesSection = "FISCALDEVICES";
// Aborted long before this time-out; the time-out itself is short to keep the tests quick.
constexpr int kLongTimeout = 5000;
constexpr int kShortTimeout = 300;
constexpr int kAbortAfter = 150;

struct TCase {
  bool Tcp;
  bool Abort;
  std::string Name() const { return std::string(Tcp ? "tcp" : "pty") + (Abort ? " aborted" : " timed out"); }
};
constexpr TCase kCases[] = {{true, true}, {true, false}, {false, true}, {false, false}};

class DeviceExchange : public ::testing::Test {
protected:
  void SetUp() override { tvx::kit::testing::EnsureApplication(); }

  // The port string of a silent device, with the time-out of the case.
  std::string SilentPort(TSilentDevice& device, const TCase& c) {
    const std::string ms = std::to_string(c.Abort ? kLongTimeout : kShortTimeout);
    if (c.Tcp) {
      TcpPort = device.StartTcp();
      return "PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(TcpPort) + ";ConnectionTimeout=" + ms +
             ";Timeout=" + ms;
    }
    return "PortName=" + device.StartPty() +
           ";DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=" + ms + ";WriteTimeout=" + ms +
           ";UseReadBuffer=1";
  }

  // What the user saw of one exchange.
  void ExpectSeen(const TExchangeProbe& probe, qint64 took, const TCase& c) {
    EXPECT_GE(probe.ShownAt, 0) << c.Name();
    EXPECT_LT(probe.ShownAt, 500) << c.Name();
    // The timer went on firing while the device was waited for.
    EXPECT_GE(probe.TicksDuringExchange, 3) << c.Name();
    if (c.Abort) {
      ASSERT_GE(probe.AbortedAt, 0) << c.Name();
      EXPECT_LT(took - probe.AbortedAt, 1000) << c.Name();
    } else {
      EXPECT_GE(took, kShortTimeout) << c.Name();
      EXPECT_LT(took, kLongTimeout) << c.Name();
    }
    EXPECT_EQ(tvx::fiscalwindows::TDeviceExchange::Current(), nullptr) << c.Name();
  }

  // The error box of a failed initialization: the TCP/IP one names the host and the port.
  void ExpectInitializeError(const TCase& c) {
    ASSERT_FALSE(Prompter.Shown().empty()) << c.Name();
    const std::string& text = Prompter.Shown().back().Text;
    if (c.Tcp) {
      EXPECT_NE(text.find("127.0.0.1"), std::string::npos) << text;
      EXPECT_NE(text.find("port " + std::to_string(TcpPort)), std::string::npos) << text;
      EXPECT_EQ(text.find("USB"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("(USB, COM)"), std::string::npos) << text;
    }
  }
  const char* InitializeErrorKey(const TCase& c) {
    return c.Tcp ? "ErrorCannotInitializeFiscalDeviceTCPIP" : "ErrorCannotInitializeFiscalDevice";
  }

  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  const tvx::TScopedPort<tvx::fiscalprinter::TExchangeWait> Wait{tvx::fiscalprinter::kExchangeWaitPort,
                                                                 tvx::fiscalwindows::DeviceExchangeWait()};
  int TcpPort = 0;
};

TEST_F(DeviceExchange, TheCommunicationTestWaitsUnderTheProgressWindow) {
  for (const TCase& c : kCases) {
    TSilentDevice device;
    TNovitusFiscalDeviceHandler handler{nullptr};
    handler.SetPortConfigString(SilentPort(device, c));
    TNovitusFiscalDeviceSetupWnd window;
    window.SetPrompter(&Prompter);
    window.FDeviceHandler = &handler;
    window.LoadSettings();
    window.show();
    if (!c.Abort) Prompter.Expect(TPromptKind::Error, kDevicesSection, InitializeErrorKey(c));
    TExchangeProbe probe(c.Abort ? kAbortAfter : -1);
    TGuiDriver::Click(window.BCommunicationTest);
    const qint64 took = probe.Elapsed();
    ExpectSeen(probe, took, c);
    EXPECT_TRUE(Prompter.Done()) << c.Name();
    if (!c.Abort) ExpectInitializeError(c);
    EXPECT_FALSE(handler.GetConnected()) << c.Name();
    window.hide();
  }
}

TEST_F(DeviceExchange, OkInTheSetupFromTheSelectionWindowSaysWhatWentWrong) {
  tvx::fiscal::RegisterFiscalSetupWindow("Novitus", &RunNovitusSetup);
  const tvx::TScopedPort<tvx::fiscal::TSetupInitializer> initializer(
      tvx::fiscal::kSetupInitializerPort,
      [this](TFiscalDeviceHandler& h) { return tvx::fiscalwindows::InitializeAfterSetup(h, Prompter); });
  for (const TCase& c : kCases) {
    TSilentDevice device;
    RecreateFiscalDevice();
    auto* handler = new TNovitusFiscalDeviceHandler(&FiscalDevice());
    FiscalDevice().RegisterHandler(handler);
    handler->SetPortConfigString(SilentPort(device, c));
    TFiscalDeviceSelectWnd select;
    Driver.ExpectModal<TFiscalDeviceSelectWnd>([&](TFiscalDeviceSelectWnd& w) {
      TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "ProtocolsFrame/CBDevices"), "Novitus");
      Driver.ExpectModal<TNovitusFiscalDeviceSetupWnd>(
          [&](TNovitusFiscalDeviceSetupWnd& s) { TGuiDriver::Click(s.BOK); });
      if (!c.Abort) Prompter.Expect(TPromptKind::Error, kDevicesSection, InitializeErrorKey(c));
      TExchangeProbe probe(c.Abort ? kAbortAfter : -1);
      TGuiDriver::Click(w.BSettings);
      ExpectSeen(probe, probe.Elapsed(), c);
      TGuiDriver::Click(w.BOK);
    });
    EXPECT_TRUE(select.Execute()) << c.Name();
    EXPECT_TRUE(Prompter.Done()) << c.Name();
    if (!c.Abort) ExpectInitializeError(c);
    EXPECT_FALSE(handler->Initialized()) << c.Name();
    EXPECT_FALSE(handler->GetConnected()) << c.Name();
  }
  tvx::fiscal::RegisterFiscalSetupWindow("Novitus", nullptr);
  RecreateFiscalDevice();
}

TEST_F(DeviceExchange, AHostWhoseLookupHangsIsWaitedForUnderTheProgressWindow) {
  for (const bool abort : {true, false}) {
    const TCase c{true, abort};
    THangingLookup lookup;
    TNovitusFiscalDeviceHandler handler{nullptr};
    const std::string ms = std::to_string(abort ? kLongTimeout : kShortTimeout);
    handler.SetPortConfigString("PortName=TCP/IP;Host=drukarka.lan;Port=4000;ConnectionTimeout=" + ms +
                                ";Timeout=" + ms);
    TNovitusFiscalDeviceSetupWnd window;
    window.SetPrompter(&Prompter);
    window.FDeviceHandler = &handler;
    window.LoadSettings();
    window.show();
    if (!abort) Prompter.Expect(TPromptKind::Error, kDevicesSection, "ErrorCannotInitializeFiscalDeviceTCPIP");
    TExchangeProbe probe(abort ? kAbortAfter : -1);
    TGuiDriver::Click(window.BCommunicationTest);
    ExpectSeen(probe, probe.Elapsed(), c);
    EXPECT_EQ(lookup.Started(), 1) << c.Name();
    EXPECT_TRUE(Prompter.Done()) << c.Name();
    if (!abort) {
      const std::string& text = Prompter.Shown().back().Text;
      EXPECT_NE(text.find("drukarka.lan"), std::string::npos) << text;
      EXPECT_NE(text.find("nie udało się w wyznaczonym czasie ustalić adresu hosta"), std::string::npos) << text;
    }
    EXPECT_FALSE(handler.GetConnected()) << c.Name();
    window.hide();
  }
}

} // namespace
