// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#include "core/rates/rates_http.h"

#include "core/base/failure_text.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/host_lookup.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

namespace tvx::rates {

namespace {

// The language section of the download's texts.
constexpr const char* kRatesTextSection = "CURREXCHNGRATESUPDATEWND";

// The failure to start libcurl, in the GUI language (English while no language is loaded).
std::string HttpClientNotStartedText() {
  std::string text = GTL_LngStr(kRatesTextSection, "HttpClientNotStarted");
  return text.empty() ? std::string("Cannot start the HTTP client.") : text;
}

struct TTransfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  int64_t headBytes = 0; // of the answers' heads, redirects' among them
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0; // makes libcurl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

size_t OnHead(char*, size_t size, size_t count, void* user) {
  const size_t n = size * count;
  static_cast<TTransfer*>(user)->headBytes += static_cast<int64_t>(n);
  return n;
}

bool GlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

// An answer's bytes in blocks of at most kBodyBlock, so that growing it never copies what it holds:
// the peak while receiving is the bytes received, and joining them at the end adds one block.
class TAnswerBody {
public:
  static constexpr size_t kBodyBlock = size_t{16} << 20;

  size_t Size() const { return FSize; }
  // The declared length, when the head gave one within the limit: held in one block.
  void Expect(size_t length) {
    if (FSize == 0 && FBlocks.empty() && length > 0) {
      FBlocks.emplace_back();
      FBlocks.back().reserve(length);
      FWhole = true;
    }
  }
  void Append(const char* data, size_t n) {
    while (n > 0) {
      if (FBlocks.empty() || (!FWhole && FBlocks.back().size() == FBlocks.back().capacity())) NewBlock();
      std::string& block = FBlocks.back();
      const size_t room = FWhole ? n : std::min(n, block.capacity() - block.size());
      block.append(data, room);
      data += room;
      n -= room;
      FSize += room;
    }
  }
  std::string Take() {
    if (FBlocks.empty()) return {};
    if (FBlocks.size() == 1) return std::move(FBlocks.front());
    std::string whole;
    whole.reserve(FSize);
    for (std::string& block : FBlocks) {
      whole += block;
      std::string().swap(block);
    }
    return whole;
  }

private:
  void NewBlock() {
    // Small answers take small blocks: each new one as large as all before it, up to kBodyBlock.
    FBlocks.emplace_back();
    FBlocks.back().reserve(std::clamp<size_t>(FSize, 16 * 1024, kBodyBlock));
  }

  std::vector<std::string> FBlocks;
  size_t FSize = 0;
  bool FWhole = false;
};

struct TPostTransfer {
  TAnswerBody body;
  const TPostOptions* options;
  bool tooLarge = false;
  bool timedOut = false;
  std::exception_ptr failure;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  // When a byte last moved either way, and the counts then: a stall is measured from it.
  std::chrono::steady_clock::time_point lastMove = start;
  std::chrono::steady_clock::time_point lastReport{};
  curl_off_t lastSent = -1;
  curl_off_t lastReceived = -1;
  curl_off_t toSend = 0;
};

size_t OnPostData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TPostTransfer*>(user);
  const size_t n = size * count;
  if (n > t->options->maxBytes - t->body.Size()) {
    t->tooLarge = true;
    return 0; // makes libcurl stop with a write error
  }
  t->body.Append(data, n);
  return n;
}

// A head line "Content-Length: n": above the limit the answer is refused before its body; within
// it the body's buffer is made once.
size_t OnPostHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TPostTransfer*>(user);
  const size_t n = size * count;
  constexpr std::string_view kName = "content-length:";
  const std::string_view line(data, n);
  if (line.size() > kName.size() && SameAsciiText(line.substr(0, kName.size()), kName)) {
    std::string_view value = line.substr(kName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    unsigned long long length = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && length > t->options->maxBytes)) {
      t->tooLarge = true;
      return 0;
    }
    if (ec == std::errc() && end != value.data()) t->body.Expect(static_cast<size_t>(length));
  }
  return n;
}

