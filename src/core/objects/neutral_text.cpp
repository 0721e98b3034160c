// Text helpers of the property kinds.
#include "core/objects/neutral_text.h"

#include <cmath>

namespace tvx::neutral_text {

namespace {

// Day numbers of 0001-01-01 and of 10000-01-01 counted from 1899-12-30.
constexpr double kMinDay = -693593.0;
// Exclusive bound: 2958465.999 still falls on 9999-12-31 and passes, 2958466.0 does not.
constexpr double kEndDay = 2958466.0;

std::string Pad(int value, int width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

} // namespace

// NaN and the infinities fail here. The lower bound lies one day under kMinDay and is exclusive,
// so fractional values such as -693593.75 pass.
bool IsValidDateTimeValue(TDateTime value) { return std::isfinite(value) && value > kMinDay - 1.0 && value < kEndDay; }

std::string FormatDateTime(std::string_view format, TDateTime value) {
  // Replaced before decoding, so that DecodeDate and DecodeTime get no value outside the range
  // from a caller.
  if (!IsValidDateTimeValue(value)) value = EmptyDateTime;
  const TDateParts d = DecodeDate(value);
  const TTimeParts t = DecodeTime(value);
  std::string out;
  size_t i = 0;
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < format.size() && (format[i + n] | 0x20) == c) ++n;
    return n;
  };
  while (i < format.size()) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      size_t close = format.find(c, i + 1);
      // An unclosed quote runs to the end of the format; i then passes the size and the loop ends.
      if (close == std::string_view::npos) close = format.size();
      out.append(format.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const char lower = static_cast<char>(c | 0x20);
    size_t n = (lower >= 'a' && lower <= 'z') ? run(lower) : 0;
    switch (n == 0 ? '\0' : lower) {
    case 'y': out += n <= 2 ? Pad(d.Year % 100, 2) : Pad(d.Year, 4); break;
    case 'm': out += Pad(d.Month, n >= 2 ? 2 : 1); break;
    case 'd': out += Pad(d.Day, n >= 2 ? 2 : 1); break;
    case 'h': out += Pad(t.Hour, n >= 2 ? 2 : 1); break;
    case 'n': out += Pad(t.Minute, n >= 2 ? 2 : 1); break;
    case 's': out += Pad(t.Second, n >= 2 ? 2 : 1); break;
    case 'z': out += Pad(t.MSec, n >= 3 ? 3 : 1); break;
    default:
      // A letter without a meaning is copied singly, whatever its run length.
      n = 1;
      out.push_back(c);
      break;
    }
    i += n;
  }
  return out;
}

size_t Utf8PrefixLength(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  // Step back over the continuation bytes (at most three) of the sequence that the limit splits.
  size_t cut = limit;
  // text[cut] is readable because limit < size here. For the bytes 61 C3 A9 and limit 2, text[2]
  // is a continuation byte, so cut drops to 1 and the split letter is left out whole.
  for (int step = 0; step < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++step) --cut;
  return (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 ? limit : cut;
}

} // namespace tvx::neutral_text
