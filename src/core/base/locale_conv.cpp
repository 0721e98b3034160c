// Conversions of numbers, amounts, VAT rates, dates and times between their stored, shown and
// typed forms, and the comparison of stored values by column type.
#include "core/base/locale_conv.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/textconv/utf.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view NumbersSection = "NUMBERS";

TRegionalSettings& RegionalSlot() {
  static TRegionalSettings settings;
  return settings;
}

int Sign(double value) { return (value > 0) - (value < 0); }
int Sign(long long value) { return (value > 0) - (value < 0); }

// The first character (code point) of a UTF-8 text.
std::string FirstChar(std::string_view text) {
  if (text.empty()) return {};
  std::size_t pos = 0;
  tvx::textconv::DecodeUtf8(text, pos);
  return std::string(text.substr(0, std::max<std::size_t>(pos, 1)));
}

struct TSeparators {
  std::string Decimal;
  std::string Thousand; // empty: no grouping
};

// The language's separators: the first character of each value, a blank when it is empty.
TSeparators LanguageSeparators() {
  TSeparators s;
  s.Decimal = FirstChar(GTL_LngStr(NumbersSection, "DecimalSeparator"));
  s.Thousand = FirstChar(GTL_LngStr(NumbersSection, "ThousandSeparator"));
  if (s.Decimal.empty()) s.Decimal = " ";
  if (s.Thousand.empty()) s.Thousand = " ";
  return s;
}

TSeparators ChosenSeparators(bool useUserLocale) {
  if (!useUserLocale) return LanguageSeparators();
  const TRegionalSettings& r = RegionalSettings();
  return {r.DecimalSeparator.empty() ? std::string(".") : r.DecimalSeparator, r.ThousandSeparator};
}

std::string UserDecimalSeparator() { return ChosenSeparators(/*useUserLocale=*/true).Decimal; }

// A number text of an optional "-", digits and at most one "." with a digit somewhere.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsAsciiDigit(text[i])) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// KeepNumberChars with the decimal separator written as ".".
std::string KeepNumberCharsDot(std::string_view text) {
  const TRegionalSettings& region = RegionalSettings();
  const std::string decimal = UserDecimalSeparator();
  // A "." that is neither the decimal separator nor the grouping of the regional settings is
  // taken as the decimal point when it stands alone and the separator itself was not typed.
  const bool pointIsForeign = decimal != "." && region.ThousandSeparator != ".";
  const bool hasSeparator = text.find(decimal) != std::string_view::npos;
  const bool lonePoint = pointIsForeign && !hasSeparator && std::count(text.begin(), text.end(), '.') == 1;
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, decimal.size(), decimal) == 0) {
      result += '.';
      i += decimal.size();
      continue;
    }
    const char c = text[i++];
    if (IsAsciiDigit(c) || c == '-' || (c == '.' && lonePoint)) result += c;
  }
  return result;
}

// The number of a plain number text; none when it is beyond what a double holds. A number too
// small for a double reads as 0.
std::optional<double> ReadHeldNumber(const std::string& text) {
  if (!IsPlainNumber(text)) return 0.0;
  // from_chars wants a digit before the point.
  const bool bare = text.front() == '.' || (text.size() > 1 && text[0] == '-' && text[1] == '.');
  const std::string fixed = !bare ? text : text.front() == '-' ? "-0" + text.substr(1) : "0" + text;
  double value = 0;
  const auto [end, error] = std::from_chars(fixed.data(), fixed.data() + fixed.size(), value);
  if (error != std::errc::result_out_of_range) return value;
  // Out of range either way: a whole part of any digit but 0 is too large, anything else too small.
  const std::size_t point = fixed.find('.');
  const std::string_view whole = std::string_view(fixed).substr(0, point);
  if (whole.find_first_not_of("-0") != std::string_view::npos) return std::nullopt;
  return text.front() == '-' ? -0.0 : 0.0;
}

double ReadPlainNumber(const std::string& text) { return ReadHeldNumber(text).value_or(0); }

// The units (1/10 000) of a plain number text, ties to even at the fourth decimal; none when they
// are beyond what an amount holds (more than INT64_MAX units either way).
std::optional<Currency> ReadHeldAmount(const std::string& text) {
  if (!IsPlainNumber(text)) return Currency();
  const bool negative = text.front() == '-';
  const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);
  const std::size_t point = body.find('.');
  const std::string_view whole = body.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  __int128 units = 0;
  for (char c : whole) {
    units = units * 10 + (c - '0');
    if (units > static_cast<__int128>(INT64_MAX)) return std::nullopt;
  }
  for (int i = 0; i < 4; ++i)
    units = units * 10 + (i < static_cast<int>(fraction.size()) ? fraction[static_cast<std::size_t>(i)] - '0' : 0);
  if (fraction.size() > 4) {
    const std::string_view rest = fraction.substr(4);
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && (units & 1) != 0)) ++units;
  }
  if (units > static_cast<__int128>(INT64_MAX)) return std::nullopt;
  return Currency::FromRaw(static_cast<std::int64_t>(negative ? -units : units));
}