// One look at a running post: the time limits, then the progress event. False ends the post.
bool CheckPost(TPostTransfer& t, CURL* h) {
  const auto now = std::chrono::steady_clock::now();
  curl_off_t sent = 0, received = 0;
  curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
  curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received);
  if (received != t.lastReceived || sent != t.lastSent) {
    t.lastReceived = received;
    t.lastSent = sent;
    t.lastMove = now;
  } else if (now - t.lastMove >= t.options->stallTimeout) {
    t.timedOut = true;
    return false;
  }
  auto allowed = std::chrono::duration_cast<std::chrono::steady_clock::duration>(t.options->deadline);
  if (t.options->minimumRate > 0) {
    const double seconds = static_cast<double>(sent + received) / static_cast<double>(t.options->minimumRate);
    allowed += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  }
  if (now - t.start >= allowed) {
    t.timedOut = true;
    return false;
  }
  if (!t.options->progress || now - t.lastReport < std::chrono::milliseconds(40)) return true;
  t.lastReport = now;
  try {
    const bool sending = received == 0 && (t.toSend == 0 || sent < t.toSend);
    t.options->progress(sending, sending ? static_cast<int64_t>(sent) : static_cast<int64_t>(received));
  } catch (...) {
    t.failure = std::current_exception();
    return false;
  }
  return true;
}

// Runs the transfer, looking at it at least every `slice`; the result of the transfer, or
// CURLE_ABORTED_BY_CALLBACK when `check` ended it.
CURLcode RunTransfer(CURL* h, const std::function<bool()>& check, std::chrono::milliseconds slice) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      result = CURLE_RECV_ERROR;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == h) result = message->data.result;
      break;
    }
    if (!check()) break;
    if (curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(slice.count()), nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(multi.get(), h);
  return result;
}

std::string Escaped(CURL* h, const std::string& text) {
  std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(h, text.data(), static_cast<int>(text.size())),
                                                      &curl_free);
  if (!escaped) throw ERatesError("Cannot encode the form.");
  return escaped.get();
}

std::string CurlMessage(CURLcode rc, const char* errorBuffer) {
  return errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
}

// Watches the sockets a download opens, so that a wait can tell a connection not yet made from a
// TLS handshake under way (libcurl times the connection only once its handshake ended too).
struct TConnectWatch {
  std::vector<curl_socket_t> Sockets;
  std::optional<std::chrono::steady_clock::time_point> ConnectedAt;

  // Called between the slices of the wait.
  void Look() {
    if (ConnectedAt) return;
    for (const curl_socket_t socket : Sockets) {
      sockaddr_storage peer{};
      socklen_t length = sizeof peer;
      if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
        ConnectedAt = std::chrono::steady_clock::now();
        return;
      }
    }
  }
};

curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket != CURL_SOCKET_BAD) static_cast<TConnectWatch*>(user)->Sockets.push_back(socket);
  return socket;
}

int OnCloseSocket(void* user, curl_socket_t socket) {
  std::vector<curl_socket_t>& sockets = static_cast<TConnectWatch*>(user)->Sockets;
  sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
  return ::close(socket);
}

// What an unfinished download was waiting for, and for how long: the connection until there was
// one, then the TLS handshake of an https address until it ended, then the answer, which is being
// received once its first bytes came.
TWaitState SeenWait(CURL* h, const TConnectWatch& watch, std::chrono::steady_clock::time_point start,
                    int64_t received) {
  using std::chrono::milliseconds;
  const auto now = std::chrono::steady_clock::now();
  const auto since = [&](std::chrono::steady_clock::time_point from) {
    return std::chrono::duration_cast<milliseconds>(now - std::min(from, now));
  };
  curl_off_t secured = 0;
  curl_easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &secured);
  const char* address = nullptr;
  curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &address);
  const std::string_view scheme = address ? std::string_view(address).substr(0, 6) : std::string_view();
  const bool tls = SameAsciiText(scheme, "https:");
  // Set once the answer's first byte came, before its first whole line of the head.
  curl_off_t firstByte = 0;
  curl_easy_getinfo(h, CURLINFO_STARTTRANSFER_TIME_T, &firstByte);
  if (!watch.ConnectedAt) return {TWaitPhase::Connect, since(start), {}, 0};
  if (tls && secured <= 0) return {TWaitPhase::Handshake, since(*watch.ConnectedAt), {}, 0};
  return {received > 0 || firstByte > 0 ? TWaitPhase::Receive : TWaitPhase::Answer,
          since(std::max(*watch.ConnectedAt, start + std::chrono::microseconds(secured))),
          {},
          received};
}

