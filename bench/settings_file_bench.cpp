// Settings files of a real size and one far larger: 10 KB, 1 MB and 68 MB of the seller's bank
// accounts ("AccountN=" lines in [DEFAULT_SELLER], as a settings file grows), each loaded as a
// start loads the company's settings and examined and read as the restore of a chosen settings
// archive reads it. The first two load; the last is refused, the target being below 1 s and
// 100 MB of added memory. The counters give the peak resident memory the step added.
#include "core/base/settings.h"
#include "core/basics/whole_file.h"
#include "core/storage/db_storage.h"
#include "features/backup/rules/backup_archive.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using tvx::bench::ResetPeakResident;
using tvx::bench::StatusBytes;

// The settings file of about `size` bytes, made once a size.
const std::string& SettingsFile(std::size_t size) {
  static std::map<std::size_t, std::string> files;
  std::string& path = files[size];
  if (!path.empty()) return path;
  std::string bytes = "[HEAD]\r\nCreationDateTime=2024-03-15 10:00:00\r\n\r\n[DEFAULT_SELLER]\r\nName=Pracownia\r\n";
  for (std::size_t n = 0; bytes.size() < size; ++n)
    bytes += (n == 0 ? std::string("Account") : "Account" + std::to_string(n)) + "=PL61 1090 1014 0000 0712 " +
             std::to_string(1000000 + n) + "\r\n";
  path = "/tmp/tvx_bench_settings_" + std::to_string(::getpid()) + "_" + std::to_string(size) + ".ini";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void Report(benchmark::State& state, const std::string& file, double before, int refused) {
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.counters["added_peak_MB"] = (StatusBytes("VmHWM") - before) / 1e6;
  state.counters["refused"] = refused;
}

void BM_LoadTheSettingsFileAtAStart(benchmark::State& state) {
  const std::string& file = SettingsFile(static_cast<std::size_t>(state.range(0)));
  ResetPeakResident();
  const double before = StatusBytes("VmRSS");
  int refused = 0;
  for (auto _ : state) {
    TMySettings settings;
    try {
      settings.LoadFromFile(file);
    } catch (const ESettingsFileError&) {
      refused = 1;
    }
    benchmark::DoNotOptimize(settings.SellerAccounts().size());
  }
  Report(state, file, before, refused);
}
BENCHMARK(BM_LoadTheSettingsFileAtAStart)
    ->Arg(10 << 10)
    ->Arg(1 << 20)
    ->Arg(68 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ChooseAndReadASettingsArchive(benchmark::State& state) {
  const std::string& file = SettingsFile(static_cast<std::size_t>(state.range(0)));
  Dbstorage::TDBStorage storage;
  ResetPeakResident();
  const double before = StatusBytes("VmRSS");
  int refused = 0;
  for (auto _ : state) {
    const tvx::backup::TArchiveInfo info = tvx::backup::ExamineArchive(storage, file);
    benchmark::DoNotOptimize(info.Time);
    // What the restore reads of the chosen file, then loads beside the current settings.
    try {
      const std::string bytes = ReadWholeFile(file, kSettingsFileLimit);
      TMySettings trial;
      std::istringstream in(bytes);
      trial.LoadFromStream(in);
      benchmark::DoNotOptimize(trial.SellerAccounts().size());
    } catch (const EFileTooLarge&) {
      refused = 1;
    }
  }
  Report(state, file, before, refused);
}
BENCHMARK(BM_ChooseAndReadASettingsArchive)
    ->Arg(10 << 10)
    ->Arg(1 << 20)
    ->Arg(68 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (std::size_t size : {std::size_t{10} << 10, std::size_t{1} << 20, std::size_t{68} << 20})
    std::remove(SettingsFile(size).c_str());
  return 0;
}