// The same, saturating at the ends of the range (the files' readers).
Currency ReadPlainAmount(const std::string& text) {
  if (const std::optional<Currency> held = ReadHeldAmount(text)) return *held;
  return Currency::FromRaw(text.front() == '-' ? INT64_MIN : INT64_MAX);
}

// Groups the digits of an integer text by thousands.
std::string Grouped(std::string_view digits, const std::string& separator) {
  if (separator.empty() || digits.size() <= 3) return std::string(digits);
  std::string result;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) result += separator;
    result += digits[i];
  }
  return result;
}

// The shortest form of up to 15 significant digits with "." and no grouping.
std::string ShortestDot(double x) {
  if (x == 0) return "0";
  char text[64];
  auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15);
  return std::string(text, r.ptr);
}

// A "."-decimal number text with its separators put in.
std::string Localised(std::string_view dotText, const TSeparators& seps, bool group) {
  std::string sign;
  if (!dotText.empty() && dotText.front() == '-') {
    sign = "-";
    dotText.remove_prefix(1);
  }
  const std::size_t point = dotText.find('.');
  const std::string_view whole = dotText.substr(0, point);
  std::string result = sign + (group ? Grouped(whole, seps.Thousand) : std::string(whole));
  if (point != std::string_view::npos) result += seps.Decimal + std::string(dotText.substr(point + 1));
  return result;
}

std::string PadNumber(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width - static_cast<int>(digits.size())), '0');
  return digits;
}

// The first character of a format, its last not considered, that is not one of `codes`.
char FormatSeparator(std::string_view format, std::string_view codes, char fallback) {
  for (std::size_t i = 0; i + 1 < format.size(); ++i)
    if (codes.find(static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])))) == std::string_view::npos)
      return format[i];
  return fallback;
}

// Runs of the same code letter in a format, each handed to `put` with its length; other
// characters are copied, "/" and ":" becoming the separator.
template <typename Put>
std::string ApplyFormat(std::string_view format, std::string_view codes, char separator, Put put) {
  std::string result;
  for (std::size_t i = 0; i < format.size();) {
    const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    if (codes.find(code) == std::string_view::npos) {
      result += format[i] == '/' || format[i] == ':' ? separator : format[i];
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() &&
           std::tolower(static_cast<unsigned char>(format[i + run])) == static_cast<unsigned char>(code))
      ++run;
    result += put(code, static_cast<int>(run));
    i += run;
  }
  return result;
}

std::string MonthName(int month) {
  return GTL_GetListItemW2("Numbers", "Months", static_cast<std::uint32_t>(month - 1));
}

std::string FormatDate(TDateTime date, std::string_view format) {
  const TDateParts p = DecodeDate(date);
  const char separator = FormatSeparator(format, "dmy", '-');
  return ApplyFormat(format, "dmy", separator, [&](char code, int run) -> std::string {
    switch (code) {
    case 'd': return PadNumber(p.Day, run >= 2 ? 2 : 1);
    case 'm': return run >= 3 ? MonthName(p.Month) : PadNumber(p.Month, run >= 2 ? 2 : 1);
    default: return run <= 2 ? PadNumber(p.Year % 100, 2) : PadNumber(p.Year, 4);
    }
  });
}

std::string FormatTime(TDateTime time, std::string_view format) {
  const TTimeParts t = DecodeTime(time);
  const char separator = FormatSeparator(format, "hnsz", ':');
  return ApplyFormat(format, "hnsz", separator, [&](char code, int run) -> std::string {
    switch (code) {
    case 'h': return PadNumber(t.Hour, run >= 2 ? 2 : 1);
    case 'n': return PadNumber(t.Minute, run >= 2 ? 2 : 1);
    case 's': return PadNumber(t.Second, run >= 2 ? 2 : 1);
    default: return PadNumber(t.MSec, run >= 3 ? 3 : 1);
    }
  });
}

std::string LanguageDateFormat() {
  std::string format = GTL_LngStr("Numbers", "DateFormat");
  return format.empty() ? "dd-mm-yyyy" : format;
}

