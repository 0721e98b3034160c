// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#pragma once

#include "core/basics/exceptions.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A failed download or an unreadable table; the message is for the user.
TVX_DECLARE_EXCEPTION(ERatesError, Exception)
// The server did not answer within the time-outs.
TVX_DECLARE_EXCEPTION(ERatesTimeout, ERatesError)
// The server could not be reached at all (no network, its name not found, the connection refused).
TVX_DECLARE_EXCEPTION(ERatesUnreachable, ERatesError)
// The answer is larger than the caller accepts (its declared length or its bytes).
TVX_DECLARE_EXCEPTION(ERatesTooLarge, ERatesError)

namespace tvx::rates {

struct TFetchOptions {
  std::chrono::milliseconds connectTimeout{10000};
  // The whole transfer must end within this time.
  std::chrono::milliseconds transferTimeout{30000};
  // The limit of an answer's size; a longer answer is refused.
  size_t maxBytes = 8 * 1024 * 1024;
  // When set and it becomes true, the transfer is abandoned.
  const std::atomic<bool>* cancel = nullptr;
};

// The body of the answer to a GET of `url` (http or https; certificates are always checked).
// Throws ERatesTimeout "Connection timeout. Remote host did not respond for more than N
// seconds." when the server does not answer in time; ERatesUnreachable when it cannot be reached;
// ERatesError "Download cancelled." when cancelled, or
// libcurl's description of another failure (an HTTP error status among them).
std::string Fetch(const std::string& url, const TFetchOptions& options);

// What a form post needs besides its address and fields.
struct TPostOptions {
  std::chrono::milliseconds connectTimeout{30000};
  // The transfer ends when no byte moved for this long.
  std::chrono::milliseconds stallTimeout{30000};
  // The whole post ends within this time, lengthened by the time the bytes moved so far would take
  // at `minimumRate`: a server that keeps sending, however slowly, cannot hold a post for ever,
  // and a large transfer at an ordinary rate is never cut.
  std::chrono::milliseconds deadline{120000};
  // Bytes a second; 0: the deadline is not lengthened.
  size_t minimumRate = 32 * 1024;
  // The limit of an answer's size; a longer answer is refused (one that declares a longer length
  // as soon as its head arrives), and its buffer never grows past it.
  size_t maxBytes = size_t{1} << 30;
  // Empty: the system's trusted certificates; otherwise the file of the only trusted one.
  std::string trustedCertificate;
  // Called often during the post (some twenty times a second while it waits) with whether the
  // request is still being sent and the bytes sent (while sending) or received so far; an
  // exception it raises ends the transfer and passes on unchanged.
  std::function<void(bool sending, int64_t bytes)> progress;
};

// The body of the answer to an HTML form post ("application/x-www-form-urlencoded", each field's
// name and value form-encoded) to `url`, which must be https: certificate and host name checked,
// TLS 1.2 or newer. Throws ERatesTimeout when the server stays silent for the stall time-out or
// the deadline passes, ERatesUnreachable when it cannot be reached, ERatesTooLarge for an answer
// over the limit, ERatesError for any other failure (an HTTP error status among them).
std::string PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     const TPostOptions& options);

// Whether the HTTP client can start on this system.
bool HttpAvailable();

// The time-out text for the transfer time-out of `options`.
std::string TimeoutMessage(const TFetchOptions& options);

} // namespace tvx::rates
