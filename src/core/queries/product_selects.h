// What the product selects read of the stock: a stock item's quantity for the lists and pickers,
// and a stock item's movements (select 96), and how they read them from the store.
#pragma once

#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/storage/indexes.h"

#include <cstdint>
#include <functional>
#include <string>

class TBasicDataObject;

namespace Queries {

struct TSelectContext;

// The text of a stock item's quantity, by the stock item's id.
using TStockQuantities = std::function<std::string(uint32_t stockItem)>;
// How the product lists read the quantities of one run.
using TStockQuantitiesReading = TStockQuantities (*)(const TSelectContext& context);
// The reading in place: the stored quantity part of the stored item, else the quantity a new
// stock item has.
TStockQuantities StoredStockQuantities(const TSelectContext& context);

// One stock movement: the event and its change and updated quantity (the stored parts, or a new
// event's where the store lacks them).
struct TEventRow {
  const Qmdataspace::TStockItemEvent& Event;
  const Qmdataspace::TProductQuantity* Change = nullptr;
  const Qmdataspace::TProductQuantity* Updated = nullptr;
};

using TStockEventIndex = Dbstorage::TMultiIndex<TBasicDataObject>;

// How the movements list reads the events under the stock item, in the order the index keeps them.
using TStockEventsReading = void (*)(TSelectContext& context, const TStockEventIndex& byItem, uint32_t stockItem,
                                     const std::function<void(const TEventRow&)>& row);
// The reading in place: the stored events with their stored quantity parts (a new event's where
// the store lacks them).
void ForStoredStockEvents(TSelectContext& context, const TStockEventIndex& byItem, uint32_t stockItem,
                          const std::function<void(const TEventRow&)>& row);

} // namespace Queries
