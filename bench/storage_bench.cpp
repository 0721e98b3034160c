// Saving and loading a store of 1 000 000 records of 20 mixed properties, beside reading and
// writing the same bytes raw and zlib's own deflate and inflate of the stream.
#include "core/basics/whole_file.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "core/storage/zip_stream.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// TVX_BENCH_RECORDS sets another record count (a profiler run wants fewer).
int RecordCount() {
  const char* text = std::getenv("TVX_BENCH_RECORDS");
  // atoi gives 0 for text that does not start with a number, so an unset, unreadable, zero or
  // negative value all end at 1 000 000 records.
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 1000000;
}

// The property ids of the bench record (no business class has them).
enum : uint16_t {
  // The ids count up from here without gaps, 3801 to 3820 for kLanguage; an id put in the middle
  // would shift all those after it.
  kName = 3801,
  kCode,
  kCity,
  kRemarks,
  kCount,
  kDelta,
  kParent,
  kKind,
  kOwner,
  kRate,
  kQuantity,
  kNet,
  kTax,
  kGross,
  kIssued,
  kDue,
  kCreated,
  kAt,
  kPaid,
  kLanguage,
};

// A record of 20 properties of every fixed kind and both text kinds, stored in the customers'
// table.
class TBenchRecord : public TBasicDataObject {
public:
  TBenchRecord() : TBasicDataObject(otCustomer) {}
  TVarcharProperty Name{this, "", kName}, Code{this, "", kCode}, City{this, "", kCity};
  TTextProperty Remarks{this, "", kRemarks};
  TIntegerProperty Count{this, 0, kCount}, Delta{this, 0, kDelta};
  TUnsignedIntegerProperty Parent{this, 0, kParent}, Kind{this, 0, kKind}, Owner{this, 0, kOwner};
  TDoubleProperty Rate{this, 0, kRate}, Quantity{this, 0, kQuantity};
  TCurrencyProperty Net{this, Currency(), kNet}, Tax{this, Currency(), kTax}, Gross{this, Currency(), kGross};
  TDateProperty Issued{this, 0, kIssued}, Due{this, 0, kDue};
  TDateTimeProperty Created{this, 0, kCreated};
  TTimeProperty At{this, 0, kAt};
  TBooleanProperty Paid{this, false, kPaid};
  TByteProperty Language{this, 0, kLanguage};
};

class TBenchFactory : public TDataObjectFactory {
public:
  // Answers only otCustomer, the type TBenchRecord hands to its base, and gives null for every
  // other type.
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType type, bool) override {
    return type == otCustomer ? std::make_unique<TBenchRecord>() : nullptr;
  }
};

// Fills the process-wide store once and keeps its stream plain, zipped and as a file. The store
// stays filled afterwards, and the save benchmarks write out those same records.
struct TFixture {
  std::string path;
  std::string plain;
  std::string zipped;
  TFixture() {
    // Static because its address is registered and has to stay valid after this constructor
    // returns.
    static TBenchFactory factory;
    RegisterDataObjectFactory(&factory);
    auto& store = Dbstorage::DBStorage();
    store.SetStorageSignature("QM271XAR16");
    store.SetBackupSignature("QM271XAR16_BCK");
    // One object serves every row: each pass sets all 20 properties before Insert, so no value is
    // left over from the row before.
    TBenchRecord r;
    for (int i = 0, n = RecordCount(); i < n; ++i) {
      r.Name.SetAsText("Customer " + std::to_string(i));
      // Codes repeat every 9973 rows: row 9973 gets "C0" again, as row 0 did.
      r.Code.SetAsText("C" + std::to_string(i % 9973));
      r.City.SetAsText(i % 3 ? "Warszawa" : "Kraków");
      // Only every tenth row, starting with row 0, carries the long text; the others set it empty.
      r.Remarks.SetAsText(i % 10 ? "" : "A longer remark on this record, kept as long text.");
      r.Count.SetValue(i % 1000);
      r.Delta.SetValue(-i);
      // Four rows in a run share a parent: rows 4 to 7 all get 1.
      r.Parent.SetValue(static_cast<uint32_t>(i / 4));
      r.Kind.SetValue(1 + i % 23);
      r.Owner.SetValue(ToNumber(otRegularInvoice));
      r.Rate.SetValue(0.23);
      r.Quantity.SetValue(i * 0.5);
      // Row 100007 gives "7.25": the whole part starts again every 100 000 rows.
      r.Net.SetAsText(std::to_string(i % 100000) + ".25");
      r.Tax.SetAsText("23.06");
      r.Gross.SetAsText("123.31");
      r.Issued.SetValue(45000 + i % 700);
      r.Due.SetValue(45014 + i % 700);
      r.Created.SetValue(45000.5 + i % 700);
      r.At.SetValue(0.25);
      r.Paid.SetValue(i % 2);
      r.Language.SetValue(static_cast<uint8_t>(i % 3));
      store.Insert(r);
    }
    store.SaveToStream(plain, false);
    // Zips the stream just saved, so both strings hold the same records.
    zipped = Dbstorage::ZipStream(plain);
    path = (std::filesystem::temp_directory_path() / "tvx_storage_bench.dat").string();
    WriteWholeFile(path, plain, 0600);
  }
  ~TFixture() { std::filesystem::remove(path); }
};

