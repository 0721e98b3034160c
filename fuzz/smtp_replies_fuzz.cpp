// Fuzz target: the SMTP server's replies as the sender's session reads them, from a server on
// loopback. The first byte chooses whether the sender logs in (bit 0); the rest is the server's
// side of one session: its parts, split at the two bytes FF FE, go out in order, the first as the
// greeting and each next one when the client has sent a line (the message's text as one), or
// when it has been quiet for a moment; after the last part the server hangs up.
#include "core/translation/translation.h"
#include "features/mail/rules/emailer.h"
#include "input_parts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace tvx::mail;

namespace {

int& Listener() {
  static int fd = -1;
  return fd;
}
int& Port() {
  static int port = 0;
  return port;
}

using tvx::fuzz::Parts;

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// One session: a part for the greeting, then one for each command line, or for the message's
// text once its closing dot came, or after 20 ms of quiet.
void Serve(const std::vector<std::string_view>& parts) {
  pollfd waiting{Listener(), POLLIN, 0};
  if (::poll(&waiting, 1, 5000) <= 0) return;
  const int fd = ::accept(Listener(), nullptr, nullptr);
  if (fd < 0) return;
  std::string received;
  bool inData = false;
  for (std::string_view part : parts) {
    if (!SendAll(fd, part)) break;
    // What the client says next decides nothing but when the next part goes.
    while (true) {
      pollfd in{fd, POLLIN, 0};
      if (::poll(&in, 1, 20) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        ::close(fd);
        return;
      }
      received.append(buffer, static_cast<std::size_t>(n));
      const std::string_view end = inData ? "\r\n.\r\n" : "\r\n";
      const std::size_t at = received.find(end);
      if (at == std::string::npos) continue;
      if (!inData)
        inData = received.compare(0, 4, "DATA") == 0 || received.compare(0, 4, "data") == 0;
      else
        inData = false;
      received.erase(0, at + end.size());
      break;
    }
  }
  ::close(fd);
}

class TQuickWaiter : public ISendWaiter {
public:
  void Reset() override {}
  void SetText(const std::string&) override {}
  void SetPosition(int) override {}
  bool AbortRequested() override { return false; }
  TDateTime Now() override {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
               86400000.0 +
           25569.0;
  }
  void Pause() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The failure texts come from the Polish GUI language.
  if (!GTL_LoadMultiPartShellRes({10102, 10002, 10202})) std::abort();
  Listener() = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (Listener() < 0 || ::bind(Listener(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(Listener(), 4) != 0 || ::getsockname(Listener(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    std::abort();
  Port() = ntohs(address.sin_port);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string_view> parts =
      Parts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::thread server([&parts] { Serve(parts); });
  static TQuickWaiter waiter;
  TEmailer sender;
  sender.FHost = "127.0.0.1";
  sender.FPort = Port();
  sender.FTlsMode = TTlsMode::None;
  // A try the server no longer answers (a second connection after a refused mechanism, say)
  // ends at this wait instead of the sender's half minute.
  sender.FReadTimeoutSeconds = 1;
  sender.FFrom = "biuro@firma-kowalski.pl";
  sender.FDisplayName = "Firma Kowalski";
  sender.FRecipient = "ksiegowosc@zielinscy.pl";
  sender.FSubject = "Faktura 3/2024";
  sender.FBody = "W załączeniu faktura.";
  sender.FMailAgent = "Tarvenix";
  sender.FShowProgress = false;
  sender.FWaiter = &waiter;
  sender.FDate = 45358.5;
  if (data[0] & 1) {
    sender.FLogin = "jan";
    sender.FPassword = "tajne";
  }
  try {
    sender.Send();
  } catch (const EEmailError&) {
  }
  server.join();
  return 0;
}
