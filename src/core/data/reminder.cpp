// Reminders and demands for payment, their records and deadline.
#include "core/data/reminder.h"

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/header_parties.h"
#include "core/data/not_deleted_items.h"

namespace Qmdataspace {

namespace {

// Works out what is owed on each record of a payment reminder or demand, and sums it for the whole
// document. TReminder owns a data part that holds the records list and the deadline, and a record
// finds its reminder by climbing its parents. RecordTerms gathers the kind, issue date and
// settings, which the methods ending in On take as an argument, so they also work for a record
// outside the list. Arithmetic is checked throughout: plain getters show 0 for an amount that
// cannot be held, while AmountsHeldOn, SumsHeld and HeldReminderAmountsOf report it.
bool IsReminderKind(TDocumentKind kind) { return kind == dkPaymentReminder || kind == dkPaymentDemand; }

} // namespace

// --- a record

TReminderRecord::TReminderRecord(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otReminderRecord, owner, linkId) {}

// Null for a record that is not in a reminder's list; the amounts that depend on the terms are
// then 0.
TReminder* TReminderRecord::Reminder() const {
  const auto* list = dynamic_cast<const TReminderRecordsList*>(Parent());
  return list ? list->Reminder() : nullptr;
}

// A 0 has two meanings, fully paid or a difference that cannot be held; AmountsHeldOn tells them
// apart.
Currency TReminderRecord::PendingAmount() const {
  return CheckedDifference(TotalAmount.Value(), PaidAmount.Value()).value_or(Currency());
}

Currency TReminderRecord::DelayedAmount() const { return Delay() > 0 ? PendingAmount() : Currency(); }

Currency TReminderRecord::InterestAmount() const {
  const TReminder* reminder = Reminder();
  return reminder ? InterestAmountOn(reminder->RecordTerms()) : Currency();
}

int TReminderRecord::Delay() const {
  const TReminder* reminder = Reminder();
  return reminder ? DelayOn(reminder->RecordTerms()) : 0;
}

// The whole pending amount counts once there is a delay: with 100.00 billed and 30.00 paid, one
// day late gives 70.00, and no delay gives 0.
Currency TReminderRecord::DelayedAmountOn(const TReminderTerms& terms) const {
  return DelayOn(terms) > 0 ? PendingAmount() : Currency();
}

Currency TReminderRecord::InterestAmountOn(const TReminderTerms& terms) const {
  // A payment reminder charges no interest, whatever rate its records carry; a demand does.
  if (terms.Kind == dkPaymentReminder) return Currency();
  return RecordInterestBy(terms.Settings, PendingAmount(), PaymentMaturity.Value(), terms.Issued, InterestRate.Value());
}

bool TReminderRecord::AmountsHeldOn(const TReminderTerms& terms) const {
  // Takes the difference again and not PendingAmount, whose 0 on failure would pass for a valid
  // amount.
  const std::optional<Currency> pending = CheckedDifference(TotalAmount.Value(), PaidAmount.Value());
  if (!pending) return false;
  // The interest counts as held when it has a value, even a value of 0.
  return terms.Kind == dkPaymentReminder ||
         CheckedRecordInterestBy(terms.Settings, *pending, PaymentMaturity.Value(), terms.Issued, InterestRate.Value());
}

int TReminderRecord::DelayOn(const TReminderTerms& terms) const {
  return DaysOfDelay(PaymentMaturity.Value(), terms.Issued);
}

bool TReminderRecord::IsComplete() const { return !DocumentSeqNo.IsBlank(); }

bool TReminderRecord::IsLinked() const { return DocumentId.Value() != 0 && DocumentType.Value() != 0; }

// Copies the document's figures as they are now; later changes to the document do not reach the
// record. A document the reminder does not accept leaves the record untouched, and the caller is
// not told.
void TReminderRecord::FillFromDocument(const TBasicInvoice& document, const TReminder& reminder) {
  if (!reminder.Accepts(document)) return;
  const TBasicDocumentData& header = *document.Data();
  DocumentId.SetValue(document.Id());
  DocumentType.SetValue(header.DocumentType.Value());
  DocumentSeqNo.SetValue(header.SerialNo.Value());
  DocumentDate.SetValue(header.DateOfIssue.Value());
  TotalAmount.SetValue(reminder.GrossInOwnCurrency(document));
  const TDateTime due = document.DueDate();
  // A document without a due date is taken as due on its day of issue, so its delay counts from
  // there.
  PaymentMaturity.SetValue(due == EmptyDate ? header.DateOfIssue.Value() : due);
  const TInvoicePaymentsList* payments = document.Payments();
  PaidAmount.SetValue(reminder.AmountInOwnCurrency(document, payments ? payments->PaidAmount() : Currency()));
  const TVindicationDocumentData* settings = reminder.VindicationData();
  InterestRate.SetValue(settings ? settings->InterestRate.Value() : 0.0);
}

// --- the records list

TReminderRecordsList::TReminderRecordsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

// Each amount getter looks up the reminder's terms by itself, so the sums follow a change of kind
// or issue date at once.
Currency TReminderRecordsList::Sum(Currency (TReminderRecord::*amount)() const) const {
  return CheckedSumOfNotDeleted(*this, [amount](const TReminderRecord& record) { return (record.*amount)(); })
      .value_or(Currency());
}

// The paid amount is a stored property and not a method, so it cannot go through Sum.
Currency TReminderRecordsList::PaidAmount() const {
  return CheckedSumOfNotDeleted(*this, [](const TReminderRecord& record) { return record.PaidAmount.Value(); })
      .value_or(Currency());
}

Currency TReminderRecordsList::PendingAmount() const { return Sum(&TReminderRecord::PendingAmount); }
Currency TReminderRecordsList::DelayedAmount() const { return Sum(&TReminderRecord::DelayedAmount); }
Currency TReminderRecordsList::InterestAmount() const { return Sum(&TReminderRecord::InterestAmount); }
Currency TReminderRecordsList::TotalAmount() const {
  // Each of the two sums below falls back to 0 by itself, so without this check the total could
  // show the interest alone.
  if (!SumsHeld()) return Currency();
  return PendingAmount() + InterestAmount(); // held: SumsHeld summed them
}

bool TReminderRecordsList::SumsHeld() const { return SumsHeldReplacing(nullptr, nullptr); }

bool TReminderRecordsList::SumsHeldWith(const TReminderRecord& record, const TReminderRecord& typed) const {
  return SumsHeldReplacing(&record, &typed);
}

// Sums the list as if `typed` stood in the place of `replaced`, matched by address, so an edit can
// be tried before it is applied. With nulls, or a record that is not among those listed, the list
// is summed as it is.
bool TReminderRecordsList::SumsHeldReplacing(const TReminderRecord* replaced, const TReminderRecord* typed) const {
  const auto of = [replaced, typed](const TReminderRecord* record) {
    return replaced && record == replaced ? typed : record;
  };
  std::vector<const TReminderRecord*> records;
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) records.push_back(of(NotDeletedItem(i)));
  const TReminder* reminder = Reminder();
  const TReminderTerms terms = reminder ? reminder->RecordTerms() : TReminderTerms{};
  // HeldReminderAmountsOf does not add up the paid amounts, so they are checked here with the same
  // replacement.
  return HeldReminderAmountsOf(records, terms) && CheckedSumOfNotDeleted(*this, [&of](const TReminderRecord& record) {
           return of(&record)->PaidAmount.Value();
         });
}

