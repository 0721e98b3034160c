// The locale-independent text forms of select values.
#include "core/queries/select_texts.h"

#include "core/base/locale_conv.h"
#include "core/data/amount_texts.h"
#include "core/data/cached_tables.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"

namespace Queries {

// Turns single typed values into text for the selects; the functions keep no state and can be
// called in any order. An amount is split here by integer arithmetic on its raw unit count, while
// the other values go to the standard or shared conversion routines.
std::string UnsignedText(uint64_t value) { return std::to_string(value); }
std::string SignedText(int64_t value) { return std::to_string(value); }
std::string FlagText(bool value) { return value ? "1" : "0"; }
std::string DateText(TDateTime date) { return DateToIsoStr(date); }
std::string DateTimeText(TDateTime value) { return DateTimeToIsoStr(value); }
std::string NumberText(double value) { return FloatToStrDot(value, -1); }

std::string AmountText(Currency amount) {
  const int64_t units = amount.Raw();
  // The magnitude as unsigned, so that the most negative count has one too.
  const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  const auto scale = static_cast<uint64_t>(Currency::Scale);
  // The sign is written apart from the digits, because a whole part of 0 could not carry it: -5
  // 000 units give "-0.5".
  std::string text = units < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  uint64_t fraction = magnitude % scale;
  if (fraction == 0) return text;
  // Adding the scale puts a 1 in front, which substr drops: a fraction of 500 becomes 10500 and
  // then "0500".
  std::string decimals = std::to_string(fraction + scale).substr(1); // four digits, leading zeros kept
  // The fraction is not 0 here, so at least one decimal stays: "0500" becomes "05".
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return text + "." + decimals;
}

std::string AmountWithDecimals(Currency amount, int decimals) { return Qmdataspace::CurrencyToText(amount, decimals); }
std::string TaxRateText(double storedRate) { return Qmdataspace::StoredTaxRateToText(storedRate); }
std::string PropertyText(const TObjectProperty& property) { return property.AsUtf8(); }
std::string PropertyTextOf(const TBasicDataObject& object, uint32_t propertyId) {
  const TObjectProperty* property = object.PropertyById(propertyId);
  return property ? PropertyText(*property) : std::string();
}
std::string CurrencyCodeText(uint32_t currencyId) { return Qmdataspace::CurrencyIsoCode(currencyId); }

} // namespace Queries
