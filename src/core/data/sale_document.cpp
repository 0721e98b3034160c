// The sale part and the sale document base.
#include "core/data/sale_document.h"

#include "core/data/crt_document.h"
#include "core/data/document_kinds.h"

namespace Qmdataspace {

namespace {

// Decides whether the parties of a sale document are complete, which of them is the document's
// own, and what a correction receives from it. These decisions go through the virtual SellingParty
// and BuyingParty, so a derived class that turns the parties round changes them all together.
// Without overrides the two are simply Seller and Purchaser. Payment terms and sale dates live in
// the sale part, which a shell document lacks, so code reading them allows for null.
bool NameOrAddressBlank(const TCustomer& party) { return party.Name.IsBlank() || party.Address.IsBlank(); }

// The RR invoice's seller is a farmer: a tax id or PESEL, and a person's identity document.
bool RRSellerIncomplete(const TCustomer& seller) {
  if (NameOrAddressBlank(seller)) return true;
  if (seller.Nip.IsBlank() && seller.Pesel.IsBlank()) return true;
  // Only a natural person needs both the document number and its issuer. For other categories the
  // name, the address and one of the two identifiers are enough.
  return seller.Category.Value() == ccNaturalPerson && (seller.IdNo.IsBlank() || seller.IdIssuer.IsBlank());
}

} // namespace

TSaleDocumentData::TSaleDocumentData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otSaleDocumentData, owner, linkId) {
  if (!shell) FPaymentTerms = new TPaymentTerms(this, SALEDOCUMENTDATA_PAYMENT_TERMS);
}

TSaleDocumentData::~TSaleDocumentData() = default;

TSaleDocument::TSaleDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicInvoice(owner, linkId, shell) {
  // The base constructor is not given an object type, so the type is set here after it has run. A
  // derived constructor can replace it in the same way.
  FObjectType = otSaleDocument;
  if (!shell) FSaleData = new TSaleDocumentData(this, SALEDOCUMENT_DATA);
}

TSaleDocument::~TSaleDocument() = default;

uint32_t TSaleDocument::MissingParts() const {
  // The checks below only add bits, so whatever the base reports as missing stays reported.
  uint32_t mask = TBasicInvoice::MissingParts();
  // The kind is read from the document and not from its class, so a plain TSaleDocument whose
  // header says kind 3 follows the RR rules too.
  const bool rr = DocumentKind() == dkRRInvoice;
  const TCustomer* seller = SellingParty();
  if (!seller || (rr ? RRSellerIncomplete(*seller) : NameOrAddressBlank(*seller))) mask |= mpSeller;

  const TCustomer* buyer = BuyingParty();
  const bool undetermined = Data() && Data()->UndefinedRecipient.Value();
  const bool simplified = InvoiceData() && InvoiceData()->Simplified.Value();
  bool buyerMissing = false;
  // The order of the branches matters: the simplified flag is looked at before the kind, and only
  // the last branch ignores the undetermined flag.
  if (simplified)
    buyerMissing = !undetermined && (!buyer || buyer->Nip.IsBlank());
  else if (!rr)
    buyerMissing = !undetermined && (!buyer || NameOrAddressBlank(*buyer));
  else
    buyerMissing = !buyer || NameOrAddressBlank(*buyer);
  if (buyerMissing) mask |= mpPurchaser;
  return mask;
}

TCustomer* TSaleDocument::PurchaserParty() const { return BuyingParty(); }
TCustomer* TSaleDocument::SupplierParty() const { return SellingParty(); }

TDateTime TSaleDocument::DueDate() const {
  const TDateTime issued = Data() ? Data()->DateOfIssue.Value() : EmptyDateTime;
  return PaymentMaturityDate(PaymentTerms(), issued);
}

int TSaleDocument::PartyRoleOf(const TCustomer& party) const {
  const bool rr = DocumentKind() == dkRRInvoice;
  const TCustomer* own = rr ? BuyingParty() : SellingParty();
  const TCustomer* other = rr ? SellingParty() : BuyingParty();
  // Parties are compared by address, so a copy with equal data has no role. The own side is tested
  // first and wins if both sides are the same object.
  if (&party == own) return prOwnParty;
  if (&party == other) return prCounterparty;
  return prNone;
}

void TSaleDocument::FillCorrectionHeader(TCrtDocument& target, bool fromPurchaser) const {
  TBasicInvoice::FillCorrectionHeader(target, fromPurchaser);
  if (TCrtDocumentData* corrected = target.CorrectionData(); corrected && FSaleData) {
    corrected->DateOfSale.SetValue(FSaleData->DateOfSale.Value());
    corrected->ContinuousSale.SetValue(FSaleData->ContinuousSale.Value());
  }
  TCustomer* seller = target.CorrectedSeller();
  TCustomer* purchaser = target.CorrectedPurchaser();
  // Taking the turned parties means that an RR invoice printed by the purchaser passes its
  // supplier on as the corrected seller. A party missing on either side leaves the target as it
  // was.
  if (seller && SellingParty()) seller->CopyProperties(*SellingParty(), /*onlyChanged=*/false, /*withLinks=*/true);
  if (purchaser && BuyingParty()) purchaser->CopyProperties(*BuyingParty(), /*onlyChanged=*/false, /*withLinks=*/true);
}

TCustomer* TSaleDocument::SellingParty() const { return Seller(); }
TCustomer* TSaleDocument::BuyingParty() const { return Purchaser(); }

TPaymentTerms* TSaleDocument::PaymentTerms() const { return FSaleData ? FSaleData->PaymentTerms() : nullptr; }

} // namespace Qmdataspace
