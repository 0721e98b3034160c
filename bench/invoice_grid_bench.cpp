// The item grid on an invoice of 2 000 lines over 5 VAT rates, in each calculation mode:
// loading it into the grid's rows beside formatting every cell of its lines once (counter
// "vs_formatting"), and an edit of the last line's quantity with the summary written anew beside
// computing the list's totals once (counter "vs_totals"). Each counter is the time of the first
// over the time of the second in the same run.
#include "core/base/locale_conv.h"
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/objects/data_object_factory.h"
#include "features/invoices/rules/products_grid.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace Qmdataspace;
using namespace tvx::grid;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 2000;
constexpr double kRates[] = {23, 8, 5, 0, -1};

struct TFixture {
  explicit TFixture(uint32_t mode) {
    RegisterQmDataObjectFactory();
    invoice.Data()->DocumentType.SetValue(1);
    invoice.InvoiceData()->CalcMode.SetValue(mode);
    for (int i = 0; i < kLines; ++i) {
      auto* line = static_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew());
      TProduct& product = *line->Product();
      product.Name.SetValue("Product " + std::to_string(i));
      product.Symbol.SetValue("S" + std::to_string(i % 97));
      product.UnitType.SetValue("szt");
      product.TaxRate.SetValue(kRates[i % 5]);
      product.CalcBy.SetValue(i % 2 ? pcbNet : pcbGross);
      product.NetPrice.SetValue(Currency::FromCents(101 + 37 * i));
      product.RecalcPrices();
      line->QuantityPart()->Value.SetValue(1 + i % 7 * 0.25);
    }
  }

  // Every cell text of every line as the grid shows it, once; their lengths summed.
  std::size_t FormatAllCells() const {
    const TRegularInvoiceRecordsList& records = *invoice.Records();
    std::size_t length = 0;
    for (uint32_t i = 0; i < records.Count(); ++i) {
      const TRegInvoiceRecordBase& line = *records.RecordAt(i);
      const TProduct& p = *line.Product();
      const int decimals = PriceDecimalsOf(p);
      length += p.Name.Value().size() + p.Symbol.Value().size() + p.UnitType.Value().size();
      length += line.QuantityPart()->ToText().size();
      length += PriceToStr(p.NetPrice.Value(), decimals).size() + PriceToStr(p.GrossPrice.Value(), decimals).size();
      length += TaxRateToText(p.TaxRate.Value(), true, false).size();
      length += CurrToStrLng(line.NetAmount(), 2, true, false).size();
      length += CurrToStrLng(line.GrossAmount(), 2, true, false).size();
    }
    return length;
  }

  TRegularInvoice invoice;
};

void BM_GridLoad(benchmark::State& state) {
  TFixture fixture(static_cast<uint32_t>(state.range(0)));
  TProductsGrid grid;
  grid.FCurrencies = [](uint32_t) { return std::optional<TCurrencySigns>(); };
  Clock::duration loadTime{}, formatTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    grid.SetObjectList(fixture.invoice.Records());
    grid.Reload();
    benchmark::DoNotOptimize(grid.RowCount());
    const Clock::time_point middle = Clock::now();
    std::size_t length = fixture.FormatAllCells();
    benchmark::DoNotOptimize(length);
    const Clock::time_point end = Clock::now();
    loadTime += middle - start;
    formatTime += end - middle;
  }
  state.counters["vs_formatting"] = formatTime.count() ? double(loadTime.count()) / double(formatTime.count()) : 0.0;
}

void BM_GridEditLastLine(benchmark::State& state) {
  TFixture fixture(static_cast<uint32_t>(state.range(0)));
  TProductsGrid grid;
  grid.FCurrencies = [](uint32_t) { return std::optional<TCurrencySigns>(); };
  grid.SetObjectList(fixture.invoice.Records());
  grid.Reload();
  const int row = grid.RowCount() - 1;
  const int column = grid.Columns().Indexes.Of(ckQuantity);
  Clock::duration editTime{}, totalsTime{};
  int step = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    grid.SetCellText(row, column, ++step % 2 ? "3" : "2");
    std::string summary = grid.Summary();
    benchmark::DoNotOptimize(summary);
    const Clock::time_point middle = Clock::now();
    TInvoiceTotals totals = fixture.invoice.Records()->Totals();
    benchmark::DoNotOptimize(totals);
    const Clock::time_point end = Clock::now();
    editTime += middle - start;
    totalsTime += end - middle;
  }
  state.counters["vs_totals"] = totalsTime.count() ? double(editTime.count()) / double(totalsTime.count()) : 0.0;
}

BENCHMARK(BM_GridLoad)
    ->Arg(ToNumber(icmFromNet))
    ->Arg(ToNumber(icmFromGross))
    ->Arg(ToNumber(icmMixed))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridEditLastLine)
    ->Arg(ToNumber(icmFromNet))
    ->Arg(ToNumber(icmFromGross))
    ->Arg(ToNumber(icmMixed))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
