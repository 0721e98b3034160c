// What the list windows' benchmarks share: a list window opened as the window manager opens it,
// measured beside the bare refill of its select into a result frame, and the main of a benchmark
// that makes windows.
#pragma once

#include "ui/lists/base/result_frame.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace tvx::bench {

inline double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Each iteration times `open` (the window, its query and its refill with the window's events);
// untimed, once the window is gone, `bareRefill` answers its own milliseconds. One untimed round of
// both comes first: the first touch of the memory the answers need costs page faults that no later
// round pays. Counters: the rows shown, the bare refill's mean and the ratio of the two.
template <class Window>
void MeasureListOpening(benchmark::State& state, const std::function<std::unique_ptr<Window>()>& open,
                        const std::function<double()>& bareRefill) {
  open().reset();
  bareRefill();
  double opening = 0, bare = 0;
  int rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Window> list = open();
    opening += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    rows = list->SelectResultFrame->GetVisibleRowCount();
    list.reset();
    bare += bareRefill();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["bare_refill_ms"] = bare / static_cast<double>(state.iterations());
  state.counters["opening_vs_bare_refill"] = opening / bare;
}

// Runs the registered benchmarks under a QApplication, offscreen unless the environment names a
// platform.
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace tvx::bench
