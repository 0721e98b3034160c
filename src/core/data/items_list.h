// TItemsListBase: an object list bound at compile time to one record class, its object type and
// the numbered select that fills it, with typed forms of the list operations that give an item.
#pragma once

#include "core/objects/object_list.h"

#include <cstdint>

// The template stands outside the data classes' namespace; its record argument is inside it
// (TItemsListBase<Qmdataspace::TPayment, 59, 65>).
template <class T, TObjectType ItemType, uint32_t SelectId>
class TItemsListBase : public TBasicObjectList {
public:
  static constexpr TObjectType kItemType = ItemType;
  static constexpr uint32_t kSelectId = SelectId;

  // `linkId` is the item property that holds the owner's id, `ownerTypeColumn` the one that holds
  // its object type (0 for none). Without an owner the list belongs to whoever made it.
  TItemsListBase(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
      : TBasicObjectList(ItemType, owner, linkId, ownerTypeColumn) {
    Query().SetObjectType(SelectId);
  }
  ~TItemsListBase() override = default;

  // Each gives the base operation's result as a T, or null when there is none or it is not a T.
  virtual T* Item(uint32_t index) const { return index < Count() ? AsItem(ItemAt(index)) : nullptr; }
  virtual T* NotDeletedItem(uint32_t index) const { return AsItem(NotDeletedItemAt(index)); }
  virtual T* NewItem() { return AsItem(AddNew()); }
  virtual T* NewItemWithUndo() { return AsItem(AddNewWithUndo()); }
  virtual T* NewItemInUndoGroup(int32_t undoGroup) { return AsItem(AddNewInUndoGroup(undoGroup)); }
  virtual T* InsertNewItem(int32_t index) { return AsItem(InsertNew(index)); }
  virtual T* InsertNewItemWithUndo(int32_t index) { return AsItem(InsertNewWithUndo(index)); }
  virtual T* InsertNewItemInUndoGroup(int32_t index, int32_t undoGroup) {
    return AsItem(InsertNewInUndoGroup(undoGroup, index));
  }
  virtual T* ItemById(uint32_t id) const { return AsItem(FindById(id)); }

private:
  static T* AsItem(TBasicDataObject* object) { return dynamic_cast<T*>(object); }
};
