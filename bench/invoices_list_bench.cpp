// The invoices list window over the generated company (100 000 documents unless
// TVX_BENCH_INVOICES says otherwise), all kinds with the payment columns on. Selecting every row
// with the sums of its currency columns, beside one plain pass adding the same columns of the same
// rows; and opening the list (the window, its query and its refill with the window's events),
// beside the result frame's refill of the same select without them. The counters give the ratios
// the targets speak of: the sums within 3x of the pass, opening within 1.5x of the bare refill;
// and opening beside the window's select alone (1.5x), its refill beside a plain split of the
// same answer into fields (2x).
#include "company_generator.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/network/object_services.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "features/invoices/rules/invoices_list_query.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void PrepareStore() {
  static const bool prepared = [] {
    tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    Settings().SetInvoiceType(0);
    Settings().SetShowPaymentTerms(true);
    // The advanced view's period tree starts at every period: the list shows every document.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

// A list window as the window manager opens it: its query, then its refill.
std::unique_ptr<TInvoicesListWnd> OpenList() {
  auto list = std::make_unique<TInvoicesListWnd>();
  list->RunQuery();
  list->RefillList();
  return list;
}

// The currency columns of the sum panel added over the visible rows, as plainly as it can be done.
Currency PlainPass(const TSelectResultFrame& frame, const TSelectResult& result) {
  std::vector<uint32_t> columns;
  for (const TSumCell& cell : frame.SumCells())
    if (const int32_t index = result.IndexOfColumn(cell.ColumnId); index >= 0)
      columns.push_back(static_cast<uint32_t>(index));
  Currency total;
  for (int r = 0; r < frame.GetVisibleRowCount(); ++r) {
    const TSelectRecord* record = frame.GetVisibleRecord(r);
    for (uint32_t column : columns)
      if (const TSelectField* field = record->FieldAt(column)) total += StrToCurrDot(field->Value());
  }
  return total;
}

void BM_SelectAllWithSums(benchmark::State& state) {
  PrepareStore();
  std::unique_ptr<TInvoicesListWnd> list = OpenList();
  TSelectResultFrame& frame = *list->SelectResultFrame;
  double selecting = 0, pass = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    frame.ClearSelection();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    frame.SelectAll();
    selecting += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    const auto passStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainPass(frame, list->Query->FResult));
    pass = std::min(pass, Milliseconds(std::chrono::steady_clock::now() - passStart));
    state.ResumeTiming();
  }
  const double perIteration = selecting / static_cast<double>(state.iterations());
  state.counters["rows"] = frame.GetVisibleRowCount();
  state.counters["sum_cells"] = static_cast<double>(frame.SumCells().size());
  state.counters["plain_pass_ms"] = pass;
  state.counters["sums_vs_pass"] = perIteration / pass;
}
BENCHMARK(BM_SelectAllWithSums)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same select run and refilled into a bare result frame: no kind colours, sum groups,
// caption or cell texts of the window.
double BareRefillMilliseconds() {
  const tvx::invoiceslist::TInvoicesListQuery setup =
      tvx::invoiceslist::InvoicesListQuery(Qmdataspace::dkNone, /*showPaymentTerms=*/true, "", "");
  TSelectQuery query;
  query.SetObjectType(setup.SelectId);
  query.SetParameters(&setup.Params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FHiddenColumns = setup.Hidden;
  frame.SetColumnWidths(setup.Widths);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenList(benchmark::State& state) {
  PrepareStore();
  double opening = 0, bare = 0;
  int rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TInvoicesListWnd> list = OpenList();
    opening += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    rows = list->SelectResultFrame->GetVisibleRowCount();
    list.reset();
    bare += BareRefillMilliseconds();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["bare_refill_ms"] = bare / static_cast<double>(state.iterations());
  state.counters["opening_vs_bare_refill"] = opening / bare;
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The answer split plainly into compact fields: every value text appended to one buffer, the end
// of each cell noted; what the frame's refill is measured against.
std::size_t PlainSplit(const TSelectResult& result, std::string& buffer, std::vector<uint32_t>& ends) {
  buffer.clear();
  ends.clear();
  ends.reserve(static_cast<std::size_t>(result.RecordCount()) * result.ColumnCount());
  for (uint32_t r = 0; r < result.RecordCount(); ++r) {
    const TSelectRecord* record = result.RecordAt(r);
    for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
      if (const TSelectField* field = record->FieldAt(c)) buffer += field->Value();
      ends.push_back(static_cast<uint32_t>(buffer.size()));
    }
  }
  return ends.size();
}

// The window's query alone, as the list runs it: the select and its answer in the result.
double SelectAloneMilliseconds(TSelectQuery& query) {
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

// Opening the list beside its select alone, and the frame's refill (in the window, with its events)
// beside a plain split of the same answer into fields, all in the same iterations.
void BM_OpenListBesideSelect(benchmark::State& state) {
  PrepareStore();
  double opening = 0, select = 0, refill = 0, split = 0;
  int rows = 0;
  std::string buffer;
  std::vector<uint32_t> ends;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TInvoicesListWnd> list = OpenList();
    opening += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    rows = list->SelectResultFrame->GetVisibleRowCount();
    select += SelectAloneMilliseconds(*list->Query);
    const auto refillStart = std::chrono::steady_clock::now();
    list->RefillList();
    refill += Milliseconds(std::chrono::steady_clock::now() - refillStart);
    const auto splitStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainSplit(list->Query->FResult, buffer, ends));
    split += Milliseconds(std::chrono::steady_clock::now() - splitStart);
    list.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rows"] = rows;
  state.counters["select_ms"] = select / n;
  state.counters["refill_ms"] = refill / n;
  state.counters["plain_split_ms"] = split / n;
  state.counters["opening_vs_select"] = opening / select;
  state.counters["refill_vs_split"] = refill / split;
}
BENCHMARK(BM_OpenListBesideSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
