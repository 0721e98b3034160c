// Money as an exact fixed-point value, and the rounding, discount, exchange, VAT and interest rules.
#include "core/base/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinUnits = std::numeric_limits<std::int64_t>::min();

Currency SaturatedFromWide(__int128 units) {
  if (units > MaxUnits) return Currency::FromRaw(MaxUnits);
  if (units < MinUnits) return Currency::FromRaw(MinUnits);
  return Currency::FromRaw(static_cast<std::int64_t>(units));
}

int DefaultDecimals(int decimals) { return decimals == 0 ? 2 : decimals; }

// The value of a double rounded to a double, the way a function taking a double receives it.
double AsDouble(long double value) { return static_cast<double>(value); }

Currency Rounded(long double value, int decimals) {
  return Currency(static_cast<long double>(RoundToDecimals(AsDouble(value), decimals)));
}

// The count of digits before the exponent of a text d.ddde±x.
int SignificantDigits(const char* begin, const char* end) {
  int count = 0;
  for (const char* p = begin; p != end && *p != 'e'; ++p)
    if (*p != '.') ++count;
  return count;
}

// Exact decimal arithmetic for the rules below: a value is m / 10^k. Amounts are exact at every
// size they hold, while a double would keep only 15 or 16 of their digits. A double operand (a
// rate, a quantity, a discount) stands for its shortest decimal text, as RoundToDecimals reads it.
// Every step is checked; where a value is beyond 128 bits the rule falls back to extended
// precision.
struct TExact {
  __int128 M = 0;
  int K = 0;
};

constexpr int MaxPow10 = 38;

__int128 Pow10(int k) {
  __int128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

TExact ExactOf(Currency amount) { return {amount.Raw(), 4}; }

std::optional<TExact> ExactOf(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  if (x == 0) return TExact{};
  const bool negative = x < 0;
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific);
  if (SignificantDigits(text, written.ptr) > 15)
    written = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 14);
  __int128 digits = 0;
  int count = 0;
  const char* p = text;
  for (; p != written.ptr && *p != 'e'; ++p)
    if (*p != '.') {
      digits = digits * 10 + (*p - '0');
      ++count;
    }
  int exponent = 0;
  const char* e = p + 1;
  if (e < written.ptr && *e == '+') ++e;
  std::from_chars(e, written.ptr, exponent);
  // digits × 10^(exponent - count + 1)
  const int shift = exponent - count + 1;
  if (negative) digits = -digits;
  if (shift >= 0) {
    if (shift + count > MaxPow10) return std::nullopt;
    return TExact{digits * Pow10(shift), 0};
  }
  if (-shift > MaxPow10) return std::nullopt;
  return TExact{digits, -shift};
}

std::optional<TExact> Times(std::optional<TExact> a, std::optional<TExact> b) {
  if (!a || !b) return std::nullopt;
  __int128 m = 0;
  if (__builtin_mul_overflow(a->M, b->M, &m) || a->K + b->K > MaxPow10) return std::nullopt;
  return TExact{m, a->K + b->K};
}

// The sum of a and b at the larger of their scales.
std::optional<TExact> Plus(std::optional<TExact> a, std::optional<TExact> b) {
  if (!a || !b) return std::nullopt;
  const int k = std::max(a->K, b->K);
  __int128 x = 0, y = 0, m = 0;
  if (__builtin_mul_overflow(a->M, Pow10(k - a->K), &x) || __builtin_mul_overflow(b->M, Pow10(k - b->K), &y) ||
      __builtin_add_overflow(x, y, &m))
    return std::nullopt;
  return TExact{m, k};
}

enum class TRounding { HalfAwayFromZero, AwayFromZero, TowardZero };

// num / den rounded as told, den not zero.
__int128 RoundedQuotient(__int128 num, __int128 den, TRounding rounding) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 q = num / den;
  const __int128 r = num % den;
  if (r == 0) return q;
  const __int128 away = num < 0 ? -1 : 1;
  const __int128 rest = r < 0 ? -r : r;
  switch (rounding) {
  case TRounding::HalfAwayFromZero:
    if (rest >= den - rest) q += away;
    break;
  case TRounding::AwayFromZero: q += away; break;
  case TRounding::TowardZero: break;
  }
  return q;
}

