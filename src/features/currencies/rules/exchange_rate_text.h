// Reading and showing exchange rates and their denominators as the rate edits hold them, and the
// test whether a currency id names a stored currency.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::currencies {

// The rate a rate edit holds, rounded to 4 decimals. Blanks, letters and signs are dropped; one
// "." or one "," is the decimal point under either regional setting (rates are typed without
// grouping); with both, the one typed last is the decimal point and the others group digits, so
// the grouped display reads back. A mark twice without the other, or no digit, is unreadable.
// The value is not checked against 0; callers refuse what they must.
std::optional<double> StrToExchangeRate(std::string_view text);
// The bounds of a denominator, which the document stores as a signed 32-bit number.
inline constexpr uint32_t kMinDenominator = 1;
inline constexpr uint32_t kMaxDenominator = 2147483647;
// A denominator: digits only (surrounding blanks allowed), kMinDenominator..kMaxDenominator.
std::optional<uint32_t> StrToDenominator(std::string_view text);
// A rate as the edits show it: 4 decimals in the user's number format.
std::string ExchangeRateToStr(double rate);
// A rate usable in conversions: readable and above 0.
bool IsUsableRate(const std::optional<double>& rate);

// True when the cached currency table holds a currency with the id (ids may have gaps after a
// restore of the table; the home currency is always 1).
bool IsValidCurrencyId(uint32_t id);

} // namespace tvx::currencies
