// Undoable steps on data objects and object lists, collected in groups that are undone as a whole
// (last step first) and that can make the group redoing them.
#pragma once

#include "core/objects/common_container.h"

#include <cstdint>
#include <memory>

class TBasicDataObject;

class TUndoAction {
public:
  // 0 values changed (Object is the backup of the values before), 1 item removed from the list
  // Owner, 2 item added to it (Extra is the item's index).
  enum : int8_t { kValuesChanged = 0, kItemRemoved = 1, kItemAdded = 2 };

  TUndoAction() = default;
  virtual ~TUndoAction() = default;
  virtual void Assign(const TUndoAction& other);
  // A removed item is no longer held by its list: the action frees it.
  virtual void Discard();

  int8_t Kind = kValuesChanged;
  TBasicDataObject* Object = nullptr;
  TBasicDataObject* Owner = nullptr;
  int32_t Extra = 0;
};

class TUndoGroup {
public:
  explicit TUndoGroup(int32_t tag = 0) : FTag(tag) { FActions.SetOwnsObjects(true); }
  virtual ~TUndoGroup() = default;

  virtual TUndoAction* CreateAction() const { return new TUndoAction(); }
  virtual uint32_t Count() const { return FActions.Count(); }
  virtual TUndoAction* ActionAt(uint32_t index) const { return FActions.At(index); }
  virtual void Discard();
  virtual TUndoAction* AddAction();
  // The owners undo the actions, last first.
  virtual void Undo();
  // The group that replays the steps; the caller owns it.
  virtual std::unique_ptr<TUndoGroup> CreateRedo() const;

  int32_t Tag() const { return FTag; }

private:
  int32_t FTag;
  CommonContainer<TUndoAction> FActions;
};

// What an owner does to undo one action: values put back (kind 0), a removed item put back at
// its index (kind 1), an added item taken out of the list again (kind 2).
void UndoAction(const TUndoAction& action);
