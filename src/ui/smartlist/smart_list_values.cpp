// The smart list's value kinds, dictionary, number input and value texts.
#include "ui/smartlist/smart_list_values.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

// Turns typed text into cell values and cell values into the text a cell shows. Typed text first
// takes a dot-decimal form in FilterNumberString; numbers and amounts are then rounded on their
// digits and converted, and text that is no number ends as nullopt. Going the other way,
// BuildValueStr picks a conversion by the column's kind, and the ValueTo functions bridge the
// kinds the variant may hold. The dictionary supplies captions for ids and bit sets.
void TSmartListDictionary::Delete(std::int32_t id) {
  const int index = IndexOf(id);
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

int TSmartListDictionary::IndexOf(std::int32_t id) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].Id == id) return static_cast<int>(i);
  return -1;
}

std::string TSmartListDictionary::GetBitSetCaption(std::int32_t bitSet) const {
  std::string text;
  const auto bits = static_cast<std::uint32_t>(bitSet);
  // Captions come in ascending bit order, whatever the order of the entries: set 5 gives the
  // caption of id 1 and then that of id 4.
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t bit = std::uint32_t{1} << i;
    if (!(bits & bit)) continue;
    const int index = IndexOf(static_cast<std::int32_t>(bit));
    if (index < 0) continue;
    if (!text.empty()) text += ';';
    text += Captions(index);
  }
  return text;
}

std::optional<std::string> FilterNumberString(std::string_view text, bool integer) {
  if (TrimAsciiBlanks(text).empty()) return std::string("0");
  std::optional<std::string> dot = TypedNumberDot(text);
  if (!dot || (integer && dot->find('.') != std::string::npos)) return std::nullopt;
  return dot;
}

double Approx(double value, int digits) {
  if (digits < 0) return value;
  const double scale = std::pow(10.0, digits);
  const double x = value * scale;
  // Negative values are mirrored, since floor alone would pull a tie towards zero: for -2.5 and 0
  // digits, floor(0.5 + 2.5) is 3, which gives -3.
  return (x >= 0 ? std::floor(x + 0.5) : -std::floor(0.5 - x)) / scale;
}

std::string RoundDecimalText(std::string_view dotText, int digits) {
  std::string text(dotText);
  const std::size_t point = text.find('.');
  if (digits < 0 || point == std::string::npos) return text;
  const std::size_t keep = point + (digits > 0 ? 1 + static_cast<std::size_t>(digits) : 0);
  // A text with no more decimals than asked for is returned as it stands, without padding: "1.5"
  // stays "1.5" for 2 digits.
  if (keep >= text.size()) return text;
  // The first dropped digit decides. With 0 digits the cut falls on the point itself, so the digit
  // after it is read: "2.5" goes up to "3".
  const bool up = text[digits > 0 ? keep : point + 1] >= '5';
  std::string head = text.substr(0, keep);
  if (!head.empty() && head.back() == '.') head.pop_back();
  if (!up) return head;
  // Adds one in the last kept place, carrying to the left.
  int i = static_cast<int>(head.size()) - 1;
  for (; i >= 0; --i) {
    char& c = head[static_cast<std::size_t>(i)];
    if (c == '.') continue;
    if (c < '0' || c > '9') break;
    if (c != '9') {
      ++c;
      return head;
    }
    c = '0';
  }
  // Reached when the carry has run out of digits, with i on the sign or at -1. "-9.995" to 2
  // digits is cut to "-9.99", becomes "-0.00" and gets its 1 after the sign: "-10.00".
  head.insert(static_cast<std::size_t>(i + 1), "1");
  return head;
}

std::optional<std::int32_t> StrToIntEx(std::string_view text) {
  const std::optional<std::string> dot = FilterNumberString(text, /*integer=*/true);
  if (!dot) return std::nullopt;
  // Sixty-four bits leave room to see that a value such as 3000000000 exceeds 32 bits; a number
  // too long even for that makes from_chars report an error.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(dot->data(), dot->data() + dot->size(), value);
  if (error != std::errc() || end != dot->data() + dot->size() || value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> StrToDoubleEx(std::string_view text, int digits) {
  const std::optional<std::string> dot = FilterNumberString(text, /*integer=*/false);
  if (!dot) return std::nullopt;
  return StrToFloatDot(RoundDecimalText(*dot, digits));
}

std::optional<Currency> StrToCurrEx(std::string_view text, int digits) {
  const std::optional<std::string> dot = FilterNumberString(text, /*integer=*/false);
  if (!dot) return std::nullopt;
  return StrToCurrDot(RoundDecimalText(*dot, digits));
}

namespace {

// The amount in the shortest form, exact at every size: its decimals without the zeros that end
// them, the user's decimal separator and no grouping.
std::string ShortestAmountText(Currency amount) {
  std::string text = TrimTrailingZeros(AmountDotText(amount, 4));
  const std::size_t point = text.find('.');
  const std::string& decimal = RegionalSettings().DecimalSeparator;
  // With an empty separator the point stays, as replacing it by nothing would make 10.5 read 105.
  if (point != std::string::npos && !decimal.empty()) text.replace(point, 1, decimal);
  return text;
}

} // namespace

std::string ValueToText(const TSmartValue& value) {
  struct TVisitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FloatToStrLng(d, -1, /*useUserLocale=*/true, false); }
    std::string operator()(Currency c) const { return ShortestAmountText(c); }
  };
  return std::visit(TVisitor{}, value);
}