// The parts of an address its lookup needs: the host as it is looked up (an IPv6 address without
// its brackets), the port (the scheme's when the address names none) and the name of its file.
struct TAddressParts {
  std::string Host;
  std::string Port;
  bool Numeric = false;
  std::string File;
};

std::optional<TAddressParts> PartsOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl_url_get(parts.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string value = text;
    curl_free(text);
    return value;
  };
  const std::optional<std::string> host = part(CURLUPART_HOST, 0);
  const std::optional<std::string> port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!host || host->empty() || !port) return std::nullopt;
  TAddressParts result;
  result.Port = *port;
  if (host->front() == '[') {
    result.Host = host->substr(1, host->size() - 2);
    result.Numeric = true;
  } else {
    result.Host = *host;
    result.Numeric = THostLookupRun::IsNumeric(result.Host);
  }
  const std::string path = part(CURLUPART_PATH, 0).value_or("");
  result.File = path.substr(path.rfind('/') + 1);
  return result;
}

// The line libcurl's CURLOPT_RESOLVE takes for the addresses found: "host:port:addr,addr".
std::string ResolveLine(const TAddressParts& parts, const std::vector<THostAddress>& addresses) {
  std::string line = parts.Host + ":" + parts.Port + ":";
  std::vector<std::string> seen;
  for (const THostAddress& a : addresses) {
    char text[INET6_ADDRSTRLEN] = {};
    std::string written;
    if (a.Family == AF_INET &&
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&a.Address)->sin_addr, text, sizeof text))
      written = text;
    else if (a.Family == AF_INET6 &&
             ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&a.Address)->sin6_addr, text, sizeof text))
      written = std::string("[") + text + "]";
    if (written.empty() || std::find(seen.begin(), seen.end(), written) != seen.end()) continue;
    if (!seen.empty()) line += ',';
    line += written;
    seen.push_back(written);
  }
  return seen.empty() ? std::string() : line;
}

std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

} // namespace

std::string PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     const TPostOptions& options) {
  if (!GlobalInit()) throw ERatesError(HttpClientNotStartedText());
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw ERatesError(HttpClientNotStartedText());
  CURL* h = curl.get();
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    form += Escaped(h, name);
    form += '=';
    form += Escaped(h, value);
  }
  TPostTransfer transfer;
  transfer.options = &options;
  transfer.toSend = static_cast<curl_off_t>(form.size());
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!options.trustedCertificate.empty()) {
    curl_easy_setopt(h, CURLOPT_CAINFO, options.trustedCertificate.c_str());
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  // The stall and the deadline are measured by CheckPost (libcurl's own low-speed check averages
  // over seconds of earlier traffic). libcurl also refuses a declared length over the limit.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Tarvenix");
  // The body follows the head at once, without waiting for a "100 Continue".
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                      &curl_slist_free_all);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnPostData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnPostHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  const CURLcode rc = RunTransfer(
      h, [&] { return CheckPost(transfer, h); }, std::chrono::milliseconds(50));
  // The form may hold a password: its bytes are overwritten before the memory goes back.
  volatile char* formBytes = form.data();
  for (std::size_t i = 0; i < form.size(); ++i) formBytes[i] = 0;
  if (transfer.failure) std::rethrow_exception(transfer.failure);
  if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    throw ERatesTooLarge("The answer of the server is larger than " + std::to_string(options.maxBytes >> 20) +
                         " MB and was refused.");
  if (rc == CURLE_OK) return transfer.body.Take();
  if (rc == CURLE_OPERATION_TIMEDOUT || transfer.timedOut)
    throw ERatesTimeout("The server did not answer in time (" + url + ").");
  if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_CONNECT)
    throw ERatesUnreachable(CurlMessage(rc, errorBuffer) + " (" + url + ")");
  if (rc == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    throw ERatesHttpStatus(CurlMessage(rc, errorBuffer) + " (" + url + ")", status);
  }
  throw ERatesError(CurlMessage(rc, errorBuffer) + " (" + url + ")");
}

