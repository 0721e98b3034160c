// The periods the period filters offer: month and quarter entries made from dates, the named
// periods relative to today, and the periods of a year with its months and quarters.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

class TSelectResult;

// Kinds of the periods of the period tree.
enum TPeriodKind : uint8_t {
  pkAll = 0,
  pkCurrentYear = 1,
  pkCurrentQuarter = 2,
  pkCurrentMonth = 3,
  pkCurrentWeek = 4,
  pkToday = 5,
  pkPastYear = 6,
  pkPastQuarter = 7,
  pkPastMonth = 8,
  pkPastWeek = 9,
  pkYesterday = 10,
  pkYear = 11,
  pkQuarter = 12,
  pkMonth = 13,
};

// A month (1..12) or quarter (1..4) of a year; number 0 is the "all" entry.
struct TPeriodEntry {
  uint16_t Number = 0;
  uint16_t Year = 0;
  TDateTime FirstDay = 0;
  TDateTime LastDay = 0;
};

struct TPeriod {
  TDateTime FirstDay = 0;
  TDateTime LastDay = 0;
  uint8_t Kind = pkAll;
};

enum class TPeriodType : uint8_t { Months = 0, Quarters = 1 };

// The "all" entry of the month and quarter lists: from the empty date to 1 January 2100, so that it
// also lists the documents without a date.
TPeriodEntry AllPeriodsEntry();
TPeriodEntry MonthEntry(int year, int month);
TPeriodEntry QuarterEntry(int year, int quarter);
inline int QuarterOfMonth(int month) { return (month - 1) / 3 + 1; }

// The entries of the dated texts (texts without a date are skipped), one per period, sorted
// by first day; with includeAll the "all" entry, with includeToday the period of today.
std::vector<TPeriodEntry> BuildPeriodEntries(const std::vector<std::string>& dates, TPeriodType type, bool includeAll,
                                             bool includeToday, TDateTime today);

// The first day of every month from the month of `from` to that of `to`, as "yyyy-mm-dd";
// empty unless from <= to and neither is the empty date.
std::vector<std::string> MonthStartsBetween(TDateTime from, TDateTime to);

// Monday to Sunday of the week of the day.
TPeriod WeekOf(TDateTime day);
// The period of a named kind (1 to 10) computed from today; the "all" period for kind 0.
TPeriod NamedPeriod(TPeriodKind kind, TDateTime today);
// The year (kind 11), its twelve months (13) and its four quarters (12), in that order.
std::vector<TPeriod> YearPeriods(int year);

// The years of the period tree: the current year, and with fromColumn the year of every dated
// row (a row without a date counts as 1899), otherwise every year of the fixed range; ascending.
// fromColumn without such a column in the result gives no years at all.
std::vector<uint16_t> TreeYears(const TSelectResult& result, uint32_t columnId, bool fromColumn, TDateTime rangeFrom,
                                TDateTime rangeTo, TDateTime today, bool& columnFound);
