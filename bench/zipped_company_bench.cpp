// Opening and restoring zipped companies: a small company, the same followed by 256 MiB, 1 GiB and
// 2 GiB - 1 MiB of bytes that pack about 150:1, the entry of 2 GiB whose head alone is a storage
// stream's, and a real company of 1 000 000 customers (about 60 MB plain, 4 MB zipped). Opening is
// what the start-up does with the company's file (the header check, the load through the journal);
// restoring is what the backup window does with a chosen archive (its bytes read whole and loaded
// into the store). The targets: every case answers within 1 s and 300 MB of added resident memory,
// the damaged ones told as damaged, and the real company as fast as before.
// Run with "<case> open|restore" it opens or restores one case once and prints the outcome, for
// /usr/bin/time -v to give the process's own peak.
#include "company_generator.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"
#include "core/storage/testing/zipped_tail.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tvx::bench::MsSince;
using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

struct TCase {
  const char* Name;
  std::uint64_t Tail; // bytes after the company's stream
  bool HeadOnly;      // the entry's head alone is a storage stream's (an empty store's, cut)
  std::size_t Customers;
};

const TCase kCases[] = {
    {"company", 0, false, 3},
    {"company+256MiB", 256 * kMiB, false, 3},
    {"company+1GiB", 1024 * kMiB, false, 3},
    {"company+2GiB-1MiB", 2047 * kMiB, false, 3},
    {"head-of-2GiB", 0, true, 0},
    {"1000000-customers", 0, false, 1000000},
};

