// The stock of one product as the product card changes it: turning stock management on and off,
// and a change by hand recorded as a new event of the stock item, stored in one update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Qmdataspace {
class TStockItem;
class TStockItemEvent;
} // namespace Qmdataspace

namespace tvx::products {

// Stores a new stock item of the product holding nothing; its id.
uint32_t AddProductToStock(uint32_t productId);
// Deletes the stock item with its events.
void RemoveProductFromStock(uint32_t stockItemId);
// The quantity text of the stored stock item.
std::string StockQuantityText(uint32_t stockItemId);

// A change of a stock item in the making: the item loaded with its events, and its new event
// (owned by the item's events list), whose updated quantity holds the quantity before the change.
struct TStockChange {
  std::unique_ptr<Qmdataspace::TStockItem> Item;
  Qmdataspace::TStockItemEvent* Event = nullptr;
};
TStockChange BeginStockChange(uint32_t stockItemId);
// The accepted event's updated quantity becomes the item's, the history is trimmed to the limit
// (0: none), and the item goes with its events in one update: all or nothing (a failure passes
// on, the store keeps what it held). The new quantity's text.
std::string CommitStockChange(TStockChange& change, uint32_t historyLimit);
// Drops the item and its new event; nothing is stored.
void CancelStockChange(TStockChange& change);

} // namespace tvx::products
