// Object lists: item operations, copying, object XML and the list's requests.
#include "core/objects/object_list.h"

#include "core/base/locale_conv.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/request_actions.h"

#include <libxml/tree.h>

#include <algorithm>

// Keeps the items of one type in two places at once: as children of this object, which own them,
// and in FListItems, which gives their order. Adding an item sets its parent and then its place;
// Remove has to undo both before it deletes. The flags Inserted, Deleted and Modified on the items
// carry pending work from the editing and copying methods to InsertItems and UpdateItems, which
// turn them into requests. LinkToOwner fills an item's owner columns just before its insert
// request.
TBasicObjectList::TBasicObjectList(TObjectType itemType, TBasicDataObject* owner, uint16_t linkId,
                                   uint32_t ownerTypeColumn)
    : TBasicDataObject(itemType, owner, linkId, false), FOwnerTypeColumn(ownerTypeColumn),
      FQuery(std::make_unique<TSelectQuery>()) {
  // The order must not delete items that the child list already owns, or an item would be freed
  // twice.
  FListItems.SetOwnsObjects(false);
  // A list made with an owner but link 0 only records its owner; the link id still names the
  // items' owner column.
  SetLinkId(linkId);
}

namespace {
template <typename P>
uint32_t CountIf(const CommonContainer<TBasicDataObject>& items, P predicate) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < items.Count(); ++i)
    if (predicate(*items.At(i))) ++n;
  return n;
}
} // namespace

uint32_t TBasicObjectList::CountNotDeleted() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return !o.Deleted(); });
}
uint32_t TBasicObjectList::CountInserted() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return o.Inserted(); });
}
uint32_t TBasicObjectList::CountDeleted() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return o.Deleted(); });
}
// An item with several of these flags counts once, so the result is the number of items with
// pending work, not the sum of the other counters.
uint32_t TBasicObjectList::CountModified() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return o.Deleted() || o.Inserted() || o.Modified(); });
}
uint32_t TBasicObjectList::CountSelected() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return o.Selected(); });
}
uint32_t TBasicObjectList::CountSelectedNotDeleted() const {
  return CountIf(FListItems, [](const TBasicDataObject& o) { return o.Selected() && !o.Deleted(); });
}

// Here n counts past deleted items: with A, a deleted B, and C, n = 1 gives C, while ItemAt(1)
// gives B. Null when n reaches beyond the last undeleted item.
TBasicDataObject* TBasicObjectList::NotDeletedItemAt(uint32_t n) const {
  for (uint32_t i = 0; i < Count(); ++i) {
    TBasicDataObject* item = ItemAt(i);
    if (item->Deleted()) continue;
    if (n-- == 0) return item;
  }
  return nullptr;
}

int32_t TBasicObjectList::IndexAmongNotDeleted(const TBasicDataObject* item) const {
  int32_t index = -1;
  for (uint32_t i = 0; i < Count(); ++i) {
    const TBasicDataObject* current = ItemAt(i);
    if (current->Deleted()) continue;
    ++index;
    if (current == item) return index;
  }
  return index;
}

// Items marked deleted are found too; with equal ids the first in list order wins.
TBasicDataObject* TBasicObjectList::FindById(uint32_t id) const {
  for (uint32_t i = 0; i < Count(); ++i)
    if (ItemAt(i)->Id() == id) return ItemAt(i);
  return nullptr;
}

void TBasicObjectList::SelectAll() {
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetSelected(true);
}
void TBasicObjectList::UnselectAll() {
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetSelected(false);
}

std::unique_ptr<TBasicDataObject> TBasicObjectList::NewItemObject() const {
  return CreateDataObject(ObjectType(), /*withoutParts=*/false);
}

TBasicDataObject* TBasicObjectList::AddNew() { return InsertNew(-1); }

// Nothing has changed when the factory gives null. Otherwise ownership passes from the smart
// pointer to the list through SetParent, and a negative index means the end.
TBasicDataObject* TBasicObjectList::InsertNew(int32_t index) {
  std::unique_ptr<TBasicDataObject> made = NewItemObject();
  if (!made) return nullptr;
  TBasicDataObject* item = made.release();
  item->SetParent(this);
  FListItems.Insert(item, index < 0 ? FListItems.Count() : static_cast<uint32_t>(index));
  return item;
}

