// The inventory documents list's rules.
#include "features/inventory/rules/inventory_list_rules.h"

#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_result.h"

#include <exception>

using namespace Qmdataspace;

namespace tvx::inventory {

// Maps a document kind to the list's select, column shares and caption key, and works out from the
// selected rows' kinds which actions are open. The remaining functions work on what the caller
// hands in: they relabel a loaded result, delete notes and compare currencies. Nothing is kept
// between calls except two constant width tables.
uint32_t InventorySelectOfKind(TDocumentKind kind) {
  switch (kind) {
  case dkGoodsDispatchedNote: return ToNumber(siDispatchedNotesList);
  case dkGoodsDispatchedNoteCorrection: return ToNumber(siDispatchedNoteCorrectionsList);
  case dkGoodsReceivedNote: return ToNumber(siReceivedNotesList);
  case dkGoodsReceivedNoteCorrection: return ToNumber(siReceivedNoteCorrectionsList);
  default: return 0;
  }
}

// dkNone is caught before the per-kind lookup, which would answer 0 for it.
uint32_t InventoryListSelect(TDocumentKind kind) {
  return kind == dkNone ? ToNumber(siInventoryDocumentsList) : InventorySelectOfKind(kind);
}

void ShowAcceptedAsYesNo(TSelectResult& result) {
  const std::string yes = GTL_LngStr("NUMBERS", "Yes");
  const std::string no = GTL_LngStr("NUMBERS", "No");
  for (uint32_t i = 0; i < result.RecordCount(); ++i) {
    TSelectField* field = result.RecordAt(i)->FieldBySymbol(INVENTORYDOCUMENTDATA_ACCEPTED);
    // A result without the accepted column is left as it is; a value other than 1 or -1 keeps its
    // display.
    if (!field) continue;
    if (field->Value() == "1") field->SetDisplay(yes);
    if (field->Value() == "-1") field->SetDisplay(no);
  }
}

const std::vector<double>& InventoryListWidths(TDocumentKind kind) {
  // The accepted column is wide enough for its caption.
  static const std::vector<double> dispatched{0.13, 0.14, 0.14, 0.13, 0.08, 0.08, 0.08, 0.07, 0.15};
  // Each table adds up to 1, so a changed share must be balanced by another.
  static const std::vector<double> others{0.16, 0.16, 0.27, 0.27, 0.14};
  return kind == dkGoodsDispatchedNote || kind == dkGoodsDispatchedNoteCorrection ? dispatched : others;
}

const char* InventoryListCaptionKey(TDocumentKind kind) {
  switch (kind) {
  case dkGoodsDispatchedNote: return "CaptionGDN";
  case dkGoodsDispatchedNoteCorrection: return "CaptionGDNCrt";
  case dkGoodsReceivedNote: return "CaptionGRN";
  case dkGoodsReceivedNoteCorrection: return "CaptionGRNCrt";
  default: return "Caption";
  }
}

TInventoryListActions InventoryListActions(const std::vector<TDocumentKind>& selectedKinds) {
  TInventoryListActions actions;
  const bool one = selectedKinds.size() == 1;
  actions.Clone = one;
  actions.Correct =
      one && (selectedKinds.front() == dkGoodsDispatchedNote || selectedKinds.front() == dkGoodsReceivedNote);
  actions.Print = !selectedKinds.empty();
  actions.Draw = !selectedKinds.empty();
  // One unsuitable row is enough to clear Draw: 18 with 19 keeps it, 18 with 20 loses it.
  for (const TDocumentKind kind : selectedKinds)
    if (kind != dkGoodsDispatchedNote && kind != dkGoodsDispatchedNoteCorrection) actions.Draw = false;
  return actions;
}

void DeleteListedNotes(const std::vector<TListedNote>& notes, const std::function<void()>& after) {
  std::exception_ptr failure;
  try {
    for (const TListedNote& note : notes) DeleteDataObjects(note.ObjectType, {note.Id}, 1);
  } catch (...) {
    // The first failure ends the loop: earlier deletions stay and later notes are not requested.
    // It is held here so that the callback can run first.
    failure = std::current_exception();
  }
  // Runs outside the try, so an exception thrown by the callback itself replaces the held failure.
  if (after) after();
  if (failure) std::rethrow_exception(failure);
}

bool NotesShareCurrency(const std::vector<const TGoodsDispatchedNote*>& notes) {
  uint32_t currency = 0;
  for (const TGoodsDispatchedNote* note : notes) {
    if (!note || !note->Data()) continue;
    const uint32_t own = note->Data()->BaseCurrency.Value();
    // Zero means no currency met yet. Currencies 1, 1, 2 fail at the third note; an empty list
    // passes.
    if (currency != 0 && own != currency) return false;
    currency = own;
  }
  return true;
}

} // namespace tvx::inventory
