// The sender: the message built once in memory, the SMTP session of libcurl on a worker thread,
// and the wait of the calling thread with its watchdog.
#include "features/mail/rules/emailer.h"

#include "core/base/document_mail.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "features/mail/rules/email_markup.h"
#include "features/mail/rules/mime_message.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tvx::mail {

namespace {

constexpr const char* kSection = "EMAILER";

// Overwrites the text's characters, then empties it.
void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

enum TStage : int { stNone = 0, stConnecting, stSending, stDisconnecting };

// How one try of the session authenticates.
enum class TAuth : uint8_t { None, Login, Plain };

// What the waiting thread and the worker share; the worker keeps it alive after a watchdog.
struct TSendingState {
  std::atomic<int> Result{-1}; // -1 running, 0 failed, 1 sent
  std::atomic<uint64_t> Moves{0};
  std::atomic<bool> Abort{false};
  std::atomic<int> Stage{stNone};
  std::atomic<int> StagesPassed{0}; // a bit per stage the worker entered, so that none goes unshown
  std::atomic<int> Percent{0};
  std::atomic<bool> Finished{false};

  // The session's inputs, copied before the worker starts; the worker alone reads them then.
  std::string Url;
  std::string Host;
  int32_t Port = 0;
  TTlsMode Tls = TTlsMode::None;
  std::string Login;
  std::string Password;
  std::string From;
  std::string Recipient;
  std::string TrustedCertificates;
  long ReadTimeoutSeconds = kReadTimeoutSeconds;
  std::string Message;

  // The worker's account of a failure, complete before Result becomes 0; the waiting thread
  // words it.
  CURLcode Code = CURLE_OK;
  std::string Detail; // libcurl's own text
  std::vector<TTlsMode> TlsTried;
  std::string Reply;           // the server's last refusal in the failed try
  std::string Refused;         // the command that refusal answered ("MAIL", "RCPT", "DATA", ...)
  bool ReplyOffersTls = false; // whether that try's server offered "STARTTLS"

  // The current try, the worker's alone.
  size_t ReadAt = 0;
  curl_off_t LastCount = -1;
  std::string Offered;     // the mechanisms of the last "EHLO" reply, upper case
  std::string LastReply;   // the last refusal the server replied
  std::string LastSent;    // the last command sent, its first word in upper case
  std::string LastRefused; // the command LastReply answered
  bool OffersStartTls = false;
  bool AuthSent = false;
  bool Greeted = false;
  bool WatchGreeting = false; // a try that gives up when no greeting comes soon
  bool NoGreeting = false;
  std::chrono::steady_clock::time_point GreetingDeadline;
};

// Workers that outlived the Send that started them.
struct TLingeringWorkers {
  std::mutex Lock;
  std::vector<std::pair<std::thread, std::shared_ptr<TSendingState>>> Workers;