// The type test comes before SetParent, so a refused item keeps its parent and stays with the
// caller. A mixed list takes items of every type.
int32_t TBasicObjectList::Add(TBasicDataObject* item) {
  if (item->ObjectType() != ObjectType() && !IsMixed()) return ToNumber(ObjectType());
  item->SetParent(this);
  return FListItems.Add(item);
}

int32_t TBasicObjectList::Insert(TBasicDataObject* item, int32_t index) {
  if (item->ObjectType() != ObjectType() && !IsMixed()) return ToNumber(ObjectType());
  item->SetParent(this);
  const uint32_t at = index < 0 ? FListItems.Count() : static_cast<uint32_t>(index);
  FListItems.Insert(item, at);
  return IndexOf(item);
}

// Extract doubles as the membership test, so an item of another list is never deleted here.
// RemoveChild must come before delete, or the children would keep a pointer to freed memory.
bool TBasicObjectList::Remove(TBasicDataObject* item) {
  if (!FListItems.Extract(item)) return false;
  RemoveChild(item);
  delete item;
  return true;
}

bool TBasicObjectList::Delete(uint32_t index) { return index < Count() && Remove(ItemAt(index)); }

// An inserted item has not been stored yet, so there is nothing to delete on the server and it is
// freed on the spot. Callers must not use the pointer afterwards if the item was inserted.
bool TBasicObjectList::MarkDeleted(TBasicDataObject* item) {
  if (item->Inserted()) return Remove(item);
  item->SetDeleted(true);
  return true;
}

void TBasicObjectList::MarkAllDeleted() {
  for (uint32_t i = 0; i < Count();) {
    TBasicDataObject* item = ItemAt(i);
    // Read before MarkDeleted, which may free the item. After a removal the next item slides into
    // position i, so i must stay: with stored, inserted, stored, the third item is reached at
    // index 1.
    const bool removed = item->Inserted();
    MarkDeleted(item);
    if (!removed) ++i;
  }
}

void TBasicObjectList::Clear() { FListItems.Clear(); }

void TBasicObjectList::Exchange(TBasicDataObject* a, TBasicDataObject* b) { FListItems.Exchange(a, b); }

// Values move while both item pointers keep their places. The third item is made first, so a
// factory that gives null leaves both sides unchanged.
void TBasicObjectList::SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) {
  std::unique_ptr<TBasicDataObject> temp = NewItemObject();
  if (!temp) return;
  temp->AssignValues(*a, false);
  a->AssignValues(*b, false);
  b->AssignValues(*temp, false);
}

// Works on values, not on the order of the pointers. With A B C D E, a run of 2 at 0 and a run of
// 2 at 3, A and B are saved, C D E shift down to positions 0 to 2, and A B land at 3 and 4: C D E
// A B. Runs that reach past the end change nothing.
void TBasicObjectList::MoveRange(uint32_t startA, uint32_t lengthA, uint32_t startB, uint32_t lengthB) {
  if (Count() == 0 || lengthA == 0 || lengthB == 0) return;
  if (startA + lengthA > Count() || startB + lengthB > Count()) return;
  if (startB < startA) {
    std::swap(startA, startB);
    std::swap(lengthA, lengthB);
  }
  // Runs that merely touch are accepted: a run of 2 at 0 and one starting at 2 do not overlap.
  if (startB < startA + lengthA) return;
  std::vector<std::unique_ptr<TBasicDataObject>> saved;
  for (uint32_t i = 0; i < lengthA; ++i) {
    std::unique_ptr<TBasicDataObject> temp = NewItemObject();
    // Leaving here is harmless to the list, because no item has been overwritten yet.
    if (!temp) return;
    temp->AssignValues(*ItemAt(startA + i), false);
    saved.push_back(std::move(temp));
  }
  const uint32_t endB = startB + lengthB;
  // Ascending order matters: position i is read before a later step writes to it. The last lengthA
  // positions are then filled from the saved copies.
  for (uint32_t i = startA + lengthA; i < endB; ++i) ItemAt(i - lengthA)->AssignValues(*ItemAt(i), false);
  for (uint32_t i = 0; i < lengthA; ++i) ItemAt(endB - lengthA + i)->AssignValues(*saved[i], false);
}

void TBasicObjectList::Sort(uint32_t column) {
  // For an empty list Count() - 1 would wrap to the largest unsigned value.
  if (Count() != 0) SortRange(0, Count() - 1, column);
}

