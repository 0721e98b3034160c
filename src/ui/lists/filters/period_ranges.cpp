// The periods of the period filters.
#include "ui/lists/filters/period_ranges.h"

#include "core/base/locale_conv.h"
#include "core/objects/select_result.h"

#include <algorithm>

namespace {

// The day before the first of the month `months` months after the given one.
TDateTime LastDayAfter(int year, int month, int months) {
  // Counts months from 0 so that division carries into the year. For October 2024 and 3 months, m
  // is 12, which gives January 2025, and the day before is 31 December 2024. Leap years need no
  // case: 1 March 2024 less one day is 29 February.
  int m = month - 1 + months;
  const int y = year + m / 12;
  m = m % 12 + 1;
  return EncodeDate(y, m, 1) - 1;
}

} // namespace

// Number 0 is used by no month or quarter, so together with the year it identifies this entry.
TPeriodEntry AllPeriodsEntry() { return {0, 1899, EmptyDate, EncodeDate(2100, 1, 1)}; }

TPeriodEntry MonthEntry(int year, int month) {
  return {static_cast<uint16_t>(month), static_cast<uint16_t>(year), EncodeDate(year, month, 1),
          LastDayAfter(year, month, 1)};
}

TPeriodEntry QuarterEntry(int year, int quarter) {
  // Quarters 1 to 4 start in months 1, 4, 7 and 10; quarter 3 runs from 1 July to 30 September.
  const int first = 3 * quarter - 2;
  return {static_cast<uint16_t>(quarter), static_cast<uint16_t>(year), EncodeDate(year, first, 1),
          LastDayAfter(year, first, 3)};
}

// Produces one entry for each period that contains at least one of the dates. 2024-05-03,
// 2024-05-20 and 2024-02-10 give February and May as months, or quarters 1 and 2. Empty dates are
// skipped, and today's period is added only if it is not there yet.
std::vector<TPeriodEntry> BuildPeriodEntries(const std::vector<std::string>& dates, TPeriodType type, bool includeAll,
                                             bool includeToday, TDateTime today) {
  std::vector<TPeriodEntry> entries;
  if (includeAll) entries.push_back(AllPeriodsEntry());
  auto addDate = [&](TDateTime date) {
    if (date == EmptyDate) return;
    const TDateParts p = DecodeDate(date);
    const int number = type == TPeriodType::Months ? p.Month : QuarterOfMonth(p.Month);
    for (const TPeriodEntry& e : entries)
      if (e.Number == number && e.Year == p.Year) return;
    entries.push_back(type == TPeriodType::Months ? MonthEntry(p.Year, number) : QuarterEntry(p.Year, number));
  };
  for (const std::string& text : dates) addDate(IsoStrToDate(text)); // untyped: stored dates
  if (includeToday) addDate(DateOf(today));
  // Sorts by first day, so the order of the input dates does not matter; the "all" entry takes
  // part with EmptyDate.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TPeriodEntry& a, const TPeriodEntry& b) { return a.FirstDay < b.FirstDay; });
  return entries;
}

// Both ends count: 2024-01-15 to 2024-03-01 gives the first days of January, February and March.
// An empty or reversed range gives no months.
std::vector<std::string> MonthStartsBetween(TDateTime from, TDateTime to) {
  std::vector<std::string> starts;
  if (from == EmptyDate || to == EmptyDate || from > to) return starts;
  for (TDateTime m = StartOfTheMonth(from); m <= to; m = IncMonth(m, 1)) starts.push_back(DateToIsoStr(m));
  return starts;
}

TPeriod WeekOf(TDateTime day) {
  const TDateTime d = DateOf(day);
  const int weekday = DayOfTheWeek(d);
  // For weekday 3 the week runs from d - 2 to d + 4, seven days with both ends included.
  return {d - weekday + 1, d + 7 - weekday, pkCurrentWeek};
}

