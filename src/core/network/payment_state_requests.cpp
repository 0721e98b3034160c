// The payment-state requests: making the payment documents of a sale document standalone,
// marking documents fully paid, and finding or releasing the fiscal receipts made from a document.
#include "core/base/text_split.h"
#include "core/basics/date_time.h"
#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/network/db_server.h"
#include "core/network/storage_tables.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <memory>
#include <string>
#include <vector>

namespace Network {

using Qmdataspace::TBasicInvoice;
using Qmdataspace::TPayment;
using Qmdataspace::TPaymentDocument;

namespace {

const Dbstorage::TMultiIndex<TBasicDataObject>& IndexOn(TObjectType objectType, uint16_t propertyId) {
  const Dbstorage::TMultiIndex<TBasicDataObject>* index = Table(objectType).FindMultiIndex(propertyId);
  if (!index) throw EServerError(ERROR_DBQUERY_FAILED);
  return *index;
}

// The stored objects under `key` of the index, in index order, as ids (updates may reindex them).
std::vector<uint32_t> IdsUnder(const Dbstorage::TMultiIndex<TBasicDataObject>& index, uint32_t key,
                               TObjectType objectType) {
  std::vector<uint32_t> ids;
  for (std::size_t n = 0, count = index.Count(key); n < count; ++n) {
    const TBasicDataObject* object = index.ItemAt(key, n);
    if (object && object->ObjectType() == objectType) ids.push_back(object->Id());
  }
  return ids;
}

uint32_t UnsignedOf(const TBasicDataObject& object, uint16_t propertyId) {
  const auto* property = PropertyCast<TUnsignedIntegerProperty>(object.PropertyById(propertyId));
  return property ? property->Value() : 0;
}

void SetUnsigned(TBasicDataObject& object, uint16_t propertyId, uint32_t value) {
  if (auto* property = PropertyCast<TUnsignedIntegerProperty>(object.PropertyById(propertyId)))
    property->SetValue(value);
}

TSmartColsRange Columns(std::initializer_list<unsigned int> ids) {
  TSmartColsRange columns;
  for (unsigned int id : ids) columns.Include(id);
  return columns;
}

// Updates the object and then each of its stored parts (lists and their items are left alone).
void UpdateWithParts(TBasicDataObject& object) {
  Store().Update(object);
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    TBasicDataObject& child = *object.ChildAt(c);
    if (child.IsObjectList() || child.Id() == 0) continue;
    UpdateWithParts(child);
  }
}

// An object of the type filled from the store with its parts and lists; null when the factory
// makes no object of the type.
std::unique_ptr<TBasicDataObject> Fetched(TObjectType objectType, uint32_t id) {
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(objectType, /*withoutParts=*/false);
  if (!object) return nullptr;
  object->SetId(id);
  Store().Fetch(*object);
  return object;
}

// Makes the payment document standalone, keeping the values it shows while attached; answers the
// invoice part id it belonged to.
template <class Document>
uint32_t MakeStandalone(Document& document) {
  const uint32_t invoicePart = document.InvoiceData.Value();
  document.StoreDerivedValues();
  document.InvoiceData.SetValue(0);
  document.SetChangedColumns(Columns({0}));
  UpdateWithParts(document);
  return invoicePart;
}

// One pair of a fully-paid request that carries payments.
struct TPaidPair {
  uint32_t Id = 0;
  TObjectType ObjectType = otNone;
};

// The document class of a kind that carries payments (an invoice-family kind, an interest note
// or an accounting note) and whose table the store has, or otNone for a pair that is skipped.
TObjectType PayableDocumentType(Qmdataspace::TDocumentKind kind) {
  if (!Qmdataspace::DocumentKindHasPayments(kind)) return otNone;
  if (!Qmdataspace::IsInvoiceKind(kind) && kind != Qmdataspace::dkInterestNote && kind != Qmdataspace::dkAccountingNote)
    return otNone;
  const TObjectType objectType = Qmdataspace::DocumentKindToObjectType(kind);
  if (objectType == otNone || !Store().ContainerByType(objectType)) return otNone;
  return objectType;
}

// What a payable document's data part tracks: the part, its payment-tracking flag and its
// payments list; all null for a document of another class or without its part.
struct TPayableParts {
  TBasicDataObject* Part = nullptr;
  TBooleanProperty* Tracking = nullptr;
  Qmdataspace::TPaymentsListBase* Payments = nullptr;
};

template <class Part>
TPayableParts PartsOf(Part* part, Qmdataspace::TPaymentsListBase* payments) {
  if (!part || !payments) return {};
  return {part, &part->StorePaymentInformation, payments};
}

TPayableParts PayablePartsOf(TBasicDataObject* document) {
  if (auto* invoice = dynamic_cast<TBasicInvoice*>(document))
    return PartsOf(invoice->InvoiceData(), invoice->Payments());
  if (auto* note = dynamic_cast<Qmdataspace::TInterestNote*>(document))
    return PartsOf(note->NoteData(), note->Payments());
  if (auto* note = dynamic_cast<Qmdataspace::TAccountingNote*>(document))
    return PartsOf(note->NoteData(), note->Payments());
  return {};
}

int SignOf(Currency amount) { return amount > Currency() ? 1 : amount < Currency() ? -1 : 0; }

} // namespace

