// The text forms in which the selects write their values: decimals, flags, dates, numbers,
// amounts, VAT rates and currency codes, none of them depending on the user's locale.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <string>

class TBasicDataObject;
class TObjectProperty;

namespace Queries {

// Digits only, no sign, no grouping: object ids, unsigned properties, counts.
std::string UnsignedText(uint64_t value);
// "-" before a negative value, then its digits.
std::string SignedText(int64_t value);
// "1" or "0".
std::string FlagText(bool value);
// "yyyy-mm-dd" of the date part; the empty date is 1899-12-30.
std::string DateText(TDateTime date);
// "yyyy-mm-dd hh:nn:ss".
std::string DateTimeText(TDateTime value);
// The shortest form with "." and at most 15 significant digits, no trailing zeros ("12.5", "100").
std::string NumberText(double value);
// The amount in whole units with "." and its significant decimals, made from the unit count
// itself, so that no digit is lost however large the amount: 125 000 units give "12.5".
std::string AmountText(Currency amount);
// Exactly `decimals` decimals (2 when not positive), "." and no grouping.
std::string AmountWithDecimals(Currency amount, int decimals);
// A special (negative) stored rate as its whole number, another divided by 100: 23 gives "0.23".
std::string TaxRateText(double storedRate);
// The property's own text form: texts as stored, numbers with six decimals, dates ISO.
std::string PropertyText(const TObjectProperty& property);
// The text form of the object's property with that id; empty when the object has no such property.
std::string PropertyTextOf(const TBasicDataObject& object, uint32_t propertyId);
// The ISO code of the currency with that id; empty when there is none.
std::string CurrencyCodeText(uint32_t currencyId);

} // namespace Queries
