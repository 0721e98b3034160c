// The old versions' money arithmetic, number readers and identification-number checks.
#include "features/legacy/rules/legacy_calc.h"

#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Units = std::int64_t;
constexpr Units kMax = std::numeric_limits<Units>::max();
constexpr Units kMin = std::numeric_limits<Units>::min();

// Callers widen to 128 bits before they add, negate or multiply, so the true result arrives here
// and is only then compared with the ends; in 64 bits the overflow would already have happened.
Currency Saturated(__int128 units) {
  if (units > kMax) return Currency::FromRaw(kMax);
  if (units < kMin) return Currency::FromRaw(kMin);
  return Currency::FromRaw(static_cast<Units>(units));
}

// Rounds the unit count to a multiple of `step`, half away from zero.
Currency RoundHalfAway(Currency amount, Units step) {
  const __int128 units = amount.Raw();
  const __int128 half = step / 2;
  // Integer division drops the remainder, so half a step is added first: with a step of 100, raw
  // 1250 gives 1300 / 100 * 100 = 1300, while 1249 gives 1200.
  if (units >= 0) return Saturated((units + half) / step * step);
  // A negative count is rounded by its magnitude and negated again, so -1250 becomes -1300, the
  // mirror of the positive case.
  return Saturated(-((half - units) / step * step));
}

// To the cent away from zero, or toward zero.
Currency CentAway(Currency amount) {
  const __int128 units = amount.Raw();
  // Adding 99 lifts each started cent to the next: raw 8130 gives 8200, while an exact 8100 stays.
  if (units >= 0) return Saturated((units + 99) / 100 * 100);
  return Saturated(-((-units + 99) / 100 * 100));
}
// Division of integers truncates toward zero for both signs, so raw 8130 gives 8100 and -8130
// gives -8100.
Currency CentToward(Currency amount) { return Saturated(static_cast<__int128>(amount.Raw()) / 100 * 100); }

// Just these two rates are special. Another negative rate, such as -3, stays a number and yields a
// negative VAT.
double EffectiveRate(double rate) { return rate == -1.0 || rate == -2.0 ? 0.0 : rate; }

// Rounds twice, to 1/10 000 and then to the cent: 0.82 at 23 gives 0.1886 and then 0.19.
Currency VatOf(Currency net, double rate) { return ApproxToCent(Legacy_R4(Legacy_Real(net) * rate / 100.0L)); }

// The net inside a gross amount: away from zero first, toward zero when the VAT of that net does
// not agree with the difference.
Currency NetInGross(Currency gross, double rate) {
  // For a gross of 1.00 at 23 the quotient is 0.8130. The first try, 0.82, has a VAT of 0.19, but
  // 1.00 less 0.82 leaves 0.18, so the result is 0.81.
  const Currency quotient = Legacy_R4(Legacy_Real(gross) / (1.0L + rate / 100.0L));
  const Currency first = CentAway(quotient);
  if (VatOf(first, rate) == Legacy_Sub(gross, first)) return first;
  return CentToward(quotient);
}

} // namespace

Currency Legacy_Add(Currency a, Currency b) { return Saturated(static_cast<__int128>(a.Raw()) + b.Raw()); }
Currency Legacy_Sub(Currency a, Currency b) { return Saturated(static_cast<__int128>(a.Raw()) - b.Raw()); }
Currency Legacy_R4(long double value) { return Currency(value); }
long double Legacy_Real(Currency amount) { return amount.ToExtended(); }

Currency ToCurr(Currency amount) { return amount; }
// The lowest 64-bit count has no positive counterpart; negated in 128 bits, it saturates to the
// highest.
Currency AbsCurr(Currency amount) {
  return amount.Raw() < 0 ? Saturated(-static_cast<__int128>(amount.Raw())) : amount;
}
Currency ApproxToCent(Currency amount) { return RoundHalfAway(amount, 100); }
Currency ApproxToFull(Currency amount) { return RoundHalfAway(amount, 10000); }

double FloatApprox(double value, int digits) {
  const double p = std::pow(10.0, digits);
  // The value is scaled, raised by a half and floored: 1.125 with 2 digits goes through 113 to
  // 1.13. Floor alone would move a negative value the wrong way, hence the mirrored branch below.
  if (value >= 0) return std::floor(value * p + 0.5) / p;
  return -std::floor(-value * p + 0.5) / p;
}

void VerifyDiscount(double& discount) {
  if (discount > 1) discount = 1;
  if (discount < 0) discount = 0;
}

