// Due dates counted from a base date (a fixed date, or days, weeks or months after it) and the
// term as printed in words, shared by the payment terms of documents and the deadlines of
// reminders.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {

// How a due date is given.
enum TTimingMode : uint32_t {
  tmFixedDate = 0,
  tmDays = 1,
  tmWeeks = 2,
  tmMonths = 3,
};

// The languages that have words for a counted term.
enum class TTermWordsLanguage { None, Polish, English, German };

// The language that the active language's "PaymentDateToWords" (section "PAYMENTS") names:
// "pl", "en" or "de" in any letter case; anything else (the language files' "GENERIC") none.
TTermWordsLanguage ActiveTermWordsLanguage();

// The due date: the fixed date in mode 0; the base date plus count days, weeks or months in the
// counted modes, its time of day kept (a month step keeps the day or takes the last day of a
// shorter month); the null date for any other mode.
TDateTime CountedDueDate(uint32_t timingMode, int32_t count, TDateTime fixedDate, TDateTime base);

// The count in decimal followed by the unit word of the counted mode (days, weeks, months) in
// the language. Polish: 1 dzień, otherwise dni; for weeks and months the absolute count n takes
// tydzień / miesiąc for 1, tygodnie / miesiące when n % 10 is 2 to 4 and n % 100 is not 12 to 14,
// tygodni / miesięcy otherwise. English and German take the singular for a count of 1 (or -1)
// only. Empty for a mode without a unit or no language.
std::string CountAndUnitWords(int32_t count, uint32_t timingMode, TTermWordsLanguage language);

// The term as printed, in the active language: the due date as a date text when the mode is not
// a counted one, when the date is preferred or when the language has no words for terms;
// otherwise the count and unit words. Either in the frame of the language's [PAYMENTS] key
// "DateTerm" or "CountedTerm" when it has one ("bis %s", "innerhalb von %s").
std::string TermToWords(uint32_t timingMode, int32_t count, TDateTime dueDate, bool preferDate);

} // namespace Qmdataspace
