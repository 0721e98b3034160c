// Whether an invoice-family document was made from a document, and the pruning of the stock
// history to a number of events per stock item.
#include "core/network/db_server.h"
#include "core/objects/data_object.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

namespace Network {

namespace {

Dbstorage::TGlobalContainer& RequiredTable(TObjectType objectType) {
  Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(objectType);
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  return *table;
}

// The table's index on the property, made (over what the table holds) on first use; the table
// keeps it current from then on.
const Dbstorage::TMultiIndex<TBasicDataObject>& IndexOn(Dbstorage::TGlobalContainer& table, uint16_t property) {
  if (const auto* index = table.FindMultiIndex(property)) return *index;
  table.AddMultiIndex(property);
  Dbstorage::TMultiIndex<TBasicDataObject>* index = table.FindMultiIndex(property);
  for (uint32_t i = 0; i < table.Count(); ++i) {
    TBasicDataObject* object = table.GetObject(i);
    if (object->IndexOfProperty(property) >= 0) index->Add(Dbstorage::KeyValueOf(*object, property), object);
  }
  return *index;
}

} // namespace

void TDBServer::HasInvoiceFromDocument() {
  const auto id = static_cast<uint32_t>(FPost.GetInt("id"));
  const auto kind = Qmdataspace::DocumentKindOf(static_cast<uint32_t>(FPost.GetInt(kParamDocumentType)));
  Dbstorage::TGlobalContainer& parts = RequiredTable(otBasicInvoiceData);
  const auto& bySource = IndexOn(parts, BASICINVOICEDATA_SOURCE_ID);
  for (std::size_t i = 0, n = id ? bySource.Count(id) : 0; i < n; ++i)
    if (Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(*bySource.ItemAt(id, i), BASICINVOICEDATA_SOURCE_KIND)) ==
        kind)
      return AnswerYes();
  AnswerNo();
}

void TDBServer::ClearInventoryHistory() {
  // 0 keeps every event, as everywhere else a history limit is set; a negative limit too.
  const int32_t limit = FPost.GetInt(kParamInventoryHistoryItemLimit);
  Dbstorage::TGlobalContainer& items = RequiredTable(otStockItem);
  Dbstorage::TGlobalContainer& events = RequiredTable(otStockItemEvent);
  if (limit <= 0) return AnswerOk();
  const auto& byItem = IndexOn(events, STOCKITEMEVENT_STOCK_ITEM);
  std::vector<uint32_t> doomed;
  for (uint32_t i = 0; i < items.Count(); ++i) {
    const uint32_t item = items.GetObject(i)->Id();
    const std::size_t count = byItem.Count(item);
    // The index holds an item's events in the order they were stored: the oldest go first.
    for (std::size_t k = 0; k + static_cast<std::size_t>(limit) < count; ++k)
      doomed.push_back(byItem.ItemAt(item, k)->Id());
  }
  auto& store = Dbstorage::DBStorage();
  for (uint32_t id : doomed) store.Delete(otStockItemEvent, id);
  AnswerOk();
}

} // namespace Network
