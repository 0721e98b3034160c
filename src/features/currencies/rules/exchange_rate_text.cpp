// Showing exchange rates; the bounds of rates and denominators.
#include "features/currencies/rules/exchange_rate_text.h"

#include "core/base/locale_conv.h"
#include "core/data/cached_tables.h"

namespace tvx::currencies {

bool IsUsableDenominator(const std::optional<uint32_t>& denominator) {
  return denominator && *denominator >= kMinDenominator && *denominator <= kMaxDenominator;
}

std::string ExchangeRateToStr(double rate) {
  return FloatToStrLng(rate, 4, /*useUserLocale=*/true, /*plusSign=*/false);
}

bool IsUsableRate(const std::optional<double>& rate) { return rate && *rate > 0; }

bool IsValidCurrencyId(uint32_t id) { return id != 0 && Qmdataspace::FindCurrency(id) != nullptr; }

} // namespace tvx::currencies
