// Tests of the date module and the replaceable clock.
#include "core/basics/date_time.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks the date functions against known day numbers, then the clock that Now() and Today() read.
// The calendar tests encode and decode values on both sides of day 0, where the time of day is
// subtracted instead of added. The clock tests provide a function under kClockPort for a scope and
// expect the system clock once it ends. Exact comparison of doubles works for the quarter-day
// values used there, since they have exact binary forms.
TEST(DateTime, EncodesAndDecodesDates) {
  struct TCase {
    int y, m, d;
    double value;
  } cases[] = {{1899, 12, 30, 0},    {1899, 12, 29, -1},   {1900, 1, 1, 2},
               {2023, 1, 1, 44927},  {2024, 2, 29, 45351}, {2024, 3, 1, 45352},
               {2000, 2, 29, 36585}, {1, 1, 1, -693593},   {9999, 12, 31, 2958465}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
    // The 0.75 shows that a time of day does not move the date, also for negative values: day -1
    // becomes -1.75 and still decodes as 1899-12-29.
    const TDateParts p = DecodeDate(CombineDateTime(c.value, 0.75));
    EXPECT_EQ(p.Year, c.y);
    EXPECT_EQ(p.Month, c.m);
    EXPECT_EQ(p.Day, c.d);
  }
  // Steps of a week from 1897 into 2119 cross day 0 and the century years 1900, 2000 and 2100, of
  // which only 2000 is a leap year.
  for (int day = -1000; day < 80000; day += 7) {
    const TDateParts p = DecodeDate(day);
    ASSERT_EQ(EncodeDate(p.Year, p.Month, p.Day), day);
  }
}

TEST(DateTime, RefusesDatesAndTimesThatDoNotExist) {
  TDateTime out = 123;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(2023, 13, 1, out));
  EXPECT_FALSE(TryEncodeDate(2023, 4, 31, out));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, out));
  // The refused calls above must have left the caller's value alone.
  EXPECT_EQ(out, 123);
  EXPECT_THROW(EncodeDate(2023, 0, 1), EConvertError);
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, out));
  EXPECT_FALSE(TryEncodeTime(1, 60, 0, 0, out));
  EXPECT_THROW(EncodeTime(0, 0, 60), EConvertError);
}

TEST(DateTime, SplitsTimeOfDay) {
  const TDateTime t = EncodeTime(13, 45, 30, 250);
  // Adding a day number of about 45000 costs the fraction some low bits, and the rounding to
  // milliseconds in DecodeTime brings back the exact 250.
  const TTimeParts p = DecodeTime(EncodeDate(2024, 6, 1) + t);
  EXPECT_EQ(p.Hour, 13);
  EXPECT_EQ(p.Minute, 45);
  EXPECT_EQ(p.Second, 30);
  EXPECT_EQ(p.MSec, 250);
  EXPECT_EQ(DecodeTime(EncodeTime(23, 59, 59, 999)).Second, 59);
  // Before 1899-12-30 the time is still counted forward from the start of the day.
  const TDateTime old = CombineDateTime(-1, 0.25);
  EXPECT_EQ(old, -1.25);
  EXPECT_EQ(DecodeTime(old).Hour, 6);
  EXPECT_EQ(DateOf(old), -1);
  EXPECT_EQ(TimeOf(old), 0.25);
}

TEST(DateTime, MovesByDaysMonthsAndYears) {
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2023, 1, 31), 1), EncodeDate(2023, 2, 28));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), -13), EncodeDate(2022, 12, 15));
  // The total of months is 24300, an exact multiple of 12, so it must give January 2025 and not a
  // month 0. The half day is kept.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 11, 15) + 0.5, 2), EncodeDate(2025, 1, 15) + 0.5);
  EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29), 1), EncodeDate(2025, 2, 28));
  EXPECT_EQ(IncDay(EncodeDate(2024, 12, 31), 1), EncodeDate(2025, 1, 1));
  EXPECT_EQ(DaysBetweenDates(EncodeDate(2024, 1, 1) + 0.9, EncodeDate(2024, 3, 1)), 60);
  EXPECT_EQ(StartOfTheMonth(EncodeDate(2024, 2, 17) + 0.3), EncodeDate(2024, 2, 1));
  EXPECT_EQ(EndOfTheMonth(EncodeDate(2024, 2, 17)), EncodeDate(2024, 2, 29));
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 1, 1)), 1);
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 1, 7)), 7);
  // Day -6 takes the branch for a negative remainder.
  EXPECT_EQ(DayOfTheWeek(EncodeDate(1899, 12, 24)), 7);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInYear(2000), 366);
}

TEST(DateTime, ClockCanBeReplaced) {
  {
    const tvx::TScopedPort<TClockFunction> clock(kClockPort,
                                                 [] { return EncodeDate(2025, 3, 14) + EncodeTime(9, 30, 0); });
    EXPECT_EQ(Today(), EncodeDate(2025, 3, 14));
    EXPECT_EQ(DecodeTime(Now()).Minute, 30);
  }
  // The scoped port is gone here, so the answer comes from the system clock.
  EXPECT_GT(Today(), EncodeDate(2020, 1, 1));
}

TEST(DateTime, AFrozenClockAnswersOneTimeOnItsThreadWhileItLives) {
  TDateTime clock = EncodeDate(2025, 3, 14) + 0.75;
  // Each read moves the clock on by half a day, so the values below tell how many times it was
  // read. The first read gives 15 March at 0.25.
  const tvx::TScopedPort<TClockFunction> moving(kClockPort, [&clock] { return clock += 0.5; });
  {
    const TFrozenClock frozen;
    EXPECT_EQ(frozen.Time(), EncodeDate(2025, 3, 15) + 0.25);
    EXPECT_EQ(Now(), frozen.Time());
    EXPECT_EQ(Today(), EncodeDate(2025, 3, 15));
    TDateTime elsewhere = 0;
    // The frozen clock is held per thread, so this thread finds none and makes the second read, 15
    // March at 0.75.
    std::thread([&elsewhere] { elsewhere = Now(); }).join();
    EXPECT_EQ(elsewhere, EncodeDate(2025, 3, 15) + 0.75) << "another thread reads the clock";
    {
      const TFrozenClock inner;
      EXPECT_EQ(inner.Time(), frozen.Time()) << "one inside another keeps its time";
    }
    EXPECT_EQ(Now(), frozen.Time());
  }
  // Only the third read, which shows that the calls under the frozen clocks on this thread made
  // none.
  EXPECT_EQ(Now(), EncodeDate(2025, 3, 16) + 0.25);
}

} // namespace
