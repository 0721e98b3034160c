// The online backup client against answers that carry more than an answer of their action holds,
// from a server on loopback over HTTPS (a child process, so that the bytes it makes are not this
// process's): 10 MB of line breaks, with and without a declared length, as a login's and as an
// archive's answer; a ZIP archive of line breaks unpacking to 16 MiB; a login answer of 10 MB sent
// at 40 KiB/s, with and without its length; a listing of 80 MB, with and without its length. Each
// is refused with the program's message; the target is under 2 s, with a peak of this process's
// memory under 4 times the answer's unpacked size and under 200 MB for any answer but an
// archive's. For comparison, the largest listing the client accepts, read by the model.
#include "core/base/md5.h"
#include "core/basics/ascii_text.h"
#include "core/storage/zip_stream.h"
#include "core/translation/translation.h"
#include "counted_heap.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/rules/online_backup_client.h"
#include "process_memory.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using tvx::bench::gHeld;
using tvx::bench::gPeak;
using tvx::bench::kCounting;
using tvx::bench::MsSince;
using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;
namespace backup = tvx::backup;

// One answer the server sends, by the path posted to: `Fill` repeated to `Size` bytes, or a body
// made once (`Made`), sent at `Rate` bytes a second (0: at once), its length declared or not.
struct TPlan {
  const char* Path;
  std::string_view Fill;
  std::size_t Size;
  std::size_t Rate;
  bool Length;
  std::string (*Made)();
};

constexpr std::size_t kMiB = std::size_t{1} << 20;
// The resource of part 1 of the Polish GUI language, whose texts the messages are.
constexpr int kPolishGuiPart1 = 10102;

// 16 MiB of line breaks, CR LF with a lone LF here and there, packed to some 96 KB.
std::string ZippedBreaks() {
  std::string breaks;
  breaks.reserve(16 * kMiB);
  std::mt19937 random(11);
  while (breaks.size() < 16 * kMiB) breaks += random() % 64 == 0 ? "\n" : "\r\n";
  breaks.resize(16 * kMiB);
  return Dbstorage::ZipStream(breaks);
}

// A listing answer just within the client's limit: an item a line, thousands of archives.
std::string LargestListing() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<remotefolder>\r\n";
  for (int i = 0; text.size() < backup::kListingAnswerLimits.MaxBytes - 4096; ++i) {
    text +=
        "<item name=\"archive-" + std::to_string(i) +
        ".dat\" appname=\"Tarvenix\" appcode=\"TVX100\" size=\"123456\" transfersize=\"164672\" "
        "creationtime=\"2024-03-15 10:20:00\" filetype=\"1\" description=\"S29waWEgcHJ6ZWQgemFta25pxJljaWVtIHJva3U=\" "
        "locked=\"0\" folder=\"0\"/>\r\n";
  }
  text += "<structure><subfolder id=\"1\" name=\"\" parent=\"-1\"/></structure></remotefolder>\r\n";
  return text + Md5Hex(TrimControl(text)) + "\r\n";
}

const TPlan kPlans[] = {
    {"/breaks", "\r\n", 10 * 1000 * 1000, 0, true, nullptr},
    {"/breaks-unsized", "\n", 10 * 1000 * 1000, 0, false, nullptr},
    {"/zipped", {}, 0, 0, true, &ZippedBreaks},
    {"/slow-login", "obckfld_x=y\r\n", 10 * 1000 * 1000, 40 * 1024, true, nullptr},
    {"/slow-login-unsized", "obckfld_x=y\r\n", 10 * 1000 * 1000, 40 * 1024, false, nullptr},
    {"/listing", "<item name=\"a\" appname=\"b\"/>\r\n", 80 * 1000 * 1000, 0, true, nullptr},
    {"/listing-unsized", "<item name=\"a\" appname=\"b\"/>\r\n", 80 * 1000 * 1000, 0, false, nullptr},
    {"/largest-listing", {}, 0, 0, true, &LargestListing},
};

