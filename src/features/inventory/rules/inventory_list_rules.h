// The inventory documents list's rules without Qt: the select and the columns of a chosen kind
// (and the select of a kind's documents, which the picker lists too), the caption key, which
// actions the selected rows' kinds allow, the deletion row by row, and whether notes can make one
// invoice together.
#pragma once

#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Qmdataspace {
class TGoodsDispatchedNote;
} // namespace Qmdataspace

class TSelectResult;

namespace tvx::inventory {

inline constexpr const char* kInventoryListSection = "INVENTORYDOCUMENTSLISTWND";

// The select of the inventory documents of a kind (83, 85, 84, 86 for 18 to 21); 0 for another.
uint32_t InventorySelectOfKind(Qmdataspace::TDocumentKind kind);
// The select of the kind chosen in the type frame: dkNone (all kinds) 82, 18 83, 19 85, 20 84, 21 86;
// any other 0.
uint32_t InventoryListSelect(Qmdataspace::TDocumentKind kind);
// The shown columns' shares of the list's width: nine for the dispatched notes and their
// corrections (with the amounts and the currency), five for the others.
const std::vector<double>& InventoryListWidths(Qmdataspace::TDocumentKind kind);
// The caption's key for the chosen kind.
const char* InventoryListCaptionKey(Qmdataspace::TDocumentKind kind);
// The accepted column keeps its number (drawn as a box, sorted) and reads the language's yes (1)
// or no (-1).
void ShowAcceptedAsYesNo(TSelectResult& result);

// What the kinds of the selected rows allow.
struct TInventoryListActions {
  bool Clone = false;   // one row
  bool Correct = false; // one row of a note (18 or 20), not of a correction
  bool Draw = false;    // every row a dispatched note or its correction
  bool Print = false;   // any row
};
TInventoryListActions InventoryListActions(const std::vector<Qmdataspace::TDocumentKind>& selectedKinds);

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
