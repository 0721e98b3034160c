// The working days of Poland.
#include "core/rates/working_days.h"

#include <cmath>

namespace tvx::rates {

namespace {

struct TFixedHoliday {
  int Month;
  int Day;
  int FromYear; // the first year the day is a holiday
};

constexpr TFixedHoliday kFixedHolidays[] = {
    {1, 1, 0},  {1, 6, 2011}, {5, 1, 0},      {5, 3, 0},   {8, 15, 0},
    {11, 1, 0}, {11, 11, 0},  {12, 24, 2025}, {12, 25, 0}, {12, 26, 0},
};

// Days after Easter Sunday: Easter Monday, Pentecost, Corpus Christi.
constexpr int kEasterHolidays[] = {1, 49, 60};

} // namespace

TDateTime EasterSunday(int year) {
  // The anonymous Gregorian computus.
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return EncodeDate(year, month, day);
}

bool IsPublicHoliday(TDateTime day) {
  const TDateTime date = std::floor(day);
  const TDateParts parts = DecodeDate(date);
  for (const TFixedHoliday& holiday : kFixedHolidays)
    if (parts.Month == holiday.Month && parts.Day == holiday.Day && parts.Year >= holiday.FromYear) return true;
  if (parts.Year == 2018 && parts.Month == 11 && parts.Day == 12) return true;
  const TDateTime easter = EasterSunday(parts.Year);
  if (date == easter) return true;
  for (const int after : kEasterHolidays)
    if (date == easter + after) return true;
  return false;
}

bool IsWorkingDay(TDateTime day) {
  const int weekDay = DayOfTheWeek(day);
  return weekDay != 6 && weekDay != 7 && !IsPublicHoliday(day);
}

TDateTime WorkingDayBefore(TDateTime day) {
  TDateTime date = std::floor(day) - 1;
  // No stretch of days off is longer than a week.
  while (!IsWorkingDay(date)) date -= 1;
  return date;
}

} // namespace tvx::rates