std::string LanguageTimeFormat() {
  std::string format = GTL_LngStr("Numbers", "TimeFormat");
  return format.empty() ? "hh:nn" : format;
}

// Sort keys of one character: the letter without regard to case in the Polish alphabet, then case.
struct TCharKey {
  std::uint32_t Primary;
  int Case; // 0 lower or no letter, 1 upper
};

TCharKey KeyOf(char32_t c) {
  // Polish letters with diacritics, each after its base letter.
  static const struct {
    char32_t Lower, Upper;
    char Base;
  } polish[] = {{U'ą', U'Ą', 'a'}, {U'ć', U'Ć', 'c'}, {U'ę', U'Ę', 'e'}, {U'ł', U'Ł', 'l'}, {U'ń', U'Ń', 'n'},
                {U'ó', U'Ó', 'o'}, {U'ś', U'Ś', 's'}, {U'ź', U'Ź', 'z'}, {U'ż', U'Ż', 'z'}};
  constexpr std::uint32_t letters = 0x10000;
  if (c >= 'a' && c <= 'z') return {letters + static_cast<std::uint32_t>(c - 'a') * 4, 0};
  if (c >= 'A' && c <= 'Z') return {letters + static_cast<std::uint32_t>(c - 'A') * 4, 1};
  for (const auto& p : polish) {
    if (c != p.Lower && c != p.Upper) continue;
    const std::uint32_t extra = p.Lower == U'ż' ? 2 : 1;
    return {letters + static_cast<std::uint32_t>(p.Base - 'a') * 4 + extra, c == p.Upper ? 1 : 0};
  }
  return {c < 0x80 ? static_cast<std::uint32_t>(c) : 0x20000 + static_cast<std::uint32_t>(c), 0};
}

// The key of the character at `pos`, which is moved past it; ASCII without the decoder.
TCharKey NextKey(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return KeyOf(byte);
  }
  return KeyOf(tvx::textconv::DecodeUtf8(text, pos));
}

} // namespace

const TRegionalSettings& RegionalSettings() { return RegionalSlot(); }

void SetRegionalSettings(const TRegionalSettings& settings) { RegionalSlot() = settings; }

std::string KeepNumberChars(std::string_view text) {
  std::string dot = KeepNumberCharsDot(text);
  const std::string decimal = UserDecimalSeparator();
  std::string result;
  for (char c : dot) result += c == '.' ? decimal : std::string(1, c);
  return result;
}

double StrToFloatLocal(std::string_view text) { return ReadPlainNumber(KeepNumberCharsDot(text)); }

Currency StrToCurrLocal(std::string_view text) { return ReadPlainAmount(KeepNumberCharsDot(text)); }

namespace {

// The grouping a typed number may hold between its groups of digits: the regional one, a blank,
// a no-break space or a narrow no-break space; its length, 0 for none at the place.
std::size_t GroupingAt(std::string_view text, const std::string& regional) {
  if (!regional.empty() && text.substr(0, regional.size()) == regional) return regional.size();
  for (std::string_view blank : {" ", "\u00A0", "\u202F"})
    if (text.substr(0, blank.size()) == blank) return blank.size();
  return 0;
}

} // namespace

std::optional<std::string> TypedNumberDot(std::string_view text) {
  const TRegionalSettings& region = RegionalSettings();
  const std::string decimal = UserDecimalSeparator();
  std::string_view rest = TrimAsciiBlanks(text);
  // A "." that is neither the decimal separator nor the grouping stands for the separator when
  // it is typed once and the separator itself is not.
  const bool pointIsForeign = decimal != "." && region.ThousandSeparator != ".";
  const bool lonePoint =
      pointIsForeign && rest.find(decimal) == std::string_view::npos && std::count(rest.begin(), rest.end(), '.') == 1;
  std::string result;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    if (rest.front() == '-') result += '-';
    rest.remove_prefix(1);
  }
  // The whole part: groups of digits, every group after a grouping three digits long.
  std::size_t group = 0;
  int groups = 0;
  bool digits = false;
  while (!rest.empty()) {
    if (IsAsciiDigit(rest.front())) {
      result += rest.front();
      rest.remove_prefix(1);
      ++group;
      digits = true;
      continue;
    }
    const std::size_t grouping = GroupingAt(rest, region.ThousandSeparator);
    if (grouping == 0 || (groups > 0 && group != 3) || (groups == 0 && (group == 0 || group > 3))) break;
    rest.remove_prefix(grouping);
    ++groups;
    group = 0;
  }
  if (groups > 0 && group != 3) return std::nullopt;
  // The decimals, after the one separator.
  if (!rest.empty()) {
    if (!decimal.empty() && rest.substr(0, decimal.size()) == decimal)
      rest.remove_prefix(decimal.size());
    else if (lonePoint && rest.front() == '.')
      rest.remove_prefix(1);
    else
      return std::nullopt;
    result += '.';
    for (; !rest.empty() && IsAsciiDigit(rest.front()); rest.remove_prefix(1)) {
      result += rest.front();
      digits = true;
    }
    if (!rest.empty()) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return result;
}

