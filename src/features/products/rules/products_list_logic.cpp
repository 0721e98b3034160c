// The products list's, picker's and stock history's rules.
#include "features/products/rules/products_list_logic.h"

#include "core/base/geometry.h"
#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/product_columns.h"
#include "core/queries/select_columns.h"
#include "core/translation/translation.h"

#include <algorithm>
#include <memory>

namespace tvx::products {

using namespace Qmdataspace;

namespace {

// A shown column with its width fraction before normalising.
struct TShownColumn {
  // The width is a relative weight; SetShown turns the weights of the columns in use into
  // fractions.
  uint32_t Column;
  double Width;
};

constexpr TShownColumn kListColumns[] = {
    {PRODUCT_NAME, 0.4},      {PRODUCT_SYMBOL, 0.15},      {PRODUCT_UNIT_TYPE, 0.09}, {PRODUCT_NET_PRICE, 0.14},
    {PRODUCT_TAX_RATE, 0.08}, {PRODUCT_GROSS_PRICE, 0.14}, {PRODUCT_FISCAL, 0.08},
};
constexpr TShownColumn kListStockColumn{PRODUCT_STOCK_QUANTITY, 0.08};

// These add up to 1.0 alone and to 1.14 with the stock column, which then narrows the others in
// proportion.
constexpr TShownColumn kPickColumns[] = {
    {PRODUCT_NAME, 0.35},     {PRODUCT_SYMBOL, 0.14},      {PRODUCT_UNIT_TYPE, 0.09}, {PRODUCT_NET_PRICE, 0.13},
    {PRODUCT_TAX_RATE, 0.08}, {PRODUCT_GROSS_PRICE, 0.13}, {PRODUCT_FISCAL, 0.08},
};
constexpr TShownColumn kPickStockColumn{PRODUCT_STOCK_QUANTITY, 0.14};
// A shorter set for the kinds that sell at gross prices: no symbol, net price, rate or fiscal
// column. With the stock column the sum is 1.25 and the name gets 0.6 / 1.25 = 0.48.
constexpr TShownColumn kGrossPickColumns[] = {
    {PRODUCT_NAME, 0.6},
    {PRODUCT_UNIT_TYPE, 0.15},
    {PRODUCT_GROSS_PRICE, 0.25},
};
constexpr TShownColumn kGrossPickStockColumn{PRODUCT_STOCK_QUANTITY, 0.25};

constexpr TShownColumn kEventColumns[] = {
    {STOCKITEMEVENT_TIME, 0.2},
    {STOCKITEMEVENT_DESCRIPTION, 0.45},
    {STOCKITEMEVENT_QUANTITY_CHANGE, 0.15},
    {STOCKITEMEVENT_UPDATED_QUANTITY, 0.2},
};

// Each kind here must also pass IsProductDocumentKind, or NewDocumentFromProducts would return 0
// for its action. The order is the one in which callers receive the actions.
constexpr TProductDocumentAction kDocumentActions[] = {
    {"ANewVAT", dkVatInvoice},           {"ANewVATMP", dkVatInvoiceMP},
    {"ANewVATRR", dkRRInvoice},          {"ANewMargin", dkMarginInvoice},
    {"ANewReceipt", dkReceipt},          {"ANewFiscalReceipt", dkFiscalReceipt},
    {"ANewInternal", dkInternalInvoice}, {"ANewProForma", dkProFormaInvoice},
    {"ANewGDN", dkGoodsDispatchedNote},  {"ANewGDNCrt", dkGoodsDispatchedNoteCorrection},
    {"ANewGRN", dkGoodsReceivedNote},    {"ANewGRNCrt", dkGoodsReceivedNoteCorrection},
};

// The shown columns in order, the stock column last unless left out, the widths normalised.
void SetShown(TProductsQuery& query, std::span<const TShownColumn> columns, const TShownColumn* stock) {
  // Columns and widths are filled side by side, so a width belongs to the column at the same
  // index.
  for (const TShownColumn& c : columns) {
    query.ShownColumns.push_back(c.Column);
    query.Widths.push_back(c.Width);
  }
  if (stock) {
    query.ShownColumns.push_back(stock->Column);
    query.Widths.push_back(stock->Width);
  }
  // Done last, because the stock column's weight must be part of the sum that is scaled to 1.
  Geom_NormalizeDoublePrecisionSet(query.Widths.data(), static_cast<uint32_t>(query.Widths.size()), 1.0);
}

// Gives null for a column the select did not return; the callers test for it, so one formatter
// serves selects with different columns.
TSelectField* Field(TSelectRecord& record, uint32_t column) { return record.FieldBySymbol(column); }

} // namespace

int32_t RangeOfTab(int tab) { return tab >= 0 && tab <= 2 ? tab + 1 : 0; }

TProductsQuery ProductsListQuery(int tab) {
  TProductsQuery query;
  query.SelectId = sqProducts;
  query.Parameters = {std::to_string(RangeOfTab(tab))};
  // The third tab, range 3, shows no stock column, and the remaining widths are spread over the
  // whole list.
  SetShown(query, kListColumns, tab == 2 ? nullptr : &kListStockColumn);
  return query;
}

bool UsesGrossPriceSelect(TDocumentKind documentKind) {
  return documentKind == dkReceipt || documentKind == dkMarginInvoice;
}

TProductsQuery ProductsPickQuery(TDocumentKind documentKind, int32_t range, bool fiscalOnly) {
  TProductsQuery query;
  // Both picker selects take the same two parameters in this order, so the document kind changes
  // only the select and its columns.
  query.Parameters = {std::to_string(range), fiscalOnly ? "1" : "0"};
  // The range alone decides on the stock column, for the short and the full picker alike.
  const bool withStock = range != prWithoutStock;
  if (UsesGrossPriceSelect(documentKind)) {
    query.SelectId = sqProductPickerShort;
    SetShown(query, kGrossPickColumns, withStock ? &kGrossPickStockColumn : nullptr);
  } else {
    query.SelectId = sqProductPicker;
    SetShown(query, kPickColumns, withStock ? &kPickStockColumn : nullptr);
  }
  return query;
}

// Sets only the display texts and reads the prices, rate and precision from the stored values. A
// column absent from the row is passed over.
void FormatProductRows(TSelectResult& result) {
  for (uint32_t i = 0; i < result.RecordCount(); ++i) {
    TSelectRecord& record = *result.RecordAt(i);
    const TSelectField* decimals = Field(record, PRODUCT_PRICE_PRECISION);
    // Rows whose select returns no precision show their prices with two decimals; a row with 4
    // keeps a price such as 10.0371 whole.
    const int digits = decimals ? decimals->AsInteger() : 2;
    for (uint32_t column : {PRODUCT_NET_PRICE, PRODUCT_GROSS_PRICE})
      if (TSelectField* price = Field(record, column))
        price->SetDisplay(PriceToStr(StrToCurrDot(price->Value()), digits)); // untyped: a stored price
    if (TSelectField* rate = Field(record, PRODUCT_TAX_RATE))
      rate->SetDisplay(TaxRateToText(rate->AsFloat(), /*useUserLocale=*/true, /*withPercent=*/false));
    TSelectField* quantity = Field(record, PRODUCT_STOCK_QUANTITY);
    const TSelectField* item = Field(record, PRODUCT_STOCK_MANAGED);
    // Needs both columns: without the stock-managed one the quantity keeps its own text, as a
    // missing flag does not mean that the product has no stock item.
    if (quantity && item && item->AsInteger() == 0) quantity->SetDisplay("-");
  }
}

std::vector<std::string> NonFiscalRefusalArgs(const std::vector<std::string>& names) {
  std::string listed;
  // The separator goes before each name but the first, so two names give "A, B" and an empty list
  // gives an empty text.
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  std::string box = GTL_GetString("PRODUCTWND", "CBFiscal");
  // The order is fixed by the message that takes these arguments: names, menu place, box caption.
  return {listed, tvx::MainMenuPlace({"MMDictionaries", "AProductList"}), box};
}

std::string ProductsListCaption(int total, int visible) {
  const std::vector<std::string> args{std::to_string(total), std::to_string(visible)};
  return GTL_GetString("PRODUCTSLISTWND", "Caption", args, static_cast<int>(args.size()));
}

std::span<const TProductDocumentAction> ProductDocumentActions() { return kDocumentActions; }

bool IsProductDocumentKind(TDocumentKind kind) {
  // The fiscal receipt is tested on its own, beside the two families, so that its action in the
  // list is accepted.
  return IsInvoiceKind(kind) || IsInventoryDocumentKind(kind) || kind == dkFiscalReceipt;
}

uint32_t NewDocumentFromProducts(TDocumentKind kind, const std::vector<uint32_t>& productIds, QWidget* parent) {
  // Refuses before anything is loaded, so an empty selection or a foreign kind costs no request
  // and opens no document.
  if (productIds.empty() || !IsProductDocumentKind(kind)) return 0;
  // Owns the loaded products while the list below holds plain pointers to them. Growth of this
  // vector moves only the owning pointers, so those plain ones stay valid until the function
  // returns.
  std::vector<std::unique_ptr<Qmdataspace::TProduct>> owned;
  tvx::TProductRefs products;
  for (uint32_t id : productIds) {
    auto product = std::make_unique<Qmdataspace::TProduct>();
    product->SetId(id);
    // One load per id, in the order given; an id listed twice gives two separate objects.
    LoadObject(*product, 0);
    products.push_back(product.get());
    owned.push_back(std::move(product));
  }
  tvx::TNewDocumentParts parts;
  // Points at a local list, so the parts are valid only during the call below.
  parts.Products = &products;
  return tvx::ProgramServices().NewDocument(kind, parts, parent);
}

// Stops at the first match, so the order of the ids decides which product is reported, and the ids
// after it are not asked about.
uint32_t FirstStockManagedProduct(const std::vector<uint32_t>& productIds) {
  for (uint32_t id : productIds)
    if (Network::Client().StockItemOfProduct(id) != 0) return id;
  return 0;
}

TProductsQuery StockEventsQuery(uint32_t stockItemId, const std::string& firstDay, const std::string& lastDay) {
  TProductsQuery query;
  query.SelectId = sqStockItemEvents;
  // The days are passed on as given, and their order after the item's id is the order of the
  // select's parameters.
  query.Parameters = {std::to_string(stockItemId), firstDay, lastDay};
  // The quantity after each event is already among these columns, so no stock column is added; the
  // weights sum to 1 and stay as they are.
  SetShown(query, kEventColumns, nullptr);
  return query;
}

TRgb StockValueColor(std::string_view value) {
  // Zero is not above zero, so a stock that has run out is shown in red like a negative one.
  return Qmdataspace::ParseQuantityText(value) > 0 ? TRgb{0, 128, 0} : TRgb{255, 0, 0};
}

std::string StockEventsCaption(const std::string& productName) {
  const std::vector<std::string> args{productName};
  return GTL_GetString("STOCKITEMEVENTSLISTWND", "StockItemEventsListWnd", args, 1);
}

} // namespace tvx::products
