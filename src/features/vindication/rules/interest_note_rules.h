// The rules of the interest note window, its records frame, its payments window and the interest
// notes list, without Qt: the checks of a save in their order with the automatic paid mark, the
// summary line, the records' cells, editing and sorting, the late payments of picked invoices
// (each late payment once), the payments window's state and commands, and the list's columns,
// overdue rows, batch output and marking as paid.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/markup/printed_copies.h"
#include "core/markup/renderer_script.h"
#include "features/documents/rules/note_payments.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Qmdataspace {
class TBasicInvoice;
class TCustomer;
class TInterestNote;
class TInterestNoteRecord;
class TInterestNoteRecordsList;
class TPayment;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::vindication {

class TVindicationEditor;

inline constexpr const char* kInterestNoteSection = "INTERESTNOTEWND";
inline constexpr const char* kInterestNoteRecordsSection = "INTERESTNOTERECORDSFRAME";
inline constexpr const char* kInterestNotePaymentsSection = "INTERESTNOTEPAYMENTSWND";
inline constexpr const char* kInterestNotesListSection = "INTERESTNOTESLISTWND";

// --- the window

// The checks of a save after the controls went into the note, with the messages of
// "INTERESTNOTEWND": no number (always an error), the recipient, the issuer and the records'
// numbers (questions, errors during an output), an empty list, the recipient's tax id; then,
// unless the payments window changed the payments in this edit, the automatic paid mark of the
// note's payment mode. Without strict nothing is asked and the answer is true.
bool CheckInterestNote(TVindicationEditor& editor, Qmdataspace::TInterestNote& note, bool strict, bool paymentsEdited);
// "LSummary" with the total interest in the note's currency.
std::string InterestNoteSummaryText(const Qmdataspace::TInterestNote& note);
// The leading and closing texts of the settings' interest note layout into the note.
void ApplyInterestNoteDefaultTexts(Qmdataspace::TInterestNote& note);
// The note's markup with the settings' layout; false when nothing was written.
bool MakeInterestNoteMarkup(const Qmdataspace::TInterestNote& note, TMarkupLines& lines);

// --- the records frame
enum TInterestRecordColumn : int {
  irCheck = 0,
  irNumber,
  irDate,
  irAmount,
  irMaturity,
  irPaymentDate,
  irDelay,
  irInterestRate,
  irInterestAmount,
  irColumnCount,
};
// The keys of the columns' captions, "" for the check column.
const char* InterestRecordColumnKey(int column);
// The columns' widths as fractions of the list's width.
double InterestRecordColumnWidth(int column);
// The texts of a record's cells (the check column's empty); the rate shows "auto" in mode 3, the
// note's single rate in mode 1 and the record's own in mode 2.
std::vector<std::string> InterestRecordCells(const Qmdataspace::TInterestNoteRecord& record);
// The number only of a record typed by hand, the rate only in mode 2, the delay and the interest
// never.
bool InterestRecordCellEditable(const Qmdataspace::TInterestNoteRecord& record, int column);
// A row's editable cells as typed (the dates as their editors give them; 0 keeps the record's).
struct TInterestRecordEdit {
  std::string Number;
  TDateTime Date = 0;
  std::string Amount;
  TDateTime Maturity = 0;
  TDateTime PaymentDate = 0;
  std::string Rate;
};
// Stores the row: the number only of a record typed by hand, the amount as StoredRecordAmount and
// the rate as StoredRecordRate say.
void StoreInterestRecordEdit(Qmdataspace::TInterestNoteRecord& record, const TInterestRecordEdit& edit);
// Whether the note's sums (each record's interest and their sum) could be held with the record
// stored from the edit; the record stays as it is. True for a record outside a list.
bool InterestRecordEditHeld(const Qmdataspace::TInterestNoteRecord& record, const TInterestRecordEdit& edit);
// A record added by hand: today as its document date, maturity and payment date, amount 0 and the
// note's single rate.
void InitNewInterestRecord(Qmdataspace::TInterestNoteRecord& record, TDateTime today);

// The late payments of one invoice appended as records (marked new), leaving out each one equal
// to a record listed already (the same document id and kind, payment date and amount);
// `skippedAny` tells whether any was left out. The records added, in list order.
std::vector<Qmdataspace::TInterestNoteRecord*>
AddLatePaymentsOf(Qmdataspace::TInterestNote& note, const Qmdataspace::TBasicInvoice& invoice, bool& skippedAny);
// The late payments of picked invoices as records. Each invoice is first offered to the currency
// rule (refused ones add nothing). A late payment equal to a record already listed (the same
// document id and kind, payment date and amount) is not added again; the invoice's other late
// payments are, and one warning "LatePaymentAlreadyListedWarn" names the invoices with skipped
// payments; an invoice with whose records the interest could not be held
// (TInterestNoteRecordsList::SumsHeld) adds none, and one warning "InvoiceSumsTooLargeWarn" names
// them all. `added` is told each record added, `buyer` the buyer of each invoice taken, records
// added or not. Returns how many records were added.
int AddPickedInvoicesToNote(TVindicationEditor& editor, Qmdataspace::TInterestNote& note,
                            const std::vector<const Qmdataspace::TBasicInvoice*>& invoices,
                            const std::function<void(const Qmdataspace::TCustomer&)>& buyer,
                            const std::function<void(Qmdataspace::TInterestNoteRecord&)>& added = {});

// The sort keys: the record properties 1314 to 1318, the rate 1319, the computed 1321 delay and
// 1322 interest.
inline constexpr uint32_t kSortInterestDelay = 1321;
inline constexpr uint32_t kSortInterestAmount = 1322;
// Ascending by the key; equal values keep their order, an unknown key and the rate in mode 3 move
// nothing. The records exchange their values; the list keeps its items.
// Returns, for each place, the place its values came from (empty when nothing moved).
std::vector<std::size_t> SortInterestRecords(Qmdataspace::TInterestNoteRecordsList& records, uint32_t key);

// --- the payments window

using TInterestPaymentsView = tvx::docshared::TPaymentsView;

// The payments of one note while its window is shown, by the notes' shared rule. The box "store
// payment information" mirrors property 1343 when the window opens and goes into it when the
// window closes; every change of the payments marks the window modified. Full payment only with
// the box ticked and something still due; unticking over payments asks
// "DeletePaymentInformationPrompt" (whether the box was ticked by the note or in this show), and
// only unticking marks the payments deleted.
class TInterestNotePayments : public tvx::docshared::TNotePayments<Qmdataspace::TInterestNote> {
public:
  TInterestNotePayments(Qmdataspace::TInterestNote& note, tvx::IPrompter& prompter);
};

// --- the list

// The columns shown: 10 with the payment columns, else 5.
uint32_t InterestNotesColumnCount(bool showPaymentTerms);
// The widths of the shown columns in their order, adding up to 1.
std::vector<double> InterestNotesColumnWidths(bool showPaymentTerms);
// "Caption" with the stored total and the visible rows.
std::string InterestNotesListCaption(uint32_t total, uint32_t visible);
// An overdue row: payment information kept, something pending, a maturity, and the maturity plus
// the overdue days not after today.
bool IsInterestNoteOverdue(bool storesPayments, Currency pending, TDateTime maturity, int32_t overdueDays,
                           TDateTime today);
// The items of the request that marks notes fully paid: action 51, exaction 13, the ids and as
// many kinds 16, ";"-joined.
std::vector<std::pair<std::string, std::string>> InterestNotesFullyPaidItems(const std::vector<uint32_t>& ids);
// "MakeFullyPaidPrompt", then one request marks the notes fully paid (a failure raises the
// client's error) and the storage file is written with its warning; false when the user said No
// or there is nothing to mark.
bool MakeInterestNotesFullyPaid(const std::vector<uint32_t>& ids, tvx::IPrompter& prompter);
// The list's batch output: nothing on a sheet smaller than A5 (the paper error shown); each
// incomplete note skipped and counted, then one warning "CantPrintIncomplete". The output gets
// the markup and the note's print job as TDocumentOutput's (reminder_rules.h); false from it stops
// the batch. Returns how many were output.
using TInterestNoteOutput = std::function<bool(const TMarkupLines& markup, const tvx::print::TDocumentPrintJob& job)>;
int OutputInterestNotes(const std::vector<const Qmdataspace::TInterestNote*>& notes, const TInterestNoteOutput& output,
                        tvx::IPrompter& prompter);

} // namespace tvx::vindication
