// Money as an exact fixed-point value, and the rounding, discount, exchange, VAT and interest rules.
#pragma once

#include "core/basics/date_time.h"
#include "core/basics/exceptions.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// Division of an amount by a zero amount.
TVX_DECLARE_EXCEPTION(EZeroDivide, Exception)

// A signed count of 1/10 000 units: 12.34 is held as 123 400.
class Currency {
public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() noexcept = default;
  // value × 10 000 in extended precision, rounded to the nearest unit, ties to even. NaN gives 0,
  // values beyond the range saturate at its ends.
  explicit Currency(long double value) noexcept;

  static constexpr Currency FromRaw(std::int64_t units) noexcept {
    Currency c;
    c.FUnits = units;
    return c;
  }
  // A whole number of cents (1/100).
  static constexpr Currency FromCents(std::int64_t cents) noexcept { return FromRaw(cents * 100); }

  constexpr std::int64_t Raw() const noexcept { return FUnits; }
  // units × 0.0001 in extended precision.
  long double ToExtended() const noexcept;
  // The double nearest to the exact value units / 10 000.
  double ToDouble() const noexcept;
  explicit operator double() const noexcept { return ToDouble(); }

  constexpr bool IsZero() const noexcept { return FUnits == 0; }

  constexpr Currency operator-() const noexcept { return FromRaw(-FUnits); }
  constexpr Currency& operator+=(Currency o) noexcept {
    FUnits += o.FUnits;
    return *this;
  }
  constexpr Currency& operator-=(Currency o) noexcept {
    FUnits -= o.FUnits;
    return *this;
  }
  friend constexpr Currency operator+(Currency a, Currency b) noexcept { return a += b; }
  friend constexpr Currency operator-(Currency a, Currency b) noexcept { return a -= b; }
  // Product of two amounts: the product of the unit counts, formed in extended precision, divided
  // by 10 000 and rounded to the nearest unit, ties to even.
  friend Currency operator*(Currency a, Currency b) noexcept;
  // Quotient of two amounts: units(a) × 10 000 / units(b), truncated toward zero.
  // Throws EZeroDivide when b is zero.
  friend Currency operator/(Currency a, Currency b);

  friend constexpr bool operator==(Currency, Currency) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

private:
  std::int64_t FUnits = 0;
};

// Whether an amount of the value (12.34 for 12,34) can be held: its count of 1/10 000, rounded to
// cents, lies within the signed 64-bit range on either side. NaN and the infinities cannot.
bool AmountFits(long double value) noexcept;
// a + b and a - b; none where the result is beyond what an amount holds, so that no sum wraps.
std::optional<Currency> CheckedSum(Currency a, Currency b) noexcept;
std::optional<Currency> CheckedDifference(Currency a, Currency b) noexcept;

// x rounded half away from zero to `decimals` places (0 here means no decimals). The rounding is
// done on the shortest decimal text that reads back as x, so 1.005 gives 1.01 and 0.285 gives 0.29.
double RoundToDecimals(double x, int decimals);
// The same rounding as text: "-" when negative, the digits, "." and `decimals` decimals; no grouping.
std::string RoundedDecimalText(double x, int decimals);

// The amount rounded half away from zero to `decimals` places (0 to 4; more leave it as it is),
// exactly at every size; at the ends of the range it saturates.
Currency RoundedAmount(Currency amount, int decimals);
// The amount rounded so with "." and exactly `decimals` decimals (none for 0), no grouping: the
// exact decimal of the units at every size an amount holds.
std::string AmountDotText(Currency amount, int decimals);

double AbsFloat(double x);
Currency AbsCurrency(Currency amount);
void MakeAbsCurrency(Currency& amount);

// The VAT rates with a meaning of their own.
constexpr double TaxRateExempt = -1.0;
constexpr double TaxRateNotApplicable = -2.0;
constexpr double TaxRateUndefined = -3.0;

// Below 0 becomes 0, above 1 becomes 1.
void ClampFraction(double& fraction);
// A negative VAT rate other than -1, -2 and -3 becomes 0.
void NormalizeTaxRate(double& rate);

// In the operations below `decimals` 0 stands for 2.

// A discount fraction of 0 or less changes nothing, 1 or more makes the amount 0; otherwise the
// discount rounded to `decimals` is subtracted.
void ApplyDiscount(Currency& amount, int decimals, double discount);
Currency GetDiscounted(Currency amount, int decimals, double discount);

// amount × rate / denominator rounded to `decimals`; a rate or denominator of 0 or less leaves the
// amount unchanged.
void ApplyExchangeRate(Currency& amount, int decimals, double rate, int denominator);
Currency GetExchangedValue(Currency amount, int decimals, double rate, int denominator);
// The foreign amount of a home-currency amount: amount × denominator / rate rounded to `decimals`;
// a rate or denominator of 0 or less leaves the amount unchanged.
Currency GetReverseExchangedValue(Currency amount, int decimals, double rate, int denominator);

// amount × factor rounded half away from zero to `decimals` (0 here means no decimals, at most 4),
// exact at every size an amount holds; saturates beyond it.
Currency MultipliedAmount(Currency amount, double factor, int decimals);

// amount / divisor rounded to `decimals`; a zero divisor leaves the amount unchanged.
Currency DivideAmount(Currency amount, double divisor, int decimals);

// VAT of a net amount, rounded to cents; a negative rate counts as 0.
Currency VatFromNet(Currency net, double rate);
// VAT contained in a gross amount, rounded to cents; a negative rate counts as 0.
Currency VatFromGross(Currency gross, double rate);

// Line values from a unit net price. Line values are rounded to cents, the unit gross price to
// `decimals`. Returns the unit gross price.
Currency CalcVatFromNet(Currency unitNet, double rate, double quantity, double discount, Currency& netValue,
                        Currency& vatValue, Currency& grossValue, Currency& unitGross, int decimals);
// The unit gross price of a unit net price without discount.
Currency NetToGrossPrice(Currency unitNet, double rate, int decimals);

// Whether every value of the line that CalcVatFromNet (fromGross: CalcNetFromGross) makes of the
// unit price can be held as an amount: the net, VAT and gross values and the unit price on the
// other side. A line whose values cannot be held is refused; none is ever wrapped or saturated.
bool LineValuesFit(Currency unitPrice, double rate, double quantity, double discount, bool fromGross);

// Line values from a unit gross price: the gross value is fixed and net + VAT always equals it.
void CalcNetFromGross(Currency unitGross, double rate, double quantity, double discount, Currency& netValue,
                      Currency& vatValue, Currency& grossValue, Currency& unitNet, int decimals);
// The unit net price of a unit gross price, written to `unitNet` and returned.
Currency GrossToNetPrice(Currency& unitNet, Currency unitGross, double rate, int decimals);

// Interest on `amount` at the yearly `rate` (a fraction) from `firstDay` to `lastDay`, both
// counted, year by year over the length of each year; rounded to cents. 0 when lastDay < firstDay.
Currency CalcInterest(Currency amount, double rate, TDateTime firstDay, TDateTime lastDay);
// The same, none when the yearly interest or the total is beyond what an amount holds.
std::optional<Currency> CheckedInterest(Currency amount, double rate, TDateTime firstDay, TDateTime lastDay);
