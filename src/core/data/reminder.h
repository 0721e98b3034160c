// Payment reminders and demands for payment (TReminder, kinds 14 and 15): the overdue documents
// as records with their pending, delayed and interest amounts, and the payment deadline.
#pragma once

#include "core/base/money.h"
#include "core/data/due_dates.h"
#include "core/data/vindication_document.h"
#include "core/objects/document_kind.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <span>
#include <string>

namespace Qmdataspace {

class TBasicInvoice;
class TReminder;

// REMINDERDATA_REQUESTED_PAYMENT_DATE_MODE values: where a counted deadline runs from.
enum TRequestedPaymentDateMode : uint32_t {
  rpdFromIssue = 1,
  rpdFromReception = 2,
};

// What the rules of a reminder's records read of the reminder: its kind, its issue date and its
// interest settings (null: none). A reminder gives its own (TReminder::RecordTerms); a list read
// where the store keeps the reminder gives the stored header's and settings part's.
struct TReminderTerms {
  TDocumentKind Kind = dkNone;
  TDateTime Issued = EmptyDate;
  const TVindicationDocumentData* Settings = nullptr;
};

class TReminderRecord : public TBasicDataObject {
public:
  // A record has no parts; `shell` is taken for the common constructor form only.
  explicit TReminderRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  // The reminder holding the record (record, list, data part, document), or null.
  virtual TReminder* Reminder() const;
  // What is still to be paid: the total less what was paid; 0 when that cannot be held.
  virtual Currency PendingAmount() const;
  // The pending amount when the record is overdue, else 0.
  virtual Currency DelayedAmount() const;
  // 0 on a reminder (kind 14) or outside one; on a demand the interest on the pending amount
  // from the day after the maturity to the reminder's issue date.
  virtual Currency InterestAmount() const;
  // The whole days from the maturity to the reminder's issue date, 0 when not positive.
  virtual int Delay() const;
  // The three above on a reminder of the terms, read only.
  Currency DelayedAmountOn(const TReminderTerms& terms) const;
  Currency InterestAmountOn(const TReminderTerms& terms) const;
  int DelayOn(const TReminderTerms& terms) const;
  // Whether the pending amount and the interest on a reminder of the terms can be held.
  bool AmountsHeldOn(const TReminderTerms& terms) const;
  // The record has a document number.
  virtual bool IsComplete() const;
  // The record names a stored document.
  virtual bool IsLinked() const;
  // Takes the document's number, dates and amounts in the reminder's currency, and the
  // reminder's single rate; nothing changes for a document the reminder does not accept.
  virtual void FillFromDocument(const TBasicInvoice& document, const TReminder& reminder);