  ~TLingeringWorkers() { JoinAll(); }
  void Add(std::thread worker, std::shared_ptr<TSendingState> state) {
    std::lock_guard<std::mutex> lock(Lock);
    Workers.emplace_back(std::move(worker), std::move(state));
  }
  void JoinFinished() {
    std::lock_guard<std::mutex> lock(Lock);
    for (auto it = Workers.begin(); it != Workers.end();) {
      if (!it->second->Finished) {
        ++it;
        continue;
      }
      it->first.join();
      it = Workers.erase(it);
    }
  }
  void JoinAll() {
    std::vector<std::pair<std::thread, std::shared_ptr<TSendingState>>> all;
    {
      std::lock_guard<std::mutex> lock(Lock);
      all.swap(Workers);
    }
    for (auto& w : all) w.first.join();
  }
  int Running() {
    std::lock_guard<std::mutex> lock(Lock);
    return static_cast<int>(
        std::count_if(Workers.begin(), Workers.end(), [](const auto& w) { return !w.second->Finished; }));
  }
};

TLingeringWorkers& Lingering() {
  static TLingeringWorkers workers;
  return workers;
}

void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void EnterStage(TSendingState& state, TStage stage) {
  state.StagesPassed.fetch_or(1 << stage);
  state.Stage = stage;
}

size_t ReadMessage(char* buffer, size_t size, size_t count, void* data) {
  auto* state = static_cast<TSendingState*>(data);
  EnterStage(*state, stSending);
  const size_t n = std::min(size * count, state->Message.size() - state->ReadAt);
  std::copy_n(state->Message.data() + state->ReadAt, n, buffer);
  state->ReadAt += n;
  if (n > 0) state->Moves.fetch_add(1);
  return n;
}

// libcurl calls it often while bytes move and about once a second while idle.
int Progress(void* data, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* state = static_cast<TSendingState*>(data);
  if (state->Abort) return 1;
  if (state->WatchGreeting && !state->Greeted && std::chrono::steady_clock::now() >= state->GreetingDeadline) {
    state->NoGreeting = true;
    return 1;
  }
  const curl_off_t count = downloaded + uploaded;
  if (count != state->LastCount) {
    state->LastCount = count;
    state->Moves.fetch_add(1);
  }
  if (!state->Message.empty())
    state->Percent =
        static_cast<int>(std::min<curl_off_t>(uploaded * 100 / static_cast<curl_off_t>(state->Message.size()), 100));
  return 0;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// libcurl's account of the exchange: the server's reply lines and the client's commands, watched
// for the mechanisms the server offers and whether an "AUTH" went out.
int Watch(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* state = static_cast<TSendingState*>(user);
  const std::string_view line(data, size);
  if (type == CURLINFO_HEADER_IN) {
    state->Greeted = true;
    // A refusal ("4xx", "5xx"); the "QUIT" that ends a refused session is answered after it.
    if (!line.empty() && (line[0] == '4' || line[0] == '5')) {
      state->LastReply = std::string(TrimControl(line));
      state->LastRefused = state->LastSent;
    }
    if (line.size() >= 12 && SameAsciiText(TrimControl(line.substr(4)), "STARTTLS")) state->OffersStartTls = true;
    // "250-AUTH LOGIN PLAIN", also the old form "250-AUTH=LOGIN".
    if (line.size() > 9 && (SameAsciiText(line.substr(4, 5), "AUTH ") || SameAsciiText(line.substr(4, 5), "AUTH="))) {
      std::string mechanisms = Upper(line.substr(9));
      std::replace_if(
          mechanisms.begin(), mechanisms.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
      state->Offered += " " + mechanisms + " ";
    }
  } else if (type == CURLINFO_HEADER_OUT) {
    const std::string_view command = line.substr(0, 5);
    if (SameAsciiText(command, "EHLO ")) state->Offered.clear();
    if (SameAsciiText(command, "AUTH ")) state->AuthSent = true;
    // The commands a refusal names in the user's words; the lines of an AUTH exchange are no commands.
    for (const std::string_view known : {"MAIL", "RCPT", "DATA", "AUTH", "EHLO", "HELO", "STARTTLS"})
      if (line.size() > known.size() && SameAsciiText(line.substr(0, known.size()), known) &&
          (line[known.size()] == ' ' || line[known.size()] == '\r' || line[known.size()] == '\n'))
        state->LastSent = std::string(known);
  }
  return 0;
}

bool Offers(const std::string& offered, const char* mechanism) {
  return offered.find(" " + std::string(mechanism) + " ") != std::string::npos;
}

// One try of the whole session: connect, TLS, authentication, transfer and "QUIT".
CURLcode RunSession(TSendingState& state, TTlsMode tls, TAuth auth, std::string& detail) {
  state.ReadAt = 0;
  state.LastCount = -1;
  state.Offered.clear();
  state.LastReply.clear();
  state.LastSent.clear();
  state.LastRefused.clear();
  state.OffersStartTls = false;
  state.AuthSent = state.Greeted = state.NoGreeting = false;
  state.GreetingDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kFallbackGreetingSeconds);
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  curl_slist* recipients = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  const std::string url = std::string(tls == TTlsMode::Implicit ? "smtps://" : "smtp://") + state.Url;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, state.ReadTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Watch);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &state);
  if (tls != TTlsMode::None) {
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!state.TrustedCertificates.empty()) {
      curl_easy_setopt(curl, CURLOPT_CAINFO, state.TrustedCertificates.c_str());
      curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
  }
  if (auth != TAuth::None) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, state.Login.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, state.Password.c_str());
    curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, auth == TAuth::Login ? "AUTH=LOGIN" : "AUTH=PLAIN");
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + state.From + ">").c_str());
  recipients = curl_slist_append(nullptr, ("<" + state.Recipient + ">").c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadMessage);
  curl_easy_setopt(curl, CURLOPT_READDATA, &state);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(state.Message.size()));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  const CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) EnterStage(state, stDisconnecting);
  // The cleanup says "QUIT" on a sound connection; its failure is not the message's. The
  // commands of the cleanup are not watched.
  curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
  curl_easy_cleanup(curl);
  curl_slist_free_all(recipients);
  detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(rc));
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
  return rc;
}

