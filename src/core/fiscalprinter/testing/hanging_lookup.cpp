// The hanging lookup over a condition.
#include "core/fiscalprinter/testing/hanging_lookup.h"

#include <netdb.h>

#include <chrono>

namespace tvx::fiscalprinter::testing {

THostLookup THangingLookup::Lookup(std::shared_ptr<TState> state) {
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

THangingLookup::THangingLookup(std::string answer)
    : FState(std::make_shared<TState>()), FPort(kHostLookupPort, Lookup(FState)) {
  FState->Answer = std::move(answer);
}

THangingLookup::~THangingLookup() { Release(); }

void THangingLookup::Release() {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  FState->Open = true;
  FState->Released.notify_all();
}

int THangingLookup::Started() const {
  const std::lock_guard<std::mutex> lock(FState->Mutex);
  return FState->Started;
}

} // namespace tvx::fiscalprinter::testing
