// The in-memory object database: table registration, object and tree operations, duplicates,
// directory copies and child lookups.
#include "core/storage/storage_core.h"

#include "core/base/locale_conv.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/property_index.h"

#include <algorithm>

namespace Dbstorage {

namespace {

// Keeps objects in one table per type and builds whole trees from them through link columns. A
// part is named by a link in its owner, while a list item names its owner; Fetch, InsertTree,
// StoreTree and DeleteTree follow these links recursively. Code that changes a stored object in
// place reads its keys first and reindexes it afterwards, so that the table's indexes keep up.
// Operations that need a table raise an error when the type has none, while fetching and the
// duplicate search pass over it.
void SetPropertyText(TBasicDataObject& object, uint32_t propertyId, uint32_t value) {
  if (TObjectProperty* p = object.PropertyById(propertyId)) p->SetAsText(std::to_string(value));
}

// Gives 0 when the parent has no such column.
uint32_t LinkedId(const TBasicDataObject& parent, uint16_t linkId) {
  const TObjectProperty* p = parent.PropertyById(linkId);
  if (!p) return 0;
  // A link held as a number gives it without the round trip through its text, which keeps it.
  if (const auto* number = PropertyCast<TUnsignedIntegerProperty>(p)) return number->Value();
  return static_cast<uint32_t>(StrToIntSafe(p->AsText()));
}

// A child that is a list of items; null for a part.
TBasicObjectList* AsList(const TBasicDataObject& child) {
  // The const is cast away so that one helper serves both kinds of caller; those that come with a
  // const object only read the list.
  return child.IsObjectList() ? static_cast<TBasicObjectList*>(const_cast<TBasicDataObject*>(&child)) : nullptr;
}

// Points a list item at its owner: the list's link column gets the owner's id and its owner-type
// column (when it has one) the owner's type.
void LinkListItem(TBasicDataObject& item, const TBasicObjectList& list, const TBasicDataObject& owner) {
  // A link id of 0 means that the list has no link column, and the item is left as it is.
  if (list.LinkId()) SetPropertyText(item, list.LinkId(), owner.Id());
  if (list.OwnerTypeColumn()) SetPropertyText(item, list.OwnerTypeColumn(), ToNumber(owner.ObjectType()));
}

// The id named by a directory entry: the integer value of its first property.
uint32_t DirectoryEntryId(const TBasicDataObject& entry) {
  // An entry without properties gives 0. SaveToDirectory writes the id into the same first
  // property.
  return entry.PropertyCount() ? static_cast<uint32_t>(StrToIntSafe(entry.PropertyAt(0)->AsText())) : 0;
}

} // namespace

// Enters the objects by the number in one property. When two share a key the later one in the
// table replaces the earlier, and a missing or empty table enters nothing.
void TReverseSimpleIndex::Build(TDBStorageCore& storage, TObjectType objectType, std::uint16_t propertyId) {
  TGlobalContainer* table = storage.ContainerByType(objectType);
  if (!table || table->Count() == 0) return;
  // The position is looked up once on the first object and used for all, so the objects of a table
  // must hold this property at the same place.
  const int32_t at = table->GetObject(0)->IndexOfProperty(propertyId);
  if (at < 0) return;
  for (uint32_t i = 0; i < table->Count(); ++i) {
    TBasicDataObject* object = table->GetObject(i);
    const TObjectProperty* property = object->PropertyAt(static_cast<uint32_t>(at));
    const int64_t key = StrToInt64Safe(property->AsText());
    // The range is checked on the 64-bit value, before the casts below could turn a negative or
    // too large key into a valid one.
    if (key < 0 || key > kMaxIndexKey) continue;
    FSlots.Slot(static_cast<uint32_t>(key)) = object;
    FMaxKey = std::max(FMaxKey, static_cast<uint32_t>(key));
  }
}

TDBStorageCore::TDBStorageCore() = default;

TDBStorageCore::~TDBStorageCore() {
  // The type index holds plain pointers into the tables, so it is emptied before they are
  // destroyed.
  FTypeIndex.Clear();
  FContainers.clear();
}

// For operations that make no sense without the table; ContainerByType serves those that can do
// without.
TGlobalContainer& TDBStorageCore::RequireContainer(TObjectType objectType) const {
  TGlobalContainer* table = ContainerByType(objectType);
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  return *table;
}

TGlobalContainer* TDBStorageCore::RegisterContainer(TObjectType objectType, std::string sinceSignature,
                                                    std::string fileName, bool directoryFlag, TObjectType directoryType,
                                                    const TColumnSet* keys) {
  // A second registration of a type returns the first table unchanged and ignores the other
  // arguments.
  if (TGlobalContainer* existing = ContainerByType(objectType)) return existing;
  auto table = std::make_unique<TGlobalContainer>(objectType, this, std::move(sinceSignature));
  table->SetFileName(std::move(fileName));
  table->SetDirectory(directoryFlag, directoryType);
  if (keys) table->SetKeyProperties(*keys);
  // The pointer is taken before the table is moved into the list; moving the unique_ptr leaves the
  // table itself at the same address.
  FTypeIndex.Set(ToNumber(objectType), table.get());
  FContainers.push_back(std::move(table));
  return FContainers.back().get();
}

// Collects the ids of the duplicates, or in dmRefuse mode raises an error at the first one that
// counts.
void TDBStorageCore::FindDuplicates(const TBasicDataObject& object, const TDuplicatePolicy& policy,
                                    std::vector<uint32_t>& ids) {
  TGlobalContainer* table = ContainerByType(object.ObjectType());
  if (!table) return;
  // An edit is refused only for a duplicate it makes: one that its stored state had already (an
  // edit that leaves the compared values as they were) was stored before and stays.
  const TBasicDataObject* stored = object.Id() != 0 ? table->FindById(object.Id()) : nullptr;
  auto consider = [&](const TBasicDataObject& candidate) {
    // The object's own stored state is no duplicate of it, so an edit does not collide with
    // itself.
    if (candidate.Id() == object.Id() || !object.IsDuplicateOf(candidate)) return;
    if (policy.Mode == dmRefuse) {
      if (stored && stored->IsDuplicateOf(candidate)) return;
      throw EServerError(ERROR_DUPLICATED_OBJECT);
    }
    ids.push_back(candidate.Id());
  };
  TGlobalContainer* directory = table->DirectoryType() != otNone ? ContainerByType(table->DirectoryType()) : nullptr;
  // Only the objects named by the directory are compared. A table without a directory falls
  // through to the full scan below, even with this scope.
  if (policy.Scope == dsDirectoryOnly && directory) {
    for (uint32_t i = 0; i < directory->Count(); ++i)
      if (const TBasicDataObject* candidate = table->FindById(DirectoryEntryId(*directory->GetObject(i))))
        consider(*candidate);
    return;
  }
  for (uint32_t i = 0; i < table->Count(); ++i) consider(*table->GetObject(i));
}

// Returns the id of the first duplicate in dmUpdateDuplicates mode and 0 in the others. In
// dmRefuse mode the error comes out of FindDuplicates, so getting past that call means that
// nothing stands in the way.
uint32_t TDBStorageCore::ApplyDuplicatesPolicy(const TBasicDataObject& object, const TDuplicatePolicy* policy) {
  if (!policy || policy->Mode == dmNone) return 0;
  TGlobalContainer* table = ContainerByType(object.ObjectType());
  if (!table) return 0;
  std::vector<uint32_t> ids;
  // The ids are collected before anything is changed, since deleting during the scan would shift
  // the table under it.
  FindDuplicates(object, *policy, ids);
  if (policy->Mode == dmDeleteDuplicates) {
    // The replaced object goes with its parts and list items, so nothing is left orphaned.
    for (uint32_t id : ids) Delete(object.ObjectType(), id);
    return 0;
  }
  if (policy->Mode != dmUpdateDuplicates) return 0;
  for (uint32_t id : ids) {
    TBasicDataObject* stored = table->FindById(id);
    if (!stored) continue;
    // The keys must be read before the copy overwrites them: Reindex gets them as the old state of
    // the object.
    const std::vector<uint32_t> keys = table->KeysOf(*stored);
    stored->CopyProperties(object, /*onlyChanged=*/true, /*withLinks=*/true);
    table->Reindex(stored, keys);
  }
  return ids.empty() ? 0 : ids.front();
}

// The content of `param` is not read; null just means that no directory entry is wanted. A table
// that is not set up with a directory is passed over without an error.
void TDBStorageCore::SaveToDirectory(const TBasicDataObject& object, const void* param) {
  if (!param) return;
  TGlobalContainer* table = ContainerByType(object.ObjectType());
  if (!table || !table->DirectoryFlag() || table->DirectoryType() == otNone) return;
  TGlobalContainer* directory = ContainerByType(table->DirectoryType());
  if (!directory) return;
  // The entry is a plain object of the directory's type that carries the id in its first property,
  // where DirectoryEntryId looks for it.
  std::unique_ptr<TBasicDataObject> entry = CreateDataObject(table->DirectoryType(), /*withoutParts=*/true);
  if (!entry || entry->PropertyCount() == 0) return;
  entry->PropertyAt(0)->SetAsText(std::to_string(object.Id()));
  directory->Insert(std::move(entry));
}

// The three lists run in parallel, so a column must be added to all of them.
void TDBStorageCore::AddResultColumn(TSelectRequest& request, uint32_t propertyId, uint32_t typeCode,
                                     const std::string& caption) {
  request.ColumnIds.push_back(std::to_string(propertyId));
  request.ColumnTypes.push_back(std::to_string(typeCode));
  request.Captions.push_back(caption);
}

// Lists the ids of the objects whose key property names the parent given as the first parameter.
void TDBStorageCore::SelectChildIds(TSelectRequest& request, TObjectType tableType, uint32_t columnId,
                                    uint16_t keyPropertyId) {
  if (request.Params.empty()) throw EServerError(ERROR_INVALID_REQUEST);
  AddResultColumn(request, columnId, ctUnsigned, PropertyCaption(columnId));
  TGlobalContainer& table = RequireContainer(tableType);
  const auto parent = static_cast<uint32_t>(StrToIntSafe(request.Params[0]));
  const TMultiIndex<TBasicDataObject>* index = table.FindMultiIndex(keyPropertyId);
  // The column is already described at this point, so without an index the answer is a result with
  // no rows and not an error.
  if (!index) return;
  for (std::size_t i = 0, n = index->Count(parent); i < n; ++i)
    request.Values.push_back(std::to_string(index->ItemAt(parent, i)->Id()));
}

// The store keeps a copy of its own and the caller keeps the object. The copy is made without
// parts, since those are stored as objects in their own tables by InsertTree.
void TDBStorageCore::Insert(TBasicDataObject& object) {
  TGlobalContainer& table = RequireContainer(object.ObjectType());
  std::unique_ptr<TBasicDataObject> copy = CreateDataObject(object.ObjectType(), /*withoutParts=*/true);
  if (!copy) throw EServerError(ERROR_DBQUERY_FAILED);
  copy->CopyProperties(object, /*onlyChanged=*/false, /*withLinks=*/true);
  const int32_t position = table.Insert(std::move(copy));
  if (position < 0) throw EServerError(ERROR_DBQUERY_FAILED);
  // The caller needs the id of the stored copy to link other objects to this one, as InsertTree
  // does.
  object.SetId(table.GetObject(static_cast<uint32_t>(position))->Id());
}

void TDBStorageCore::Retrieve(TBasicDataObject& object) {
  TGlobalContainer& table = RequireContainer(object.ObjectType());
  if (const TBasicDataObject* stored = table.FindById(object.Id())) {
    object.CopyProperties(*stored, /*onlyChanged=*/false, /*withLinks=*/true);
    return;
  }
  // A missing object is an error unless it is referential; that one is left as it came.
  if (!object.Referential()) throw EServerError(ERROR_OBJECT_DOESNT_EXIST);
}

void TDBStorageCore::Update(const TBasicDataObject& object) {
  TGlobalContainer& table = RequireContainer(object.ObjectType());
  TBasicDataObject* stored = table.FindById(object.Id());
  if (!stored) throw EServerError(ERROR_OBJECT_DOESNT_EXIST);
  // Referential objects are not changed through the store, and the caller gets no error.
  if (stored->Referential()) return;
  const std::vector<uint32_t> keys = table.KeysOf(*stored);
  // Only columns marked as changed are copied, so a caller may fill in just the id and the columns
  // it means to change.
  stored->CopyProperties(object, /*onlyChanged=*/true, /*withLinks=*/true);
  table.Reindex(stored, keys);
}

bool TFetchOptions::LeavesEmpty(TObjectType itemType) const {
  return std::find(EmptyLists.begin(), EmptyLists.end(), itemType) != EmptyLists.end();
}

void TDBStorageCore::Fetch(TBasicDataObject& object) { Fetch(object, TFetchOptions{}); }

// Reads the object by its id, then its parts and list items with everything below them. An object
// that is not stored stays as it is without an error, which also ends the recursion.
void TDBStorageCore::Fetch(TBasicDataObject& object, const TFetchOptions& options) {
  TGlobalContainer* table = ContainerByType(object.ObjectType());
  const TBasicDataObject* stored = table ? table->FindById(object.Id()) : nullptr;
  if (!stored) return;
  // Through the object's own copy, so that a class can judge what it reads.
  object.CopyProperties(*stored, /*onlyChanged=*/false, /*withLinks=*/true);
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    TBasicDataObject& child = *object.ChildAt(c);
    TBasicObjectList* list = AsList(child);
    if (!list) {
      // The link column was filled by the copy above, so the part's id is known only now.
      child.SetId(LinkedId(object, child.LinkId()));
      Fetch(child, options);
      continue;
    }
    // Emptied even when the list is to stay empty, so that a second fetch into the same object
    // does not double the items.
    list->Clear();
    if (options.LeavesEmpty(child.ObjectType())) continue;
    TGlobalContainer* items = ContainerByType(child.ObjectType());
    if (!items) continue;
    auto addItem = [&](uint32_t id) {
      // The caller's hook, when set, decides how an item is made; when it gives null, that item is
      // left out.
      if (TBasicDataObject* item = options.NewItem ? options.NewItem(*list) : list->AddNew()) {
        item->SetId(id);
        Fetch(*item, options);
      }
    };
    if (const TMultiIndex<TBasicDataObject>* index = items->FindMultiIndex(child.LinkId())) {
      const uint32_t ownerColumn = list->OwnerTypeColumn();
      // Owners of different types may have the same id: items of owner 5 of one type must not
      // appear under owner 5 of another. The type is compared only when its column has an index.
      const bool byOwnerType = ownerColumn && items->FindMultiIndex(static_cast<uint16_t>(ownerColumn));
      // Copy the ids first: fetching an item must not be disturbed by changes of the index.
      std::vector<uint32_t> ids;
      for (std::size_t k = 0, n = index->Count(object.Id()); k < n; ++k) {
        const TBasicDataObject* candidate = index->ItemAt(object.Id(), k);
        if (!byOwnerType || KeyValueOf(*candidate, static_cast<uint16_t>(ownerColumn)) == ToNumber(object.ObjectType()))
          ids.push_back(candidate->Id());
      }
      for (uint32_t id : ids) addItem(id);
      continue;
    }
    // Without an index the whole table is scanned. The empty probe object first shows whether the
    // item class has the link column at all; if not, the list stays empty.
    std::unique_ptr<TBasicDataObject> probe = CreateDataObject(child.ObjectType(), /*withoutParts=*/true);
    if (!probe || probe->IndexOfProperty(child.LinkId()) < 0) continue;
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < items->Count(); ++i)
      if (KeyValueOf(*items->GetObject(i), child.LinkId()) == object.Id()) ids.push_back(items->GetObject(i)->Id());
    for (uint32_t id : ids) addItem(id);
  }
}

