// Examining a chosen database backup: a ZIP archive of 14 MB whose one entry unpacks to 2 GB (a
// storage stream's head, then mostly zeros with some noise) tells its save time from the head of
// its entry alone; the target is below 0.1 s, with the resident memory it adds.
#include "core/storage/db_storage.h"
#include "core/storage/testing/zipped_tail.h"
#include "features/backup/rules/backup_archive.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using tvx::bench::StatusBytes;

constexpr std::uint64_t kEntrySize = std::uint64_t{2} << 30;

// The archive's file, made once.
const std::string& ArchiveFile() {
  static const std::string path = [] {
    Dbstorage::TDBStorage storage;
    std::string head;
    storage.SaveToStream(head, /*zip=*/false);
    head.resize(std::min<std::size_t>(head.size(), 64));
    const std::string file = "/tmp/tvx_bench_examine_" + std::to_string(::getpid()) + ".bck";
    tvx::storage::testing::WriteZipWithTail(file, head, kEntrySize - head.size());
    return file;
  }();
  return path;
}

void BM_ExamineAnArchiveOfTwoGigabytesUnpacked(benchmark::State& state) {
  const std::string& file = ArchiveFile();
  Dbstorage::TDBStorage storage;
  const double before = StatusBytes("VmRSS");
  for (auto _ : state) {
    const tvx::backup::TArchiveInfo info = tvx::backup::ExamineArchive(storage, file);
    if (info.Type != tvx::backup::TArchiveType::atDatabase) state.SkipWithError("not taken for a database copy");
    benchmark::DoNotOptimize(info.Time);
  }
  state.counters["file_MB"] = static_cast<double>(std::ifstream(file, std::ios::ate | std::ios::binary).tellg()) / 1e6;
  state.counters["added_resident_MB"] = (StatusBytes("VmRSS") - before) / 1e6;
  std::remove(file.c_str());
}
BENCHMARK(BM_ExamineAnArchiveOfTwoGigabytesUnpacked)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
