// The CSV import of 5 000 customer rows in add-and-update mode into a dictionary of 5 000
// customers, half of the rows duplicating entries by NIP, beside parsing the same rows and storing
// each as a new entry without any duplicate search.
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/network/db_server.h"
#include "core/network/request.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/textconv/csv.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kEntries = 5000;
constexpr int kRows = 5000;

std::string Nip(int n) {
  std::string digits = std::to_string(n);
  return "5" + std::string(9 - digits.size(), '0') + digits;
}

// Rows 0, 2, 4 ... duplicate entries by NIP; the odd rows are new customers.
std::string CsvRows() {
  std::string csv;
  for (int i = 0; i < kRows; ++i) {
    const int n = i % 2 ? kEntries + i : i;
    csv +=
        "\"Customer " + std::to_string(i) + "\";" + Nip(n) + ";\"Street " + std::to_string(i) + ", 00-950 Town\"\r\n";
  }
  return csv;
}

const std::vector<int32_t> kColumns = {CUSTOMER_NAME, CUSTOMER_NIP, CUSTOMER_ADDRESS};

// A fresh store holding the dictionary of kEntries customers.
void FillDictionary() {
  Dbstorage::ResetDBStorage();
  auto& store = Dbstorage::DBStorage();
  const int32_t listed = 1;
  for (int i = 0; i < kEntries; ++i) {
    Qmdataspace::TCustomer customer;
    customer.Name.SetValue("Entry " + std::to_string(i));
    customer.Nip.SetValue(Nip(i));
    customer.Address.SetValue("Old street");
    store.InsertTree(customer);
    store.SaveToDirectory(customer, &listed);
  }
}

struct TFixture {
  std::vector<std::string> lines;
  std::string csv = CsvRows();
  TFixture() {
    Qmdataspace::RegisterQmDataObjectFactory();
    Network::TRequest request;
    request.AddItem("action", "15");
    request.AddItem("csvdata", csv);
    request.AddItem("columns", std::to_string(CUSTOMER_NAME) + ";" + std::to_string(CUSTOMER_NIP) + ";" +
                                   std::to_string(CUSTOMER_ADDRESS));
    request.AddItem("objecttype", "16");
    request.AddItem("csvfieldseparator", ";");
    request.AddItem("csvimportmode", "4");
    request.WriteLines(lines, -1);
  }
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

void BM_ImportAddAndUpdate(benchmark::State& state) {
  auto& f = Fixture();
  std::string reply;
  for (auto _ : state) {
    state.PauseTiming();
    FillDictionary();
    reply.clear();
    state.ResumeTiming();
    Network::DBServer().HandleRequest(f.lines, reply);
  }
  // Every row counts: half update an entry, half add one.
  if (reply.rfind(std::to_string(kRows) + "\r\n", 0) != 0) state.SkipWithError(("unexpected answer " + reply).c_str());
}

// The same text split into lines, each record decoded and stored as a new entry.
void BM_ParseAndStoreOnly(benchmark::State& state) {
  auto& f = Fixture();
  for (auto _ : state) {
    state.PauseTiming();
    FillDictionary();
    state.ResumeTiming();
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start <= f.csv.size(); start = end + 2) {
      end = f.csv.find("\r\n", start);
      if (end == std::string::npos) end = f.csv.size();
      lines.push_back(f.csv.substr(start, end - start));
    }
    auto& store = Dbstorage::DBStorage();
    const int32_t listed = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> values = tvx::textconv::CsvDecodeLines(lines, i, ";");
      if (values.size() != kColumns.size()) continue;
      Qmdataspace::TCustomer customer;
      for (std::size_t c = 0; c < values.size(); ++c)
        customer.PropertyById(static_cast<uint32_t>(kColumns[c]))->SetAsUtf8(values[c]);
      store.InsertTree(customer);
      store.SaveToDirectory(customer, &listed);
    }
  }
}

} // namespace

BENCHMARK(BM_ImportAddAndUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndStoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
