// Dates and times as day counts since 1899-12-30 (the fraction is the time of day), and the clock.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/port_registry.h"

#include <functional>

using TDateTime = double;

// A date or time that does not exist.
TVX_DECLARE_EXCEPTION(EConvertError, Exception)

// No date, no date and time.
constexpr TDateTime EmptyDate = 0.0;
constexpr TDateTime EmptyDateTime = 0.0;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24 * 60 * 60 * 1000.0;

struct TDateParts {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};

struct TTimeParts {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MSec = 0;
};

bool IsLeapYear(int year);
int DaysInYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Years 1..9999. The Try forms answer false for a date or time that does not exist.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day); // throws EConvertError
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0); // throws EConvertError
// A date plus a time of day (for dates before 1899-12-30 the time is subtracted, as the format wants).
TDateTime CombineDateTime(TDateTime date, TDateTime time);

TDateParts DecodeDate(TDateTime value);
// Rounded to the millisecond.
TTimeParts DecodeTime(TDateTime value);

// The whole-day part and the time-of-day part.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
// 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime value);

TDateTime IncDay(TDateTime value, int days);
// Moves by whole months keeping the time; a day past the new month's end becomes its last day.
TDateTime IncMonth(TDateTime value, int months);
TDateTime IncYear(TDateTime value, int years);
// Whole days between the dates of the two values, later minus earlier is positive.
int DaysBetweenDates(TDateTime from, TDateTime to);

TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value); // the last day, without time
TDateTime StartOfTheYear(int year);

// The current local date and time through the program's clock, the port under kClockPort (tests
// provide their own with tvx::TScopedPort); the system clock while none or an empty one is provided.
using TClockFunction = std::function<TDateTime()>;
inline constexpr tvx::TPortKey<TClockFunction> kClockPort{"Clock"};
TDateTime Now();
TDateTime Today();
// The system's local time, whatever clock is set.
TDateTime SystemNow();

// While one is alive, Now() and Today() on its thread answer the time the clock gave when it was
// made: a reader that makes objects by the thousand, each with today's date for a default that
// its record then overwrites, reads the clock once instead of once per object.
class TFrozenClock {
public:
  TFrozenClock();
  ~TFrozenClock();
  TFrozenClock(const TFrozenClock&) = delete;
  TFrozenClock& operator=(const TFrozenClock&) = delete;

  TDateTime Time() const { return FTime; }

private:
  TDateTime FTime;
  const TFrozenClock* FOuter;
};
