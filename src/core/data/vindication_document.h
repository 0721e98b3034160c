// The base of reminders, demands and interest notes: the part with the interest settings and
// texts, and the rules by which such a document takes in an invoice: which it accepts, how the
// invoice's amounts reach its currency, and the interest of one record.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"

#include <cstdint>

namespace Qmdataspace {

class TBasicInvoice;

// VINDICATIONDOCUMENTDATA_INTEREST_MODE values.
enum TInterestMode : uint32_t {
  imSingleRate = 1, // the document's one rate for every record
  imRecordRate = 2, // each record's own rate
  imStatutory = 3,  // the periods of the statutory rates table
};

class TVindicationDocumentData : public TBasicDataObject {
public:
  // The part has no parts; `shell` is taken for the common constructor form only.
  explicit TVindicationDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  TDoubleProperty InterestRate{this, 0.0, VINDICATIONDOCUMENTDATA_INTEREST_RATE};
  TUnsignedIntegerProperty InterestMode{this, imStatutory, VINDICATIONDOCUMENTDATA_INTEREST_MODE};
  TTextProperty ForeText{this, "", VINDICATIONDOCUMENTDATA_FORE_TEXT, "QM200XAR12"};
  TTextProperty AfterText{this, "", VINDICATIONDOCUMENTDATA_AFTER_TEXT, "QM200XAR12"};
};

// Never made by itself: each concrete class sets its own object type.
class TVindicationDocument : public TBasicDocument {
public:
  // Without `shell` the document owns its interest settings part.
  explicit TVindicationDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TVindicationDocument() override;

  // The seller issues the document, the purchaser is its addressee.
  int PartyRoleOf(const TCustomer& party) const override;

  // One of the document's records names a stored document.
  virtual bool HasLinkedRecords() const = 0;

  // Null for a shell document.
  TVindicationDocumentData* VindicationData() const { return FVindicationData; }

  // The invoice is in this document's currency, or has it as its recalculated second currency.
  bool Accepts(const TBasicInvoice& invoice) const;
  // The invoice's gross total in this document's currency (its second-currency gross when it is
  // accepted through its second currency).
  Currency GrossInOwnCurrency(const TBasicInvoice& invoice) const;
  // An amount of the invoice (a payment, a sum of payments) in this document's currency,
  // converted to cents the way the invoice converts into its second currency when needed.
  Currency AmountInOwnCurrency(const TBasicInvoice& invoice, Currency amount) const;
  // The interest on `amount` from the day after `maturity` to `end`, both counted, by the
  // document's interest mode (`ownRate` is the record's rate of mode 2); 0 when `end` is not
  // after the maturity.
  Currency RecordInterest(Currency amount, TDateTime maturity, TDateTime end, double ownRate) const;

  // The header's values; dkNone and 0 for a shell document.
  TDocumentKind DocumentKind() const;
  TDateTime IssueDate() const;

  TUnsignedIntegerProperty VindicationDataLink{this, 0, VINDICATIONDOCUMENT_DATA};

protected:
  // Sets the header's kind and installs the hook that gives a refused new kind the one held.
  void RestrictKinds(TDocumentKind kind, bool (*allowed)(TDocumentKind));

private:
  bool InOwnCurrency(const TBasicInvoice& invoice) const;

  TVindicationDocumentData* FVindicationData = nullptr;
};

// The whole days from `from` to `to` by their dates, 0 when not positive.
int DaysOfDelay(TDateTime from, TDateTime to);

// The interest of TVindicationDocument::RecordInterest by the interest settings of a document
// (null: none, which counts the statutory rates), read only: a document gives its own part, a
// list read in place the stored one.
// 0 when it cannot be held (CheckedRecordInterestBy).
Currency RecordInterestBy(const TVindicationDocumentData* settings, Currency amount, TDateTime maturity, TDateTime end,
                          double ownRate);
// The same, none when it is beyond what an amount holds.
std::optional<Currency> CheckedRecordInterestBy(const TVindicationDocumentData* settings, Currency amount,
                                                TDateTime maturity, TDateTime end, double ownRate);

} // namespace Qmdataspace
