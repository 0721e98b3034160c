// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#pragma once

#include "basics/exceptions.h"

#include <atomic>
#include <chrono>
#include <string>

// A failed download or an unreadable table; the message is for the user.
TVX_DECLARE_EXCEPTION(ERatesError, Exception)
// The server did not answer within the time-outs.
TVX_DECLARE_EXCEPTION(ERatesTimeout, ERatesError)
// The server could not be reached at all (no network, its name not found, the connection refused).
TVX_DECLARE_EXCEPTION(ERatesUnreachable, ERatesError)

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

// Whether the HTTP client can start on this system.
bool HttpAvailable();

// The time-out text for the transfer time-out of `options`.
std::string TimeoutMessage(const TFetchOptions& options);

} // namespace tvx::rates
