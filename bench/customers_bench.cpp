// The customer picker over 50 000 generated customers of the directory: each keystroke of a
// seven-letter name typed into the name box and deleted again (the filter, the visible rows and
// the selection), beside one case-folded substring pass over the names; and opening the picker
// (select 23 and the refill) beside select 23 alone. The counters give the slowest keystroke and
// the ratios the targets speak of: a keystroke under 20 ms and within 3x of the pass, opening
// within 1.5x of the select, and the select within 3x of its plain pass.
#include "company_generator.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/network/object_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_request.h"
#include "core/queries/customer_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_windows.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "plain_reading.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCustomers = 50000;
constexpr const char* kTypedName = "Nowicka";

const char* const kSurnames[] = {"Nowak",       "Kowalska",  "Wiśniewski", "Wójcik",    "Kamińska",
                                 "Lewandowski", "Zielińska", "Szymański",  "Woźniak",   "Dąbrowska",
                                 "Nowicka",     "Mazur",     "Krawczyk",   "Piotrowski"};
const char* const kFirms[] = {"Zakład", "Hurtownia", "Sklep", "Biuro", "Pracownia", "Firma Handlowa", "Usługi"};
const char* const kCities[] = {"Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk", "Szczecin", "Lublin"};

std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

// The program's store with the generated customers, the business classes and the executor.
void PrepareStore() {
  static const bool prepared = [] {
    tvx::bench::InstallBusinessClasses();
    Network::InstallObjectServices();
    Queries::InstallSelectExecutor();
    Dbstorage::ResetDBStorage();
    tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
    std::mt19937 random(20241215);
    for (std::size_t i = 0; i < kCustomers; ++i) {
      const std::string name = std::string(kFirms[random() % std::size(kFirms)]) + " " +
                               kSurnames[random() % std::size(kSurnames)] + " " + std::to_string(i);
      const std::string nip = std::to_string(1000000000 + random() % 900000000);
      builder.AddCustomer(
          {name, std::string("ul. Polna ") + std::to_string(i % 300) + "\n" + kCities[random() % std::size(kCities)],
           nip});
      Names().push_back(name);
    }
    return true;
  }();
  (void)prepared;
}

TCustomersPickWnd& Picker() {
  static TCustomersPickWnd* picker = [] {
    PrepareStore();
    RegisterCustomerWindows();
    return tvx::kit::CatalogWindowAs<TCustomersPickWnd>("TCustomersPickWnd");
  }();
  return *picker;
}

