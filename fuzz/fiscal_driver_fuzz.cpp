// Fuzz target: the fiscal printer's answers as the driver reads them through its serial channel,
// on a pseudo-terminal. The input is the printer's side of one conversation: its parts, split at
// the two bytes FF FE, go out one each time the driver asks for an answer (an enquiry, or a
// sequence that reads one), in order; after the last part the printer hangs up. The driver opens
// the port, reads the printer's data, clock and version, and prints and cancels a receipt.
#include "core/fiscalprinter/oic_fiscal_printer.h"
#include "core/fiscalprinter/port_config.h"
#include "input_parts.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace tvx::fiscalprinter;

namespace {

constexpr char kEnq = 0x05;
constexpr std::string_view kSequenceEnd = "\x1B\\";

using tvx::fuzz::Parts;

// Whether a sequence the driver sent reads an answer: the error state, the cash register data,
// the clock and the version.
bool ReadsAnswer(std::string_view sequence) {
  for (std::string_view command : {"#n", "#s", "#c", "#v"})
    if (sequence.find(command) != std::string_view::npos) return true;
  return false;
}

// The printer's side: answers each question of the driver with the next part, hangs up after the
// last one, and ends when `done` is set (told through the pipe).
void Serve(int master, int wake, const std::vector<std::string_view>& parts, const std::atomic<bool>& done) {
  std::size_t next = 0;
  std::string received;
  while (!done) {
    pollfd fds[2] = {{master, POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(fds, 2, 1000) <= 0 || (fds[1].revents & POLLIN) != 0) break;
    char buffer[512];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
    int questions = 0;
    for (std::size_t at = 0; at < received.size();) {
      if (received[at] == kEnq) {
        ++questions;
        received.erase(at, 1);
        continue;
      }
      const std::size_t end = received.find(kSequenceEnd, at);
      if (end == std::string::npos) break;
      if (ReadsAnswer(std::string_view(received).substr(at, end - at))) ++questions;
      received.erase(0, end + kSequenceEnd.size());
      at = 0;
    }
    for (; questions > 0; --questions) {
      if (next == parts.size()) return;
      std::string_view part = parts[next++];
      while (!part.empty()) {
        pollfd out{master, POLLOUT, 0};
        if (::poll(&out, 1, 100) <= 0) return;
        const ssize_t written = ::write(master, part.data(), part.size());
        if (written <= 0) return;
        part.remove_prefix(static_cast<std::size_t>(written));
      }
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = Parts(std::string_view(reinterpret_cast<const char*>(data), size));
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[128] = {};
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) std::abort();
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) std::abort();
  std::atomic<bool> done{false};
  std::thread printer([&] {
    Serve(master, wake[0], parts, done);
    // The printer hangs up: every later read of the driver ends at once.
    ::close(master);
  });

  TPortConfig config;
  config.PortName = name;
  config.ReadTimeout = 10;
  config.WriteTimeout = 100;
  const std::unique_ptr<TOICFiscalPrinter> driver = MakeClassicFiscalPrinter();
  driver->SetPortConfigString(WritePortConfigString(config));
  driver->SetActive(true);
  if (driver->Active()) {
    (void)driver->RefreshPrinterInfo();
    for (int i = 0; i < driver->IRPrnTaxRatesUsed(); ++i) (void)driver->IRPrnTaxRates(i);
    TDateTime clock = 0;
    (void)driver->ReadClock(clock);
    std::string device, version;
    (void)driver->ReadVersion(device, version);
    if (driver->OpenReceipt()) {
      (void)driver->ReceiptItem("Chleb", "A", Currency::FromCents(450), 2, "szt.", Currency::FromCents(900));
      TOICReceiptSummary summary = driver->CreateReceiptSummary();
      summary.AddAmount(0, "Gotówka", Currency::FromCents(900), 0);
      (void)driver->CloseReceiptEx2(summary);
    }
    (void)driver->AbortReceipt();
    (void)driver->LastErrorMessage();
  }
  driver->SetActive(false);
  done = true;
  (void)::write(wake[1], "x", 1);
  printer.join();
  ::close(wake[0]);
  ::close(wake[1]);
  ::close(slave);
  return 0;
}