// num / den rounded to `decimals` (at most 4) as an amount; none when a step or the result is
// beyond what is held.
std::optional<Currency> ExactQuotient(std::optional<TExact> num, std::optional<TExact> den, int decimals,
                                      TRounding rounding = TRounding::HalfAwayFromZero) {
  if (!num || !den || den->M == 0 || decimals < 0 || decimals > 4) return std::nullopt;
  // num.M / 10^num.K / (den.M / 10^den.K) × 10^decimals
  int up = decimals + den->K;
  int down = num->K;
  const int common = std::min(up, down);
  up -= common;
  down -= common;
  if (up > MaxPow10 || down > MaxPow10) return std::nullopt;
  __int128 n = 0, d = 0;
  if (__builtin_mul_overflow(num->M, Pow10(up), &n) || __builtin_mul_overflow(den->M, Pow10(down), &d))
    return std::nullopt;
  __int128 units = RoundedQuotient(n, d, rounding);
  if (__builtin_mul_overflow(units, Pow10(4 - decimals), &units) || units > MaxUnits || units <= MinUnits)
    return std::nullopt;
  return Currency::FromRaw(static_cast<std::int64_t>(units));
}

std::optional<Currency> ExactRounded(std::optional<TExact> value, int decimals,
                                     TRounding rounding = TRounding::HalfAwayFromZero) {
  return ExactQuotient(value, TExact{1, 0}, decimals, rounding);
}

bool IsNegativeRate(double rate) { return rate < 0; }

double EffectiveRate(double rate) { return IsNegativeRate(rate) ? 0.0 : rate; }

// Cents of f rounded away from zero (awayFromZero) or toward zero. Done in 64 bits so that large
// line amounts are not cut.
Currency CentsOf(long double f, long double scale, bool awayFromZero) {
  const long double scaled = f * scale;
  // A value that is a whole number up to the last bits of the product counts as whole, so that an
  // exact quotient is not pushed a unit away by the noise of the division.
  const long double nearest = std::nearbyint(scaled);
  long double whole;
  if (std::fabs(scaled - nearest) <= std::fabs(scaled) * 1e-15L)
    whole = nearest;
  else if (awayFromZero)
    whole = scaled >= 0 ? std::ceil(scaled) : std::floor(scaled);
  else
    whole = std::trunc(scaled);
  return Currency(whole / scale);
}

} // namespace

Currency::Currency(long double value) noexcept {
  if (std::isnan(value)) return;
  const long double scaled = value * static_cast<long double>(Scale);
  if (scaled >= 9223372036854775807.0L) {
    FUnits = MaxUnits;
    return;
  }
  if (scaled <= -9223372036854775808.0L) {
    FUnits = MinUnits;
    return;
  }
  FUnits = std::llrint(scaled); // the default rounding mode: nearest, ties to even
}

long double Currency::ToExtended() const noexcept {
  return static_cast<long double>(FUnits) / static_cast<long double>(Scale);
}

double Currency::ToDouble() const noexcept {
  // Exact for |units| < 2^53, then one correctly rounded division.
  return static_cast<double>(static_cast<long double>(FUnits) / static_cast<long double>(Scale));
}

bool AmountFits(long double value) noexcept {
  if (!std::isfinite(value)) return false;
  // A cent's rounding may add up to half a cent.
  constexpr long double kMost = static_cast<long double>(MaxUnits) - 50.0L;
  return std::fabs(value) * static_cast<long double>(Currency::Scale) <= kMost;
}

std::optional<Currency> CheckedSum(Currency a, Currency b) noexcept {
  std::int64_t units = 0;
  if (__builtin_add_overflow(a.Raw(), b.Raw(), &units) || units == MinUnits) return std::nullopt;
  return Currency::FromRaw(units);
}

std::optional<Currency> CheckedDifference(Currency a, Currency b) noexcept {
  std::int64_t units = 0;
  if (__builtin_sub_overflow(a.Raw(), b.Raw(), &units) || units == MinUnits) return std::nullopt;
  return Currency::FromRaw(units);
}

Currency operator*(Currency a, Currency b) noexcept {
  const __int128 product = static_cast<__int128>(a.Raw()) * b.Raw();
  __int128 quotient = product / Currency::Scale;
  const __int128 remainder = product % Currency::Scale;
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > Currency::Scale || (twice == Currency::Scale && (quotient & 1) != 0)) quotient += product < 0 ? -1 : 1;
  return SaturatedFromWide(quotient);
}