std::optional<double> TypedStrToFloat(std::string_view text) {
  const std::optional<std::string> dot = TypedNumberDot(text);
  if (!dot) return std::nullopt;
  return ReadHeldNumber(*dot);
}

std::optional<Currency> TypedStrToCurr(std::string_view text) {
  const std::optional<std::string> dot = TypedNumberDot(text);
  if (!dot) return std::nullopt;
  return ReadHeldAmount(*dot);
}

std::int64_t StrToInt64Safe(std::string_view text) {
  // The usual text, a plain run of digits that cannot overflow, read at once.
  if (!text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), IsAsciiDigit)) {
    std::int64_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
  }
  std::string kept;
  for (char c : text) {
    if (IsAsciiDigit(c))
      kept += c;
    else if (c == '-' && kept.empty())
      kept = "-";
  }
  if (kept.empty() || kept == "-") return 0;
  std::int64_t value = 0;
  const auto r = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  if (r.ec != std::errc() || r.ptr != kept.data() + kept.size()) return 0;
  return value;
}

std::int32_t StrToIntSafe(std::string_view text) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(StrToInt64Safe(text))));
}

Currency StrToPrice(std::string_view text, int& precision) {
  precision = GetPricePrecision(text);
  // Read on its digits, never through a double: a price of 10 000 000 000 000,01 keeps its grosz.
  return StrToCurrLocal(text);
}

double StrToPercent(std::string_view text) { return std::fabs(RoundToDecimals(StrToFloatLocal(text), 4) * 0.01); }

double StrToTaxRate(std::string_view text) {
  const std::string lower = LowerAscii(TrimAsciiBlanks(text));
  static const struct {
    const char* List;
    double Rate;
  } specials[] = {{"TaxExemptOptions", TaxRateExempt},
                  {"TaxNAOptions", TaxRateNotApplicable},
                  {"TaxUndefinedOptions", TaxRateUndefined}};
  if (!lower.empty())
    for (const auto& s : specials)
      if (GTL_GetListItemIndex("Numbers", s.List, lower) >= 0) return s.Rate;
  return std::fabs(StrToFloatLocal(text));
}

double StrToTaxRateFraction(std::string_view text) {
  const double rate = StrToTaxRate(text);
  return rate > 0 ? rate * 0.01 : rate;
}

int CountDecimalDigits(std::string_view text) {
  const std::string kept = KeepNumberCharsDot(text);
  const std::size_t point = kept.find('.');
  if (point == std::string::npos) return 0;
  return static_cast<int>(
      std::count_if(kept.begin() + static_cast<std::ptrdiff_t>(point) + 1, kept.end(), IsAsciiDigit));
}

int GetPricePrecision(std::string_view text) { return CountDecimalDigits(text) > 2 ? 4 : 2; }

int GetDecimalPlaces(double x) {
  const std::string text = TrimTrailingZeros(FormatFloatDigits(x, 6));
  const std::size_t point = text.find('.');
  return point == std::string::npos ? -1 : static_cast<int>(text.size() - point - 1);
}

std::string FloatToStrLng(double x, int decimals, bool useUserLocale, bool plusSign) {
  const TSeparators seps = ChosenSeparators(useUserLocale);
  const std::string dot = decimals < 0 ? ShortestDot(x) : RoundedDecimalText(x, decimals);
  std::string result = Localised(dot, seps, /*group=*/decimals >= 0);
  if (plusSign && x > 0) result.insert(0, "+");
  return result;
}

