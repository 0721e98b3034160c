// Reloading the smart list in grid mode as the embedded object list does: inside BeginUpdate and
// EndUpdate with AutoArrange off and the rows stacked once. Compare the time per row of 200 and
// 2 000 rows: it should grow at most twofold.
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

QApplication& App() {
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "tvx_bench_kit";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

void Reload(TSmartListView& view, int rows) {
  view.BeginUpdate();
  view.AutoArrange = false;
  view.Clear();
  for (int i = 0; i < rows; ++i) {
    TSmartListItem* item = view.Items().Add();
    for (int c = 0; c < view.Columns().Count(); ++c)
      item->SetValues(c, c % 2 ? TSmartValue(static_cast<double>(i * c)) : TSmartValue("wiersz " + std::to_string(i)));
  }
  view.AutoArrange = true;
  view.Arrange();
  view.EndUpdate();
}

void BM_ReloadGrid(benchmark::State& state) {
  App();
  QWidget host;
  host.resize(800, 600);
  auto* view = new TSmartListView(&host);
  view->resize(800, 600);
  view->SetNavigationMode(nmGrid);
  for (int c = 0; c < 8; ++c) view->Columns().Add()->SetDataType(c % 2 ? dtFloat : dtStr);
  host.show();
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) Reload(*view, rows);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReloadGrid)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
