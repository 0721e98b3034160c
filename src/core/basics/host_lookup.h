// The lookup of a host name on a thread of its own, which a waiting caller leaves as soon as its
// deadline passes or its user gives up: the system's lookup cannot be interrupted, so nobody waits
// for it past that.
#pragma once

#include "core/basics/port_registry.h"

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct addrinfo;

namespace tvx {

// What looks a host name up, in getaddrinfo's form (what it finds is freed with freeaddrinfo). It
// runs on a thread of its own that nobody waits for past their deadline or abort, so it may take as
// long as it takes. Tests provide one that hangs.
using THostLookup =
    std::function<int(const std::string& host, const std::string& service, const addrinfo& hints, addrinfo** found)>;
inline constexpr TPortKey<THostLookup> kHostLookupPort{"HostLookup"};

// One address a host name stands for.
struct THostAddress {
  int Family = 0;
  int SockType = 0;
  int Protocol = 0;
  sockaddr_storage Address{};
  socklen_t Length = 0;
};

// One lookup of a host's stream addresses. An address in numbers is read at once; a name is looked
// up on a thread of its own by the lookup under kHostLookupPort (the system's without one). The
// thread and the waiting caller share the lookup's state, and the last of the two frees it.
class THostLookupRun {
public:
  // Throws std::system_error when no thread can be started.
  THostLookupRun(const std::string& host, const std::string& service);
  ~THostLookupRun();
  THostLookupRun(const THostLookupRun&) = delete;
  THostLookupRun& operator=(const THostLookupRun&) = delete;

  // Whether `host` is an address in numbers (looked up without waiting).
  static bool IsNumeric(const std::string& host);
  // Waits until the lookup ended or `until` passed; true when it ended.
  bool WaitUntil(std::chrono::steady_clock::time_point until);
  // Once ended: getaddrinfo's result (0, EAI_NONAME, ...), errno of an EAI_SYSTEM, and the
  // addresses found.
  int Result() const;
  int Errno() const;
  std::vector<THostAddress> TakeAddresses();

private:
  struct TState;
  std::shared_ptr<TState> FState;
};

} // namespace tvx
