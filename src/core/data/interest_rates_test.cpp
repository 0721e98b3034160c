// Tests of the statutory rate periods: their end days, the order by first day and the interest
// over the periods a span touches, on the built-in table.
#include "core/data/interest_rates.h"

#include "core/data/cached_tables.h"
#include "core/data/testing/built_in_tables.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Day;
using tvx::data::testing::Zl;

class InterestRates : public tvx::data::testing::TBuiltInTablesTest {
protected:
  // Finding a rate by its first day keeps the tests free of list positions. The callers
  // dereference the result at once, so the date they pass must be in the table.
  static const TInterestRate* RateStarting(const TInterestRatesList& list, TDateTime start) {
    for (uint32_t i = 0; i < list.Count(); ++i)
      if (list.Item(i)->StartDate.Value() == start) return list.Item(i);
    return nullptr;
  }
};

TEST_F(InterestRates, BuiltInTableSortsFromTheFirstToTheNewestPeriod) {
  TInterestRatesList rates;
  rates.LoadItems(0);
  // The count, the newest first day with its rate and the last index 52 are fixed here, so a
  // period added to the built-in table means changing them together.
  ASSERT_EQ(rates.Count(), 53u);
  EXPECT_EQ(rates.Item(0)->StartDate.Value(), Day(2026, 3, 5)) << "stored newest first";
  EXPECT_DOUBLE_EQ(rates.Item(0)->Rate.Value(), 0.0925);
  rates.SortByDate();
  EXPECT_EQ(rates.Item(0)->StartDate.Value(), Day(1965, 1, 1));
  EXPECT_EQ(rates.Item(52)->StartDate.Value(), Day(2026, 3, 5));
  // The strict comparison also proves that no two periods share a first day.
  for (uint32_t i = 1; i < rates.Count(); ++i)
    EXPECT_LT(rates.Item(i - 1)->StartDate.Value(), rates.Item(i)->StartDate.Value()) << i;
}

TEST_F(InterestRates, EachPeriodEndsTheDayBeforeTheNext) {
  // The shared table has to be in date order already, as each end day is taken from the rate that
  // follows.
  const TInterestRatesList& rates = *InterestRatesList();
  EXPECT_EQ(RateStarting(rates, Day(2025, 12, 4))->EndDate(), Day(2026, 3, 4));
  EXPECT_EQ(RateStarting(rates, Day(1965, 1, 1))->EndDate(), Day(1989, 3, 21));
  EXPECT_EQ(RateStarting(rates, Day(2026, 3, 5))->EndDate(), Day(2100, 1, 1));
  TInterestRate loose;
  EXPECT_EQ(loose.EndDate(), EmptyDate);
}

TEST_F(InterestRates, RatesOfTheSameDayKeepTheirOrder) {
  TInterestRatesList rates;
  // The rate 0.05 starts on 2 January and the other two on 1 January. The first exchange gives
  // 0.01, 0.05, 0.02 and the second 0.01, 0.02, 0.05.
  for (double rate : {0.05, 0.01, 0.02}) {
    TInterestRate* item = rates.NewItem();
    item->StartDate.SetValue(Day(2020, 1, rate == 0.05 ? 2 : 1));
    item->Rate.SetValue(rate);
  }
  rates.SortByDate();
  EXPECT_DOUBLE_EQ(rates.Item(0)->Rate.Value(), 0.01);
  EXPECT_DOUBLE_EQ(rates.Item(1)->Rate.Value(), 0.02);
  EXPECT_DOUBLE_EQ(rates.Item(2)->Rate.Value(), 0.05);
}

TEST_F(InterestRates, InterestOverThePeriodsASpanTouches) {
  struct TCase {
    int64_t AmountCents;
    TDateTime From, To;
    // Sums are written out per period because each is rounded before it is added: 5000.00 earns
    // 4.01 for 3 days at 9.75 %, 118.42 for 91 days at 9.5 % and 34.21 for 27 days at 9.25 %.
    int64_t InterestCents;
  } const cases[] = {
      {100000, Day(2015, 12, 30), Day(2016, 1, 2), 44 + 38},            // 8 % then 7 % in a leap year
      {100000, Day(2020, 3, 17), Day(2020, 3, 18), 19 + 18},            // 7 % then 6.5 %, 366 days
      {100000, Day(2023, 9, 5), Day(2023, 9, 8), 67 + 63},              // 12.25 % then 11.5 %
      {1000000, Day(2022, 1, 1), Day(2022, 12, 31), 107783},            // nine periods
      {500000, Day(2025, 12, 1), Day(2026, 3, 31), 401 + 11842 + 3421}, // 9.75, 9.5, 9.25 %
      {100000, Day(2026, 1, 2), Day(2026, 1, 1), 0},                    // from after to
  };
  const TInterestRatesList& rates = *InterestRatesList();
  for (const TCase& c : cases)
    EXPECT_EQ(rates.StatutoryInterest(Zl(c.AmountCents), c.From, c.To), Zl(c.InterestCents))
        << c.From << " .. " << c.To;
}

TEST_F(InterestRates, SpanInsideOnePeriodIsThePlainInterest) {
  const TInterestRatesList& rates = *InterestRatesList();
  // The 7 % period encloses this whole span, so neither its first nor its last day falls inside
  // and one plain calculation must give the same result.
  EXPECT_EQ(rates.StatutoryInterest(Zl(123456), Day(2017, 2, 3), Day(2019, 11, 20)),
            CalcInterest(Zl(123456), 0.07, Day(2017, 2, 3), Day(2019, 11, 20)));
  // The table begins on 1 January 1965, so of this span only the ten days from 1 to 10 January
  // count.
  EXPECT_EQ(rates.StatutoryInterest(Zl(100000), Day(1964, 6, 1), Day(1965, 1, 10)),
            CalcInterest(Zl(100000), 0.08, Day(1965, 1, 1), Day(1965, 1, 10)))
      << "no interest before the first period";
  EXPECT_EQ(TInterestRatesList().StatutoryInterest(Zl(100000), Day(2020, 1, 1), Day(2021, 1, 1)), Currency());
}

} // namespace
} // namespace Qmdataspace
