// The stored text forms of numbers, dates and times.
#include "objects/neutral_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace neutral_text {

namespace {

// Day numbers of 0001-01-01 and of 10000-01-01 counted from 1899-12-30.
constexpr double kMinDay = -693593.0;
constexpr double kEndDay = 2958466.0;

// The width is a minimum and the sign is dropped: 7 in width 2 gives "07", 123 stays "123".
std::string Pad(int value, int width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

int Digits(std::string_view text, size_t from, size_t count) {
  // Without this check substr would throw for a start beyond the end.
  if (from >= text.size())
    return 0;
  return StrToIntSafe(text.substr(from, count));
}

} // namespace

// Other characters are skipped rather than ending the number, so "-1,234" reads as -1234.
int64_t StrToInt64Safe(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      kept.push_back(c);
    else if (c == '-' && kept.empty())
      kept.push_back(c);
  }
  if (kept.empty() || kept == "-")
    return 0;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  if (ec != std::errc() || ptr != kept.data() + kept.size())
    return 0;
  return value;
}

int32_t StrToIntSafe(std::string_view text) {
  // Wraps instead of clamping: 4294967297 gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(StrToInt64Safe(text))));
}

std::string_view TrimControl(std::string_view text) {
  // Compared as unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not count as below the
  // space.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
    text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
    text.remove_suffix(1);
  return text;
}

// Splits the text into sign, integer part, fraction and exponent and joins them by arithmetic.
// "-12.5e2" gives 12 + 5/10, times 100, negated: -1250.
double ParseFloatDot(std::string_view text) {
  if (text.empty())
    return 0.0;
  bool negative = false;
  if (text.front() == '-') {
    // The sign is set aside and applied last, because the integer part of "-0.5" is 0 and could
    // not carry it.
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty())
    return 0.0;
  std::string rest(text);
  for (char& c : rest)
    if (c == 'E')
      c = 'e';
  std::string_view mantissa = rest;
  std::string_view exponent;
  if (size_t e = mantissa.find('e'); e != std::string_view::npos) {
    exponent = mantissa.substr(e + 1);
    mantissa = mantissa.substr(0, e);
  }
  std::string_view intPart = mantissa;
  std::string_view fracPart;
  if (size_t dot = mantissa.find('.'); dot != std::string_view::npos) {
    intPart = mantissa.substr(0, dot);
    fracPart = mantissa.substr(dot + 1);
  }
  intPart = TrimControl(intPart);
  fracPart = TrimControl(fracPart);
  double value = static_cast<double>(StrToInt64Safe(intPart));
  if (!fracPart.empty())
    value += static_cast<double>(StrToInt64Safe(fracPart)) /
             std::pow(10.0, static_cast<double>(fracPart.size()));
  if (!exponent.empty())
    value *= std::pow(10.0, static_cast<double>(StrToInt64Safe(exponent)));
  return negative ? -value : value;
}

std::string FormatFloatDigits(double x, int decimals) {
  if (std::isnan(x))
    return "nan";
  if (std::isinf(x))
    return x < 0 ? "-inf" : "inf";
  // Enough for the largest double in fixed form with the decimals asked for.
  char buffer[std::numeric_limits<double>::max_exponent10 + 400];
  // The cap of 300 decimals keeps the longest result, about 611 characters, within the buffer.
  const int precision = decimals < 0 ? 6 : (decimals > 300 ? 300 : decimals);
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, precision);
  if (ec != std::errc())
    return "0";
  return std::string(buffer, end);
}

bool IsValidDateTimeValue(TDateTime value) {
  // The lower bound leaves a day's room below kMinDay for values with a time part, such as
  // -693593.75. The upper bound is exclusive: 2958465.5 passes, 2958466 does not.
  return std::isfinite(value) && value > kMinDay - 1.0 && value < kEndDay;
}

std::string DateToIsoStr(TDateTime value) {
  // A value outside the range is written as the empty date, so DecodeDate only gets days it can
  // express.
  if (!IsValidDateTimeValue(value))
    value = EmptyDate;
  const TDateParts d = DecodeDate(value);
  return Pad(d.Year, 4) + '-' + Pad(d.Month, 2) + '-' + Pad(d.Day, 2);
}

