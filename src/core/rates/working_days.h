// The working days on which the national bank publishes its tables: every day but Saturdays,
// Sundays and the public holidays of Poland.
#pragma once

#include "core/basics/date_time.h"

namespace tvx::rates {

// Easter Sunday of the year (Gregorian calendar).
TDateTime EasterSunday(int year);
// The day (its time of day aside) is a public holiday of Poland in its year: New Year, Epiphany
// (from 2011), Easter Sunday and Monday, 1 and 3 May, Pentecost, Corpus Christi, 15 August,
// 1 and 11 November, Christmas Eve (from 2025), Christmas Day and the day after, and the one-time
// holiday of 12 November 2018.
bool IsPublicHoliday(TDateTime day);
// Neither a Saturday, a Sunday nor a public holiday.
bool IsWorkingDay(TDateTime day);
// The last working day before the day (without time of day).
TDateTime WorkingDayBefore(TDateTime day);

} // namespace tvx::rates
