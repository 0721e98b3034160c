// The bank's lists of published exchange-rate tables and the choice of a table for a date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::rates {

// A calendar date as a day count since 1899-12-30 (the program's TDateTime without the time).
double DateFromYmd(int year, int month, int day);
struct TYmd {
  int year, month, day;
};
TYmd YmdFromDate(double date);
// Whether year, month and day name a day of the calendar.
bool IsValidYmd(int year, int month, int day);

// Whether `name` is a table name as the bank publishes it: the kind letter (a, b, c or h), three
// digits of the table number, "z", and the publication date as six digits yymmdd naming a real
// day. Names in upper case are not accepted; lists are lower-cased before they are read.
bool IsTableName(std::string_view name);
// The publication date of a valid table name (2000 + yy).
double TableNameDate(std::string_view name);

// The table names of a list text, in order: lines lower-cased, stripped of a leading UTF-8
// byte-order mark and of blanks; lines that are not table names are left out.
std::vector<std::string> ParseTableList(std::string_view text);

// The newest table of kind `kind` ('a' or 'b') in `names` (oldest first) whose date is not
// after `wanted` (a TDateTime, the fraction being the time of day); nullopt when none is.
std::optional<std::string> ChooseTable(const std::vector<std::string>& names, char kind, double wanted);

} // namespace tvx::rates
