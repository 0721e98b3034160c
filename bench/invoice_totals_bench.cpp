// The totals and per-rate values of an invoice of 2 000 lines over 5 VAT rates with a second
// currency, in each calculation mode, beside one pass that only computes each line's six amounts.
// The counter "vs_line_pass" is the time of the totals over the time of that pass in the same run.
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Qmdataspace;

constexpr int kLines = 2000;
constexpr double kRates[] = {23, 8, 5, 0, -1};

struct TFixture {
  explicit TFixture(uint32_t mode) {
    RegisterQmDataObjectFactory();
    invoice.InvoiceData()->CalcMode.SetValue(mode);
    TBasicDocumentData& header = *invoice.Data();
    header.BaseCurrency.SetValue(1);
    header.RecalcCurrency.SetValue(2);
    header.RecalcBetweenCurrencies.SetValue(true);
    header.ExchangeRate.SetValue(4.3217);
    header.RecalcMode.SetValue(rmFromGross);
    for (int i = 0; i < kLines; ++i) {
      auto* line = static_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew());
      TProduct& product = *line->Product();
      product.TaxRate.SetValue(kRates[i % 5]);
      product.CalcBy.SetValue(i % 2 ? pcbNet : pcbGross);
      product.NetPrice.SetValue(Currency::FromCents(101 + 37 * i));
      product.RecalcPrices();
      line->QuantityPart()->Value.SetValue(1 + i % 7 * 0.25);
    }
  }

  // Each line's six amounts, summed so that nothing is optimised away.
  Currency LinePass() const {
    const TRegularInvoiceRecordsList& records = *invoice.Records();
    const TCalcMode mode = records.CalcMode();
    const TSecondCurrency second = TSecondCurrency::Of(&invoice);
    Currency sum;
    for (uint32_t i = 0; i < records.Count(); ++i) {
      const TLineAmounts a = records.RecordAt(i)->Amounts(mode, second);
      sum += a.Net + a.Tax + a.Gross + a.Net2 + a.Tax2 + a.Gross2;
    }
    return sum;
  }

  TRegularInvoice invoice;
};

void BM_InvoiceTotals(benchmark::State& state) {
  TFixture fixture(static_cast<uint32_t>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  Clock::duration totalsTime{}, lineTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    TInvoiceTotals totals = fixture.invoice.Records()->Totals();
    benchmark::DoNotOptimize(totals);
    const Clock::time_point middle = Clock::now();
    Currency sum = fixture.LinePass();
    benchmark::DoNotOptimize(sum);
    const Clock::time_point end = Clock::now();
    totalsTime += middle - start;
    lineTime += end - middle;
  }
  state.counters["vs_line_pass"] = lineTime.count() ? double(totalsTime.count()) / double(lineTime.count()) : 0.0;
}

BENCHMARK(BM_InvoiceTotals)
    ->Arg(ToNumber(icmFromNet))
    ->Arg(ToNumber(icmFromGross))
    ->Arg(ToNumber(icmMixed))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
