// What the item grid asks of the layers above it: how a new line is filled, which products the
// user picks, how a picked product is loaded. The shell and the products windows set them at
// start-up; tests set their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Qmdataspace {
class TBasicDocument;
class TCrtInvoiceRecord;
class TProduct;
class TStockManagingRecordBase;
} // namespace Qmdataspace

namespace tvx::grid {

// The fillers of new lines by the line's class (a null product: an empty line).
struct TLineInitializers {
  std::function<void(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product,
                     const Qmdataspace::TBasicDocument& document)>
      InvoiceLine;
  std::function<void(Qmdataspace::TCrtInvoiceRecord& line, const Qmdataspace::TProduct* product,
                     const Qmdataspace::TBasicDocument& document)>
      CorrectionLine;
  std::function<void(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product)> ReceiptLine;
  std::function<void(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product)> MarginLine;
};
// Until set, each filler gives quantity 1 and copies the product; a correcting line is titled
// with "CrtTitle" of [PRODUCTSGRIDFRAME].
void SetLineInitializers(TLineInitializers initializers);
const TLineInitializers& LineInitializers();

// What the products picker is asked for.
struct TPickRequest {
  uint32_t DocumentKind = 0;
  bool FiscalOnly = false;       // a fiscal receipt
  bool StockManagedOnly = false; // an inventory document: the range "z magazynu", fixed
  bool RangeEnabled = true;
};
// One chosen row of the picker.
struct TPickedProduct {
  uint32_t ProductId = 0;
  uint32_t StockItemId = 0;
};
// The rows chosen after OK; nothing when the picker was cancelled.
using TProductsPicker = std::function<std::optional<std::vector<TPickedProduct>>(const TPickRequest& request)>;
void SetProductsPicker(TProductsPicker picker);
// Empty until set: no picker, nothing is picked.
const TProductsPicker& ProductsPicker();

// Loads the stored product of an id; null when there is none. Until set, through the store.
using TProductLoader = std::function<std::unique_ptr<Qmdataspace::TProduct>(uint32_t productId)>;
void SetProductLoader(TProductLoader loader);
const TProductLoader& ProductLoader();

} // namespace tvx::grid
