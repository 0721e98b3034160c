// The product card's stock changes.
#include "features/products/rules/stock_logic.h"

#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"

namespace tvx::products {

using Qmdataspace::TStockItem;

namespace {

// The store's load for editing.
constexpr uint32_t kLoadStockForEditing = 1;

// Only the id is set before the load. A load with kLoadStockForEditing has to end in
// CommitStockChange or CancelStockChange, which unlock the item.
std::unique_ptr<TStockItem> StoredItem(uint32_t stockItemId, uint32_t mode) {
  auto item = std::make_unique<TStockItem>();
  item->SetId(stockItemId);
  LoadObject(*item, mode);
  return item;
}

// The value with its kind and decimals (the two quantities stay parts of their own owners).
void CopyQuantity(const Qmdataspace::TProductQuantity& from, Qmdataspace::TProductQuantity& to) {
  to.Decimal.SetValue(from.Decimal.Value());
  to.Value.SetValue(from.Value.Value());
  to.Digits.SetValue(from.Digits.Value());
}

} // namespace

uint32_t AddProductToStock(uint32_t productId) {
  TStockItem item;
  item.ProductLink.SetValue(productId);
  item.Quantity()->Value.SetValue(0);
  return InsertObject(item);
}

void RemoveProductFromStock(uint32_t stockItemId) {
  TStockItem item;
  item.SetId(stockItemId);
  DeleteObject(item);
}

std::string StockQuantityText(uint32_t stockItemId) {
  const std::unique_ptr<TStockItem> item = StoredItem(stockItemId, /*mode=*/0);
  return item->Quantity() ? item->Quantity()->ToText() : std::string();
}

TStockChange BeginStockChange(uint32_t stockItemId) {
  TStockChange change;
  change.Item = StoredItem(stockItemId, kLoadStockForEditing);
  // Stored events never change: only the new one and the trimmed ones are written.
  Qmdataspace::TStockItemEventsList& events = *change.Item->Events();
  for (uint32_t e = 0; e < events.Count(); ++e) events.ItemAt(e)->SetModified(false);
  // Added after the loop above, which would otherwise clear the new event's modified flag along
  // with those of the stored ones.
  change.Event = events.NewItem();
  change.Event->SetInserted(true);
  // The event starts from the item's quantity; the editor adds the change to it, and
  // CommitStockChange copies the result back to the item.
  CopyQuantity(*change.Item->Quantity(), *change.Event->UpdatedQuantity());
  change.Event->Change()->Value.SetValue(0);
  return change;
}

std::string CommitStockChange(TStockChange& change, uint32_t historyLimit) {
  TStockItem& item = *change.Item;
  CopyQuantity(*change.Event->UpdatedQuantity(), *item.Quantity());
  // Trimming comes before the update, so the dropped events and the new one go to the store
  // together.
  item.Events()->TrimHistory(historyLimit);
  TSmartColsRange all;
  all.Include(0);
  item.SetChangedColumns(all);
  try {
    UpdateObject(item);
  } catch (...) {
    // The lock is released on failure as well, before the exception passes on, so the caller needs
    // no CancelStockChange after a failed commit.
    UnlockObject(item);
    throw;
  }
  UnlockObject(item);
  return item.Quantity()->ToText();
}

void CancelStockChange(TStockChange& change) {
  if (change.Item) UnlockObject(*change.Item);
  // The event belongs to the item's events list and dies with the item, so its pointer is cleared
  // too. A second call finds no item and does nothing.
  change.Item.reset();
  change.Event = nullptr;
}

} // namespace tvx::products