// The list's parent is the data part and the reminder is one step further up.
TReminder* TReminderRecordsList::Reminder() const {
  const TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TReminder*>(part->Parent()) : nullptr;
}

bool TReminderRecordsList::AllComplete() const {
  return AllNotDeleted(*this, [](const TReminderRecord& record) { return record.IsComplete(); });
}

bool TReminderRecordsList::AnyLinked() const {
  return AnyNotDeleted(*this, [](const TReminderRecord& record) { return record.IsLinked(); });
}

TReminderAmounts ReminderAmountsOf(std::span<const TReminderRecord* const> records, const TReminderTerms& terms) {
  return HeldReminderAmountsOf(records, terms).value_or(TReminderAmounts{});
}

// All or nothing: one amount or sum that cannot be held gives no result at all, never a partial
// one. Pending 100.00 not yet due and 50.00 overdue with 1.00 interest give Pending 150.00,
// Delayed 50.00, Interest 1.00 and Total 151.00; Delayed is part of Pending and is not added
// again.
std::optional<TReminderAmounts> HeldReminderAmountsOf(std::span<const TReminderRecord* const> records,
                                                      const TReminderTerms& terms) {
  TReminderAmounts sums;
  const auto add = [](Currency& sum, Currency amount) {
    const std::optional<Currency> added = CheckedSum(sum, amount);
    if (added) sum = *added;
    return added.has_value();
  };
  for (const TReminderRecord* record : records) {
    if (!record) continue;
    // AmountsHeldOn has to come first, because the getters after it turn a failure into 0 and
    // would add it unnoticed.
    if (!record->AmountsHeldOn(terms) || !add(sums.Pending, record->PendingAmount()) ||
        !add(sums.Delayed, record->DelayedAmountOn(terms)) || !add(sums.Interest, record->InterestAmountOn(terms)))
      return std::nullopt;
  }
  // Every listed record counts, one not yet overdue too (it bears no interest).
  const std::optional<Currency> total = CheckedSum(sums.Pending, sums.Interest);
  if (!total) return std::nullopt;
  sums.Total = *total;
  return sums;
}