void ApplyDiscount(Currency& amount, double discount) {
  // Written as a negation so that a NaN discount returns here too; `discount <= 0` would let it
  // through.
  if (!(discount > 0)) return;
  if (discount >= 1) {
    amount = Currency();
    return;
  }
  // The discount is rounded, not the remainder: a tenth of 0.05 is 0.005, which becomes 0.01 and
  // leaves 0.04. Rounding the remaining 0.045 would give 0.05.
  amount = Legacy_Sub(amount, ApproxToCent(Legacy_R4(discount * Legacy_Real(amount))));
}

Currency GetDiscounted(Currency amount, double discount) {
  ApplyDiscount(amount, discount);
  return amount;
}

void ApplyExchangeRate(Currency& amount, int denominator, Currency rate) {
  // Keeps a zero denominator out of the division below and treats a rate of 0 as no exchange at
  // all.
  if (rate.Raw() <= 0 || denominator <= 0) return;
  amount = ApproxToCent(Legacy_R4(Legacy_Real(amount) * Legacy_Real(rate) / denominator));
}

Currency GetExchangedValue(Currency amount, Currency rate, int denominator) {
  ApplyExchangeRate(amount, denominator, rate);
  return amount;
}

TLegacy_ExchangedValues CalcExchangedValues(Currency net, double rate, double quantity) {
  TLegacy_ExchangedValues values;
  // Differs from CalcByNet: here each negative rate gives no VAT, there only -1 and -2 do.
  values.Tax = rate >= 0 ? VatOf(net, rate) : Currency();
  values.Gross = Legacy_Add(net, values.Tax);
  values.UnitPrice = quantity == 0 ? Currency() : ApproxToCent(Legacy_R4(Legacy_Real(net) / quantity));
  return values;
}

TLegacy_LineValues CalcByNet(Currency price, double rate, double quantity, double discount, Currency exchangeRate,
                             int denominator) {
  const double r = EffectiveRate(rate);
  const Currency p = GetDiscounted(price, discount);
  TLegacy_LineValues v;
  // A quantity or price of 0 leaves net, VAT and gross at zero; the unit price below is still
  // worked out, so price 10 at 23 shows 12.30.
  if (quantity != 0 && !p.IsZero()) {
    v.Net = ApproxToCent(Legacy_R4(Legacy_Real(p) * quantity));
    v.Tax = VatOf(v.Net, r);
    v.Gross = Legacy_Add(v.Net, v.Tax);
  }
  v.OtherPrice = Legacy_Add(p, VatOf(p, r));
  if (exchangeRate.Raw() > 0 && denominator > 0) {
    // The net is converted first and the VAT taken from it anew, so that net and VAT still add up
    // to the gross in the home currency: net 10 at an exchange rate of 4 gives 40, 9.20 and 49.20.
    ApplyExchangeRate(v.Net, denominator, exchangeRate);
    v.Tax = VatOf(v.Net, r);
    v.Gross = Legacy_Add(v.Net, v.Tax);
    ApplyExchangeRate(v.OtherPrice, denominator, exchangeRate);
  }
  return v;
}

TLegacy_LineValues CalcByGross(Currency price, double rate, double quantity, double discount, Currency exchangeRate,
                               int denominator) {
  const double r = EffectiveRate(rate);
  const Currency p = GetDiscounted(price, discount);
  TLegacy_LineValues v;
  if (quantity != 0 && !p.IsZero()) {
    v.Gross = ApproxToCent(Legacy_R4(Legacy_Real(p) * quantity));
    v.Net = NetInGross(v.Gross, r);
    // The VAT is the remainder and not a percentage, so the three values add up even where
    // NetInGross had to fall back to the lower net.
    v.Tax = Legacy_Sub(v.Gross, v.Net);
  }
  v.OtherPrice = NetInGross(p, r);
  if (exchangeRate.Raw() > 0 && denominator > 0) {
    ApplyExchangeRate(v.OtherPrice, denominator, exchangeRate);
    ApplyExchangeRate(v.Net, denominator, exchangeRate);
    // The gross is rebuilt from the converted net, not converted itself: gross 1.00 at 23 has net
    // 0.81, which at an exchange rate of 4 gives 3.24, VAT 0.75 and gross 3.99.
    v.Tax = VatOf(v.Net, r);
    v.Gross = Legacy_Add(v.Net, v.Tax);
  }
  return v;
}

std::string Legacy_FilterNumber(std::string_view text, char decimalSeparator) {
  std::string kept;
  bool separatorSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsAsciiDigit(c)) {
      kept += c;
    } else if (c == decimalSeparator && !separatorSeen) {
      // Later separators are dropped and their digits run on, so "1,2,3" is kept as "1,23".
      separatorSeen = true;
      kept += c;
    } else if (c == '-' && i == 0) {
      kept += c;
    }
  }
  return kept.empty() ? "0" : kept;
}

