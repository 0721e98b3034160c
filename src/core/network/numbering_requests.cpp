// The numbering requests: the next number of a series, the latest number of a kind, whether
// another document carries a number, and replacing the documents of the same kind that carry it.
#include "core/data/document_kinds.h"
#include "core/network/db_server.h"
#include "core/network/storage_tables.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "core/storage/numbering_index.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Network {

namespace {

// The first value of a numbering select with the parameters, as a text answer; NULL without one.
void AnswerFirstValue(TDBServer& server, TSelectId selectId, std::vector<std::string> params) {
  Dbstorage::TSelectRequest request;
  request.SelectId = ToNumber(selectId);
  request.Ascending = false;
  request.Params = std::move(params);
  Store().ExecuteSelect(request);
  if (request.Values.empty()) return server.AnswerNull();
  server.WriteAnswer(request.Values.front());
}

// The header id a stored document holds, by the requested type number; 0 when the document is not
// stored.
uint32_t HeaderOfDocument(uint32_t objectType, uint32_t documentId) {
  const Dbstorage::TGlobalContainer* table = Store().ContainerByNumber(objectType);
  const TBasicDataObject* document = table ? table->FindById(documentId) : nullptr;
  return document ? Dbstorage::KeyValueOf(*document, BASICDOCUMENT_DATA) : 0;
}

Qmdataspace::TDocumentKind KindOfHeader(uint32_t headerId) {
  const Dbstorage::TGlobalContainer* headers = Store().ContainerByType(otBasicDocumentData);
  const TBasicDataObject* header = headers ? headers->FindById(headerId) : nullptr;
  return header ? Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(*header, BASICDOCUMENTDATA_DOCUMENT_TYPE))
                : Qmdataspace::dkNone;
}

// The kinds whose documents a replacement deletes: the request's "documenttype", else the kind of
// the stored document, else every kind that the document class (by the requested type number)
// holds.
std::vector<Qmdataspace::TDocumentKind> ReplacedKinds(const TPostArray& post, uint32_t objectType,
                                                      uint32_t documentId) {
  if (post.HasKey(kParamDocumentType))
    return {Qmdataspace::DocumentKindOf(static_cast<uint32_t>(post.GetInt(kParamDocumentType)))};
  if (const uint32_t header = HeaderOfDocument(objectType, documentId))
    if (const Qmdataspace::TDocumentKind kind = KindOfHeader(header); kind != Qmdataspace::dkNone) return {kind};
  std::vector<Qmdataspace::TDocumentKind> kinds;
  for (Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds)
    if (ToNumber(Qmdataspace::DocumentKindToObjectType(kind)) == objectType) kinds.push_back(kind);
  return kinds;
}

// The document tables searched for the document of a header, in this order.
constexpr TObjectType kDocumentTables[] = {
    otRegularInvoice, otReceipt,        otMarginInvoice,       otDailyReport,       otCrtNote,
    otRRInvoice,      otCrtInvoice,     otPaymentReceipt,      otRemittanceForm,    otReminder,
    otInterestNote,   otAccountingNote, otGoodsDispatchedNote, otGoodsReceivedNote,
};

// The invoice tables searched for the invoice of an invoice part, in this order.
constexpr TObjectType kInvoiceTables[] = {otRegularInvoice, otRRInvoice, otMarginInvoice, otReceipt, otCrtInvoice};

// The first object of the table whose link property holds `key`, from the table's index on it
// (the table is walked when it has no such index); null when there is none.
const TBasicDataObject* FirstLinked(const Dbstorage::TGlobalContainer& table, uint16_t linkId, uint32_t key) {
  if (const auto* index = table.FindMultiIndex(linkId)) return index->Count(key) ? index->ItemAt(key, 0) : nullptr;
  for (uint32_t i = 0; i < table.Count(); ++i) {
    const TBasicDataObject* object = table.GetObject(i);
    if (object->IndexOfProperty(linkId) >= 0 && Dbstorage::KeyValueOf(*object, linkId) == key) return object;
  }
  return nullptr;
}

// The type and id of the first object of the tables, searched in order, whose link property holds
// `key`; otNone and 0 when there is none.
template <std::size_t N>
void FindFirstLinking(const TObjectType (&tables)[N], uint16_t linkId, uint32_t key, TObjectType& objectType,
                      uint32_t& objectId) {
  objectType = otNone;
  objectId = 0;
  if (!key) return;
  for (TObjectType type : tables) {
    const Dbstorage::TGlobalContainer* table = Store().ContainerByType(type);
    const TBasicDataObject* object = table ? FirstLinked(*table, linkId, key) : nullptr;
    if (!object) continue;
    objectType = type;
    objectId = object->Id();
    return;
  }
}

} // namespace

