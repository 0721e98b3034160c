// The interest notes list window over 10 000 interest notes of five records each with their
// payments (TVX_BENCH_INTEREST_NOTES to change it), stored beside the generated company's
// invoices: opening the list with its payment columns (the window, its query and its refill with
// the window's events) beside the result frame's refill of the same select without them. The
// counter gives the ratio the target speaks of: opening within 1.5x of the bare refill. Beside it
// the list's and the CSV list's select alone, read in place and through copies.
#include "company_generator.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/network/object_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "list_opening.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using tvx::bench::Milliseconds;

using tvx::queries::testing::TCompanyBuilder;
using tvx::queries::testing::TDocumentPlan;

std::size_t NoteCount() {
  const char* text = std::getenv("TVX_BENCH_INTEREST_NOTES");
  const long count = text ? std::atol(text) : 0;
  return count > 0 ? static_cast<std::size_t>(count) : 10000;
}

// Notes over three years, each of five late payments, most with one or two payments received.
void AddInterestNotes(Dbstorage::TDBStorage& storage, std::size_t count) {
  std::mt19937 random(20241201);
  TCompanyBuilder company(storage);
  for (int i = 0; i < 200; ++i)
    company.AddCustomer(
        {"Dłużnik " + std::to_string(i + 1), "ul. Krótka 1\r\n00-001 Warszawa", std::to_string(5260000000 + i)});
  const TDateTime start = EncodeDate(2021, 1, 1);
  const double days = 36 * 30.4;
  for (std::size_t i = 0; i < count; ++i) {
    TDocumentPlan plan;
    plan.Kind = Qmdataspace::dkInterestNote;
    plan.Issued = start + std::floor(days * static_cast<double>(i) / static_cast<double>(count));
    plan.Number = "NO/" + std::to_string(i + 1);
    plan.Customer = random() % company.CustomerCount();
    plan.Amount = Currency::FromCents(1000 + static_cast<int64_t>(random() % 500000));
    plan.TrackPayments = random() % 10 != 0;
    if (plan.TrackPayments)
      for (std::size_t p = random() % 3; p > 0; --p)
        plan.Payments.push_back({plan.Issued + random() % 20, Currency::FromCents(100 + random() % 5000)});
    plan.Adjust = [&random, &plan](Qmdataspace::TBasicDocument& document) {
      auto& note = dynamic_cast<Qmdataspace::TInterestNote&>(document);
      for (int r = 1; r < 5; ++r) {
        auto* record = dynamic_cast<Qmdataspace::TInterestNoteRecord*>(note.Records()->AddNew());
        record->DocumentSeqNo.SetValue(plan.Number + "/" + std::to_string(r));
        record->DocumentDate.SetValue(plan.Issued - 60 - r);
        record->PaymentMaturity.SetValue(plan.Issued - 45 - r);
        record->PaymentDate.SetValue(plan.Issued - 15 - r);
        record->Amount.SetValue(Currency::FromCents(1000 + static_cast<int64_t>(random() % 200000)));
      }
    };
    company.AddDocument(plan);
  }
}

void PrepareStore() {
  static const bool prepared = [] {
    AddInterestNotes(tvx::bench::GeneratedCompanyWithSelects(), NoteCount());
    Network::InstallObjectServices();
    Settings().SetShowPaymentTerms(true);
    // The advanced view's period tree starts at every period: the list shows every note.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

// The list window as the window manager opens it: its query, then its refill.
std::unique_ptr<TInterestNotesListWnd> OpenList() {
  auto list = std::make_unique<TInterestNotesListWnd>();
  list->RunQuery();
  list->RefillList();
  return list;
}

// The select run and refilled into a bare result frame with the list's columns: no caption, no
// drawing of overdue rows, no window events.
double BareRefillMilliseconds(const std::vector<std::string>& params) {
  TSelectQuery query;
  query.SetObjectType(ToNumber(siInterestNotesList));
  query.SetParameters(&params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FIdColumn = Queries::INTERESTNOTE_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  frame.FHiddenColumns.Include(Queries::INTERESTNOTE_ID);
  frame.FHiddenColumns.Include(INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION);
  frame.SetColumnWidths(tvx::vindication::InterestNotesColumnWidths(true));
  frame.FillColumnData(2, static_cast<int>(tvx::vindication::InterestNotesColumnCount(true)));
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenInterestNotesList(benchmark::State& state) {
  PrepareStore();
  // The list's own parameters, as its query sets them.
  const std::vector<std::string> params = OpenList()->Query->Parameters();
  tvx::bench::MeasureListOpening<TInterestNotesListWnd>(state, OpenList,
                                                        [&params] { return BareRefillMilliseconds(params); });
}
BENCHMARK(BM_OpenInterestNotesList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The select alone over every note, read in place or through a working copy of each note
// (argument 1: 0 in place, 1 the copies, the reading before): the list with its payment columns
// (argument 0: 0) or the CSV list of every record (1), in one run.
void BM_InterestNoteSelectsByReading(benchmark::State& state) {
  PrepareStore();
  const uint32_t select = ToNumber(state.range(0) ? siInterestNotesCsv : siInterestNotesList);
  const tvx::bench::TListReadingScope reading(state.range(1) != 0);
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(select, {"", "", "1"}));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_InterestNoteSelectsByReading)
    ->ArgNames({"csv", "copies"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return tvx::bench::RunWindowBenchmarks(argc, argv); }