// Both bounds are inclusive. A range that ends past the last item, or holds fewer than two items,
// is left as it is.
void TBasicObjectList::SortRange(uint32_t low, uint32_t high, uint32_t column) {
  if (high >= Count() || low >= high) return;
  std::vector<TBasicDataObject*> items;
  for (uint32_t i = low; i <= high; ++i) items.push_back(ItemAt(i));
  std::stable_sort(items.begin(), items.end(), [column](const TBasicDataObject* a, const TBasicDataObject* b) {
    return a->CompareByColumn(*b, column) < 0;
  });
  // Moves the items themselves, unlike MoveRange. Places are filled from low upwards, so an item
  // still to be placed lies at or behind its target and the settled ones are not disturbed.
  for (uint32_t i = 0; i < items.size(); ++i) FListItems.MoveItemTo(items[i], low + i);
}

// --- column sets

void TBasicObjectList::SetChangedColumns(const TSmartColsRange& columns) {
  // The list's own sets are created only when there is something to keep. If they exist already,
  // an unallocated range is still written, so that it replaces the former one. The items receive
  // the range in either case.
  if (HasColumnSets() || columns.IsAllocated()) MutableSets().Changed = columns;
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetChangedColumns(columns);
}
void TBasicObjectList::SetStoreSkipColumns(const TSmartColsRange& columns) {
  if (HasColumnSets() || columns.IsAllocated()) MutableSets().StoreSkip = columns;
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetStoreSkipColumns(columns);
}
void TBasicObjectList::SetRetrieveColumns(const TRetrieveColsRange& columns) {
  if (HasColumnSets() || columns.IsAllocated()) MutableSets().Retrieve = columns;
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetRetrieveColumns(columns);
}
void TBasicObjectList::SetRetrieveSkipColumns(const TSmartColsRange& columns) {
  if (HasColumnSets() || columns.IsAllocated()) MutableSets().RetrieveSkip = columns;
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->SetRetrieveSkipColumns(columns);
}

// --- copying

bool TBasicObjectList::IsSameList(const TBasicDataObject& source) const {
  // Both tests are needed: the cast lets CopyItemsFrom use static_cast on the source, and equal
  // types make the copies fit this list.
  const auto* other = dynamic_cast<const TBasicObjectList*>(&source);
  return other && other->ObjectType() == ObjectType();
}

bool TBasicObjectList::CopyItemsFrom(
    const TBasicDataObject& source,
    const std::function<void(TBasicDataObject& copy, const TBasicDataObject& item)>& copyItem) {
  if (!IsSameList(source)) return false;
  const auto& other = static_cast<const TBasicObjectList&>(source);
  for (uint32_t i = 0; i < other.Count(); ++i) {
    if (other.ItemAt(i)->Deleted()) continue;
    std::unique_ptr<TBasicDataObject> copy = NewItemObject();
    if (!copy) break;
    // The copy is filled before it joins the list, and the smart pointer still owns it if copyItem
    // throws.
    copyItem(*copy, *other.ItemAt(i));
    Add(copy.release());
  }
  return true;
}

bool TBasicObjectList::Assign(const TBasicDataObject& source, bool onlyChanged) {
  // Tested before Clear, although CopyItemsFrom tests again, so that a refused source leaves the
  // present items in place.
  if (!IsSameList(source)) return false;
  Clear();
  return CopyItemsFrom(source,
                       [&](TBasicDataObject& copy, const TBasicDataObject& item) { copy.Assign(item, onlyChanged); });
}

bool TBasicObjectList::AssignAsNew(const TBasicDataObject& source, bool onlyChanged) {
  if (!IsSameList(source)) return false;
  Clear();
  const uint16_t link = source.LinkId();
  return CopyItemsFrom(source, [&](TBasicDataObject& copy, const TBasicDataObject& item) {
    copy.AssignAsNew(item, onlyChanged);
    copy.SetInserted(true);
    // The copy must not point to the source's owner, so its link column is set to 0; LinkToOwner
    // writes the new owner's id when the item is inserted.
    if (link != 0)
      if (TObjectProperty* property = copy.PropertyById(link)) property->SetAsText("0");
  });
}

