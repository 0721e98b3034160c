// Whether what the user typed reads as a number or a VAT rate, before it is converted: a text
// that does not is refused instead of becoming a silent zero.
#pragma once

#include "core/base/money.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Whether the text reads as one number as typed by the user (TypedNumberDot of locale_conv.h): an
// optional sign, digits grouped by threes, at most one decimal separator. Letters, a second
// separator, a grouping elsewhere than between groups of three or no digit at all make it no number.
bool IsNumberInput(std::string_view text);
// Whether the text reads as a VAT rate: one of the words of "NUMBERS" for the special rates, or a
// number that is not negative, optionally followed by "%".
bool IsTaxRateInput(std::string_view text);

// What a number field of a window holds; it decides which texts the field takes.
enum class TNumberKind : unsigned char {
  None,             // no number field
  Amount,           // a sum of money, of either sign, to the grosz (kAmountDecimals)
  Price,            // a unit price, to kPriceDecimals
  Quantity,         // a quantity, of either sign (a stock change may take some away)
  Count,            // a whole number not below zero (a denominator)
  Whole,            // a whole number of either sign
  Rate,             // an exchange rate, above zero
  Percent,          // a percentage from 0 to kMaxPercent (a discount, a fund's share), optionally followed by "%"
  TaxRate,          // a VAT rate: a percentage from 0 to kMaxPercent or one of the words of the special rates
  InterestRate,     // a yearly interest rate in percent, from 0 to kMaxInterestRate, optionally followed by "%"
  PositiveQuantity, // a quantity above zero (a goods received note's, a fiscal receipt's)
  PositivePrice,    // a unit price above zero (a fiscal receipt's)
};

// The decimals an amount field takes (the grosze of the zloty) and a price field takes, and those a
// percentage, a VAT rate, an interest rate and an exchange rate keep and show.
inline constexpr int kAmountDecimals = 2;
inline constexpr int kPriceDecimals = 4;
inline constexpr int kPercentDecimals = 4;
inline constexpr int kRateDecimals = 4;
// The highest percentage and the highest yearly interest rate, in percent.
inline constexpr int kMaxPercent = 100;
inline constexpr int kMaxInterestRate = 1000;
// The significant digits a quantity, a rate or a percentage keeps to the last one (a double's).
inline constexpr int kExactDigits = 15;

// What a control or a grid's column that takes typing takes, as the maker of its kind made it (a
// number field its TNumberKind in addition).
enum class TInputKind : unsigned char {
  None,     // takes no typing, or was made outside the makers that give the kind
  FreeText, // any text: a name, an address, a number of a document, a remark
  Number,   // a number of its TNumberKind (a number field, a spin box, a number column)
  Date,     // a date (a date field, a date column)
};

// What a number field of a kind makes of a typed text.
enum class TNumberInput : unsigned char {
  Taken,           // a value the field holds
  NotANumber,      // no number of the kind
  TooLarge,        // a number of the kind, beyond what the program holds of it
  TooManyDecimals, // a number with more decimals than the kind keeps (NumberKindDecimals)
  NotExact,        // a number of more significant digits than the kind keeps (kExactDigits)
  OutOfRange,      // a percentage or an interest rate outside its range (NumberKindRange)
  NotPositive,     // zero or below where the kind takes only a number above zero
};

// The range a percentage, a VAT rate and an interest rate take, both ends taken; none for another kind.
struct TNumberKindRange {
  int Minimum = 0;
  int Maximum = 0;
};
std::optional<TNumberKindRange> NumberKindRange(TNumberKind kind);
// The decimals an amount, a price, a percentage, a VAT rate, an interest rate and an exchange rate
// take; none for another kind.
std::optional<int> NumberKindDecimals(TNumberKind kind);

// What a number field of the kind makes of the text as typed. An empty text reads as zero where
// zero is a value the field may hold (an amount, a price, a whole number, a percentage, an
// interest rate); a quantity, a count, a rate and a VAT rate must be given. An amount and a price
// hold what an amount holds (TypedStrToCurr) to their decimals, a count and a whole number what a
// 32-bit integer holds (typed with or without grouping), the other kinds what a double holds
// (TypedStrToFloat) to kExactDigits significant digits, a percentage and a rate within their
// range and their decimals; a number beyond that is refused, never cut, rounded or wrapped into
// another value.
TNumberInput NumberFieldInputOf(TNumberKind kind, std::string_view text);
// Whether a number field of the kind takes the text as typed (NumberFieldInputOf gives Taken).
bool IsNumberFieldInput(TNumberKind kind, std::string_view text);

// What a cell or a field of an amount or a price holds, read as an amount field reads it
// (TypedAmountOf): an empty text is 0; a text that reads as no number, which the
// cell or field refuses before it is stored, keeps `kept`.
Currency TypedAmountOr(std::string_view text, Currency kept);
// A percentage as typed (a number of the kind's range, optionally followed by "%") as a fraction,
// the percentage (TypedNumberOf) rounded to four decimals: "23" gives 0.23; an empty text is 0; a
// text the kind (a percentage or an interest rate) refuses keeps `kept`.
double TypedPercentOr(std::string_view text, double kept, TNumberKind kind = TNumberKind::Percent);
// A VAT rate as typed, in percent (StrToTaxRate's special rates for their words): a number not
// below zero, optionally followed by "%", read as TypedNumberOf reads it; a text the VAT rate kind
// refuses keeps `kept`.
double TypedTaxRateOr(std::string_view text, double kept);
// What a number field of the kind holds for a text it takes (IsNumberFieldInput), read as the
// user typed it (TypedNumberDot of locale_conv.h); nothing for a text the kind does not take. An
// empty text a kind takes reads as zero; a percentage and a VAT rate read in percent without
// their "%", a special VAT rate as its code (TaxRateExempt, TaxRateNotApplicable,
// TaxRateUndefined). The windows read their number fields by these, never otherwise.
std::optional<double> TypedNumberOf(TNumberKind kind, std::string_view text);
// The same as an amount, read exactly (TypedStrToCurr); a special VAT rate reads as nothing.
std::optional<Currency> TypedAmountOf(TNumberKind kind, std::string_view text);
// A whole number field's value (a count, a whole number; a number field within bounds): nothing
// for a text its kind does not take or one with decimals or beyond 64 bits.
std::optional<std::int64_t> TypedWholeOf(TNumberKind kind, std::string_view text);