// Opens the picker: its select, then its refill; the milliseconds the refill took.
double OpenPicker(TCustomersPickWnd& picker) {
  picker.FSearchColumn = CUSTOMER_NAME;
  picker.SelectResultFrame->SetMultiSelect(false);
  picker.RunQuery();
  const auto start = std::chrono::steady_clock::now();
  picker.RefillList();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One pass over the names: each folded to lower case and searched for the folded text.
std::size_t FoldedSubstringPass(const std::string& folded) {
  std::size_t found = 0;
  for (const std::string& name : Names())
    if (LowerCaseLocale(name).find(folded) != std::string::npos) ++found;
  return found;
}

void BM_FoldedSubstringPass(benchmark::State& state) {
  PrepareStore();
  const std::string folded = LowerCaseLocale(std::string(kTypedName).substr(0, 3));
  for (auto _ : state) benchmark::DoNotOptimize(FoldedSubstringPass(folded));
}
BENCHMARK(BM_FoldedSubstringPass)->Unit(benchmark::kMillisecond);

// Each iteration types the name letter by letter and deletes it again: 14 keystrokes, each the
// filter, the visible rows and the selection of the first row as the user sees them.
void BM_PickerTypingKeystrokes(benchmark::State& state) {
  TCustomersPickWnd& picker = Picker();
  OpenPicker(picker);
  QLineEdit* edit = picker.NameFilter->GetFilterWnd()->EValue;
  const QString name = QString::fromUtf8(kTypedName);
  double slowest = 0, baseline = 1e9;
  int visibleAtFull = 0;
  std::size_t keystrokes = 0;
  const auto keystroke = [&](const QString& text) {
    const auto start = std::chrono::steady_clock::now();
    edit->setText(text);
    if (picker.SelectResultFrame->GetVisibleRowCount() > 0) picker.SelectResultFrame->SelectRow(0);
    slowest = std::max(slowest, Milliseconds(std::chrono::steady_clock::now() - start));
    ++keystrokes;
  };
  for (auto _ : state) {
    for (int n = 1; n <= name.size(); ++n) keystroke(name.left(n));
    visibleAtFull = picker.SelectResultFrame->GetVisibleRowCount();
    for (int n = static_cast<int>(name.size()) - 1; n >= 0; --n) keystroke(name.left(n));
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(FoldedSubstringPass(LowerCaseLocale(std::string(kTypedName).substr(0, 3))));
    baseline = std::min(baseline, Milliseconds(std::chrono::steady_clock::now() - start));
    state.ResumeTiming();
  }
  state.counters["keystrokes"] = static_cast<double>(keystrokes);
  state.counters["slowest_keystroke_ms"] = slowest;
  state.counters["substring_pass_ms"] = baseline;
  state.counters["slowest_vs_pass"] = slowest / baseline;
  state.counters["visible_at_full_name"] = visibleAtFull;
}
BENCHMARK(BM_PickerTypingKeystrokes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Select 23 as the picker runs it (the request and its result), with the store's part of it.
double SelectQueryMilliseconds() {
  TSelectQuery query;
  query.SetObjectType(kCustomersPickSelect);
  const std::vector<std::string> parameters{"0"};
  query.SetParameters(&parameters);
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

// Select 23 alone, and in the same iterations its plain pass: the same four columns formatted
// as text straight from the stored customers into the buffer a select writes, with nothing else
// copied.
void BM_Select23Alone(benchmark::State& state) {
  PrepareStore();
  double select = 0, plain = 0;
  std::size_t values = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      TSelectRequest request;
      request.SelectId = kCustomersPickSelect;
      request.Params = {"0"};
      Dbstorage::DBStorage().ExecuteSelect(request);
      benchmark::DoNotOptimize(request.Values.Text().data());
      values = request.Values.size();
    }
    select += Milliseconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    const auto plainStart = std::chrono::steady_clock::now();
    {
      TSelectValues texts;
      benchmark::DoNotOptimize(tvx::bench::PlainCustomersList(Dbstorage::DBStorage(), texts));
    }
    plain += Milliseconds(std::chrono::steady_clock::now() - plainStart);
    state.ResumeTiming();
  }
  state.counters["values"] = static_cast<double>(values);
  state.counters["plain_pass_ms"] = plain / static_cast<double>(state.iterations());
  state.counters["select_vs_plain"] = select / plain;
}
BENCHMARK(BM_Select23Alone)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening: the picker's select and refill; beside it, in the same iterations, the select alone.
void BM_OpenPicker(benchmark::State& state) {
  TCustomersPickWnd& picker = Picker();
  double opening = 0, select = 0, refill = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    refill += OpenPicker(picker);
    opening += Milliseconds(std::chrono::steady_clock::now() - start);
    benchmark::DoNotOptimize(picker.SelectResultFrame->GetVisibleRowCount());
    state.PauseTiming();
    select += SelectQueryMilliseconds();
    state.ResumeTiming();
  }
  state.counters["rows"] = picker.SelectResultFrame->GetVisibleRowCount();
  state.counters["select_23_ms"] = select / static_cast<double>(state.iterations());
  state.counters["refill_ms"] = refill / static_cast<double>(state.iterations());
  state.counters["opening_vs_select"] = opening / select;
}
BENCHMARK(BM_OpenPicker)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tvx::kit::DestroyCatalogWindows();
  return 0;
}
