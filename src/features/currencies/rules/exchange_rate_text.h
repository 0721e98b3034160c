// Showing exchange rates as the rate edits hold them, the bounds of a denominator, and the test
// whether a currency id names a stored currency.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::currencies {

// The bounds of a denominator, which the document stores as a signed 32-bit number.
inline constexpr uint32_t kMinDenominator = 1;
inline constexpr uint32_t kMaxDenominator = 2147483647;
// Whether a denominator read is one: kMinDenominator..kMaxDenominator.
bool IsUsableDenominator(const std::optional<uint32_t>& denominator);
// A rate as the edits show it: 4 decimals in the user's number format.
std::string ExchangeRateToStr(double rate);
// A rate usable in conversions: read and above 0.
bool IsUsableRate(const std::optional<double>& rate);

// True when the cached currency table holds a currency with the id (ids may have gaps after a
// restore of the table; the home currency is always 1).
bool IsValidCurrencyId(uint32_t id);

} // namespace tvx::currencies
