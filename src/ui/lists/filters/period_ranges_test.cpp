// Tests of the periods the period filters offer.
#include "ui/lists/filters/period_ranges.h"

#include "core/base/locale_conv.h"
#include "core/objects/property_index.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <gtest/gtest.h>

using namespace tvx::lists::testing;

namespace {

// Checks the period functions on fixed days passed in as today, so that the outcome does not
// depend on the clock. Dates are compared as ISO texts through Iso, which leaves out any time of
// day and makes a failure readable. The tests go from single named periods, through the periods of
// a year and the entries built from texts, to the years taken from a select result built by hand.
std::string Iso(TDateTime d) { return DateToIsoStr(d); }

// The cases sit on boundaries: in January the past month and quarter fall into the previous year,
// the day before 1 March 2024 is 29 February, and a Sunday still belongs to the week begun six
// days earlier.
TEST(PeriodRanges, NamedPeriodsFollowToday) {
  struct TCase {
    TPeriodKind kind;
    // A fraction is a time of day, 0.5 being noon; it does not change which days a period covers.
    TDateTime today;
    const char* first;
    const char* last;
  } cases[] = {
      {pkPastQuarter, EncodeDate(2024, 1, 10), "2023-10-01", "2023-12-31"},
      {pkCurrentQuarter, EncodeDate(2024, 1, 10), "2024-01-01", "2024-03-31"},
      {pkPastMonth, EncodeDate(2024, 1, 10), "2023-12-01", "2023-12-31"},
      {pkCurrentMonth, EncodeDate(2024, 2, 10), "2024-02-01", "2024-02-29"},
      {pkCurrentWeek, EncodeDate(2024, 3, 17), "2024-03-11", "2024-03-17"}, // a Sunday
      {pkCurrentWeek, EncodeDate(2024, 3, 18), "2024-03-18", "2024-03-24"}, // a Monday
      {pkPastWeek, EncodeDate(2024, 3, 18), "2024-03-11", "2024-03-17"},
      {pkCurrentYear, EncodeDate(2024, 3, 18) + 0.5, "2024-01-01", "2024-12-31"},
      {pkPastYear, EncodeDate(2024, 3, 18), "2023-01-01", "2023-12-31"},
      {pkToday, EncodeDate(2024, 3, 18) + 0.75, "2024-03-18", "2024-03-18"},
      {pkYesterday, EncodeDate(2024, 3, 1), "2024-02-29", "2024-02-29"},
  };
  // The kind is printed with a failed date because the loop gives no other hint of the row.
  for (const TCase& c : cases) {
    const TPeriod p = NamedPeriod(c.kind, c.today);
    EXPECT_EQ(Iso(p.FirstDay), c.first) << int(c.kind);
    EXPECT_EQ(Iso(p.LastDay), c.last) << int(c.kind);
    EXPECT_EQ(p.Kind, c.kind);
  }
  EXPECT_EQ(NamedPeriod(pkAll, EncodeDate(2024, 1, 1)).FirstDay, EmptyDate);
}

TEST(PeriodRanges, YearNodesHaveMonthsAndQuartersWithLeapFebruaries) {
  const auto y2000 = YearPeriods(2000);
  // One year, twelve months and four quarters make 17. The later checks index up to 16, so a wrong
  // size has to stop the test here.
  ASSERT_EQ(y2000.size(), 17u);
  EXPECT_EQ(y2000[0].Kind, pkYear);
  // Index 0 is the year and 1 is January, so 2 is February. 2000 divides by 400 and is a leap
  // year; 2100 divides by 100 only and is not.
  EXPECT_EQ(Iso(y2000[2].LastDay), "2000-02-29");
  EXPECT_EQ(Iso(YearPeriods(2100)[2].LastDay), "2100-02-28");
  // The quarters start after the year and twelve months, at 1 + 12 = 13, which puts the fourth at
  // 16.
  EXPECT_EQ(y2000[13].Kind, pkQuarter);
  EXPECT_EQ(Iso(y2000[16].FirstDay), "2000-10-01");
  EXPECT_EQ(Iso(y2000[16].LastDay), "2000-12-31");
}

TEST(PeriodRanges, MonthEntriesComeOncePerMonthAfterTheAllEntry) {
  const std::vector<std::string> dates{"2024-01-15", "2024-01-31", "2023-12-02", "", "bad"};
  const auto entries = BuildPeriodEntries(dates, TPeriodType::Months, /*includeAll=*/true, /*includeToday=*/false, 0);
  // The two January texts share one entry and the empty and unreadable ones give none: December,
  // January and the "all" entry remain.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Number, 0);
  // It starts at the empty date itself: documents without a date are listed under it.
  EXPECT_EQ(entries[0].FirstDay, EmptyDate);
  EXPECT_EQ(Iso(entries[0].LastDay), "2100-01-01");
  EXPECT_EQ(entries[1].Number, 12);
  EXPECT_EQ(entries[1].Year, 2023);
  EXPECT_EQ(Iso(entries[2].FirstDay), "2024-01-01");
  EXPECT_EQ(Iso(entries[2].LastDay), "2024-01-31");

  // Without the "all" entry index 0 is already a real period, here the fourth quarter of 2023.
  const auto quarters = BuildPeriodEntries(dates, TPeriodType::Quarters, false, false, 0);
  ASSERT_EQ(quarters.size(), 2u);
  EXPECT_EQ(Iso(quarters[0].FirstDay), "2023-10-01");
  EXPECT_EQ(Iso(quarters[0].LastDay), "2023-12-31");

  const std::vector<std::string> given{"2024-01-15"};
  const auto withToday =
      BuildPeriodEntries(given, TPeriodType::Months, false, /*includeToday=*/true, EncodeDate(2024, 3, 15) + 0.4);
  // March 2024 is not among the texts, so today adds a second entry, sorted after January.
  ASSERT_EQ(withToday.size(), 2u);
  EXPECT_EQ(withToday[1].Number, 3);
  // Today's period must not be written back into the caller's list.
  EXPECT_EQ(given, std::vector<std::string>{"2024-01-15"});
  EXPECT_EQ(MonthStartsBetween(EncodeDate(2023, 11, 20), EncodeDate(2024, 1, 3)),
            (std::vector<std::string>{"2023-11-01", "2023-12-01", "2024-01-01"}));
  EXPECT_TRUE(MonthStartsBetween(EncodeDate(2024, 2, 1), EncodeDate(2024, 1, 1)).empty());
}

TEST(PeriodRanges, TreeYearsComeFromTheColumnWithTheEmptyDateAs1899) {
  TSelectResult result;
  SetColumns(result, {{7, ctDate, "Data"}});
  AddRows(result, {{"2022-05-01"}, {""}, {"2022-07-01"}, {"1500-01-01"}});
  bool found = false;
  // 2022 occurs in two rows but is listed once, 2024 comes from today, and the row of 1500 adds no
  // year of its own.
  EXPECT_EQ(TreeYears(result, 7, true, 0, 0, EncodeDate(2024, 3, 15), found),
            (std::vector<uint16_t>{1899, 2022, 2024}));
  EXPECT_TRUE(found);
  // The flag is still true from the call before, so a false afterwards shows that the call itself
  // wrote it.
  TreeYears(result, 8, true, 0, 0, EncodeDate(2024, 3, 15), found);
  EXPECT_FALSE(found);
  // The range is given backwards, 2021 to 2019, and still yields its years in ascending order;
  // 2024 joins them as the current year although it lies outside.
  EXPECT_EQ(TreeYears(result, 7, false, EncodeDate(2021, 1, 1), EncodeDate(2019, 5, 5), EncodeDate(2024, 3, 15), found),
            (std::vector<uint16_t>{2019, 2020, 2021, 2024}));
  // The 1899 node's year period holds exactly the rows without a date.
  const TPeriod y1899 = YearPeriods(1899)[0];
  EXPECT_TRUE(IsoStrToDate("") >= y1899.FirstDay && IsoStrToDate("") <= y1899.LastDay);
  EXPECT_FALSE(IsoStrToDate("1900-01-01") <= y1899.LastDay);
}

} // namespace