Currency operator/(Currency a, Currency b) {
  if (b.Raw() == 0) throw EZeroDivide("Division by zero");
  return SaturatedFromWide(static_cast<__int128>(a.Raw()) * Currency::Scale / b.Raw());
}

std::string RoundedDecimalText(double x, int decimals) {
  if (!std::isfinite(x)) return x != x ? "nan" : (x < 0 ? "-inf" : "inf");
  if (decimals < 0) decimals = 0;
  if (x == 0) return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
  // The shortest text that reads back as |x|, in the form d.ddde±x. A text longer than 15
  // significant digits carries the noise of binary arithmetic (0.15 × 1.10 gives 0.16499999999999998),
  // so it is taken to 15 digits, what a double holds for certain.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific);
  if (SignificantDigits(text, written.ptr) > 15)
    written = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 14);
  std::string digits;
  const char* p = text;
  for (; p != written.ptr && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = 0;
  const char* e = p + 1;
  if (e < written.ptr && *e == '+') ++e;
  std::from_chars(e, written.ptr, exponent);
  // Digit i stands for 10^(exponent - i); keep those down to 10^-decimals, rounding half up on |x|.
  const long long keep = static_cast<long long>(exponent) + decimals + 1;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<long long>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  }
  // Place the digits: the first stands for 10^exponent.
  std::string intPart, fracPart;
  for (long long place = std::max<long long>(exponent, 0); place >= -decimals; --place) {
    const long long index = exponent - place;
    const char d =
        index >= 0 && index < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    (place >= 0 ? intPart : fracPart) += d;
  }
  const bool zero =
      intPart.find_first_not_of('0') == std::string::npos && fracPart.find_first_not_of('0') == std::string::npos;
  std::string result = (x < 0 && !zero) ? "-" : "";
  result += intPart;
  if (!fracPart.empty()) result += "." + fracPart;
  return result;
}

double RoundToDecimals(double x, int decimals) {
  if (!std::isfinite(x) || x == 0) return x;
  const std::string text = decimals >= 0 ? RoundedDecimalText(x, decimals) : std::string();
  if (text.empty()) return x;
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result == 0 ? 0.0 : result;
}

Currency RoundedAmount(Currency amount, int decimals) {
  if (decimals >= 4) return amount;
  if (decimals < 0) decimals = 0;
  const __int128 step = Pow10(4 - decimals);
  return SaturatedFromWide(RoundedQuotient(amount.Raw(), step, TRounding::HalfAwayFromZero) * step);
}

std::string AmountDotText(Currency amount, int decimals) {
  if (decimals < 0) decimals = 0;
  const std::int64_t units = RoundedAmount(amount, decimals).Raw();
  // The magnitude as unsigned, so that the most negative count has one too.
  const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  constexpr auto scale = static_cast<std::uint64_t>(Currency::Scale);
  std::string text = units < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  if (decimals == 0) return text;
  std::string fraction = std::to_string(magnitude % scale + scale).substr(1); // four digits
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  return text + "." + fraction;
}

double AbsFloat(double x) { return std::fabs(x); }

Currency AbsCurrency(Currency amount) { return amount.Raw() < 0 ? -amount : amount; }

void MakeAbsCurrency(Currency& amount) { amount = AbsCurrency(amount); }

void ClampFraction(double& fraction) {
  if (fraction < 0) fraction = 0;
  if (fraction > 1) fraction = 1;
}

void NormalizeTaxRate(double& rate) {
  if (rate < 0 && rate != TaxRateExempt && rate != TaxRateNotApplicable && rate != TaxRateUndefined) rate = 0;
}

namespace {

// rate / 100 exactly.
std::optional<TExact> Hundredth(double rate) {
  std::optional<TExact> r = ExactOf(rate);
  if (r) r->K += 2;
  return r;
}

// value rounded to `decimals` exactly, or in extended precision where it is beyond 128 bits.
Currency RoundedExactly(std::optional<TExact> exact, long double value, int decimals) {
  const std::optional<Currency> rounded = ExactRounded(exact, decimals);
  return rounded ? *rounded : Rounded(value, decimals);
}

// Cents (scale 10^decimals) of gross / (1 + rate / 100), rounded away from or toward zero.
Currency NetOfGross(Currency gross, double rate, int decimals, bool awayFromZero) {
  const std::optional<Currency> exact = ExactQuotient(ExactOf(gross), Plus(TExact{1, 0}, Hundredth(rate)), decimals,
                                                      awayFromZero ? TRounding::AwayFromZero : TRounding::TowardZero);
  if (exact) return *exact;
  const long double f = gross.ToExtended() / (rate * 0.01L + 1);
  return CentsOf(f, std::pow(10.0L, decimals), awayFromZero);
}

} // namespace

