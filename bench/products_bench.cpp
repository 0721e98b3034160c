// The products filter and the products picker over 20 000 generated product names, a tenth of
// them case variants of others: the filter's case reduction of the column's values beside
// sorting the names in the Polish order; each keystroke of a free-text search typed into the
// filter and deleted again (the refilter of a 20 000-row list) beside one folded substring pass
// over the column; and the same keystrokes in the picker's name search over 20 000 stored
// products. The counters give the slowest keystroke and the ratios the targets speak of: under
// 20 ms and within 3x of the sort or the pass.
#include "company_generator.h"
#include "core/base/locale_conv.h"
#include "core/network/object_services.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/product_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/windows/product_windows.h"
#include "features/products/windows/products_pick_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/result_rows.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/products_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kProducts = 20000;
constexpr uint32_t kProductsColumn = 1877; // the invoices list's product names
// This is also the first of kKinds, so about a twelfth of the freshly composed names begin with it
// and the search has matches at every length.
constexpr const char* kTyped = "Papier";

// Several words hold Polish letters, so case folding and collation have to deal with multi-byte
// characters as well as ASCII.
const char* const kKinds[] = {"Papier", "Długopis", "Zeszyt", "Ołówek", "Segregator", "Koperta",
                              "Teczka", "Zszywacz", "Toner",  "Śruba",  "Łącznik",    "Żarówka"};
const char* const kTraits[] = {"biały", "czarny", "A4", "A5", "ekologiczny", "mały", "duży", "żółty"};

// Every tenth name is an earlier name in capitals or capitalised otherwise.
const std::vector<std::string>& Names() {
  // Built on the first call and shared by every benchmark here. The fixed seed gives the same
  // names in each run, so timings refer to the same data.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    std::mt19937 random(20261215);
    for (std::size_t i = 0; i < kProducts; ++i) {
      if (i % 10 == 9) {
        // The first index to get here is 9, so the list is never empty for the modulo. The
        // reference points into the list, and the new string is complete before push_back can move
        // the elements. The name picked may itself be a derived one.
        const std::string& earlier = list[random() % list.size()];
        list.push_back(i % 20 == 9 ? LowerCaseLocale(earlier) : std::string("X") + earlier.substr(1));
        continue;
      }
      // The index at the end keeps these names distinct from one another even when kind and trait
      // repeat.
      list.push_back(std::string(kKinds[random() % std::size(kKinds)]) + " " + kTraits[random() % std::size(kTraits)] +
                     " " + std::to_string(i));
    }
    return list;
  }();
  return names;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The names are fetched and copied before the clock starts. The time covers building one collation
// key per name and sorting the keys, whose plain string order stands for the locale's order.
double SortMilliseconds() {
  std::vector<std::string> names = Names();
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& n : names) keys.push_back(CollationKey(n));
  std::sort(keys.begin(), keys.end());
  benchmark::DoNotOptimize(keys.data());
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

// The benchmark's own time also includes the copy of the names, which the value returned by
// SortMilliseconds leaves out.
void BM_SortNames(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SortMilliseconds());
}
BENCHMARK(BM_SortNames)->Unit(benchmark::kMillisecond);

void BM_CaseReduction(benchmark::State& state) {
  double slowest = 0, fastest = 1e9, sort = 1e9;
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    entries = CaseDistinctValues(Names()).size();
    const double took = Milliseconds(std::chrono::steady_clock::now() - start);
    slowest = std::max(slowest, took);
    fastest = std::min(fastest, took);
    // The sort runs after each reduction but outside the benchmark's time, so both are measured
    // under similar conditions.
    state.PauseTiming();
    sort = std::min(sort, SortMilliseconds());
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["slowest_ms"] = slowest;
  state.counters["fastest_ms"] = fastest;
  state.counters["sort_ms"] = sort;
  // Compares the best time of each, which dampens outside disturbance: 12 ms against 10 ms gives
  // 1.2.
  state.counters["fastest_vs_sort"] = fastest / sort;
}
BENCHMARK(BM_CaseReduction)->Unit(benchmark::kMillisecond)->Iterations(5);

// The argument must already be in lower case, since only the names are folded here. They are
// folded anew on each call, so that cost belongs to the pass.
std::size_t FoldedSubstringPass(const std::string& folded) {
  std::size_t found = 0;
  for (const std::string& name : Names())
    if (LowerCaseLocale(name).find(folded) != std::string::npos) ++found;
  return found;
}

