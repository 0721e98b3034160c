// The selects of the products directory: the list window's with its stock range (17), the
// pickers' (24, 40), the CSV list (19), and the stock movements of one stock item (80).
#include "core/queries/product_selects.h"

#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/list_readings.h"
#include "core/queries/product_columns.h"
#include "core/queries/select_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <cmath>
#include <functional>
#include <memory>
#include <unordered_set>

namespace Queries {

namespace {

using Qmdataspace::TProduct;

// One row: the stored product, its first stock item (0: none or not looked up) with the text of
// its quantity, and whether the name column gives the fiscal name.
struct TProductRow {
  const TProduct& Product;
  uint32_t StockItem = 0;
  std::string Quantity;
  bool FiscalNames = false;
};

template <uint32_t PropertyId>
std::string ProductProperty(const TProductRow& row) {
  return PropertyTextOf(row.Product, PropertyId);
}
std::string IdText(const TProductRow& row) { return UnsignedText(row.Product.Id()); }
std::string NameText(const TProductRow& row) {
  return row.FiscalNames ? ProductProperty<PRODUCT_FISCAL_NAME>(row) : ProductProperty<PRODUCT_NAME>(row);
}
std::string StockItemText(const TProductRow& row) { return UnsignedText(row.StockItem); }
std::string QuantityText(const TProductRow& row) { return row.Quantity; }
std::string FiscalText(const TProductRow& row) { return FlagText(row.Product.Fiscal.Value()); }
// A price of the CSV list with the product's own number of decimals.
std::string PriceText(const TProductRow& row, Currency price) {
  return AmountWithDecimals(price, row.Product.PricePrecision.Value());
}

using TProductColumnDef = TColumn<TProductRow>;

const TProductColumnDef kProductListColumns[] = {
    {PRODUCT_ID, ctUnsigned, "PRODUCT_ID", IdText},
    {PRODUCT_NAME, ctVarchar, "PRODUCT_NAME", NameText},
    {PRODUCT_SYMBOL, ctSelectText, "PRODUCT_SYMBOL", ProductProperty<PRODUCT_SYMBOL>},
    {PRODUCT_UNIT_TYPE, ctSelectText, "PRODUCT_UNIT_TYPE", ProductProperty<PRODUCT_UNIT_TYPE>},
    {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT", ProductProperty<PRODUCT_DISCOUNT>},
    {PRODUCT_NET_PRICE, ctCurrency, "PRODUCT_NET_PRICE", ProductProperty<PRODUCT_NET_PRICE>},
    {PRODUCT_TAX_RATE, ctDouble, "PRODUCT_TAX_RATE", ProductProperty<PRODUCT_TAX_RATE>},
    {PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE", ProductProperty<PRODUCT_GROSS_PRICE>},
    {PRODUCT_PRICE_PRECISION, ctInteger, "PRODUCT_PRICE_RESOLUTION", ProductProperty<PRODUCT_PRICE_PRECISION>},
    {PRODUCT_STOCK_MANAGED, ctUnsigned, "PRODUCT_STOCK_MANAGED", StockItemText},
    {PRODUCT_STOCK_QUANTITY, ctSelectText, "PRODUCT_STOCK_QUANTITY", QuantityText},
    {PRODUCT_FISCAL, ctBoolean, "PRODUCT_FISCAL", FiscalText},
};

const TProductColumnDef kShortPickerColumns[] = {
    {PRODUCT_ID, ctUnsigned, "PRODUCT_ID", IdText},
    {PRODUCT_NAME, ctVarchar, "PRODUCT_NAME", ProductProperty<PRODUCT_NAME>},
    {PRODUCT_UNIT_TYPE, ctSelectText, "PRODUCT_UNIT_TYPE", ProductProperty<PRODUCT_UNIT_TYPE>},
    {PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_PRICE", ProductProperty<PRODUCT_GROSS_PRICE>},
    {PRODUCT_PRICE_PRECISION, ctInteger, "PRODUCT_PRICE_RESOLUTION", ProductProperty<PRODUCT_PRICE_PRECISION>},
    {PRODUCT_STOCK_MANAGED, ctUnsigned, "PRODUCT_STOCK_MANAGED", StockItemText},
    {PRODUCT_STOCK_QUANTITY, ctSelectText, "PRODUCT_STOCK_QUANTITY", QuantityText},
};

const TProductColumnDef kProductCsvColumns[] = {
    {PRODUCT_ID, ctUnsigned, "PRODUCT_ID", IdText},
    {PRODUCT_NAME, ctVarchar, "PRODUCT_NAME", ProductProperty<PRODUCT_NAME>},
    {PRODUCT_FISCAL_NAME, ctVarchar, "PRODUCT_FISCAL_NAME", ProductProperty<PRODUCT_FISCAL_NAME>},
    {PRODUCT_SYMBOL, ctSelectText, "PRODUCT_SYMBOL", ProductProperty<PRODUCT_SYMBOL>},
    {PRODUCT_UNIT_TYPE, ctSelectText, "PRODUCT_UNIT_TYPE", ProductProperty<PRODUCT_UNIT_TYPE>},
    {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT", ProductProperty<PRODUCT_DISCOUNT>},
    {PRODUCT_NET_PRICE, ctCurrency, "PRODUCT_NET_PRICE",
     [](const TProductRow& r) { return PriceText(r, r.Product.NetPrice.Value()); }},
    {PRODUCT_TAX_RATE, ctDouble, "PRODUCT_TAX_RATE",
     [](const TProductRow& r) { return TaxRateText(r.Product.TaxRate.Value()); }},
    {PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE",
     [](const TProductRow& r) { return PriceText(r, r.Product.GrossPrice.Value()); }},
    {PRODUCT_FISCAL, ctBoolean, "PRODUCT_FISCAL", FiscalText},
};

std::span<const TProductColumnDef> ColumnsOf(TSelectId selectId) {
  switch (selectId) {
  case siProductsCsv: return kProductCsvColumns;
  case siProductsPickerOnePrice: return kShortPickerColumns;
  default: return kProductListColumns;
  }
}

// The text of the stock item's quantity read where the store keeps it: its stored quantity
// part, else the quantity a new stock item has (`newItem`, made with its parts).
std::string StoredStockQuantity(const TSelectContext& context, uint32_t stockItem, const TBasicDataObject* newItem) {
  const TBasicDataObject* stored = StoredById(context, stockItem, otStockItem);
  const auto* quantity = dynamic_cast<const Qmdataspace::TProductQuantity*>(
      StoredLinkedPart(context, stored, STOCKITEM_QUANTITY, otProductQuantity));
  if (!quantity) {
    const auto* item = dynamic_cast<const Qmdataspace::TStockItem*>(newItem);
    quantity = item ? item->Quantity() : nullptr;
  }
  return quantity ? quantity->ToText() : std::string();
}

} // namespace

TStockQuantities StoredStockQuantities(const TSelectContext& context) {
  // A new stock item with its parts, for a stored item whose quantity part the store lacks.
  std::shared_ptr<const TBasicDataObject> newItem = CreateDataObject(otStockItem, /*withoutParts=*/false);
  return [&context, newItem](uint32_t stockItem) { return StoredStockQuantity(context, stockItem, newItem.get()); };
}

namespace {

// The products the directory names, in directory order, each once (at its first entry), read
// from the stored product. Only a request with a parameter looks up stock, and only then does
// the range of parameter 0 pass over products.
void RunProducts(TSelectContext& context) {
  const TSelectId selectId = context.SelectId();
  const TDeclaredColumns<TProductRow> declared(context, ColumnsOf(selectId));
  const bool fiscalOnly = selectId == siProductsPicker && context.Params.Count() >= 2 && context.Params.Integer(1) != 0;
  const Dbstorage::TGlobalContainer* products = context.Storage.ContainerByType(otProduct);
  const Dbstorage::TGlobalContainer* directory = context.Storage.ContainerByType(otProductsDirItem);
  if (!products || !directory) return;
  const Dbstorage::TGlobalContainer* stock = context.Storage.ContainerByType(otStockItem);
  const auto* stockByProduct = selectId != siProductsCsv && context.Params.Count() >= 1 && stock
                                   ? stock->FindMultiIndex(STOCKITEM_PRODUCT)
                                   : nullptr;
  const int32_t range = stockByProduct ? context.Params.Integer(0) : 0;
  const TStockQuantities quantities = stockByProduct ? context.Readings.StockQuantities(context) : nullptr;
  std::unordered_set<uint32_t> listed;
  for (uint32_t i = 0; i < directory->Count(); ++i) {
    const TBasicDataObject* entry = directory->GetObject(i);
    if (!entry || entry->ObjectType() != otProductsDirItem) continue;
    const uint32_t id = Dbstorage::KeyValueOf(*entry, PRODUCTSDIRITEM_PRODUCT);
    const auto* product = dynamic_cast<const TProduct*>(products->FindById(id));
    if (!product || (fiscalOnly && !product->Fiscal.Value())) continue;
    TProductRow row{*product, 0, {}, fiscalOnly};
    if (stockByProduct) {
      if (stockByProduct->Count(id) > 0) row.StockItem = stockByProduct->ItemAt(id, 0)->Id();
      if ((range == prWithStock && !row.StockItem) || (range == prWithoutStock && row.StockItem)) continue;
    }
    if (!listed.insert(id).second) continue;
    if (row.StockItem) row.Quantity = quantities(row.StockItem);
    declared.AppendRow(row);
  }
}

// The text of a change of quantity: "+" before a value above 0.
std::string ChangeText(const Qmdataspace::TProductQuantity* change) {
  if (!change) return {};
  const std::string text = change->ToText();
  return change->Value.Value() > 0 ? "+" + text : text;
}

const TColumn<TEventRow> kEventColumns[] = {
    {STOCKITEMEVENT_ID,
     ctUnsigned,
     "",
     [](const TEventRow& r) { return UnsignedText(r.Event.Id()); },
     {},
     TCaptionMode::EmptyText},
    {STOCKITEMEVENT_TIME, ctDateTime, "STOCKITEMEVENT_TIME",
     [](const TEventRow& r) { return DateTimeText(r.Event.Time.Value()); }},
    {STOCKITEMEVENT_DESCRIPTION, ctText, "STOCKITEMEVENT_DESCRIPTION",
     [](const TEventRow& r) { return PropertyTextOf(r.Event, STOCKITEMEVENT_DESCRIPTION); }},
    {STOCKITEMEVENT_QUANTITY_CHANGE, ctSelectText, "STOCKITEMEVENT_QUANTITY_CHANGE",
     [](const TEventRow& r) { return ChangeText(r.Change); }},
    {STOCKITEMEVENT_UPDATED_QUANTITY, ctSelectText, "STOCKITEMEVENT_UPDATED_QUANTITY",
     [](const TEventRow& r) { return r.Updated ? r.Updated->ToText() : std::string(); }},
};

} // namespace

void ForStoredStockEvents(TSelectContext& context, const TStockEventIndex& byItem, uint32_t stockItem,
                          const std::function<void(const TEventRow&)>& row) {
  const TNewParts newParts{otProductQuantity};
  const auto quantity = [&](uint32_t link) {
    return &PartOrNew<Qmdataspace::TProductQuantity>(StoredById(context, link, otProductQuantity), newParts,
                                                     otProductQuantity);
  };
  for (std::size_t j = 0; j < byItem.Count(stockItem); ++j)
    if (const auto* event = dynamic_cast<const Qmdataspace::TStockItemEvent*>(byItem.ItemAt(stockItem, j)))
      row({*event, quantity(event->ChangeLink.Value()), quantity(event->UpdatedQuantityLink.Value())});
}

namespace {

// Parameters: the stock item (required), then the first and last day of the period, both taken
// only when the request carries both. Events in the order the index keeps them under the item.
void RunStockItemEvents(TSelectContext& context) {
  const auto stockItem = static_cast<uint32_t>(context.Params.Integer(0));
  TDateTime first = 0;
  TDateTime last = 0;
  if (context.Params.Count() >= 3) {
    first = context.Params.Date(1);
    last = context.Params.Date(2);
  }
  const bool bounded = first != 0 && last != 0;
  const double from = std::floor(first);
  const double until = std::floor(last) + 1; // the start of the day after the last day
  const TDeclaredColumns<TEventRow> declared(context, kEventColumns);
  const Dbstorage::TGlobalContainer* events = context.Storage.ContainerByType(otStockItemEvent);
  const auto* byItem = events ? events->FindMultiIndex(STOCKITEMEVENT_STOCK_ITEM) : nullptr;
  if (!byItem) return;
  const auto row = [&](const TEventRow& event) {
    const double time = event.Event.Time.Value();
    if (bounded && (time < from || time >= until)) return;
    declared.AppendRow(event);
  };
  context.Readings.StockEvents(context, *byItem, stockItem, row);
}

constexpr TSelectBlock kProductBlocks[] = {
    {siProductsList, RunProducts},           {siProductsCsv, RunProducts},
    {siProductsPicker, RunProducts},         {siProductsPickerOnePrice, RunProducts},
    {siStockItemEvents, RunStockItemEvents},
};

} // namespace

std::span<const TSelectBlock> ProductSelectBlocks() { return kProductBlocks; }

} // namespace Queries
