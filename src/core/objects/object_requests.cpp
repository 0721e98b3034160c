// Data object requests and the undo journal that makes a tree store all or nothing.
#include "core/objects/object_requests.h"

#include "core/base/locale_conv.h"
#include "core/base/text_split.h"
#include "core/basics/ascii_text.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/request_actions.h"

#include <algorithm>
#include <memory>

namespace {

std::string Dec(uint32_t value) { return std::to_string(value); }

// What one top-level store or update did, so that a failure can take it back: the objects it
// inserted (with the ids they had before), the stored state of the objects it updated, and the
// deletions it postponed until everything else succeeded.
struct TJournal {
  // A new object keeps the id from before the store in OldId, because InsertObject overwrites it
  // with the stored one and a failed call has to hand the old value back. Object is a plain
  // pointer, so the objects must outlive the journal.
  struct TInserted {
    TBasicDataObject* Object;
    uint32_t OldId;
  };
  std::vector<TInserted> Inserted;
  // Each entry is a separate copy read from the store just before an update, not the caller's
  // object, which by then carries the new values.
  std::vector<std::unique_ptr<TBasicDataObject>> Before;
  std::vector<std::pair<TObjectType, uint32_t>> PendingDeletes;
};
// Points at the journal on the stack of the outermost Journaled call and is null outside of one.
// Journaled must clear it on both ways out, or the next request would write into a dead frame.
TJournal* gJournal = nullptr;

void SendDeletes(const std::vector<std::pair<TObjectType, uint32_t>>& deletes) {
  for (const auto& [type, id] : deletes) DeleteDataObjects(type, {id}, 1);
}

// Undoes the steps as far as possible: each one has its own catch, so a step that fails doesn't
// stop the rest and the caller still gets the first error. Updates are put back newest first, so
// an object updated twice ends with its oldest remembered values.
void RollBack(TJournal& journal) {
  for (auto it = journal.Before.rbegin(); it != journal.Before.rend(); ++it) {
    try {
      TSmartColsRange all;
      // Column 0 stands for every column, so the whole remembered state is written back and not
      // just the columns that had changed.
      all.Include(0);
      (*it)->SetChangedColumns(all);
      ObjectServer().DirectUpdate(**it, nullptr);
    } catch (...) {
    }
  }
  // Reverse order takes list items away first, then their owner, then the plain children that were
  // stored before it.
  for (auto it = journal.Inserted.rbegin(); it != journal.Inserted.rend(); ++it) {
    try {
      DeleteDataObjects(it->Object->ObjectType(), {it->Object->Id()}, 1);
    } catch (...) {
    }
    // The old id comes back only after the delete, which needs the stored id to name the object.
    it->Object->SetId(it->OldId);
  }
}

// Runs `work` under a journal; only the outermost call owns it.
template <typename F>
void Journaled(F&& work) {
  // A nested call just adds to the open journal. Its exception passes through to the outermost
  // call, which undoes the whole tree.
  if (gJournal) {
    work();
    return;
  }
  TJournal journal;
  gJournal = &journal;
  try {
    work();
    gJournal = nullptr;
  } catch (...) {
    // The journal is closed before the rollback, so nothing done while undoing can be recorded in
    // it.
    gJournal = nullptr;
    RollBack(journal);
    throw;
  }
  // Reached only when all the work succeeded. After a failure the postponed deletes vanish with
  // the journal and those objects stay stored.
  SendDeletes(journal.PendingDeletes);
}

// Must run before the update is sent, since afterwards the store would answer the new values. The
// copy has no parts because each child that is updated remembers its own state.
void RememberStoredState(const TBasicDataObject& object) {
  if (!gJournal) return;
  std::unique_ptr<TBasicDataObject> before = CreateDataObject(object.ObjectType(), /*withoutParts=*/true);
  if (!before) return;
  before->SetId(object.Id());
  try {
    ObjectServer().DirectRetrieve(*before);
  } catch (...) {
    return; // nothing stored to put back; the update itself will fail
  }
  gJournal->Before.push_back(std::move(before));
}

TBasicObjectList* AsList(TBasicDataObject* child) {
  return child->IsObjectList() ? dynamic_cast<TBasicObjectList*>(child) : nullptr;
}

// Reads the child's id from the parent's property named by the child's LinkId, so the parent's
// values must be current first. A parent without such a property gives 0.
uint32_t LinkedId(const TBasicDataObject& parent, const TBasicDataObject& child) {
  const TObjectProperty* link = parent.PropertyById(child.LinkId());
  return link ? static_cast<uint32_t>(StrToIntSafe(link->AsText())) : 0;
}

// Joins the answer lines with CR LF between them and none at the end, so a one-line answer comes
// back bare and can be compared or converted directly. An empty answer gives an empty text.
std::string SendForText(const TRequestItems& items) {
  const std::vector<std::string> lines = ObjectServer().SendForLines(items);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

} // namespace

bool UseBatch() { return false; }

bool AnswerMeansLocked(const std::vector<std::string>& lines) {
  // The lines are joined without a separator before trimming. {" no "} gives "no" and means free,
  // while an empty answer gives "" and counts as locked.
  std::string text;
  for (const std::string& line : lines) text += line;
  return LowerAscii(TrimAsciiBlanks(text)) != "no";
}

TRequestItems BuildInsertRequest(const TBasicDataObject& object, const TDuplicatePolicy* policy,
                                 const uint32_t* directoryParam) {
  TBasicDataObject::TDBFields fields;
  object.GetDBFields(fields);
  TRequestItems items = {{"action", Dec(raStoreNewObject)}, {"objecttype", Dec(ToNumber(object.ObjectType()))}};
  if (policy) {
    items.emplace_back("duplicates", std::to_string(ToNumber(policy->Mode)));
    items.emplace_back("duplicationparam", std::to_string(ToNumber(policy->Scope)));
    // The changed columns limit only the list of columns compared for duplicates; the values of
    // all fields are still sent below. With fields 4021, 4022 and 4023 and only 4023 changed, this
    // item is "4023".
    const bool all = object.ChangedColumns().Contains(0);
    std::string columns;
    for (const auto& field : fields) {
      if (!all && !object.ChangedColumns().Contains(field.Column)) continue;
      if (!columns.empty()) columns += ';';
      columns += Dec(field.Column);
    }
    items.emplace_back("duplicationcolumns", columns);
  }
  // The pointer tells an absent parameter from a given 0; the first item is a bare flag with an
  // empty value.
  if (directoryParam) {
    items.emplace_back("savetodictionary", "");
    items.emplace_back("dictsaveparam", Dec(*directoryParam));
  }
  for (const auto& field : fields) items.emplace_back(Dec(field.Column), field.Value);
  return items;
}

TRequestItems BuildUpdateRequest(const TBasicDataObject& object, bool dismiss, const TDuplicatePolicy* policy) {
  TBasicDataObject::TDBFields fields;
  object.GetDBFields(fields);
  TRequestItems items = {
      {"action", Dec(raUpdateObject)}, {"objecttype", Dec(ToNumber(object.ObjectType()))}, {"id", Dec(object.Id())}};
  if (policy) {
    items.emplace_back("duplicates", std::to_string(ToNumber(policy->Mode)));
    items.emplace_back("duplicationparam", std::to_string(ToNumber(policy->Scope)));
  }
  if (dismiss) items.emplace_back("dismiss", "");
  const TSmartColsRange& changed = object.ChangedColumns();
  for (const auto& field : fields) {
    // A column goes out if it is changed, or if 0 marks all as changed, and if it isn't in the
    // skip set. With {0} changed and 4022 skipped, 4021 and 4023 remain; an empty changed set
    // leaves only the leading items.
    if (!changed.Contains(0) && !changed.Contains(field.Column)) continue;
    if (object.StoreSkipColumns().Contains(field.Column)) continue;
    items.emplace_back(Dec(field.Column), field.Value);
  }
  return items;
}

uint32_t InsertObject(TBasicDataObject& object, const TDuplicatePolicy* policy, const uint32_t* directoryParam) {
  if (TBasicObjectList* list = AsList(&object)) {
    Journaled([&] { list->InsertItems(policy, directoryParam); });
    return object.Id();
  }
  Journaled([&] {
    for (uint32_t i = 0; i < object.ChildCount(); ++i) {
      TBasicDataObject* child = object.ChildAt(i);
      // Lists wait until the object has an id. Referential children are not stored here, and the
      // parent's link to them stays as it is.
      if (child->IsObjectList() || child->Referential()) continue;
      const uint32_t id = InsertObject(*child);
      // The link has to be set before the object itself is sent, so that its stored row already
      // points to the child.
      if (TObjectProperty* link = object.PropertyById(child->LinkId())) link->SetAsText(Dec(id));
    }
    const uint32_t oldId = object.Id();
    // Updating the duplicates, the answer may name a stored duplicate that took the values instead.
    const bool mayAnswerDuplicate = gJournal && policy && policy->Mode == dmUpdateDuplicates;
    // The count is asked only when a duplicate may answer, as it costs an extra request before and
    // after the insert.
    const int32_t countBefore = mayAnswerDuplicate ? GetDataObjectCount(object.ObjectType()) : 0;
    uint32_t id;
    if (object.PropertyCount() > 0) {
      id = ObjectServer().DirectInsert(object, policy, directoryParam);
    } else {
      const std::vector<std::string> lines =
          ObjectServer().SendForLines(BuildInsertRequest(object, policy, directoryParam));
      if (lines.empty() || lines[0].find('=') == std::string::npos) object.ThrowInvalidReply();
      const std::string value = GetPairValue(lines[0]);
      // Only a pure number is taken as the id: "id=17" gives 17, while "id=x" or a line without
      // "=" raises the invalid reply error.
      if (value.empty() || !std::all_of(value.begin(), value.end(), IsAsciiDigit)) object.ThrowInvalidReply();
      id = static_cast<uint32_t>(std::stoul(value));
    }
    object.SetId(id);
    // If the count stays at 7, an existing duplicate took the values, and recording it would make
    // a rollback delete an object this call didn't create. If it goes to 8, the object is new and
    // is recorded.
    const bool stored = !mayAnswerDuplicate || GetDataObjectCount(object.ObjectType()) > countBefore;
    if (gJournal && stored) gJournal->Inserted.push_back({&object, oldId});
    // Lists come last because their items carry the owner's new id. The owner is already in the
    // journal, so a failing list removes it too.
    for (uint32_t i = 0; i < object.ChildCount(); ++i)
      if (TBasicObjectList* list = AsList(object.ChildAt(i))) InsertObject(*list);
  });
  return object.Id();
}

void UpdateObject(TBasicDataObject& object, bool dismiss, const TDuplicatePolicy* policy) {
  if (TBasicObjectList* list = AsList(&object)) {
    Journaled([&] { list->UpdateItems(dismiss, policy); });
    return;
  }
  if (object.Referential()) return;
  Journaled([&] {
    if (object.PropertyCount() > 0) {
      RememberStoredState(object);
      ObjectServer().DirectUpdate(object, policy);
    } else {
      ObjectServer().SendForLines(BuildUpdateRequest(object, dismiss, policy));
    }
    for (uint32_t i = 0; i < object.ChildCount(); ++i) {
      TBasicDataObject* child = object.ChildAt(i);
      if (child->IsObjectList() || child->Referential()) continue;
      // The link property may have changed, so the child takes its id from the parent again before
      // it is updated.
      child->SetId(LinkedId(object, *child));
      UpdateObject(*child, true, nullptr);
    }
    for (uint32_t i = 0; i < object.ChildCount(); ++i)
      if (TBasicObjectList* list = AsList(object.ChildAt(i))) UpdateObject(*list, true, nullptr);
  });
}

void LoadObject(TBasicDataObject& object, uint32_t mode) {
  if (TBasicObjectList* list = AsList(&object)) {
    list->LoadItems(mode);
    return;
  }
  if (object.PropertyCount() > 0) {
    ObjectServer().DirectRetrieve(object);
  } else {
    TRequestItems items = {{"action", Dec(raFetchObject)},
                           {"objecttype", Dec(ToNumber(object.ObjectType()))},
                           {"mode", Dec(mode)},
                           {"id", Dec(object.Id())}};
    const TRetrieveColsRange& retrieve = object.RetrieveColumns();
    // The columns item is sent only when the choice is narrowed, by a retrieve set without 0 or by
    // any skipped column. Otherwise the request names no columns.
    if ((!retrieve.IsEmpty() && !retrieve.Contains(0)) || !object.RetrieveSkipColumns().IsEmpty()) {
      std::vector<uint32_t> columns;
      std::vector<TObjectType> types;
      object.CollectRetrieveColumns(columns, types);
      std::string text;
      std::vector<uint32_t> seen;
      for (uint32_t column : columns) {
        // A column that was collected twice is sent once, at its first place: 4021, 4023, 4021
        // becomes "4021;4023".
        if (std::find(seen.begin(), seen.end(), column) != seen.end()) continue;
        seen.push_back(column);
        if (!text.empty()) text += ';';
        text += Dec(column);
      }
      items.emplace_back("columns", text);
    }
    if (!object.ReadReplyXMLText(SendForText(items))) object.ThrowInvalidReply();
  }
  // The children's ids come from link properties that the load above has just filled, so this
  // can't move before it. Referential children are loaded too, unlike in a store.
  for (uint32_t i = 0; i < object.ChildCount(); ++i) {
    TBasicDataObject* child = object.ChildAt(i);
    if (!child->IsObjectList()) child->SetId(LinkedId(object, *child));
  }
  for (uint32_t i = 0; i < object.ChildCount(); ++i) LoadObject(*object.ChildAt(i), mode);
}

void DeleteObject(const TBasicDataObject& object) {
  if (object.IsObjectList()) {
    if (auto* list = dynamic_cast<TBasicObjectList*>(const_cast<TBasicDataObject*>(&object))) list->DeleteItems();
    return;
  }
  if (object.Referential()) return;
  // Inside a store or update the delete only waits in the journal, because a delete already sent
  // could not be rolled back.
  if (gJournal) {
    gJournal->PendingDeletes.emplace_back(object.ObjectType(), object.Id());
    return;
  }
  DeleteDataObjects(object.ObjectType(), {object.Id()}, 1);
}

void UnlockObject(const TBasicDataObject& object) {
  if (object.IsObjectList()) {
    if (auto* list = dynamic_cast<TBasicObjectList*>(const_cast<TBasicDataObject*>(&object))) list->UnlockItems();
    return;
  }
  // Sent for referential objects as well, and the answer is not looked at. The walk then goes
  // through all children and lists.
  SendForText(
      {{"action", Dec(raUnlockObject)}, {"objecttype", Dec(ToNumber(object.ObjectType()))}, {"id", Dec(object.Id())}});
  for (uint32_t i = 0; i < object.ChildCount(); ++i) UnlockObject(*object.ChildAt(i));
}

bool IsObjectLocked(const TBasicDataObject& object) {
  if (object.IsObjectList()) {
    auto* list = dynamic_cast<TBasicObjectList*>(const_cast<TBasicDataObject*>(&object));
    return list && list->ItemsLocked();
  }
  // A referential object counts as free without asking. For others only the object itself is
  // tested, not its children.
  if (object.Referential()) return false;
  return AnswerMeansLocked(ObjectServer().SendForLines({{"action", Dec(raIsObjectLocked)},
                                                        {"objecttype", Dec(ToNumber(object.ObjectType()))},
                                                        {"id", Dec(object.Id())}}));
}

void DeleteDataObjects(TObjectType objectType, const std::vector<uint32_t>& ids, uint32_t count) {
  std::string text;
  // Stops at the smaller of count and the number of ids: 3, 8, 12, 20 with count 3 gives "3;8;12".
  for (uint32_t i = 0; i < count && i < ids.size(); ++i) {
    if (i) text += ';';
    text += Dec(ids[i]);
  }
  SendForText({{"action", Dec(raDeleteObjects)}, {"objecttype", Dec(ToNumber(objectType))}, {"id", text}});
}

int32_t GetDataObjectCount(TObjectType objectType, const uint32_t* directoryParam) {
  TRequestItems items = {{"action", Dec(raCountObjects)}, {"objecttype", Dec(ToNumber(objectType))}};
  if (directoryParam) items.emplace_back("dictsaveparam", Dec(*directoryParam));
  return StrToIntSafe(SendForText(items));
}

bool DataObjectExists(TObjectType objectType, uint32_t id) {
  // The answer is compared untrimmed in any case, so everything but a plain "yes", an empty answer
  // included, means that the object doesn't exist.
  return LowerAscii(SendForText(
             {{"action", Dec(raObjectExists)}, {"objecttype", Dec(ToNumber(objectType))}, {"id", Dec(id)}})) == "yes";
}
