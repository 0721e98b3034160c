// The interest note window's, records frame's, payments window's and list's rules.
#include "features/vindication/rules/interest_note_rules.h"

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
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payments.h"
#include "core/docrules/auto_payments.h"
#include "core/markup/generator_helpers.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/fully_paid.h"
#include "features/documents/rules/party_items.h"
#include "features/vindication/rules/records_sort.h"
#include "features/vindication/rules/vindication_editor.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Qmdataspace;

namespace tvx::vindication {

namespace {

// A record outside a note, or in a note without vindication data, counts as statutory, so callers
// need no null check of their own.
uint32_t InterestModeOf(const TInterestNoteRecord& record) {
  const TInterestNote* note = record.InterestNote();
  return note && note->VindicationData() ? note->VindicationData()->InterestMode.Value() : imStatutory;
}

// Falls back to 0.0 as the mode does to statutory. The rate serves both the shown cells and the
// starting rate of a new record.
double SingleRateOf(const TInterestNote* note) {
  return note && note->VindicationData() ? note->VindicationData()->InterestRate.Value() : 0.0;
}

uint32_t NoteCurrency(const TInterestNote& note) { return note.Data() ? note.Data()->BaseCurrency.Value() : 0; }

// The amount with 2 decimals in the user's format, a blank and the currency's shown mark
// (ShownCurrencyMark); no suffix for a currency the table lacks.
std::string AmountWithCurrency(Currency amount, uint32_t currencyId) {
  std::string text = RecordAmountText(amount);
  if (const std::string mark = ShownCurrencyMark(currencyId); !mark.empty()) text += " " + mark;
  return text;
}

// Passed to the payments base by the TInterestNotePayments constructor. Being a constant at
// namespace scope, it outlives the windows that use it.
const tvx::docshared::TNotePaymentsRules kNotePaymentsRules{
    kInterestNotePaymentsSection, tvx::docshared::TFullPaymentRule::WhileDue, tvx::docshared::TStoreBoxRule::AskOverAny,
    tvx::docshared::TFullPaymentDate::Day, &AmountWithCurrency};

// What makes two late payments the same: the document, the day paid and the amount.
using TLatePaymentKey = std::tuple<uint32_t, uint32_t, int64_t, int64_t>;

// DateOf cuts the time of day, so the same payment matches whatever hour it was stored with. The
// amount is compared by its raw integer, without rounding.
TLatePaymentKey KeyOf(const TInterestNoteRecord& record) {
  return {record.DocumentId.Value(), record.DocumentType.Value(),
          static_cast<int64_t>(DateOf(record.PaymentDate.Value())), record.Amount.Value().Raw()};
}

} // namespace

// --- the window

bool CheckInterestNote(TVindicationEditor& editor, TInterestNote& note, bool strict, bool paymentsEdited) {
  // Records the program cannot hold go into no store nor printout.
  if (const TInterestNoteRecordsList* records = note.Records(); records && !records->SumsHeld()) {
    editor.Prompter().Error(kInterestNoteSection, "ErrorSumsTooLarge");
    return false;
  }
  // A check that is not strict ends here: it asks nothing about missing parts and does not mark
  // the note paid.
  if (!strict) return true;
  const uint32_t mask = note.MissingParts();
  // The number is the one missing part that stops the note outright; the others below can be
  // confirmed by the user.
  if (mask & mpSerialNo) {
    editor.Prompter().Error(kInterestNoteSection, "ErrorNoSerialNo");
    return false;
  }
  // A party's texts name what it lacks.
  const std::vector<std::string> recipientItems{tvx::docshared::MissingPartyItemsText(note.Purchaser())};
  const std::vector<std::string> issuerItems{tvx::docshared::MissingPartyItemsText(note.Seller())};
  // The order of the table is the order of the questions, and the first refusal ends the check.
  // Each bit picks its part out of the mask, so parts that are present pass a false condition.
  const struct {
    uint32_t Bit;
    const char* Prompt;
    std::vector<std::string> Args;
  } checks[] = {{mpRecipient, "RecipientBlanksPrompt", recipientItems},
                {mpIssuer, "IssuerBlanksPrompt", issuerItems},
                {mpLines, "RecordsBlanksPrompt", {}}};
  for (const auto& check : checks)
    if (!editor.ConfirmCondition((mask & check.Bit) != 0, kInterestNoteSection, check.Prompt, check.Args)) return false;
  const TInterestNoteRecordsList* records = note.Records();
  // A note without a list is treated like one whose records are all deleted.
  const bool empty = !records || records->CountNotDeleted() == 0;
  if (!editor.ConfirmCondition(empty, kInterestNoteSection, "RecordsEmptyPrompt")) return false;
  const TCustomer* recipient = note.Purchaser();
  if (!editor.ConfirmNIP(recipient ? recipient->Nip.Value() : std::string(), kInterestNoteSection, "InvalidNIPPrompt"))
    return false;
  // Reached only when every question was confirmed, so a refused check leaves the payments as they
  // were. Payments the user has edited are not overwritten by the automatic mark.
  if (!paymentsEdited) tvx::rules::AutoMarkInterestNotePaid(note);
  return true;
}

std::string InterestNoteSummaryText(const TInterestNote& note) {
  const TInterestNoteRecordsList* records = note.Records();
  // The total is not computed when the sums exceed what a Currency can hold; the text names the
  // largest amount in its place.
  if (records && !records->SumsHeld()) return GTL_LngStr(kInterestNoteSection, "LSummaryNotHeld", LargestAmountText());
  const Currency total = records ? records->InterestAmount() : Currency();
  return GTL_LngStr(kInterestNoteSection, "LSummary",
                    FormatShownAmount(total, NoteCurrency(note), /*useSign=*/true, 2));
}

void ApplyInterestNoteDefaultTexts(TInterestNote& note) {
  TVindicationDocumentData* data = note.VindicationData();
  if (!data) return;
  const TDocumentTemplate& layout = Settings().InterestNoteTemplate();
  const TDocumentTemplateItem* fore = layout.FindItem(diForeText);
  const TDocumentTemplateItem* after = layout.FindItem(diAfterText);
  // Both texts are overwritten whatever they held, and an item the layout lacks clears its text.
  data->ForeText.SetValue(fore ? fore->Text : std::string());
  data->AfterText.SetValue(after ? after->Text : std::string());
}

bool MakeInterestNoteMarkup(const TInterestNote& note, TMarkupLines& lines) {
  return tvx::notes::MakeInterestNoteMarkup(note, Settings().InterestNoteTemplate(), lines);
}

// --- the records frame

const char* InterestRecordColumnKey(int column) {
  // The keys stand in the order of the ir column constants, as do the widths below, so a new
  // column needs its entry at the same place in both tables. The check column has no caption and
  // gets an empty key, the same answer as an index out of range.
  static const char* const keys[irColumnCount] = {"",           "SEQNO_COL",           "DATE_COL",
                                                  "AMOUNT_COL", "PAYMENTMATURITY_COL", "PAYMENTDATE_COL",
                                                  "DELAY_COL",  "INTERESTRATE_COL",    "INTERESTAMOUNT_COL"};
  return column >= 0 && column < irColumnCount ? keys[column] : "";
}

double InterestRecordColumnWidth(int column) {
  // Shares of the list's width that add up to 1, so widening one column means narrowing another.
  static const double widths[irColumnCount] = {0.05, 0.13, 0.15, 0.10, 0.15, 0.15, 0.07, 0.10, 0.10};
  return column >= 0 && column < irColumnCount ? widths[column] : 0.0;
}

std::vector<std::string> InterestRecordCells(const TInterestNoteRecord& record) {
  // The vector is sized for all columns at once; the check column's cell stays empty.
  std::vector<std::string> cells(irColumnCount);
  cells[irNumber] = record.DocumentSeqNo.Value();
  cells[irDate] = RecordDateText(record.DocumentDate.Value());
  cells[irAmount] = RecordAmountText(record.Amount.Value());
  cells[irMaturity] = RecordDateText(record.PaymentMaturity.Value());
  cells[irPaymentDate] = RecordDateText(record.PaymentDate.Value());
  // The delay and the interest amount are calculated by the record at each call, so the cells
  // follow an edit of the dates, the amount or the rate.
  cells[irDelay] = std::to_string(record.Delay());
  cells[irInterestRate] =
      RecordRateText(InterestModeOf(record), SingleRateOf(record.InterestNote()), record.InterestRate.Value());
  cells[irInterestAmount] = RecordAmountText(record.InterestAmount());
  return cells;
}

bool InterestRecordCellEditable(const TInterestNoteRecord& record, int column) {
  switch (column) {
  case irCheck:
  case irDate:
  case irAmount:
  case irMaturity:
  case irPaymentDate: return true;
  // The number of a linked record comes from its document and cannot be typed over.
  // StoreInterestRecordEditBy keeps the same rule when the row is stored.
  case irNumber: return !record.IsLinked();
  case irInterestRate: return RecordRateEditable(InterestModeOf(record));
  // Covers the calculated columns, the delay and the interest amount, and an index outside the
  // list.
  default: return false;
  }
}

namespace {

// The row stored into the record, the rate by the interest mode given.
void StoreInterestRecordEditBy(uint32_t mode, TInterestNoteRecord& record, const TInterestRecordEdit& edit) {
  if (!record.IsLinked()) record.DocumentSeqNo.SetValue(std::string(TrimAsciiBlanks(edit.Number)));
  // A zero date means none was given, and the record keeps the date it has. The same holds for the
  // other two dates.
  if (edit.Date != 0) record.DocumentDate.SetValue(edit.Date);
  if (edit.Maturity != 0) record.PaymentMaturity.SetValue(edit.Maturity);
  if (edit.PaymentDate != 0) record.PaymentDate.SetValue(edit.PaymentDate);
  record.Amount.SetValue(StoredRecordAmount(edit.Amount, record.Amount.Value()));
  // Without a rate to store for this mode, the record's rate stays as it is.
  if (const std::optional<double> rate = StoredRecordRate(mode, edit.Rate)) record.InterestRate.SetValue(*rate);
}

} // namespace

void StoreInterestRecordEdit(TInterestNoteRecord& record, const TInterestRecordEdit& edit) {
  StoreInterestRecordEditBy(InterestModeOf(record), record, edit);
}

bool InterestRecordEditHeld(const TInterestNoteRecord& record, const TInterestRecordEdit& edit) {
  // A record that stands in no list has no sums to exceed, so its edit is accepted.
  const auto* records = dynamic_cast<const TInterestNoteRecordsList*>(record.Parent());
  if (!records) return true;
  // The edit is tried on a copy, so the note stays unchanged whatever the answer.
  TInterestNoteRecord typed;
  typed.CopyProperties(record, /*onlyChanged=*/false, /*withLinks=*/true);
  // The mode is read from the listed record and passed in, because the copy stands in no list of
  // the note.
  StoreInterestRecordEditBy(InterestModeOf(record), typed, edit);
  // The list is summed with the copy in place of the record, so the old amount does not count
  // beside the new one.
  return records->SumsHeldWith(record, typed);
}

void InitNewInterestRecord(TInterestNoteRecord& record, TDateTime today) {
  const TDateTime day = DateOf(today);
  record.DocumentDate.SetValue(day);
  record.PaymentMaturity.SetValue(day);
  record.PaymentDate.SetValue(day);
  record.Amount.SetValue(Currency());
  // The record must already belong to its note here; outside one it would start with a rate of
  // 0.0.
  record.InterestRate.SetValue(SingleRateOf(record.InterestNote()));
}

std::vector<TInterestNoteRecord*> AddLatePaymentsOf(TInterestNote& note, const TBasicInvoice& invoice,
                                                    bool& skippedAny) {
  skippedAny = false;
  std::vector<TInterestNoteRecord*> added;
  TInterestNoteRecordsList* records = note.Records();
  if (!records) return added;
  // Holds only what was listed before this call and is not extended later. Two equal payments of
  // the same invoice are therefore both added; only a repeat of an earlier record is dropped.
  std::vector<TLatePaymentKey> listed;
  // Deleted records and those typed by hand are left out, so neither keeps a late payment from
  // being added.
  for (uint32_t i = 0; i < records->CountNotDeleted(); ++i)
    if (const TInterestNoteRecord* record = records->NotDeletedItem(i); record && record->IsLinked())
      listed.push_back(KeyOf(*record));
  // Count includes deleted records, as the index of Item does. CountNotDeleted would put the
  // border too low and take older records for new ones.
  const uint32_t before = records->Count();
  records->AddRecordsFromDocument(invoice);
  // The new records are at the list's end; a late payment charged already goes again.
  for (uint32_t i = records->Count(); i-- > before;) {
    // The loop runs from the end, so a removal does not shift the records still to be visited.
    // With 3 records before and 5 after, it visits index 4, then 3, and stops.
    TInterestNoteRecord* record = records->Item(i);
    if (!record) continue;
    if (std::find(listed.begin(), listed.end(), KeyOf(*record)) != listed.end()) {
      records->Remove(record);
      skippedAny = true;
      continue;
    }
    // Inserting at the front undoes the backward order, so the caller gets the new records as they
    // stand in the list.
    added.insert(added.begin(), record);
  }
  return added;
}

int AddPickedInvoicesToNote(TVindicationEditor& editor, TInterestNote& note,
                            const std::vector<const TBasicInvoice*>& invoices,
                            const std::function<void(const TCustomer&)>& buyer,
                            const std::function<void(TInterestNoteRecord&)>& added) {
  TInterestNoteRecordsList* records = note.Records();
  if (!records) return 0;
  int count = 0;
  std::string skipped, tooLarge;
  for (const TBasicInvoice* invoice : invoices) {
    if (!invoice || !invoice->Data()) continue;
    // The last argument is worked out anew for each invoice: once the first has put records into
    // an empty note, the next is checked as one joining existing records.
    if (!editor.CheckAddedDocumentCurrency(note, *invoice, records->CountNotDeleted() > 0)) continue;
    bool skippedAny = false;
    const std::vector<TInterestNoteRecord*> made = AddLatePaymentsOf(note, *invoice, skippedAny);
    // An invoice with whose records the interest cannot be held is not taken.
    if (!records->SumsHeld()) {
      // Only this invoice's records are taken back, before they are counted or reported to the
      // callbacks. The run then goes on with the next invoice, which may still fit.
      for (TInterestNoteRecord* record : made) records->Remove(record);
      tooLarge += (tooLarge.empty() ? "" : ", ") + invoice->Data()->SerialNo.Value();
      continue;
    }
    // The callback runs only for records that stay, after the check of the sums.
    for (TInterestNoteRecord* record : made) {
      ++count;
      if (added) added(*record);
    }
    if (skippedAny) skipped += (skipped.empty() ? "" : ", ") + invoice->Data()->SerialNo.Value();
    // Reached even when all the invoice's late payments were listed already and no record was
    // made.
    if (buyer && invoice->Purchaser()) buyer(*invoice->Purchaser());
  }
  if (!skipped.empty())
    editor.Prompter().Warning(kInterestNoteRecordsSection, "LatePaymentAlreadyListedWarn", {skipped});
  if (!tooLarge.empty())
    editor.Prompter().Warning(kInterestNoteRecordsSection, "InvoiceSumsTooLargeWarn", {tooLarge, LargestAmountText()});
  // Records are counted, not invoices: two invoices with three and one late payments give 4.
  return count;
}

std::vector<std::size_t> SortInterestRecords(TInterestNoteRecordsList& records, uint32_t key) {
  using R = TInterestNoteRecord;
  // Pairs each sort key with its comparison. The delay and the interest are methods and not stored
  // properties, so they have keys of their own and the computed comparison. The rate is marked as
  // fixed for notes with statutory interest, which the sort recognises by the mode function and
  // constant passed below.
  static constexpr TRecordsSortKey<R> kKeys[] = {
      {INTERESTNOTERECORD_DOCUMENT_SEQ_NO, &TextBefore<R, &R::DocumentSeqNo>},
      {INTERESTNOTERECORD_DOCUMENT_DATE, &ValueBefore<R, &R::DocumentDate>},
      {INTERESTNOTERECORD_AMOUNT, &ValueBefore<R, &R::Amount>},
      {INTERESTNOTERECORD_PAYMENT_MATURITY, &ValueBefore<R, &R::PaymentMaturity>},
      {INTERESTNOTERECORD_PAYMENT_DATE, &ValueBefore<R, &R::PaymentDate>},
      {INTERESTNOTERECORD_INTEREST_RATE, &ValueBefore<R, &R::InterestRate>, /*FixedWhenStatutory=*/true},
      {kSortInterestDelay, &ComputedBefore<R, &R::Delay>},
      {kSortInterestAmount, &ComputedBefore<R, &R::InterestAmount>},
  };
  return SortRecordValues<R>(records, key, std::span<const TRecordsSortKey<R>>(kKeys), &R::InterestNoteLink,
                             &InterestModeOf, imStatutory);
}

// --- the payments window

TInterestNotePayments::TInterestNotePayments(TInterestNote& note, tvx::IPrompter& prompter)
    : tvx::docshared::TNotePayments<TInterestNote>(note, kNotePaymentsRules, prompter) {}

// --- the list

uint32_t InterestNotesColumnCount(bool showPaymentTerms) { return showPaymentTerms ? 10 : 5; }

// The number of entries must match InterestNotesColumnCount: 5 without the payment terms, 10 with
// them.
std::vector<double> InterestNotesColumnWidths(bool showPaymentTerms) {
  std::vector<double> widths{0.15, 0.15, 0.45};
  if (showPaymentTerms) widths.insert(widths.end(), {0.15, 0.15});
  widths.push_back(0.15);
  if (showPaymentTerms) widths.insert(widths.end(), {0.15, 0.15, 0.15});
  widths.push_back(0.1);
  const double sum = std::accumulate(widths.begin(), widths.end(), 0.0);
  // Scales the shares to a sum of 1. The 5 columns already add up to 1 and stay; the 10 add up to
  // 1.75, so the 0.45 column becomes about 0.26.
  for (double& width : widths) width /= sum;
  return widths;
}

std::string InterestNotesListCaption(uint32_t total, uint32_t visible) {
  return GTL_LngStr(kInterestNotesListSection, "Caption", GTL_StrArgsA(std::to_string(total), std::to_string(visible)),
                    2);
}

bool IsInterestNoteOverdue(bool storesPayments, Currency pending, TDateTime maturity, int32_t overdueDays,
                           TDateTime today) {
  // Nothing can be overdue without stored payments, with nothing left to pay or with no maturity
  // date.
  if (!storesPayments || pending <= Currency() || maturity == EmptyDate) return false;
  // Whole days are compared, so the hour plays no part. A note due on the 10th with overdueDays 5
  // counts as overdue from the 15th on.
  return DateOf(maturity) + overdueDays <= DateOf(today);
}

std::vector<std::pair<std::string, std::string>> InterestNotesFullyPaidItems(const std::vector<uint32_t>& ids) {
  return Network::FullyPaidItems(tvx::docshared::DocumentsOfKind(dkInterestNote, ids));
}

bool MakeInterestNotesFullyPaid(const std::vector<uint32_t>& ids, tvx::IPrompter& prompter) {
  return tvx::docshared::MakeFullyPaid(dkInterestNote, ids, kInterestNotesListSection, prompter);
}

int OutputInterestNotes(const std::vector<const TInterestNote*>& notes, const TInterestNoteOutput& output,
                        tvx::IPrompter& prompter) {
  // The paper size is checked once before the first note, and a refusal outputs nothing.
  if (!CheckVindicationPaperSize()) return 0;
  int printed = 0;
  std::vector<std::string> incomplete; // named in the warning after the run
  for (const TInterestNote* note : notes) {
    if (!note || !note->Data()) continue;
    // Any missing part keeps a note out of the run, even one that CheckInterestNote lets the user
    // confirm.
    if (note->MissingParts() != 0) {
      incomplete.push_back(note->Data()->SerialNo.Value());
      continue;
    }
    TMarkupLines lines;
    // A note whose markup cannot be made is passed over; it is neither counted nor named in the
    // warning.
    if (!MakeInterestNoteMarkup(*note, lines)) continue;
    const std::string& number = note->Data()->SerialNo.Value();
    // A false answer from the output ends the whole run. That note is not counted, and the warning
    // below still names the incomplete notes met so far.
    if (!output(lines, {GetSafeFileName(number), dkInterestNote, number, /*sets=*/0})) break;
    ++printed;
  }
  if (!incomplete.empty())
    prompter.Warning(kInterestNotesListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(incomplete)});
  return printed;
}

} // namespace tvx::vindication
