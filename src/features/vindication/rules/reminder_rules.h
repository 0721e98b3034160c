// The rules of the reminder and demand window, its frames and its list, without Qt: the checks of
// a save in their order, the type switch, the summary line, the records table's columns, cells and
// sorting, the invoices picked into records, the appointed-date and payment-date-mode frames, the
// list's caption and the printout's layout by kind.
#pragma once

#include "core/basics/date_time.h"
#include "core/markup/printed_copies.h"
#include "core/markup/renderer_script.h"
#include "core/objects/document_kind.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDocumentTemplate;

namespace Qmdataspace {
class TBasicInvoice;
class TCustomer;
class TReminder;
class TReminderRecord;
class TReminderRecordsList;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::vindication {

class TVindicationEditor;

inline constexpr const char* kReminderSection = "REMINDERWND";
inline constexpr const char* kReminderRecordsSection = "REMINDERRECORDSFRAME";
inline constexpr const char* kRemindersListSection = "REMINDERSLISTWND";

// The checks of a save after the controls went into the reminder, with the messages of
// "REMINDERWND": no number (always an error), the recipient, the issuer and the records'
// numbers (questions, errors during an output), then an empty list, then the recipient's tax id.
// Without strict nothing is asked and the answer is true.
bool CheckReminder(TVindicationEditor& editor, const Qmdataspace::TReminder& reminder, bool strict);

// The type chosen in the type box.
struct TReminderKindSwitch {
  bool Changed = false; // another type than the one shown: texts and numbering follow it
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone; // the reminder's kind afterwards
  Qmdataspace::TDocumentKind CompareKind =
      Qmdataspace::dkNone; // the kind the number frame compares with; dkNone: the loaded number again
};
TReminderKindSwitch SwitchReminderKind(Qmdataspace::TDocumentKind chosen, Qmdataspace::TDocumentKind current,
                                       Qmdataspace::TDocumentKind loaded);
// The layout of a kind's printout and texts: the demand layout for 15, the reminder's otherwise.
const TDocumentTemplate& ReminderLayoutOf(Qmdataspace::TDocumentKind kind);
// The leading and closing texts of the kind's layout into the reminder.
void ApplyDefaultTexts(Qmdataspace::TReminder& reminder);

// The summary under the records: the pending amount of a reminder; pending, interest and total
// of a demand (lines broken by "\r\n").
std::string ReminderSummaryText(const Qmdataspace::TReminder& reminder);

// --- the records table
enum TRecordColumn : int {
  rcCheck = 0,
  rcNumber,
  rcDate,
  rcAmount,
  rcPaid,
  rcPending,
  rcMaturity,
  rcDelay,
  rcInterestRate,   // demands only
  rcInterestAmount, // demands only
};
// 8 columns, 10 for a demand.
int RecordColumnCount(Qmdataspace::TDocumentKind kind);
// The texts of a record's cells (the check column's empty); the rate shows "auto" in mode 3.
std::vector<std::string> RecordCells(const Qmdataspace::TReminderRecord& record);
bool RecordCellEditable(const Qmdataspace::TReminderRecord& record, int column);
// A row's editable cells as typed (the dates as their editors give them, 0 keeps the record's).
struct TRecordEdit {
  std::string Number;
  TDateTime Date = 0;
  std::string Amount;
  std::string Paid;
  TDateTime Maturity = 0;
  std::string Rate;
  bool HasRate = true; // false: the table shows no rate (a reminder's)
};
// Stores the row (the number only of a record typed by hand; the amounts as StoredRecordAmount
// says; the rate as StoredRecordRate says, when the table shows one).
void StoreRecordEdit(Qmdataspace::TReminderRecord& record, const TRecordEdit& edit);
// Whether the reminder's amounts and sums (TReminderRecordsList::SumsHeld) could be held with the
// record stored from the edit; the record stays as it is. True for a record outside a list.
bool RecordEditHeld(const Qmdataspace::TReminderRecord& record, const TRecordEdit& edit);

// An invoice (by id and kind) already in a record not deleted.
bool InvoiceListed(const Qmdataspace::TReminderRecordsList& records, const Qmdataspace::TBasicInvoice& invoice);

// Records made from picked invoices: each is first offered to the currency rule; one already in a
// record not deleted (by id and kind) is skipped, and one warning "InvoiceAlreadyListedWarn" names
// them all; one with whose record the sums could not be held (TReminderRecordsList::SumsHeld) is
// not taken, and one warning "InvoiceSumsTooLargeWarn" names them all. `buyer` is told the buyer of
// each invoice taken, then `added` its record (the window shows it). Returns how many records were
// added.
int AddPickedInvoices(TVindicationEditor& editor, Qmdataspace::TReminder& reminder,
                      const std::vector<const Qmdataspace::TBasicInvoice*>& invoices,
                      const std::function<void(const Qmdataspace::TCustomer&)>& buyer,
                      const std::function<void(Qmdataspace::TReminderRecord&)>& added = {});

// Sorts the records not deleted ascending by a key (a record property or the computed 1231
// pending, 1232 delay, 1233 interest); equal values keep their order, an unknown key and the rate
// in interest mode 3 move nothing. The records exchange their values; the list keeps its items.
// Returns, for each place, the place its values came from (empty when nothing moved).
inline constexpr uint32_t kSortPending = 1231;
inline constexpr uint32_t kSortDelay = 1232;
inline constexpr uint32_t kSortInterest = 1233;
std::vector<std::size_t> SortRecords(Qmdataspace::TReminderRecordsList& records, uint32_t key);

// --- the appointed-date frame and the payment-date-mode frame
struct TAppointedDateLayout {
  bool Counter = false;  // the counter and its up-down
  bool Calendar = false; // the calendar button
};
TAppointedDateLayout AppointedDateLayout(uint32_t timingMode);
int MinimumCounter(bool allowZero);
// The payment-date-mode frame's items: item 1 is "since the reception" (2); any other item, none
// included, gives 1. The item of a mode; any mode but 1 and 2 leaves the current item.
uint32_t RequestedModeOfItem(int item);
int ItemOfRequestedMode(uint32_t mode, int current);

// --- the type boxes: reminder;demand; and (the list's filter) all;reminder;demand;
Qmdataspace::TDocumentKind ReminderKindOfItem(int item, bool withAll);
int ItemOfReminderKind(Qmdataspace::TDocumentKind kind, bool withAll, int current);

// --- the list
// The caption by the kind filter with the stored total and the visible rows.
std::string RemindersListCaption(Qmdataspace::TDocumentKind kindFilter, uint32_t total, uint32_t visible);
// The reminder's markup with the layout of its kind; false when nothing was written.
bool MakeReminderMarkup(const Qmdataspace::TReminder& reminder, TMarkupLines& lines);
// Where a batch of documents goes: the markup and its print job (the output's name, the number made
// safe for a file name; the kind and number that name the job; its pages repeated whole for the
// printer dialog's copies, as a document that marks no original is); false stops the batch.
using TDocumentOutput = std::function<bool(const TMarkupLines& markup, const tvx::print::TDocumentPrintJob& job)>;
// The list's batch print: nothing on a sheet smaller than A5 (the paper error shown); each
// incomplete document skipped and counted, then one warning "CantPrintIncomplete". Returns how
// many were output.
int OutputReminders(const std::vector<const Qmdataspace::TReminder*>& reminders, const TDocumentOutput& output,
                    tvx::IPrompter& prompter);

} // namespace tvx::vindication
