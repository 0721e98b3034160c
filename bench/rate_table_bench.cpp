// Reading an exchange-rate table far larger than the bank publishes (some 8 MB, ISO-8859-2 as the
// bank's files are), made here: the time, the peak of the heap the reading adds beside the table's
// own bytes, and what the table read holds, against the table's size (the target: a few times the
// size, under 3 times; read as a stream the peak is about what the table read holds).
// - every three-letter code once (17 576 positions), with long names whose part in parentheses is
//   the country: the table is read whole (peak 17 MB for 7.9 MB, of which 13 MB is the table read;
//   a tree of the whole document took 58 MB);
// - 60 000 positions of some 140 bytes each, whose codes come round again after 17 576 positions:
//   refused at the first code listed twice (peak 5.6 MB; read whole as a tree it took 110 MB).
#include "core/rates/rate_table.h"
#include "counted_heap.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using tvx::bench::gPeak;
using tvx::bench::kCounting;
using tvx::bench::MarkHeapPeak;
using tvx::bench::MsSince;
using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;

constexpr int kCodes = 26 * 26 * 26;
constexpr std::size_t kTableBytes = 7'900'000;

std::string CodeOf(int i) {
  i %= kCodes;
  return {static_cast<char>('A' + i / 676), static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26)};
}

// A table of `positions` positions padded by their names to about kTableBytes, in ISO-8859-2
// ("\xB3" is "ł").
std::string TableOf(int positions) {
  std::string head = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<tabela_kursow typ=\"B\" uid=\"17b051\">\n"
                     "<numer_tabeli>051/B/NBP/2017</numer_tabeli>\n<data_publikacji>2017-12-20</data_publikacji>\n";
  const std::string tail = "</tabela_kursow>\n";
  const std::string bare = "<pozycja><nazwa_waluty></nazwa_waluty><przelicznik>1</przelicznik><kod_waluty>AAA"
                           "</kod_waluty><kurs_sredni>1,2345</kurs_sredni></pozycja>\n";
  const std::size_t perPosition = (kTableBytes - head.size() - tail.size()) / static_cast<std::size_t>(positions);
  const std::size_t nameBytes = perPosition > bare.size() ? perPosition - bare.size() : 0;
  std::string table = head;
  table.reserve(kTableBytes + 4096);
  for (int i = 0; i < positions; ++i) {
    std::string name = "w" + std::to_string(i);
    if (nameBytes > name.size() + 16) {
      name += " (Pa\xF1stwo ";
      while (name.size() + 1 < nameBytes) name += static_cast<char>('a' + name.size() % 26);
      name += ')';
    }
    table += "<pozycja><nazwa_waluty>" + name + "</nazwa_waluty><przelicznik>1</przelicznik><kod_waluty>" + CodeOf(i) +
             "</kod_waluty><kurs_sredni>" + std::to_string(1 + i % 9) + "," + std::to_string(1000 + i % 9000) +
             "</kurs_sredni></pozycja>\n";
  }
  return table + tail;
}

void BM_ReadRateTable(benchmark::State& state) {
  const int positions = static_cast<int>(state.range(0));
  const std::string table = TableOf(positions);
  std::string outcome;
  for (auto _ : state) {
    const bool peakReset = ResetPeakResident();
    const double before = StatusBytes("VmRSS");
    const std::int64_t heldBefore = MarkHeapPeak();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t held = 0;
    try {
      const tvx::rates::TRateTable read = tvx::rates::ParseRateTable(table);
      held = tvx::bench::gHeld.load() - heldBefore;
      outcome = "read " + std::to_string(read.currencies.size()) + " positions";
    } catch (const std::exception& e) {
      outcome = e.what();
    }
    state.counters["ms"] = MsSince(start);
    // What the table read holds (its names and codes), beside the peak of its reading.
    if (kCounting) state.counters["result_MB"] = static_cast<double>(held) / 1e6;
    if (kCounting) {
      const double peak = static_cast<double>(gPeak.load() - heldBefore);
      state.counters["peak_alloc_MB"] = peak / 1e6;
      state.counters["peak_per_table_byte"] = peak / static_cast<double>(table.size());
    }
    if (peakReset) state.counters["peak_rss_added_MB"] = std::max(0.0, StatusBytes("VmHWM") - before) / 1e6;
  }
  state.counters["table_MB"] = static_cast<double>(table.size()) / 1e6;
  state.SetLabel(outcome);
}
BENCHMARK(BM_ReadRateTable)->Arg(kCodes)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