  TUnsignedIntegerProperty DocumentId{this, 0, REMINDERRECORD_DOCUMENT_ID};
  TUnsignedIntegerProperty DocumentType{this, 0, REMINDERRECORD_DOCUMENT_TYPE};
  TVarcharProperty DocumentSeqNo{this, "", REMINDERRECORD_DOCUMENT_SEQ_NO};
  TDateProperty DocumentDate{this, Today(), REMINDERRECORD_DOCUMENT_DATE};
  TCurrencyProperty TotalAmount{this, Currency(), REMINDERRECORD_TOTAL_AMOUNT};
  TDateProperty PaymentMaturity{this, Today(), REMINDERRECORD_PAYMENT_MATURITY};
  TCurrencyProperty PaidAmount{this, Currency(), REMINDERRECORD_PAID_AMOUNT};
  TDoubleProperty InterestRate{this, 0.0, REMINDERRECORD_INTEREST_RATE};
  TUnsignedIntegerProperty ReminderLink{this, 0, REMINDERRECORD_REMINDER};
};

// The records of one reminder, filled by select 66. Sums and tests go over the records not
// marked deleted.
class TReminderRecordsList
    : public TItemsListBase<Qmdataspace::TReminderRecord, otReminderRecord, ToNumber(siReminderItems)> {
public:
  explicit TReminderRecordsList(TBasicDataObject* owner = nullptr, uint16_t linkId = REMINDERRECORD_REMINDER,
                                uint32_t ownerTypeColumn = 0);

  virtual Currency PaidAmount() const;
  virtual Currency PendingAmount() const;
  virtual Currency DelayedAmount() const;
  virtual Currency InterestAmount() const;
  // What the records leave to pay (an item not yet overdue among them) and the interest; 0 when
  // a sum is not held (SumsHeld).
  virtual Currency TotalAmount() const;
  // Whether every record's amounts and every sum above can be held; a sum that cannot is 0.
  bool SumsHeld() const;
  // The same with `typed` (a record outside the list) in place of the list's `record`.
  bool SumsHeldWith(const TReminderRecord& record, const TReminderRecord& typed) const;
  // The reminder above the list's part, or null.
  virtual TReminder* Reminder() const;
  // Every record is complete (true for none).
  virtual bool AllComplete() const;
  virtual bool AnyLinked() const;

private:
  Currency Sum(Currency (TReminderRecord::*amount)() const) const;
  // SumsHeld, `typed` in place of `replaced` unless null.
  bool SumsHeldReplacing(const TReminderRecord* replaced, const TReminderRecord* typed) const;
};

// The sums of TReminderRecordsList over the records of a reminder of the terms (a stored
// reminder's records in list order); a null record adds nothing.
struct TReminderAmounts {
  Currency Pending, Delayed, Interest, Total;
};
// All 0 when they cannot be held (HeldReminderAmountsOf).
TReminderAmounts ReminderAmountsOf(std::span<const TReminderRecord* const> records, const TReminderTerms& terms);
// The same, none when a record's amounts or a sum are beyond what an amount holds.
std::optional<TReminderAmounts> HeldReminderAmountsOf(std::span<const TReminderRecord* const> records,
                                                      const TReminderTerms& terms);

// The payment deadline: a fixed date, or days, weeks or months counted from a base date.
class TAppointedDate : public TBasicDataObject {
public:
  explicit TAppointedDate(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  // The deadline counted from `base`; a negative count of months counts back with the same
  // day-of-month rule. The null date for an unknown timing mode.
  virtual TDateTime MaturityDate(TDateTime base) const;
  // The deadline as printed (see TermToWords); the words take the plural of the count's
  // absolute value.
  virtual std::string PaymentDateToWords(TDateTime base, bool preferDate) const;

  TUnsignedIntegerProperty TimingMode{this, tmFixedDate, APPOINTEDDATE_TIMING_MODE};
  TIntegerProperty Count{this, 1, APPOINTEDDATE_COUNT};
  TDateProperty Date{this, Today(), APPOINTEDDATE_DATE};
};

class TReminderData : public TBasicDataObject {
public:
  // Without `shell` the part owns the deadline and the records list.
  explicit TReminderData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TReminderData() override;

  // Null for a shell part.
  TAppointedDate* AppointedDate() const { return FAppointedDate; }
  TReminderRecordsList* Records() const { return FRecords; }

  TUnsignedIntegerProperty AppointedDateLink{this, 0, REMINDERDATA_APPOINTED_DATE};
  TUnsignedIntegerProperty RequestedPaymentDateMode{this, rpdFromIssue, REMINDERDATA_REQUESTED_PAYMENT_DATE_MODE,
                                                    "QM200XAR12"};

private:
  TAppointedDate* FAppointedDate = nullptr;
  TReminderRecordsList* FRecords = nullptr;
};

// Kind 14 (a reminder) or 15 (a demand, whose records carry interest); any other kind set in its
// header leaves the kind it had.
class TReminder : public TVindicationDocument {
public:
  // Without `shell` the reminder owns its data part and is of kind 14.
  explicit TReminder(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TReminder() override;

  // The base mask, mpRecipient / mpIssuer for an incomplete addressee / issuer, mpLines when a
  // record has no number.
  uint32_t MissingParts() const override;
  bool HasLinkedRecords() const override;
  // The kind, issue date and interest settings its records' rules read.
  TReminderTerms RecordTerms() const;

  // Null without a data part.
  virtual TReminderRecordsList* Records() const;
  virtual TAppointedDate* AppointedDate() const;

  TReminderData* ReminderData() const { return FReminderData; }

  TUnsignedIntegerProperty ReminderDataLink{this, 0, REMINDER_DATA};

private:
  TReminderData* FReminderData = nullptr;
};

} // namespace Qmdataspace