// Deletes what the tree in memory holds, children before their owner, so the tree must be fetched
// in full beforehand.
void TDBStorageCore::DeleteTree(const TBasicDataObject& object) {
  if (object.Referential()) return;
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    const TBasicDataObject& child = *object.ChildAt(c);
    const TBasicObjectList* list = AsList(child);
    if (!list) {
      DeleteTree(child);
      continue;
    }
    for (uint32_t i = 0; i < list->Count(); ++i) DeleteTree(*list->ItemAt(i));
  }
  TGlobalContainer& table = RequireContainer(object.ObjectType());
  // An object that is already gone from the table is passed over.
  if (TBasicDataObject* stored = table.FindById(object.Id())) table.Delete(stored);
}

void TDBStorageCore::Delete(TObjectType objectType, uint32_t id) {
  TGlobalContainer& table = RequireContainer(objectType);
  const TBasicDataObject* stored = table.FindById(id);
  // Deleting something that is not stored, or that is referential, does nothing and raises no
  // error.
  if (!stored || stored->Referential()) return;
  std::unique_ptr<TBasicDataObject> tree = CreateDataObject(objectType, /*withoutParts=*/false);
  // Without an object of the class the parts cannot be found, so just the object itself goes.
  if (!tree) {
    table.Delete(const_cast<TBasicDataObject*>(stored));
    return;
  }
  // The tree is built with its parts and read from the store, since DeleteTree finds the children
  // through it.
  tree->SetId(id);
  Fetch(*tree);
  DeleteTree(*tree);
}

