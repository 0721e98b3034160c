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

// What a field makes of a text that reads as a number of its kind, by whether its value fits.
TNumberInput HeldAsDouble(std::string_view number) {
  return TypedStrToFloat(number) ? TNumberInput::Taken : TNumberInput::TooLarge;
}

TNumberInput HeldAsWhole(std::string_view number) {
  const std::optional<std::string> dot = TypedNumberDot(number);
  if (!dot) return TNumberInput::NotANumber;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(dot->data(), dot->data() + dot->size(), value);
  return error == std::errc() && end == dot->data() + dot->size() ? TNumberInput::Taken : TNumberInput::TooLarge;
}

// A text with the "%" that may follow a percentage taken off.
std::string_view WithoutPercentSign(std::string_view text) {
  if (!text.empty() && text.back() == '%') return TrimAsciiBlanks(text.substr(0, text.size() - 1));
  return text;
}

} // namespace

TNumberInput NumberFieldInputOf(TNumberKind kind, std::string_view text) {
  using enum TNumberInput;
  const std::string_view trimmed = TrimAsciiBlanks(text);
  const bool number = !trimmed.empty() && IsNumberInput(trimmed);
  const bool unsignedNumber = number && trimmed.front() != '-';
  switch (kind) {
  case TNumberKind::None: return Taken;
  case TNumberKind::Amount:
  case TNumberKind::Price:
    if (trimmed.empty()) return Taken;
    if (!number) return NotANumber;
    return TypedStrToCurr(trimmed) ? Taken : TooLarge;
  case TNumberKind::Quantity: return number ? HeldAsDouble(trimmed) : NotANumber;
  case TNumberKind::Count:
    if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return IsAsciiDigit(c); }))
      return NotANumber;
    return HeldAsWhole(trimmed);
  case TNumberKind::Whole: {
    if (trimmed.empty()) return Taken;
    const std::optional<std::string> dot = TypedNumberDot(trimmed);
    if (!dot || dot->find('.') != std::string::npos) return NotANumber;
    return HeldAsWhole(trimmed);
  }
  case TNumberKind::Rate: {
    if (!unsignedNumber) return NotANumber;
    const std::optional<double> rate = TypedStrToFloat(trimmed);
    if (!rate) return TooLarge;
    return *rate > 0 ? Taken : NotANumber;
  }
  case TNumberKind::Percent: {
    if (trimmed.empty()) return Taken;
    const std::string_view percent = WithoutPercentSign(trimmed);
    if (!IsNumberInput(percent) || percent.front() == '-') return NotANumber;
    return HeldAsDouble(percent);
  }
  case TNumberKind::TaxRate:
    if (!IsTaxRateInput(trimmed)) return NotANumber;
    if (StrToTaxRate(trimmed) < 0) return Taken; // a word of the special rates
    return HeldAsDouble(WithoutPercentSign(trimmed));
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
  if (kind == TNumberKind::Percent || kind == TNumberKind::TaxRate) return WithoutPercentSign(trimmed);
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

double TypedPercentOr(std::string_view text, double kept) {
  const std::optional<double> percent = TypedNumberOf(TNumberKind::Percent, text);
  return percent ? std::fabs(RoundToDecimals(*percent, 4)) * 0.01 : kept;
}

double TypedTaxRateOr(std::string_view text, double kept) {
  const std::optional<double> rate = TypedNumberOf(TNumberKind::TaxRate, text);
  if (!rate) return kept;
  return *rate < 0 ? *rate : std::fabs(*rate); // a special rate keeps its code
}
