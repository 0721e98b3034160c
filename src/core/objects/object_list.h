// TBasicObjectList: the data object that stands for all objects of one type belonging to one
// owner (a document's lines, payments). The list's children own its items; the list orders them,
// loads them through its own select and stores them with the owner's id in their link column.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/object_server.h"
#include "core/objects/select_query.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBasicObjectList : public TBasicDataObject {
public:
  // The object type of a list whose items may be of any type.
  static constexpr TObjectType kMixedType = ObjectTypeOf(65535);

  // `linkId` is the items' column that holds the owner's id, `ownerTypeColumn` the items' column
  // that receives the owner's object type (0 for none).
  TBasicObjectList(TObjectType itemType, TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn = 0);

  bool IsObjectList() const override { return true; }
  // A list has no properties of its own in requests.
  void GetDBFields(TDBFields&) const override {}
  void SetDBFields(const TDBFields&) override {}
  void SetChangedColumns(const TSmartColsRange& columns) override;
  void SetStoreSkipColumns(const TSmartColsRange& columns) override;
  void SetRetrieveColumns(const TRetrieveColsRange& columns) override;
  void SetRetrieveSkipColumns(const TSmartColsRange& columns) override;
  bool Assign(const TBasicDataObject& source, bool onlyChanged) override;
  bool AssignAsNew(const TBasicDataObject& source, bool onlyChanged) override;
  bool AssignValues(const TBasicDataObject& source, bool onlyChanged) override;
  void ClearValues() override;
  void CollectRetrieveColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const override;
  void CollectStoreColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const override;
  void WriteXML(std::vector<std::string>& lines, bool asDocument, bool extended) const override;
  void ReadXML(_xmlNode* record, bool storedOnly, bool inPlace) override;

  uint32_t OwnerTypeColumn() const { return FOwnerTypeColumn; }
  bool IsMixed() const { return ObjectType() == kMixedType; }

  // --- items
  virtual uint32_t Count() const { return FListItems.Count(); }
  virtual uint32_t CountNotDeleted() const;
  virtual uint32_t CountInserted() const;
  virtual uint32_t CountDeleted() const;
  virtual uint32_t CountModified() const;
  virtual uint32_t CountSelected() const;
  virtual uint32_t CountSelectedNotDeleted() const;
  virtual TSelectQuery& Query() { return *FQuery; }
  virtual TBasicDataObject* ItemAt(uint32_t index) const { return FListItems.At(index); }
  virtual TBasicDataObject* NotDeletedItemAt(uint32_t n) const;
  virtual int32_t IndexOf(const TBasicDataObject* item) const { return FListItems.IndexOf(item); }
  virtual int32_t IndexAmongNotDeleted(const TBasicDataObject* item) const;
  virtual TBasicDataObject* FindById(uint32_t id) const;
  virtual bool OwnsItems() const { return FListItems.OwnsObjects(); }
  virtual void SetOwnsItems(bool owns) { FListItems.SetOwnsObjects(owns); }
  virtual void SelectAll();
  virtual void UnselectAll();
  // A new item from the factory appended (null when the factory cannot make the type).
  virtual TBasicDataObject* AddNew();
  // Refused (answering the list's type, the item untouched) for an item of another type in a
  // typed list; otherwise the item's new index.
  virtual int32_t Add(TBasicDataObject* item);
  virtual TBasicDataObject* InsertNew(int32_t index);
  virtual int32_t Insert(TBasicDataObject* item, int32_t index);
  // Take the item out and delete it; false when it is not in the list.
  virtual bool Remove(TBasicDataObject* item);
  virtual bool Delete(uint32_t index);
  // An inserted item goes at once; any other is marked deleted.
  virtual bool MarkDeleted(TBasicDataObject* item);
  virtual void MarkAllDeleted();
  // Empties the order only; the items stay children of the list.
  virtual void Clear();
  // Takes the item out of the order only (it stays a child); false when it is not in the list.
  virtual bool ExtractItem(TBasicDataObject* item) { return FListItems.Extract(item); }
  virtual void Exchange(TBasicDataObject* a, TBasicDataObject* b);
  virtual void SwapItemValues(TBasicDataObject* a, TBasicDataObject* b);
  // The values of the earlier run move behind the later run; overlapping runs change nothing.
  virtual void MoveRange(uint32_t startA, uint32_t lengthA, uint32_t startB, uint32_t lengthB);
  virtual void ItemsChanged() {}
  // The undo-aware forms. Undo steps are recorded only under a project, which no object of this
  // program has, so they act as the plain operations (a group form answers null or false when it
  // made or took out nothing).
  virtual TBasicDataObject* AddNewWithUndo() { return AddNew(); }
  virtual TBasicDataObject* InsertNewWithUndo(int32_t index) { return InsertNew(index); }
  virtual bool ExtractWithUndo(TBasicDataObject* item) { return ExtractItem(item); }
  virtual TBasicDataObject* AddNewInUndoGroup(int32_t) { return AddNewWithUndo(); }
  virtual TBasicDataObject* InsertNewInUndoGroup(int32_t, int32_t index) { return InsertNewWithUndo(index); }
  virtual bool ExtractInUndoGroup(int32_t, TBasicDataObject* item) { return ExtractWithUndo(item); }
  // Stable: items that compare equal keep their order.
  virtual void Sort(uint32_t column);
  virtual void SortRange(uint32_t low, uint32_t high, uint32_t column);

  // --- requests (the object requests call these for a list child)
  virtual void LoadItems(uint32_t mode);
  virtual void InsertItems(const TDuplicatePolicy* policy, const uint32_t* directoryParam);
  virtual void UpdateItems(bool dismiss, const TDuplicatePolicy* policy);
  virtual void DeleteItems();
  virtual void UnlockItems();
  virtual bool ItemsLocked();

protected:
  // Writes the owner's id and type into the item's link columns.
  void LinkToOwner(TBasicDataObject& item) const;
  std::unique_ptr<TBasicDataObject> NewItemObject() const;
  bool IsSameList(const TBasicDataObject& source) const;
  // Appends a copy of every item of the other list that is not deleted.
  bool CopyItemsFrom(const TBasicDataObject& source,
                     const std::function<void(TBasicDataObject& copy, const TBasicDataObject& item)>& copyItem);

  uint32_t FOwnerTypeColumn = 0;
  CommonContainer<TBasicDataObject> FListItems;
  std::unique_ptr<TSelectQuery> FQuery;
};
