// The correction base with the corrected invoice's part, and the correcting note.
#include "core/data/crt_document.h"

#include "core/data/document_kinds.h"

namespace Qmdataspace {

namespace {

// A null party counts as blank, so callers pass a part's party without checking it first. One
// blank field is enough: a name without an address still answers true.
bool NameOrAddressBlank(const TCustomer* party) { return !party || party->Name.IsBlank() || party->Address.IsBlank(); }

} // namespace

// --- the corrected invoice's part

TCrtDocumentData::TCrtDocumentData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otCrtDocumentData, owner, linkId) {
  // A shell part keeps both party pointers null, so whoever reads them must check.
  if (shell) return;
  FSeller = new TCustomer(this, CRTDOCUMENTDATA_CI_SELLER);
  FPurchaser = new TCustomer(this, CRTDOCUMENTDATA_CI_PURCHASER);
}

TCrtDocumentData::~TCrtDocumentData() = default;

// --- the correction base

TCrtDocument::TCrtDocument(TBasicDataObject* owner, uint16_t linkId, bool shell) : TBasicInvoice(owner, linkId, shell) {
  // The base constructor has already set its own type, so this assignment must come after it; the
  // derived constructors overwrite it again in the same way.
  FObjectType = otCrtDocument;
  if (!shell) FCorrectionData = new TCrtDocumentData(this, CRTDOCUMENT_DATA);
}

TCrtDocument::~TCrtDocument() = default;

TCustomer* TCrtDocument::CorrectedSeller() const { return FCorrectionData ? FCorrectionData->Seller() : nullptr; }
TCustomer* TCrtDocument::CorrectedPurchaser() const { return FCorrectionData ? FCorrectionData->Purchaser() : nullptr; }

uint32_t TCrtDocument::MissingParts() const {
  uint32_t mask = TBasicInvoice::MissingParts();
  if (!FCorrectionData || FCorrectionData->SerialNo.IsBlank()) mask |= mpCorrectedNumber;
  // The call is virtual: a document that overrides CorrectedSeller and CorrectedPurchaser has its
  // own choice of parties checked here.
  if (NameOrAddressBlank(CorrectedSeller())) mask |= mpSeller;
  const TCustomer* purchaser = CorrectedPurchaser();
  // On a simplified correction either a tax id or a full name and address will do. Tax id 123 with
  // nothing else passes, while name B without an address or tax id sets mpPurchaser.
  const bool simplified = InvoiceData() && InvoiceData()->Simplified.Value();
  const bool purchaserIncomplete = simplified
                                       ? (!purchaser || purchaser->Nip.IsBlank()) && NameOrAddressBlank(purchaser)
                                       : NameOrAddressBlank(purchaser);
  if (purchaserIncomplete) mask |= mpPurchaser;
  return mask;
}

// Parties are compared by address, not by content. A corrected party's separate copy with the same
// name and tax id therefore gets prNone.
int TCrtDocument::PartyRoleOf(const TCustomer& party) const {
  if (&party == Seller()) return prOwnParty;
  if (&party == Purchaser()) return prCounterparty;
  return prNone;
}

// --- the correcting note

TCrtNoteData::TCrtNoteData(TBasicDataObject* owner, uint16_t linkId) : TBasicDataObject(otCrtNoteData, owner, linkId) {}

TCrtNoteData::~TCrtNoteData() = default;

TCrtNote::TCrtNote(TBasicDataObject* owner, uint16_t linkId, bool shell) : TCrtDocument(owner, linkId, shell) {
  FObjectType = otCrtNote;
  if (shell) return;
  FNoteData = new TCrtNoteData(this, CRTNOTE_DATA);
  if (TBasicDocumentData* header = Data()) {
    // The kind is written before KeepKinds ties the header to it; a later attempt to set another
    // kind leaves dkCrtNote in place.
    header->DocumentType.SetValue(ToNumber(dkCrtNote));
    KeepKinds(header, dkCrtNote);
  }
}

TCrtNote::~TCrtNote() = default;

uint32_t TCrtNote::MissingParts() const {
  // The base mask covers the corrected parties; the note adds its own issuer and addressee, so one
  // note can lack both mpSeller and mpIssuer.
  uint32_t mask = TCrtDocument::MissingParts();
  if (NameOrAddressBlank(Seller())) mask |= mpIssuer;
  const TCustomer* addressee = Purchaser();
  // The null test inside NameOrAddressBlank runs first, and the short circuit keeps a null
  // addressee from being dereferenced for its tax id.
  if (NameOrAddressBlank(addressee) || addressee->Nip.IsBlank()) mask |= mpRecipient;
  if (!FNoteData || FNoteData->IncorrectData.IsBlank()) mask |= mpIncorrectContent;
  if (!FNoteData || FNoteData->CorrectedData.IsBlank()) mask |= mpCorrectedContent;
  return mask;
}

TCustomer* TCrtNote::PurchaserParty() const { return nullptr; }
TCustomer* TCrtNote::SupplierParty() const { return nullptr; }
TDateTime TCrtNote::DueDate() const { return EmptyDate; }

TTextProperty* TCrtNote::IncorrectContent() const { return FNoteData ? &FNoteData->IncorrectData : nullptr; }
TTextProperty* TCrtNote::CorrectedContent() const { return FNoteData ? &FNoteData->CorrectedData : nullptr; }

} // namespace Qmdataspace
