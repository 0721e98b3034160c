// Reading stored documents in place.
#include "core/queries/stored_document.h"

#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_frame.h"
#include "core/storage/db_storage.h"

#include <stdexcept>

namespace Queries {

// Finds the parts, list items and lines of a document directly in the storage tables. A link
// property gives an id, the id gives an object of the part's table, and where that fails the
// caller's new object is read in its place. The results therefore point into the store or into the
// new objects, and both must outlive them. ForStoredLines joins the steps: the lines part first,
// then its items, then each item's product and quantity.
TNewParts::TNewParts(std::initializer_list<TObjectType> types) {
  for (TObjectType type : types)
    if (std::unique_ptr<TBasicDataObject> part = CreateDataObject(type, /*withoutParts=*/true))
      FParts.push_back(std::move(part));
}

TNewParts::~TNewParts() = default;

const TBasicDataObject& TNewParts::Of(TObjectType type) const {
  for (const std::unique_ptr<TBasicDataObject>& part : FParts)
    if (part->ObjectType() == type) return *part;
  // Also reached for a type that was given but that the factory could not make, since the
  // constructor leaves such a type out.
  throw std::logic_error("no new part of type " + std::to_string(ToNumber(type)) + " was made for the read");
}

const TBasicDataObject& TNewParts::Document(TObjectType type) const {
  for (const std::unique_ptr<TBasicDataObject>& document : FDocuments)
    if (document->ObjectType() == type) return *document;
  std::unique_ptr<TBasicDataObject> document = CreateDataObject(type, /*withoutParts=*/false);
  if (!document) throw std::logic_error("no class of type " + std::to_string(ToNumber(type)) + " for a new document");
  // The vector holds pointers, so a reference given out earlier stays valid when a later type
  // makes the vector grow.
  return *FDocuments.emplace_back(std::move(document));
}

const TBasicDataObject* StoredLinkedPart(const TSelectContext& context, const TBasicDataObject* owner, uint16_t link,
                                         TObjectType partType) {
  if (!owner) return nullptr;
  const uint32_t id = Dbstorage::KeyValueOf(*owner, link);
  // An id of 0 means no link, so no table is looked up for it.
  const Dbstorage::TGlobalContainer* table = id ? context.Storage.ContainerByType(partType) : nullptr;
  return table ? table->FindById(id) : nullptr;
}

const TBasicDataObject* StoredById(const TSelectContext& context, uint32_t id, TObjectType type) {
  const Dbstorage::TGlobalContainer* table = id ? context.Storage.ContainerByType(type) : nullptr;
  return table ? table->FindById(id) : nullptr;
}

Qmdataspace::TDocumentKind KindTakenBy(const Qmdataspace::TBasicDocumentData& newHeader, uint32_t storedKind) {
  uint32_t kind = storedKind;
  // The hook works on a local copy and may replace it, so neither the stored kind nor the new
  // header changes. Without a hook the stored kind goes on as it is.
  if (newHeader.DocumentType.OnChange) newHeader.DocumentType.OnChange(&kind);
  return Qmdataspace::DocumentKindOf(kind);
}

TStoredHeader StoredHeaderOf(const TSelectContext& context, const TBasicDataObject& stored,
                             const Qmdataspace::TBasicDocumentData& newHeader) {
  const auto& header = LinkedOr(context, stored, BASICDOCUMENT_DATA, otBasicDocumentData, newHeader);
  // The party ids come from the header chosen above, so a missing stored header also decides which
  // customers are looked up.
  return {&header, &StoredOr(context, header.Issuer.Value(), otCustomer, *newHeader.Seller()),
          &StoredOr(context, header.Recipient.Value(), otCustomer, *newHeader.Purchaser())};
}

std::vector<const TBasicDataObject*> StoredListItems(const TSelectContext& context, const TBasicDataObject& owner,
                                                     TObjectType itemType, uint16_t link, uint16_t ownerTypeColumn) {
  std::vector<const TBasicDataObject*> items;
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(itemType);
  if (!table) return items;
  if (const auto* index = table->FindMultiIndex(link)) {
    // The items are compared with the owner's type only when the table has an index over that
    // column; otherwise the owner's id alone selects them.
    const bool byOwnerType = ownerTypeColumn && table->FindMultiIndex(ownerTypeColumn);
    for (std::size_t k = 0, n = index->Count(owner.Id()); k < n; ++k) {
      const TBasicDataObject* item = index->ItemAt(owner.Id(), k);
      if (!byOwnerType || Dbstorage::KeyValueOf(*item, ownerTypeColumn) == ToNumber(owner.ObjectType()))
        items.push_back(item);
    }
    return items;
  }
  // Without an index a fetch scans the table, for an item class that has the link at all.
  const std::unique_ptr<TBasicDataObject> probe = CreateDataObject(itemType, /*withoutParts=*/true);
  // A class without the link property can have no items of this owner, so the scan is spared.
  if (!probe || probe->IndexOfProperty(link) < 0) return items;
  for (uint32_t i = 0; i < table->Count(); ++i)
    if (Dbstorage::KeyValueOf(*table->GetObject(i), link) == owner.Id()) items.push_back(table->GetObject(i));
  return items;
}

void ForStoredLines(const TSelectContext& context, const TBasicDataObject& stored, const TLinesLayout& layout,
                    const Qmdataspace::TProduct& newProduct, const Qmdataspace::TProductQuantity& newQuantity,
                    const std::function<void(const Qmdataspace::TProduct& product, double quantity)>& line) {
  const TBasicDataObject* part = StoredLinkedPart(context, &stored, layout.PartLink, layout.PartType);
  if (!part) return;
  // The lines link to the lines part, not to the document, so it is the part's id that is looked
  // up here.
  for (const TBasicDataObject* object : StoredListItems(context, *part, layout.LineType, layout.LineOwner))
    line(LinkedOr(context, *object, layout.LineProduct, otProduct, newProduct),
         LinkedOr(context, *object, layout.LineQuantity, otProductQuantity, newQuantity).Value.Value());
}

} // namespace Queries
