// Fuzz target: the SMTP server's replies as the sender's session reads them, from a server on
// loopback. The first byte chooses whether the sender logs in (bit 0); the rest is the server's
// side of each session the sender opens (a second one follows a login the server does not offer):
// its parts, split at the two bytes FF FE, go out in order, the first as the greeting and each
// next one when the client has sent a line (the message's text as one), or when it waits without
// a word; after the last part the server hangs up. The server runs in the sender's waits,
// on the fuzzing thread, and sees the sender's worker wait in poll, so that a session costs no
// more than its round trips.
#include "core/translation/translation.h"
#include "features/mail/rules/emailer.h"
#include "input_parts.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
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

using TClock = std::chrono::steady_clock;

// Whether the bytes sent end with a reply the client acts on (their last line a final one: three
// digits not followed by "-"), rather than leaving it waiting for more.
bool EndsWithReply(std::string_view sent) {
  if (sent.empty() || sent.back() != '\n') return false;
  sent.remove_suffix(1);
  const std::size_t start = sent.rfind('\n');
  const std::string_view line = start == std::string_view::npos ? sent : sent.substr(start + 1);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return line.size() >= 3 && digit(line[0]) && digit(line[1]) && digit(line[2]) && (line.size() == 3 || line[3] != '-');
}

// The client's end of a connection the server took, found among the process's descriptors by its
// address; -1 when none is.
int ClientEnd(int serverFd) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(serverFd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return -1;
  DIR* folder = ::opendir("/proc/self/fd");
  if (!folder) return -1;
  int found = -1;
  while (const dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (fd <= 0 || fd == serverFd || fd == ::dirfd(folder)) continue;
    sockaddr_in local{};
    length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET &&
        local.sin_port == peer.sin_port && local.sin_addr.s_addr == peer.sin_addr.s_addr) {
      found = fd;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

// Bytes that came to this end of a connection and were not read yet.
int Unread(int fd) {
  int unread = 0;
  return fd >= 0 && ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}

// The ids of the process's threads.
std::vector<long> Threads() {
  std::vector<long> threads;
  DIR* folder = ::opendir("/proc/self/task");
  if (!folder) return threads;
  while (const dirent* entry = ::readdir(folder))
    if (entry->d_name[0] != '.') threads.push_back(std::atol(entry->d_name));
  ::closedir(folder);
  return threads;
}

enum class TPolling { Unseen, No, Yes };

// Whether a thread that was not among those sits blocked in poll, as the sender's worker does when
// it waits for the server (a thread that runs reads "running").
TPolling NewThreadPolls(const std::vector<long>& before) {
  TPolling polling = TPolling::Unseen;
  for (const long thread : Threads()) {
    if (std::find(before.begin(), before.end(), thread) != before.end()) continue;
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/syscall";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char text[24] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) continue;
    polling = TPolling::No;
    if (text[0] < '0' || text[0] > '9') continue;
    const long call = std::atol(text);
    if (call == SYS_poll || call == SYS_ppoll) return TPolling::Yes;
  }
  return polling;
}

// The server's side of the sessions, one step at each of the sender's waits: a connection is
// taken, its parts go out one by one as the client speaks or stays quiet, and after the last the
// connection is closed and the next one awaited. The client is quiet when it has read everything
// sent (seen at its end of the connection, in this process), said nothing the server has not read,
// and its worker (the thread that came after the server) waits in poll.
class TScriptedServer {
public:
  explicit TScriptedServer(const std::vector<std::string_view>& parts) : FParts(parts), FThreadsBefore(Threads()) {}
  TScriptedServer(const TScriptedServer&) = delete;
  TScriptedServer& operator=(const TScriptedServer&) = delete;
  ~TScriptedServer() {
    Hangup();
    // A connection the sender gave up on before it was taken is not left for the next input.
    while (true) {
      pollfd waiting{Listener(), POLLIN, 0};
      if (::poll(&waiting, 1, 0) <= 0) break;
      const int fd = ::accept(Listener(), nullptr, nullptr);
      if (fd < 0) break;
      ::close(fd);
    }
  }

  // Waits a moment for the client or the next connection, and does what came.
  void Step() {
    // Short, so that the sender finds its worker done soon after it is.
    const timespec moment{0, 100'000};
    if (FFd < 0) {
      pollfd waiting{Listener(), POLLIN, 0};
      if (::ppoll(&waiting, 1, &moment, nullptr) <= 0) return;
      FFd = ::accept(Listener(), nullptr, nullptr);
      if (FFd < 0) return;
      FClient = ClientEnd(FFd);
      FNext = 0;
      FReceived.clear();
      FInData = false;
      SendNext();
      return;
    }
    pollfd in{FFd, POLLIN, 0};
    if (::ppoll(&in, 1, &moment, nullptr) <= 0) {
      if (Quiet()) SendNext();
      return;
    }
    char buffer[4096];
    const ssize_t n = ::recv(FFd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      Hangup();
      return;
    }
    // What the client says decides nothing but when the next part goes.
    FReceived.append(buffer, static_cast<std::size_t>(n));
    FSentAt = TClock::now();
    const std::string_view end = FInData ? "\r\n.\r\n" : "\r\n";
    const std::size_t at = FReceived.find(end);
    if (at == std::string::npos) return;
    if (!FInData)
      FInData = FReceived.compare(0, 4, "DATA") == 0 || FReceived.compare(0, 4, "data") == 0;
    else
      FInData = false;
    FReceived.erase(0, at + end.size());
    SendNext();
  }

private:
  // Without the client's end or its worker in sight, quiet is a time without a word: 20 ms after a
  // reply, a moment after a part that leaves the client waiting.
  bool Quiet() {
    if (FClient >= 0) {
      // The worker's wait is looked at first: what it sent before it is already here.
      const TPolling polling = NewThreadPolls(FThreadsBefore);
      if (polling != TPolling::Unseen) return polling == TPolling::Yes && Unread(FClient) == 0 && Unread(FFd) == 0;
    }
    return TClock::now() - FSentAt >= (FExpectAnswer ? std::chrono::milliseconds(20) : kMoment);
  }
  // The next part, or the hang-up after the last.
  void SendNext() {
    if (FNext >= FParts.size() || !SendAll(FFd, FParts[FNext])) {
      Hangup();
      return;
    }
    const std::string_view sent = FParts[FNext++];
    FExpectAnswer = FInData || EndsWithReply(sent);
    FSentAt = TClock::now();
  }
  void Hangup() {
    if (FFd >= 0) ::close(FFd);
    FFd = FClient = -1;
  }

  static constexpr std::chrono::microseconds kMoment{200};
  const std::vector<std::string_view>& FParts;
  const std::vector<long> FThreadsBefore;
  int FFd = -1;
  int FClient = -1;
  std::size_t FNext = 0;
  std::string FReceived;
  bool FInData = false;
  bool FExpectAnswer = false;
  TClock::time_point FSentAt;
};

class TServingWaiter : public ISendWaiter {
public:
  explicit TServingWaiter(TScriptedServer& server) : FServer(server) {}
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
  void Pause() override { FServer.Step(); }

private:
  TScriptedServer& FServer;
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
  TScriptedServer server(parts);
  TServingWaiter waiter(server);
  TEmailer sender;
  sender.FHost = "127.0.0.1";
  sender.FPort = Port();
  sender.FTlsMode = TTlsMode::None;
  // A reply the server never completes ends at this wait instead of the sender's half minute.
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
  return 0;
}
