// Growth of the readers of outside input with its size: each at two sizes ten times apart, where
// ten times the input should take at most twelve times the time (linear, with room).
// - a language file of N keys loaded and looked up; a select request of N parameters parsed and
//   read key by key as the server does (10 000 and 100 000);
// - a settings file of N numbered keys loaded into the settings and saved, and one of N sections
//   loaded and written into (10 000 and 100 000);
// - a user document language of N surplus keys aligned with the reference (5 000 and 50 000);
// - a journal change of 128 KiB and 1 MiB of puts and last ids replayed;
// - a CSV import of 20 MB and 200 MB in one column, refused: as too many lines, and as one value
//   too long for its column; beside them the reading of the request's bytes alone, which at 200 MB
//   the refusal of its lines should take at most 1.5 times.
#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/basics/whole_file.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/network/db_server.h"
#include "core/network/request.h"
#include "core/objects/binary_stream.h"
#include "core/objects/property_ids.h"
#include "core/objects/version_signatures.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"
#include "core/translation/translation.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string LanguageOf(int keys) {
  std::string text = "[HEAD]\r\nName=bench\r\n[BIG]\r\n";
  for (int i = 0; i < keys; ++i) text += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
  return text;
}

std::string RequestOf(int items) {
  std::string text = "action=51\r\nquery=25\r\n";
  for (int i = 0; i < items; ++i) text += std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  return text;
}

