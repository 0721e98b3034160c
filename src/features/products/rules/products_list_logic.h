// The rules of the products list, the products picker and the stock history without their
// controls: the select, parameters, shown columns and widths of each, the display texts of the
// rows, the new-document actions and the delete guard.
#pragma once

#include "core/objects/document_kind.h"
#include "features/products/rules/product_card_logic.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QWidget;
class TSelectResult;

namespace tvx::products {

// What a list or picker asks its select for and shows.
struct TProductsQuery {
  uint32_t SelectId = 0;
  std::vector<std::string> Parameters;
  std::vector<uint32_t> ShownColumns; // in order
  std::vector<double> Widths;         // fractions of the list width for the shown columns, summing to 1
};

// The list's tab 0, 1, 2 as the range 1, 2, 3; any other index 0.
int32_t RangeOfTab(int tab);
// The products list (select 17) of the tab.
TProductsQuery ProductsListQuery(int tab);
// The receipt (7) and the VAT margin invoice (9) take the gross-price select.
bool UsesGrossPriceSelect(Qmdataspace::TDocumentKind documentKind);
// The picker's select 24 or 40 for the document kind, the range and the fiscal-only flag.
TProductsQuery ProductsPickQuery(Qmdataspace::TDocumentKind documentKind, int32_t range, bool fiscalOnly);

// The display texts of the product rows: both prices at the row's decimals, the VAT rate as its
// text, the stock as the select's quantity text (the stock quantity's own digits) and "-" for a
// product without a stock item.
void FormatProductRows(TSelectResult& result);

// "Saved products (total count: %s / visible: %s)" in the GUI language.
std::string ProductsListCaption(int total, int visible);

// The arguments of the refusal of a receipt drawn from a document that sells the products of
// `names`, which are not fiscal or have no fiscal name: the names, where the products dictionary
// is found in the main menu, and the product card's fiscal box, in the GUI language.
std::vector<std::string> NonFiscalRefusalArgs(const std::vector<std::string>& names);

// One new-document action of the list: its name (the key of its caption) and the document kind it
// issues (22 the fiscal receipt).
struct TProductDocumentAction {
  const char* Name;
  Qmdataspace::TDocumentKind Kind;
};
std::span<const TProductDocumentAction> ProductDocumentActions();
// Whether the list makes a document of the kind: the invoice family and the goods notes.
bool IsProductDocumentKind(Qmdataspace::TDocumentKind kind);
// Loads the products of the ids in order and runs the kind's document through the program's services; the
// stored id, 0 when nothing was stored or the kind is none of the list's.
uint32_t NewDocumentFromProducts(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& productIds,
                                 QWidget* parent);

// The first of the products that has a stock item now (asked of the server for each), 0 for none.
uint32_t FirstStockManagedProduct(const std::vector<uint32_t>& productIds);

// The stock history (select 80) of the stock item in the period (empty bounds: all of it).
TProductsQuery StockEventsQuery(uint32_t stockItemId, const std::string& firstDay, const std::string& lastDay);
// A change or quantity after it is green above 0, red otherwise.
TRgb StockValueColor(std::string_view value);
// "Stock events history for %s" in the GUI language.
std::string StockEventsCaption(const std::string& productName);

} // namespace tvx::products
