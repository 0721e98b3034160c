// Sets how the list walks share their rows out among threads while it lives (tests and
// benchmarks), and puts the earlier setting back.
#pragma once

#include "queries/document_walk.h"

namespace tvx::queries::testing {

class TWalkThreadsScope {
public:
  explicit TWalkThreadsScope(const Queries::TWalkThreads& threads) : FKept(Queries::SetWalkThreads(threads)) {}
  ~TWalkThreadsScope() { Queries::SetWalkThreads(FKept); }
  TWalkThreadsScope(const TWalkThreadsScope&) = delete;
  TWalkThreadsScope& operator=(const TWalkThreadsScope&) = delete;

private:
  Queries::TWalkThreads FKept;
};

} // namespace tvx::queries::testing