void TDBServer::DetachPaymentDocuments() {
  // A type number above 0xFFFF names no stored document: nothing is detached.
  const auto objectType = static_cast<uint32_t>(FPost.GetInt("objecttype"));
  if (objectType <= 0xFFFF)
    DetachPaymentDocumentsOf(ObjectTypeOf(objectType), static_cast<uint32_t>(FPost.GetInt("id")));
  AnswerOk();
}

void TDBServer::DetachPaymentDocumentsOf(TObjectType objectType, uint32_t id) {
  const std::unique_ptr<TBasicDataObject> object = Fetched(objectType, id);
  auto* invoice = dynamic_cast<TBasicInvoice*>(object.get());
  Qmdataspace::TRemittanceFormsList* forms = invoice ? invoice->TransferForms() : nullptr;
  Qmdataspace::TPaymentReceiptsList* slips = invoice ? invoice->CashSlips() : nullptr;
  if (!forms || !slips || (forms->Count() == 0 && slips->Count() == 0)) return;
  std::vector<uint32_t> parts;
  for (uint32_t i = 0; i < forms->Count(); ++i)
    if (Qmdataspace::TRemittanceForm* form = forms->Item(i)) parts.push_back(MakeStandalone(*form));
  for (uint32_t i = 0; i < slips->Count(); ++i)
    if (Qmdataspace::TPaymentReceipt* slip = slips->Item(i)) parts.push_back(MakeStandalone(*slip));
  Dbstorage::TMultiIndex<TBasicDataObject>* formIndex =
      Table(otRemittanceForm).FindMultiIndex(REMITTANCEFORM_INVOICE_DATA);
  Dbstorage::TMultiIndex<TBasicDataObject>* slipIndex =
      Table(otPaymentReceipt).FindMultiIndex(PAYMENTRECEIPT_INVOICE_DATA);
  for (uint32_t part : parts) {
    if (formIndex) formIndex->ClearKey(part);
    if (slipIndex) slipIndex->ClearKey(part);
  }
}

