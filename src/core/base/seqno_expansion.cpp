// Date codes of numbering templates and the matching of document numbers.
#include "core/base/seqno_expansion.h"

#include "core/basics/ascii_text.h"

#include <charconv>

namespace tvx {

namespace {

// Turns numbering templates and counters into document numbers and takes such numbers apart again.
// A template's date codes are filled by repeated case-blind replacement, and MakeSeqNo joins
// prefix, padded counter and suffix. In the other direction SeqNoCounterText cuts out the middle
// by length, and both SeqNoMatches and SeqNoCounter work on that cut. The functions share no
// state.
std::string Decimal(long long v) {
  // Room for the longest long long, 19 digits and a sign, so to_chars cannot run out of space.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string TwoDigit(int v) {
  std::string s = Decimal(v);
  return s.size() == 1 ? "0" + s : s;
}

} // namespace

void ReplacePlaceholder(std::string& text, std::string_view placeholder, std::string_view replacement) {
  // An empty placeholder would match at position 0 and insert the replacement there.
  if (placeholder.empty() || placeholder.size() > text.size()) return;
  for (std::size_t p = 0; p + placeholder.size() <= text.size(); ++p) {
    std::size_t i = 0;
    while (i < placeholder.size() && LowerAsciiChar(text[p + i]) == LowerAsciiChar(placeholder[i])) ++i;
    if (i == placeholder.size()) {
      text.replace(p, placeholder.size(), replacement);
      return;
    }
  }
}

void ReplaceAllPlaceholders(std::string& text, std::string_view placeholder, std::string_view replacement) {
  // An empty placeholder would match at every step while the text grows as fast as `p`, so the
  // loop would never end.
  if (placeholder.empty()) return;
  std::size_t p = 0;
  while (p + placeholder.size() <= text.size()) {
    std::size_t i = 0;
    while (i < placeholder.size() && LowerAsciiChar(text[p + i]) == LowerAsciiChar(placeholder[i])) ++i;
    if (i < placeholder.size()) {
      ++p;
      continue;
    }
    text.replace(p, placeholder.size(), replacement);
    // Steps over the inserted text, so a replacement that contains the placeholder cannot be
    // matched again.
    p += replacement.size();
  }
}

std::string ExpandSeqNoTemplate(std::string_view templ, int year, int month, int day) {
  const std::string y4 = Decimal(year);
  // Year 2024 gives "24" and 999 gives "9"; a year of one or two digits gives nothing, and its
  // code vanishes.
  const std::string y2 = y4.size() > 2 ? y4.substr(2, 2) : std::string();
  const std::string m = Decimal(month), mm = TwoDigit(month);
  const std::string d = Decimal(day), dd = TwoDigit(day);
  // The order decides when two codes share a "#": in "#DD#MM#" the month is replaced first, which
  // leaves "#DD03" for March and no day code to find.
  const std::pair<std::string_view, const std::string*> codes[] = {{"#RRRR#", &y4}, {"#RR#", &y2}, {"#YYYY#", &y4},
                                                                   {"#YY#", &y2},   {"#MM#", &mm}, {"#M#", &m},
                                                                   {"#DD#", &dd},   {"#D#", &d}};
  std::string text(templ);
  for (const auto& [code, value] : codes) ReplaceAllPlaceholders(text, code, *value);
  return text;
}

// Cuts by length without comparing prefix or suffix: "f/12/03/2024" with "F/" and "/03/2024" still
// gives "12". The result points into the characters of `number`.
std::string_view SeqNoCounterText(std::string_view number, std::string_view prefix, std::string_view suffix) {
  if (number.size() <= prefix.size() + suffix.size()) return {};
  return number.substr(prefix.size(), number.size() - prefix.size() - suffix.size());
}

bool SeqNoMatches(std::string_view number, std::string_view prefix, std::string_view suffix) {
  if (!prefix.empty() && number.substr(0, prefix.size()) != prefix) return false;
  // The size test comes first because the unsigned subtraction would wrap for a number shorter
  // than the suffix.
  if (!suffix.empty() && (number.size() < suffix.size() || number.substr(number.size() - suffix.size()) != suffix))
    return false;
  for (char c : SeqNoCounterText(number, prefix, suffix))
    if (c < '0' || c > '9') return false;
  return true;
}

std::int32_t SeqNoCounter(std::string_view number, std::string_view prefix, std::string_view suffix) {
  const std::string_view text = SeqNoCounterText(number, prefix, suffix);
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but no plus sign, so a plus is skipped here.
  if (first != last && *first == '+') ++first;
  auto r = std::from_chars(first, last, value);
  // The end check rejects a partly read text: "12a" stops at "a" and gives 0.
  if (r.ec != std::errc() || r.ptr != last) return 0;
  return value;
}

std::string MakeSeqNo(std::string_view prefix, std::uint32_t counter, std::uint32_t padding, std::string_view suffix) {
  std::string digits = Decimal(counter);
  // Padding is a minimum: 8 with padding 3 becomes "008", while 1234 with padding 2 stays whole.
  if (digits.size() < padding) digits.insert(0, padding - digits.size(), '0');
  std::string number(prefix);
  number += digits;
  number += suffix;
  return number;
}

} // namespace tvx
