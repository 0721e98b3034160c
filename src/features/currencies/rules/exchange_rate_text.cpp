// Reading and showing exchange rates and denominators.
#include "features/currencies/rules/exchange_rate_text.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/data/cached_tables.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tvx::currencies {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<double> StrToExchangeRate(std::string_view text) {
  // The digits with their marks in order; a "-" counts only before the first digit.
  std::string kept;
  bool negative = false;
  bool digitSeen = false;
  int dots = 0;
  int commas = 0;
  char lastMark = 0;
  for (const char c : text) {
    if (IsDigit(c)) {
      digitSeen = true;
      kept += c;
    } else if (c == '.' || c == ',') {
      (c == '.' ? dots : commas)++;
      lastMark = c;
      kept += c;
    } else if (c == '-' && !digitSeen) {
      negative = true;
    }
  }
  if (!digitSeen) return std::nullopt;
  // With both marks the one typed last is the decimal point and must stand once.
  const char decimal = lastMark;
  if (decimal != 0 && (decimal == '.' ? dots : commas) > 1) return std::nullopt;
  std::string number;
  for (const char c : kept) {
    if (IsDigit(c))
      number += c;
    else if (c == decimal)
      number += '.';
  }
  // Digits beyond a double's range are no rate.
  double read = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), read, std::chars_format::fixed);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(read)) return std::nullopt;
  const double value = RoundToDecimals(read, 4);
  return negative ? -value : value;
}

std::optional<uint32_t> StrToDenominator(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > kMaxDenominator) return std::nullopt;
  }
  if (value < kMinDenominator) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::string ExchangeRateToStr(double rate) {
  return FloatToStrLng(rate, 4, /*useUserLocale=*/true, /*plusSign=*/false);
}

bool IsUsableRate(const std::optional<double>& rate) { return rate && *rate > 0; }

bool IsValidCurrencyId(uint32_t id) { return id != 0 && Qmdataspace::FindCurrency(id) != nullptr; }

} // namespace tvx::currencies