bool TBasicObjectList::AssignValues(const TBasicDataObject& source, bool onlyChanged) {
  if (!IsSameList(source)) return false;
  // Unlike Assign, the old items stay in the list marked deleted while the copies are flagged
  // inserted. A following UpdateItems therefore deletes the old stored objects and inserts the new
  // ones.
  MarkAllDeleted();
  return CopyItemsFrom(source, [&](TBasicDataObject& copy, const TBasicDataObject& item) {
    copy.AssignValues(item, onlyChanged);
    copy.SetInserted(true);
  });
}

void TBasicObjectList::ClearValues() {
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->ClearValues();
}

void TBasicObjectList::CollectRetrieveColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const {
  // The types already visited end the recursion when a type contains, directly or through its
  // parts, a list of its own type; they also keep its columns from being listed twice.
  if (std::find(types.begin(), types.end(), ObjectType()) != types.end()) return;
  types.push_back(ObjectType());
  std::unique_ptr<TBasicDataObject> prototype = NewItemObject();
  if (!prototype) return;
  for (uint32_t i = 0; i < prototype->PropertyCount(); ++i) {
    const uint32_t id = prototype->PropertyAt(i)->Id();
    // An empty set places no restriction. For properties 1 to 4, retrieve set {1, 2, 3} and skip
    // set {2}, columns 1 and 3 are added.
    if ((RetrieveColumns().IsEmpty() || RetrieveColumns().Contains(id)) &&
        (RetrieveSkipColumns().IsEmpty() || !RetrieveSkipColumns().Contains(id)))
      columns.push_back(id);
  }
  if (!RetrieveColumns().IsEmpty()) prototype->SetRetrieveColumns(RetrieveColumns());
  if (!RetrieveSkipColumns().IsEmpty()) prototype->SetRetrieveSkipColumns(RetrieveSkipColumns());
  for (uint32_t i = 0; i < prototype->ChildCount(); ++i) prototype->ChildAt(i)->CollectRetrieveColumns(columns, types);
}

// Asks a fresh prototype carrying the list's changed columns, so the answer does not depend on the
// items present and an empty list answers too.
void TBasicObjectList::CollectStoreColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const {
  std::unique_ptr<TBasicDataObject> prototype = NewItemObject();
  if (!prototype) return;
  prototype->SetChangedColumns(ChangedColumns());
  prototype->CollectStoreColumns(columns, types);
}

// --- object XML

void TBasicObjectList::WriteXML(std::vector<std::string>& lines, bool asDocument, bool extended) const {
  // A list without a parent writes the document frame even when asDocument is false; a nested list
  // without that request writes just its record element.
  const bool document = !Parent() || asDocument;
  if (document) {
    lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lines.emplace_back("<object>");
  }
  std::string open = "<record listcount=\"" + std::to_string(Count()) + "\"";
  if (extended) open += " type=\"" + std::to_string(ToNumber(ObjectType())) + "\"";
  lines.push_back(open + " >");
  for (uint32_t i = 0; i < Count(); ++i) ItemAt(i)->WriteXML(lines, false, extended);
  lines.emplace_back("</record>");
  if (document) lines.emplace_back("</object>");
}

void TBasicObjectList::ReadXML(_xmlNode* record, bool storedOnly, bool inPlace) {
  auto isRecord = [](xmlNode* node) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>("record")) == 0;
  };
  if (inPlace) {
    uint32_t elements = 0;
    for (xmlNode* node = record->children; node; node = node->next)
      if (node->type == XML_ELEMENT_NODE) ++elements;
    // Reading in place pairs elements with items by position, so a differing number reads nothing
    // at all. Elements of other names count as well and use up a position, which keeps the later
    // pairs aligned.
    if (elements != Count()) return;
    uint32_t i = 0;
    for (xmlNode* node = record->children; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      if (i >= Count()) break;
      if (isRecord(node)) ItemAt(i)->ReadXML(node, storedOnly, true);
      ++i;
    }
    return;
  }
  Clear();
  for (xmlNode* node = record->children; node; node = node->next) {
    if (!isRecord(node)) continue;
    TBasicDataObject* item = nullptr;
    if (IsMixed()) {
      // In a mixed list the type attribute alone decides what to create, so a record without it is
      // refused. libxml2 returns an allocated copy, which is freed once the number is taken.
      xmlChar* type = xmlGetProp(node, reinterpret_cast<const xmlChar*>("type"));
      if (!type) ThrowInvalidReply();
      const int32_t objectType = StrToIntSafe(reinterpret_cast<const char*>(type));
      xmlFree(type);
      // The range is tested before the conversion to an object type: 0 or 65536 leaves the pointer
      // null and the record is refused.
      std::unique_ptr<TBasicDataObject> made =
          objectType > 0 && objectType <= 0xFFFF ? CreateDataObject(ObjectTypeOf(objectType), false) : nullptr;
      if (!made) ThrowInvalidReply();
      item = made.release();
      Add(item);
    } else {
      item = AddNew();
      if (!item) ThrowInvalidReply();
    }
    item->ReadXML(node, storedOnly, false);
  }
}

