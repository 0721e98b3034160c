// The quantity record and its text forms.
#include "core/data/product_quantity.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Qmdataspace {

// Converts quantities between numbers and text, as decimals or as "h:mm" durations. When reading,
// a single colon selects the duration form; when writing, the Decimal flag does. FromText
// therefore sets Value, Decimal and Digits together, so that a text is later shown in the form it
// was read in. TakeTyped accepts decimal numbers only and can refuse.
bool IsHoursMinutesText(std::string_view text) { return std::count(text.begin(), text.end(), ':') == 1; }

double ParseQuantityText(std::string_view text) {
  if (!IsHoursMinutesText(text)) return StrToFloatLocal(text);
  const std::size_t colon = text.find(':');
  const std::string_view hoursText = TrimControl(text.substr(0, colon));
  // The sign is dropped here and taken from the text at the end, because "-0:15" has zero hours
  // and would lose its minus.
  double hours = std::trunc(std::fabs(StrToFloatLocal(hoursText)));
  double minutes = std::trunc(StrToFloatLocal(text.substr(colon + 1)));
  while (minutes >= 60) {
    minutes -= 60;
    hours += 1;
  }
  const double duration = hours + minutes / 60;
  return !hoursText.empty() && hoursText.front() == '-' ? -duration : duration;
}

namespace {

std::string FormatHoursMinutes(double value) {
  const double x = std::fabs(value);
  double hours = std::trunc(x);
  // Rounds to the nearest minute: 1.9999 gives 59.994, which becomes 60 and carries below to
  // "2:00".
  double minutes = std::floor((x - hours) * 60 + 0.5);
  if (minutes >= 60) {
    minutes -= 60;
    hours += 1;
  }
  const long long wholeMinutes = static_cast<long long>(minutes);
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(static_cast<long long>(hours));
  text += wholeMinutes < 10 ? ":0" : ":";
  text += std::to_string(wholeMinutes);
  return text;
}

} // namespace

std::string FormatQuantity(double value, int digits, bool useUserLocale, bool decimal) {
  if (!decimal) return FormatHoursMinutes(value);
  if (digits < 0) return TrimTrailingZeros(FloatToStrLng(value, 4, useUserLocale, /*plusSign=*/false));
  return FloatToStrLng(value, digits, useUserLocale, /*plusSign=*/false);
}

TProductQuantity::TProductQuantity(TBasicDataObject* owner, uint16_t linkId)
    : TBasicDataObject(otProductQuantity, owner, linkId) {}

TProductQuantity::~TProductQuantity() = default;

std::string TProductQuantity::ToLanguageText() const {
  return FormatQuantity(Value.Value(), Digits.Value(), /*useUserLocale=*/false, Decimal.Value());
}

std::string TProductQuantity::ToText() const {
  return FormatQuantity(Value.Value(), Digits.Value(), /*useUserLocale=*/true, Decimal.Value());
}

double TProductQuantity::FromText(std::string_view text, bool setDigits) {
  const double value = ParseQuantityText(text);
  Value.SetValue(value);
  Decimal.SetValue(!IsHoursMinutesText(text));
  Digits.SetValue(setDigits ? CountDecimalDigits(text) : -1);
  return value;
}

bool TProductQuantity::TakeTyped(std::string_view text, bool setDigits) {
  const std::optional<std::string> dot = TypedNumberDot(text);
  if (!dot) return false;
  const std::optional<double> value = TypedStrToFloat(text);
  // Both readings must succeed before the first write, so a refused text leaves the quantity
  // untouched.
  if (!value) return false;
  const std::size_t point = dot->find('.');
  Value.SetValue(*value);
  Decimal.SetValue(true);
  // For "12,5" the dotted form "12.5" has 4 characters with the point at 2, so 4 - 2 - 1 = 1
  // digit; without a point it is 0.
  Digits.SetValue(!setDigits ? -1 : point == std::string::npos ? 0 : static_cast<int>(dot->size() - point - 1));
  return true;
}

} // namespace Qmdataspace
