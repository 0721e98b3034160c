// HTTP(S) downloads of the exchange-rate lists and tables, with time-outs and cancelling.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/port_registry.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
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
// The download was abandoned: its cancel flag was set or its wait ended it.
TVX_DECLARE_EXCEPTION(ERatesCancelled, ERatesError)
// The server answered with an HTTP error status (400 and above), which Status() gives.
class ERatesHttpStatus : public ERatesError {
public:
  ERatesHttpStatus(std::string message, long status) : ERatesError(std::move(message)), FStatus(status) {}
  long Status() const { return FStatus; }

private:
  long FStatus;
};

namespace tvx::rates {

// What a download was waiting for when it ended unfinished, or waits for now: the server's address
// to be looked up, the connection, the TLS handshake, the answer to begin, the answer to end.
enum class TWaitPhase { Lookup, Connect, Handshake, Answer, Receive };

// Where a download's wait stands: what it waits for, since when, and the answer's bytes so far.
struct TWaitState {
  TWaitPhase Phase = TWaitPhase::Lookup;
  std::chrono::milliseconds Waited{0};
  std::string Server; // ServerOf the address
  int64_t Received = 0;
};

// What a download does while it waits for the server (to look its address up, to connect, to
// finish the TLS handshake, to answer): the wait is cut into slices of kRatesWaitSlice and the
// function runs between them with where the wait stands, so that the windows keep painting and can
// tell it; false abandons the download at once (ERatesCancelled). Without one provided the download
// simply waits until its time-outs.
using TRatesWait = std::function<bool(const TWaitState&)>;
inline constexpr tvx::TPortKey<TRatesWait> kRatesWaitPort{"RatesWait"};
inline constexpr std::chrono::milliseconds kRatesWaitSlice{20};

struct TFetchOptions {
  std::chrono::milliseconds connectTimeout{10000};
  // The whole transfer must end within this time.
  std::chrono::milliseconds transferTimeout{30000};
  // The limit of an answer's size; a longer answer is refused.
  size_t maxBytes = 8 * 1024 * 1024;
  // When set and it becomes true, the transfer is abandoned.
  const std::atomic<bool>* cancel = nullptr;
  // What is fetched, as the user's messages name it after "Pobieranie ..." (in Polish the
  // genitive: "listy tabel kursów z roku 2017"); empty: the file of the address.
  std::string subject;
};

// The body of the answer to a GET of `url` (http or https; certificates are always checked). A
// host name is looked up on a thread of its own (the host lookup of core/basics) within the
// connection time-out. It waits in slices of the wait under kRatesWaitPort. Every failure's
// message is a sentence in the GUI language naming the server and, where it matters, the subject;
// libcurl's own text at most in brackets. Throws ERatesTimeout when the server's address is not
// found, the server does not connect, finish the handshake or answer in time (or answers too
// slowly), ERatesCancelled when the cancel flag or the wait ended it, both with WaitText's
// message; ERatesUnreachable when the server cannot be reached (its name unknown, the connection
// refused), ERatesTooLarge for an answer over the limit, ERatesError for any other failure (an
// HTTP error status, an untrusted certificate).
std::string Fetch(const std::string& url, const TFetchOptions& options);

// The server of `url` as the user's messages name it: its host, with the port when the address
// names one.
std::string ServerOf(const std::string& url);

// The message `key` of the download's texts (section "CURREXCHNGRATESUPDATEWND") with `args`, in
// the GUI language; while no language is loaded, the key followed by the arguments.
std::string RatesText(const char* key, std::initializer_list<std::string_view> args);

// The user's message, in the GUI language, of a download from `host` that timed out (or, with
// `cancelled`, was abandoned) while waiting `waited` for `phase`, `received` bytes of the answer
// having come.
std::string WaitText(TWaitPhase phase, std::chrono::milliseconds waited, const std::string& host, bool cancelled,
                     int64_t received = 0);
// The line of the progress window, in the GUI language, of a wait as it stands: what is waited
// for and the whole seconds so far.
std::string WaitProgressText(const TWaitState& state);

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

} // namespace tvx::rates
