// The accounting notes' rules below their windows, without Qt: the amounts typed into the item
// grid, the sums line, the payments window's state and commands, the checks of a save or an
// output with their questions and errors, the number clash, and the list's columns, overdue rows
// and payment cells.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/docrules/number_clash.h"
#include "core/markup/printed_copies.h"
#include "features/documents/rules/note_payments.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qmdataspace {
class TAccountingNote;
class TAccountingNoteRecord;
class TAccountingNoteRecordsList;
class TPayment;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::accounting {

inline constexpr const char* kNoteSection = "ACCOUNTINGNOTEWND";
inline constexpr const char* kRecordsSection = "ACCOUNTINGNOTERECORDSFRAME";
inline constexpr const char* kPaymentsSection = "ACCOUNTINGNOTEPAYMENTSWND";
inline constexpr const char* kListSection = "ACCOUNTINGNOTESLISTWND";

// --- the item grid

// A debit or credit cell's amount from the amount its cell's reader read exactly (none: a text the
// cell refuses, 0), rounded half away from zero to cents on the amount's units, never on a double,
// so "0,005" read is 0.01 and 10 000 000 000 000,01 keeps its grosz.
Currency RecordAmount(std::optional<Currency> typed);
// A stored amount as the grid shows it: 2 decimals, the user's separators.
std::string RecordAmountText(Currency amount);
// The sums line: "LAmounts" with the debits and the credits not deleted, each with the note's
// currency.
std::string AmountsLine(const Qmdataspace::TAccountingNote& note);
// A note keeps at least one item: with one item (or none) "ErrorOneItem" and false.
bool MayDeleteRecord(uint32_t itemCount, tvx::IPrompter& prompter);
// An item nothing was typed into: no title (blanks only) and neither a debit nor a credit.
bool IsEmptyRecord(const Qmdataspace::TAccountingNoteRecord& record);

// --- the payments window

// What the payments window shows and enables.
using TPaymentsView = tvx::docshared::TPaymentsView;

// The payments of one note while its window is shown, by the notes' shared rule. The box "store
// payment information" mirrors property 1453; every change of the payments marks the window
// modified. Full payment books what remains only while something remains on the side of the
// balance (never on a settled or an overpaid note); unticking a note that stores payments asks
// "DeletePaymentInformationPrompt", and a change of the box marks every payment deleted.
class TNotePayments : public tvx::docshared::TNotePayments<Qmdataspace::TAccountingNote> {
public:
  TNotePayments(Qmdataspace::TAccountingNote& note, tvx::IPrompter& prompter);
};

// --- the note's checks

// What the checks of a note need besides the note.
struct TNoteCheck {
  bool Saving = true;  // false: the preview, which checks nothing
  bool Output = false; // printing, PDF or e-mail: a failed condition refuses without a question
};

// Whether the note's debit and credit totals and its balance can be held as amounts.
bool NoteSumsFit(const Qmdataspace::TAccountingNote& note);
// The same with `typed` (a record outside the list) in place of the list's `record`; true for a
// record outside a list.
bool NoteSumsFitWith(const Qmdataspace::TAccountingNoteRecord& record, const Qmdataspace::TAccountingNoteRecord& typed);

// The checks of a save in their order: the totals (an error, also for the preview, which checks
// nothing else), the number (an error whatever the case), the recipient, the issuer, the items
// (questions on a save, errors during output), then the recipient's tax id (a question in every
// case). True when the note may be stored.
bool CheckNote(const Qmdataspace::TAccountingNote& note, const TNoteCheck& check, tvx::IPrompter& prompter);

// What to do with another stored document of the note's number.
enum class TClashAnswer {
  Store,   // no clash, or only another kind's document has it (after its warning)
  Replace, // the user agreed to replace the other note
  Refuse,  // the user said No, or the clash came up during output
};
// "ReplacePrompt" starting on No for a note of the same kind (refused at once during output),
// "NumberOfOtherKindWarn" for another kind.
TClashAnswer ResolveNumberClash(tvx::rules::TNumberClash clash, const std::string& number, bool output,
                                tvx::IPrompter& prompter);

// --- output

// The note's markup in its print language with the settings' layout template and the copies
// (mode 1 original, 2 copy, any other value the original and its copies).
std::vector<std::string> NoteMarkup(const Qmdataspace::TAccountingNote& note,
                                    const tvx::print::TNoteCopiesChoice& copies);
// The note's markup for a print of the printer dialog's copies (at least 1) in the mode `headers`:
// the dialog's copies made as copies, so that the note has one original; `sets`, how many times
// its pages go out one after the other in the one job.
std::vector<std::string> PrintedNoteMarkup(const Qmdataspace::TAccountingNote& note, int32_t headers,
                                           unsigned printerCopies, unsigned& sets);

// A batch print of notes, in order: a note whose missing-parts mask is not 0 is skipped and
// counted, every other one is handed on with its print job (its file name, kind and number, and
// sets) for the printer dialog's copies; one warning "CantPrintIncomplete" at the end when any
// was skipped.
struct TNotesOutputResult {
  uint32_t Output = 0;
  uint32_t Incomplete = 0;
};
TNotesOutputResult OutputNotes(
    const std::vector<const Qmdataspace::TAccountingNote*>& notes, int32_t headers, unsigned printerCopies,
    const std::function<void(const std::vector<std::string>& markup, const tvx::print::TDocumentPrintJob& job)>& output,
    tvx::IPrompter& prompter);

// --- the list

// "MakeFullyPaidPrompt", then one request marks the notes of the ids fully paid (a failure
// raises the client's error) and the storage file is written with its warning; false when the
// user said No or there is nothing to mark.
bool MakeNotesFullyPaid(const std::vector<uint32_t>& ids, tvx::IPrompter& prompter);
// The items of that request: action 51, exaction 13, the ids and as many kinds 17, ";"-joined.
std::vector<std::pair<std::string, std::string>> FullyPaidItems(const std::vector<uint32_t>& ids);

// The columns shown: 11 with the payment columns, else 6.
uint32_t ListColumnCount(bool showPaymentTerms);
// The widths of the shown columns in their order, adding up to 1.
std::vector<double> ListColumnWidths(bool showPaymentTerms);
// An overdue row: payment information stored, something remaining, a maturity date, and the
// maturity plus the overdue days not after today.
bool IsOverdue(bool storesPayments, Currency remaining, TDateTime maturity, int32_t overdueDays, TDateTime today);
// The file name of a note's PDF: its number with what a file name may not hold replaced.
std::string NoteFileName(const std::string& number);

} // namespace tvx::accounting