std::string CurrToStrLng(Currency amount, int decimals, bool useUserLocale, bool plusSign) {
  // Written from its units, never through a double, which keeps only 15 of the 16 digits of a price
  // such as 123 456 789 012,3456.
  const std::int64_t units = amount.Raw();
  if (decimals < 0) return FloatToStrLng(amount.ToDouble(), decimals, useUserLocale, plusSign);
  const bool negative = units < 0;
  unsigned __int128 rest = negative ? -static_cast<__int128>(units) : static_cast<__int128>(units);
  std::string fraction;
  int shown = decimals;
  for (; shown > 4; --shown) fraction += '0';
  unsigned __int128 divisor = 1;
  for (int i = shown; i < 4; ++i) divisor *= 10;
  rest = (rest + divisor / 2) / divisor; // half away from zero
  std::string digits;
  for (int i = 0; i < shown; ++i, rest /= 10) digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
  fraction.insert(0, digits);
  std::string whole;
  do {
    whole.insert(whole.begin(), static_cast<char>('0' + rest % 10));
    rest /= 10;
  } while (rest != 0);
  const std::string dot = (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
  std::string result = Localised(dot, ChosenSeparators(useUserLocale), /*group=*/true);
  if (plusSign && !negative) result.insert(0, "+");
  return result;
}

std::string LargestAmountText() {
  return CurrToStrLng(Currency::FromCents(INT64_MAX / 100), 2, /*useUserLocale=*/true, /*plusSign=*/false);
}

std::string PriceToStr(Currency price, int decimals) {
  return CurrToStrLng(price, decimals == 0 ? 2 : decimals, /*useUserLocale=*/true, /*plusSign=*/false);
}

std::string PercentToStr(double fraction) {
  return TrimTrailingZeros(FloatToStrLng(fraction * 100, 4, /*useUserLocale=*/true, /*plusSign=*/false));
}

std::string TrimTrailingZeros(std::string_view text) {
  std::string result(text);
  while (!result.empty()) {
    const char last = result.back();
    if (last == '0') {
      result.pop_back();
      continue;
    }
    if (IsAsciiDigit(last)) break;
    // A separator (possibly of several bytes) ends the loop.
    std::size_t start = result.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(result[start]) & 0xC0) == 0x80) --start;
    result.erase(start);
    break;
  }
  return result.empty() ? "0" : result;
}

std::string BoolToStrLng(bool value) {
  std::string text = GTL_LngStrW(NumbersSection, value ? "Yes" : "No");
  if (text.empty()) return value ? "TAK" : "NIE";
  return text;
}

std::string TaxRateToText(double rate, bool useUserLocale, bool withPercent) {
  static const struct {
    double Rate;
    const char* Key;
  } specials[] = {{TaxRateUndefined, "TaxUndefined"}, {TaxRateNotApplicable, "TaxNA"}, {TaxRateExempt, "TaxExempt"}};
  for (const auto& s : specials)
    if (rate == s.Rate) return GTL_LngStrW("Numbers", s.Key);
  std::string text = FloatToStrLng(rate, -1, useUserLocale, /*plusSign=*/false);
  if (withPercent) text += "%";
  return text;
}

std::string TaxRateFractionToText(double fraction, bool useUserLocale, bool withPercent) {
  return TaxRateToText(fraction > 0 ? fraction * 100 : fraction, useUserLocale, withPercent);
}

std::string DateToStrLng(TDateTime date, bool withMonthName) {
  if (date == EmptyDate) return {};
  if (withMonthName) {
    const TDateParts p = DecodeDate(date);
    return MonthName(p.Month) + " " + std::to_string(p.Year);
  }
  return FormatDate(date, LanguageDateFormat());
}

std::string TimeToStrLng(TDateTime time) {
  if (time == 0) return {};
  return FormatTime(time, LanguageTimeFormat());
}

std::string DateTimeToStrLng(TDateTime value) {
  if (value == 0) return {};
  return FormatDate(value, LanguageDateFormat()) + " " + FormatTime(value, LanguageTimeFormat());
}

std::string DateToStrRegional(TDateTime date) {
  if (date == EmptyDate) return {};
  return FormatDate(date, RegionalSettings().ShortDateFormat);
}

