// The inventory documents list window over the generated company with 20 000 goods notes added,
// the four kinds in turn, all issued in 2024. Opening the list on all kinds (the window, select 82
// with the accepted column's display texts, and its refill with the window's events) beside the
// result frame's refill of the same select without them. One untimed opening comes first: the
// first run pays the page faults of the store's growth. The counter gives the ratio the target
// speaks of: opening within 1.5x of the bare refill.
#include "company_generator.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/network/object_services.h"
#include "core/objects/select_query.h"
#include "core/objects/select_request.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/inventory/rules/inventory_list_rules.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/inventory/windows/inventory_frames.h"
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

constexpr std::size_t kNotes = 20000;

void AddGoodsNotes(Dbstorage::TDBStorage& storage) {
  tvx::queries::testing::TCompanyBuilder company(storage);
  std::vector<std::size_t> customers;
  for (int i = 0; i < 50; ++i)
    customers.push_back(
        company.AddCustomer({"Magazyn " + std::to_string(i + 1), "ul. Składowa " + std::to_string(i + 1), ""}));
  std::vector<std::size_t> products;
  for (int i = 0; i < 40; ++i)
    products.push_back(company.AddProduct(
        {"Towar magazynowy " + std::to_string(i + 1), "szt.", Currency::FromCents(1000 + 37 * i), 23, 2, false, 1e6}));
  const Qmdataspace::TDocumentKind kinds[] = {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsReceivedNote,
                                              Qmdataspace::dkGoodsDispatchedNoteCorrection,
                                              Qmdataspace::dkGoodsReceivedNoteCorrection};
  for (std::size_t i = 0; i < kNotes; ++i) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kinds[i % 4];
    plan.Number = "M/" + std::to_string(i + 1) + "/2024";
    plan.Issued = EncodeDate(2024, static_cast<uint16_t>(1 + i % 12), static_cast<uint16_t>(1 + i % 28));
    plan.Customer = customers[i % customers.size()];
    const double sign = plan.Kind == Qmdataspace::dkGoodsDispatchedNoteCorrection ||
                                plan.Kind == Qmdataspace::dkGoodsReceivedNoteCorrection
                            ? -1
                            : 1;
    plan.Lines = {{products[i % products.size()], sign * static_cast<double>(1 + i % 9)},
                  {products[(i * 7 + 3) % products.size()], sign * 2}};
    plan.Accepted = i % 3 == 0;
    company.AddDocument(plan);
  }
}

void PrepareStore() {
  static const bool prepared = [] {
    Dbstorage::TDBStorage& storage = tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    AddGoodsNotes(storage);
    // The advanced view's period tree starts at every period: the list shows every note, and the
    // notes all fall in 2024.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

std::unique_ptr<TInventoryDocumentsListWnd> OpenList() {
  auto list = std::make_unique<TInventoryDocumentsListWnd>();
  list->DocumentTypeFrame->SetDocumentKind(Qmdataspace::dkNone);
  list->RunQuery();
  list->RefillList();
  return list;
}

// Select 82 for 2024 run and refilled into a bare result frame: no texts, no caption, no events.
double BareRefillMilliseconds() {
  const std::vector<std::string> params{"2024-01-01", "2024-12-31"};
  TSelectQuery query;
  query.SetObjectType(tvx::inventory::InventoryListSelect(Qmdataspace::dkNone));
  query.SetParameters(&params);
  TSelectResultFrame frame;
  frame.FQuery = &query;
  for (const uint32_t column :
       {static_cast<uint32_t>(Queries::LISTED_OBJECT_TYPE), 1591u, 1595u, static_cast<uint32_t>(1792)})
    frame.FHiddenColumns.Include(column);
  frame.SetColumnWidths(tvx::inventory::InventoryListWidths(Qmdataspace::dkNone));
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenInventoryDocumentsList(benchmark::State& state) {
  PrepareStore();
  tvx::bench::MeasureListOpening<TInventoryDocumentsListWnd>(state, OpenList, BareRefillMilliseconds);
}
BENCHMARK(BM_OpenInventoryDocumentsList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The select alone over every note of 2024; argument 0: read in place, 1: every document through a
// working copy (the reading before).
void BM_InventoryDocumentsSelect(benchmark::State& state) {
  PrepareStore();
  const tvx::bench::TListReadingScope reading(state.range(0) != 0);
  for (auto _ : state) {
    TSelectRequest request;
    request.SelectId = tvx::inventory::InventoryListSelect(Qmdataspace::dkNone);
    request.Params = {"2024-01-01", "2024-12-31"};
    Dbstorage::DBStorage().ExecuteSelect(request);
    benchmark::DoNotOptimize(request.Values.size());
  }
}
BENCHMARK(BM_InventoryDocumentsSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return tvx::bench::RunWindowBenchmarks(argc, argv); }
