// Dates and times as day counts since 1899-12-30, and the replaceable clock.
#include "core/basics/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // January and February count as months of the year before, so a leap day is the last day of its
  // counted year and shifts no month start.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is lowered by 399 first to get the floor:
  // year -1 belongs to era -1, which keeps yoe in 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here and February month 11. The 153 is the days of five months from March, so
  // 1 March gives 0, 1 April 31 and 1 May 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same 400-year eras and years that start in March. Day
// 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which is 1970-01-01.
TDateParts CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 counted from 1970-01-01; a constant, so that dates encode right while other static
// objects are made.
constexpr long long EpochOffset = DaysFromCivil(1899, 12, 30);

// The day number and the milliseconds of the day, the day counted as in DateOf.
void SplitValue(TDateTime value, long long& day, long long& msOfDay) {
  day = static_cast<long long>(std::trunc(value));
  msOfDay = std::llround(std::fabs(value - static_cast<double>(day)) * MSecsPerDay);
  // A fraction within half a millisecond of midnight rounds up to 86400000. It is held at
  // 86399999, or DecodeTime would answer hour 24.
  if (msOfDay >= static_cast<long long>(MSecsPerDay)) msOfDay = static_cast<long long>(MSecsPerDay) - 1;
}

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it serves as an index into the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  // Checked before the casts to unsigned below, and a refused date leaves result untouched.
  if (!IsValidDate(year, month, day)) return false;
  // Moves the zero day from 1970-01-01 to 1899-12-30: EpochOffset is -25569, so 1970-01-01 encodes
  // as 25569.
  result =
      static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochOffset);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid date");
  return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  // The largest time, 23:59:59.999, is 86399999 / 86400000, so the result stays below 1 and cannot
  // spill into the next day.
  result = ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, msec, result)) throw EConvertError("Invalid time");
  return result;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time) {
  const double d = std::trunc(date);
  const double t = std::fabs(time - std::trunc(time));
  // The time moves away from zero so that truncation still finds the day: -1 with 0.25 gives
  // -1.25, while a sum of -0.75 would truncate to day 0.
  return d < 0 ? d - t : d + t;
}

TDateParts DecodeDate(TDateTime value) {
  return CivilFromDays(static_cast<long long>(std::trunc(value)) + EpochOffset);
}

TTimeParts DecodeTime(TDateTime value) {
  long long day = 0;
  long long ms = 0;
  SplitValue(value, day, ms);
  TTimeParts t;
  t.MSec = static_cast<int>(ms % 1000);
  ms /= 1000;
  t.Second = static_cast<int>(ms % 60);
  ms /= 60;
  t.Minute = static_cast<int>(ms % 60);
  t.Hour = static_cast<int>(ms / 60);
  return t;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

int YearOf(TDateTime value) { return DecodeDate(value).Year; }
int MonthOf(TDateTime value) { return DecodeDate(value).Month; }
int DayOf(TDateTime value) { return DecodeDate(value).Day; }

int DayOfTheWeek(TDateTime value) {
  // 1899-12-30 was a Saturday (6).
  const long long day = static_cast<long long>(std::trunc(value));
  // Day 0 gives 5, which becomes 6 for Saturday after the 1 is added below.
  long long r = (day + 5) % 7;
  // The remainder of a negative day may be negative: day -6, 1899-12-24, gives -1, then 6, and so
  // answers 7, a Sunday.
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

TDateTime IncDay(TDateTime value, int days) { return value + days; }

TDateTime IncMonth(TDateTime value, int months) {
  const TDateParts p = DecodeDate(value);
  // Months are counted from year 0 with January as 0. For 2024-01-15 moved by -13 this is 24288 -
  // 13 = 24275, which splits into year 2022 and month 12.
  long long total = static_cast<long long>(p.Year) * 12 + (p.Month - 1) + months;
  int year = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
  int month = static_cast<int>(total - static_cast<long long>(year) * 12) + 1;
  int day = p.Day;
  // The day is cut before encoding, since 31 January plus one month would otherwise be refused as
  // 31 February.
  if (day > DaysInMonth(year, month)) day = DaysInMonth(year, month);
  TDateTime date = 0;
  // With the day already cut, this refuses a move that leaves the years 1..9999.
  if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid date");
  // The time is put back through CombineDateTime, because its sign depends on which side of day 0
  // the new date falls.
  return CombineDateTime(date, TimeOf(value));
}

TDateTime IncYear(TDateTime value, int years) { return IncMonth(value, years * 12); }

// Both values are truncated before subtracting, so times of day do not count: 45292.9 to 45352 is
// 60 days.
int DaysBetweenDates(TDateTime from, TDateTime to) { return static_cast<int>(std::trunc(to) - std::trunc(from)); }

TDateTime StartOfTheMonth(TDateTime value) {
  const TDateParts p = DecodeDate(value);
  return EncodeDate(p.Year, p.Month, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
  const TDateParts p = DecodeDate(value);
  return EncodeDate(p.Year, p.Month, DaysInMonth(p.Year, p.Month));
}

TDateTime StartOfTheYear(int year) { return EncodeDate(year, 1, 1); }

TDateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  TDateTime date = 0;
  TDateTime time = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // The C library allows tm_sec to be 60 for a leap second. TryEncodeTime would refuse that and
  // leave time at 0, which is midnight, so it is held at 59.
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms % 1000), time);
  return CombineDateTime(date, time);
}

namespace {
// The innermost frozen clock of this thread, null when there is none. The clock objects are linked
// through FOuter and owned by whoever declared them.
thread_local const TFrozenClock* tFrozenClock = nullptr;
} // namespace

TDateTime Now() {
  // A frozen time comes before the port, so the provided clock is not called while one is alive on
  // this thread.
  if (tFrozenClock) return tFrozenClock->Time();
  // Read by the thousand while a list is made: found again only when the ports change.
  thread_local tvx::TCachedPort<TClockFunction> tClock(kClockPort);
  const TClockFunction* clock = tClock.Find();
  return clock && *clock ? (*clock)() : SystemNow();
}

// FTime is read before this object becomes the current one, so a clock made inside another copies
// the outer one's time. Now() would otherwise read this object's own unset time.
TFrozenClock::TFrozenClock() : FTime(Now()), FOuter(tFrozenClock) { tFrozenClock = this; }

// Puts the outer clock back, which is right only when clocks end in the reverse order of their
// making and on the thread that made them, as local variables do.
TFrozenClock::~TFrozenClock() { tFrozenClock = FOuter; }

TDateTime Today() { return DateOf(Now()); }
