#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <string>

namespace {

// The decimal separator of the user's regional settings.
std::string UserSeparator() {
  std::string text = FloatToStrLng(1.5, 1, /*useUserLocale=*/true, /*plusSign=*/false);
  return text.size() > 2 ? text.substr(1, text.size() - 2) : std::string(",");
}

} // namespace

bool IsNumberInput(std::string_view text) {
  const TRegionalSettings& region = RegionalSettings();
  const std::string decimal = UserSeparator();
  std::string_view rest = TrimAsciiBlanks(text);
  const bool pointIsForeign = decimal != "." && region.ThousandSeparator != ".";
  const bool hasSeparator = rest.find(decimal) != std::string_view::npos;
  const bool lonePoint = pointIsForeign && !hasSeparator && std::count(rest.begin(), rest.end(), '.') == 1;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  int digits = 0;
  int separators = 0;
  while (!rest.empty()) {
    if (!decimal.empty() && rest.substr(0, decimal.size()) == decimal) {
      ++separators;
      rest.remove_prefix(decimal.size());
    } else if (lonePoint && rest.front() == '.') {
      ++separators;
      rest.remove_prefix(1);
    } else if (IsAsciiDigit(rest.front())) {
      ++digits;
      rest.remove_prefix(1);
    } else if (!region.ThousandSeparator.empty() &&
               rest.substr(0, region.ThousandSeparator.size()) == region.ThousandSeparator) {
      rest.remove_prefix(region.ThousandSeparator.size());
    } else if (rest.front() == ' ') {
      rest.remove_prefix(1);
    } else if (rest.substr(0, 2) == "\u00A0") {
      rest.remove_prefix(2);
    } else {
      return false;
    }
  }
  return digits > 0 && separators <= 1;
}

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
