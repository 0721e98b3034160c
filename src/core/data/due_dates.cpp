// Due dates counted from a base date and the counted term in words.
#include "core/data/due_dates.h"

#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"

#include <cstdlib>

namespace Qmdataspace {

namespace {

bool IsCountedMode(uint32_t timingMode) { return timingMode >= tmDays && timingMode <= tmMonths; }

// The three forms of a unit word: for 1, for the Polish "few" counts, for any other count.
struct TUnitWords {
  const char* One;
  const char* Few;
  const char* Many;
};

// Per language (Polish, English, German), the words of days, weeks and months; the German ones
// in the dative that "innerhalb von" asks for, the counted term's frame of the German print
// language.
constexpr TUnitWords kUnitWords[3][3] = {
    {{" dzień", " dni", " dni"}, {" tydzień", " tygodnie", " tygodni"}, {" miesiąc", " miesiące", " miesięcy"}},
    {{" day", " days", " days"}, {" week", " weeks", " weeks"}, {" month", " months", " months"}},
    {{" Tag", " Tagen", " Tagen"}, {" Woche", " Wochen", " Wochen"}, {" Monat", " Monaten", " Monaten"}},
};

} // namespace

TTermWordsLanguage ActiveTermWordsLanguage() {
  const std::string key = LowerAscii(GTL_LngStr("PAYMENTS", "PaymentDateToWords"));
  if (key == "pl") return TTermWordsLanguage::Polish;
  if (key == "en") return TTermWordsLanguage::English;
  if (key == "de") return TTermWordsLanguage::German;
  return TTermWordsLanguage::None;
}

TDateTime CountedDueDate(uint32_t timingMode, int32_t count, TDateTime fixedDate, TDateTime base) {
  switch (timingMode) {
  case tmFixedDate: return fixedDate;
  case tmDays: return base + static_cast<double>(count);
  case tmWeeks: return base + 7.0 * static_cast<double>(count);
  case tmMonths: return IncMonth(base, count);
  default: return EmptyDateTime;
  }
}

std::string CountAndUnitWords(int32_t count, uint32_t timingMode, TTermWordsLanguage language) {
  if (!IsCountedMode(timingMode) || language == TTermWordsLanguage::None) return {};
  const TUnitWords& words = kUnitWords[static_cast<int>(language) - 1][timingMode - 1];
  const auto n = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(count)));
  const char* word = words.Many;
  switch (tvx::CountForm(n)) {
  case tvx::TCountForm::One: word = words.One; break;
  case tvx::TCountForm::Few: word = language == TTermWordsLanguage::Polish ? words.Few : words.Many; break;
  case tvx::TCountForm::Many: break;
  }
  return std::to_string(count) + word;
}

namespace {

// The term in the frame the active language gives a counted term or a date ("within %s", "by %s");
// the term alone when the language has none.
std::string Framed(const char* key, const std::string& term) {
  const std::string frame = GTL_LngStr("PAYMENTS", key);
  return frame.empty() ? term : GTL_SubstituteArgs(frame, {term}, 1);
}

} // namespace

std::string TermToWords(uint32_t timingMode, int32_t count, TDateTime dueDate, bool preferDate) {
  const TTermWordsLanguage language = ActiveTermWordsLanguage();
  if (!IsCountedMode(timingMode) || preferDate || language == TTermWordsLanguage::None)
    return Framed("DateTerm", DateToStrLng(dueDate, /*withMonthName=*/false));
  return Framed("CountedTerm", CountAndUnitWords(count, timingMode, language));
}

} // namespace Qmdataspace