// Built on the first call, which each benchmark makes before its timing loop, so generating the
// records is never timed.
TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

// The benchmarks all pass the plain stream's size, the zipping ones too, so their rates can be
// compared directly.
void Bytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_RawWriteFile(benchmark::State& state) {
  auto& f = Fixture();
  for (auto _ : state) {
    const std::string temp = f.path + ".raw";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (std::size_t done = 0; done < f.plain.size();)
      done += static_cast<std::size_t>(::write(fd, f.plain.data() + done, f.plain.size() - done));
    ::fsync(fd);
    ::close(fd);
    // The temporary name only adds a suffix to the target's path, so both lie in one folder and
    // the rename replaces the file without copying it.
    std::rename(temp.c_str(), f.path.c_str());
  }
  Bytes(state, f.plain.size());
}

void BM_SaveToFile(benchmark::State& state) {
  auto& f = Fixture();
  for (auto _ : state) Dbstorage::DBStorage().SaveToFile(f.path, false);
  Bytes(state, f.plain.size());
}

// Reads whatever the last writer left at the path; the rate is still counted from the plain
// stream's size.
void BM_RawReadFile(benchmark::State& state) {
  auto& f = Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(f.path));
  Bytes(state, f.plain.size());
}

void BM_LoadFromFile(benchmark::State& state) {
  auto& f = Fixture();
  // Written before the loop, so the load reads a file made by SaveToFile whichever benchmarks ran
  // earlier.
  Dbstorage::DBStorage().SaveToFile(f.path, false);
  for (auto _ : state) Dbstorage::DBStorage().LoadFromFile(f.path);
  Bytes(state, f.plain.size());
}

// The start-up and the company switch empty the store before they load it: the same load without
// the cost of freeing a full store.
void BM_LoadIntoEmptyStore(benchmark::State& state) {
  auto& f = Fixture();
  Dbstorage::DBStorage().SaveToFile(f.path, false);
  for (auto _ : state) {
    state.PauseTiming();
    Dbstorage::DBStorage().ClearAll();
    state.ResumeTiming();
    // Every pass ends with the store filled again, which the zipped save registered later relies
    // on.
    Dbstorage::DBStorage().LoadFromFile(f.path);
  }
  Bytes(state, f.plain.size());
}

void BM_ZlibDeflate(benchmark::State& state) {
  auto& f = Fixture();
  std::string out;
  for (auto _ : state) {
    // compress2 takes the room in size and overwrites it with the compressed length, so the bound
    // is set afresh on each pass.
    uLongf size = compressBound(f.plain.size());
    out.resize(size);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(f.plain.data()),
              f.plain.size(), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, f.plain.size());
}

// Times writing out the records together with zipping them, where BM_ZlibDeflate compresses a
// stream that is ready beforehand.
void BM_SaveZippedStream(benchmark::State& state) {
  auto& f = Fixture();
  std::string stream;
  for (auto _ : state) Dbstorage::DBStorage().SaveToStream(stream, true);
  Bytes(state, f.plain.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  auto& f = Fixture();
  std::string stream;
  for (auto _ : state) {
    // UnzipStream is handed the string itself, so each pass starts from a new copy of the zipped
    // bytes; the time of copying is counted too.
    stream = f.zipped;
    Dbstorage::UnzipStream(stream);
  }
  Bytes(state, f.plain.size());
}

} // namespace

// Benchmarks run in the order registered here, and they share one file and one store. Fixed
// iteration counts keep the library from choosing its own number of these long passes.
BENCHMARK(BM_RawWriteFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawReadFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveZippedStream)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
