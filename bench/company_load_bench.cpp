// Opening the generated company (100 000 invoices unless TVX_BENCH_INVOICES says otherwise) from
// its storage file as the start-up does it: the header check, the load through the journal and the
// store's indexes, beside reading the file's bytes into memory, emptying the full store and a
// whole save, all in one run. The summary after the benchmarks gives the ratios: the load within
// 5x the read, its peak added resident memory within 5x the file, emptying within 1.5x the load.
// TVX_BENCH_COMPANY_FILE names a storage file to open instead (one tvx_write_company wrote), so
// that a profile of the load is not one of the generation; the whole save then goes to a copy.
#include "company_generator.h"
#include "core/basics/whole_file.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using tvx::bench::MsSince;
using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Hands freed memory back to the system, so that resident sizes show what is held.
void ReleaseFreedMemory() { malloc_trim(0); }

struct TFigures {
  double ReadMs = 0, LoadMs = 0, EmptyMs = 0, SaveMs = 0;
  double FileMb = 0, PeakAddedMb = 0;
  bool PeakMeasured = false;
};

TFigures& Figures() {
  static TFigures figures;
  return figures;
}

// The storage file of the generated company, written once into a folder of its own (or a copy of
// the one TVX_BENCH_COMPANY_FILE names).
struct TCompanyFile {
  fs::path Folder;
  std::string DataFile;

  TCompanyFile() {
    tvx::bench::InstallBusinessClasses();
    Folder = fs::temp_directory_path() / ("tvx_company_load_bench_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
    DataFile = (Folder / "zk.dat").string();
    if (const char* given = std::getenv("TVX_BENCH_COMPANY_FILE")) {
      fs::copy_file(given, DataFile);
    } else {
      auto store = std::make_unique<Dbstorage::TDBStorage>();
      tvx::bench::GenerateCompany(*store, tvx::bench::CompanySizeFromEnvironment());
      store->SaveToFile(DataFile, /*zip=*/false);
    }
    ReleaseFreedMemory();
    Figures().FileMb = static_cast<double>(fs::file_size(DataFile)) / 1e6;
  }
  ~TCompanyFile() { fs::remove_all(Folder); }
};

TCompanyFile& CompanyFile() {
  static TCompanyFile file;
  return file;
}

// What the start-up does with the company's file: the header check (the legacy test), then the
// load through the journal, into a store emptied first.
void OpenCompany(Dbstorage::TDBStorage& store, Dbstorage::TStorageJournal& journal, const std::string& file) {
  store.ClearAll();
  benchmark::DoNotOptimize(store.ReadHeaderFromFile(file).Signature);
  journal.Load(store, file);
}

void BM_ReadFileBytes(benchmark::State& state) {
  const TCompanyFile& company = CompanyFile();
  double total = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const TFileBytes bytes = ReadWholeFileBytes(company.DataFile);
    total += MsSince(start);
    benchmark::DoNotOptimize(bytes.View().data());
  }
  Figures().ReadMs = total / static_cast<double>(state.iterations());
  state.counters["file_MB"] = Figures().FileMb;
}

void BM_OpenCompany(benchmark::State& state) {
  const TCompanyFile& company = CompanyFile();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<Dbstorage::TDBStorage>();
    Dbstorage::TStorageJournal journal;
    ReleaseFreedMemory();
    const double before = StatusBytes("VmRSS");
    const bool peakReset = ResetPeakResident();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    OpenCompany(*store, journal, company.DataFile);
    total += MsSince(start);
    state.PauseTiming();
    if (peakReset) {
      Figures().PeakMeasured = true;
      Figures().PeakAddedMb = std::max(Figures().PeakAddedMb, (StatusBytes("VmHWM") - before) / 1e6);
    }
    journal.Detach();
    store.reset();
    state.ResumeTiming();
  }
  Figures().LoadMs = total / static_cast<double>(state.iterations());
  state.counters["peak_added_MB"] = Figures().PeakAddedMb;
}

void BM_EmptyFullStore(benchmark::State& state) {
  const TCompanyFile& company = CompanyFile();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<Dbstorage::TDBStorage>();
    Dbstorage::TStorageJournal journal;
    journal.Load(*store, company.DataFile);
    journal.Detach();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    store->ClearAll();
    total += MsSince(start);
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  Figures().EmptyMs = total / static_cast<double>(state.iterations());
}

void BM_SaveWhole(benchmark::State& state) {
  const TCompanyFile& company = CompanyFile();
  auto store = std::make_unique<Dbstorage::TDBStorage>();
  Dbstorage::TStorageJournal journal;
  journal.Load(*store, company.DataFile);
  double total = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    journal.SaveWhole(*store, company.DataFile);
    total += MsSince(start);
  }
  journal.Detach();
  Figures().SaveMs = total / static_cast<double>(state.iterations());
}

const char* Verdict(bool ok) { return ok ? "within" : "NOT within"; }

void PrintSummary() {
  const TFigures& f = Figures();
  if (f.LoadMs == 0) return;
  std::printf("\nOpening the generated company (%.1f MB storage file):\n", f.FileMb);
  std::printf("  read the bytes %.0f ms, open the company %.0f ms: %.2fx, %s 5x\n", f.ReadMs, f.LoadMs,
              f.LoadMs / f.ReadMs, Verdict(f.LoadMs <= 5 * f.ReadMs));
  if (f.PeakMeasured)
    std::printf("  peak added resident memory %.0f MB: %.2fx the file, %s 5x\n", f.PeakAddedMb,
                f.PeakAddedMb / f.FileMb, Verdict(f.PeakAddedMb <= 5 * f.FileMb));
  else
    std::printf("  peak added resident memory: not measured (no /proc/self/clear_refs)\n");
  if (f.EmptyMs != 0)
    std::printf("  empty the full store %.0f ms: %.2fx the open, %s 1.5x\n", f.EmptyMs, f.EmptyMs / f.LoadMs,
                Verdict(f.EmptyMs <= 1.5 * f.LoadMs));
  if (f.SaveMs != 0) std::printf("  whole save %.0f ms\n", f.SaveMs);
}

} // namespace

BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenCompany)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EmptyFullStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
