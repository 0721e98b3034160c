// The range that the selects of the products directory and of the stock ask for in parameter 0,
// and their result columns that stand for no property of the product.
#pragma once

#include "core/objects/select_ids.h"

#include <cstdint>

// The selects of the products directory and of the stock, as the product windows ask for them.
enum TProductSelect : uint32_t {
  sqProducts = ToNumber(siProductsList),
  sqProductsCsv = ToNumber(siProductsCsv),
  sqProductPicker = ToNumber(siProductsPicker),
  sqProductPickerShort = ToNumber(siProductsPickerOnePrice),
  sqStockItemEvents = ToNumber(siStockItemEvents),
};

// Which products the stock-looking selects list (ProductsRange).
enum TProductsRange : int32_t {
  prAll = 1,
  prWithStock = 2,
  prWithoutStock = 3,
};

enum TProductColumn : uint16_t {
  PRODUCT_ID = 461,
  PRODUCT_STOCK_MANAGED = 474,  // the product's stock item id, 0 for none
  PRODUCT_STOCK_QUANTITY = 475, // the stock item's quantity text
};
