// A host lookup that hangs: provided as the channels' lookup for its lifetime, it holds every
// lookup until Release (or its end, or half a minute), then answers as the system does for the address it was
// given in its place. The lookups it holds share its state, so that one still running after it
// ended touches nothing freed.
#pragma once

#include "core/fiscalprinter/transport.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace tvx::fiscalprinter::testing {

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

} // namespace tvx::fiscalprinter::testing