void ApplyDiscount(Currency& amount, int decimals, double discount) {
  if (discount <= 0) return;
  if (discount >= 1) {
    amount = Currency();
    return;
  }
  const int n = DefaultDecimals(decimals);
  amount -= RoundedExactly(Times(ExactOf(discount), ExactOf(amount)), discount * amount.ToExtended(), n);
}

Currency GetDiscounted(Currency amount, int decimals, double discount) {
  ApplyDiscount(amount, decimals, discount);
  return amount;
}

void ApplyExchangeRate(Currency& amount, int decimals, double rate, int denominator) {
  if (rate <= 0 || denominator <= 0) return;
  const int n = DefaultDecimals(decimals);
  const std::optional<Currency> exact = ExactQuotient(Times(ExactOf(rate), ExactOf(amount)), TExact{denominator, 0}, n);
  amount = exact ? *exact : Rounded(rate * amount.ToExtended() / denominator, n);
}

Currency GetExchangedValue(Currency amount, int decimals, double rate, int denominator) {
  ApplyExchangeRate(amount, decimals, rate, denominator);
  return amount;
}

Currency GetReverseExchangedValue(Currency amount, int decimals, double rate, int denominator) {
  if (rate <= 0 || denominator <= 0) return amount;
  const int n = DefaultDecimals(decimals);
  const std::optional<Currency> exact = ExactQuotient(Times(ExactOf(amount), TExact{denominator, 0}), ExactOf(rate), n);
  if (exact) return *exact;
  // amount × denominator / rate: the inverse rate applied over the same denominator.
  const long double inverse = static_cast<long double>(denominator) / rate * denominator;
  return Rounded(inverse * amount.ToExtended() / denominator, n);
}

Currency MultipliedAmount(Currency amount, double factor, int decimals) {
  return RoundedExactly(Times(ExactOf(amount), ExactOf(factor)), amount.ToExtended() * factor, decimals);
}

Currency DivideAmount(Currency amount, double divisor, int decimals) {
  if (divisor == 0 || std::isnan(divisor)) return amount;
  const int n = DefaultDecimals(decimals);
  const std::optional<Currency> exact = ExactQuotient(ExactOf(amount), ExactOf(divisor), n);
  return exact ? *exact : Rounded(amount.ToExtended() / divisor, n);
}

Currency VatFromNet(Currency net, double rate) {
  const double r = EffectiveRate(rate);
  return RoundedExactly(Times(ExactOf(net), Hundredth(r)), net.ToExtended() * r * 0.01L, 2);
}

Currency VatFromGross(Currency gross, double rate) {
  const double r = EffectiveRate(rate);
  // gross × r / (100 + r)
  const std::optional<Currency> exact =
      ExactQuotient(Times(ExactOf(gross), ExactOf(r)), Plus(TExact{100, 0}, ExactOf(r)), 2);
  if (exact) return *exact;
  const Currency product = Currency(static_cast<long double>(r)) * gross;
  return Rounded(product.ToExtended() / (100.0L + r), 2);
}

Currency CalcVatFromNet(Currency unitNet, double rate, double quantity, double discount, Currency& netValue,
                        Currency& vatValue, Currency& grossValue, Currency& unitGross, int decimals) {
  const double r = EffectiveRate(rate);
  const int n = DefaultDecimals(decimals);
  const Currency price = GetDiscounted(unitNet, n, discount);
  if (quantity == 0 || price.IsZero()) {
    netValue = vatValue = grossValue = Currency();
  } else {
    netValue = RoundedExactly(Times(ExactOf(quantity), ExactOf(price)), quantity * price.ToExtended(), 2);
    vatValue = VatFromNet(netValue, r);
    grossValue = netValue + vatValue;
  }
  unitGross = price + RoundedExactly(Times(ExactOf(price), Hundredth(r)), price.ToExtended() * r * 0.01L, n);
  return unitGross;
}

