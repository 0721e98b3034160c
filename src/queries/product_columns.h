// The selects of the products directory and of the stock, the range their parameter 0 asks for,
// and their result columns that stand for no property of the product.
#pragma once

#include <cstdint>

enum TProductSelect : uint32_t {
  sqProducts = 17,           // the products list
  sqProductsCsv = 19,        // the products list as a CSV file
  sqProductPicker = 24,      // the products picker
  sqProductPickerShort = 40, // the products picker of the gross-price documents
  sqStockItemEvents = 80,    // the events of one stock item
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
