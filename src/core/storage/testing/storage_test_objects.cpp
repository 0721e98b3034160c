// Small data classes for the store's tests.
#include "core/storage/testing/storage_test_objects.h"

namespace tvx::storage::testing {

// Defines small data classes, how they recognise duplicates, and the factory that makes them by
// type. Customers are duplicates when their name texts match. Callers ask the factory for objects
// without parts, and it passes the opposite flag to constructors that build parts.
// InstallTestClasses must run before code that relies on this factory.
bool TCustomer::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* customer = dynamic_cast<const TCustomer*>(&other);
  return customer && customer->Name.AsText() == Name.AsText();
}

// Without parts it returns before Data and Lines are created.
TDocument::TDocument(bool withParts) : TBasicDataObject(otRegularInvoice) {
  if (!withParts) return;
  Data = new TDocumentData(this, BASICDOCUMENT_DATA);
  Lines = new TLineList(this);
}

TPaidPart::TPaidPart(TObjectType type, bool withParts) : TBasicDataObject(type) {
  if (withParts) Payments = new TPaymentList(this);
}

// Two documents still at the default total are not duplicates; equal totals count only when they
// differ from Currency().
bool TDocument::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* doc = dynamic_cast<const TDocument*>(&other);
  return doc && Total.Value() != Currency() && doc->Total.Value() == Total.Value();
}

std::unique_ptr<TBasicDataObject> TFactory::CreateObject(TObjectType objectType, bool withoutParts) {
  switch (objectType) {
  case otCustomer: return std::make_unique<TCustomer>();
  case otCustomersDirItem: return std::make_unique<TCustomersDirItem>();
  case otBasicDocumentData: return std::make_unique<TDocumentData>();
  case otRegInvoiceRecord: return std::make_unique<TLine>();
  case otRegularInvoice: return std::make_unique<TDocument>(!withoutParts);
  case otBasicInvoiceData:
  // One class serves both types, so the type is passed on.
  case otInterestNoteData: return std::make_unique<TPaidPart>(objectType, !withoutParts);
  case otPayment: return std::make_unique<TPayment>();
  case otCurrency: return std::make_unique<TCurrency>();
  case otInterestRate: return std::make_unique<TInterestRate>();
  // ReadReferenceTables treats this null as a corrupted stream.
  default: return nullptr;
  }
}

void InstallTestClasses() {
  // Static because its address is registered and must stay valid after the call.
  static TFactory factory;
  RegisterDataObjectFactory(&factory);
}

} // namespace tvx::storage::testing
