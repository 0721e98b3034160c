// The sales register (select 44) of one month over the generated company beside the plain reading
// of the same documents (and of a month and of every date read in place beside through copies, of
// every document and of the daily reports alone), and the all-invoices list (select 35) of every
// document and of the documents of the classes beside the regular invoice.
#include "company_generator.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_values.h"
#include "core/storage/db_storage.h"
#include "plain_reading.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dbstorage::KeyValueOf;

constexpr uint32_t kSalesRegisterSelect = 44;
constexpr uint32_t kAllInvoicesSelect = 35;
const std::vector<std::string> kJune = {"2022-06-01", "2022-06-30", "1", "1", "1", "1", "1", "1", "1", "1", "0"};

Dbstorage::TDBStorage& Company() { return tvx::bench::GeneratedCompanyWithSelects(); }

void BM_SalesRegisterOfAMonth(benchmark::State& state) {
  Company();
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(kSalesRegisterSelect, kJune));
  state.counters["rows"] = static_cast<double>(values / 13);
}
BENCHMARK(BM_SalesRegisterOfAMonth)->Unit(benchmark::kMillisecond);

// The register with `params` over a month or every VAT date (argument 0: 0 the month, 1 every
// date), read in place or through a working copy of each document (argument 1: 0 in place, 1 the
// copies, the reading before), in one run.
void RegisterByReading(benchmark::State& state, std::vector<std::string> params) {
  Company();
  if (state.range(0)) {
    params[0] = "2000-01-01";
    params[1] = "2099-12-31";
  }
  const tvx::bench::TListReadingScope reading(state.range(1) != 0);
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(kSalesRegisterSelect, params));
  state.counters["rows"] = static_cast<double>(values / 13);
}

void BM_SalesRegisterByReading(benchmark::State& state) { RegisterByReading(state, kJune); }
BENCHMARK(BM_SalesRegisterByReading)
    ->ArgNames({"every_date", "copies"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The register of the daily reports alone, the documents of the register beside the regular
// invoices that the generated company holds.
void BM_DailyReportsRegisterByReading(benchmark::State& state) {
  std::vector<std::string> params = kJune;
  // Off: VAT, VAT MP, correcting and internal invoices.
  for (const std::size_t param : {2u, 3u, 5u, 6u}) params[param] = "0";
  RegisterByReading(state, std::move(params));
}
BENCHMARK(BM_DailyReportsRegisterByReading)
    ->ArgNames({"every_date", "copies"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The stored documents of the register's tables whose VAT date lies in June 2022, with where
// their lines are.
std::vector<std::pair<const TBasicDataObject*, const tvx::bench::TLinesPlace*>> DocumentsOfJune() {
  Dbstorage::TDBStorage& store = Company();
  const auto first = static_cast<uint32_t>(EncodeDate(2022, 6, 1)),
             last = static_cast<uint32_t>(EncodeDate(2022, 6, 30));
  const std::pair<TObjectType, const tvx::bench::TLinesPlace*> tables[] = {
      {otRegularInvoice, &tvx::bench::kRegularInvoiceLines}, {otDailyReport, &tvx::bench::kDailyReportLines}};
  std::vector<std::pair<const TBasicDataObject*, const tvx::bench::TLinesPlace*>> documents;
  for (const auto& [type, lines] : tables) {
    const Dbstorage::TGlobalContainer& table = *store.ContainerByType(type);
    for (uint32_t i = 0; i < table.Count(); ++i) {
      const TBasicDataObject* document = table.GetObject(i);
      const TBasicDataObject* part = tvx::bench::Linked(store, document, BASICINVOICE_DATA, otBasicInvoiceData);
      const uint32_t vatDay = part ? KeyValueOf(*part, BASICINVOICEDATA_VAT_DATE) : 0;
      if (vatDay >= first && vatDay <= last) documents.emplace_back(document, lines);
    }
  }
  return documents;
}

void BM_PlainReadingOfTheRegistersDocuments(benchmark::State& state) {
  const auto documents = DocumentsOfJune();
  const Dbstorage::TDBStorage& store = Company();
  for (auto _ : state) {
    std::size_t copied = 0;
    for (const auto& [document, lines] : documents) {
      std::vector<std::string> texts;
      copied += tvx::bench::ReadDocumentPlainly(store, *document, *lines, texts);
    }
    benchmark::DoNotOptimize(copied);
  }
  state.counters["documents"] = static_cast<double>(documents.size());
}
BENCHMARK(BM_PlainReadingOfTheRegistersDocuments)->Unit(benchmark::kMillisecond);

void BM_AllInvoicesWithoutParameters(benchmark::State& state) {
  Company();
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(kAllInvoicesSelect, {}));
  state.counters["rows"] = static_cast<double>(values / 13);
}
BENCHMARK(BM_AllInvoicesWithoutParameters)->Unit(benchmark::kMillisecond);

// Select 35 over the documents of the invoice classes beside the regular invoice alone (RR
// invoices, receipts, margin invoices and daily reports of the generated company; correcting
// invoices and notes where there are any), with the payment columns.
void BM_AllInvoicesOfOtherClasses(benchmark::State& state) {
  Company();
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        values = tvx::bench::RunSelectOnGeneratedCompany(kAllInvoicesSelect, {"3;4;5;7;9;10", "", "", "1"}));
  state.counters["rows"] = static_cast<double>(values / 19);
}
BENCHMARK(BM_AllInvoicesOfOtherClasses)->Unit(benchmark::kMillisecond);

// The plain pass select 35 over every document is measured against: the list's columns of every
// document of the seven tables formatted straight from the stored objects.
void BM_PlainListOfEveryDocument(benchmark::State& state) {
  Dbstorage::TDBStorage& store = tvx::bench::GeneratedCompanyWithSelects();
  const std::pair<TObjectType, const tvx::bench::TLinesPlace*> tables[] = {
      {otRegularInvoice, &tvx::bench::kRegularInvoiceLines},
      {otReceipt, nullptr},
      {otMarginInvoice, nullptr},
      {otDailyReport, &tvx::bench::kDailyReportLines},
      {otCrtNote, nullptr},
      {otRRInvoice, nullptr},
      {otCrtInvoice, nullptr}};
  std::size_t values = 0;
  for (auto _ : state) {
    TSelectValues rows;
    for (const auto& [table, lines] : tables) tvx::bench::PlainListOfTable(store, table, lines, rows);
    benchmark::DoNotOptimize(values = rows.size());
  }
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_PlainListOfEveryDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
