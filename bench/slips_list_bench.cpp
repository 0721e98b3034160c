// The payment documents list window over the generated company's payment documents (20 000),
// all kinds. Opening the list (the window, its query and its refill with the window's events)
// beside the result frame's refill of the same select without them; selecting every row with the
// sums of its currency columns beside one plain pass adding the same columns. The counters give
// the ratios the targets speak of: opening within 1.5x of the bare refill, the sums within 3x of
// the pass.
#include "company_generator.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/network/object_services.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "features/payments/rules/slips_list_rules.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "list_opening.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using tvx::bench::Milliseconds;

void PrepareStore() {
  static const bool prepared = [] {
    tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    Settings().SetShowPaymentTerms(true);
    // The advanced view's period tree starts at every period: the list shows every document.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

// A list window of all kinds as the window manager opens it: its query, then its refill.
std::unique_ptr<TSlipsListWnd> OpenList() {
  auto list = std::make_unique<TSlipsListWnd>();
  list->DocumentTypeFrame->SetKind(Qmdataspace::dkNone);
  list->RunQuery();
  list->RefillList();
  return list;
}

// The select run and refilled into a bare result frame: no caption, no window events.
double BareRefillMilliseconds() {
  const tvx::paymentdocs::TSlipsListQuery setup = tvx::paymentdocs::SlipsListQuery(Qmdataspace::dkNone);
  const std::vector<std::string> params{"", "", "1"};
  TSelectQuery query;
  query.SetObjectType(setup.SelectId);
  query.SetParameters(&params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FHiddenColumns = tvx::paymentdocs::SlipsListHiddenColumns();
  frame.SetColumnWidths(tvx::paymentdocs::SlipsListColumnWidths());
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenSlipsList(benchmark::State& state) {
  PrepareStore();
  tvx::bench::MeasureListOpening<TSlipsListWnd>(state, OpenList, BareRefillMilliseconds);
}
BENCHMARK(BM_OpenSlipsList)->Unit(benchmark::kMillisecond)->Iterations(3);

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

void BM_SelectAllSlipsWithSums(benchmark::State& state) {
  PrepareStore();
  std::unique_ptr<TSlipsListWnd> list = OpenList();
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
BENCHMARK(BM_SelectAllSlipsWithSums)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return tvx::bench::RunWindowBenchmarks(argc, argv); }