// The session, tried again where the first try showed what the server speaks: a server on a
// port of its own that answers the TLS handshake in plain SMTP is asked for "STARTTLS" (TLS is
// still required and the certificate verified); a server that does not offer "LOGIN" is given
// "PLAIN" when it offers that, else no authentication. A try that sent credentials is never
// repeated.
void SendingThreadProc(std::shared_ptr<TSendingState> state) {
  EnterStage(*state, stConnecting);
  TTlsMode tls = state->Tls;
  TAuth auth = state->Login.empty() ? TAuth::None : TAuth::Login;
  CURLcode rc = CURLE_OK;
  std::string detail;
  for (bool tlsRetried = false;;) {
    std::string thisDetail;
    const CURLcode thisRc = RunSession(*state, tls, auth, thisDetail);
    if (tls != TTlsMode::None) state->TlsTried.push_back(tls);
    // A fallback that found no server speaking first leaves the first try's reason standing.
    if (!(state->NoGreeting && tlsRetried)) {
      rc = thisRc;
      detail = std::move(thisDetail);
      state->Reply = state->LastReply;
      state->Refused = state->LastRefused;
      state->ReplyOffersTls = state->OffersStartTls;
    }
    if (thisRc == CURLE_OK || state->Abort) break;
    if (tls == TTlsMode::Implicit && thisRc == CURLE_SSL_CONNECT_ERROR && !tlsRetried) {
      tls = TTlsMode::StartTls;
      tlsRetried = state->WatchGreeting = true;
      continue;
    }
    state->WatchGreeting = false;
    if (thisRc == CURLE_LOGIN_DENIED && auth == TAuth::Login && !state->AuthSent) {
      auth = Offers(state->Offered, "PLAIN") ? TAuth::Plain : TAuth::None;
      continue;
    }
    break;
  }
  Wipe(state->Password);
  if (rc == CURLE_OK) {
    state->Result.store(1, std::memory_order_release);
  } else {
    state->Code = rc;
    state->Detail = std::move(detail);
    state->Result.store(0, std::memory_order_release);
  }
  state->Finished = true;
}

// A host name of letters, digits, dots, hyphens and underscores, or an IPv6 address in brackets.
bool IsUsableHost(const std::string& host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.back() != ']' || host.size() < 3) return false;
    return std::all_of(host.begin() + 1, host.end() - 1,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
  }
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

std::string UrlHost(const std::string& host) {
  if (host.find(':') != std::string::npos && host.front() != '[') return "[" + host + "]";
  return host;
}

// The server as the messages name it: its host and port.
std::string ServerText(const std::string& host, int32_t port) { return UrlHost(host) + ":" + std::to_string(port); }

