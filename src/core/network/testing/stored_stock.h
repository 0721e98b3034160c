// Products and stock items stored through the database client, for the tests of the stock
// requests and of the stock bookkeeping.
#pragma once

#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/object_requests.h"

#include <cstdint>
#include <string>

namespace tvx::network::testing {

// A stored product, listed in the products directory unless asked otherwise.
inline uint32_t StoreProduct(const std::string& name, const std::string& unit, bool fiscal = false, double taxRate = 23,
                             const std::string& fiscalName = "", bool listed = true) {
  Qmdataspace::TProduct product;
  product.Name.SetAsText(name);
  product.UnitType.SetAsText(unit);
  product.Fiscal.SetValue(fiscal);
  product.TaxRate.SetValue(taxRate);
  product.FiscalName.SetAsText(fiscalName);
  const uint32_t id = InsertObject(product);
  if (listed) {
    Qmdataspace::TProductsDirItem entry;
    entry.Product.SetValue(id);
    InsertObject(entry);
  }
  return id;
}

// A stored stock item of the product holding the quantity.
inline uint32_t StoreStockItem(uint32_t productId, double quantity) {
  Qmdataspace::TStockItem item;
  item.ProductLink.SetValue(productId);
  item.Quantity()->Value.SetValue(quantity);
  return InsertObject(item);
}

// The quantity the stored stock item holds.
inline double StockOf(uint32_t itemId) {
  Qmdataspace::TStockItem item;
  item.SetId(itemId);
  LoadObject(item);
  return item.Quantity()->Value.Value();
}

} // namespace tvx::network::testing
