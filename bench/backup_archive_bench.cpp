// Examining a chosen database backup: a ZIP archive of 12 MB whose one entry unpacks to 2 GB (a
// storage stream's head, then mostly zeros with some noise) tells its save time from the head of
// its entry alone; the target is below 0.1 s, with the resident memory it adds.
#include "core/storage/db_storage.h"
#include "features/backup/windows/backup_archive.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

using tvx::bench::StatusBytes;

constexpr std::uint64_t kEntrySize = std::uint64_t{2} << 30;
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kNoisePerChunk = 5 * 1024;

void Put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The archive's file, made once: a local header, the packed entry, its central directory record.
const std::string& ArchiveFile() {
  static const std::string path = [] {
    Dbstorage::TDBStorage storage;
    std::string head;
    storage.SaveToStream(head, /*zip=*/false);
    head.resize(std::min<std::size_t>(head.size(), 64));
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string packed;
    std::string chunk(kChunk, '\0');
    std::mt19937 noise(7);
    uLong crc = crc32(0, nullptr, 0);
    std::string out(kChunk, '\0');
    for (std::uint64_t done = 0; done < kEntrySize; done += kChunk) {
      std::fill(chunk.begin(), chunk.end(), '\0');
      if (done == 0) chunk.replace(0, head.size(), head);
      for (std::size_t i = 0; i < kNoisePerChunk; ++i) chunk[kChunk / 2 + i] = static_cast<char>(noise());
      crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
      z.next_in = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_in = static_cast<uInt>(chunk.size());
      const int flush = done + kChunk >= kEntrySize ? Z_FINISH : Z_NO_FLUSH;
      do {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        packed.append(out.data(), out.size() - z.avail_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    const std::string name(32, 'A');
    std::string local;
    Put(local, 0x04034B50, 4);
    Put(local, 20, 2);
    Put(local, 0, 2);
    Put(local, 8, 2);
    Put(local, 0, 4); // time and date
    Put(local, static_cast<std::uint32_t>(crc), 4);
    Put(local, static_cast<std::uint32_t>(packed.size()), 4);
    Put(local, static_cast<std::uint32_t>(kEntrySize), 4);
    Put(local, static_cast<std::uint32_t>(name.size()), 2);
    Put(local, 0, 2);
    local += name;
    std::string central;
    Put(central, 0x02014B50, 4);
    Put(central, 20, 2);
    central += local.substr(4, 26);
    Put(central, 0, 2); // comment
    Put(central, 0, 2); // disk
    Put(central, 0, 2); // internal attributes
    Put(central, 0, 4); // external attributes
    Put(central, 0, 4); // offset of the local header
    central += name;
    std::string end;
    Put(end, 0x06054B50, 4);
    Put(end, 0, 4);
    Put(end, 1, 2);
    Put(end, 1, 2);
    Put(end, static_cast<std::uint32_t>(central.size()), 4);
    Put(end, static_cast<std::uint32_t>(local.size() + packed.size()), 4);
    Put(end, 0, 2);
    const std::string file = "/tmp/tvx_bench_examine_" + std::to_string(::getpid()) + ".bck";
    std::ofstream(file, std::ios::binary) << local << packed << central << end;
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
