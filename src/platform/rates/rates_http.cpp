// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#include "platform/rates/rates_http.h"

#include <curl/curl.h>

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

} // namespace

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