std::string TimeToIsoStr(TDateTime value) {
  if (!IsValidDateTimeValue(value))
    value = EmptyDateTime;
  const TTimeParts t = DecodeTime(value);
  return Pad(t.Hour, 2) + ':' + Pad(t.Minute, 2) + ':' + Pad(t.Second, 2);
}

std::string DateTimeToIsoStr(TDateTime value) {
  return DateToIsoStr(value) + ' ' + TimeToIsoStr(value);
}

TDateTime IsoStrToDate(std::string_view text) {
  text = TrimControl(text);
  if (text.size() < 10)
    return 0.0;
  // Only the first ten characters count, so a date-time text gives its date. The separators are
  // not checked: "2024/03/05" reads like "2024-03-05".
  text = text.substr(0, 10);
  TDateTime result = 0.0;
  if (!TryEncodeDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), result))
    return 0.0;
  return result;
}

TDateTime IsoStrToTime(std::string_view text) {
  // Accepts "hh:nn" and "hh:nn:ss" by length alone; the text is not trimmed, so a surrounding
  // space changes the length and gives 0.
  if (text.size() != 5 && text.size() != 8)
    return 0.0;
  const int second = text.size() == 8 ? Digits(text, 6, 2) : 0;
  TDateTime result = 0.0;
  if (!TryEncodeTime(Digits(text, 0, 2), Digits(text, 3, 2), second, 0, result))
    return 0.0;
  return result;
}

TDateTime IsoStrToDateTime(std::string_view text) {
  if (text.size() != 10 && text.size() != 16 && text.size() != 19)
    return 0.0;
  const TDateTime date = IsoStrToDate(text.substr(0, 10));
  if (text.size() == 10)
    return date;
  // Position 10 is skipped whatever it holds, so a 'T' serves as well as a space between date and
  // time.
  return CombineDateTime(date, IsoStrToTime(text.substr(11)));
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
  if (!IsValidDateTimeValue(value))
    value = EmptyDateTime;
  const TDateParts d = DecodeDate(value);
  const TTimeParts t = DecodeTime(value);
  std::string out;
  size_t i = 0;
  // Counts how often the letter repeats from the current position, in either case, without moving
  // on.
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < format.size() && (format[i + n] | 0x20) == c)
      ++n;
    return n;
  };
  while (i < format.size()) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      size_t close = format.find(c, i + 1);
      // An unclosed quote takes the rest of the format as text.
      if (close == std::string_view::npos)
        close = format.size();
      out.append(format.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const char lower = static_cast<char>(c | 0x20);
    size_t n = (lower >= 'a' && lower <= 'z') ? run(lower) : 0;
    switch (n == 0 ? '\0' : lower) {
    case 'y':
      // One or two letters give the year's last two digits, three or more give all four.
      out += n <= 2 ? Pad(d.Year % 100, 2) : Pad(d.Year, 4);
      break;
    // Always the month; minutes are written with 'n'.
    case 'm':
      out += Pad(d.Month, n >= 2 ? 2 : 1);
      break;
    case 'd':
      out += Pad(d.Day, n >= 2 ? 2 : 1);
      break;
    case 'h':
      out += Pad(t.Hour, n >= 2 ? 2 : 1);
      break;
    case 'n':
      out += Pad(t.Minute, n >= 2 ? 2 : 1);
      break;
    case 's':
      out += Pad(t.Second, n >= 2 ? 2 : 1);
      break;
    case 'z':
      // Fewer than three letters give the milliseconds unpadded: 7 is "7" for z and "007" for zzz.
      out += Pad(t.MSec, n >= 3 ? 3 : 1);
      break;
    default:
      // Copies one character at a time, so a run of other letters keeps its length and case.
      n = 1;
      out.push_back(c);
      break;
    }
    i += n;
  }
  return out;
}

size_t Utf8PrefixLength(std::string_view text, size_t limit) {
  if (text.size() <= limit)
    return text.size();
  // Step back over the continuation bytes (at most three) of the sequence that the limit splits.
  size_t cut = limit;
  for (int step = 0; step < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++step)
    --cut;
  // Still on a continuation byte after stepping back means the text is not valid UTF-8 there, so
  // the plain limit is used.
  return (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 ? limit : cut;
}

} // namespace neutral_text