std::optional<TDateTime> RegionalStrToDate(std::string_view text, TDateTime today) {
  // Between the numbers a date's separators (those of the format, and the usual ones); a comma, the
  // decimal separator, or a letter makes the text no date ("1,2,3" is no 01.02.2003).
  const std::string& format = RegionalSettings().ShortDateFormat;
  const auto separator = [&format](char c) {
    if (c == '.' || c == '-' || c == '/' || c == ' ' || c == '\t') return true;
    const bool letter = LowerAsciiChar(c) != UpperAsciiChar(c);
    return !IsAsciiDigit(c) && !letter && c != ',' && format.find(c) != std::string::npos;
  };
  std::vector<int> numbers;
  std::vector<std::size_t> lengths; // the digits typed of each number
  for (std::size_t i = 0; i < text.size();) {
    if (!IsAsciiDigit(text[i])) {
      if (!separator(text[i])) return std::nullopt;
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    if (i - start > 4 || numbers.size() == 3) return std::nullopt;
    numbers.push_back(std::stoi(std::string(text.substr(start, i - start))));
    lengths.push_back(i - start);
  }
  if (numbers.size() < 2) return std::nullopt;
  // The order of day, month and year as the format writes them.
  std::string order;
  for (const char c : RegionalSettings().ShortDateFormat) {
    const char code = LowerAsciiChar(c);
    if ((code == 'd' || code == 'm' || code == 'y') && order.find(code) == std::string::npos) order += code;
  }
  if (order.size() != 3) order = "dmy";
  if (numbers.size() == 2) order.erase(order.find('y'), 1);
  int day = 0, month = 0, year = DecodeDate(today).Year;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A day and a month of one or two digits, a year of two or four ("1.5.0" is no date).
    const bool isYear = order[i] == 'y';
    if (isYear ? lengths[i] != 2 && lengths[i] != 4 : lengths[i] > 2) return std::nullopt;
    if (order[i] == 'd') day = numbers[i];
    if (order[i] == 'm') month = numbers[i];
    if (isYear) year = numbers[i] < 100 ? 2000 + numbers[i] : numbers[i];
  }
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) return std::nullopt;
  return date;
}

std::string TimeToStrRegional(TDateTime time) {
  if (time == 0) return {};
  return FormatTime(time, RegionalSettings().TimeFormat);
}

std::string DateTimeToStrRegional(TDateTime value) {
  if (value == 0) return {};
  return FormatDate(value, RegionalSettings().ShortDateFormat) + " " + FormatTime(value, RegionalSettings().TimeFormat);
}

std::string DateToIsoStr(TDateTime date) { return FormatDate(date, "yyyy-mm-dd"); }

std::string TimeToIsoStr(TDateTime time) { return FormatTime(time, "hh:nn:ss"); }

std::string DateTimeToIsoStr(TDateTime value) { return DateToIsoStr(value) + " " + TimeToIsoStr(value); }

TDateTime IsoStrToDate(std::string_view text) {
  text = TrimAsciiBlanks(text);
  if (text.size() < 10) return 0;
  TDateTime date = 0;
  if (!TryEncodeDate(StrToIntSafe(text.substr(0, 4)), StrToIntSafe(text.substr(5, 2)), StrToIntSafe(text.substr(8, 2)),
                     date))
    return 0;
  return date;
}

TDateTime IsoStrToTime(std::string_view text) {
  if (text.size() != 5 && text.size() != 8) return 0;
  const int second = text.size() == 8 ? StrToIntSafe(text.substr(6, 2)) : 0;
  TDateTime time = 0;
  if (!TryEncodeTime(StrToIntSafe(text.substr(0, 2)), StrToIntSafe(text.substr(3, 2)), second, 0, time)) return 0;
  return time;
}

TDateTime IsoStrToDateTime(std::string_view text) {
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return 0;
  const TDateTime date = IsoStrToDate(text.substr(0, 10));
  const TDateTime time = text.size() > 10 ? IsoStrToTime(text.substr(11)) : 0;
  return CombineDateTime(date, time);
}

std::string FloatToStrDot(double x, int decimals) {
  return decimals < 0 ? ShortestDot(x) : RoundedDecimalText(x, decimals);
}

double StrToFloatDot(std::string_view text) {
  const std::string lower = LowerAscii(text);
  const std::size_t e = lower.find('e');
  std::string mantissa;
  for (char c : std::string_view(lower).substr(0, e))
    if (IsAsciiDigit(c) || c == '-' || c == '.') mantissa += c;
  const double value = ReadPlainNumber(mantissa);
  if (e == std::string::npos || e + 1 >= lower.size()) return value;
  return value * std::pow(10.0, static_cast<double>(StrToInt64Safe(std::string_view(lower).substr(e + 1))));
}

double ParseFloatDot(std::string_view text) {
  if (text.empty()) return 0;
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return 0;
  const std::string lower = LowerAscii(text);
  const std::size_t e = lower.find('e');
  const std::string_view mantissa = std::string_view(lower).substr(0, e);
  const std::size_t point = mantissa.find('.');
  double value = static_cast<double>(StrToInt64Safe(TrimAsciiBlanks(mantissa.substr(0, point))));
  if (point != std::string_view::npos) {
    std::string_view fraction = TrimAsciiBlanks(mantissa.substr(point + 1));
    if (fraction.size() > 18) fraction = fraction.substr(0, 18); // what 64 bits hold
    if (!fraction.empty())
      value += static_cast<double>(StrToInt64Safe(fraction)) / std::pow(10.0, static_cast<double>(fraction.size()));
  }
  if (e != std::string::npos && e + 1 < lower.size())
    value *= std::pow(10.0, static_cast<double>(StrToInt64Safe(std::string_view(lower).substr(e + 1))));
  return negative ? -value : value;
}

