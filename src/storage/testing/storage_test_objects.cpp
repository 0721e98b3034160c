// Small data classes for the store's tests.
#include "storage/testing/storage_test_objects.h"

namespace storagetest {

// Gives the store's tests a small object model: the factory makes objects by type number, and the
// list access lets the store walk and fill a document's lines. Both take effect once
// InstallTestClasses has run. Duplicate checks first cast the other object, so one of a different
// class never matches; customers match by name, documents by total.
bool TCustomer::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* customer = dynamic_cast<const TCustomer*>(&other);
  return customer && customer->Name.AsText() == Name.AsText();
}

TLine* TLineList::AddNew() {
  auto* line = new TLine();
  line->SetParent(this);
  Items.push_back(line);
  return line;
}

TDocument::TDocument(bool withParts) : TBasicDataObject(28) {
  if (!withParts) return;
  Data = new TDocumentData(this, 1832);
  Lines = new TLineList(this, 212);
}

// Totals of 12.50 and 12.50 match, while 0 and 0 do not, so documents without a total stay
// distinct.
bool TDocument::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* doc = dynamic_cast<const TDocument*>(&other);
  return doc && Total.Value() != Currency() && doc->Total.Value() == Total.Value();
}

std::unique_ptr<TBasicDataObject> TFactory::CreateObject(uint16_t objectType, bool withoutParts) {
  switch (objectType) {
  case 16: return std::make_unique<TCustomer>();
  case 18: return std::make_unique<TCustomersDirItem>();
  case 20: return std::make_unique<TDocumentData>();
  case 27: return std::make_unique<TLine>();
  // Only documents have parts; made without them, Data and Lines stay null.
  case 28: return std::make_unique<TDocument>(!withoutParts);
  case 31: return std::make_unique<TCurrency>();
  case 90: return std::make_unique<TInterestRate>();
  default: return nullptr;
  }
}

uint32_t TListAccess::Count(const TBasicDataObject& list) const {
  return static_cast<uint32_t>(static_cast<const TLineList&>(list).Items.size());
}
// Neither the cast nor the index is checked: the list must be a TLineList and the index below
// Count.
TBasicDataObject* TListAccess::ItemAt(const TBasicDataObject& list, uint32_t index) const {
  return static_cast<const TLineList&>(list).Items[index];
}
TBasicDataObject* TListAccess::AddNew(TBasicDataObject& list) const { return static_cast<TLineList&>(list).AddNew(); }
void TListAccess::Clear(TBasicDataObject& list) const { static_cast<TLineList&>(list).Items.clear(); }

void InstallTestClasses() {
  // Static, because only their addresses are handed over and must stay valid after this returns.
  static TFactory factory;
  static TListAccess access;
  RegisterDataObjectFactory(&factory);
  Dbstorage::SetObjectListAccess(&access);
}

} // namespace storagetest
