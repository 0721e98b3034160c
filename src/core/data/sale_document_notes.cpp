// Sale documents made from goods dispatched notes, and notes made from sale documents.
#include "core/basics/ascii_text.h"
#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"

#include <string>
#include <unordered_map>

namespace Qmdataspace {

namespace {

// Turns goods dispatched notes into sale document content and back. A fill carries over the header
// data, and the copy and merge paths both start from it before they bring in lines through
// AppendLineCopy. The merge also keeps an index of lines by product name, so equal products end up
// in one line with a summed quantity. Notes and lines marked deleted are passed over.
void CopyParty(TCustomer* target, const TCustomer* source) {
  if (target && source) target->AssignAsNew(*source, /*onlyChanged=*/false);
}

// A single filled field among name, address and tax id is enough to count as not blank; a missing
// party counts as blank.
bool WhollyBlank(const TCustomer* party) {
  return !party || (party->Name.IsBlank() && party->Address.IsBlank() && party->Nip.IsBlank());
}

// The product name as the merge compares it: trimmed, in lower case.
std::string MergeKey(const TStockManagingRecordBase& line) {
  return line.Product() ? std::string(TrimControl(line.Product()->Name.AsLowerCase())) : std::string();
}

const TStockManagingRecordBase* LineAt(const TBasicObjectList& lines, uint32_t index) {
  return dynamic_cast<const TStockManagingRecordBase*>(lines.ItemAt(index));
}

} // namespace

void TSaleDocument::FillFromGoodsDispatchedNote(const TGoodsDispatchedNote& note) {
  CopyParty(Seller(), note.Seller());
  CopyParty(Purchaser(), note.Purchaser());
  if (Data() && note.Data()) Data()->BaseCurrency.SetValue(note.Data()->BaseCurrency.Value());
  TBasicInvoiceData* part = InvoiceData();
  // Without an invoice part the parties and the currency are already taken over, and only the rest
  // is skipped.
  if (!part) return;
  if (const TGoodsDispatchedNoteData* noteData = note.NoteData()) {
    part->CalcMode.SetValue(noteData->CalcMode.Value());
    part->DiscountType.SetValue(noteData->DiscountType.Value());
    part->Discount.SetValue(noteData->Discount.Value());
  }
  // The source and the order are overwritten on every fill, with 0 where the note lacks the part
  // that holds the value, so nothing from an earlier note remains.
  part->SourceId.SetValue(note.Id());
  part->SourceKind.SetValue(note.Data() ? note.Data()->DocumentType.Value() : 0);
  part->OrderMode.SetValue(0);
  part->OrderId.SetValue(note.InventoryData() ? note.InventoryData()->OrderId.Value() : 0);
}

uint32_t TSaleDocument::CopyGoodsDispatchedNote(const TGoodsDispatchedNote& note) {
  FillFromGoodsDispatchedNote(note);
  const TGoodsDispatchedNoteRecordsList* source = note.Records();
  // The header has been filled by this point, so a result of 0 doesn't mean that the document is
  // unchanged.
  if (!source || !Lines()) return 0;
  uint32_t copied = 0;
  for (uint32_t i = 0; i < source->Count(); ++i) {
    const TStockManagingRecordBase* line = LineAt(*source, i);
    if (line && !line->Deleted() && AppendLineCopy(*Lines(), *line)) ++copied;
  }
  return copied;
}

void TSaleDocument::MergeGoodsDispatchedNotes(const TGoodsDispatchedNotesList& notes) {
  // The first line of each product name among this document's lines not marked deleted.
  std::unordered_map<std::string, TStockManagingRecordBase*> byName;
  if (Lines())
    for (uint32_t i = 0; i < Lines()->Count(); ++i)
      if (auto* line = dynamic_cast<TStockManagingRecordBase*>(Lines()->ItemAt(i)); line && !line->Deleted())
        byName.emplace(MergeKey(*line), line);

  bool first = true;
  for (uint32_t n = 0; n < notes.Count(); ++n) {
    const TGoodsDispatchedNote* note = notes.Item(n);
    if (!note || note->Deleted()) continue;
    // A later fill replaces the whole header, not just the blank party. If the first note has no
    // purchaser and the second has one, the currency, discount, source and order come from the
    // second as well.
    if (first || WhollyBlank(Seller()) || WhollyBlank(Purchaser())) FillFromGoodsDispatchedNote(*note);
    // Cleared only after the skip above, so a deleted note at the front doesn't use up the first
    // turn.
    first = false;
    const TGoodsDispatchedNoteRecordsList* source = note->Records();
    if (!source || !Lines()) continue;
    for (uint32_t i = 0; i < source->Count(); ++i) {
      const TStockManagingRecordBase* line = LineAt(*source, i);
      if (!line || line->Deleted()) continue;
      // " Grain" and "grain" give the same key, so 10 in one note and 5 in another become one line
      // of 15. Only the quantity changes; the price and the rate stay those of the line found.
      const std::string key = MergeKey(*line);
      if (auto found = byName.find(key); found != byName.end()) {
        TProductQuantity* quantity = found->second->QuantityPart();
        if (quantity && line->QuantityPart())
          quantity->Value.SetValue(quantity->Value.Value() + line->QuantityPart()->Value.Value());
        continue;
      }
      // The new copy is indexed at once, so a later line of the same name adds to it, even within
      // the same note.
      if (TStockManagingRecordBase* copy = AppendLineCopy(*Lines(), *line)) byName.emplace(key, copy);
    }
  }
}

uint32_t TSaleDocument::FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const {
  // The copy runs from Seller and Purchaser directly, not from the selling and buying parties, so
  // the note keeps the document's own layout of the two.
  CopyParty(note.Seller(), Seller());
  CopyParty(note.Purchaser(), Purchaser());
  return FillNoteFromDocument(note, *this);
}

} // namespace Qmdataspace