std::string FormatFloatDigits(double x, int decimals) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
  if (r.ec != std::errc()) return ShortestDot(x);
  return std::string(text, r.ptr);
}

int CompareNumbers(double a, double b) { return Sign(a - b); }

bool ComparesAsNumber(int columnType) {
  return (columnType >= 1 && columnType <= 5) || columnType == 7 || columnType == 9;
}

std::optional<double> ComparedNumber(std::string_view value, int columnType) {
  switch (columnType) {
  case 1:
  case 2:
  case 3:
    // Every 32-bit integer is exact in a double, and so is the difference of two.
    return static_cast<double>(static_cast<std::int32_t>(StrToInt64Safe(value)));
  case 4:
  case 5: return StrToFloatDot(value);
  case 7: return IsoStrToDateTime(value);
  case 9: return IsoStrToTime(value);
  default: return std::nullopt;
  }
}

int CompareValuesByType(std::string_view a, std::string_view b, int columnType) {
  if (const std::optional<double> x = ComparedNumber(a, columnType))
    return CompareNumbers(*x, *ComparedNumber(b, columnType));
  switch (columnType) {
  case 6:
  case 10:
  case 12: return CompareTextsLocale(a, b);
  case 8: return CompareDateTexts(a, b);
  default: return 0;
  }
}

int CompareDateTexts(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 0;
  if (a.empty()) return -1;
  if (b.empty()) return 1;
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == '-' || a[i] == b[i]) continue;
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return 0;
}

Currency StrToCurrDot(std::string_view text) {
  const std::string trimmed(TrimAsciiBlanks(text));
  if (IsPlainNumber(trimmed)) return ReadPlainAmount(trimmed);
  return Currency(static_cast<long double>(StrToFloatDot(text)));
}

std::string LowerCaseLocale(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendLowerCaseLocale(out, text);
  return out;
}

void AppendLowerCaseLocale(std::string& out, std::string_view text) {
  static const locale_t utf8 = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l != static_cast<locale_t>(0) ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + ('a' - 'A')) : static_cast<char>(b));
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = tvx::textconv::DecodeUtf8(text, pos);
    if (c == 0xFFFD && text.substr(start, pos - start) != tvx::textconv::kReplacementUtf8) {
      out.append(text.substr(start, pos - start));
      continue;
    }
    tvx::textconv::AppendUtf8(out, static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8)));
  }
}

std::string CollationKeyNoCase(std::string_view text) {
  std::string key;
  key.reserve(text.size() * 3);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::uint32_t primary = NextKey(text, pos).Primary;
    key.push_back(static_cast<char>((primary >> 16) & 0xFF));
    key.push_back(static_cast<char>((primary >> 8) & 0xFF));
    key.push_back(static_cast<char>(primary & 0xFF));
  }
  return key;
}

std::string CollationKey(std::string_view text) {
  std::string key;
  key.reserve(text.size() * 5 + 1);
  AppendCollationKey(key, text);
  return key;
}

namespace {

// A character's place in a collation key: its primary (TCharKey) in one byte for the ASCII
// characters and the letters of the Polish alphabet, in three for every other character, and its
// case. The codes keep the primaries' order and no code begins another, so that two keys compare
// as the primaries do character by character; no code begins with 0, which ends the primaries.
struct TKeyCode {
  char Bytes[3];
  std::uint8_t Length;
  char Case;
};

TKeyCode KeyCodeOf(TCharKey k) {
  constexpr std::uint32_t letters = 0x10000, others = 0x20000;
  const char upper = static_cast<char>(k.Case);
  // ASCII other than letters: 1..0x80.
  if (k.Primary < 0x80) return {{static_cast<char>(k.Primary + 1), 0, 0}, 1, upper};
  // The letters, four places each (the base letter and those after it): 0x81..0xE7.
  if (k.Primary < others) return {{static_cast<char>(0x81 + (k.Primary - letters)), 0, 0}, 1, upper};
  // The code point after a lead byte from 0xE9 on that holds its highest bits.
  const std::uint32_t c = k.Primary - others;
  return {
      {static_cast<char>(0xE9 + (c >> 16)), static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)}, 3, upper};
}