bool SendAll(SSL* ssl, std::string_view bytes) {
  while (!bytes.empty()) {
    const int n = SSL_write(ssl, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)));
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads the request's head and body; the path of its first line.
std::string ReadRequest(SSL* ssl) {
  std::string in;
  char buffer[16384];
  std::size_t headEnd;
  while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
    const int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return {};
    in.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t length = 0;
  const std::string head = in.substr(0, headEnd);
  for (std::size_t at = 0; at < head.size();) {
    const std::size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string_view line(head.data() + at, end - at);
    if (line.size() > 15 && SameAsciiText(line.substr(0, 15), "content-length:"))
      length = std::strtoull(std::string(line.substr(15)).c_str(), nullptr, 10);
    at = end + 2;
  }
  while (in.size() < headEnd + 4 + length) {
    const int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return {};
    in.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t pathStart = in.find(' ') + 1;
  return in.substr(pathStart, in.find(' ', pathStart) - pathStart);
}

void Answer(SSL* ssl, const TPlan& plan, const std::string& made) {
  const std::size_t size = plan.Made ? made.size() : plan.Size;
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
  if (plan.Length) head += "Content-Length: " + std::to_string(size) + "\r\n";
  if (!SendAll(ssl, head + "\r\n")) return;
  std::string block;
  if (!plan.Made)
    while (block.size() < 64 * 1024) block += plan.Fill;
  const std::size_t step = plan.Rate ? plan.Rate / 10 : 64 * 1024;
  for (std::size_t sent = 0; sent < size;) {
    const std::size_t n = std::min({step, size - sent, plan.Made ? size : block.size()});
    const std::string_view part =
        plan.Made ? std::string_view(made).substr(sent, n) : std::string_view(block).substr(0, n);
    if (!SendAll(ssl, part)) return;
    sent += n;
    if (plan.Rate) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

[[noreturn]] void Serve(int listener, const std::string& cert, const std::string& key) {
  signal(SIGPIPE, SIG_IGN);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!context || SSL_CTX_use_certificate_file(context, cert.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1)
    _exit(2);
  // The bodies made once, before the first request.
  std::vector<std::string> made;
  for (const TPlan& plan : kPlans) made.push_back(plan.Made ? plan.Made() : std::string());
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, connection);
    if (SSL_accept(ssl) == 1) {
      const std::string path = ReadRequest(ssl);
      for (std::size_t i = 0; i < std::size(kPlans); ++i)
        if (path == kPlans[i].Path) Answer(ssl, kPlans[i], made[i]);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(connection);
  }
}

// The server, started on first use and stopped at the end of the run.
class TServer {
public:
  TServer() {
    char pattern[] = "/tmp/tvx_bench_onlinebackup_XXXXXX";
    if (!mkdtemp(pattern)) return;
    FFolder = pattern;
    Certificate = FFolder + "/server.crt";
    const std::string key = FFolder + "/server.key";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout '" + key + "' -out '" +
                                Certificate +
                                "' -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    FPid = fork();
    if (FPid == 0) Serve(listener, Certificate, key);
    close(listener);
    Base = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~TServer() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
    std::error_code ignored;
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder, ignored);
  }
  TServer(const TServer&) = delete;
  TServer& operator=(const TServer&) = delete;

  std::string Base;
  std::string Certificate;

private:
  std::string FFolder;
  pid_t FPid = -1;
};

TServer& Server() {
  static TServer server;
  return server;
}

// One post of the action to the path; the message it ended with ("" when it was read).
std::string Post(const char* path, backup::TOnlineBackupAction action) {
  backup::TOnlineBackupClient client;
  client.FServiceURL = Server().Base + path;
  client.FTrustedCertificate = Server().Certificate;
  client.FLogin = "jan";
  try {
    if (action == backup::TOnlineBackupAction::obaLogin) {
      client.Login();
    } else {
      client.FRequest.AddItem(backup::OnlineBackupFields::kAction, backup::ToText(action));
      std::string answer;
      client.Send(answer, nullptr);
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Runs the step once; its time, the peak it added to this process's resident memory, and its
// message as the label.
template <class Step>
void Measure(benchmark::State& state, double answerBytes, Step&& step) {
  if (Server().Base.empty()) {
    state.SkipWithError("the server did not start");
    return;
  }
  // The messages' language, and the HTTP client's and TLS's first start, before any figure.
  static const bool ready =
      GTL_LoadShellRes(kPolishGuiPart1) && !Post("/none", backup::TOnlineBackupAction::obaLogin).empty();
  if (!ready) {
    state.SkipWithError("the language did not load");
    return;
  }
  for (auto _ : state) {
    const bool peakReset = ResetPeakResident();
    const double before = StatusBytes("VmRSS");
    const std::int64_t heldBefore = gHeld.load();
    gPeak = heldBefore;
    const auto start = std::chrono::steady_clock::now();
    const std::string message = step();
    state.counters["ms"] = MsSince(start);
    if (kCounting) state.counters["peak_alloc_MB"] = static_cast<double>(gPeak.load() - heldBefore) / 1e6;
    if (peakReset) state.counters["peak_rss_added_MB"] = std::max(0.0, StatusBytes("VmHWM") - before) / 1e6;
    state.counters["answer_MB"] = answerBytes / 1e6;
    state.SetLabel(message.empty() ? "(read)" : message);
  }
}

constexpr auto kLogin = backup::TOnlineBackupAction::obaLogin;
constexpr auto kList = backup::TOnlineBackupAction::obaList;
constexpr auto kRetrieve = backup::TOnlineBackupAction::obaRetrieve;

// The refused answers: the action posted, the path of the answer, its unpacked size.
struct TRefusal {
  const char* Name;
  backup::TOnlineBackupAction Action;
  const char* Path;
  double AnswerBytes;
};
const TRefusal kRefusals[] = {
    {"login_10MB_of_line_breaks", kLogin, "/breaks", 10e6},
    {"login_10MB_of_line_breaks_unsized", kLogin, "/breaks-unsized", 10e6},
    {"archive_10MB_of_line_breaks", kRetrieve, "/breaks", 10e6},
    {"archive_10MB_of_line_breaks_unsized", kRetrieve, "/breaks-unsized", 10e6},
    {"login_zipped_line_breaks_16MiB", kLogin, "/zipped", 16.0 * kMiB},
    {"archive_zipped_line_breaks_16MiB", kRetrieve, "/zipped", 16.0 * kMiB},
    {"login_10MB_at_40KiBps", kLogin, "/slow-login", 10e6},
    {"login_10MB_at_40KiBps_unsized", kLogin, "/slow-login-unsized", 10e6},
    {"listing_80MB", kList, "/listing", 80e6},
    {"listing_80MB_unsized", kList, "/listing-unsized", 80e6},
};

const bool kRefusalsRegistered = [] {
  for (const TRefusal& refusal : kRefusals)
    benchmark::RegisterBenchmark((std::string("BM_RefusedAnswer/") + refusal.Name).c_str(),
                                 [&refusal](benchmark::State& state) {
                                   Measure(state, refusal.AnswerBytes,
                                           [&refusal] { return Post(refusal.Path, refusal.Action); });
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

void BM_LargestListingRead(benchmark::State& state) {
  backup::TOnlineBackupClient& client = backup::OnlineBackupClient();
  client.FServiceURL = Server().Base + "/largest-listing";
  client.FTrustedCertificate = Server().Certificate;
  Measure(state, static_cast<double>(backup::kListingAnswerLimits.MaxBytes), [&state] {
    try {
      backup::OnlineBackup().ListRemoteFolder();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    state.counters["archives"] = backup::OnlineBackup().RemoteFolder().Count();
    return std::string();
  });
}
BENCHMARK(BM_LargestListingRead)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
