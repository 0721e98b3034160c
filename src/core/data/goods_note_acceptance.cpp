// Accepting a goods note.
#include "core/data/goods_note_acceptance.h"

#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/objects/object_requests.h"

namespace Qmdataspace {

namespace {

constexpr uint32_t kLimitedHistory = 2;

// Every column of the object and its parts goes to the store.
void MarkAllChanged(TBasicDataObject& object) {
  TSmartColsRange all;
  all.Include(0);
  object.SetChangedColumns(all);
}

void Store(TBasicDataObject& object) {
  MarkAllChanged(object);
  if (object.Id() == 0)
    InsertObject(object);
  else
    UpdateObject(object);
}

// The accepted flag of the note as the store holds it; false for a part never stored.
bool StoredAsAccepted(const TInventoryDocumentData& part) {
  if (part.Id() == 0) return false;
  TInventoryDocumentData stored;
  stored.SetId(part.Id());
  LoadObject(stored);
  return stored.Accepted.Value();
}

} // namespace

uint32_t StockHistoryLimit(const TMySettings& settings) {
  return settings.InventoryHistoryMode() == kLimitedHistory ? settings.InventoryHistoryItemLimit() : 0;
}

TAcceptResult AcceptInventoryDocument(TInventoryDocument& note, uint32_t historyLimit) {
  TInventoryDocumentData* part = note.InventoryData();
  auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(note.Lines());
  if (!part || !lines || !note.Data()) return TAcceptResult::NotANote;
  const TDocumentKind kind = DocumentKindOf(note.Data()->DocumentType.Value());
  if (!IsInventoryDocumentKind(kind)) return TAcceptResult::NotANote;
  if (part->Accepted.Value() || StoredAsAccepted(*part)) return TAcceptResult::AlreadyAccepted;

  // Every line learns its stock item; only a dispatch must fit the stock.
  const bool receive = kind == dkGoodsReceivedNote || kind == dkGoodsReceivedNoteCorrection;
  lines->RefreshStockInfo();
  if (!receive && !lines->CheckStockAvailability()) return TAcceptResult::StockShort;

  Store(note);
  part->Accepted.SetValue(true);
  try {
    Store(*part);
  } catch (...) {
    part->Accepted.SetValue(false);
    throw;
  }
  try {
    lines->ApplyToStock(receive, historyLimit);
  } catch (...) {
    part->Accepted.SetValue(false);
    try {
      Store(*part);
    } catch (...) {
      // The booking's failure is the one the caller hears of.
    }
    throw;
  }
  return TAcceptResult::Accepted;
}

} // namespace Qmdataspace