bool LineValuesFit(Currency unitPrice, double rate, double quantity, double discount, bool fromGross) {
  if (!std::isfinite(quantity) || !std::isfinite(discount)) return false;
  const long double price = unitPrice.ToExtended() * (1.0L - std::clamp(discount, 0.0, 1.0));
  const long double value = price * quantity;
  if (fromGross) return AmountFits(value); // the net and the VAT are parts of it
  const long double grossFactor = 1.0L + static_cast<long double>(EffectiveRate(rate)) * 0.01L;
  return AmountFits(value) && AmountFits(value * grossFactor) && AmountFits(price * grossFactor);
}

Currency NetToGrossPrice(Currency unitNet, double rate, int decimals) {
  Currency net, vat, gross, unitGross;
  return CalcVatFromNet(unitNet, rate, 1, 0, net, vat, gross, unitGross, decimals);
}

void CalcNetFromGross(Currency unitGross, double rate, double quantity, double discount, Currency& netValue,
                      Currency& vatValue, Currency& grossValue, Currency& unitNet, int decimals) {
  const double r = EffectiveRate(rate);
  const int n = DefaultDecimals(decimals);
  const Currency price = GetDiscounted(unitGross, n, discount);
  if (quantity == 0 || price.IsZero()) {
    netValue = vatValue = grossValue = Currency();
  } else {
    grossValue = RoundedExactly(Times(ExactOf(price), ExactOf(quantity)), price.ToExtended() * quantity, 2);
    netValue = NetOfGross(grossValue, r, 2, /*awayFromZero=*/true);
    vatValue = grossValue - netValue;
    if (VatFromNet(netValue, r) != vatValue) {
      netValue = NetOfGross(grossValue, r, 2, /*awayFromZero=*/false);
      vatValue = grossValue - netValue;
    }
  }
  GrossToNetPrice(unitNet, price, r, n);
}

Currency GrossToNetPrice(Currency& unitNet, Currency unitGross, double rate, int decimals) {
  const double r = EffectiveRate(rate);
  const int n = DefaultDecimals(decimals);
  Currency u = NetOfGross(unitGross, r, n, /*awayFromZero=*/true);
  const Currency v = unitGross - u;
  if (RoundedExactly(Times(ExactOf(u), Hundredth(r)), u.ToExtended() * r * 0.01L, n) != v)
    u = NetOfGross(unitGross, r, n, /*awayFromZero=*/false);
  unitNet = u;
  return u;
}

std::optional<Currency> CheckedInterest(Currency amount, double rate, TDateTime firstDay, TDateTime lastDay) {
  const TDateTime first = DateOf(firstDay);
  const TDateTime last = DateOf(lastDay);
  if (last < first) return Currency();
  const long double yearly = amount.ToExtended() * static_cast<long double>(rate);
  if (!std::isfinite(rate) || !AmountFits(yearly)) return std::nullopt;
  // The years counted as CalcInterest counts them: a year between the first and the last whole.
  long double years = 0;
  for (int y = YearOf(first), y2 = YearOf(last); y <= y2; ++y) {
    const TDateTime from = y == YearOf(first) ? first : StartOfTheYear(y);
    const TDateTime to = y == y2 ? last : StartOfTheYear(y + 1) - 1;
    years += static_cast<long double>(DaysBetweenDates(from, to) + 1) / DaysInYear(y);
  }
  if (!AmountFits(yearly * years)) return std::nullopt;
  return CalcInterest(amount, rate, firstDay, lastDay);
}

Currency CalcInterest(Currency amount, double rate, TDateTime firstDay, TDateTime lastDay) {
  const TDateTime first = DateOf(firstDay);
  const TDateTime last = DateOf(lastDay);
  if (last < first) return Currency();
  const int y1 = YearOf(first);
  const int y2 = YearOf(last);
  const Currency yearly = amount * Currency(static_cast<long double>(rate));
  Currency total;
  for (int y = y1; y <= y2; ++y) {
    if (y != y1 && y != y2) {
      total += yearly;
      continue;
    }
    int days = 0;
    if (y1 == y2)
      days = DaysBetweenDates(first, last) + 1;
    else if (y == y1)
      days = DaysInYear(y) - DaysBetweenDates(StartOfTheYear(y), first);
    else
      days = DaysBetweenDates(StartOfTheYear(y), last) + 1;
    // yearly × days / length as amounts multiply and divide (the product exact, the quotient
    // truncated), without the product passing through an amount that cannot hold it.
    total += Currency::FromRaw(static_cast<std::int64_t>(static_cast<__int128>(yearly.Raw()) * days / DaysInYear(y)));
  }
  return RoundedExactly(ExactOf(total), total.ToExtended(), 2);
}