void TDBServer::MakeFullyPaid() {
  std::vector<int32_t> ids;
  std::vector<int32_t> kinds;
  SplitToInts(';', FPost.GetText("id"), ids);
  SplitToInts(';', FPost.GetText(kParamDocumentType), kinds);
  if (ids.size() != kinds.size()) throw EServerError(ERROR_INVALID_REQUEST);

  // Every pair is checked before anything changes: an id that is not stored fails the request.
  std::vector<TPaidPair> pairs;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const TObjectType objectType = PayableDocumentType(Qmdataspace::DocumentKindOf(static_cast<uint32_t>(kinds[i])));
    if (objectType == otNone) continue;
    const uint32_t id = static_cast<uint32_t>(ids[i]);
    if (!Store().Exists(objectType, id)) throw EServerError(ERROR_OBJECT_DOESNT_EXIST);
    pairs.push_back({id, objectType});
  }

  struct TPending {
    std::unique_ptr<TBasicDataObject> Document;
    TPayableParts Parts;
    Currency StillDue;
    bool Overpaid = false;
  };
  std::vector<TPending> pending;
  for (const TPaidPair& pair : pairs) {
    std::unique_ptr<TBasicDataObject> object = Fetched(pair.ObjectType, pair.Id);
    const TPayableParts parts = PayablePartsOf(object.get());
    if (!parts.Part) continue;
    if (parts.Part->Id() == 0 || !Store().Exists(parts.Part->ObjectType(), parts.Part->Id()))
      throw EServerError(ERROR_OBJECT_DOESNT_EXIST);
    const Currency stillDue = parts.Payments->RemainingAmount();
    if (parts.Tracking->Value() && stillDue == Currency()) continue;
    const int dueSign = SignOf(static_cast<Qmdataspace::TBasicDocument&>(*object).AmountToBePaid());
    const bool overpaid = stillDue != Currency() && SignOf(stillDue) != dueSign;
    pending.push_back({std::move(object), parts, stillDue, overpaid});
  }

  for (TPending& entry : pending) {
    TBasicDataObject& part = *entry.Parts.Part;
    entry.Parts.Tracking->SetValue(true);
    part.SetChangedColumns(Columns({entry.Parts.Tracking->Id()}));
    Store().Update(part);
    // An overpaid document is only flagged: a payment of the sum overpaid never happened.
    if (entry.Overpaid) continue;
    TPayment payment;
    payment.DocumentId.SetValue(part.Id());
    payment.DocumentType.SetValue(ToNumber(part.ObjectType()));
    payment.Date.SetValue(Today());
    payment.Amount.SetValue(entry.StillDue);
    payment.Remarks.SetValue("");
    Store().Insert(payment);
  }
  AnswerOk();
}

void TDBServer::HasFiscalReceipt() {
  const uint32_t id = static_cast<uint32_t>(FPost.GetInt("id"));
  const auto objectType = static_cast<uint32_t>(FPost.GetInt("objecttype"));
  const Dbstorage::TGlobalContainer& receiptData = Table(otFiscalReceiptData);
  for (uint32_t dataId :
       IdsUnder(IndexOn(otFiscalReceiptData, FISCALRECEIPTDATA_DOCUMENT_ID), id, otFiscalReceiptData)) {
    const TBasicDataObject* data = receiptData.FindById(dataId);
    if (data && UnsignedOf(*data, FISCALRECEIPTDATA_DOCUMENT_TYPE) == objectType) {
      AnswerYes();
      return;
    }
  }
  AnswerNo();
}

void TDBServer::DetachFiscalReceipts() {
  // A type number above 0xFFFF is no stored receipt's document type: nothing is detached.
  const auto objectType = static_cast<uint32_t>(FPost.GetInt("objecttype"));
  if (objectType <= 0xFFFF) DetachFiscalReceiptsOf(ObjectTypeOf(objectType), static_cast<uint32_t>(FPost.GetInt("id")));
  AnswerOk();
}

void TDBServer::DetachFiscalReceiptsOf(TObjectType objectType, uint32_t id) {
  const auto& receipts = IndexOn(otFiscalReceipt, FISCALRECEIPT_DATA);
  // Every receipt made from the document is released, so that the document can be deleted.
  for (uint32_t dataId :
       IdsUnder(IndexOn(otFiscalReceiptData, FISCALRECEIPTDATA_DOCUMENT_ID), id, otFiscalReceiptData)) {
    const std::vector<uint32_t> owners = IdsUnder(receipts, dataId, otFiscalReceipt);
    if (owners.size() != 1) continue;
    std::unique_ptr<TBasicDataObject> receipt = Fetched(otFiscalReceipt, owners.front());
    TBasicDataObject* data = nullptr;
    for (uint32_t c = 0; receipt && c < receipt->ChildCount(); ++c)
      if (receipt->ChildAt(c)->ObjectType() == otFiscalReceiptData) data = receipt->ChildAt(c);
    if (!data || UnsignedOf(*data, FISCALRECEIPTDATA_DOCUMENT_TYPE) != ToNumber(objectType)) continue;
    SetUnsigned(*data, FISCALRECEIPTDATA_DOCUMENT_ID, 0);
    SetUnsigned(*data, FISCALRECEIPTDATA_DOCUMENT_TYPE, 0);
    receipt->SetChangedColumns(Columns({FISCALRECEIPTDATA_DOCUMENT_ID, FISCALRECEIPTDATA_DOCUMENT_TYPE}));
    UpdateWithParts(*receipt);
  }
}

} // namespace Network