void BM_LanguageFile(benchmark::State& state) {
  const std::string text = LanguageOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(GTL_LoadShellMem(text));
    benchmark::DoNotOptimize(GTL_GetString("big", "KEY" + std::to_string(state.range(0) - 1)));
  }
  state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LanguageFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectRequest(benchmark::State& state) {
  const std::string text = RequestOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Network::TPostArray post;
    post.ParseStream(text);
    std::size_t read = 0;
    while (post.HasKey(std::to_string(read))) benchmark::DoNotOptimize(post.GetText(std::to_string(read++)));
    benchmark::DoNotOptimize(read);
  }
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SelectRequest)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N accounts of the seller and N document remarks, each numbered key probed as the loading does.
void BM_SettingsNumberedKeys(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  std::string text = "[DEFAULT_SELLER]\r\nAccount=PL00 0000\r\n";
  for (int i = 1; i < keys; ++i) text += "Account" + std::to_string(i) + "=PL" + std::to_string(i) + "\r\n";
  text += "[DEFAULT_INVOICE]\r\n";
  for (int i = 1; i <= keys; ++i) text += "Remark" + std::to_string(i) + "=Uwaga " + std::to_string(i) + "\r\n";
  for (auto _ : state) {
    TMySettings settings;
    settings.FromString(text);
    benchmark::DoNotOptimize(settings.AsString());
    if (settings.SellerAccounts().size() != static_cast<std::size_t>(keys)) state.SkipWithError("accounts lost");
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_SettingsNumberedKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N sections of unknown names, loaded into the settings and into a file written into the last.
void BM_SettingsSections(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < sections; ++i) text += "[S" + std::to_string(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
  const std::string last = "S" + std::to_string(sections - 1);
  for (auto _ : state) {
    TMySettings settings;
    settings.FromString(text);
    TDBSafeMemIniFile ini;
    ini.SetBytes(text);
    for (int i = 0; i < sections; i += 97) ini.WriteString("S" + std::to_string(i), "New", "1");
    ini.WriteString(last, "K", "changed");
    benchmark::DoNotOptimize(ini.Bytes());
  }
  state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(BM_SettingsSections)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The built-in Polish document language as the reference, and a user language of its text with
// N surplus keys in one of its sections, loaded anew before each alignment.
void BM_LanguageRepair(benchmark::State& state) {
  static TLanguageRecord* reference = [] {
    ResetLanguages();
    LoadEmbeddedDocLang(0, std::vector<std::int32_t>{10111});
    TLanguageRecord* record = DocLanguages().FindByCode(0);
    record->Activate();
    record->Load();
    return record;
  }();
  static TLanguageRecord* target = [] {
    auto* record = new TLanguageRecord();
    record->SetCode(31);
    DocLanguages().Add(record);
    record->SetDLLIndex(GTL_CreateNewShell());
    return record;
  }();
  reference->Activate();
  std::string text = GTL_SaveShellMem();
  const int surplus = static_cast<int>(state.range(0));
  std::string keys = "[NUMBERS]\r\n";
  for (int i = 0; i < surplus; ++i) keys += "Surplus" + std::to_string(i) + "=x\r\n";
  text += keys;
  for (auto _ : state) {
    state.PauseTiming();
    target->Activate();
    GTL_LoadShellMem(text);
    state.ResumeTiming();
    if (!VerifyResource(*reference, *target)) state.SkipWithError("nothing repaired");
  }
  state.counters["surplus"] = static_cast<double>(surplus);
}
BENCHMARK(BM_LanguageRepair)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A storage file and a journal of one change of about `bytes`: puts of customers and last ids of
// their table in turn, every last id at or above every id put, as the replay checks.
struct TJournalInput {
  std::string File, Journal;
};

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

TJournalInput JournalOf(std::size_t bytes) {
  Qmdataspace::RegisterQmDataObjectFactory();
  Dbstorage::ResetDBStorage();
  auto& store = Dbstorage::DBStorage();
  store.SetStorageSignature(std::string(CurrentStorageSignature));
  store.SetBackupSignature(std::string(CurrentBackupSignature));
  const std::string folder = "/tmp/tvx_bench_journal_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/zk.dat";
  Dbstorage::TStorageJournal journal;
  journal.Save(store, file);
  Qmdataspace::TCustomer first;
  first.Name.SetValue("first");
  store.Insert(first);
  journal.Save(store, file);
  TJournalInput input{ReadWholeFile(file), ReadWholeFile(Dbstorage::TStorageJournal::JournalFileOf(file))};
  journal.Detach();
  std::filesystem::remove_all(folder);
  input.Journal.resize(56); // the head alone: the change is made here

  const TObjectType type = Qmdataspace::TCustomer().ObjectType();
  std::string body;
  uint32_t id = 1;
  constexpr uint32_t kLastId = 1u << 22;
  while (body.size() < bytes) {
    Qmdataspace::TCustomer customer;
    customer.SetId(++id);
    customer.Name.SetValue("Customer " + std::to_string(id));
    TBinaryWriter record;
    customer.WriteRecord(record);
    body += '\x01';
    body.append(reinterpret_cast<const char*>(&type), 2);
    PutU32(body, static_cast<uint32_t>(record.Size()));
    body += record.Data();
    // As many bytes of last ids as of the put.
    for (std::size_t n = 0; n < record.Size() / 7 + 1; ++n) {
      body += '\x04';
      body.append(reinterpret_cast<const char*>(&type), 2);
      PutU32(body, kLastId);
    }
  }
  std::string head;
  PutU32(head, 1);
  PutU32(head, static_cast<uint32_t>(body.size()));
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  input.Journal += "TVJB" + head;
  PutU32(input.Journal, static_cast<uint32_t>(crc));
  input.Journal += body;
  return input;
}

void BM_JournalChange(benchmark::State& state) {
  const TJournalInput input = JournalOf(static_cast<std::size_t>(state.range(0)) << 10);
  auto& store = Dbstorage::DBStorage();
  for (auto _ : state) {
    state.PauseTiming();
    store.LoadFromStream(input.File);
    state.ResumeTiming();
    const Dbstorage::TJournalReading reading = Dbstorage::ReplayJournal(store, input.File, input.Journal);
    if (reading.Batches != 1) state.SkipWithError(("not replayed: " + reading.Why).c_str());
  }
  state.counters["KiB"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_JournalChange)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);

// The lines of an import request of customers' names (one column) holding `csv`.
std::vector<std::string> ImportRequest(const std::string& csv) {
  Network::TRequest request;
  request.AddItem("action", "15");
  request.AddItem("csvdata", csv);
  request.AddItem("columns", std::to_string(CUSTOMER_NAME));
  request.AddItem("objecttype", "16");
  std::vector<std::string> lines;
  request.WriteLines(lines, -1);
  return lines;
}

std::string ManyLines(std::size_t megabytes) {
  std::string csv;
  csv.reserve(megabytes << 20);
  while (csv.size() < (megabytes << 20)) csv += "Firma\r\n";
  return csv;
}

void Import(benchmark::State& state, const std::vector<std::string>& lines, const char* code) {
  Qmdataspace::RegisterQmDataObjectFactory();
  std::string reply;
  for (auto _ : state) {
    reply.clear();
    Network::DBServer().HandleRequest(lines, reply);
  }
  if (reply.rfind(std::string("FAIL\r\n") + code + "\r\n", 0) != 0)
    state.SkipWithError(("unexpected answer " + reply.substr(0, 40)).c_str());
  state.counters["MB"] = static_cast<double>(state.range(0));
}

void BM_CsvImportManyLines(benchmark::State& state) {
  Import(state, ImportRequest(ManyLines(static_cast<std::size_t>(state.range(0)))), "27");
}
BENCHMARK(BM_CsvImportManyLines)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_CsvImportOneValue(benchmark::State& state) {
  Import(state, ImportRequest(std::string(static_cast<std::size_t>(state.range(0)) << 20, 'n')), "46");
}
BENCHMARK(BM_CsvImportOneValue)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// What any request of those bytes costs before its action: its lines read into the request's
// items and the CSV text taken out.
void BM_CsvRequestBytesRead(benchmark::State& state) {
  const std::vector<std::string> lines = ImportRequest(ManyLines(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    Network::TPostArray post;
    post.ParseLines(lines);
    benchmark::DoNotOptimize(post.GetText("csvdata"));
  }
  state.counters["MB"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CsvRequestBytesRead)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
