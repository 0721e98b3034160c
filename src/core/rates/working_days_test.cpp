// Tests of the working days: the holidays of the calendar, the working day before a date, and
// the days of the bank's real list of tables.
#include "core/rates/working_days.h"

#include "core/basics/testing/read_file.h"
#include "core/rates/table_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tvx::rates {
namespace {

std::string Ymd(TDateTime date) {
  const TDateParts p = DecodeDate(date);
  return std::to_string(p.Year) + "-" + std::to_string(p.Month) + "-" + std::to_string(p.Day);
}

TEST(WorkingDays, EasterSundayOfKnownYears) {
  const TDateTime expected[] = {EncodeDate(2008, 3, 23), EncodeDate(2019, 4, 21), EncodeDate(2024, 3, 31),
                                EncodeDate(2025, 4, 20), EncodeDate(2026, 4, 5),  EncodeDate(2038, 4, 25)};
  for (const TDateTime easter : expected) EXPECT_EQ(Ymd(EasterSunday(YearOf(easter))), Ymd(easter));
}

TEST(WorkingDays, TheWorkingDayBeforeADateStepsOverWeekendsAndHolidays) {
  struct TCase {
    const char* What;
    TDateTime Day;
    TDateTime Before;
  };
  const TCase cases[] = {
      {"a Thursday", EncodeDate(2026, 12, 24) + 0.75, EncodeDate(2026, 12, 23)},
      {"a Monday after a weekend", EncodeDate(2026, 11, 30), EncodeDate(2026, 11, 27)},
      {"after Christmas, Christmas Eve a holiday from 2025", EncodeDate(2026, 12, 28), EncodeDate(2026, 12, 23)},
      {"after Christmas, Christmas Eve a working day before 2025", EncodeDate(2024, 12, 27), EncodeDate(2024, 12, 24)},
      {"after New Year and a weekend", EncodeDate(2017, 1, 2), EncodeDate(2016, 12, 30)},
      {"after Epiphany from 2011", EncodeDate(2011, 1, 7), EncodeDate(2011, 1, 5)},
      {"Epiphany a working day before 2011", EncodeDate(2010, 1, 7), EncodeDate(2010, 1, 6)},
      {"after Easter Monday, Good Friday a working day", EncodeDate(2019, 4, 23), EncodeDate(2019, 4, 19)},
      {"after 1 and 3 May and a weekend", EncodeDate(2026, 5, 4), EncodeDate(2026, 4, 30)},
      {"after Corpus Christi", EncodeDate(2026, 6, 5), EncodeDate(2026, 6, 3)},
      {"after 15 August", EncodeDate(2024, 8, 16), EncodeDate(2024, 8, 14)},
      {"after All Saints' Day", EncodeDate(2023, 11, 2), EncodeDate(2023, 10, 31)},
      {"after the one-time holiday of 12 November 2018", EncodeDate(2018, 11, 13), EncodeDate(2018, 11, 9)},
      {"12 November a working day in another year", EncodeDate(2019, 11, 13), EncodeDate(2019, 11, 12)},
  };
  for (const TCase& c : cases) EXPECT_EQ(Ymd(WorkingDayBefore(c.Day)), Ymd(c.Before)) << c.What;
}

// The bank's own list of 2019-01-02 .. 2019-04-24: a table A on every working day and on no other.
TEST(WorkingDays, TheBanksTablesAComeOutOnEveryWorkingDayAndNoOther) {
  std::set<TDateTime> published;
  for (const std::string& name : ParseTableList(tvx::testing::ReadFixture("dir.txt")))
    if (name.front() == 'a') published.insert(TableNameDate(name));
  ASSERT_EQ(published.size(), 80u);
  for (TDateTime day = EncodeDate(2019, 1, 2); day <= EncodeDate(2019, 4, 24); day += 1)
    EXPECT_EQ(IsWorkingDay(day), published.count(day) == 1) << Ymd(day);
}

} // namespace
} // namespace tvx::rates
