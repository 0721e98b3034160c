// The item grid's ports with their defaults.
#include "docs/invoices/grid/grid_ports.h"

#include "base/text_lookup.h"
#include "data/crt_invoice.h"
#include "data/product.h"
#include "data/product_quantity.h"
#include "data/stock_managing_record.h"
#include "objects/object_requests.h"

#include <utility>

using namespace Qmdataspace;

namespace tvx::grid {

namespace {

void FillPlainLine(TStockManagingRecordBase& line, const TProduct* product) {
  line.SetQuantity(1.0);
  if (product && line.Product()) line.Product()->AssignValues(*product, /*onlyChanged=*/false);
}

TLineInitializers DefaultInitializers() {
  TLineInitializers made;
  made.InvoiceLine = [](TStockManagingRecordBase& line, const TProduct* product, const TBasicDocument&) {
    FillPlainLine(line, product);
  };
  made.CorrectionLine = [](TCrtInvoiceRecord& line, const TProduct* product, const TBasicDocument&) {
    line.Title.SetValue(GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle"));
    if (product) line.Name.SetValue(product->Name.Value());
    for (TCrtSubrecord* side : {line.Before(), line.After()}) {
      if (!side) continue;
      if (side->QuantityPart()) side->QuantityPart()->Value.SetValue(1.0);
      if (product && side->Product()) side->Product()->AssignValues(*product, /*onlyChanged=*/false);
    }
  };
  made.ReceiptLine = FillPlainLine;
  made.MarginLine = FillPlainLine;
  return made;
}

TLineInitializers& Initializers() {
  static TLineInitializers initializers = DefaultInitializers();
  return initializers;
}

TProductsPicker& Picker() {
  static TProductsPicker picker;
  return picker;
}

TProductLoader& Loader() {
  static TProductLoader loader = [](uint32_t productId) -> std::unique_ptr<TProduct> {
    auto product = std::make_unique<TProduct>();
    product->SetId(productId);
    LoadObject(*product);
    return product;
  };
  return loader;
}

} // namespace

void SetLineInitializers(TLineInitializers initializers) {
  TLineInitializers defaults = DefaultInitializers();
  if (!initializers.InvoiceLine) initializers.InvoiceLine = defaults.InvoiceLine;
  if (!initializers.CorrectionLine) initializers.CorrectionLine = defaults.CorrectionLine;
  if (!initializers.ReceiptLine) initializers.ReceiptLine = defaults.ReceiptLine;
  if (!initializers.MarginLine) initializers.MarginLine = defaults.MarginLine;
  Initializers() = std::move(initializers);
}

const TLineInitializers& LineInitializers() { return Initializers(); }

void SetProductsPicker(TProductsPicker picker) { Picker() = std::move(picker); }

const TProductsPicker& ProductsPicker() { return Picker(); }

void SetProductLoader(TProductLoader loader) { Loader() = std::move(loader); }

const TProductLoader& ProductLoader() { return Loader(); }

} // namespace tvx::grid
