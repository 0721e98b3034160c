// The bank's lists of published exchange-rate tables and the choice of a table for a date.
#include "platform/rates/table_list.h"

#include <cmath>

namespace tvx::rates {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. For 1 May the month counts as 2, and (153 * 2 + 2) / 5 =
  // 61, the days of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years always hold 146097 days; 719468 is the day count from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long kUnixEpochAsDate = 25569;  // 1970-01-01 as a day count since 1899-12-30

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int TwoDigits(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

} // namespace

// 2000-01-01 is 10957 days after 1970-01-01, so it gives 10957 + 25569 = 36526.
double DateFromYmd(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochAsDate);
}

Ymd YmdFromDate(double date) {
  // Rounding down drops the time of day, for negative dates too.
  long long z = static_cast<long long>(std::floor(date)) - kUnixEpochAsDate + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections keep a leap day in its own year: for day 1460, (1460 - 1) / 365 is 3, where
  // plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
  return {y, m, d};
}

bool IsValidYmd(int year, int month, int day) {
  // The month must be checked first, because it indexes kDays below.
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsTableName(std::string_view name) {
  // The fixed positions read below rely on this length.
  if (name.size() != 11) return false;
  if (name[0] != 'a' && name[0] != 'b' && name[0] != 'c' && name[0] != 'h') return false;
  if (name[4] != 'z') return false;
  for (size_t i : {1, 2, 3, 5, 6, 7, 8, 9, 10})
    if (!IsDigit(name[i])) return false;
  return IsValidYmd(2000 + TwoDigits(name, 5), TwoDigits(name, 7), TwoDigits(name, 9));
}

// Checks nothing itself: the name must already have passed IsTableName. "a001z240102" gives
// 2024-01-02.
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
    // Steps past the line end, and past the text's size after the last line, which ends the loop.
    // CR LF yields an extra empty line that IsTableName rejects.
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
  // Searches from the end and takes the first match, so the result is the latest table only when
  // the names are in ascending date order. With tables of 4 and 5 January, a wanted 7 January
  // gives that of the 5th.
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if ((*it)[0] == kind && TableNameDate(*it) <= wanted) return *it;
  return std::nullopt;
}

} // namespace tvx::rates
