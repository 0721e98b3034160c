// The document header and the document bases.
#include "core/data/basic_document.h"

#include "core/basics/ascii_text.h"
#include "core/objects/neutral_text.h"
#include "core/storage/db_storage.h"

#include <string>

namespace Qmdataspace {

// Builds document headers and the documents that own them, and answers what both are asked:
// duplicate, second currency, missing parts. A document made without shell creates its header,
// which in turn creates the customer copies and the issuers list. A shell has none of these, so
// its getters give null or false, while the duplicate test reaches the stored header through
// DataLink. Kinds pass through the header's OnChange hook, also when one header is copied into
// another.
TBasicDocumentData::TBasicDocumentData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otBasicDocumentData, owner, linkId) {
  if (shell) return;
  FSeller = new TCustomer(this, BASICDOCUMENTDATA_ISSUER);
  FPurchaser = new TCustomer(this, BASICDOCUMENTDATA_RECIPIENT);
  FActualIssuers = new TActualIssuersList(this, ACTUALISSUER_DOCUMENT_DATA, 0);
}

// The parts are children and go with the base.
TBasicDocumentData::~TBasicDocumentData() = default;

bool TBasicDocumentData::CopyProperties(const TBasicDataObject& source, bool onlyChanged, bool withLinks) {
  const uint32_t kindBefore = DocumentType.Value();
  if (!TBasicDataObject::CopyProperties(source, onlyChanged, withLinks)) return false;
  // Without a hook, as in a header built on its own, the copied kind stands as it came.
  if (!DocumentType.OnChange) return true;
  // A hook may keep the current kind for one it refuses, so it must see the kind held before the
  // copy as the current one: put that back without the hook, then set the copied kind through it.
  const uint32_t copied = DocumentType.Value();
  TChangeHook<uint32_t> hook = std::move(DocumentType.OnChange);
  DocumentType.SetValue(kindBefore);
  DocumentType.OnChange = std::move(hook);
  // With KeepKinds allowing 1 and 2, a header holding 1 that copies 9 goes to 9, back to 1, and
  // then the hook turns the new 9 into 1. Without the step back the hook would read 9 as the
  // current kind and keep it.
  DocumentType.SetValue(copied);
  return true;
}

void LockDocumentKind(TBasicDocumentData* header, TDocumentKind kind) {
  if (!header) return;
  header->DocumentType.SetValue(ToNumber(kind));
  // Replaces a hook set earlier, such as one from KeepKinds. The kind is captured by value, so the
  // hook outlives this call's arguments.
  header->DocumentType.OnChange = [kind](uint32_t* value) { *value = ToNumber(kind); };
}

TBasicDocument::TBasicDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otBasicDocument, owner, linkId) {
  if (!shell) FData = new TBasicDocumentData(this, BASICDOCUMENT_DATA);
}

TBasicDocument::~TBasicDocument() = default;

const TBasicDocumentData* TBasicDocument::Header() const {
  if (FData) return FData;
  const Dbstorage::TGlobalContainer* headers = Dbstorage::DBStorage().ContainerByType(otBasicDocumentData);
  // A link of 0 names no header and is not looked up. No container, no link and an unknown id all
  // end in null, which the cast below passes on.
  const TBasicDataObject* stored = headers && DataLink.Value() ? headers->FindById(DataLink.Value()) : nullptr;
  return dynamic_cast<const TBasicDocumentData*>(stored);
}

namespace {

// The number as the duplicate test compares it.
std::string ComparedNumber(const TBasicDocumentData& header) {
  return std::string(TrimControl(header.SerialNo.AsLowerCase()));
}

} // namespace

bool TBasicDocument::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* document = dynamic_cast<const TBasicDocument*>(&other);
  if (!document) return false;
  const TBasicDocumentData* mine = Header();
  const TBasicDocumentData* theirs = document->Header();
  if (!mine || !theirs || mine->Duplicate.Value() || theirs->Duplicate.Value()) return false;
  // Two empty numbers are equal here, so two unnumbered documents match.
  return ComparedNumber(*mine) == ComparedNumber(*theirs);
}

TCustomer* TBasicDocument::Seller() const { return FData ? FData->Seller() : nullptr; }

TCustomer* TBasicDocument::Purchaser() const { return FData ? FData->Purchaser() : nullptr; }

bool SecondCurrencyInUseOf(const TBasicDocumentData& header) {
  if (!header.RecalcBetweenCurrencies.Value()) return false;
  const uint32_t base = header.BaseCurrency.Value();
  const uint32_t second = header.RecalcCurrency.Value();
  // Currency 1 against itself needs no second set of amounts, but 3 against 3 still counts as in
  // use.
  return base != 0 && second != 0 && !(base == 1 && second == 1);
}

bool TBasicDocument::SecondCurrencyInUse() const { return FData && SecondCurrencyInUseOf(*FData); }

TActualIssuersList* TBasicDocument::ActualIssuers() const { return FData ? FData->ActualIssuers() : nullptr; }

uint32_t TBasicDocument::MissingParts() const {
  // Looks at the owned header alone, so a shell reports its number missing whatever its link
  // names.
  return !FData || FData->SerialNo.IsBlank() ? uint32_t{mpSerialNo} : uint32_t{0};
}

int TBasicDocument::PartyRoleOf(const TCustomer&) const { return prNone; }

Currency TBasicDocument::AmountToBePaid() const { return Currency(); }

TDocumentKind KindOf(const TBasicDocument& document) {
  return document.Data() ? DocumentKindOf(document.Data()->DocumentType.Value()) : dkNone;
}

TStockManagingDocument::TStockManagingDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDocument(owner, linkId, shell) {}

TStockManagingDocument::~TStockManagingDocument() = default;

} // namespace Qmdataspace
