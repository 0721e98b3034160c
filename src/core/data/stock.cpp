// The stock, its items and their events.
#include "core/data/stock.h"

#include "core/basics/date_time.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

// Builds the stock's objects and keeps an item's history short. Each constructor creates its parts
// with itself as their owner, but a shell stops before that, so its part pointers stay null and
// callers have to check them. Events are trimmed from the front of their list, which makes the
// first ones go first.
TStockItemEvent::TStockItemEvent(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otStockItemEvent, owner, linkId) {
  Time.SetValue(Now());
  if (shell) return;
  FChange = new TProductQuantity(this, STOCKITEMEVENT_QUANTITY_CHANGE);
  FUpdatedQuantity = new TProductQuantity(this, STOCKITEMEVENT_UPDATED_QUANTITY);
}

TStockItemEvent::~TStockItemEvent() = default;

TStockItemEventsList::TStockItemEventsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

TStockItemEventsList::~TStockItemEventsList() = default;

// With five stored events and a limit of 3, events 0 and 1 are marked and stay in the list, and
// three unmarked ones remain.
void TStockItemEventsList::TrimHistory(uint32_t limit) {
  if (limit == 0) return;
  uint32_t remaining = CountNotDeleted();
  // MarkDeleted takes a never stored event out of the list at once; the next one then stands at j.
  for (uint32_t j = 0; j < Count() && remaining > limit;) {
    TBasicDataObject* event = ItemAt(j);
    if (event->Deleted()) {
      ++j;
      continue;
    }
    // Asked before MarkDeleted, because an event that leaves the list must not be touched
    // afterwards.
    const bool staysInList = !event->Inserted();
    MarkDeleted(event);
    --remaining;
    if (staysInList) ++j;
  }
}

TStockItem::TStockItem(TBasicDataObject* owner, uint16_t linkId, bool shell, bool referential)
    : TBasicDataObject(otStockItem, owner, linkId, referential) {
  if (shell) return;
  FProduct = new TProduct(this, STOCKITEM_PRODUCT, /*referential=*/true);
  FQuantity = new TProductQuantity(this, STOCKITEM_QUANTITY);
  FQuantity->Value.SetValue(0.0);
  FEvents = new TStockItemEventsList(this, STOCKITEMEVENT_STOCK_ITEM);
}

TStockItem::~TStockItem() = default;

TStockItemsList::TStockItemsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

TStockItemsList::~TStockItemsList() = default;

TStock::TStock(TBasicDataObject* owner, uint16_t linkId, bool shell, bool referential)
    : TBasicDataObject(otStock, owner, linkId, referential) {
  // Set before the shell check, so a shell carries the id too.
  SetId(kStockId);
  if (shell) return;
  FItems = new TStockItemsList(this, STOCKITEM_STOCK);
}

TStock::~TStock() = default;

} // namespace Qmdataspace
