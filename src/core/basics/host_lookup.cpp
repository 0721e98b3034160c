// The host lookup on a thread of its own.
#include "core/basics/host_lookup.h"

#include <netdb.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace tvx {

// Resolves a host in two steps and hands the outcome over through this state. The constructor
// first tries the host as a numeric address on the calling thread, and only when that fails starts
// a detached thread for the real lookup. RunLookup fills the state under Mutex and signals Done,
// which WaitUntil waits for with a deadline. Result, Errno and TakeAddresses are meant for after
// WaitUntil has answered true.
struct THostLookupRun::TState {
  std::mutex Mutex;
  std::condition_variable Done;
  bool Finished = false;
  int Result = 0;
  int Errno = 0;
  std::vector<THostAddress> Addresses;
};

namespace {

int SystemLookup(const std::string& host, const std::string& service, const addrinfo& hints, addrinfo** found) {
  return ::getaddrinfo(host.c_str(), service.c_str(), &hints, found);
}

int NumericLookup(const std::string& host, const std::string& service, const addrinfo& hints, addrinfo** found) {
  addrinfo numeric = hints;
  // With this flag getaddrinfo fails for a name instead of resolving it, so no name server is
  // asked.
  numeric.ai_flags |= AI_NUMERICHOST;
  return ::getaddrinfo(host.c_str(), service.c_str(), &numeric, found);
}

// A template because TState is a private type of THostLookupRun, which a free function cannot name
// but can deduce.
template <class TState>
void RunLookup(TState& state, const THostLookup& lookUp, const std::string& host, const std::string& service) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  errno = 0;
  const int result = lookUp(host, service, hints, &found);
  // Copied at once, before the allocations and freeaddrinfo below can change errno.
  const int error = errno;
  std::vector<THostAddress> addresses;
  for (const addrinfo* a = result == 0 ? found : nullptr; a; a = a->ai_next) {
    // An address longer than sockaddr_storage would overrun the copy below, so it is left out.
    if (!a->ai_addr || a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    THostAddress address;
    address.Family = a->ai_family;
    address.SockType = a->ai_socktype;
    address.Protocol = a->ai_protocol;
    std::memcpy(&address.Address, a->ai_addr, a->ai_addrlen);
    address.Length = a->ai_addrlen;
    addresses.push_back(address);
  }
  if (found) ::freeaddrinfo(found);
  // Locked only after the lookup has ended. Holding the mutex during it would keep WaitUntil from
  // returning at its deadline.
  const std::lock_guard<std::mutex> lock(state.Mutex);
  state.Result = result;
  state.Errno = error;
  state.Addresses = std::move(addresses);
  state.Finished = true;
  state.Done.notify_all();
}

} // namespace

THostLookupRun::THostLookupRun(const std::string& host, const std::string& service)
    : FState(std::make_shared<TState>()) {
  // An address in numbers is only read, which never waits.
  RunLookup(*FState, &NumericLookup, host, service);
  // Read without the lock, as no other thread has this state yet. Finished is already set, so a
  // later WaitUntil returns at once.
  if (FState->Result == 0) return;
  // The failed numeric try left Finished set and an error in the old state, so the thread needs a
  // fresh one, or WaitUntil would report that failure as the answer.
  FState = std::make_shared<TState>();
  const THostLookup lookUp = Ports().Get(kHostLookupPort, THostLookup(&SystemLookup));
  // The thread holds copies and its own share of the state, not this object, so the run may be
  // destroyed while the lookup still hangs.
  std::thread([state = FState, lookUp, host, service] { RunLookup(*state, lookUp, host, service); }).detach();
}

THostLookupRun::~THostLookupRun() = default;

bool THostLookupRun::IsNumeric(const std::string& host) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (found) ::freeaddrinfo(found);
  return result == 0;
}

bool THostLookupRun::WaitUntil(std::chrono::steady_clock::time_point until) {
  std::unique_lock<std::mutex> lock(FState->Mutex);
  // The condition is tested before waiting and after each wake-up, so a finished lookup answers
  // true even when the deadline has already passed.
  return FState->Done.wait_until(lock, until, [this] { return FState->Finished; });
}

int THostLookupRun::Result() const {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  // Still 0 while the lookup runs, the same as success, so it means something only after WaitUntil
  // has answered true.
  return FState->Result;
}

int THostLookupRun::Errno() const {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  return FState->Errno;
}

std::vector<THostAddress> THostLookupRun::TakeAddresses() {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  // Moves the list out, so a second call gets an empty one.
  return std::move(FState->Addresses);
}

} // namespace tvx