bool HttpAvailable() {
  if (!GlobalInit()) return false;
  CURL* h = curl_easy_init();
  if (!h) return false;
  curl_easy_cleanup(h);
  return true;
}

std::string Fetch(const std::string& url, const TFetchOptions& options) {
  if (!GlobalInit()) throw ERatesError(HttpClientNotStartedText());
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw ERatesError(HttpClientNotStartedText());
  const auto start = std::chrono::steady_clock::now();
  const std::string server = ServerOf(url);
  const std::optional<TAddressParts> parts = PartsOf(url);
  const std::string subject =
      !options.subject.empty() ? options.subject : RatesText("SubjectFile", {parts ? parts->File : url});
  // A copy: the events the wait runs may provide other ports meanwhile.
  const TRatesWait wait = tvx::Ports().Get(kRatesWaitPort, TRatesWait());
  const auto goOn = [&](TWaitState state) {
    state.Server = server;
    return !(options.cancel && options.cancel->load()) && (!wait || wait(state));
  };
  CURL* h = curl.get();
  // The server's name is looked up here, on a thread nobody waits for once the user gave up:
  // libcurl's own lookup cannot be left while it runs.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> resolve(nullptr, &curl_slist_free_all);
  if (parts && !parts->Numeric) {
    std::optional<THostLookupRun> lookup;
    try {
      lookup.emplace(parts->Host, parts->Port);
    } catch (const std::system_error& e) {
      throw ERatesUnreachable(RatesText("LookupFailed", {server, e.what()}));
    }
    const auto deadline = start + options.connectTimeout;
    while (!lookup->WaitUntil(std::min(deadline, std::chrono::steady_clock::now() + kRatesWaitSlice))) {
      if (std::chrono::steady_clock::now() >= deadline)
        throw ERatesTimeout(WaitText(TWaitPhase::Lookup, Since(start), server, false));
      if (!goOn({TWaitPhase::Lookup, Since(start), {}, 0}))
        throw ERatesCancelled(WaitText(TWaitPhase::Lookup, Since(start), server, true));
    }
    switch (const int result = lookup->Result()) {
    case 0: break;
    case EAI_NONAME:
    case EAI_NODATA: throw ERatesUnreachable(RatesText("HostNotFound", {server}));
    case EAI_SYSTEM: throw ERatesUnreachable(RatesText("LookupFailed", {server, std::strerror(lookup->Errno())}));
    default: throw ERatesUnreachable(RatesText("LookupFailed", {server, ::gai_strerror(result)}));
    }
    const std::string line = ResolveLine(*parts, lookup->TakeAddresses());
    if (line.empty()) throw ERatesUnreachable(RatesText("HostNotFound", {server}));
    resolve.reset(curl_slist_append(nullptr, line.c_str()));
    if (!resolve) throw ERatesError(HttpClientNotStartedText());
    curl_easy_setopt(h, CURLOPT_RESOLVE, resolve.get());
  }
  // What the lookup took is the connection's and the transfer's time too.
  const auto left = [&](std::chrono::milliseconds timeout) {
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, (timeout - Since(start)).count()));
  };
  TTransfer transfer{{}, options.maxBytes, false};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // A redirect's host is looked up by libcurl: its cleanup must not wait for that lookup.
  curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
  // The connection time-out covers the TLS handshake too.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, left(options.connectTimeout));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, left(options.transferTimeout));
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Tarvenix");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHead);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  TConnectWatch watch;
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &OnOpenSocket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &watch);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &OnCloseSocket);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, &watch);
  const auto connecting = std::chrono::steady_clock::now();
  const auto received = [&] { return transfer.headBytes + static_cast<int64_t>(transfer.body.size()); };
  const CURLcode rc = RunTransfer(
      h,
      [&] {
        watch.Look();
        return goOn(SeenWait(h, watch, connecting, received()));
      },
      kRatesWaitSlice);
  if (rc == CURLE_OK) return std::move(transfer.body);
  const std::string library = CurlMessage(rc, errorBuffer);
  if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    throw ERatesTooLarge(RatesText("AnswerTooLarge", {server, subject, SizeText(options.maxBytes)}));
  if (rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_ABORTED_BY_CALLBACK) {
    const TWaitState seen = SeenWait(h, watch, connecting, received());
    const bool cancelled = rc == CURLE_ABORTED_BY_CALLBACK;
    const std::string text = WaitText(seen.Phase, seen.Waited, server, cancelled, seen.Received);
    if (cancelled) throw ERatesCancelled(text);
    throw ERatesTimeout(text);
  }
  switch (rc) {
  case CURLE_HTTP_RETURNED_ERROR: {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    throw ERatesHttpStatus(RatesText("HttpStatus", {server, subject, std::to_string(status)}), status);
  }
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY: throw ERatesUnreachable(RatesText("HostNotFound", {server}));
  case CURLE_COULDNT_CONNECT: throw ERatesUnreachable(RatesText("ConnectRefused", {server, library}));
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
  case CURLE_SSL_PINNEDPUBKEYNOTMATCH: throw ERatesError(RatesText("CertificateRefused", {server, library}));
  case CURLE_SSL_CONNECT_ERROR: throw ERatesError(RatesText("TlsFailed", {server, library}));
  default: throw ERatesError(RatesText("FetchFailed", {subject, server, library}));
  }
}

