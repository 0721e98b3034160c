// Undo actions and groups.
#include "core/objects/undo_group.h"

#include "core/objects/data_object.h"
#include "core/objects/object_list.h"

// Copies the pointers, not what they point to, so both actions then name the same object and
// owner.
void TUndoAction::Assign(const TUndoAction& other) {
  Kind = other.Kind;
  Object = other.Object;
  Owner = other.Owner;
  Extra = other.Extra;
}

void TUndoAction::Discard() {
  if (Kind != kItemRemoved || !Object) return;
  // Detached before the delete, so that the parent keeps no pointer to freed memory.
  if (TBasicDataObject* parent = Object->Parent()) parent->RemoveChild(Object);
  delete Object;
  // Makes a second Discard of this action do nothing.
  Object = nullptr;
}

void TUndoGroup::Discard() {
  for (uint32_t i = 0; i < Count(); ++i) ActionAt(i)->Discard();
}

TUndoAction* TUndoGroup::AddAction() {
  TUndoAction* action = CreateAction();
  FActions.Add(action);
  return action;
}

void TUndoGroup::Undo() {
  for (uint32_t n = Count(); n-- > 0;) UndoAction(*ActionAt(n));
}

// Call it before Undo, while the owners still hold the values to redo. The steps are stored
// backwards because the new group's Undo also runs backwards: A, B, C become C, B, A and are
// replayed as A, B, C.
std::unique_ptr<TUndoGroup> TUndoGroup::CreateRedo() const {
  auto redo = std::make_unique<TUndoGroup>(FTag);
  for (uint32_t n = Count(); n-- > 0;) {
    TUndoAction* action = redo->AddAction();
    action->Assign(*ActionAt(n));
    switch (action->Kind) {
    case TUndoAction::kValuesChanged:
      // The owner's current values, to be put back by the redo.
      action->Object = action->Owner ? action->Owner->Clone().release() : nullptr;
      break;
    // The kinds swap because UndoAction takes out an "added" item and puts back a "removed" one;
    // Extra keeps the index for that.
    case TUndoAction::kItemRemoved: action->Kind = TUndoAction::kItemAdded; break;
    case TUndoAction::kItemAdded: action->Kind = TUndoAction::kItemRemoved; break;
    default: break;
    }
  }
  return redo;
}

void UndoAction(const TUndoAction& action) {
  if (!action.Owner) return;
  auto* list = dynamic_cast<TBasicObjectList*>(action.Owner);
  switch (action.Kind) {
  case TUndoAction::kValuesChanged:
    if (action.Object) action.Owner->AssignValues(*action.Object, false);
    break;
  case TUndoAction::kItemRemoved:
    // An item already in the list is not inserted a second time.
    if (list && action.Object && list->IndexOf(action.Object) < 0) list->Insert(action.Object, action.Extra);
    break;
  case TUndoAction::kItemAdded:
    if (list && action.Object) list->ExtractItem(action.Object);
    break;
  default: break;
  }
}