std::string NoReplyText(const std::string& host, int32_t port) {
  return GTL_LngStrW(kSection, "ErrorRemoteHostNoReply", ServerText(host, port));
}

std::string SendingError(const std::string& reason) { return GTL_LngStrW(kSection, "SendingError", reason); }

// What the TLS tries of the session were, in the program's words.
std::string TlsTriedText(const std::vector<TTlsMode>& tried, int32_t port) {
  const std::string p = std::to_string(port);
  const bool implicit = std::find(tried.begin(), tried.end(), TTlsMode::Implicit) != tried.end();
  const bool startTls = std::find(tried.begin(), tried.end(), TTlsMode::StartTls) != tried.end();
  if (implicit && startTls) return GTL_LngStrW(kSection, "TriedTlsThenStartTls", p);
  return GTL_LngStrW(kSection, implicit ? "TriedTls" : "TriedStartTls", p);
}

// A server that refused the unencrypted session until it is encrypted: "530" to a command before
// any login, from a server that offers "STARTTLS" or names TLS in its reply.
bool EncryptionRequired(const TSendingState& state) {
  if (state.Tls != TTlsMode::None || state.Reply.rfind("530", 0) != 0) return false;
  return state.ReplyOffersTls || Upper(state.Reply).find("TLS") != std::string::npos;
}

// The failure of the session in the program's words; libcurl's text follows as a detail.
std::string FailureText(const TSendingState& state) {
  switch (state.Code) {
  case CURLE_ABORTED_BY_CALLBACK: return GTL_LngStrW(kSection, "InterruptedOnDemand");
  case CURLE_OPERATION_TIMEDOUT: return NoReplyText(state.Host, state.Port);
  default: break;
  }
  std::string reason;
  const std::string server = ServerText(state.Host, state.Port);
  if (EncryptionRequired(state))
    return SendingError(
        GTL_LngStrW(kSection, "ErrorEncryptionRequired", GTL_StrArgsW(server, WithoutControls(state.Reply)), 2));
  // A command refused after the session was set up: the server's own words, and what to check.
  if (const std::string reply = WithoutControls(state.Reply); !reply.empty()) {
    if (state.Refused == "MAIL")
      return SendingError(
          GTL_LngStrW(kSection, "ErrorSenderRefused", GTL_StrArgsW(server, WithoutControls(state.From), reply), 3));
    if (state.Refused == "RCPT")
      return SendingError(GTL_LngStrW(kSection, "ErrorRecipientRefused",
                                      GTL_StrArgsW(server, WithoutControls(state.Recipient), reply), 3));
    if (state.Refused == "DATA")
      return SendingError(GTL_LngStrW(kSection, "ErrorMessageRefused", GTL_StrArgsW(server, reply), 2));
  }
  switch (state.Code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_CONNECT: reason = GTL_LngStrW(kSection, "ErrorConnect", server); break;
  case CURLE_LOGIN_DENIED: reason = GTL_LngStrW(kSection, "ErrorLogin", server); break;
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_USE_SSL_FAILED:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CIPHER:
  case CURLE_SSL_CACERT_BADFILE:
    reason = GTL_LngStrW(kSection, "ErrorTls", TlsTriedText(state.TlsTried, state.Port));
    break;
  default: reason = GTL_LngStrW(kSection, "ErrorSession", server); break;
  }
  if (!state.Detail.empty())
    reason = GTL_LngStrW(kSection, "ErrorWithDetail", GTL_StrArgsW(reason, WithoutControls(state.Detail)), 2);
  return SendingError(reason);
}

} // namespace

TTlsMode TlsModeFor(bool useSsl, int32_t port) {
  if (!useSsl) return TTlsMode::None;
  return port == 25 || port == 587 ? TTlsMode::StartTls : TTlsMode::Implicit;
}

TEmailerAttachment::~TEmailerAttachment() {
  if (FDeleteAfterSending && !FFileName.empty()) std::remove(FFileName.c_str());
}

