// The serial channel over a pseudo-terminal: dropping what a printer sends unasked ends also
// while the printer never stops sending.
#include "platform/fiscalprinter/transport.h"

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

namespace {

using namespace tvx::fiscalprinter;

TEST(FiscalTransport, DiscardEndsWhileThePrinterFloods) {
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
  TPortConfig config;
  config.PortName = name;
  std::string error;
  std::unique_ptr<IFiscalTransport> transport = OpenTransport(config, error);
  ASSERT_TRUE(transport) << error;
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
  EXPECT_EQ(transport->Read(&byte, 1, std::chrono::steady_clock::now() + std::chrono::seconds(2), error), 1) << error;
  EXPECT_EQ(byte, 'A');
  transport->Close();
  ::close(slave);
  ::close(master);
}

} // namespace
