// Fuzz target: the SMTP server's replies as the sender's session reads them, from a server on
// loopback. The first byte chooses whether the sender logs in (bit 0); the rest is the server's
// side of each session the sender opens (a second one follows a login the server does not offer):
// its parts, split at the two bytes FF FE, go out in order, the first as the greeting and each
// next one when the client has sent a line (the message's text as one) after a part holding a
// whole reply, or when it has read a part that leaves it waiting for more; after the last part the
// server hangs up. The server runs in the sender's waits, on the fuzzing thread, and tells a whole
// reply as the sender's client does, so that the two never wait for each other and a session
// costs no more than its round trips.
#include "core/translation/translation.h"
#include "features/mail/rules/emailer.h"
#include "input_parts.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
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

// The code of a reply that a line (its line feed included) ends, as the sender's SMTP client reads
// it: three digits followed by a space, or a line of five bytes ("250\r\n"), whose five are read
// as the number. 0 when the line ends no reply the client acts on: its code 0, or 1, which the
// client keeps for itself and takes as no reply.
long ReplyCode(std::string_view line) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (line.size() < 4 || !digit(line[0]) || !digit(line[1]) || !digit(line[2])) return 0;
  if (line[3] != ' ' && line.size() != 5) return 0;
  const std::string number(line.substr(0, line.size() == 5 ? 5 : 3));
  const long code = std::strtol(number.c_str(), nullptr, 10);
  return code == 1 ? 0 : code;
}

// The first whole reply that `sent`, after the unfinished line `tail` of what went before,
// completes: its code, or 0 when it completes none. After a reply the client speaks or hangs up,
// before one it only waits for more. `tail` becomes the unfinished line after `sent`.
long CompletedReply(std::string& tail, std::string_view sent) {
  tail.append(sent);
  std::string_view text = tail;
  long reply = 0;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
    if (!reply) reply = ReplyCode(text.substr(0, end + 1));
  tail.erase(0, tail.size() - text.size());
  return reply;
}

// Whether the descriptor is the local end at the address.
bool IsEndAt(int fd, const sockaddr_in& address) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  return ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET &&
         local.sin_port == address.sin_port && local.sin_addr.s_addr == address.sin_addr.s_addr;
}

// The client's end of a connection the server took, found among the process's descriptors by its
// address (the one found last time first: the client's socket takes the same lowest free number
// session after session); -1 when none is.
int ClientEnd(int serverFd) {
  static int last = -1;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(serverFd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return -1;
  if (last > 0 && last != serverFd && IsEndAt(last, peer)) return last;
  DIR* folder = ::opendir("/proc/self/fd");
  if (!folder) return -1;
  int found = -1;
  while (const dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (fd <= 0 || fd == serverFd || fd == ::dirfd(folder)) continue;
    if (IsEndAt(fd, peer)) {
      found = last = fd;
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

// The server's side of the sessions, one step at each of the sender's waits: a connection is
// taken, and its parts go out one by one. After a part that holds a whole reply the server waits
// for the client's line (or its hang-up); a part that leaves the client waiting is followed by the
// next once the client has read it (seen at its end of the connection, in this process), so that
// the client meets each part as a read of its own. After the last part the connection is closed and
// the next one awaited.
class TScriptedServer {
public:
  explicit TScriptedServer(const std::vector<std::string_view>& parts) : FParts(parts) {}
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
      // A part follows another without the client's answer between them: without this the second
      // waits for the client's delayed acknowledgement of the first (some 40 ms).
      const int on = 1;
      ::setsockopt(FFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      FClient = ClientEnd(FFd);
      FNext = 0;
      FReceived.clear();
      FTail.clear();
      FDataAsked = false;
      FInData = false;
      SendNext();
      return;
    }
    if (!FExpectAnswer && (FClient < 0 || Unread(FClient) == 0 || TClock::now() - FSentAt >= kMoment)) {
      SendNext();
      return;
    }
    pollfd in{FFd, POLLIN, 0};
    if (::ppoll(&in, 1, &moment, nullptr) <= 0) return;
    char buffer[4096];
    const ssize_t n = ::recv(FFd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      Hangup();
      return;
    }
    // What the client says decides nothing but when the next part goes.
    FReceived.append(buffer, static_cast<std::size_t>(n));
    const std::string_view end = FInData ? "\r\n.\r\n" : "\r\n";
    const std::size_t at = FReceived.find(end);
    if (at == std::string::npos) return;
    FDataAsked = !FInData && (FReceived.compare(0, 4, "DATA") == 0 || FReceived.compare(0, 4, "data") == 0);
    FInData = false;
    FReceived.erase(0, at + end.size());
    SendNext();
  }

private:
  // The next part, or the hang-up after the last.
  void SendNext() {
    if (FNext >= FParts.size() || !SendAll(FFd, FParts[FNext])) {
      Hangup();
      return;
    }
    const std::string_view sent = FParts[FNext++];
    const long reply = CompletedReply(FTail, sent);
    // The message's text follows DATA when the reply to it lets the client go on: 354 alone.
    if (FDataAsked && reply) {
      FInData = reply == 354;
      FDataAsked = false;
    }
    FExpectAnswer = reply != 0;
    FSentAt = TClock::now();
  }
  void Hangup() {
    if (FFd >= 0) ::close(FFd);
    FFd = FClient = -1;
  }

  // The longest wait for the client to read a part that leaves it waiting.
  static constexpr std::chrono::microseconds kMoment{500};
  const std::vector<std::string_view>& FParts;
  int FFd = -1;
  int FClient = -1;
  std::size_t FNext = 0;
  std::string FReceived;
  // The line the parts sent so far leave unfinished: the next part goes on with it.
  std::string FTail;
  bool FDataAsked = false;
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
  // The server (on this thread) and the sender's worker take turns and never run at once. On one
  // processor each turn is a switch of threads; spread over two, it is the wake-up of an idle
  // processor, which on a virtual machine costs more than the turn itself. The worker threads
  // started later keep this processor too. Measured on a 16-processor Intel Xeon virtual machine,
  // executions a second pinned against unpinned: 794-841 against 718-755 on the quiet machine,
  // 652 against 204 with every processor busy compiling, 820-932 against 132-882 for each of four
  // copies run at once, 358 against 230 on four processors that four other busy processes share.
  const int processor = ::sched_getcpu();
  if (processor >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    ::sched_setaffinity(0, sizeof one, &one);
  }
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