bool TEmailerAttachment::IsFile() const { return !FFileName.empty() && !FDisplayName.empty(); }

bool TEmailerAttachment::HasData() const { return !FData.empty(); }

bool TEmailerAttachment::AttachTo(TIdMessageEx& message) const {
  TMessagePart part;
  part.FileName = FDisplayName;
  part.ContentType = FContentType;
  if (IsFile()) {
    std::optional<std::string> bytes = TryReadWholeFile(FFileName);
    if (!bytes) throw EEmailError(GTL_LngStrW(kSection, "ErrorCannotAttach", FDisplayName));
    part.Bytes = std::move(*bytes);
  } else if (HasData()) {
    part.Bytes = FData;
  } else {
    return false;
  }
  message.Parts.push_back(std::move(part));
  return true;
}

TEmailerAttachment* TEmailerAttachmentsList::Add() {
  auto* attachment = new TEmailerAttachment();
  TCommonContainer::Add(attachment);
  return attachment;
}

bool TEmailerAttachmentsList::AttachAll(TIdMessageEx& message) const {
  bool all = true;
  for (int32_t i = 0; i < Count(); ++i)
    if (!Items(i)->AttachTo(message)) all = false;
  return all;
}

TEmailer::TEmailer() = default;

TEmailer::~TEmailer() { Wipe(FPassword); }

void TEmailer::ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  tvx::mail::ReplaceAll(text, what, with);
}

void TEmailer::ReplaceTagWithAttribute(std::string& text, const std::string& tag, const std::string& element,
                                       const std::string& prefix, const std::string& suffix) {
  tvx::mail::ReplaceTagWithAttribute(text, tag, element, prefix, suffix);
}

std::string TEmailer::EmailMarkupToHtml(const std::string& markup) {
  return tvx::mail::EmailMarkupToHtml(markup, FFontFace, FFontSize);
}

std::string TEmailer::BuildMessage() {
  TIdMessageEx message;
  if (FGenerator) message.Generator = FGenerator;
  // A line break in an address field would add headers or commands: such a field is refused.
  const auto hasControls = [](const std::string& text) { return WithoutControls(text).size() != text.size(); };
  message.From = {FDisplayName, FFrom};
  message.To = ParseMailbox(FRecipient);
  if (!IsUsableAddress(message.From.Address))
    throw EEmailError(SendingError(GTL_LngStrW(kSection, "ErrorSenderAddress", message.From.Address)));
  if (!IsUsableAddress(message.To.Address) || hasControls(FRecipient))
    throw EEmailError(SendingError(GTL_LngStrW(kSection, "ErrorRecipientAddress", WithoutControls(FRecipient))));
  if (!FReplyTo.empty() && (!IsUsableAddress(ParseMailbox(FReplyTo).Address) || hasControls(FReplyTo)))
    throw EEmailError(SendingError(GTL_LngStrW(kSection, "ErrorReplyToAddress", WithoutControls(FReplyTo))));
  message.ReplyTo = FReplyTo;
  message.ReturnReceipt = FReturnReceipt;
  message.Priority = FPriority == 0   ? TMessagePriority::Low
                     : FPriority == 2 ? TMessagePriority::High
                                      : TMessagePriority::Normal;
  message.Subject = FSubject;
  message.MailAgent = FMailAgent;
  message.Html = EmailMarkupToHtml(FBody);
  message.Date = FDate != 0 ? FDate : ::Now();
  message.UtcOffsetMinutes = FDate != 0 ? FUtcOffsetMinutes : LocalUtcOffsetMinutes();
  message.GenerateMessageId("", 16);
  FAttachments.AttachAll(message);
  std::string text = message.Write();
  FMessageSize = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  return text;
}

