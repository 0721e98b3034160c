// Reminders and demands for payment, their records and deadline.
#include "core/data/reminder.h"

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/header_parties.h"
#include "core/data/not_deleted_items.h"

namespace Qmdataspace {

namespace {

bool IsReminderKind(TDocumentKind kind) { return kind == dkPaymentReminder || kind == dkPaymentDemand; }

} // namespace

// --- a record

TReminderRecord::TReminderRecord(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otReminderRecord, owner, linkId) {}

TReminder* TReminderRecord::Reminder() const {
  const auto* list = dynamic_cast<const TReminderRecordsList*>(Parent());
  return list ? list->Reminder() : nullptr;
}

Currency TReminderRecord::PendingAmount() const { return TotalAmount.Value() - PaidAmount.Value(); }

Currency TReminderRecord::DelayedAmount() const { return Delay() > 0 ? PendingAmount() : Currency(); }

Currency TReminderRecord::InterestAmount() const {
  const TReminder* reminder = Reminder();
  return reminder ? InterestAmountOn(reminder->RecordTerms()) : Currency();
}

int TReminderRecord::Delay() const {
  const TReminder* reminder = Reminder();
  return reminder ? DelayOn(reminder->RecordTerms()) : 0;
}

Currency TReminderRecord::DelayedAmountOn(const TReminderTerms& terms) const {
  return DelayOn(terms) > 0 ? PendingAmount() : Currency();
}

Currency TReminderRecord::InterestAmountOn(const TReminderTerms& terms) const {
  if (terms.Kind == dkPaymentReminder) return Currency();
  return RecordInterestBy(terms.Settings, PendingAmount(), PaymentMaturity.Value(), terms.Issued, InterestRate.Value());
}

int TReminderRecord::DelayOn(const TReminderTerms& terms) const {
  return DaysOfDelay(PaymentMaturity.Value(), terms.Issued);
}

bool TReminderRecord::IsComplete() const { return !DocumentSeqNo.IsBlank(); }

bool TReminderRecord::IsLinked() const { return DocumentId.Value() != 0 && DocumentType.Value() != 0; }

void TReminderRecord::FillFromDocument(const TBasicInvoice& document, const TReminder& reminder) {
  if (!reminder.Accepts(document)) return;
  const TBasicDocumentData& header = *document.Data();
  DocumentId.SetValue(document.Id());
  DocumentType.SetValue(header.DocumentType.Value());
  DocumentSeqNo.SetValue(header.SerialNo.Value());
  DocumentDate.SetValue(header.DateOfIssue.Value());
  TotalAmount.SetValue(reminder.GrossInOwnCurrency(document));
  const TDateTime due = document.DueDate();
  PaymentMaturity.SetValue(due == EmptyDate ? header.DateOfIssue.Value() : due);
  const TInvoicePaymentsList* payments = document.Payments();
  PaidAmount.SetValue(reminder.AmountInOwnCurrency(document, payments ? payments->PaidAmount() : Currency()));
  const TVindicationDocumentData* settings = reminder.VindicationData();
  InterestRate.SetValue(settings ? settings->InterestRate.Value() : 0.0);
}

// --- the records list

TReminderRecordsList::TReminderRecordsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

Currency TReminderRecordsList::Sum(Currency (TReminderRecord::*amount)() const) const {
  return SumOfNotDeleted(*this, [amount](const TReminderRecord& record) { return (record.*amount)(); });
}

Currency TReminderRecordsList::PaidAmount() const {
  return SumOfNotDeleted(*this, [](const TReminderRecord& record) { return record.PaidAmount.Value(); });
}

Currency TReminderRecordsList::PendingAmount() const { return Sum(&TReminderRecord::PendingAmount); }
Currency TReminderRecordsList::DelayedAmount() const { return Sum(&TReminderRecord::DelayedAmount); }
Currency TReminderRecordsList::InterestAmount() const { return Sum(&TReminderRecord::InterestAmount); }
Currency TReminderRecordsList::TotalAmount() const { return DelayedAmount() + InterestAmount(); }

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
  TReminderAmounts sums;
  for (const TReminderRecord* record : records) {
    if (!record) continue;
    sums.Pending += record->PendingAmount();
    sums.Delayed += record->DelayedAmountOn(terms);
    sums.Interest += record->InterestAmountOn(terms);
  }
  sums.Total = sums.Delayed + sums.Interest;
  return sums;
}

// --- the deadline

TAppointedDate::TAppointedDate(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otAppointedDate, owner, linkId) {}

TDateTime TAppointedDate::MaturityDate(TDateTime base) const {
  return CountedDueDate(TimingMode.Value(), Count.Value(), Date.Value(), base);
}

std::string TAppointedDate::PaymentDateToWords(TDateTime base, bool preferDate) const {
  return TermToWords(TimingMode.Value(), Count.Value(), MaturityDate(base), preferDate);
}

// --- the data part

TReminderData::TReminderData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otReminderData, owner, linkId) {
  if (shell) return;
  FAppointedDate = new TAppointedDate(this, REMINDERDATA_APPOINTED_DATE);
  FRecords = new TReminderRecordsList(this);
}

TReminderData::~TReminderData() = default;

// --- the reminder

TReminder::TReminder(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TVindicationDocument(owner, linkId, shell) {
  FObjectType = otReminder;
  if (shell) return;
  FReminderData = new TReminderData(this, REMINDER_DATA);
  RestrictKinds(dkPaymentReminder, &IsReminderKind);
}

TReminder::~TReminder() = default;

uint32_t TReminder::MissingParts() const {
  const TReminderRecordsList* records = Records();
  return AddresseeDocumentMissingParts(*this, !records || records->AllComplete());
}

bool TReminder::HasLinkedRecords() const {
  const TReminderRecordsList* records = Records();
  return records && records->AnyLinked();
}

TReminderTerms TReminder::RecordTerms() const { return {DocumentKind(), IssueDate(), VindicationData()}; }

TReminderRecordsList* TReminder::Records() const { return FReminderData ? FReminderData->Records() : nullptr; }

TAppointedDate* TReminder::AppointedDate() const { return FReminderData ? FReminderData->AppointedDate() : nullptr; }

} // namespace Qmdataspace
