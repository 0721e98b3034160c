// The inventory documents list's rules without Qt: the select and the columns of a chosen kind,
// the caption key, which actions the selected rows' kinds allow, the deletion row by row, and
// whether notes can make one invoice together.
#pragma once

#include "objects/object_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Qmdataspace {
class TGoodsDispatchedNote;
} // namespace Qmdataspace

namespace tvx::inventory {

inline constexpr const char* kInventoryListSection = "INVENTORYDOCUMENTSLISTWND";

// The select of the kind chosen in the type frame: 0 (all kinds) 82, 18 83, 19 85, 20 84, 21 86;
// any other 0.
uint32_t InventoryListSelect(uint32_t kind);
// The shown columns' shares of the list's width: nine for the dispatched notes and their
// corrections (with the amounts and the currency), five for the others.
const std::vector<double>& InventoryListWidths(uint32_t kind);
// The caption's key for the chosen kind.
const char* InventoryListCaptionKey(uint32_t kind);

// What the kinds of the selected rows allow.
struct TInventoryListActions {
  bool Clone = false;   // one row
  bool Correct = false; // one row of a note (18 or 20), not of a correction
  bool Draw = false;    // every row a dispatched note or its correction
  bool Print = false;   // any row
};
TInventoryListActions InventoryListActions(const std::vector<uint32_t>& selectedKinds);

// A listed note: its object type and id.
struct TListedNote {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
};
// Deletes each note by its own request, in order; `after` runs whatever happens (the list reloads
// and the storage file is written also when a request fails), then a failure passes on.
void DeleteListedNotes(const std::vector<TListedNote>& notes, const std::function<void()>& after);

// All the notes are in one base currency (an invoice from them keeps one currency).
bool NotesShareCurrency(const std::vector<const Qmdataspace::TGoodsDispatchedNote*>& notes);

} // namespace tvx::inventory
