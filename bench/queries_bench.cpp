// The payments lookup of every invoice and the numbering selects over the generated company,
// each beside the direct reading it should stay close to.
#include "company_generator.h"
#include "core/base/seqno_expansion.h"
#include "core/data/basic_document.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_request.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The store of the generated company, made once for all benchmarks.
Dbstorage::TDBStorage& Company() { return tvx::bench::GeneratedCompanyWithSelects(); }

std::vector<uint32_t> InvoicePartIds() {
  const Dbstorage::TGlobalContainer& parts = *Company().ContainerByType(otBasicInvoiceData);
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < parts.Count(); ++i) ids.push_back(parts.GetObject(i)->Id());
  return ids;
}

std::size_t RunSelect(uint32_t id, std::vector<std::string> params) {
  return tvx::bench::RunSelectOnGeneratedCompany(id, std::move(params));
}

void BM_PaymentsSelectOfEveryInvoice(benchmark::State& state) {
  const std::vector<uint32_t> parts = InvoicePartIds();
  for (auto _ : state) {
    std::size_t rows = 0;
    for (uint32_t part : parts) rows += RunSelect(65, {std::to_string(part), "22"});
    benchmark::DoNotOptimize(rows);
  }
  state.counters["invoices"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_PaymentsSelectOfEveryInvoice)->Unit(benchmark::kMillisecond);

// The same ids read from the payments' document-id index, written as the select writes them.
void BM_PaymentIdsFromIndexOfEveryInvoice(benchmark::State& state) {
  const std::vector<uint32_t> parts = InvoicePartIds();
  const auto& index = *Company().ContainerByType(otPayment)->FindMultiIndex(PAYMENT_DOCUMENT_ID);
  for (auto _ : state) {
    std::size_t rows = 0;
    for (uint32_t part : parts) {
      const std::vector<std::string> params = {std::to_string(part), "22"};
      std::vector<std::string> values;
      for (std::size_t i = 0, n = index.Count(part); i < n; ++i)
        values.push_back(std::to_string(index.ItemAt(part, i)->Id()));
      rows += values.size() + params.size();
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_PaymentIdsFromIndexOfEveryInvoice)->Unit(benchmark::kMillisecond);

void BM_NextNumberSelect(benchmark::State& state) {
  Company();
  for (auto _ : state) benchmark::DoNotOptimize(RunSelect(39, {"1", "2022-06-15", "FV/", "/#MM#/#YYYY#", "4"}));
}
BENCHMARK(BM_NextNumberSelect)->Unit(benchmark::kMicrosecond);

// A loop over the stored numbers of table 20: the blank test, the template test and the counter.
void BM_LoopOverStoredNumbers(benchmark::State& state) {
  const Dbstorage::TGlobalContainer& headers = *Company().ContainerByType(otBasicDocumentData);
  for (auto _ : state) {
    uint32_t largest = 0;
    for (uint32_t i = 0; i < headers.Count(); ++i) {
      const auto* header = static_cast<const Qmdataspace::TBasicDocumentData*>(headers.GetObject(i));
      const std::string& number = header->SerialNo.Value();
      if (header->SerialNo.IsBlank() || !tvx::SeqNoMatches(number, "FV/", "/06/2022")) continue;
      largest = std::max(largest, static_cast<uint32_t>(tvx::SeqNoCounter(number, "FV/", "/06/2022")));
    }
    benchmark::DoNotOptimize(largest);
  }
}
BENCHMARK(BM_LoopOverStoredNumbers)->Unit(benchmark::kMicrosecond);

// Kind 9 is stored only at the start of table 20, kind 1 last.
void BM_LastNumberSelect(benchmark::State& state) {
  Company();
  const std::string kind = std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RunSelect(38, {kind}));
}
BENCHMARK(BM_LastNumberSelect)->Arg(9)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
