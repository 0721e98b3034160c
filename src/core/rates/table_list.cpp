// The bank's lists of published exchange-rate tables and the choice of a table for a date.
#include "core/rates/table_list.h"

#include "core/basics/date_time.h"

namespace tvx::rates {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int TwoDigits(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

} // namespace

double DateFromYmd(int year, int month, int day) { return EncodeDate(year, month, day); }

TYmd YmdFromDate(double date) {
  const TDateParts parts = DecodeDate(date);
  return {parts.Year, parts.Month, parts.Day};
}

bool IsValidYmd(int year, int month, int day) {
  TDateTime unused;
  return TryEncodeDate(year, month, day, unused);
}

bool IsTableName(std::string_view name) {
  if (name.size() != 11) return false;
  if (name[0] != 'a' && name[0] != 'b' && name[0] != 'c' && name[0] != 'h') return false;
  if (name[4] != 'z') return false;
  for (size_t i : {1, 2, 3, 5, 6, 7, 8, 9, 10})
    if (!IsDigit(name[i])) return false;
  return IsValidYmd(2000 + TwoDigits(name, 5), TwoDigits(name, 7), TwoDigits(name, 9));
}

double TableNameDate(std::string_view name) {
  return DateFromYmd(2000 + TwoDigits(name, 5), TwoDigits(name, 7), TwoDigits(name, 9));
}

std::vector<std::string> ParseTableList(std::string_view text) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    std::string lower(line);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (IsTableName(lower)) names.push_back(std::move(lower));
  }
  return names;
}

std::optional<std::string> ChooseTable(const std::vector<std::string>& names, char kind, double wanted) {
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if ((*it)[0] == kind && TableNameDate(*it) <= wanted) return *it;
  return std::nullopt;
}

} // namespace tvx::rates