// --- the deadline

TAppointedDate::TAppointedDate(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otAppointedDate, owner, linkId) {}

// The deadline does not look up the reminder's dates, so the caller passes the day to count from.
TDateTime TAppointedDate::MaturityDate(TDateTime base) const {
  return CountedDueDate(TimingMode.Value(), Count.Value(), Date.Value(), base);
}

std::string TAppointedDate::PaymentDateToWords(TDateTime base, bool preferDate) const {
  return TermToWords(TimingMode.Value(), Count.Value(), MaturityDate(base), preferDate);
}

// --- the data part

TReminderData::TReminderData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otReminderData, owner, linkId) {
  // A shell gets no deadline and no list.
  if (shell) return;
  FAppointedDate = new TAppointedDate(this, REMINDERDATA_APPOINTED_DATE);
  FRecords = new TReminderRecordsList(this);
}

TReminderData::~TReminderData() = default;

// --- the reminder

TReminder::TReminder(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TVindicationDocument(owner, linkId, shell) {
  // Set before the shell check, so a shell also carries the right type.
  FObjectType = otReminder;
  if (shell) return;
  FReminderData = new TReminderData(this, REMINDER_DATA);
  RestrictKinds(dkPaymentReminder, &IsReminderKind);
}

TReminder::~TReminder() = default;

uint32_t TReminder::MissingParts() const {
  // A reminder without a list is not reported as having incomplete records.
  const TReminderRecordsList* records = Records();
  return AddresseeDocumentMissingParts(*this, !records || records->AllComplete());
}

bool TReminder::HasLinkedRecords() const {
  const TReminderRecordsList* records = Records();
  return records && records->AnyLinked();
}

// Built anew on each call, so no record works with an outdated kind or issue date.
TReminderTerms TReminder::RecordTerms() const { return {DocumentKind(), IssueDate(), VindicationData()}; }

TReminderRecordsList* TReminder::Records() const { return FReminderData ? FReminderData->Records() : nullptr; }

TAppointedDate* TReminder::AppointedDate() const { return FReminderData ? FReminderData->AppointedDate() : nullptr; }

} // namespace Qmdataspace
