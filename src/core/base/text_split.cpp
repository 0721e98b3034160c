// Splitting and joining of separated lists, name=value pairs, and the largest of a list of values.
#include "core/base/text_split.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"

#include <algorithm>

// Cuts separated text into pieces, joins pieces back, takes name=value pairs apart and finds the
// largest of some numbers. The integer forms are built on the string forms: SplitToInts converts
// what SplitWideString yields, and the integer joins pass through DecimalTexts. Nothing is quoted
// or escaped, so an item that contains the separator does not survive a join and a split.
std::string GetPairName(std::string_view pair) {
  const std::size_t eq = pair.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(pair.substr(0, eq));
}

// Later "=" signs belong to the value: "a=b=c" gives "b=c". Both "abc" and "a=" give an empty
// text, so the result does not tell a missing "=" from an empty value.
std::string GetPairValue(std::string_view pair) {
  const std::size_t eq = pair.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
}

std::size_t SplitWideString(char separator, std::string_view text, std::vector<std::string>& pieces) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator) continue;
    pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  // After a closing separator `start` equals the size and no empty last piece is added: for "a;b;"
  // it is 4 of 4.
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces.size();
}

std::size_t SplitToInts(char separator, std::string_view text, std::vector<std::int32_t>& values) {
  std::vector<std::string> pieces;
  // SplitWideString appends, so a fresh vector is used to keep the count equal to the pieces of
  // this text.
  SplitWideString(separator, text, pieces);
  values.resize(pieces.size());
  std::transform(pieces.begin(), pieces.end(), values.begin(), [](const std::string& p) { return StrToIntSafe(p); });
  return values.size();
}

std::string JoinWideStrings(const std::vector<std::string>& items, char separator) {
  std::string result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) result += separator;
    result += items[i];
  }
  return result;
}

namespace {

std::vector<std::string> DecimalTexts(const std::vector<std::int32_t>& values) {
  std::vector<std::string> items;
  items.reserve(values.size());
  for (std::int32_t v : values) items.push_back(std::to_string(v));
  return items;
}

} // namespace

std::string JoinInts(const std::vector<std::int32_t>& values, char separator) {
  return JoinWideStrings(DecimalTexts(values), separator);
}

// Items are compared by their trimmed text but kept untrimmed, so " a", "b", "a" leaves " a", "b".
// The search through `seen` is linear, so the time grows with the square of the distinct items.
std::string JoinUniqueWideStrings(std::vector<std::string>& items, char separator) {
  std::vector<std::string> kept;
  std::vector<std::string> seen; // the trimmed texts of `kept`
  for (std::string& item : items) {
    const std::string trimmed(TrimAsciiBlanks(item));
    if (trimmed.empty() || std::find(seen.begin(), seen.end(), trimmed) != seen.end()) continue;
    seen.push_back(trimmed);
    kept.push_back(std::move(item));
  }
  items = std::move(kept);
  return JoinWideStrings(items, separator);
}

std::string JoinUniqueInts(const std::vector<std::int32_t>& values, char separator) {
  std::vector<std::string> items = DecimalTexts(values);
  // The named local is needed because the join edits its argument in place.
  return JoinUniqueWideStrings(items, separator);
}

double MaxOfValues(const std::vector<double>& values) {
  // max_element of an empty range returns end(), which must not be dereferenced.
  if (values.empty()) return 0;
  return *std::max_element(values.begin(), values.end());
}
