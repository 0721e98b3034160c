#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

bool IsNumberInput(std::string_view text) { return TypedNumberDot(text).has_value(); }

bool IsTaxRateInput(std::string_view text) {
  const std::string_view trimmed = TrimAsciiBlanks(text);
  if (trimmed.empty()) return false;
  if (StrToTaxRate(trimmed) < 0) return true;
  std::string_view number = trimmed;
  if (number.back() == '%') number = TrimAsciiBlanks(number.substr(0, number.size() - 1));
  return IsNumberInput(number) && number.front() != '-';
}

namespace {

// The digits after the decimal point of a number in the stored form ("-12.50" has 2).
int DecimalsOf(std::string_view dot) {
  const std::size_t point = dot.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(dot.size() - point - 1);
}

// The digits of a number in the stored form from its first to its last one that is not 0: what a
// double must keep of it ("0.0120" and "1200" have 2).
int SignificantDigitsOf(std::string_view dot) {
  std::string digits;
  for (const char c : dot)
    if (IsAsciiDigit(c)) digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// What a field of a kind held as a double makes of a text that reads as a number: too large for a
// double, more digits than it keeps, or the value.
TNumberInput HeldAsDouble(std::string_view number, double& value) {
  const std::optional<double> held = TypedStrToFloat(number);
  if (!held) return TNumberInput::TooLarge;
  if (SignificantDigitsOf(*TypedNumberDot(number)) > kExactDigits) return TNumberInput::NotExact;
  value = *held;
  return TNumberInput::Taken;
}

TNumberInput HeldAsWhole(std::string_view number) {
  const std::optional<std::string> dot = TypedNumberDot(number);
  if (!dot) return TNumberInput::NotANumber;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(dot->data(), dot->data() + dot->size(), value);
  return error == std::errc() && end == dot->data() + dot->size() ? TNumberInput::Taken : TNumberInput::TooLarge;
}

// What a field of an amount or a price makes of a text that reads as a number.
TNumberInput HeldAsAmount(std::string_view number, int decimals, Currency& value) {
  if (DecimalsOf(*TypedNumberDot(number)) > decimals) return TNumberInput::TooManyDecimals;
  const std::optional<Currency> held = TypedStrToCurr(number);
  if (!held) return TNumberInput::TooLarge;
  value = *held;
  return TNumberInput::Taken;
}

// A text with the "%" that may follow a percentage taken off.
std::string_view WithoutPercentSign(std::string_view text) {
  if (!text.empty() && text.back() == '%') return TrimAsciiBlanks(text.substr(0, text.size() - 1));
  return text;
}

// What a field of a percentage of the range makes of a text (its "%" taken off).
TNumberInput PercentInput(std::string_view percent, TNumberKindRange range) {
  if (!IsNumberInput(percent)) return TNumberInput::NotANumber;
  // A number beyond the range is refused as such, however many digits it has.
  const std::optional<double> value = TypedStrToFloat(percent);
  if (!value || *value < range.Minimum || *value > range.Maximum) return TNumberInput::OutOfRange;
  if (DecimalsOf(*TypedNumberDot(percent)) > kPercentDecimals) return TNumberInput::TooManyDecimals;
  double held = 0;
  return HeldAsDouble(percent, held);
}

} // namespace

std::optional<TNumberKindRange> NumberKindRange(TNumberKind kind) {
  switch (kind) {
  case TNumberKind::Percent:
  case TNumberKind::TaxRate: return TNumberKindRange{0, kMaxPercent};
  case TNumberKind::InterestRate: return TNumberKindRange{0, kMaxInterestRate};
  default: return std::nullopt;
  }
}

std::optional<int> NumberKindDecimals(TNumberKind kind) {
  switch (kind) {
  case TNumberKind::Amount: return kAmountDecimals;
  case TNumberKind::Price:
  case TNumberKind::PositivePrice: return kPriceDecimals;
  case TNumberKind::Percent:
  case TNumberKind::TaxRate:
  case TNumberKind::InterestRate: return kPercentDecimals;
  case TNumberKind::Rate: return kRateDecimals;
  default: return std::nullopt;
  }
}

TNumberInput NumberFieldInputOf(TNumberKind kind, std::string_view text) {
  using enum TNumberInput;
  const std::string_view trimmed = TrimAsciiBlanks(text);
  const bool number = !trimmed.empty() && IsNumberInput(trimmed);
  switch (kind) {
  case TNumberKind::None: return Taken;
  case TNumberKind::Amount:
  case TNumberKind::Price: {
    if (trimmed.empty()) return Taken;
    if (!number) return NotANumber;
    Currency value;
    return HeldAsAmount(trimmed, *NumberKindDecimals(kind), value);
  }
  case TNumberKind::PositivePrice: {
    if (trimmed.empty()) return NotPositive;
    if (!number) return NotANumber;
    Currency value;
    const TNumberInput held = HeldAsAmount(trimmed, kPriceDecimals, value);
    return held == Taken && value <= Currency() ? NotPositive : held;
  }
  case TNumberKind::Quantity:
  case TNumberKind::PositiveQuantity:
  case TNumberKind::Rate: {
    if (!number) return NotANumber;
    double value = 0;
    const TNumberInput held = HeldAsDouble(trimmed, value);
    if (held == Taken && kind != TNumberKind::Quantity && value <= 0) return NotPositive;
    if (held == Taken && kind == TNumberKind::Rate && DecimalsOf(*TypedNumberDot(trimmed)) > kRateDecimals)
      return TooManyDecimals;
    return held;
  }
  case TNumberKind::Count: {
    // Digits alone, grouped or not: no sign, no decimals.
    const std::optional<std::string> dot = number ? TypedNumberDot(trimmed) : std::nullopt;
    if (!dot || !std::all_of(dot->begin(), dot->end(), [](char c) { return IsAsciiDigit(c); })) return NotANumber;
    return HeldAsWhole(trimmed);
  }
  case TNumberKind::Whole: {
    if (trimmed.empty()) return Taken;
    const std::optional<std::string> dot = TypedNumberDot(trimmed);
    if (!dot || dot->find('.') != std::string::npos) return NotANumber;
    return HeldAsWhole(trimmed);
  }
  case TNumberKind::Percent:
  case TNumberKind::InterestRate:
    if (trimmed.empty()) return Taken;
    return PercentInput(WithoutPercentSign(trimmed), *NumberKindRange(kind));
  case TNumberKind::TaxRate:
    if (trimmed.empty()) return NotANumber;
    if (StrToTaxRate(trimmed) < 0) return Taken; // a word of the special rates
    return PercentInput(WithoutPercentSign(trimmed), *NumberKindRange(kind));
  }
  return Taken;
}

bool IsNumberFieldInput(TNumberKind kind, std::string_view text) {
  return NumberFieldInputOf(kind, text) == TNumberInput::Taken;
}

namespace {

// The text the kind's number is read from, once the kind takes it; nothing when it does not.
std::optional<std::string_view> TakenNumber(TNumberKind kind, std::string_view text) {
  if (kind == TNumberKind::None || !IsNumberFieldInput(kind, text)) return std::nullopt;
  const std::string_view trimmed = TrimAsciiBlanks(text);
  if (kind == TNumberKind::Percent || kind == TNumberKind::TaxRate || kind == TNumberKind::InterestRate)
    return WithoutPercentSign(trimmed);
  return trimmed;
}

} // namespace

std::optional<double> TypedNumberOf(TNumberKind kind, std::string_view text) {
  const std::optional<std::string_view> number = TakenNumber(kind, text);
  if (!number) return std::nullopt;
  if (kind == TNumberKind::TaxRate) {
    const double special = StrToTaxRate(*number);
    if (special < 0) return special;
  }
  if (number->empty()) return 0.0;
  return TypedStrToFloat(*number);
}

std::optional<Currency> TypedAmountOf(TNumberKind kind, std::string_view text) {
  const std::optional<std::string_view> number = TakenNumber(kind, text);
  if (!number) return std::nullopt;
  if (number->empty()) return Currency();
  return TypedStrToCurr(*number);
}

std::optional<std::int64_t> TypedWholeOf(TNumberKind kind, std::string_view text) {
  const std::optional<std::string_view> number = TakenNumber(kind, text);
  if (!number) return std::nullopt;
  if (number->empty()) return 0;
  const std::optional<std::string> dot = TypedNumberDot(*number);
  if (!dot || dot->find('.') != std::string::npos) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(dot->data(), dot->data() + dot->size(), value);
  if (error != std::errc() || end != dot->data() + dot->size()) return std::nullopt;
  return value;
}

Currency TypedAmountOr(std::string_view text, Currency kept) {
  return TypedAmountOf(TNumberKind::Amount, text).value_or(kept);
}

double TypedPercentOr(std::string_view text, double kept, TNumberKind kind) {
  const std::optional<double> percent = TypedNumberOf(kind, text);
  return percent ? std::fabs(RoundToDecimals(*percent, 4)) * 0.01 : kept;
}

double TypedTaxRateOr(std::string_view text, double kept) {
  const std::optional<double> rate = TypedNumberOf(TNumberKind::TaxRate, text);
  if (!rate) return kept;
  return *rate < 0 ? *rate : std::fabs(*rate); // a special rate keeps its code
}