// Searches for the first three letters of kTyped, folded to "pap". Cutting by bytes is right here
// because the word is plain ASCII.
double PassMilliseconds() {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(FoldedSubstringPass(LowerCaseLocale(std::string(kTyped).substr(0, 3))));
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

// A list of 20 000 rows whose one column holds the names.
class TNamesQuery : public TSelectQuery {
public:
  // Clearing first keeps a repeated run from adding the names twice. The column carries the id
  // that the filter is later attached to.
  void Run(int) override {
    FResult.Clear();
    FResult.InsertColumn(0, kProductsColumn, ctVarchar, "Pozycje");
    for (const std::string& name : Names()) FResult.AddRecord()->AddField(name);
  }
};

// Types the text letter by letter into the edit and deletes it again; the slowest keystroke, each
// timed with what `after` does.
struct TKeystrokes {
  // Slowest is a maximum and starts at 0, while Pass is a minimum and starts high. One object is
  // passed through all iterations, so both cover the whole benchmark.
  double Slowest = 0;
  double Pass = 1e9;
  std::size_t Count = 0;
};
template <class Set>
void TypeAndDelete(benchmark::State& state, const Set& set, TKeystrokes& k) {
  const QString typed = QString::fromUtf8(kTyped);
  const auto keystroke = [&](const QString& text) {
    const auto start = std::chrono::steady_clock::now();
    set(text);
    k.Slowest = std::max(k.Slowest, Milliseconds(std::chrono::steady_clock::now() - start));
    ++k.Count;
  };
  // Each call sets the whole text so far. Six letters give lengths 1 to 6, then 5 down to 0:
  // twelve keystrokes per iteration, ending with an empty text, so the next iteration starts from
  // the same state.
  for (int n = 1; n <= typed.size(); ++n) keystroke(typed.left(n));
  for (int n = static_cast<int>(typed.size()) - 1; n >= 0; --n) keystroke(typed.left(n));
  // The comparison pass is kept out of the benchmark's time.
  state.PauseTiming();
  k.Pass = std::min(k.Pass, PassMilliseconds());
  state.ResumeTiming();
}

// Sets the slowest keystroke against the fastest pass, the strictest pairing: 9 ms against 3 ms
// gives 3. Pass holds a real time only after at least one TypeAndDelete.
void Report(benchmark::State& state, const TKeystrokes& k) {
  state.counters["keystrokes"] = static_cast<double>(k.Count);
  state.counters["slowest_keystroke_ms"] = k.Slowest;
  state.counters["substring_pass_ms"] = k.Pass;
  state.counters["slowest_vs_pass"] = k.Slowest / k.Pass;
}

void BM_FilterFreeTextKeystrokes(benchmark::State& state) {
  TNamesQuery query;
  query.SetOrderMode(0);
  query.Execute();
  TSelectResultRows rows;
  // The rows keep a pointer to the query, which is declared earlier and therefore destroyed later.
  rows.FQuery = &query;
  TProductsFilterFrame frame;
  TProductsFilterWnd& filter = *frame.GetFilterWnd();
  rows.AttachFilter(kProductsColumn, fkText, &filter, 0);
  filter.SetFreeTextMode(true);
  filter.SetActive(true);
  // The rows are filled only once the filter is attached, in free-text mode and active, so none of
  // this setup falls into a timed keystroke.
  rows.RefillFromResult();
  TKeystrokes k;
  for (auto _ : state)
    TypeAndDelete(
        state, [&](const QString& text) { filter.CBDictionary->setEditText(text); }, k);
  // The last keystroke left the text empty, so this is the row count for an empty search.
  state.counters["rows"] = static_cast<double>(rows.GetVisibleRowCount());
  Report(state, k);
}
BENCHMARK(BM_FilterFreeTextKeystrokes)->Unit(benchmark::kMillisecond)->Iterations(5);

// The static initialiser fills the store once per process, however often the benchmark function is
// entered. Classes and services are installed before the store is reset and filled.
void PrepareStore() {
  static const bool prepared = [] {
    tvx::bench::InstallBusinessClasses();
    Network::InstallObjectServices();
    Queries::InstallSelectExecutor();
    Dbstorage::ResetDBStorage();
    tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
    for (const std::string& name : Names()) {
      tvx::queries::testing::TProductPlan plan;
      plan.Name = name;
      builder.AddProduct(plan);
    }
    return true;
  }();
  (void)prepared;
}

void BM_PickerNameKeystrokes(benchmark::State& state) {
  PrepareStore();
  RegisterProductWindows();
  // The window is not deleted here; main destroys the catalog's windows after the benchmarks have
  // run.
  auto* picker = tvx::kit::CatalogWindowAs<TProductsPickWnd>("TProductsPickWnd");
  picker->FDocumentKind = Qmdataspace::dkVatInvoice;
  picker->RunQuery();
  picker->RefillList();
  QLineEdit* edit = picker->NameFilter->GetFilterWnd()->EValue;
  TKeystrokes k;
  for (auto _ : state)
    TypeAndDelete(
        state,
        [&](const QString& text) {
          edit->setText(text);
          // Selecting the first row is part of the timed keystroke. The check covers a text that
          // leaves no rows.
          if (picker->SelectResultFrame->GetVisibleRowCount() > 0) picker->SelectResultFrame->SelectRow(0);
        },
        k);
  // Counts the records of the query result rather than the visible rows.
  state.counters["rows"] = static_cast<double>(picker->Query->FResult.RecordCount());
  Report(state, k);
}
BENCHMARK(BM_PickerNameKeystrokes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is built, so this must come first. A value
  // already set is kept; otherwise the benchmarks run without a display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Widgets must go while the application object still exists, and that object is destroyed only
  // when main returns.
  tvx::kit::DestroyCatalogWindows();
  return 0;
}
