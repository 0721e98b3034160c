// The age of a document's exchange rate: a document in a foreign currency recalculated into the
// zloty takes the rate of the bank's table of the last working day before its date, so the
// exchange-rate dialog proposes that day, the window tells beside the rate when the rate's date
// is not before the document's date or is more than a week older than that day, and a save asks
// first. The texts are those of the currency selection frame's language section.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::rules {

// The language section of the notes and questions.
inline constexpr const char* kRateAgeSection = "CURRENCYSELECTIONFRAME";
// How many days older than the working day before a document's date its rate may be.
inline constexpr int kRateAgeDays = 7;

enum class TRateAge : uint8_t {
  Fits,      // from the week up to the working day before the document's date, or not checked
  NoDate,    // the rate has no date
  NotBefore, // the rate's date is the document's date or later
  TooOld,    // more than a week older than the working day before the document's date
};

struct TRateCheck {
  TRateAge Age = TRateAge::Fits;
  TDateTime RateDate = EmptyDate;     // the rate's day
  TDateTime DocumentDate = EmptyDate; // the day the rate goes by (RateDocumentDate)
  TDateTime Expected = EmptyDate;     // the working day before it
  bool operator==(const TRateCheck&) const = default;
};

// The day a document's rate goes by: its issue date, or its date of sale where it has one (a
// continuous sale has a month, not a day) and that is earlier. The empty date where the rule does
// not apply: no issue date, a correcting invoice (which keeps the rate of the corrected one), the
// template of a recurring invoice (whose documents take their own dates).
TDateTime RateDocumentDate(const Qmdataspace::TBasicDocument& document);
// The publication day the exchange-rate dialog proposes: the working day before that day; the
// empty date where the rule does not apply.
TDateTime ProposedRateDate(const Qmdataspace::TBasicDocument& document);

// The rate's date against the document's day (both without time of day); Fits for a document
// without a day.
TRateCheck CheckRateAge(TDateTime rateDate, TDateTime documentDate);
// The rate is in use: the document's own currency is a foreign one, recalculated into the zloty,
// in a kind that takes a rate (not a correcting note nor a daily report).
bool RateInUse(uint32_t baseCurrency, uint32_t recalcCurrency, bool recalcTicked, Qmdataspace::TDocumentKind kind);
// The document's stored rate checked where it is in use; Fits otherwise.
TRateCheck CheckDocumentRate(const Qmdataspace::TBasicDocument& document);

// The note beside the rate, in the GUI language; empty for a rate that fits.
std::string RateAgeNote(const TRateCheck& check);

// Asks before a document is saved with a rate that does not fit its day ("Zapisać mimo to?",
// starting on No); once for the same dates while one window edits the document.
class TRateAgeQuestion {
public:
  // True to go on: the rate fits, the user let these dates pass before, or lets them pass now.
  bool Confirm(const Qmdataspace::TBasicDocument& document, tvx::IPrompter& prompter);
  // A new use of the window: the next save asks again.
  void Reset() { FAccepted.reset(); }

private:
  std::optional<TRateCheck> FAccepted;
};

} // namespace tvx::rules