std::string Folder() {
  static const std::string folder = [] {
    const fs::path path = fs::temp_directory_path() / ("tvx_zipped_company_bench_" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

// The case's archive, written on its first use.
const std::string& ArchiveOf(const TCase& c) {
  static std::map<std::string, std::string> files;
  auto found = files.find(c.Name);
  if (found != files.end()) return found->second;
  tvx::bench::InstallBusinessClasses();
  const std::string file = Folder() + c.Name + ".bck";
  auto store = std::make_unique<Dbstorage::TDBStorage>();
  if (c.HeadOnly) {
    std::string head;
    store->SaveToStream(head, /*zip=*/false);
    head.resize(64);
    tvx::storage::testing::WriteZipWithTail(file, head, (std::uint64_t{2} << 30) - head.size());
  } else {
    tvx::queries::testing::TCompanyBuilder company(*store);
    for (std::size_t i = 0; i < c.Customers; ++i)
      company.AddCustomer({"Kontrahent " + std::to_string(i + 1), "", std::to_string(5250000000 + i)});
    std::string stream;
    store->SaveToStream(stream, /*zip=*/c.Tail == 0);
    if (c.Tail == 0)
      WriteWholeFile(file, stream, 0600);
    else
      tvx::storage::testing::WriteZipWithTail(file, stream, c.Tail);
  }
  store.reset();
  malloc_trim(0);
  return files.emplace(c.Name, file).first->second;
}

enum class TAction { Open, Restore };

// The company's storage file that opening opens: a copy of the case's archive.
std::string CompanyFileOf(const std::string& file) {
  const std::string company = Folder() + "zk.dat";
  fs::copy_file(file, company, fs::copy_options::overwrite_existing);
  return company;
}

// Opens the company file or restores the archive into `store`; "loaded" or "damaged" (any other
// failure named).
std::string Run(TAction action, Dbstorage::TDBStorage& store, const std::string& file) {
  try {
    if (action == TAction::Open) {
      // The start-up: the header check, then the load through the journal.
      const std::string& company = file;
      try {
        benchmark::DoNotOptimize(store.ReadHeaderFromFile(company).Signature);
      } catch (const ECorruptedStorage&) {
      }
      Dbstorage::TStorageJournal journal;
      journal.Load(store, company);
      journal.Detach();
    } else {
      const TFileBytes bytes = ReadWholeFileBytes(file);
      store.LoadFromStream(bytes.View());
    }
    return "loaded";
  } catch (const ECorruptedStorage&) {
    return "damaged";
  } catch (const std::exception& e) {
    return std::string("failed: ") + e.what();
  }
}

// The processor time of the whole process (all its threads, user and system), in milliseconds: on a
// busy machine a steadier figure than the elapsed time.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct TFigure {
  double Ms = 0, BestMs = 0, BestCpuMs = 0, PeakAddedMb = 0, FileMb = 0;
  std::string Outcome;
};
std::map<std::string, TFigure>& Figures() {
  static std::map<std::string, TFigure> figures;
  return figures;
}

void BM_Zipped(benchmark::State& state, const TCase* c, TAction action) {
  const std::string& archive = ArchiveOf(*c);
  const std::string file = action == TAction::Open ? CompanyFileOf(archive) : archive;
  TFigure figure;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<Dbstorage::TDBStorage>();
    malloc_trim(0);
    const double before = StatusBytes("VmRSS");
    const bool peakReset = ResetPeakResident();
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuMs();
    state.ResumeTiming();
    figure.Outcome = Run(action, *store, file);
    state.PauseTiming();
    const double ms = MsSince(start);
    const double cpuMs = ProcessCpuMs() - cpuStart;
    figure.BestCpuMs = figure.BestCpuMs == 0 ? cpuMs : std::min(figure.BestCpuMs, cpuMs);
    figure.Ms += ms;
    figure.BestMs = figure.BestMs == 0 ? ms : std::min(figure.BestMs, ms);
    if (peakReset) figure.PeakAddedMb = std::max(figure.PeakAddedMb, (StatusBytes("VmHWM") - before) / 1e6);
    store.reset();
    state.ResumeTiming();
  }
  figure.Ms /= static_cast<double>(state.iterations());
  state.counters["peak_added_MB"] = figure.PeakAddedMb;
  figure.FileMb = static_cast<double>(fs::file_size(archive)) / 1e6;
  state.counters["file_MB"] = figure.FileMb;
  state.SetLabel(figure.Outcome);
  Figures()[std::string(action == TAction::Open ? "open " : "restore ") + c->Name] = figure;
}

void PrintSummary() {
  std::printf("\nZipped companies (archive size, mean and best elapsed time, best processor time, peak added "
              "resident memory, outcome):\n");
  for (const auto& [name, f] : Figures())
    std::printf("  %-28s %7.1f MB %8.1f ms %8.1f ms %8.1f ms cpu %8.1f MB  %s\n", name.c_str(), f.FileMb, f.Ms,
                f.BestMs, f.BestCpuMs, f.PeakAddedMb, f.Outcome.c_str());
}

const TCase* CaseNamed(const char* name) {
  for (const TCase& c : kCases)
    if (std::strcmp(c.Name, name) == 0) return &c;
  return nullptr;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && CaseNamed(argv[1])) {
    const TCase* c = CaseNamed(argv[1]);
    const TAction action = std::strcmp(argv[2], "restore") == 0 ? TAction::Restore : TAction::Open;
    const std::string& archive = ArchiveOf(*c);
    const std::string file = action == TAction::Open ? CompanyFileOf(archive) : archive;
    auto store = std::make_unique<Dbstorage::TDBStorage>();
    const Clock::time_point start = Clock::now();
    const std::string outcome = Run(action, *store, file);
    std::printf("%s %s: %s in %.1f ms\n", argv[2], c->Name, outcome.c_str(), MsSince(start));
    fs::remove_all(Folder());
    return 0;
  }
  for (const TCase& c : kCases) {
    for (const TAction action : {TAction::Open, TAction::Restore}) {
      const std::string name = std::string(action == TAction::Open ? "BM_Open/" : "BM_Restore/") + c.Name;
      benchmark::RegisterBenchmark(name.c_str(), BM_Zipped, &c, action)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(c.Customers >= 1000000 ? 7 : 3);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  fs::remove_all(Folder());
  return 0;
}
