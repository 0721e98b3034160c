// The result frame's row logic on a synthetic 10 000 x 15 result with 10 to 5 000 distinct
// values a column: a refill with 15 header filters, and a refilter with all of them active,
// beside one pass that reads the same 15 fields of every row.
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/lists/base/result_rows.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 15;

// Distinct values of each column, from 10 to 5 000.
int DistinctOf(int column) { return column == 0 ? 10 : column * 5000 / (kColumns - 1); }

class TSyntheticQuery : public TSelectQuery {
public:
  void Run(int) override {
    FResult.Clear();
    for (int c = 0; c < kColumns; ++c)
      FResult.InsertColumn(static_cast<uint32_t>(c), static_cast<uint32_t>(c + 1), ctVarchar,
                           "Kolumna " + std::to_string(c));
    std::mt19937 random(42);
    for (int r = 0; r < kRows; ++r) {
      TSelectRecord* record = FResult.AddRecord();
      for (int c = 0; c < kColumns; ++c) {
        const int value = static_cast<int>(random() % static_cast<unsigned>(DistinctOf(c)));
        record->AddField((value % 2 ? "Wartość " : "wartość ") + std::to_string(value));
      }
    }
  }
};

void Prepare(TSelectResultRows& rows, TSyntheticQuery& query) {
  query.SetOrderMode(0);
  query.Execute();
  rows.FQuery = &query;
  rows.FHeaderFiltersOn = true;
}

void BM_RefillWithHeaderFilters(benchmark::State& state) {
  TSyntheticQuery query;
  TSelectResultRows rows;
  Prepare(rows, query);
  for (auto _ : state) {
    rows.RefillFromResult();
    benchmark::DoNotOptimize(rows.FRows.data());
  }
  state.counters["header_filters"] = rows.GetHeaderFilterCount();
}
BENCHMARK(BM_RefillWithHeaderFilters)->Unit(benchmark::kMillisecond);

// Every header filter unticks its first value, so every filter is active.
void ActivateAll(TSelectResultRows& rows) {
  for (int i = 0; i < rows.GetHeaderFilterCount(); ++i) {
    auto* panel = static_cast<TListHeaderMultifilter*>(rows.GetHeaderFilter(i)->FPanel);
    panel->Dictionary().At(0)->FChecked = false;
    panel->Dictionary().RebuildIndex();
  }
}

void BM_RefilterAllActive(benchmark::State& state) {
  TSyntheticQuery query;
  TSelectResultRows rows;
  Prepare(rows, query);
  rows.RefillFromResult();
  ActivateAll(rows);
  for (auto _ : state) {
    rows.Refilter();
    benchmark::DoNotOptimize(rows.FRows.data());
  }
  state.counters["visible"] = rows.GetVisibleRowCount();
}
BENCHMARK(BM_RefilterAllActive)->Unit(benchmark::kMicrosecond);

// The yardstick: one pass reading the same 15 fields of every row.
void BM_ReadFifteenFields(benchmark::State& state) {
  TSyntheticQuery query;
  query.Execute();
  const TSelectResult& result = query.FResult;
  for (auto _ : state) {
    std::size_t total = 0;
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      const TSelectRecord* record = result.RecordAt(r);
      for (uint32_t c = 0; c < kColumns; ++c) total += record->FieldAt(c)->Value().size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadFifteenFields)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
