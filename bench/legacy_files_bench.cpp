// Reading an old "invoices.dat" of 65 535 invoices, each naming a currency code that no currency
// has, so that every one makes a substitute currency: the look-up by code must not grow with the
// substitutes (a linear search would need 2·10⁹ comparisons; the target is below a second).
#include "features/legacy/rules/legacy_files.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Put(std::string& bytes, const void* value, std::size_t size) {
  bytes.append(static_cast<const char*>(value), size);
}
void Text(std::string& bytes, const std::string& text) {
  const auto length = static_cast<std::uint16_t>(text.size());
  Put(bytes, &length, 2);
  bytes += text;
}
template <typename T>
void Value(std::string& bytes, T value) {
  Put(bytes, &value, sizeof(T));
}

// The invoices in the "QM180KWZ08" layout, without lines.
std::string InvoicesFile(int count) {
  std::string bytes;
  Text(bytes, "QM180KWZ08");
  Value<std::uint16_t>(bytes, static_cast<std::uint16_t>(count));
  bytes.append(8, '\0');
  const std::string empty;
  for (int i = 0; i < count; ++i) {
    Value<std::uint8_t>(bytes, 1);
    Text(bytes, "FV " + std::to_string(i));
    Value<double>(bytes, 39448);
    Text(bytes, empty);
    Text(bytes, empty);
    Value<std::uint8_t>(bytes, 0);
    Value<std::uint8_t>(bytes, 0);
    Value<double>(bytes, 39448);
    Text(bytes, empty);
    Text(bytes, "X" + std::to_string(i)); // an unknown currency code
    Value<std::uint8_t>(bytes, 0);
    Value<std::int64_t>(bytes, 10000);
    Value<std::int32_t>(bytes, 1);
    Value<std::uint8_t>(bytes, 0);
    Value<std::int32_t>(bytes, 0);
    Value<std::uint8_t>(bytes, 0);
    Value<double>(bytes, 0);
    Value<std::uint8_t>(bytes, 0);
    for (int n = 0; n < 3; ++n) Value<std::int32_t>(bytes, -1);
    for (int party = 0; party < 2; ++party) {
      for (int t = 0; t < 10; ++t) Text(bytes, empty);
      Value<double>(bytes, 36526);
      Value<std::uint8_t>(bytes, 1);
      Text(bytes, empty);
      Text(bytes, empty);
      Value<double>(bytes, 0);
    }
    Value<double>(bytes, 39448);
    Value<std::uint8_t>(bytes, 0);
    Value<std::uint8_t>(bytes, 0); // payment terms
    Value<double>(bytes, 39448);
    Value<std::uint8_t>(bytes, 0);
    Value<std::uint8_t>(bytes, 0);
    for (int flag = 0; flag < 4; ++flag) Value<std::uint8_t>(bytes, 0);
    Value<std::uint16_t>(bytes, 0); // no lines
  }
  return bytes;
}

void LoadInvoices(benchmark::State& state, const std::string& file) {
  TLegacy_CurrencyContainer currencies;
  TLegacy_InvoiceContainer invoices;
  TLegacy_GlobalContainersScope scope(&invoices, &currencies, nullptr, nullptr);
  currencies.SetDefault();
  invoices.LoadFromBytes(file);
  if (currencies.Count() != 15 + 65535) state.SkipWithError("not every code made a substitute");
  benchmark::DoNotOptimize(invoices.Count());
}

void BM_UnknownCurrencies(benchmark::State& state) {
  const std::string file = InvoicesFile(65535);
  // One untimed load first: a fresh process pays for touching its ~170 MB for the first time (some
  // 47 000 page faults, slow on a virtual machine), which is not the reader's work.
  LoadInvoices(state, file);
  for (auto _ : state) LoadInvoices(state, file);
}
BENCHMARK(BM_UnknownCurrencies)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
