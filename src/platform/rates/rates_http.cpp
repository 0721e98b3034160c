// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#include "platform/rates/rates_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>

namespace tvx::rates {

namespace {

struct TTransfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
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

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<TTransfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

bool GlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

struct TPostTransfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const TPostOptions* options;
  std::exception_ptr failure;
  // When a byte last moved either way, and the counts then: a stall is measured from it.
  std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
  curl_off_t lastSent = 0;
  curl_off_t lastReceived = 0;
  bool stalled = false;
};

size_t OnPostData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TPostTransfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

int OnPostProgress(void* user, curl_off_t, curl_off_t received, curl_off_t toSend, curl_off_t sent) {
  auto* t = static_cast<TPostTransfer*>(user);
  const auto now = std::chrono::steady_clock::now();
  if (received != t->lastReceived || sent != t->lastSent) {
    t->lastReceived = received;
    t->lastSent = sent;
    t->lastMove = now;
  } else if (now - t->lastMove >= t->options->stallTimeout) {
    t->stalled = true;
    return 1;
  }
  if (!t->options->progress) return 0;
  try {
    const bool sending = received == 0 && (toSend == 0 || sent < toSend);
    t->options->progress(sending, sending ? static_cast<int64_t>(sent) : static_cast<int64_t>(received));
  } catch (...) {
    t->failure = std::current_exception();
    return 1;
  }
  return 0;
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

} // namespace

std::string PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     const TPostOptions& options) {
  if (!GlobalInit()) throw ERatesError("Cannot start the HTTP client.");
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw ERatesError("Cannot start the HTTP client.");
  CURL* h = curl.get();
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    form += Escaped(h, name);
    form += '=';
    form += Escaped(h, value);
  }
  TPostTransfer transfer{{}, options.maxBytes, false, &options, nullptr};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const long stallSeconds = std::max<long>(
      1, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(options.stallTimeout).count()));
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
  // No byte for the stall time ends the transfer as timed out (measured in the progress function;
  // libcurl's own low-speed check averages over seconds of earlier traffic).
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
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnPostProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  const CURLcode rc = curl_easy_perform(h);
  // The form may hold a password: its bytes are overwritten before the memory goes back.
  volatile char* formBytes = form.data();
  for (std::size_t i = 0; i < form.size(); ++i) formBytes[i] = 0;
  if (transfer.failure) std::rethrow_exception(transfer.failure);
  if (rc == CURLE_OK) return std::move(transfer.body);
  if (rc == CURLE_OPERATION_TIMEDOUT || transfer.stalled)
    throw ERatesTimeout("Connection timeout. Remote host did not respond for more than " +
                        std::to_string(stallSeconds) + (stallSeconds == 1 ? " second." : " seconds."));
  if (transfer.tooLarge)
    throw ERatesError("The answer of the server is larger than " + std::to_string(options.maxBytes >> 20) +
                      " MB and was refused.");
  if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_CONNECT)
    throw ERatesUnreachable(CurlMessage(rc, errorBuffer) + " (" + url + ")");
  throw ERatesError(CurlMessage(rc, errorBuffer) + " (" + url + ")");
}

bool HttpAvailable() {
  if (!GlobalInit()) return false;
  CURL* h = curl_easy_init();
  if (!h) return false;
  curl_easy_cleanup(h);
  return true;
}

std::string TimeoutMessage(const TFetchOptions& options) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(options.transferTimeout).count();
  return "Connection timeout. Remote host did not respond for more than " + std::to_string(seconds) +
         (seconds == 1 ? " second." : " seconds.");
}

std::string Fetch(const std::string& url, const TFetchOptions& options) {
  if (!GlobalInit()) throw ERatesError("Cannot start the HTTP client.");
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw ERatesError("Cannot start the HTTP client.");
  TTransfer transfer{{}, options.maxBytes, false, options.cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeout.count()));
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Tarvenix");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  const CURLcode rc = curl_easy_perform(h);
  if (rc == CURLE_OK) return std::move(transfer.body);
  if (rc == CURLE_OPERATION_TIMEDOUT) throw ERatesTimeout(TimeoutMessage(options));
  if (rc == CURLE_ABORTED_BY_CALLBACK) throw ERatesError("Download cancelled.");
  if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_CONNECT)
    throw ERatesUnreachable(std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc)) + " (" + url + ")");
  if (transfer.tooLarge) throw ERatesError("The answer of " + url + " is too large.");
  throw ERatesError(std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc)) + " (" + url + ")");
}

} // namespace tvx::rates