TPeriod NamedPeriod(TPeriodKind kind, TDateTime today) {
  const TDateTime d = DateOf(today);
  const TDateParts p = DecodeDate(d);
  const int quarter = QuarterOfMonth(p.Month);
  auto fromEntry = [kind](const TPeriodEntry& e) { return TPeriod{e.FirstDay, e.LastDay, kind}; };
  switch (kind) {
  case pkCurrentYear: return {EncodeDate(p.Year, 1, 1), EncodeDate(p.Year, 12, 31), kind};
  case pkCurrentQuarter: return fromEntry(QuarterEntry(p.Year, quarter));
  case pkCurrentMonth: return fromEntry(MonthEntry(p.Year, p.Month));
  case pkCurrentWeek: return WeekOf(d);
  case pkToday: return {d, d, kind};
  case pkPastYear: return {EncodeDate(p.Year - 1, 1, 1), EncodeDate(p.Year - 1, 12, 31), kind};
  // In the first quarter the previous one is quarter 4 of the year before; the next case treats
  // January in the same way.
  case pkPastQuarter: return fromEntry(quarter == 1 ? QuarterEntry(p.Year - 1, 4) : QuarterEntry(p.Year, quarter - 1));
  case pkPastMonth: return fromEntry(p.Month == 1 ? MonthEntry(p.Year - 1, 12) : MonthEntry(p.Year, p.Month - 1));
  case pkPastWeek: {
    TPeriod week = WeekOf(d - 7);
    // WeekOf marks its result as pkCurrentWeek, which would make this node look like the current
    // week to SelectPeriodKind.
    week.Kind = kind;
    return week;
  }
  case pkYesterday: return {d - 1, d - 1, kind};
  // Kinds without a case of their own, pkYear among them, come back as the unlimited period marked
  // pkAll.
  default: return {EmptyDate, EncodeDate(2100, 1, 1), pkAll};
  }
}

// The order is part of the contract: the year, twelve months, then four quarters. AddYearNode
// picks the periods by position.
std::vector<TPeriod> YearPeriods(int year) {
  std::vector<TPeriod> periods;
  periods.push_back({EncodeDate(year, 1, 1), EncodeDate(year, 12, 31), pkYear});
  for (int m = 1; m <= 12; ++m) {
    const TPeriodEntry e = MonthEntry(year, m);
    periods.push_back({e.FirstDay, e.LastDay, pkMonth});
  }
  for (int q = 1; q <= 4; ++q) {
    const TPeriodEntry e = QuarterEntry(year, q);
    periods.push_back({e.FirstDay, e.LastDay, pkQuarter});
  }
  return periods;
}

std::vector<uint16_t> TreeYears(const TSelectResult& result, uint32_t columnId, bool fromColumn, TDateTime rangeFrom,
                                TDateTime rangeTo, TDateTime today, bool& columnFound) {
  // Today's year is in the result whatever the data holds, even when the column is missing.
  std::vector<uint16_t> years{static_cast<uint16_t>(YearOf(today))};
  columnFound = true;
  auto add = [&years](int year) {
    if (year < 1899) return;
    if (std::find(years.begin(), years.end(), year) == years.end()) years.push_back(static_cast<uint16_t>(year));
  };
  if (fromColumn) {
    const int32_t column = result.IndexOfColumn(columnId);
    if (column < 0) {
      columnFound = false;
      return years;
    }
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      const TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(column));
      add(YearOf(IsoStrToDate(field ? field->Value() : std::string()))); // untyped: a stored date
    }
  } else if (rangeFrom != EmptyDate && rangeTo != EmptyDate) {
    const int a = YearOf(rangeFrom);
    const int b = YearOf(rangeTo);
    // The ends may come in either order: 2024 and 2022 add 2022, 2023 and 2024.
    for (int y = std::min(a, b); y <= std::max(a, b); ++y) add(y);
  }
  std::sort(years.begin(), years.end());
  return years;
}
