// The CSV window's import of a customers file of one line more than the import takes, as the user
// runs it ("Wykonaj" with every question answered yes), beside reading the same file's bytes: a
// file of 20 MB and one of 200 MB, the lines spread over the whole file so that the count passes
// the limit only at its end. The targets: the refusal within 1.5x the reading's time, and the peak
// resident memory it adds within 2x the file's size.
#include "core/basics/whole_file.h"
#include "core/data/data_object_factory.h"
#include "core/network/server_core.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "features/csv/rules/csv_exchange.h"
#include "features/csv/rules/csv_wnd_presenter.h"
#include "process_memory.h"
#include "ui/kit/prompter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tvx::bench::MsSince;
using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers every question yes and remembers the last key shown.
class TYesPrompter : public tvx::IPrompter {
public:
  bool Show(tvx::TPromptKind, const std::string&, const std::string& key, const std::vector<std::string>&,
            bool) override {
    LastKey = key;
    return true;
  }
  std::string LastKey;
};

class TQuietHost : public tvx::csvwindows::ICsvWndHost {
public:
  std::optional<std::string> ChooseFile(bool, const std::string&) override { return std::nullopt; }
  void OpenInDesktop(const std::string&) override {}
};

// A customers file of `bytes` bytes (about) holding one line more than the import takes.
struct TLongFile {
  std::string Path;
  double Mb = 0;
  explicit TLongFile(std::size_t bytes) {
    Path = (fs::temp_directory_path() /
            ("tvx_csv_window_bench_" + std::to_string(::getpid()) + "_" + std::to_string(bytes >> 20) + ".csv"))
               .string();
    const std::size_t lines = Network::kCsvImportLineLimit + 1;
    const std::size_t length = std::max<std::size_t>(bytes / lines, 12);
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    std::string line;
    for (std::size_t i = 0; i < lines; ++i) {
      line = "Firma " + std::to_string(i) + ",";
      line.resize(length - 2, 'x');
      line += "\r\n";
      std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
    Mb = static_cast<double>(fs::file_size(Path)) / 1e6;
  }
  ~TLongFile() { fs::remove(Path); }
};

struct TFigures {
  double FileMb = 0, ReadMs = 0, RefuseMs = 0, PeakAddedMb = 0;
  bool PeakMeasured = false;
  std::string Shown;
};

std::vector<TFigures>& AllFigures() {
  static std::vector<TFigures> figures;
  return figures;
}

void BM_RefuseTooManyLines(benchmark::State& state) {
  static const bool prepared = [] {
    Qmdataspace::RegisterQmDataObjectFactory();
    Dbstorage::ResetDBStorage();
    return true;
  }();
  (void)prepared;
  const TLongFile file(static_cast<std::size_t>(state.range(0)) << 20);
  TCsvExchangeUtility utility;
  TCsvExchangeItem* item = utility.AddItem(otCustomer);
  item->FQueryId = TSelectId::siCustomersCsv;
  item->FPossibleColumns.Add(CUSTOMER_NAME).Add(CUSTOMER_NIP);
  item->SelectColumn(CUSTOMER_NAME);
  item->SelectColumn(CUSTOMER_NIP);
  TYesPrompter prompter;
  TQuietHost host;
  tvx::csvwindows::TCsvWndPresenter presenter(prompter, &host);
  presenter.SetUtility(&utility);
  presenter.FormShow();
  tvx::csvwindows::TCsvWndState& s = presenter.State();
  s.Operation = tvx::csvwindows::kImport;
  presenter.UpdateControls();
  s.ImportMode = 1; // add new
  s.File = file.Path;

  // Once before the measured runs: the server's first request and the first texts are looked up
  // once in a run of the program, not at every import.
  presenter.BExecuteClick();

  TFigures figures;
  figures.FileMb = file.Mb;
  double readMs = 0, refuseMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Both readings start from memory the process has handed back, as a run of the window does:
    // without this the bare reading would reuse the pages the last refusal faulted in.
    malloc_trim(0);
    Clock::time_point start = Clock::now();
    {
      const TFileBytes bytes = ReadWholeFileBytes(file.Path);
      benchmark::DoNotOptimize(bytes.View().data());
    }
    readMs += MsSince(start);
    malloc_trim(0);
    const double before = StatusBytes("VmRSS");
    const bool peakReset = ResetPeakResident();
    state.ResumeTiming();
    start = Clock::now();
    presenter.BExecuteClick();
    refuseMs += MsSince(start);
    state.PauseTiming();
    if (peakReset) {
      figures.PeakMeasured = true;
      figures.PeakAddedMb = std::max(figures.PeakAddedMb, (StatusBytes("VmHWM") - before) / 1e6);
    }
    state.ResumeTiming();
  }
  figures.ReadMs = readMs / static_cast<double>(state.iterations());
  figures.RefuseMs = refuseMs / static_cast<double>(state.iterations());
  figures.Shown = prompter.LastKey;
  state.counters["file_MB"] = figures.FileMb;
  state.counters["read_ms"] = figures.ReadMs;
  state.counters["peak_added_MB"] = figures.PeakAddedMb;
  AllFigures().push_back(figures);
}

const char* Verdict(bool ok) { return ok ? "within" : "NOT within"; }

void PrintSummary() {
  for (const TFigures& f : AllFigures()) {
    std::printf("\nThe CSV window refusing a file of %.1f MB (%u lines), shown \"%s\":\n", f.FileMb,
                Network::kCsvImportLineLimit + 1, f.Shown.c_str());
    std::printf("  read the bytes %.1f ms, the refusal %.1f ms: %.2fx, %s 1.5x\n", f.ReadMs, f.RefuseMs,
                f.RefuseMs / f.ReadMs, Verdict(f.RefuseMs <= 1.5 * f.ReadMs));
    if (f.PeakMeasured)
      std::printf("  peak added resident memory %.1f MB: %.2fx the file, %s 2x\n", f.PeakAddedMb,
                  f.PeakAddedMb / f.FileMb, Verdict(f.PeakAddedMb <= 2 * f.FileMb));
    else
      std::printf("  peak added resident memory: not measured (no /proc/self/clear_refs)\n");
  }
}

} // namespace

BENCHMARK(BM_RefuseTooManyLines)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
