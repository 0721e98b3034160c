// The sale part TSaleDocumentData and the base of every selling document TSaleDocument: its
// parties, payment terms, due date and the parties a sale document needs.
#pragma once

#include "core/data/basic_invoice.h"
#include "core/data/payment_terms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

struct OrderInvoiceRequest;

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

  // --- invoices made from an order (the request's source gives the order and what was issued
  // for it); the new lines are marked inserted, nothing is stored.
  //
  // One line per VAT rate of the order's items, in their rate order: the request's name, unit and
  // symbol, quantity 1, the rate's net total as net price (order by net) or its gross total as
  // gross price (by gross or mixed), the other price derived.
  virtual void AddAdvanceLines(const OrderInvoiceRequest& request);
  // The heading of the advance invoices issued for the order up to this document's issue date
  // (pro formas, correcting notes and fiscal receipts left out) and one line each, earliest
  // first; nothing when there are none.
  virtual void AppendPreviouslyIssued(std::vector<std::string>& lines, const OrderInvoiceRequest& request) const;
  // The heading and the line of the order's estimated net, VAT and gross totals.
  virtual void AppendEstimatedAmounts(std::vector<std::string>& lines, const OrderInvoiceRequest& request) const;
  // Fills this new invoice from the request's order: kind, parties, currency, language,
  // calculation, discount, payment terms and the order's id and mode; then, with the document
  // language active (the GUI language is active again afterwards, also after a failure), the lines
  // of a plain, advance or final invoice and their remarks. Nothing without an order.
  virtual void FillFromOrder(const OrderInvoiceRequest& request);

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
