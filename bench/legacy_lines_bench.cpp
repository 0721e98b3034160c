// The bound of an old "invoices.dat" on its document lines: a file of 80 documents of 65 535 lines
// each (inside the file size limit, 80 times more lines than a real company keeps) is refused as
// soon as its first document announces its lines, and the largest file within the bounds (100
// documents of 10 000 lines) is read; each with the time and the peak resident memory it adds.
#include "features/legacy/rules/legacy_files.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

using namespace tvx::legacy::testing;

namespace {

constexpr std::string_view kVersion = "QM182XAR09";

using tvx::bench::StatusBytes;

// Hands freed memory back, then makes the peak resident size the current one, so that the next
// peak is the next step's own.
void ResetPeakResident() {
  malloc_trim(0);
  tvx::bench::ResetPeakResident();
}

std::string InvoicesFile(int documents, int lines) {
  FRegular invoice;
  invoice.Lines.assign(static_cast<std::size_t>(lines), FRegLine{});
  const std::string record = Typed(1, RegularInvoiceRecord(invoice, kVersion));
  return ContainerFile(kVersion, std::vector<std::string>(static_cast<std::size_t>(documents), record));
}

void Read(benchmark::State& state, int documents, int lines, bool refused) {
  const std::string file = InvoicesFile(documents, lines);
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeakResident();
    const double before = StatusBytes("VmRSS");
    state.ResumeTiming();
    {
      TLegacy_CurrencyContainer currencies;
      TLegacy_InvoiceContainer invoices;
      TLegacy_GlobalContainersScope scope(&invoices, &currencies, nullptr, nullptr);
      currencies.SetDefault();
      bool failed = false;
      try {
        invoices.LoadFromBytes(file);
      } catch (const ELegacy_InvalidStreamFormat&) {
        failed = true;
      }
      if (failed != refused) state.SkipWithError(refused ? "the file was read" : "the file was refused");
      benchmark::DoNotOptimize(invoices.Count());
      state.PauseTiming();
      peak = std::max(peak, StatusBytes("VmHWM") - before);
    }
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
  state.counters["peak_added_MB"] = peak / 1e6;
}

void BM_EightyDocumentsOfAllLinesRefused(benchmark::State& state) { Read(state, 80, 65535, /*refused=*/true); }
BENCHMARK(BM_EightyDocumentsOfAllLinesRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TheMostLinesReadWithinTheBounds(benchmark::State& state) { Read(state, 100, 10000, /*refused=*/false); }
BENCHMARK(BM_TheMostLinesReadWithinTheBounds)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