// The codes of the one- and two-byte characters, looked up instead of worked out for each one.
const std::array<TKeyCode, 0x800>& ShortKeyCodes() {
  static const auto codes = [] {
    std::array<TKeyCode, 0x800> made{};
    for (std::size_t c = 0; c < made.size(); ++c) made[c] = KeyCodeOf(KeyOf(static_cast<char32_t>(c)));
    return made;
  }();
  return codes;
}

// Writes a text's key at `out`: the letters' places ended by a 0, and for the whole key then the
// letters' cases and the text's bytes; the end of what it wrote.
template <bool Whole>
char* WriteKey(char* out, std::string_view text) {
  const std::array<TKeyCode, 0x800>& shortCodes = ShortKeyCodes();
  const std::size_t size = text.size();
  // One walk over the text: the places from the key's start (at most three bytes a character),
  // the cases meanwhile behind the room the places may take, moved up to them afterwards.
  char* const cases = out + 3 * size + 1;
  std::size_t count = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t pos = 0; pos < size;) {
    const unsigned char lead = bytes[pos];
    const TKeyCode* code;
    TKeyCode decoded;
    if (lead < 0x80) {
      code = &shortCodes[lead];
      ++pos;
    } else if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < size && (bytes[pos + 1] & 0xC0) == 0x80) {
      code = &shortCodes[((lead & 0x1Fu) << 6) | (bytes[pos + 1] & 0x3Fu)];
      pos += 2;
    } else {
      decoded = KeyCodeOf(NextKey(text, pos));
      code = &decoded;
    }
    // Three bytes always fit: the room holds three for every character not yet written.
    std::memcpy(out, code->Bytes, 3);
    out += code->Length;
    if constexpr (Whole) cases[count++] = code->Case;
  }
  *out++ = '\0';
  if constexpr (Whole) {
    // Then, among texts of the same letters (and so of as many), the capitals; then the bytes.
    std::memmove(out, cases, count);
    out += count;
    if (size > 0) std::memcpy(out, text.data(), size);
    out += size;
  }
  return out;
}

} // namespace

char* WriteCollationKey(char* out, std::string_view text) { return WriteKey<true>(out, text); }

char* WriteLetterKey(char* out, std::string_view text) { return WriteKey<false>(out, text); }

void AppendCollationKey(std::string& key, std::string_view text) {
  // The key is written into the room it may take and cut to its length. The buffer grows by
  // doubling, so that keys appended one after another into one buffer are not each moved again
  // with all the keys before them.
  const std::size_t start = key.size();
  const std::size_t needed = start + CollationKeyRoom(text.size());
  if (needed > key.capacity()) key.reserve(std::max(needed, 2 * key.capacity()));
  key.resize(needed);
  char* const end = WriteCollationKey(key.data() + start, text);
  key.resize(static_cast<std::size_t>(end - key.data()));
}

namespace {

// What CompareTextsLocale compares of a text: the letters' places in the alphabet, which of them
// are capitals, and the bytes (Text refers to the text the key was made of).
struct TLocaleSortKey {
  std::vector<std::uint32_t> Primary;
  std::vector<std::uint8_t> Upper;
  std::string_view Text;
};

TLocaleSortKey LocaleSortKey(std::string_view text) {
  TLocaleSortKey key;
  key.Text = text;
  key.Primary.reserve(text.size());
  key.Upper.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const TCharKey k = NextKey(text, pos);
    key.Primary.push_back(k.Primary);
    key.Upper.push_back(static_cast<std::uint8_t>(k.Case));
  }
  return key;
}

int CompareLocaleSortKeys(const TLocaleSortKey& a, const TLocaleSortKey& b) {
  const std::size_t common = std::min(a.Primary.size(), b.Primary.size());
  for (std::size_t i = 0; i < common; ++i)
    if (a.Primary[i] != b.Primary[i]) return a.Primary[i] < b.Primary[i] ? -1 : 1;
  if (a.Primary.size() != b.Primary.size()) return a.Primary.size() < b.Primary.size() ? -1 : 1;
  for (std::size_t i = 0; i < common; ++i)
    if (a.Upper[i] != b.Upper[i]) return a.Upper[i] < b.Upper[i] ? -1 : 1;
  return Sign(static_cast<long long>(a.Text.compare(b.Text)));
}

} // namespace

int CompareTextsLocale(std::string_view a, std::string_view b) {
  return CompareLocaleSortKeys(LocaleSortKey(a), LocaleSortKey(b));
}