bool ValueToBool(const TSmartValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return *i != 0;
  return false;
}

std::int32_t ValueToInt(const TSmartValue& value) {
  if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  // Cuts the fraction, 2.9 to 2, whereas a text with decimals is refused by StrToIntEx and gives
  // 0.
  if (const double* d = std::get_if<double>(&value)) return static_cast<std::int32_t>(*d);
  if (const std::string* s = std::get_if<std::string>(&value)) return StrToIntEx(*s).value_or(0);
  return 0;
}

double ValueToDouble(const TSmartValue& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const Currency* c = std::get_if<Currency>(&value)) return c->ToDouble();
  if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const std::string* s = std::get_if<std::string>(&value)) return StrToDoubleEx(*s, -1).value_or(0);
  return 0;
}

Currency ValueToCurr(const TSmartValue& value) {
  if (const Currency* c = std::get_if<Currency>(&value)) return *c;
  if (const std::string* s = std::get_if<std::string>(&value)) return StrToCurrEx(*s, -1).value_or(Currency());
  // Texts and amounts are handled above, so that their decimals do not pass through a double.
  return Currency(static_cast<long double>(ValueToDouble(value)));
}

std::string HourMinuteText(TDateTime value) {
  const TTimeParts t = DecodeTime(value);
  // The remainders keep each part to two digits and a possible sign, so even "-23:-59" fits with
  // its null.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", t.Hour % 24, t.Minute % 60);
  return text;
}

namespace {

std::string SingleLine(std::string text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the pair becomes one space; a lone "\r" or "\n" passes through unchanged.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      result += ' ';
      ++i;
      continue;
    }
    result += text[i];
  }
  return result;
}

} // namespace

std::string BuildValueStr(const TSmartValue& value, const TValueTextParams& p) {
  // A date value converts to its date text, also in grid mode.
  const bool dateKind = p.Kind == dtDate || p.Kind == dtDateTime || p.Kind == dtTime;
  // In grid mode the other kinds leave here with their plain value, so an id stays a number and
  // the dictionary is not asked. Dates go on to the switch because their plain form is a day
  // count.
  if (p.Kind == dtStr || (p.GridMode && !dateKind)) return SingleLine(ValueToText(value));
  // An empty dictionary counts as none, and ids then show as numbers; once it has entries, an
  // unknown id shows as empty text.
  const bool hasDictionary = p.Dictionary && p.Dictionary->Count() > 0;
  switch (p.Kind) {
  case dtStr:
  case dtText: return ValueToText(value);
  case dtBool: return ValueToBool(value) ? kSmartListYes : kSmartListNo;
  case dtInt: {
    const std::int32_t id = ValueToInt(value);
    if (!hasDictionary) return std::to_string(id);
    const int index = p.Dictionary->IndexOf(id);
    return index < 0 ? std::string() : p.Dictionary->Captions(index);
  }
  case dtBitSet:
    return hasDictionary ? p.Dictionary->GetBitSetCaption(ValueToInt(value)) : std::to_string(ValueToInt(value));
  case dtFloat: return FloatToStrLng(ValueToDouble(value), p.Digits, /*useUserLocale=*/true, false);
  case dtCurr: return CurrToStrLng(ValueToCurr(value), p.Digits, /*useUserLocale=*/true, false);
  case dtDateTime: {
    const double d = ValueToDouble(value);
    return d == 0 ? std::string() : DateToStrRegional(d) + " " + HourMinuteText(d);
  }
  case dtDate: {
    const double d = ValueToDouble(value);
    return d == 0 ? std::string() : DateToStrRegional(d);
  }
  case dtTime: {
    const double d = ValueToDouble(value);
    // Zero stands for no value here; midnight of a real day has a nonzero day count and shows
    // 00:00.
    return d == 0 ? std::string() : HourMinuteText(d);
  }
  case dtActions:
  case dtCheck: return {};
  }
  return {};
}
