// The sale part TSaleDocumentData and the base of every selling document TSaleDocument: its
// parties, payment terms, due date and the parties a sale document needs.
#pragma once

#include "data/basic_invoice.h"
#include "data/payment_terms.h"

#include <cstdint>

namespace Qmdataspace {

class TSaleDocumentData : public TBasicDataObject {
public:
  // Without `shell` the part owns its payment terms.
  explicit TSaleDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TSaleDocumentData() override;

  // Null for a shell part.
  TPaymentTerms* PaymentTerms() const { return FPaymentTerms; }

  TDateProperty DateOfSale{this, Today(), SALEDOCUMENTDATA_DATE_OF_SALE};
  TBooleanProperty ContinuousSale{this, false, SALEDOCUMENTDATA_CONTINUOUS_SALE};
  TUnsignedIntegerProperty PaymentTermsLink{this, 0, SALEDOCUMENTDATA_PAYMENT_TERMS};
  // Ownership passes only when the payment is made.
  TBooleanProperty DelayedOwnershipTransfer{this, false, SALEDOCUMENTDATA_DELAYED_OWNERSHIP_TRANSFER};

private:
  TPaymentTerms* FPaymentTerms = nullptr;
};

class TGoodsDispatchedNote;
class TGoodsDispatchedNotesList;

// The base of the documents that sell. The object type 26 is only seen while a constructor runs.
class TSaleDocument : public TBasicInvoice {
public:
  // Without `shell` the document owns its sale part (with the payment terms).
  explicit TSaleDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TSaleDocument() override;

  // The base mask with the seller (0x2) and the purchaser (0x4) checked as a sale needs them:
  // the RR invoice (kind 3) asks more of both, a simplified invoice only the buyer's tax id, an
  // undetermined buyer passes except on an RR invoice.
  uint32_t MissingParts() const override;
  // The payer is the buying party, the payee the selling party.
  TCustomer* PurchaserParty() const override;
  TCustomer* SupplierParty() const override;
  // The due date of the payment terms from the issue date; the null date unless the payment mode
  // is cash or transfer.
  TDateTime DueDate() const override;
  // The selling party is the document's own (the buying party on an RR invoice).
  int PartyRoleOf(const TCustomer& party) const override;
  // The invoice's steps, then the corrected date of sale and continuous sale from the sale part,
  // and the corrected seller and purchaser from the selling and buying parties.
  void FillCorrectionHeader(TCrtDocument& target, bool fromPurchaser) const override;

  virtual TCustomer* SellingParty() const;
  virtual TCustomer* BuyingParty() const;
  // Null without a sale part.
  virtual TPaymentTerms* PaymentTerms() const;

  // --- documents made from goods dispatched notes and notes made from documents; new lines are
  // marked inserted, parties are copied as new objects, nothing is stored.
  //
  // The note's parties, currency, calculation mode and discount, the note as the source (id and
  // kind) and its order (no order mode).
  virtual void FillFromGoodsDispatchedNote(const TGoodsDispatchedNote& note);
  // The fill, then a copy of every note line not marked deleted; the number of lines copied.
  virtual uint32_t CopyGoodsDispatchedNote(const TGoodsDispatchedNote& note);
  // One document from the notes not marked deleted, in order: the header from the first (or from
  // a later one while a party is wholly blank), and a note line added to this document's line of
  // the same product name (trimmed, without case) or else copied.
  virtual void MergeGoodsDispatchedNotes(const TGoodsDispatchedNotesList& notes);
  // Fills the note from this document: parties, currency, mode, discount, order, and a copy of
  // each line not marked deleted that has a stock item. The number of this document's lines not
  // marked deleted.
  virtual uint32_t FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const;

  // Null for a shell document.
  TSaleDocumentData* SaleData() const { return FSaleData; }

  TUnsignedIntegerProperty SaleDataLink{this, 0, SALEDOCUMENT_DATA};

private:
  TSaleDocumentData* FSaleData = nullptr;
};

} // namespace Qmdataspace