std::string RatesText(const char* key, std::initializer_list<std::string_view> args) {
  std::vector<std::string_view> all(args);
  all.resize(std::max<size_t>(all.size(), 9));
  std::string text = GTL_LngStr(kRatesTextSection, key,
                                GTL_StrArgsA(all[0], all[1], all[2], all[3], all[4], all[5], all[6], all[7], all[8]),
                                static_cast<int>(args.size()));
  if (!text.empty()) return text;
  text = key;
  const char* separator = ": ";
  for (const std::string_view arg : args) {
    text.append(separator).append(arg);
    separator = "; ";
  }
  return text;
}

std::string ServerOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url;
  std::string server;
  char* host = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return url;
  server = host;
  curl_free(host);
  char* port = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_PORT, &port, 0) == CURLUE_OK) {
    server += ':';
    server += port;
    curl_free(port);
  }
  return server;
}

std::string WaitText(TWaitPhase phase, std::chrono::milliseconds waited, const std::string& host, bool cancelled,
                     int64_t received) {
  const char* key = nullptr;
  switch (phase) {
  case TWaitPhase::Lookup: key = cancelled ? "WaitLookupCancelled" : "WaitLookupTimedOut"; break;
  case TWaitPhase::Connect: key = cancelled ? "WaitConnectCancelled" : "WaitConnectTimedOut"; break;
  case TWaitPhase::Handshake: key = cancelled ? "WaitHandshakeCancelled" : "WaitHandshakeTimedOut"; break;
  case TWaitPhase::Answer: key = cancelled ? "WaitAnswerCancelled" : "WaitAnswerTimedOut"; break;
  case TWaitPhase::Receive: key = cancelled ? "WaitReceiveCancelled" : "WaitReceiveTimedOut"; break;
  }
  const std::string seconds = FloatToStrLng(static_cast<double>(waited.count()) / 1000.0, 1,
                                            /*useUserLocale=*/false, /*plusSign=*/false);
  return RatesText(key, {host, seconds, SizeText(static_cast<size_t>(std::max<int64_t>(received, 0)))});
}

std::string WaitProgressText(const TWaitState& state) {
  const char* key = nullptr;
  switch (state.Phase) {
  case TWaitPhase::Lookup: key = "WaitingLookup"; break;
  case TWaitPhase::Connect: key = "WaitingConnect"; break;
  case TWaitPhase::Handshake: key = "WaitingHandshake"; break;
  case TWaitPhase::Answer: key = "WaitingAnswer"; break;
  case TWaitPhase::Receive: key = "WaitingReceive"; break;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(state.Waited).count();
  return RatesText(key, {state.Server, std::to_string(seconds),
                         SizeText(static_cast<size_t>(std::max<int64_t>(state.Received, 0)))});
}

} // namespace tvx::rates
