// The rules of the vindication documents' edit windows (reminders, demands, interest notes),
// without Qt: the completeness questions that refuse during an output, the tax-id question, the
// store with the number question, the recipient sent to the customers dictionary once the
// document is stored, the currency rule for invoices added to the records, and what the advanced
// dialog's values change.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qmdataspace {
class TBasicInvoice;
class TVindicationDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::vindication {

inline constexpr const char* kVindicationBaseSection = "VINDICATIONDOCUMENTBASEWND";
inline constexpr const char* kVindicationAdvancedSection = "VINDICATIONADVANCEDWND";

// A record's amount and date as the records grids show them, in the active language's form.
std::string RecordAmountText(Currency amount);
std::string RecordDateText(TDateTime date);

// --- a record's interest rate cell, alike in the demands' and the interest notes' records grids
// The cell's text in mode 3, which the statutory rates compute.
inline constexpr const char* kStatutoryRateCell = "auto";
// The cell by the document's interest mode: "auto" in mode 3, the document's single rate in mode 1,
// the record's own rate otherwise (percent texts).
std::string RecordRateText(uint32_t interestMode, double singleRate, double recordRate);
// Only in mode 2 the user types the record's own rate.
bool RecordRateEditable(uint32_t interestMode);
// The record's own rate that a row's stored rate cell gives: in modes 1 and 2 the rate the cell
// holds (in mode 1 the single rate, which the records carry); none in mode 3, and none for the
// "auto" that a row still holds when the mode changed from 3 (the record keeps its rate).
// A rate typed that is no percentage leaves the record's rate.
std::optional<double> StoredRecordRate(uint32_t interestMode, const std::string& cell);
// The amount a record's typed amount cell gives: 0 for an empty cell, the number read as typed,
// else (a text that is no number) the record's amount `kept`.
Currency StoredRecordAmount(const std::string& cell, Currency kept);

class TVindicationEditor {
public:
  explicit TVindicationEditor(tvx::IPrompter& prompter) : FPrompter(prompter) {}

  // True from an output's start until the window closes with OK: a number of another stored
  // document of the kind is then refused instead of asked about.
  bool OutputMode = false;

  // A condition that does not hold (nothing missing) passes; otherwise the Yes/No question (with
  // its arguments), on OK and during an output alike, false only for No.
  bool ConfirmCondition(bool missing, const std::string& section, const std::string& prompt,
                        const std::vector<std::string>& args = {});
  // An empty or valid tax id passes; otherwise the Yes/No question, also during an output.
  bool ConfirmNIP(const std::string& taxId, const std::string& section, const std::string& prompt);

  // After the window's validation: the number question (another stored document of the same kind
  // asks "ReplacePrompt", starting on No, and is refused during an output; one of another kind
  // only warns "NumberOfOtherKindWarn"), the insert or the update (in every edit mode), the
  // replaced documents deleted, the storage file written, and the recipient sent to the
  // dictionary. False when nothing was stored.
  bool Store(Qmdataspace::TVindicationDocument& document);

  // With the customers' automatic saving on and a complete recipient: its name, address, tax id
  // and (when not empty) e-mail go to the customers dictionary, once.
  static void SendRecipientToDictionary(const Qmdataspace::TVindicationDocument& document);

  // The invoice picked for a new record: with no record yet it sets the document's currency;
  // otherwise it must be in that currency or recalculated into it, else the warning
  // "IncompatibleCurrenciesWarn" with its number and false.
  bool CheckAddedDocumentCurrency(Qmdataspace::TVindicationDocument& document,
                                  const Qmdataspace::TBasicInvoice& invoice, bool hasRecords);

  tvx::IPrompter& Prompter() const { return FPrompter; }

private:
  tvx::IPrompter& FPrompter;
};

// --- the advanced dialog

struct TAdvancedValues {
  uint32_t CurrencyId = 0;
  uint32_t InterestMode = 0; // 1, 2, 3; 0 when no button is chosen (the mode stays)
  std::string RateText;      // the single rate as the dialog shows it, in percent
  // The single rate as a fraction, as the rate field's reader read it; none for a text it refuses.
  std::optional<double> Rate = 0.0;
  bool HideSerialNo = false;
};

// The document's values as the dialog shows them.
TAdvancedValues AdvancedValuesOf(const Qmdataspace::TVindicationDocument& document);

// What the window does after the dialog's OK.
enum class TAdvancedChange {
  None,        // nothing for the records
  ModeChanged, // the records follow the new interest mode
  RateApplied, // mode 1 with a new single rate: every record takes it
};
// Stores the values (the hide flag only for reminders and demands); false (nothing stored, the
// error "InvalidInterestRateError" naming the rate's text shown) for a rate its field refused.
bool StoreAdvancedValues(Qmdataspace::TVindicationDocument& document, const TAdvancedValues& values,
                         tvx::IPrompter& prompter, TAdvancedChange& change);

} // namespace tvx::vindication