// Works in three steps because of the ids: parts first, then the object that names them, then the
// list items that name the object.
void TDBStorageCore::InsertTree(TBasicDataObject& object) {
  if (object.Referential()) return;
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    TBasicDataObject& child = *object.ChildAt(c);
    if (AsList(child)) continue;
    InsertTree(child);
    // The part got its id in the call above; the link must be set before the object is copied into
    // the store.
    SetPropertyText(object, child.LinkId(), child.Id());
  }
  Insert(object);
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    const TBasicObjectList* list = AsList(*object.ChildAt(c));
    if (!list) continue;
    for (uint32_t i = 0; i < list->Count(); ++i) {
      TBasicDataObject& item = *list->ItemAt(i);
      // Needs the id that Insert has just given: when the owner became 12, the items' link column
      // gets 12 before they are stored.
      LinkListItem(item, *list, object);
      InsertTree(item);
    }
  }
}

// Saves an edited tree. The object and its parts are always updated, while list items go by their
// state mark, and an item without a mark is not touched.
void TDBStorageCore::StoreTree(TBasicDataObject& object) {
  if (object.Referential()) return;
  Update(object);
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    TBasicDataObject& child = *object.ChildAt(c);
    const TBasicObjectList* list = AsList(child);
    if (!list) {
      // The part is found by the link that the object holds in memory, whatever id the part had
      // before.
      child.SetId(LinkedId(object, child.LinkId()));
      StoreTree(child);
      continue;
    }
    for (uint32_t i = 0; i < list->Count(); ++i) {
      TBasicDataObject& item = *list->ItemAt(i);
      // Tested first, so an item marked as inserted is stored as new whatever other marks it has.
      // It has no owner link yet, so that is set here.
      if (item.Inserted()) {
        LinkListItem(item, *list, object);
        InsertTree(item);
      } else if (item.Deleted()) {
        DeleteById(item.ObjectType(), item.Id());
      } else if (item.Modified()) {
        StoreTree(item);
      }
    }
  }
}

