// The reminder window's, frames' and list's rules.
#include "features/vindication/rules/reminder_rules.h"

#include "core/base/batch_failures.h"
#include "core/base/file_names.h"
#include "core/base/layout_templates.h"
#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/amount_texts.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/reminder.h"
#include "core/markup/generator_helpers.h"
#include "core/notemarkup/note_markup.h"
#include "features/documents/rules/party_items.h"
#include "features/vindication/rules/records_sort.h"
#include "features/vindication/rules/vindication_editor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Qmdataspace;

namespace tvx::vindication {

namespace {

TDocumentKind KindOf(const TReminder& reminder) { return reminder.DocumentKind(); }

// A record outside a reminder, or one whose reminder has no vindication data, counts as statutory.
// The cells, the edit rules, the storing and the sort can therefore ask for the mode without
// testing the links first.
uint32_t InterestModeOf(const TReminderRecord& record) {
  const TReminder* reminder = record.Reminder();
  return reminder && reminder->VindicationData() ? reminder->VindicationData()->InterestMode.Value() : imStatutory;
}

} // namespace

// The checks run in a fixed order and the first one refused ends the save, so later questions are
// not asked. The sums are tested before strict is looked at: a save that is not strict is still
// refused when they cannot be held.
bool CheckReminder(TVindicationEditor& editor, const TReminder& reminder, bool strict) {
  // Records the program cannot hold go into no store nor printout.
  if (const TReminderRecordsList* records = reminder.Records(); records && !records->SumsHeld()) {
    editor.Prompter().Error(kReminderSection, "ErrorSumsTooLarge");
    return false;
  }
  if (!strict) return true;
  // One mask serves the number test and the table of questions below, so all of them judge the
  // same state of the reminder.
  const uint32_t mask = reminder.MissingParts();
  if (mask & mpSerialNo) {
    editor.Prompter().Error(kReminderSection, "ErrorNoSerialNo");
    return false;
  }
  // A party's texts name what it lacks.
  const std::vector<std::string> recipientItems{tvx::docshared::MissingPartyItemsText(reminder.Purchaser())};
  const std::vector<std::string> issuerItems{tvx::docshared::MissingPartyItemsText(reminder.Seller())};
  // Each row pairs a bit of the mask with its prompt and the prompt's arguments. The order of the
  // rows is the order of the questions; a further part to ask about needs only its own row here.
  const struct {
    uint32_t Bit;
    const char* Prompt;
    std::vector<std::string> Args;
  } checks[] = {{mpRecipient, "RecipientBlanksPrompt", recipientItems},
                {mpIssuer, "IssuerBlanksPrompt", issuerItems},
                {mpLines, "RecordsBlanksPrompt", {}}};
  // The editor is called for each row reached, also when its bit is clear; the condition then goes
  // in as false.
  for (const auto& check : checks)
    if (!editor.ConfirmCondition((mask & check.Bit) != 0, kReminderSection, check.Prompt, check.Args)) return false;
  const TReminderRecordsList* records = reminder.Records();
  // A reminder without a list counts as empty, the same as a list whose records are all marked
  // deleted.
  const bool empty = !records || records->CountNotDeleted() == 0;
  if (!editor.ConfirmCondition(empty, kReminderSection, "RecordsEmptyPrompt")) return false;
  // A missing recipient is checked as an empty tax id, so the pointer is never followed when null.
  const TCustomer* recipient = reminder.Purchaser();
  return editor.ConfirmNIP(recipient ? recipient->Nip.Value() : std::string(), kReminderSection, "InvalidNIPPrompt");
}

// Works out the switch without touching the reminder; the caller applies the answer. A choice that
// is neither a reminder nor a demand gives Changed false and keeps the current kind.
TReminderKindSwitch SwitchReminderKind(TDocumentKind chosen, TDocumentKind current, TDocumentKind loaded) {
  TReminderKindSwitch change;
  change.Kind = current;
  // The type already shown changes nothing (the user's texts stay).
  if ((chosen != dkPaymentReminder && chosen != dkPaymentDemand) || chosen == current) return change;
  change.Changed = true;
  change.Kind = chosen;
  // For a document loaded as a reminder, choosing the demand gives CompareKind the reminder kind,
  // the one shown until now. Choosing the reminder again gives dkNone, as the document is back at
  // its loaded kind.
  change.CompareKind = chosen == loaded ? dkNone : current;
  return change;
}

const TDocumentTemplate& ReminderLayoutOf(TDocumentKind kind) {
  if (kind == dkPaymentDemand) return Settings().DemandTemplate();
  return Settings().ReminderTemplate();
}

// The layout is picked by the kind the reminder holds now, so a new kind must be set before this
// call. Both texts are overwritten without a question, and an item the layout lacks empties its
// text instead of leaving the old one.
void ApplyDefaultTexts(TReminder& reminder) {
  TVindicationDocumentData* data = reminder.VindicationData();
  if (!data) return;
  const TDocumentTemplate& layout = ReminderLayoutOf(KindOf(reminder));
  const TDocumentTemplateItem* fore = layout.FindItem(diForeText);
  const TDocumentTemplateItem* after = layout.FindItem(diAfterText);
  data->ForeText.SetValue(fore ? fore->Text : std::string());
  data->AfterText.SetValue(after ? after->Text : std::string());
}

std::string ReminderSummaryText(const TReminder& reminder) {
  const TReminderRecordsList* records = reminder.Records();
  const uint32_t currency = reminder.Data() ? reminder.Data()->BaseCurrency.Value() : 0;
  const auto format = [currency](Currency amount) { return FormatShownAmount(amount, currency, /*useSign=*/true, 2); };
  // This comes before any sum is asked for, so a total that cannot be held is never formatted; the
  // line names the largest amount instead.
  if (records && !records->SumsHeld()) return GTL_LngStr(kReminderSection, "LSummaryNotHeld", LargestAmountText());
  // What the listed rows leave to pay, as the printout sums them.
  const Currency delayed = records ? records->PendingAmount() : Currency();
  if (KindOf(reminder) == dkPaymentReminder) return GTL_LngStr(kReminderSection, "LReminderSummary", format(delayed));
  // Only a demand gets this far. Without a list the amounts stay at their default value and the
  // line is still written.
  const Currency interest = records ? records->InterestAmount() : Currency();
  const Currency total = records ? records->TotalAmount() : Currency();
  // The language file's "||" comes as a line break.
  return GTL_LngStr(kReminderSection, "LDemandSummary", GTL_StrArgsA(format(delayed), format(interest), format(total)),
                    3);
}

// The counts follow TRecordColumn: rcDelay is 7, so a reminder's 8 columns end there, and the
// demand's two interest columns take 8 and 9. A column added to the enum must be counted here too,
// as RecordCells sizes its answer by this.
int RecordColumnCount(TDocumentKind kind) { return kind == dkPaymentDemand ? 10 : 8; }

std::vector<std::string> RecordCells(const TReminderRecord& record) {
  const TReminder* reminder = record.Reminder();
  const TDocumentKind kind = reminder ? KindOf(*reminder) : dkPaymentReminder;
  std::vector<std::string> cells(static_cast<std::size_t>(RecordColumnCount(kind)));
  cells[rcNumber] = record.DocumentSeqNo.Value();
  cells[rcDate] = RecordDateText(record.DocumentDate.Value());
  cells[rcAmount] = RecordAmountText(record.TotalAmount.Value());
  cells[rcPaid] = RecordAmountText(record.PaidAmount.Value());
  cells[rcPending] = RecordAmountText(record.PendingAmount());
  cells[rcMaturity] = RecordDateText(record.PaymentMaturity.Value());
  cells[rcDelay] = std::to_string(record.Delay());
  // The size stands for the kind: 8 > 8 fails for a reminder and 10 > 8 holds for a demand.
  // Without the test a reminder's row would be written past its end.
  if (cells.size() > rcInterestRate) {
    const TVindicationDocumentData* data = reminder ? reminder->VindicationData() : nullptr;
    cells[rcInterestRate] =
        RecordRateText(InterestModeOf(record), data ? data->InterestRate.Value() : 0.0, record.InterestRate.Value());
    cells[rcInterestAmount] = RecordAmountText(record.InterestAmount());
  }
  return cells;
}

// The pending amount, the delay and the interest amount are computed from the record, so they fall
// to the default and cannot be typed.
bool RecordCellEditable(const TReminderRecord& record, int column) {
  switch (column) {
  case rcCheck:
  case rcDate:
  case rcAmount:
  case rcPaid:
  case rcMaturity: return true;
  // StoreRecordEditBy makes the same test before it stores a number; the two must agree, or a
  // typed number would be dropped silently.
  case rcNumber: return !record.IsLinked();
  case rcInterestRate: return RecordRateEditable(InterestModeOf(record));
  default: return false;
  }
}

namespace {

// The row stored into the record, the rate by the interest mode given.
void StoreRecordEditBy(uint32_t mode, TReminderRecord& record, const TRecordEdit& edit) {
  if (!record.IsLinked()) record.DocumentSeqNo.SetValue(std::string(TrimAsciiBlanks(edit.Number)));
  if (edit.Date != 0) record.DocumentDate.SetValue(edit.Date);
  if (edit.Maturity != 0) record.PaymentMaturity.SetValue(edit.Maturity);
  record.TotalAmount.SetValue(StoredRecordAmount(edit.Amount, record.TotalAmount.Value()));
  record.PaidAmount.SetValue(StoredRecordAmount(edit.Paid, record.PaidAmount.Value()));
  // A table without the rate column leaves the record's rate untouched.
  if (!edit.HasRate) return;
  // No value from StoredRecordRate means the record keeps the rate it has.
  if (const std::optional<double> rate = StoredRecordRate(mode, edit.Rate)) record.InterestRate.SetValue(*rate);
}

} // namespace

void StoreRecordEdit(TReminderRecord& record, const TRecordEdit& edit) {
  StoreRecordEditBy(InterestModeOf(record), record, edit);
}

// Tries the edit on a local copy, through the same storing code as StoreRecordEdit, then asks the
// list for its sums with the copy in the record's place. What is tested is thus what would be
// stored.
bool RecordEditHeld(const TReminderRecord& record, const TRecordEdit& edit) {
  const auto* records = dynamic_cast<const TReminderRecordsList*>(record.Parent());
  if (!records) return true;
  TReminderRecord typed;
  typed.CopyProperties(record, /*onlyChanged=*/false, /*withLinks=*/true);
  // The mode is read from the listed record, not from the copy, so the rate is stored by the rule
  // the real edit will use.
  StoreRecordEditBy(InterestModeOf(record), typed, edit);
  return records->SumsHeldWith(record, typed);
}

// The id alone does not identify an invoice, so the kind must match as well. Records typed by hand
// are passed over, even when their number is the invoice's.
bool InvoiceListed(const TReminderRecordsList& records, const TBasicInvoice& invoice) {
  const TDocumentKind kind = invoice.Data() ? DocumentKindOf(invoice.Data()->DocumentType.Value()) : dkNone;
  for (uint32_t i = 0; i < records.CountNotDeleted(); ++i) {
    const TReminderRecord* record = records.NotDeletedItem(i);
    if (record && record->IsLinked() && record->DocumentId.Value() == invoice.Id() &&
        DocumentKindOf(record->DocumentType.Value()) == kind)
      return true;
  }
  return false;
}

int AddPickedInvoices(TVindicationEditor& editor, TReminder& reminder,
                      const std::vector<const TBasicInvoice*>& invoices,
                      const std::function<void(const TCustomer&)>& buyer,
                      const std::function<void(TReminderRecord&)>& added) {
  TReminderRecordsList* records = reminder.Records();
  if (!records) return 0;
  int count = 0;
  std::string skipped, tooLarge;
  for (const TBasicInvoice* invoice : invoices) {
    if (!invoice || !invoice->Data()) continue;
    // The list is asked anew for each invoice, so records added earlier in this run are searched
    // too.
    if (InvoiceListed(*records, *invoice)) {
      skipped += (skipped.empty() ? "" : ", ") + invoice->Data()->SerialNo.Value();
      continue;
    }
    // The count is read on each pass: for a list that starts empty it turns true once the first
    // invoice is taken. A refused invoice is passed over and appears in neither warning below.
    if (!editor.CheckAddedDocumentCurrency(reminder, *invoice, records->CountNotDeleted() > 0)) continue;
    // The record joins the list before it is filled, because SumsHeld judges the whole list. One
    // that does not fit is removed again before the callbacks, which therefore see only records
    // that stay.
    TReminderRecord* record = records->NewItem();
    record->SetInserted(true);
    record->FillFromDocument(*invoice, reminder);
    // An invoice with whose record the sums cannot be held is not taken.
    if (!records->SumsHeld()) {
      records->Remove(record);
      tooLarge += (tooLarge.empty() ? "" : ", ") + invoice->Data()->SerialNo.Value();
      continue;
    }
    ++count;
    if (buyer && invoice->Purchaser()) buyer(*invoice->Purchaser());
    if (added) added(*record);
  }
  if (!skipped.empty()) editor.Prompter().Warning(kReminderRecordsSection, "InvoiceAlreadyListedWarn", {skipped});
  if (!tooLarge.empty())
    editor.Prompter().Warning(kReminderRecordsSection, "InvoiceSumsTooLargeWarn", {tooLarge, LargestAmountText()});
  return count;
}

// With delays of 5, 2 and 5 the answer is 1, 0, 2: the first place takes the second row's values,
// and the two equal rows keep their order.
std::vector<std::size_t> SortRecords(TReminderRecordsList& records, uint32_t key) {
  using R = TReminderRecord;
  static constexpr TRecordsSortKey<R> kKeys[] = {
      {REMINDERRECORD_DOCUMENT_SEQ_NO, &TextBefore<R, &R::DocumentSeqNo>},
      {REMINDERRECORD_DOCUMENT_DATE, &ValueBefore<R, &R::DocumentDate>},
      {REMINDERRECORD_TOTAL_AMOUNT, &ValueBefore<R, &R::TotalAmount>},
      {REMINDERRECORD_PAID_AMOUNT, &ValueBefore<R, &R::PaidAmount>},
      {REMINDERRECORD_PAYMENT_MATURITY, &ValueBefore<R, &R::PaymentMaturity>},
      {REMINDERRECORD_INTEREST_RATE, &ValueBefore<R, &R::InterestRate>, /*FixedWhenStatutory=*/true},
      {kSortPending, &ComputedBefore<R, &R::PendingAmount>},
      {kSortDelay, &ComputedBefore<R, &R::Delay>},
      {kSortInterest, &ComputedBefore<R, &R::InterestAmount>},
  };
  // The link is handed over so that each record gets its own reminder back after the values are
  // exchanged.
  return SortRecordValues<R>(records, key, std::span<const TRecordsSortKey<R>>(kKeys), &R::ReminderLink,
                             &InterestModeOf, imStatutory);
}

TAppointedDateLayout AppointedDateLayout(uint32_t timingMode) {
  if (timingMode == tmFixedDate) return {false, true};
  return {true, false};
}

int MinimumCounter(bool allowZero) { return allowZero ? 0 : 1; }

uint32_t RequestedModeOfItem(int item) { return item == 1 ? rpdFromReception : rpdFromIssue; }

int ItemOfRequestedMode(uint32_t mode, int current) {
  if (mode == rpdFromIssue) return 0;
  if (mode == rpdFromReception) return 1;
  return current;
}

// The "all" entry shifts the items by one: the demand is item 1 without it and item 2 with it.
// Item 0 of the filter gives dkNone, and so does any item outside the box.
TDocumentKind ReminderKindOfItem(int item, bool withAll) {
  const int first = withAll ? 1 : 0;
  if (item == first) return dkPaymentReminder;
  if (item == first + 1) return dkPaymentDemand;
  return dkNone;
}

// The reverse of ReminderKindOfItem. dkNone has an item only where "all" is listed; elsewhere the
// current item stays.
int ItemOfReminderKind(TDocumentKind kind, bool withAll, int current) {
  const int first = withAll ? 1 : 0;
  if (kind == dkPaymentReminder) return first;
  if (kind == dkPaymentDemand) return first + 1;
  if (kind == dkNone && withAll) return 0;
  return current;
}

std::string RemindersListCaption(TDocumentKind kindFilter, uint32_t total, uint32_t visible) {
  const char* key = kindFilter == dkPaymentReminder ? "CaptionReminder"
                    : kindFilter == dkPaymentDemand ? "CaptionDemand"
                                                    : "Caption";
  return GTL_LngStr(kRemindersListSection, key, GTL_StrArgsA(std::to_string(total), std::to_string(visible)), 2);
}

bool MakeReminderMarkup(const TReminder& reminder, TMarkupLines& lines) {
  return tvx::notes::MakeReminderMarkup(reminder, ReminderLayoutOf(KindOf(reminder)), lines);
}

int OutputReminders(const std::vector<const TReminder*>& reminders, const TDocumentOutput& output,
                    tvx::IPrompter& prompter) {
  // Tested once before the run, so an unfit sheet ends it with no document output and no other
  // warning here.
  if (!CheckVindicationPaperSize()) return 0;
  int printed = 0;
  std::vector<std::string> incomplete; // named in the warning after the run
  for (const TReminder* reminder : reminders) {
    if (!reminder || !reminder->Data()) continue;
    // Any missing part skips the document; the questions CheckReminder would ask are not put
    // during a batch.
    if (reminder->MissingParts() != 0) {
      incomplete.push_back(reminder->Data()->SerialNo.Value());
      continue;
    }
    TMarkupLines lines;
    if (!MakeReminderMarkup(*reminder, lines)) continue;
    const std::string& number = reminder->Data()->SerialNo.Value();
    // A false answer ends the run without counting this document. The warning below still names
    // the incomplete ones met before it.
    if (!output(lines, {GetSafeFileName(number), DocumentKindOf(reminder->Data()->DocumentType.Value()), number,
                        /*sets=*/0}))
      break;
    ++printed;
  }
  if (!incomplete.empty())
    prompter.Warning(kRemindersListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(incomplete)});
  return printed;
}

} // namespace tvx::vindication
