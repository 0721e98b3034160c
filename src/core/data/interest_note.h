// Interest notes (TInterestNote, kind 16): the late payments of invoices as records with the
// interest for their delay, the note's payment terms and the payments made on it.
#pragma once

#include "core/base/money.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/vindication_document.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TBasicInvoice;
class TInterestNote;

class TInterestNoteRecord : public TBasicDataObject {
public:
  // A record has no parts; `shell` is taken for the common constructor form only.
  explicit TInterestNoteRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  // The interest on the amount from the day after the maturity to the payment date, by the
  // note's interest mode; 0 outside a note.
  virtual Currency InterestAmount() const;
  // The same by the interest settings of a note (null: none), read only: a record read where the
  // store keeps it, outside its note, is given the stored note's settings.
  Currency InterestAmountBy(const TVindicationDocumentData* settings) const;
  // The whole days from the maturity to the payment date, 0 when not positive.
  virtual int Delay() const;
  // The record has a document number.
  virtual bool IsComplete() const;
  // The record names a stored document.
  virtual bool IsLinked() const;
  // The note holding the record (record, list, data part, document), or null.
  virtual TInterestNote* InterestNote() const;

  TUnsignedIntegerProperty DocumentId{this, 0, INTERESTNOTERECORD_DOCUMENT_ID};
  TUnsignedIntegerProperty DocumentType{this, 0, INTERESTNOTERECORD_DOCUMENT_TYPE};
  TVarcharProperty DocumentSeqNo{this, "", INTERESTNOTERECORD_DOCUMENT_SEQ_NO};
  TDateProperty DocumentDate{this, Today(), INTERESTNOTERECORD_DOCUMENT_DATE};
  TCurrencyProperty Amount{this, Currency(), INTERESTNOTERECORD_AMOUNT};
  TDateProperty PaymentMaturity{this, Today(), INTERESTNOTERECORD_PAYMENT_MATURITY};
  TDateProperty PaymentDate{this, Today(), INTERESTNOTERECORD_PAYMENT_DATE};
  TDoubleProperty InterestRate{this, 0.0, INTERESTNOTERECORD_INTEREST_RATE};
  TUnsignedIntegerProperty InterestNoteLink{this, 0, INTERESTNOTERECORD_INTEREST_NOTE};
};

// The records of one note, filled by select 68; its operations go over the records not marked
// deleted.
class TInterestNoteRecordsList
    : public TItemsListBase<Qmdataspace::TInterestNoteRecord, otInterestNoteRecord, ToNumber(siInterestNoteItems)> {
public:
  explicit TInterestNoteRecordsList(TBasicDataObject* owner = nullptr,
                                    uint16_t linkId = INTERESTNOTERECORD_INTEREST_NOTE, uint32_t ownerTypeColumn = 0);

  virtual bool AnyLinked() const;
  // 0 when it cannot be held (SumsHeld).
  virtual Currency InterestAmount() const;
  // Whether every record's interest and their sum can be held.
  bool SumsHeld() const;
  // The same with `typed` (a record outside the list) in place of the list's `record`.
  bool SumsHeldWith(const TInterestNoteRecord& record, const TInterestNoteRecord& typed) const;
  // Every record is complete (true for none).
  virtual bool AllComplete() const;
  // The note above the list's part, or null.
  virtual TInterestNote* InterestNote() const;
  // Adds a record for each payment of the document made after its due date (its issue date
  // when it has none) with an amount above 0; a document without tracked payments, or without
  // any, gives one record of amount 0 due and paid on the due date. A document the note does
  // not accept, or a list outside a note, adds nothing.
  virtual void AddRecordsFromDocument(const TBasicInvoice& document);

private:
  // SumsHeld, `typed` in place of `replaced` unless null.
  bool SumsHeldReplacing(const TInterestNoteRecord* replaced, const TInterestNoteRecord* typed) const;
};

class TInterestNoteData : public TBasicDataObject {
public:
  // Without `shell` the part owns its payment terms, records and payments lists.
  explicit TInterestNoteData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TInterestNoteData() override;

  // Null for a shell part.
  TPaymentTerms* PaymentTerms() const { return FPaymentTerms; }
  TInterestNoteRecordsList* Records() const { return FRecords; }
  TInterestNotePaymentsList* Payments() const { return FPayments; }

  TUnsignedIntegerProperty PaymentTermsLink{this, 0, INTERESTNOTEDATA_PAYMENT_TERMS};
  TBooleanProperty StorePaymentInformation{this, false, INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION, "QM200XAR12"};

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TInterestNoteRecordsList* FRecords = nullptr;
  TInterestNotePaymentsList* FPayments = nullptr;
};

// Kind 16 only: any other kind set in its header leaves 16.
class TInterestNote : public TVindicationDocument {
public:
  // Without `shell` the note owns its data part and is of kind 16.
  explicit TInterestNote(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TInterestNote() override;

  // The base mask, mpRecipient / mpIssuer for an incomplete addressee / issuer, mpLines when a
  // record has no number.
  uint32_t MissingParts() const override;
  bool HasLinkedRecords() const override;
  // The interest of the records: what the note's payments are counted against.
  Currency AmountToBePaid() const override;

  // Null without a data part.
  virtual TInterestNoteRecordsList* Records() const;
  virtual TPaymentTerms* PaymentTerms() const;
  virtual TInterestNotePaymentsList* Payments() const;

  TInterestNoteData* NoteData() const { return FNoteData; }

  TUnsignedIntegerProperty NoteDataLink{this, 0, INTERESTNOTE_DATA};

private:
  TInterestNoteData* FNoteData = nullptr;
};

} // namespace Qmdataspace
