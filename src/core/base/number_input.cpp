#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <cmath>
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

Currency TypedAmountOr(std::string_view text, Currency kept) {
  if (TrimAsciiBlanks(text).empty()) return Currency();
  return TypedStrToCurr(text).value_or(kept);
}

double TypedPercentOr(std::string_view text, double kept) {
  std::string_view number = TrimAsciiBlanks(text);
  if (number.empty()) return 0;
  if (!IsNumberFieldInput(TNumberKind::Percent, number)) return kept;
  if (number.back() == '%') number = TrimAsciiBlanks(number.substr(0, number.size() - 1));
  const std::optional<double> percent = TypedStrToFloat(number);
  return percent ? std::fabs(RoundToDecimals(*percent, 4)) * 0.01 : kept;
}

double TypedTaxRateOr(std::string_view text, double kept) {
  std::string_view number = TrimAsciiBlanks(text);
  if (!IsTaxRateInput(number)) return kept;
  if (const double special = StrToTaxRate(number); special < 0) return special;
  if (number.back() == '%') number = TrimAsciiBlanks(number.substr(0, number.size() - 1));
  const std::optional<double> rate = TypedStrToFloat(number);
  return rate ? std::fabs(*rate) : kept;
}
