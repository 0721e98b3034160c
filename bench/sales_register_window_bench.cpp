// The VAT sales register window over the generated company, June 2022. Opening the window (select
// 44, select 103 of the documents left out for their currency, the rate texts and the refill)
// beside select 44 and a bare result frame's refill of its answer: the target is within 2x. The
// printed register's markup with its table of sums per rate beside the same markup without the
// table: within 1.5x. Both pairs are measured in the same iterations.
#include "company_generator.h"
#include "core/network/object_services.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/lists/base/result_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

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

// The benchmark shows no boxes.
class TSilentPrompter : public tvx::IPrompter {
public:
  bool Show(tvx::TPromptKind, const std::string&, const std::string&, const std::vector<std::string>&, bool) override {
    return true;
  }
};
TSilentPrompter Silent;

void PrepareStore() {
  static const bool prepared = [] {
    tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    RegisterSalesRegisterWindows();
    TNewSalesRegisterWnd& dialog = NewSalesRegisterWnd();
    dialog.RBMonth->setChecked(true);
    dialog.CBMonth->setCurrentIndex(5);
    dialog.EYearM->setValue(2022);
    return true;
  }();
  (void)prepared;
}

// The register as the window manager opens it.
template <class T = TSalesRegisterWnd>
std::unique_ptr<T> OpenRegister() {
  auto wnd = std::make_unique<T>();
  wnd->SetPrompter(Silent);
  wnd->RunQuery();
  wnd->RefillList();
  return wnd;
}

// Select 44 and a bare frame's refill of its answer, without the window.
double SelectAndBareRefillMilliseconds(const std::vector<std::string>& params) {
  TSelectQuery query;
  query.SetObjectType(ToNumber(siSalesRegister));
  query.SetParameters(&params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenRegister(benchmark::State& state) {
  PrepareStore();
  double opening = 0, bare = 0;
  int rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TSalesRegisterWnd> wnd = OpenRegister();
    opening += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    rows = wnd->SelectResultFrame->GetVisibleRowCount();
    const std::vector<std::string> params = wnd->Query->Parameters();
    wnd.reset();
    bare += SelectAndBareRefillMilliseconds(params);
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["select_and_bare_refill_ms"] = bare / static_cast<double>(state.iterations());
  state.counters["opening_vs_select_and_refill"] = opening / bare;
}
BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->Iterations(5);

// The register whose reports have no table of sums per rate.
class TRegisterWithoutRateTable : public TSalesRegisterWnd {
public:
  void AfterMakeTableScript(TTableScriptParams&) override {}
};

// The printed report's markup of every row and column (no dialog).
std::size_t MarkupLines(TSalesRegisterWnd& wnd) {
  std::vector<std::string> lines;
  wnd.MakePrintScript(lines);
  return lines.size();
}

void BM_PrintedReportWithRateTable(benchmark::State& state) {
  PrepareStore();
  std::unique_ptr<TSalesRegisterWnd> with = OpenRegister();
  std::unique_ptr<TRegisterWithoutRateTable> without = OpenRegister<TRegisterWithoutRateTable>();
  with->PrintDialog = nullptr;
  without->PrintDialog = nullptr;
  double withTable = 0, withoutTable = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MarkupLines(*with));
    withTable += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    const auto plainStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MarkupLines(*without));
    withoutTable += Milliseconds(std::chrono::steady_clock::now() - plainStart);
    state.ResumeTiming();
  }
  state.counters["rows"] = with->SelectResultFrame->GetVisibleRowCount();
  state.counters["without_table_ms"] = withoutTable / static_cast<double>(state.iterations());
  state.counters["with_vs_without_table"] = withTable / withoutTable;
}
BENCHMARK(BM_PrintedReportWithRateTable)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
