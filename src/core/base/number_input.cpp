#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <charconv>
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

bool IsNumberFieldInput(TNumberKind kind, std::string_view text) {
  const std::string_view trimmed = TrimAsciiBlanks(text);
  const bool unsignedNumber = !trimmed.empty() && IsNumberInput(trimmed) && trimmed.front() != '-';
  switch (kind) {
  case TNumberKind::None: return true;
  case TNumberKind::Amount:
  case TNumberKind::Price: return trimmed.empty() || IsNumberInput(trimmed);
  case TNumberKind::Quantity: return IsNumberInput(trimmed);
  case TNumberKind::Count:
    return !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return IsAsciiDigit(c); });
  case TNumberKind::Whole: {
    const std::optional<std::string> dot = TypedNumberDot(trimmed);
    return trimmed.empty() || (dot && dot->find('.') == std::string::npos);
  }
  case TNumberKind::Rate: return unsignedNumber && StrToFloatLocal(trimmed) > 0;
  case TNumberKind::Percent: {
    std::string_view number = trimmed;
    if (!number.empty() && number.back() == '%') number = TrimAsciiBlanks(number.substr(0, number.size() - 1));
    return trimmed.empty() || (IsNumberInput(number) && number.front() != '-');
  }
  case TNumberKind::TaxRate: return IsTaxRateInput(trimmed);
  }
  return true;
}

namespace {

// The number of a percentage or a VAT rate without its "%".
std::string_view WithoutPercent(std::string_view trimmed) {
  if (!trimmed.empty() && trimmed.back() == '%') return TrimAsciiBlanks(trimmed.substr(0, trimmed.size() - 1));
  return trimmed;
}

// The text the kind's number is read from, once the kind takes it; nothing when it does not.
std::optional<std::string_view> TakenNumber(TNumberKind kind, std::string_view text) {
  if (kind == TNumberKind::None || !IsNumberFieldInput(kind, text)) return std::nullopt;
  const std::string_view trimmed = TrimAsciiBlanks(text);
  if (kind == TNumberKind::Percent || kind == TNumberKind::TaxRate) return WithoutPercent(trimmed);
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