void TDBStorageCore::ClearContainer(TObjectType objectType) { RequireContainer(objectType).Clear(); }

// The tables stay registered and lose only their objects.
void TDBStorageCore::ClearAll() {
  for (auto& table : FContainers) table->Clear();
}

// A table with a directory loses only the objects its directory names, along with their entries;
// one without a directory is emptied.
void TDBStorageCore::DeleteAllOfType(TObjectType objectType) {
  TGlobalContainer& table = RequireContainer(objectType);
  if (table.DirectoryType() == otNone) return table.Clear();
  TGlobalContainer& directory = RequireContainer(table.DirectoryType());
  for (uint32_t i = 0; i < directory.Count();) {
    TBasicDataObject* entry = directory.GetObject(i);
    TBasicDataObject* stored = table.FindById(DirectoryEntryId(*entry));
    // An entry whose object is not found stays, and the loop must step over it to come to an end.
    if (!stored) {
      ++i;
      continue;
    }
    table.Delete(stored);
    // The next entry moves to this position, so `i` is not raised here.
    directory.DeleteAt(i);
  }
}

// No select is known at this level, so each request that gets here is refused.
void TDBStorageCore::ExecuteSelect(TSelectRequest&) { throw EServerError(ERROR_QUERY_DOESNT_EXIST); }

// A type without a table raises an error instead of giving false.
bool TDBStorageCore::Exists(TObjectType objectType, uint32_t id) const {
  return RequireContainer(objectType).FindById(id) != nullptr;
}

uint32_t TDBStorageCore::Count(TObjectType objectType) const { return RequireContainer(objectType).Count(); }

} // namespace Dbstorage
