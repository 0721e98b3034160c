// A host lookup that hangs: provided as the program's host lookup for its lifetime, it holds every
// lookup until Release (or its end, or half a minute), then answers as the system does for the address it was
// given in its place. The lookups it holds share its state, so that one still running after it
// ended touches nothing freed.
#pragma once

#include "core/basics/host_lookup.h"

#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace tvx::testing {

class THangingLookup {
public:
  // `answer`: the address (in numbers) every name stands for once released; empty: no host of
  // that name is known.
  explicit THangingLookup(std::string answer = "127.0.0.1");
  ~THangingLookup();
  THangingLookup(const THangingLookup&) = delete;
  THangingLookup& operator=(const THangingLookup&) = delete;

  void Release();
  // The lookups begun so far.
  int Started() const;

private:
  struct TState {
    std::mutex Mutex;
    std::condition_variable Released;
    bool Open = false;
    int Started = 0;
    std::string Answer;
  };
  static THostLookup Lookup(std::shared_ptr<TState> state);
  std::shared_ptr<TState> FState;
  tvx::TScopedPort<THostLookup> FPort;
};

inline THostLookup THangingLookup::Lookup(std::shared_ptr<TState> state) {
  return [state](const std::string&, const std::string& service, const addrinfo& hints, addrinfo** found) {
    std::unique_lock<std::mutex> lock(state->Mutex);
    ++state->Started;
    // Held for at most half a minute: a lookup the exchange wrongly waits for fails its test then,
    // rather than hanging it.
    state->Released.wait_for(lock, std::chrono::seconds(30), [&] { return state->Open; });
    if (state->Answer.empty()) return EAI_NONAME;
    addrinfo numeric = hints;
    numeric.ai_flags |= AI_NUMERICHOST;
    return ::getaddrinfo(state->Answer.c_str(), service.c_str(), &numeric, found);
  };
}

inline THangingLookup::THangingLookup(std::string answer)
    : FState(std::make_shared<TState>()), FPort(kHostLookupPort, Lookup(FState)) {
  FState->Answer = std::move(answer);
}

inline THangingLookup::~THangingLookup() { Release(); }

inline void THangingLookup::Release() {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  FState->Open = true;
  FState->Released.notify_all();
}

inline int THangingLookup::Started() const {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  return FState->Started;
}

} // namespace tvx::testing
