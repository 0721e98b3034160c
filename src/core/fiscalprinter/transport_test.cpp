// Tests of the channels' waits under an exchange wait, against a device that takes the
// connection and never answers (TCP and a pseudo-terminal) and a host whose lookup hangs: the
// wait runs between slices while the printer waits, and ending it fails the exchange at once as
// aborted, with the port closed; and of what the channels say when they fail.
#include "core/fiscalprinter/transport.h"

#include "core/basics/testing/hanging_lookup.h"
#include "core/fiscalprinter/oic_fiscal_printer.h"
#include "core/fiscalprinter/testing/silent_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace tvx::fiscalprinter;
using tvx::fiscalprinter::testing::TSilentDevice;
using tvx::testing::THangingLookup;

namespace {

constexpr int kTimeoutMs = 300;

std::string SilentPort(TSilentDevice& device, bool tcp) {
  const std::string timeout = std::to_string(kTimeoutMs);
  if (tcp)
    return "PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(device.StartTcp()) +
           ";ConnectionTimeout=" + timeout + ";Timeout=" + timeout;
  return "PortName=" + device.StartPty() +
         ";DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=N;ReadTimeout=" + timeout +
         ";WriteTimeout=" + timeout + ";UseReadBuffer=1";
}

TEST(ExchangeWait, RunsBetweenSlicesAndEndsTheWaitAtOnce) {
  for (const bool tcp : {true, false}) {
    for (const bool abort : {false, true}) {
      TSilentDevice device;
      auto printer = MakeClassicFiscalPrinter();
      printer->SetPortConfigString(SilentPort(device, tcp));
      int calls = 0;
      // Aborting on the third call: the wait ends after about three slices, long before the time-out.
      const tvx::TScopedPort wait(kExchangeWaitPort, TExchangeWait([&] {
                                    ++calls;
                                    return !(abort && calls >= 3);
                                  }));
      const auto start = std::chrono::steady_clock::now();
      printer->SetActive(true);
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      const std::string where = tcp ? "tcp" : "pty";
      EXPECT_FALSE(printer->Active()) << where;
      if (abort) {
        EXPECT_EQ(printer->LastError(), oeAborted) << where;
        EXPECT_LT(took.count(), kTimeoutMs) << where;
      } else {
        EXPECT_EQ(printer->LastError(), oeNoAnswer) << where;
        // (The deadline is kept to the millisecond.)
        EXPECT_GE(took.count(), kTimeoutMs - 2) << where;
        // Called between the slices all through the wait.
        EXPECT_GE(calls, kTimeoutMs / static_cast<int>(kWaitSlice.count()) / 2) << where;
      }
      if (tcp) {
        EXPECT_EQ(device.TakeConnections(), 1) << where;
      }
    }
  }
}

TEST(ExchangeWait, AnAbortedExchangeLeavesThePortClosed) {
  TSilentDevice device;
  auto printer = MakeClassicFiscalPrinter();
  printer->SetPortConfigString(SilentPort(device, true));
  const tvx::TScopedPort wait(kExchangeWaitPort, TExchangeWait([] { return false; }));
  printer->SetActive(true);
  EXPECT_EQ(printer->LastError(), oeAborted);
  // Nothing is left of the exchange: the next step fails without waiting.
  EXPECT_FALSE(printer->OpenReceipt());
  EXPECT_EQ(printer->LastError(), oeNotActive);
}

TPortConfig TcpConfig(const std::string& host, int port, int timeoutMs) {
  TPortConfig config;
  config.Kind = TPortKind::Tcp;
  config.Host = host;
  config.Port = port;
  config.ConnectionTimeout = config.Timeout = timeoutMs;
  return config;
}

TEST(HostLookup, AHangingLookupLetsTheWaitRunAndEndsAtItsAbortOrDeadline) {
  for (const bool abort : {true, false}) {
    THangingLookup lookup;
    int calls = 0;
    const tvx::TScopedPort wait(kExchangeWaitPort, TExchangeWait([&] {
                                  ++calls;
                                  return !(abort && calls >= 5);
                                }));
    TChannelError error;
    // Aborted, the open ends long before this time-out; not aborted, at the short one.
    const auto transport = OpenTransport(TcpConfig("drukarka.lan", 4000, abort ? 60000 : kTimeoutMs), error);
    const std::string where = abort ? "aborted" : "timed out";
    EXPECT_FALSE(transport) << where;
    EXPECT_EQ(lookup.Started(), 1) << where;
    if (abort) {
      EXPECT_EQ(error.Fault, TChannelFault::Aborted);
      EXPECT_EQ(calls, 5);
    } else {
      EXPECT_EQ(error.Fault, TChannelFault::LookupTimedOut);
      EXPECT_EQ(error.Where, "drukarka.lan:4000");
      EXPECT_GE(calls, kTimeoutMs / static_cast<int>(kWaitSlice.count()) / 2);
    }
    // The lookup left behind ends once released, on its own.
  }
}

TEST(HostLookup, ANameIsConnectedToThroughItsLookupOrToldAsUnknown) {
  TSilentDevice device;
  const int port = device.StartTcp();
  {
    THangingLookup lookup("127.0.0.1");
    lookup.Release();
    TChannelError error;
    const auto transport = OpenTransport(TcpConfig("drukarka.lan", port, kTimeoutMs), error);
    EXPECT_TRUE(transport) << ChannelErrorText(error);
    EXPECT_EQ(device.TakeConnections(), 1);
  }
  {
    THangingLookup lookup("");
    lookup.Release();
    TChannelError error;
    EXPECT_FALSE(OpenTransport(TcpConfig("nieznany.lan", port, kTimeoutMs), error));
    EXPECT_EQ(error.Fault, TChannelFault::HostNotFound);
    EXPECT_EQ(error.Where, "nieznany.lan:" + std::to_string(port));
  }
  // An address in numbers is no lookup.
  THangingLookup lookup;
  TChannelError error;
  EXPECT_TRUE(OpenTransport(TcpConfig("127.0.0.1", port, kTimeoutMs), error)) << ChannelErrorText(error);
  EXPECT_EQ(lookup.Started(), 0);
}

TEST(FiscalTransport, DiscardEndsWhileThePrinterFloods) {
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
  TPortConfig config;
  config.PortName = name;
  TChannelError error;
  std::unique_ptr<IFiscalTransport> transport = OpenTransport(config, error);
  ASSERT_TRUE(transport) << ChannelErrorText(error);
  // The flood never blocks, so that it ends when told.
  ASSERT_EQ(::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK), 0);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    const std::string bytes(4096, 'x');
    while (!stop) (void)::write(master, bytes.data(), bytes.size());
  });
  // Let the flood fill the terminal's buffer first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  transport->Discard();
  stop = true;
  flood.join();
  // Once the printer is quiet, a drop takes what is left, and the channel reads what comes after.
  transport->Discard();
  ASSERT_EQ(::write(master, "A", 1), 1);
  char byte = 0;
  EXPECT_EQ(transport->Read(&byte, 1, std::chrono::steady_clock::now() + std::chrono::seconds(2), error), 1)
      << ChannelErrorText(error);
  EXPECT_EQ(byte, 'A');
  transport->Close();
  ::close(slave);
  ::close(master);
}

} // namespace