void TEmailer::Send() {
  InitCurl();
  Lingering().JoinFinished();
  auto state = std::make_shared<TSendingState>();
  state->Tls = FTlsMode ? *FTlsMode : TlsModeFor(FUseSSL, FPort);
  if (!IsUsableHost(FHost) || FPort <= 0 || FPort > 65535)
    throw EEmailError(SendingError(GTL_LngStrW(kSection, "ErrorHost", WithoutControls(FHost))));
  state->Message = BuildMessage();
  state->Url = UrlHost(FHost) + ":" + std::to_string(FPort);
  state->Host = FHost;
  state->Port = FPort;
  state->ReadTimeoutSeconds = FReadTimeoutSeconds;
  state->Login = FLogin;
  state->Password = FPassword;
  state->From = FFrom;
  state->Recipient = ParseMailbox(FRecipient).Address;
  state->TrustedCertificates = FTrustedCertificates;
  // The stages' texts, looked up only for a progress window that shows them.
  std::string stageTexts[stDisconnecting + 1];

  ISendWaiter* shown = FShowProgress ? FWaiter : nullptr;
  const auto now = [this] { return FWaiter ? FWaiter->Now() : ::Now(); };
  if (shown) {
    stageTexts[stConnecting] = GTL_LngStrW(kSection, "Connecting");
    stageTexts[stSending] = GTL_LngStrW(kSection, "Sending");
    stageTexts[stDisconnecting] = GTL_LngStrW(kSection, "Disconnecting");
    shown->Reset();
    shown->SetText({});
    shown->SetPosition(0);
  }
  FLastActivity = now();
  std::thread worker(&SendingThreadProc, state);
  int stage = stNone, percent = 0;
  uint64_t moves = 0;
  // Each stage the worker entered since the last look is shown, in order.
  const auto showStages = [&] {
    const int passed = state->StagesPassed.load();
    for (int s = stage + 1; s <= stDisconnecting; ++s)
      if (passed & (1 << s)) shown->SetText(stageTexts[stage = s]);
  };
  while (true) {
    const int result = state->Result.load(std::memory_order_acquire);
    if (result != -1) {
      worker.join();
      if (result == 0) {
        if (state->Code == CURLE_ABORTED_BY_CALLBACK && state->Abort)
          throw tvx::ESendAborted(GTL_LngStrW(kSection, "InterruptedOnDemand"));
        if (state->Code == CURLE_LOGIN_DENIED) throw EEmailLoginRefused(FailureText(*state));
        throw EEmailError(FailureText(*state));
      }
      // The last stage and the bar's end show even when the worker got there between two looks.
      if (shown) {
        showStages();
        if (const int p = state->Percent; p != percent) shown->SetPosition(p);
      }
      return;
    }
    if (shown) {
      // The user's abort ends the wait at once; the worker stops at libcurl's next call.
      if (shown->AbortRequested()) {
        state->Abort = true;
        int running = -1;
        if (state->Result.compare_exchange_strong(running, 0)) {
          Lingering().Add(std::move(worker), state);
          throw tvx::ESendAborted(GTL_LngStrW(kSection, "InterruptedOnDemand"));
        }
        continue; // the worker has just ended
      }
      showStages();
      if (const int p = state->Percent; p != percent) shown->SetPosition(percent = p);
    }
    if (FWaiter)
      FWaiter->Pause();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const uint64_t m = state->Moves;
    const int s = state->Stage;
    if (m != moves || s != stage) {
      moves = m;
      if (!shown) stage = s;
      FLastActivity = now();
      continue;
    }
    if ((now() - FLastActivity) * SecsPerDay < kNoReplyLimitSeconds) continue;
    int running = -1;
    state->Abort = true;
    if (!state->Result.compare_exchange_strong(running, 0)) continue; // the worker has just ended
    if (shown) shown->SetText(stageTexts[stDisconnecting]);
    // The worker stops at libcurl's next call of the progress function, about a second later.
    Lingering().Add(std::move(worker), state);
    throw EEmailError(NoReplyText(FHost, FPort));
  }
}

int RunningSendWorkers() { return Lingering().Running(); }

void JoinSendWorkers() { Lingering().JoinAll(); }

} // namespace tvx::mail
