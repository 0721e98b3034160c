// Accounting notes (TAccountingNote, kind 17): lines debiting or crediting the recipient with
// their balance in the note's currency and its second currency, the payment terms and the
// payments made on the note.
#pragma once

#include "core/base/money.h"
#include "core/data/basic_document.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qmdataspace {

class TAccountingNote;

class TAccountingNoteRecord : public TBasicDataObject {
public:
  // A line has no parts; `shell` is taken for the common constructor form only.
  explicit TAccountingNoteRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                                 bool referential = false);

  // Debit less credit, in the note's currency and (the "2" forms) in its second currency; a
  // line outside a note, or on a note without a second currency in use, gives its own amounts.
  virtual Currency Balance() const;
  virtual Currency Balance2() const;
  virtual Currency Credit2() const;
  virtual Currency Debit2() const;
  // The note holding the line (line, list, data part, document), or null.
  virtual TAccountingNote* AccountingNote() const;
  // The line has a title.
  virtual bool IsComplete() const;

  TVarcharProperty Title{this, "", ACCOUNTINGNOTERECORD_TITLE};
  TCurrencyProperty Debit{this, Currency(), ACCOUNTINGNOTERECORD_DEBIT};
  TCurrencyProperty Credit{this, Currency(), ACCOUNTINGNOTERECORD_CREDIT};
  TUnsignedIntegerProperty AccountingNoteLink{this, 0, ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE};
};

// The lines of one note, filled by select 75; sums and tests go over the lines not marked
// deleted, in list order. The second-currency sums convert the sums, not each line.
class TAccountingNoteRecordsList : public TItemsListBase<Qmdataspace::TAccountingNoteRecord, otAccountingNoteRecord,
                                                         ToNumber(siAccountingNoteRecords)> {
public:
  explicit TAccountingNoteRecordsList(TBasicDataObject* owner = nullptr,
                                      uint16_t linkId = ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE,
                                      uint32_t ownerTypeColumn = 0);

  // The sums; 0 where a sum is beyond what an amount holds (HeldCredited, HeldDebited say so),
  // which the note's checks refuse before it is stored or put out.
  virtual Currency Balance() const;
  virtual Currency Credited() const;
  virtual Currency Debited() const;
  // The credits' and the debits' sums; none when a sum is beyond what an amount holds.
  std::optional<Currency> HeldCredited() const;
  std::optional<Currency> HeldDebited() const;
  virtual Currency Balance2() const;
  virtual Currency Credited2() const;
  virtual Currency Debited2() const;
  // The note above the list's part, or null.
  virtual TAccountingNote* AccountingNote() const;
  // Every line is complete (true for none).
  virtual bool AllComplete() const;
  // The lines' titles in list order, each only once with `noRepeats`; `titles` is cleared first.
  virtual void Titles(std::vector<std::string>& titles, bool noRepeats) const;
};

class TAccountingNoteData : public TBasicDataObject {
public:
  // Without `shell` the part owns its payment terms, lines and payments lists.
  explicit TAccountingNoteData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                               bool referential = false);
  ~TAccountingNoteData() override;

  // Null for a shell part.
  TPaymentTerms* PaymentTerms() const { return FPaymentTerms; }
  TAccountingNoteRecordsList* Records() const { return FRecords; }
  TAccountingNotePaymentsList* Payments() const { return FPayments; }

  TUnsignedIntegerProperty PaymentTermsLink{this, 0, ACCOUNTINGNOTEDATA_PAYMENT_TERMS};
  TBooleanProperty StorePaymentInformation{this, false, ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION};

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TAccountingNoteRecordsList* FRecords = nullptr;
  TAccountingNotePaymentsList* FPayments = nullptr;
};

// Kind 17 whatever kind is set in its header.
class TAccountingNote : public TBasicDocument {
public:
  // Without `shell` the note owns its data part and is of kind 17; a shell note owns no part.
  explicit TAccountingNote(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TAccountingNote() override;

  // The base mask, mpRecipient / mpIssuer for an incomplete recipient / issuer, mpLines when a
  // line has no title.
  uint32_t MissingParts() const override;
  // The seller issues the note, the purchaser receives it.
  int PartyRoleOf(const TCustomer& party) const override;
  // The balance of the lines: what the note's payments are counted against.
  Currency AmountToBePaid() const override;

  // Null without a data part.
  virtual TAccountingNoteRecordsList* Records() const;
  virtual TPaymentTerms* PaymentTerms() const;
  virtual TAccountingNotePaymentsList* Payments() const;

  TAccountingNoteData* NoteData() const { return FNoteData; }

  TUnsignedIntegerProperty NoteDataLink{this, 0, ACCOUNTINGNOTE_DATA};

private:
  TAccountingNoteData* FNoteData = nullptr;
};

} // namespace Qmdataspace
