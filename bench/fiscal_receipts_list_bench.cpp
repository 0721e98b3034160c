// The fiscal receipts list window over 100 000 fiscal receipts (TVX_BENCH_RECEIPTS to change it),
// stored beside the generated company's invoices: opening the list (the window, its query, its
// sort by number and its refill with the window's events) beside the result frame's refill of the
// same select without them. The counter gives the ratio the target speaks of: opening within
// 1.5x of the bare refill.
#include "company_generator.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/network/object_services.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_request.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"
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

std::size_t ReceiptCount() {
  const char* text = std::getenv("TVX_BENCH_RECEIPTS");
  const long count = text ? std::atol(text) : 0;
  return count > 0 ? static_cast<std::size_t>(count) : 100000;
}

// Receipts of one to four lines over three years, nine in ten printed on the device.
void AddFiscalReceipts(Dbstorage::TDBStorage& storage, std::size_t count) {
  std::mt19937 random(20241117);
  TCompanyBuilder company(storage);
  company.AddCustomer({"Klient detaliczny", "", ""}, /*listed=*/false);
  const double rates[] = {23, 8, 5, 0};
  for (int i = 0; i < 40; ++i) {
    tvx::queries::testing::TProductPlan product;
    product.Name = "Towar fiskalny " + std::to_string(i + 1);
    product.NetPrice = Currency::FromCents(100 + static_cast<int64_t>(random() % 20000));
    product.TaxRate = rates[i % std::size(rates)];
    product.Fiscal = true;
    company.AddProduct(product);
  }
  const TDateTime start = EncodeDate(2021, 1, 1);
  const double days = 36 * 30.4;
  for (std::size_t i = 0; i < count; ++i) {
    TDocumentPlan plan;
    plan.Kind = Qmdataspace::dkFiscalReceipt;
    plan.Issued = start + std::floor(days * static_cast<double>(i) / static_cast<double>(count));
    plan.Number = "PF/" + std::to_string(i + 1);
    plan.Printed = random() % 10 != 0;
    const std::size_t lines = 1 + random() % 4;
    for (std::size_t l = 0; l < lines; ++l)
      plan.Lines.push_back({random() % company.ProductCount(), static_cast<double>(1 + random() % 5)});
    company.AddDocument(plan);
  }
}

void PrepareStore() {
  static const bool prepared = [] {
    AddFiscalReceipts(tvx::bench::GeneratedCompanyWithSelects(), ReceiptCount());
    Network::InstallObjectServices();
    // The advanced view's period tree starts at every period: the list shows every receipt.
    XDI().SetMode(xmMDI);
    return true;
  }();
  (void)prepared;
}

// The list window as the window manager opens it: its query (with its sort), then its refill.
std::unique_ptr<TFiscalReceiptsListWnd> OpenList() {
  auto list = std::make_unique<TFiscalReceiptsListWnd>();
  list->RunQuery();
  list->RefillList();
  return list;
}

// The select run and refilled into a bare result frame: no sort, no caption, no drawing of the
// printed mark, no window events.
double BareRefillMilliseconds(const std::vector<std::string>& params) {
  TSelectQuery query;
  query.SetObjectType(ToNumber(siFiscalReceiptsList));
  query.SetParameters(&params);
  // The list's own frame settings: the same columns shown, hidden and sized.
  TSelectResultFrame frame;
  frame.FQuery = &query;
  frame.FIdColumn = frcId;
  frame.FShowIdColumn = false;
  for (uint32_t column : {frcId, frcProducts, frcDateOfIssue}) frame.FHiddenColumns.Include(column);
  frame.FillColumnData(2, 7);
  frame.SetColumnWidths({0.1, 0.2, 0.15, 0.15, 0.15, 0.1, 0.15});
  frame.FLocalSort = true;
  const auto start = std::chrono::steady_clock::now();
  query.Execute();
  frame.RefillFromResult();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

void BM_OpenFiscalReceiptsList(benchmark::State& state) {
  PrepareStore();
  // The list's own parameters, as its query sets them.
  const std::vector<std::string> params = OpenList()->Query->Parameters();
  tvx::bench::MeasureListOpening<TFiscalReceiptsListWnd>(state, OpenList,
                                                         [&params] { return BareRefillMilliseconds(params); });
}
BENCHMARK(BM_OpenFiscalReceiptsList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The select alone over every receipt; argument 0: read in place, 1: every document through a
// working copy (the reading before).
void BM_FiscalReceiptsSelect(benchmark::State& state) {
  PrepareStore();
  const tvx::bench::TListReadingScope reading(state.range(0) != 0);
  for (auto _ : state) {
    TSelectRequest request;
    request.SelectId = ToNumber(siFiscalReceiptsList);
    request.Params = {"", ""};
    Dbstorage::DBStorage().ExecuteSelect(request);
    benchmark::DoNotOptimize(request.Values.size());
  }
}
BENCHMARK(BM_FiscalReceiptsSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return tvx::bench::RunWindowBenchmarks(argc, argv); }