double StrToFloatEx(std::string_view text, char decimalSeparator) {
  std::string number = Legacy_FilterNumber(text, decimalSeparator);
  for (char& c : number) {
    if (c == decimalSeparator) c = '.';
  }
  // The filter returns at least "0", so front() is valid. ",5" is read as "0.5" and, by the next
  // line, "-,5" as "-0.5".
  if (number.front() == '.') number.insert(0, "0");
  if (number.size() > 1 && number[0] == '-' && number[1] == '.') number.insert(1, "0");
  double value = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value); // untyped: the old versions' reader
  // The whole filtered text must be used up, not just a leading part of it.
  if (error != std::errc() || end != number.data() + number.size()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

Currency StrToCurrEx(std::string_view text, char decimalSeparator) {
  return Legacy_R4(StrToFloatEx(text, decimalSeparator)); // untyped: the old versions' reader
}

std::string FloatToStrEx(double value, int digits, const TLegacy_NumberFormat& format) {
  const std::string plain = RoundedDecimalText(value, digits);
  // The sign is set aside before grouping; counted as a character, it would turn -123 into "-
  // 123".
  const bool negative = !plain.empty() && plain[0] == '-';
  const std::string body = negative ? plain.substr(1) : plain;
  const std::size_t point = body.find('.');
  const std::string whole = body.substr(0, point);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += format.ThousandSeparator;
    grouped += whole[i];
  }
  std::string text = negative ? "-" + grouped : grouped;
  if (point != std::string::npos) text += format.DecimalSeparator + body.substr(point + 1);
  return text;
}

// The loop does not look for a separator, so the text must have decimals: "100" would come out as
// "1".
std::string Legacy_TrimTrailingZeros(std::string text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && !(text.back() >= '1' && text.back() <= '9')) text.pop_back();
  return text;
}

std::string Legacy_UpperAnsi(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    const auto b = static_cast<unsigned char>(c);
    unsigned char u = b;
    // 0xF7 and 0xFF lie among the lower-case letters of the code page but have no upper case, so
    // the shift by 0x20 passes them by. The letters below 0xE0 stand at other distances and get
    // branches of their own.
    if (b >= 'a' && b <= 'z')
      u = static_cast<unsigned char>(b - 0x20);
    else if (b >= 0xE0 && b != 0xF7 && b != 0xFF)
      u = static_cast<unsigned char>(b - 0x20);
    else if (b == 0x9A || b == 0x9C || b == 0x9D || b == 0x9E || b == 0x9F)
      u = static_cast<unsigned char>(b - 0x10);
    else if (b == 0xB3)
      u = 0xA3;
    else if (b == 0xB9)
      u = 0xA5;
    else if (b == 0xBE)
      u = 0xBC;
    else if (b == 0xBF)
      u = 0xAF;
    c = static_cast<char>(u);
  }
  return upper;
}

bool IsEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void FilterNIP(std::string& text) {
  std::erase_if(text, [](char c) { return !(IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')); });
}

std::string GetFilteredNIP(std::string_view text) {
  std::string copy(text);
  FilterNIP(copy);
  return copy;
}

void FilterAccountNo(std::string& text) {
  std::erase_if(text, [](char c) { return !IsAsciiDigit(c); });
}
void FilterPESEL(std::string& text) { FilterAccountNo(text); }

namespace {

// N weights call for N + 1 digits, the last being the check digit. Spaces around the text are
// ignored, spaces inside it fail the digit test.
template <std::size_t N>
bool WeightedDigits(std::string_view text, const int (&weights)[N], int modulo, bool tenFromModulo) {
  const auto first = text.find_first_not_of(' ');
  // Returns before `first` is used as a position, which it is not for empty or blank text.
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() != N + 1) return false;
  for (char c : text) {
    if (!IsAsciiDigit(c)) return false;
  }
  int sum = 0;
  for (std::size_t i = 0; i < N; ++i) sum += (text[i] - '0') * weights[i];
  const int last = text[N] - '0';
  if (tenFromModulo) {
    // For 44051401458 the weighted sum is 102, the last digit of the sum 2, and 10 - 2 gives the
    // check digit 8.
    const int s = sum % 10;
    return last == (s == 0 ? 0 : 10 - s);
  }
  const int rest = sum % modulo;
  // For 123456785 the sum is 192 and 192 modulo 11 is 5, the last digit. A remainder of 10 does
  // not fit one digit and counts as 0.
  return last == (rest == 10 ? 0 : rest);
}

} // namespace

bool VerifyPESEL(std::string_view text) {
  static const int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  return WeightedDigits(text, kWeights, 10, true);
}

bool VerifyREGON(std::string_view text) {
  static const int kWeights[8] = {8, 9, 2, 3, 4, 5, 6, 7};
  return WeightedDigits(text, kWeights, 11, false);
}
