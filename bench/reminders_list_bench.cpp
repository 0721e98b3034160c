// The reminders list window over 10 000 reminders and demands of 5 overdue items each, stored
// beside the generated company (100 000 invoice-family documents at full size). Opening the list
// (the window, its query and its refill with the window's events) beside the result frame's
// refill of the same select without them; the counter gives the ratio the target speaks of:
// opening within 1.5x of the bare refill. One untimed run first, so that the store's pages are
// in memory before anything is timed. Beside it the list's and the demands' CSV list's select
// alone, read in place and through copies.
#include "company_generator.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/network/object_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "list_opening.h"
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

using tvx::bench::Milliseconds;

constexpr uint32_t kRemindersSelect = 67;
constexpr std::size_t kReminders = 10000;

void PrepareStore() {
  static const bool prepared = [] {
    Dbstorage::TDBStorage& storage = tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    tvx::queries::testing::TCompanyBuilder company(storage);
    for (std::size_t i = 0; i < kReminders; ++i) {
      tvx::queries::testing::TDocumentPlan plan;
      plan.Kind = i % 3 == 0 ? Qmdataspace::dkPaymentDemand : Qmdataspace::dkPaymentReminder;
      plan.Number = "PZ/" + std::to_string(i + 1);
      plan.Issued = EncodeDate(2024, static_cast<uint16_t>(i % 12 + 1), static_cast<uint16_t>(i % 28 + 1));
      plan.Amount = Currency::FromCents(10000 + static_cast<int64_t>(i % 5000) * 100);
      plan.OverdueItems = 5;
      company.AddDocument(plan);
    }
    // The advanced view's period tree starts at every period: the list shows every document.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

// A list window of both kinds as the window manager opens it: its query, then its refill.
std::unique_ptr<TRemindersListWnd> OpenList() {
  auto list = std::make_unique<TRemindersListWnd>();
  list->DocumentTypeFrame->SetKind(Qmdataspace::dkNone);
  list->RunQuery();
  list->RefillList();
  return list;
}

// The select run and refilled into a bare result frame: no caption, no window events.
double BareRefillMilliseconds() {
  const std::vector<std::string> params{"0", "", ""};
  TSelectQuery query;
  query.SetObjectType(kRemindersSelect);
  query.SetParameters(&params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FIdColumn = Queries::REMINDER_ID;
  frame.FHiddenColumns.Include(Queries::REMINDER_ID);
  frame.FHiddenColumns.Include(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  frame.SetColumnWidths({0.11, 0.11, 0.26, 0.11, 0.11, 0.11, 0.08, 0.11});
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenRemindersList(benchmark::State& state) {
  PrepareStore();
  tvx::bench::MeasureListOpening<TRemindersListWnd>(state, OpenList, BareRefillMilliseconds);
}
BENCHMARK(BM_OpenRemindersList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The select alone over every reminder and demand, read in place or through a working copy of
// each (argument 1: 0 in place, 1 the copies, the reading before): the list (argument 0: 0) or
// the demands' CSV list of every item (1), in one run.
void BM_ReminderSelectsByReading(benchmark::State& state) {
  PrepareStore();
  const bool csv = state.range(0) != 0;
  const tvx::bench::TListReadingScope reading(state.range(1) != 0);
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(
                                 csv ? ToNumber(siDemandsCsv) : kRemindersSelect,
                                 csv ? std::vector<std::string>{"", "", "1"} : std::vector<std::string>{"0", "", ""}));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_ReminderSelectsByReading)
    ->ArgNames({"csv", "copies"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return tvx::bench::RunWindowBenchmarks(argc, argv); }