void TDBServer::HandleNextSerialNumber() {
  AnswerFirstValue(*this, siNextNumber,
                   {FPost.GetText(kParamDocumentType), FPost.GetText(kParamDocumentDate),
                    FPost.GetText(kParamSeqNoPrefix), FPost.GetText(kParamSeqNoSuffix),
                    FPost.GetText(kParamSeqNoPadding)});
}

void TDBServer::HandleLastSerialNumber() { AnswerFirstValue(*this, siLastNumber, {FPost.GetText(kParamDocumentType)}); }

bool TDBServer::FindDocumentsWithSerialNumber(uint32_t documentId, uint32_t objectType, const std::string& number,
                                              std::vector<TObjectCoordinates>& headers) {
  // Every numbered header that is no duplicate (the rows of select 36 without parameters), found
  // through the numbering index by the number itself.
  const Dbstorage::TNumberingIndex* index = Dbstorage::NumberingIndexOf(Store());
  if (!index) {
    AnswerFail(ERROR_DBQUERY_FAILED);
    return false;
  }
  const uint32_t ownHeader = HeaderOfDocument(objectType, documentId);
  for (const TBasicDataObject* header : index->WithNumber(number)) {
    if (!Qmdataspace::IsDocumentKindNumber(Dbstorage::KeyValueOf(*header, BASICDOCUMENTDATA_DOCUMENT_TYPE))) continue;
    const auto* duplicate = PropertyCast<TBooleanProperty>(header->PropertyById(BASICDOCUMENTDATA_DUPLICATE));
    if ((duplicate && duplicate->Value()) || header->Id() == ownHeader) continue;
    headers.push_back({otBasicDocumentData, header->Id()});
  }
  return true;
}

void TDBServer::HandleSerialNumberInUse() {
  std::vector<TObjectCoordinates> headers;
  if (!FindDocumentsWithSerialNumber(static_cast<uint32_t>(FPost.GetInt(kParamReferentialDocumentId)),
                                     static_cast<uint32_t>(FPost.GetInt(kParamReferentialObjectType)),
                                     FPost.GetText(kParamReferentialSeqNo), headers))
    return;
  if (headers.empty()) return AnswerNo();
  AnswerYes();
}

void TDBServer::HandleDeleteDocumentsWithSerialNumber() {
  const auto documentId = static_cast<uint32_t>(FPost.GetInt(kParamReferentialDocumentId));
  const auto objectType = static_cast<uint32_t>(FPost.GetInt(kParamReferentialObjectType));
  std::vector<TObjectCoordinates> headers;
  if (!FindDocumentsWithSerialNumber(documentId, objectType, FPost.GetText(kParamReferentialSeqNo), headers)) return;
  // Only documents of the replaced kind go: a cash slip numbered like an invoice stays.
  const std::vector<Qmdataspace::TDocumentKind> kinds = ReplacedKinds(FPost, objectType, documentId);
  for (const TObjectCoordinates& header : headers) {
    if (std::find(kinds.begin(), kinds.end(), KindOfHeader(header.ObjectId)) == kinds.end()) continue;
    TObjectType type = otNone;
    uint32_t id = 0;
    FindDocumentOfData(header.ObjectId, type, id);
    if (type == otNone || !id) continue;
    // Its payment documents and fiscal receipts stay, unlinked, as after a plain delete.
    DetachPaymentDocumentsOf(type, id);
    DetachFiscalReceiptsOf(type, id);
    Store().Delete(type, id);
  }
  AnswerOk();
}

void TDBServer::FindDocumentOfData(uint32_t headerId, TObjectType& objectType, uint32_t& objectId) {
  FindFirstLinking(kDocumentTables, BASICDOCUMENT_DATA, headerId, objectType, objectId);
}

void TDBServer::FindInvoiceOfInvoiceData(uint32_t invoiceDataId, TObjectType& objectType, uint32_t& objectId) {
  FindFirstLinking(kInvoiceTables, BASICINVOICE_DATA, invoiceDataId, objectType, objectId);
}

void TDBServer::HandleInvoiceOfInvoiceData() {
  TObjectType type = otNone;
  uint32_t id = 0;
  FindInvoiceOfInvoiceData(static_cast<uint32_t>(FPost.GetInt("id")), type, id);
  WriteAnswer(std::to_string(ToNumber(type)) + ";" + std::to_string(id));
}

} // namespace Network