// --- requests

void TBasicObjectList::LinkToOwner(TBasicDataObject& item) const {
  // Without a parent the columns keep their values. A zero link id or type column, or an item
  // lacking the property, skips that column alone.
  if (!Parent()) return;
  if (LinkId() != 0)
    if (TObjectProperty* link = item.PropertyById(LinkId())) link->SetAsText(std::to_string(Parent()->Id()));
  if (FOwnerTypeColumn != 0)
    if (TObjectProperty* type = item.PropertyById(FOwnerTypeColumn))
      type->SetAsText(std::to_string(ToNumber(Parent()->ObjectType())));
}

void TBasicObjectList::LoadItems(uint32_t mode) {
  if (Parent()) {
    const std::vector<std::string> params = {std::to_string(Parent()->Id()),
                                             std::to_string(ToNumber(Parent()->ObjectType()))};
    FQuery->SetParameters(&params);
  }
  // A query without an object type is not run; the items already listed are then loaded by their
  // present ids.
  if (FQuery->ObjectType() != 0) {
    FQuery->Execute();
    // Cleared after Execute, so the present order survives if the request throws. The first column
    // of each row is taken as the item's id.
    Clear();
    for (uint32_t r = 0; r < FQuery->FResult.RecordCount(); ++r) {
      const TSelectField* first = FQuery->FResult.RecordAt(r)->FieldAt(0);
      TBasicDataObject* item = AddNew();
      if (!item) ThrowInvalidReply();
      item->SetId(first ? static_cast<uint32_t>(first->AsInteger()) : 0);
    }
  }
  for (uint32_t i = 0; i < Count(); ++i) LoadObject(*ItemAt(i), mode);
}

void TBasicObjectList::InsertItems(const TDuplicatePolicy* policy, const uint32_t* directoryParam) {
  for (uint32_t i = 0; i < Count(); ++i) {
    TBasicDataObject* item = ItemAt(i);
    if (!item->Inserted()) continue;
    LinkToOwner(*item);
    InsertObject(*item, policy, directoryParam);
    // Reset after the request returns: if InsertObject throws, this item and those behind it keep
    // their flag, while the earlier ones are not inserted again by another call.
    item->SetInserted(false);
  }
}

void TBasicObjectList::UpdateItems(bool dismiss, const TDuplicatePolicy* policy) {
  for (uint32_t i = 0; i < Count(); ++i) {
    TBasicDataObject* item = ItemAt(i);
    // Inserted is tested first, so a new item that has also been modified goes out as an insert,
    // not as an update of an object the server does not have.
    if (item->Inserted()) {
      LinkToOwner(*item);
      InsertObject(*item, policy, nullptr);
      item->SetInserted(false);
    } else if (item->Deleted()) {
      DeleteObject(*item);
    } else if (item->Modified()) {
      UpdateObject(*item, dismiss, policy);
    }
  }
}

void TBasicObjectList::DeleteItems() {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < Count(); ++i)
    if (!ItemAt(i)->Referential()) ids.push_back(ItemAt(i)->Id());
  if (!ids.empty()) DeleteDataObjects(ObjectType(), ids, static_cast<uint32_t>(ids.size()));
}

void TBasicObjectList::UnlockItems() {
  for (uint32_t i = 0; i < Count(); ++i) UnlockObject(*ItemAt(i));
}

// One request asks about the whole list: ids 4, 7 and 9 are sent as "4;7;9".
bool TBasicObjectList::ItemsLocked() {
  std::string ids;
  for (uint32_t i = 0; i < Count(); ++i) {
    if (i) ids += ';';
    ids += std::to_string(ItemAt(i)->Id());
  }
  return AnswerMeansLocked(ObjectServer().SendForLines({{"action", std::to_string(raIsObjectLocked)},
                                                        {"objecttype", std::to_string(ToNumber(ObjectType()))},
                                                        {"id", ids}}));
}
