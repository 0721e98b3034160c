// The CSV exchange engine over 100 000 customers, one run each: the export of the customers'
// columns beside reading the same properties from the store and encoding them; the import of
// 100 000 rows in replace-all mode into an empty dictionary, and in add-and-update mode against
// 100 000 entries of which the rows duplicate half, each beside parsing the lines and storing each
// row as a new entry without any duplicate search. The targets: each within 3x of its baseline.
#include "company_generator.h"
#include "core/base/string_conversion.h"
#include "core/data/customer.h"
#include "core/network/db_server.h"
#include "core/network/object_services.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"
#include "core/textconv/csv.h"
#include "features/csv/rules/csv_exchange.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCustomers = 100000;
const std::vector<unsigned> kColumns{CUSTOMER_NAME,  CUSTOMER_ADDRESS,  CUSTOMER_NIP,     CUSTOMER_PHONE,
                                     CUSTOMER_EMAIL, CUSTOMER_DISCOUNT, CUSTOMER_ID_DATE, CUSTOMER_REMARKS};

std::string Nip(int n) {
  std::string digits = std::to_string(n);
  return "5" + std::string(9 - digits.size(), '0') + digits;
}

void Prepare() {
  static const bool prepared = [] {
    tvx::bench::InstallBusinessClasses();
    Network::InstallObjectServices();
    Queries::InstallSelectExecutor();
    return true;
  }();
  (void)prepared;
}

// A fresh store holding `count` listed customers numbered from `first`.
void FillDictionary(int count, int first = 0) {
  Dbstorage::ResetDBStorage();
  auto& store = Dbstorage::DBStorage();
  const int32_t listed = 1;
  for (int i = first; i < first + count; ++i) {
    Qmdataspace::TCustomer customer;
    customer.Name.SetValue("Klient " + std::to_string(i));
    customer.Nip.SetValue(Nip(i));
    customer.Address.SetValue("ul. Polna " + std::to_string(i % 300) + "\r\n00-950 Warszawa");
    customer.Phone.SetValue("22 100 " + std::to_string(i % 1000));
    customer.Email.SetValue("biuro" + std::to_string(i) + "@example.pl");
    customer.Discount.SetValue(i % 10);
    customer.Remarks.SetValue(i % 7 ? "" : "Stały klient");
    store.InsertTree(customer);
    store.SaveToDirectory(customer, &listed);
  }
}

struct TExchange {
  TCsvExchangeUtility Utility;
  TCsvExchangeItem* Item;
  TExchange() : Item(Utility.AddItem(otCustomer)) {
    Item->FQueryId = TSelectId::siCustomersCsv;
    for (unsigned id : kColumns) Item->SelectColumn(id);
    Utility.FSeparator = ';';
    Utility.FDecimalSeparator = ',';
    Utility.FDateFormat = "dd-mm-yyyy";
  }
};

void BM_Export(benchmark::State& state) {
  Prepare();
  FillDictionary(kCustomers);
  TExchange exchange;
  auto run = [&] {
    std::vector<std::string> lines;
    exchange.Item->Export(lines);
    if (lines.size() != kCustomers + 1) state.SkipWithError("wrong line count");
  };
  // One untimed run first, in both this and its baseline: a fresh process pays for touching its
  // memory for the first time (page faults, slow on a virtual machine), whichever runs first.
  run();
  for (auto _ : state) run();
}

// The customers read from the store, the same properties as texts, each line encoded.
void BM_ReadAndEncode(benchmark::State& state) {
  Prepare();
  FillDictionary(kCustomers);
  auto run = [] {
    std::vector<std::string> lines;
    const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otCustomer);
    std::vector<std::string> values;
    for (uint32_t i = 0; i < table->Count(); ++i) {
      Qmdataspace::TCustomer customer;
      customer.SetId(table->GetObject(i)->Id());
      Dbstorage::DBStorage().Fetch(customer);
      values.clear();
      for (unsigned id : kColumns) values.push_back(ConvertFromUnicode(customer.PropertyById(id)->AsText(), 12));
      lines.push_back(CSVEncodeValues(values, u';'));
    }
    benchmark::DoNotOptimize(lines.data());
  };
  run();
  for (auto _ : state) run();
}

// 100 000 rows; with `duplicates` the even rows repeat entries by NIP.
std::vector<std::string> Rows(bool duplicates) {
  std::vector<std::string> lines;
  for (int i = 0; i < kCustomers; ++i) {
    const int n = duplicates && i % 2 == 0 ? i : kCustomers + i;
    lines.push_back("\"Nowy " + std::to_string(i) + "\";\"ul. Nowa " + std::to_string(i) + "\r\n00-950 Warszawa\";" +
                    Nip(n) + ";22 200 " + std::to_string(i % 1000) + ";nowy" + std::to_string(i) +
                    "@example.pl;5,5;31-01-2024;");
  }
  return lines;
}

void Import(benchmark::State& state, tvx::csv::TCsvImportMode mode, int entries) {
  Prepare();
  const std::vector<std::string> lines = Rows(mode == tvx::csv::cimAddAndUpdate);
  TExchange exchange;
  exchange.Utility.FHeadingRow = false;
  exchange.Utility.FImportMode = mode;
  // One untimed run first, here and in the baseline, as in the export: without it the first
  // benchmark of the process pays for touching its memory for the first time and a later one finds
  // the heap the earlier ones grew, so the figures would depend on the order they run in.
  FillDictionary(entries);
  if (exchange.Item->Import(lines) != kCustomers) state.SkipWithError("wrong count");
  for (auto _ : state) {
    state.PauseTiming();
    FillDictionary(entries);
    state.ResumeTiming();
    if (exchange.Item->Import(lines) != kCustomers) state.SkipWithError("wrong count");
  }
}

void BM_ImportReplaceAll(benchmark::State& state) { Import(state, tvx::csv::cimReplaceAll, 0); }
void BM_ImportAddAndUpdate(benchmark::State& state) { Import(state, tvx::csv::cimAddAndUpdate, kCustomers); }

// The same lines decoded and stored, each as a new entry.
void BM_ParseAndStoreOnly(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> rows = Rows(false);
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  auto run = [&] {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    auto& store = Dbstorage::DBStorage();
    const int32_t listed = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> values = tvx::textconv::CsvDecodeLines(lines, i, ";");
      Qmdataspace::TCustomer customer;
      for (std::size_t c = 0; c < values.size() && c < kColumns.size(); ++c)
        customer.PropertyById(kColumns[c])->SetAsUtf8(values[c]);
      store.InsertTree(customer);
      store.SaveToDirectory(customer, &listed);
    }
  };
  FillDictionary(0);
  run();
  for (auto _ : state) {
    state.PauseTiming();
    FillDictionary(0);
    state.ResumeTiming();
    run();
  }
}

} // namespace

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReadAndEncode)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportAddAndUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ParseAndStoreOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
