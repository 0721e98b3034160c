// The rules of the item grid: rows and cells of the document's lines, their recalculation, and
// the operations on whole lines.
#include "features/invoices/rules/products_grid.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/base/number_input.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/gross_only_records.h"
#include "core/data/held_totals.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/docrules/document_defaults.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "features/invoices/rules/grid_document.h"
#include "features/invoices/rules/grid_summary.h"
#include "features/invoices/rules/price_before_discount.h"
#include "features/products/rules/products_picker.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qmdataspace;

namespace tvx::grid {

namespace {

// Text made only of blanks gives an empty string. After that check the last non-blank character
// surely exists, so the length below cannot wrap.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The text uses the user's locale because the same cell text is read back as typed input when a
// before row of a correction stores its values.
std::string Amount(Currency value) { return CurrToStrLng(value, 2, /*useUserLocale=*/true, false); }

// The decimals come from the product, so two lines of one document can show their prices with
// different precision.
std::string Price(const TProduct& product, Currency value) { return PriceToStr(value, PriceDecimalsOf(product)); }

// The three-way default rate: undefined under reverse charge, the settings' rate at home, else 0.
double DefaultRate(const TBasicDocument* document) {
  // Reverse charge is asked first and so wins over territoriality: a foreign document under
  // reverse charge gets -3, not 0.
  if (IsReverseCharge(document)) return -3;
  if (GetTerritoriality(document) != 0) return 0;
  return GetDocumentKind(document) == dkRRInvoice ? Settings().TaxRateRR() : Settings().TaxRate();
}

// The margin invoice shows its gross price in the ckNetPrice column, so a kind accepted here does
// not tell by itself which price of the product is meant.
bool IsPriceKind(TColumnKind kind) { return kind == ckNetPrice || kind == ckGrossPrice; }

// What a net value is multiplied by to give the gross value at the rate; a rate below zero adds
// nothing.
long double GrossFactor(double rate) { return 1.0L + (rate < 0 ? 0.0L : static_cast<long double>(rate) * 0.01L); }

} // namespace

// The quotient is only a first guess, as rounding can make its discounted price miss the typed
// one. It is checked with GetDiscounted and, if it misses, moved one unit of the last place at a
// time. A typed 90,00 at a discount of 0.1 divides to 100,00, which gives 90,00 again and is
// returned at once.
Currency PriceBeforeDiscount(Currency discounted, int decimals, double discount) {
  if (discount <= 0 || discount >= 1) return discounted;
  // Zero decimals are taken as two, for the division, the check and the step alike.
  const int places = decimals == 0 ? 2 : decimals;
  const Currency nearest = DivideAmount(discounted, 1 - discount, places);
  const Currency first = GetDiscounted(nearest, places, discount);
  if (first == discounted) return nearest;
  // The discounted price grows by nothing or by one unit of the last place with each unit of the
  // price, so a walk from the quotient towards `discounted` reaches it.
  std::int64_t unit = Currency::Scale;
  // The step shrinks tenfold for each decimal place but not below one raw unit, the smallest
  // difference Currency can hold.
  for (int i = 0; i < places && unit > 1; ++i) unit /= 10;
  // A guess whose discounted price is too low has to grow, one whose price is too high has to
  // shrink.
  const std::int64_t step = first < discounted ? unit : -unit;
  std::int64_t raw = nearest.Raw();
  for (int i = 0; i < 100000; ++i) {
    raw += step;
    const Currency got = GetDiscounted(Currency::FromRaw(raw), places, discount);
    if (got == discounted) return Currency::FromRaw(raw);
    // Once the discounted price has passed the target, no later step can hit it, so the walk ends
    // and the plain quotient is returned. The loop count bounds the walk in the remaining cases.
    if ((step > 0) != (got < discounted)) break;
  }
  return nearest;
}

// Sets the guard for a scope and puts back what it was, also on failure.
class TProductsGrid::TGuard {
public:
  // The former value is remembered rather than assumed false, because guards nest: ShowRow may run
  // inside another guarded scope, and its end must not open the grid to changes too early. While
  // the flag is set, CellChanged, OnCellEdited and DeleteRowsAt do nothing.
  explicit TGuard(TProductsGrid& grid) : FGrid(grid), FWas(grid.FUpdating) { grid.FUpdating = true; }
  ~TGuard() { FGrid.FUpdating = FWas; }

private:
  TProductsGrid& FGrid;
  bool FWas;
};

// What a row shows, reached once.
struct TProductsGrid::TLineParts {
  // Points at the same object as Invoice or Gross, through the common base. The pointers here are
  // borrowed from the document's lines and are not to be kept after a line is removed.
  TStockManagingRecordBase* Line = nullptr; // modes 0, 1, 3, 4
  TRegInvoiceRecordBase* Invoice = nullptr; // modes 0, 4
  TGrossOnlyRecordBase* Gross = nullptr;    // modes 1, 3
  TCrtInvoiceRecord* Correction = nullptr;  // mode 2
  TCrtSubrecord* Side = nullptr;            // mode 2: the row's side
  // Null whenever the row is out of range, has no line or has one of an unexpected class. The
  // methods test this one pointer before they read or store a row.
  TProduct* Product = nullptr;
  TProductQuantity* Quantity = nullptr;
};

// What the cells read of the document, gathered once for a row or a whole reload.
struct TProductsGrid::TDocumentState {
  TCalcMode CalcMode = icmNone;
  bool VatExempt = false;
  bool StockFree = true;
};

// What every cell of one row is shown from, gathered once for the row.
struct TProductsGrid::TRowContext {
  TLineParts Parts;
  bool Before = false;
  TDocumentState Document;
  // The line's values in the document currency (modes 0 and 4), computed once.
  TLineAmounts Amounts;
};

TProductsGrid::TDocumentState TProductsGrid::DocumentState() const {
  // Filled by position, so the order has to follow the fields of the struct. The last value is
  // negated: the state keeps whether the stock has not been accepted yet.
  return {GetCalculationMode(FDocument), IsVatExempt(FDocument), !IsStockAccepted(FDocument)};
}

// The row is used as an index without a check, so callers make sure that it is in range first.
TProductsGrid::TRowContext TProductsGrid::ContextOf(int row, const TDocumentState& document) const {
  TRowContext c;
  c.Parts = PartsOf(row);
  c.Before = FRows[row].Side == rsBefore;
  c.Document = document;
  // The empty second currency keeps the amounts in the document's own currency. Both value cells
  // of the row then read this one result.
  if (c.Parts.Invoice) c.Amounts = c.Parts.Invoice->Amounts(c.Parts.Invoice->CalcMode(), TSecondCurrency());
  return c;
}

TProductsGrid::TProductsGrid() = default;
TProductsGrid::~TProductsGrid() = default;

// --- lines

bool TProductsGrid::SetObjectList(TBasicObjectList* list) {
  // Passing null detaches the grid and drops the rows too, so no row keeps a pointer into the
  // former list.
  if (!list) {
    FList = nullptr;
    FDocument = nullptr;
    ClearRows();
    return true;
  }
  // A list whose items the grid has no mode for is refused, and the list set before stays in use.
  if (GridModeOfListType(list->ObjectType()) == gmNone) return false;
  // Only the pointer changes here. The rows still show the former list until Reload builds them
  // again.
  FList = list;
  return true;
}

void TProductsGrid::ClearRows() {
  // The view is told before and after the change, and both the rows and the columns are replaced
  // in between, so it never keeps an index into rows that are gone.
  Notify(&TGridView::GridResetting);
  FRows.clear();
  FColumns = {};
  FSelectedRow = FSelectedColumn = -1;
  Notify(&TGridView::GridReset);
}

// Builds all again from the list: first the mode and the document, then the columns that follow
// from them, then the rows, whose cells need the columns. The selection and the buttons come last
// because they depend on the row count.
void TProductsGrid::Reload() {
  if (!FList) return;
  FMode = GridModeOfListType(FList->ObjectType());
  // Cleared first so that a list without a document above it does not keep the former one. The
  // search then climbs the parents and stops at the nearest document.
  FDocument = nullptr;
  for (TBasicDataObject* up = FList->Parent(); up && !FDocument; up = up->Parent())
    FDocument = dynamic_cast<TBasicDocument*>(up);
  Notify(&TGridView::GridResetting);
  TColumnSetInput input;
  input.Mode = FMode;
  input.CalcMode = GetCalculationMode(FDocument);
  input.DiscountType = GetDiscountType(FDocument);
  input.DocumentKind = GetDocumentKind(FDocument);
  input.VatExempt = IsVatExempt(FDocument);
  input.StockAccepted = IsStockAccepted(FDocument);
  FColumns = BuildColumnSet(input);
  FRows.clear();
  // A correction shows each line as two rows.
  FRows.reserve(FList->Count() * (FMode == gmCorrection ? 2 : 1));
  {
    TGuard guard(*this);
    // Read once here and passed down, since the state is the same for each row of the reload.
    const TDocumentState document = DocumentState();
    for (uint32_t i = 0; i < FList->Count(); ++i) {
      TBasicDataObject* line = FList->ItemAt(i);
      // Lines marked deleted stay in the list but get no row. A row number is therefore not a
      // position in the list, and code that needs the position asks IndexOf.
      if (!line->Deleted()) AppendRowsOf(line, document);
    }
  }
  // With no rows left this gives -1, the value for no selection.
  if (FSelectedRow >= RowCount()) FSelectedRow = RowCount() - 1;
  if (FSelectedColumn >= ColumnCount()) FSelectedColumn = ColumnCount() - 1;
  Notify(&TGridView::GridReset);
  UpdateInterface();
  UpdateSummary();
}

void TProductsGrid::AppendRowsOf(TBasicDataObject* line) { AppendRowsOf(line, DocumentState()); }

// In a correction the before row comes first and the after row directly follows it, so the third
// line takes rows 4 and 5. Deleting, moving, selecting and shading count on these pairs and work
// out the line with a division by two.
void TProductsGrid::AppendRowsOf(TBasicDataObject* line, const TDocumentState& document) {
  const int first = RowCount();
  if (FMode == gmCorrection) FRows.push_back(TGridRow{line, rsBefore, {}, {}, {}});
  FRows.push_back(TGridRow{line, FMode == gmCorrection ? rsAfter : rsLine, {}, {}, {}});
  for (int r = first; r < RowCount(); ++r) FillRow(r, document);
}

// The view needs the range before the rows exist, so it is worked out from the present count: with
// four rows, a correction line takes 4 and 5. The result is the last new row, which for a
// correction is the after row.
int TProductsGrid::InsertRowsOf(TBasicDataObject* line) {
  const int first = RowCount();
  const int last = first + (FMode == gmCorrection ? 1 : 0);
  if (FView) FView->RowsInserting(first, last);
  {
    TGuard guard(*this);
    AppendRowsOf(line);
  }
  if (FView) FView->RowsInserted();
  return last;
}

void TProductsGrid::FocusRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  const std::vector<bool>& editable = FRows[row].Editable;
  // The cursor goes to the first cell that takes typing, or to column 0 when the row has none.
  const auto first = std::find(editable.begin(), editable.end(), true);
  FSelectedRow = row;
  FSelectedColumn = first == editable.end() ? 0 : static_cast<int>(first - editable.begin());
  Notify(&TGridView::SelectionMoved);
  UpdateInterface();
}

// Gives the first row of the line, so for a correction the before row; Sort adds one when it
// follows an after row.
int TProductsGrid::RowOfLine(const TBasicDataObject* line) const {
  for (int r = 0; r < RowCount(); ++r)
    if (FRows[r].Line == line) return r;
  return -1;
}

// --- cells

TProductsGrid::TLineParts TProductsGrid::PartsOf(int row) const {
  // Each early return leaves Product null, which callers take as a row with nothing to show or
  // store.
  TLineParts parts;
  if (row < 0 || row >= RowCount() || !FRows[row].Line) return parts;
  TBasicDataObject* line = FRows[row].Line;
  if (FMode == gmCorrection) {
    parts.Correction = dynamic_cast<TCrtInvoiceRecord*>(line);
    if (!parts.Correction) return parts;
    // The two rows share one correction record and differ only in the side, each with its own
    // product and quantity.
    parts.Side = FRows[row].Side == rsBefore ? parts.Correction->Before() : parts.Correction->After();
    if (!parts.Side) return parts;
    parts.Product = parts.Side->Product();
    parts.Quantity = parts.Side->QuantityPart();
    return parts;
  }
  // The list's item type fixes the line class of the mode: one cast for the row.
  if (FMode == gmReceipt || FMode == gmMargin) {
    parts.Gross = dynamic_cast<TGrossOnlyRecordBase*>(line);
    parts.Line = parts.Gross;
  } else {
    parts.Invoice = dynamic_cast<TRegInvoiceRecordBase*>(line);
    parts.Line = parts.Invoice;
  }
  if (parts.Line) {
    parts.Product = parts.Line->Product();
    parts.Quantity = parts.Line->QuantityPart();
  }
  return parts;
}

std::string TProductsGrid::FormatCell(const TRowContext& c, TColumnKind kind) const {
  const TLineParts& p = c.Parts;
  if (!p.Product) return {};
  const TProduct& product = *p.Product;
  const bool before = c.Before;
  switch (kind) {
  case ckMarker: {
    // A stock item id of 0 means the line is not tied to stock. Correction rows have no Line here,
    // so they can only show the fiscal mark.
    const bool stock = p.Line && p.Line->StockItemId() != 0;
    const bool fiscal = product.Fiscal.Value();
    if (stock && fiscal) return GTL_LngStr(kProductsGridSection, "InventoryFiscalAbbr");
    if (stock) return GTL_LngStr(kProductsGridSection, "InventoryAbbr");
    if (fiscal) return GTL_LngStr(kProductsGridSection, "FiscalAbbr");
    return {};
  }
  case ckName:
    // The two rows show separate fields of the record, Name before and Title after, and
    // StoreCorrectionRow writes them back the same way.
    if (p.Correction) return before ? p.Correction->Name.Value() : p.Correction->Title.Value();
    return FMode == gmFiscalReceipt ? product.FiscalName.Value() : product.Name.Value();
  case ckSide: return GTL_LngStr(kProductsGridSection, before ? "CrtAnte" : "CrtPost");
  case ckSymbol: return product.Symbol.Value();
  case ckUnit: return product.UnitType.Value();
  case ckQuantity: return p.Quantity ? p.Quantity->ToText() : std::string();
  case ckDiscount: {
    // A correction's before row, whose discount cell takes typing whatever the discount type,
    // shows the discount its side keeps as its own (the corrected line's, or what was typed):
    // the document's or the customer's discount would hide what was typed there.
    if (p.Side && before) return PercentToStr(product.Discount.Value());
    const double discount = p.Invoice ? p.Invoice->DiscountRate()
                            : p.Gross ? p.Gross->DiscountRate()
                            : p.Side  ? p.Side->DiscountRate()
                                      : 0.0;
    return PercentToStr(discount);
  }
  // Both rows of a correction show the unit price after the discount, as the printed correction
  // does: the before side holds the corrected invoice's price so, the after side its list price.
  case ckNetPrice:
    // The after side computes its discounted price, while the product behind it keeps the list
    // price. This is why a price typed in an after row goes through PriceBeforeDiscount when it is
    // stored.
    if (p.Side && !before) return Price(product, p.Side->NetPrice());
    return Price(product, FMode == gmMargin ? product.GrossPrice.Value() : product.NetPrice.Value());
  case ckRate: return TaxRateToText(product.TaxRate.Value(), /*useUserLocale=*/true, /*withPercent=*/false);
  case ckGrossPrice:
    if (p.Gross) return Price(product, p.Gross->GrossListPrice());
    // The cell stays blank unless the document is calculated from gross prices, and
    // StoreCorrectionRow skips it under the same condition. The two conditions have to change
    // together.
    if (before && c.Document.CalcMode != icmFromGross) return {};
    if (p.Side && !before) return Price(product, p.Side->GrossPrice());
    return Price(product, product.GrossPrice.Value());
  case ckNetValue:
    if (p.Side) return Amount(p.Side->NetValue.Value());
    return p.Invoice ? Amount(c.Amounts.Net) : std::string();
  case ckVatValue: return p.Side ? Amount(p.Side->TaxAmount.Value()) : std::string();
  case ckGrossValue:
    if (p.Side) return Amount(p.Side->GrossValue.Value());
    if (p.Invoice) return Amount(c.Amounts.Gross);
    return p.Gross ? Amount(p.Gross->GrossAmount()) : std::string();
  }
  return {};
}

bool TProductsGrid::EditableCell(const TRowContext& c, TColumnKind kind) const {
  // A column the present set does not contain cannot be edited, whatever the rules below say.
  const int column = FColumns.Indexes.Of(kind);
  if (column < 0) return false;
  // The column's own setting is only the default. The cases below narrow it, or replace it where
  // the row, the product or the document decides.
  const bool byDefault = FColumns.Columns[column].Editable;
  const TLineParts& p = c.Parts;
  if (!p.Product) return false;
  const bool before = c.Before;
  const bool stockFree = c.Document.StockFree;
  switch (FMode) {
  case gmInvoice:
  case gmFiscalReceipt:
    switch (kind) {
    case ckName: return byDefault && FMode == gmInvoice;
    // A fiscal receipt stores neither its symbols nor its units.
    case ckSymbol: return byDefault && FMode == gmInvoice;
    // The unit is open only while the stock is not accepted and the line is not tied to a stock
    // item.
    case ckUnit: return FMode == gmInvoice && stockFree && p.Line && p.Line->StockItemId() == 0;
    // A fiscal product's rate cannot be typed over, as RefreshFiscalInfo may set it for the line.
    case ckRate: return FMode == gmInvoice && !c.Document.VatExempt && !p.Product->Fiscal.Value();
    case ckNetValue: return false;
    default: return byDefault;
    }
  case gmReceipt:
  case gmMargin:
    switch (kind) {
    case ckUnit: return stockFree && p.Line && p.Line->StockItemId() == 0;
    case ckRate: return !p.Product->Fiscal.Value();
    default: return byDefault;
    }
  case gmCorrection:
    switch (kind) {
    case ckRate: return !c.Document.VatExempt;
    case ckGrossPrice: return !before || c.Document.CalcMode == icmFromGross;
    case ckNetValue:
    case ckVatValue:
    // The before side's values are taken as typed, while those of the after side come out of
    // Recalculate and so are closed.
    case ckGrossValue: return before;
    case ckDiscount: return before || byDefault;
    default: return byDefault;
    }
  case gmNone: break;
  }
  return false;
}

void TProductsGrid::ObjectToItem(int row) { FillRow(row, DocumentState()); }

// Writes the object's values over the cells. Text typed but not yet stored is lost, so a caller
// that must keep it runs ItemToObject first.
void TProductsGrid::FillRow(int row, const TDocumentState& document) {
  if (row < 0 || row >= RowCount() || !FRows[row].Line) return;
  TGridRow& r = FRows[row];
  const TRowContext context = ContextOf(row, document);
  r.Cells.resize(FColumns.Columns.size());
  r.Editable.resize(FColumns.Columns.size());
  // The cells now show the object's prices. A typed price kept past this point would be stored
  // later over the price on show.
  r.TypedPrices.clear();
  for (std::size_t c = 0; c < FColumns.Columns.size(); ++c) {
    const TColumnKind kind = FColumns.Columns[c].Kind;
    r.Cells[c] = FormatCell(context, kind);
    r.Editable[c] = EditableCell(context, kind);
  }
  if (FView) FView->RowsChanged(row, row);
}

void TProductsGrid::ShowCell(int row, TColumnKind kind) {
  const int column = FColumns.Indexes.Of(kind);
  if (column < 0 || row < 0 || row >= RowCount()) return;
  // The context is gathered again for each cell, since the recalculation between two calls may
  // have changed the line.
  const TRowContext context = ContextOf(row, DocumentState());
  FRows[row].Cells[column] = FormatCell(context, kind);
  FRows[row].Editable[column] = EditableCell(context, kind);
  // Only this column's typed price is dropped; one typed in the other price column still waits to
  // be stored.
  std::erase_if(FRows[row].TypedPrices, [column](const TTypedPrice& typed) { return typed.Column == column; });
  if (FView) FView->RowsChanged(row, row);
}

void TProductsGrid::ShowCells(int row, std::initializer_list<TColumnKind> kinds) {
  for (TColumnKind kind : kinds) ShowCell(row, kind);
}

void TProductsGrid::ShowRow(int row) {
  // The guard keeps an answer of the view to the changed row from coming back through CellChanged
  // as if the user had typed.
  TGuard guard(*this);
  ObjectToItem(row);
}

void TProductsGrid::ShowAllRows() {
  TGuard guard(*this);
  for (int r = 0; r < RowCount(); ++r) ObjectToItem(r);
}

// Null means that the column is not shown, and the store methods then leave the field as it is.
// The pointer leads into the row, so it ends when the cells are resized or the row is erased.
const std::string* TProductsGrid::Cell(int row, TColumnKind kind) const {
  const int column = FColumns.Indexes.Of(kind);
  if (column < 0) return nullptr;
  return &FRows[row].Cells[column];
}

// Null means that nobody typed in the cell, and the product's price is then kept instead of being
// read back from its displayed text.
const TTypedPrice* TProductsGrid::TypedPrice(int row, TColumnKind kind) const {
  const int column = FColumns.Indexes.Of(kind);
  for (const TTypedPrice& typed : FRows[row].TypedPrices)
    if (column >= 0 && typed.Column == column) return &typed;
  return nullptr;
}

void TProductsGrid::KeepTypedPrice(int row, int column, const std::string& text) {
  TColumnKind kind = ckMarker;
  if (!FColumns.Indexes.KindAt(column, kind) || !IsPriceKind(kind)) return;
  std::vector<TTypedPrice>& prices = FRows[row].TypedPrices;
  // At most one typed price is kept per column, so typing again replaces the former one.
  std::erase_if(prices, [column](const TTypedPrice& typed) { return typed.Column == column; });
  TTypedPrice typed;
  typed.Column = column;
  typed.Precision = GetPricePrecision(text);
  // Text that gives no number, such as a cleared cell, is kept as a price of zero.
  typed.Value = TypedAmountOf(TNumberKind::Price, text).value_or(Currency());
  prices.push_back(typed);
}

// The numbers are shown in the user's locale, so ErrorInvalidQuantity gives 2 and 1,5 where the
// decimal sign is a comma. A key without examples gives an empty list.
std::vector<std::string> TProductsGrid::RefusalExamples(std::string_view key) {
  struct TExamples {
    std::string_view Key;
    double Whole, Fraction;
    int Decimals;
  };
  static constexpr TExamples kExamples[] = {{"ErrorInvalidQuantity", 2, 1.5, 1},
                                            {"ErrorInvalidPrice", 100, 1250.5, 2},
                                            {"ErrorInvalidValue", 100, 1250.5, 2},
                                            {"ErrorInvalidDiscount", 10, 2.5, 1}};
  if (key == "ErrorLineTooLarge") return {LargestAmountText()};
  for (const TExamples& e : kExamples)
    if (e.Key == key)
      return {FloatToStrLng(e.Whole, 0, /*useUserLocale=*/true, false),
              FloatToStrLng(e.Fraction, e.Decimals, /*useUserLocale=*/true, false)};
  return {};
}

std::string TProductsGrid::RefusedCellText(int row, int column, std::string_view text) const {
  TColumnKind kind = ckMarker;
  if (row < 0 || row >= RowCount() || !FColumns.Indexes.KindAt(column, kind)) return {};
  // An empty key means the text is accepted. Whether the amounts fit is asked only after the
  // number itself has passed, as there is nothing to calculate with otherwise.
  std::string key = RefusedNumberText(kind, text, /*aboveZero=*/FMode == gmFiscalReceipt);
  if (key.empty() && !LineFitsWith(row, kind, text)) key = "ErrorLineTooLarge";
  return key;
}

std::string TProductsGrid::RefusedNumberText(TColumnKind kind, std::string_view text, bool aboveZero) {
  const bool empty = TrimAsciiBlanks(text).empty();
  // A number the column's kind does not take for what it is: beyond what the program holds, with
  // more decimals or digits than it keeps, outside its range, zero or below on a receipt.
  const auto held = [text](TNumberKind number) -> std::string {
    switch (NumberFieldInputOf(number, text)) {
    case TNumberInput::TooLarge: return "ErrorNumberTooLarge";
    case TNumberInput::TooManyDecimals:
      if (number == TNumberKind::Amount) return "ErrorValueDecimals";
      if (number == TNumberKind::Percent) return "ErrorDiscountDecimals";
      return number == TNumberKind::TaxRate ? "ErrorTaxRateDecimals" : "ErrorPriceDecimals";
    case TNumberInput::NotExact: return "ErrorNumberNotExact";
    case TNumberInput::OutOfRange: return number == TNumberKind::TaxRate ? "ErrorTaxRateRange" : "ErrorDiscountRange";
    case TNumberInput::NotPositive:
      return number == TNumberKind::PositivePrice ? "ErrorPriceNotPositive" : "ErrorQuantityNotPositive";
    // Text that is not a number is refused before this check is called, except an empty cell,
    // which the price, value and discount columns accept.
    case TNumberInput::Taken:
    case TNumberInput::NotANumber: break;
    }
    return "";
  };
  switch (kind) {
  case ckQuantity:
    // Unlike a price or a value, a quantity has no exception for an empty cell.
    return IsNumberInput(text) ? held(aboveZero ? TNumberKind::PositiveQuantity : TNumberKind::Quantity)
                               : "ErrorInvalidQuantity";
  case ckNetPrice:
  case ckGrossPrice:
    return empty || IsNumberInput(text) ? held(aboveZero ? TNumberKind::PositivePrice : TNumberKind::Price)
                                        : "ErrorInvalidPrice";
  case ckNetValue:
  case ckVatValue:
  case ckGrossValue: return empty || IsNumberInput(text) ? held(TNumberKind::Amount) : "ErrorInvalidValue";
  case ckDiscount: {
    std::string_view number = TrimAsciiBlanks(text);
    // One percent sign at the end is allowed, with blanks on either side of it, so "10 %" is
    // checked as "10".
    if (!number.empty() && number.back() == '%') number = TrimAsciiBlanks(number.substr(0, number.size() - 1));
    return empty || IsNumberInput(number) ? held(TNumberKind::Percent) : "ErrorInvalidDiscount";
  }
  case ckRate: return IsTaxRateInput(text) ? held(TNumberKind::TaxRate) : "ErrorInvalidTaxRate";
  default: return {};
  }
}

// Works out what the line would become with the typed text, on local copies. The line itself is
// not touched, so a refused text leaves nothing to undo.
bool TProductsGrid::LineFitsWith(int row, TColumnKind kind, std::string_view text) const {
  const TLineParts p = PartsOf(row);
  if (!p.Product) return true;
  const TProduct& product = *p.Product;
  double quantity = p.Quantity ? p.Quantity->Value.Value() : 1.0;
  Currency net = product.NetPrice.Value();
  Currency gross = product.GrossPrice.Value();
  double rate = product.TaxRate.Value();
  double discount = p.Side ? p.Side->DiscountRate() : p.Invoice ? p.Invoice->DiscountRate() : 0.0;
  if (p.Gross) discount = p.Gross->DiscountRate();
  // The price the line is calculated from: the gross price of the gross-only lines and of a
  // document calculated from gross prices, else the net price.
  const TCalcMode mode = GetCalculationMode(FDocument);
  // In the mixed mode the product itself says which of its two prices is the basis.
  bool fromGross =
      p.Gross != nullptr || mode == icmFromGross || (mode == icmMixed && product.CalcBy.Value() == pcbGross);
  switch (kind) {
  case ckQuantity:
    if (const std::optional<double> typed = TypedStrToFloat(text)) quantity = *typed;
    break;
  case ckNetPrice:
    // The margin invoice's one price column is its gross price; elsewhere a net price typed is
    // the line's basis.
    fromGross = p.Gross != nullptr;
    // The typed value replaces whichever of the two local prices the line will be calculated from;
    // text that gives no number leaves both as they are.
    if (const std::optional<Currency> typed = TypedStrToCurr(text)) (fromGross ? gross : net) = *typed;
    break;
  case ckGrossPrice:
    if (const std::optional<Currency> typed = TypedStrToCurr(text)) gross = *typed;
    fromGross = true;
    break;
  case ckRate:
    // A special rate reads as its code, below zero, which counts as no VAT.
    if (const std::optional<double> typed = TypedNumberOf(TNumberKind::TaxRate, text)) rate = *typed;
    break;
  case ckDiscount: discount = TypedPercentOr(text, discount); break;
  // Names, symbols, units and other columns without numbers cannot change an amount.
  default: return true;
  }
  const Currency price = fromGross ? gross : net;
  if (!LineValuesFit(price, rate, quantity, discount, fromGross)) return false;
  // The document's totals with the line's new values in place of its own.
  const long double value = price.ToExtended() * quantity * (1.0L - std::clamp(discount, 0.0, 1.0));
  const long double factor = GrossFactor(rate);
  return TotalsFitWith(row, fromGross ? value / factor : value, fromGross ? value : value * factor);
}

bool TProductsGrid::TotalsFit() const {
  for (int row = 0; row < RowCount(); ++row) {
    const TLineParts p = PartsOf(row);
    if (!p.Product) continue;
    const double quantity = p.Quantity ? p.Quantity->Value.Value() : 1.0;
    const double discount = p.Side      ? p.Side->DiscountRate()
                            : p.Invoice ? p.Invoice->DiscountRate()
                            : p.Gross   ? p.Gross->DiscountRate()
                                        : 0.0;
    const TProduct& product = *p.Product;
    // Both prices are tried, as either can be too large for the line whatever the basis is.
    for (const bool gross : {false, true})
      if (!LineValuesFit(gross ? product.GrossPrice.Value() : product.NetPrice.Value(), product.TaxRate.Value(),
                         quantity, discount, gross))
        return false;
  }
  // Row -1 names no line, so no line is left out of the sums and nothing is added to them.
  return TotalsFitWith(-1, 0, 0) && (!FList || LineTotalsHeld(*FList));
}

// Adds the values passed in to those of the other lines. The line of the row itself is skipped, or
// it would count twice, and lines marked deleted do not count. The sums run in long double, so a
// total beyond the range of Currency is noticed at the end instead of wrapping on the way.
bool TProductsGrid::TotalsFitWith(int row, long double net, long double gross) const {
  const TLineParts p = row >= 0 && row < RowCount() ? PartsOf(row) : TLineParts{};
  if (const auto* grossLines = dynamic_cast<const TGrossOnlyRecordsListBase*>(FList)) {
    // The gross values alone make the totals of the gross-only lines.
    for (uint32_t i = 0; i < grossLines->Count(); ++i) {
      const auto* line = dynamic_cast<const TGrossOnlyRecordBase*>(grossLines->ItemAt(i));
      if (line && line != p.Gross && !line->Deleted()) gross += line->GrossAmount().ToExtended();
    }
    return AmountFits(gross);
  }
  const auto* lines = dynamic_cast<const TRegularInvoiceRecordsListBase*>(FList);
  // A list of neither class is not judged here and passes.
  if (!lines) return true;
  const TCalcMode mode = GetCalculationMode(FDocument);
  const TSecondCurrency second = TSecondCurrency::Of(FDocument);
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const auto* line = dynamic_cast<const TRegInvoiceRecordBase*>(lines->ItemAt(i));
    if (!line || line == p.Invoice || line->Deleted() || !line->Product()) continue;
    // A line gives the side its mode calculates from; the totals' VAT comes per rate.
    const TLineAmounts amounts = line->Amounts(mode, second);
    const long double factor = GrossFactor(line->Product()->TaxRate.Value());
    long double lineNet = amounts.Net.ToExtended();
    long double lineGross = amounts.Gross.ToExtended();
    // A side that the calculation mode left at zero is derived from the other: a net value of 100
    // at a rate of 23 gives a gross value of 123. The second test does the same the other way
    // round.
    if (lineGross == 0) lineGross = lineNet * factor;
    if (lineNet == 0) lineNet = lineGross / factor;
    net += lineNet;
    gross += lineGross;
  }
  // The difference is the VAT total, which has to fit like the two totals it comes from.
  return AmountFits(net) && AmountFits(gross) && AmountFits(gross - net);
}

// Stores all the cells of the row, not just the one that changed. It returns false only for a row
// that does not exist or has no line.
bool TProductsGrid::ItemToObject(int row) {
  if (row < 0 || row >= RowCount() || !FRows[row].Line) return false;
  if (FMode == gmCorrection)
    StoreCorrectionRow(row);
  else
    StoreLineRow(row);
  // What was typed is the line's now: a later store reads the line's own prices.
  FRows[row].TypedPrices.clear();
  return true;
}

void TProductsGrid::StoreLineRow(int row) {
  const TLineParts p = PartsOf(row);
  if (!p.Product) return;
  TProduct& product = *p.Product;
  const bool invoiceModes = FMode == gmInvoice || FMode == gmFiscalReceipt;
  const bool texts = FMode != gmFiscalReceipt;
  // A fiscal receipt keeps the texts its product came with, so its cells are not written back.
  if (texts) {
    if (const std::string* name = Cell(row, ckName)) product.Name.SetValue(Trimmed(*name));
    if (const std::string* symbol = Cell(row, ckSymbol)) product.Symbol.SetValue(Trimmed(*symbol));
    if (const std::string* unit = Cell(row, ckUnit)) product.UnitType.SetValue(Trimmed(*unit));
  }
  if (const std::string* quantity = Cell(row, ckQuantity); quantity && p.Quantity)
    p.Quantity->TakeTyped(*quantity, /*setDigits=*/FMode != gmFiscalReceipt);
  if (invoiceModes) {
    // A price cell not typed into shows the line's own price, which stays as it is.
    int precision = PriceDecimalsOf(product);
    bool edited = false;
    for (TColumnKind kind : {ckNetPrice, ckGrossPrice}) {
      const TTypedPrice* typed = TypedPrice(row, kind);
      if (!typed) continue;
      if (kind == ckNetPrice)
        product.NetPrice.SetValue(typed->Value);
      else
        product.GrossPrice.SetValue(typed->Value);
      // Holds only in the mixed mode and only for the cell being stored. Its precision wins over
      // that of the other typed price, whichever column comes first; if neither is being edited,
      // the gross price is read last and decides.
      const bool isEdited = FPriceEditing && FEditedPriceColumn == typed->Column;
      if (isEdited) {
        precision = typed->Precision;
        edited = true;
      } else if (!edited) {
        precision = typed->Precision;
      }
    }
    product.PricePrecision.SetValue(static_cast<uint8_t>(precision));
    if (FMode == gmInvoice)
      if (const std::string* rate = Cell(row, ckRate))
        product.TaxRate.SetValue(TypedTaxRateOr(*rate, product.TaxRate.Value()));
  } else if (p.Gross) {
    // The one price column: the gross unit price (mode 1 its own column, mode 3 the first price),
    // as typed or else the line's own.
    const TColumnKind priceKind = FMode == gmMargin ? ckNetPrice : ckGrossPrice;
    if (Cell(row, priceKind)) {
      const TTypedPrice* typed = TypedPrice(row, priceKind);
      product.PricePrecision.SetValue(static_cast<uint8_t>(typed ? typed->Precision : PriceDecimalsOf(product)));
      // The setter is called even when nothing was typed, and then gets the product's own price
      // back.
      p.Gross->SetGrossPrice(typed ? typed->Value : product.GrossPrice.Value());
    }
    if (FMode == gmMargin)
      if (const std::string* rate = Cell(row, ckRate))
        product.TaxRate.SetValue(TypedTaxRateOr(*rate, product.TaxRate.Value()));
  }
  const int discountColumn = FColumns.Indexes.Of(ckDiscount);
  // A discount is read only from a cell that takes typing. One that is closed may show a rate that
  // belongs to the document or the customer, which must not be copied into the line.
  if (discountColumn >= 0 && FRows[row].Editable[discountColumn]) {
    const double kept = p.Invoice ? p.Invoice->DiscountRate() : p.Gross ? p.Gross->DiscountRate() : 0;
    const double discount = TypedPercentOr(FRows[row].Cells[discountColumn], kept);
    if (p.Invoice)
      p.Invoice->SetDiscountRate(discount);
    else if (p.Gross)
      p.Gross->SetDiscountRate(discount);
  }
}

void TProductsGrid::StoreCorrectionRow(int row) {
  const TLineParts p = PartsOf(row);
  if (!p.Correction || !p.Side || !p.Product) return;
  TProduct& product = *p.Product;
  const bool before = FRows[row].Side == rsBefore;
  if (const std::string* name = Cell(row, ckName)) {
    if (before)
      p.Correction->Name.SetValue(Trimmed(*name));
    else
      p.Correction->Title.SetValue(Trimmed(*name));
  }
  if (const std::string* unit = Cell(row, ckUnit)) product.UnitType.SetValue(Trimmed(*unit));
  if (const std::string* quantity = Cell(row, ckQuantity); quantity && p.Quantity)
    p.Quantity->TakeTyped(*quantity, /*setDigits=*/true);
  const int discountColumn = FColumns.Indexes.Of(ckDiscount);
  // Has to come before the prices are taken, because the way back to the list price below divides
  // by the discount the side holds at that moment.
  if (discountColumn >= 0 && FRows[row].Editable[discountColumn])
    p.Side->SetDiscountRate(TypedPercentOr(FRows[row].Cells[discountColumn], p.Side->DiscountRate()));
  int precision = PriceDecimalsOf(product);
  // True when the price being edited in the mixed mode is in another column. That one sets the
  // precision of the product, so the price asked about here must not.
  auto otherEdited = [this](TColumnKind kind) {
    return FPriceEditing && FEditedPriceColumn >= 0 && FEditedPriceColumn != FColumns.Indexes.Of(kind);
  };
  // Only a price typed is read (a cell not typed into shows the side's own); an after row shows its
  // prices after the discount, so what is typed there goes back to the list price it comes from.
  auto takePrice = [&](TColumnKind kind, TCurrencyProperty& price) {
    const TTypedPrice* typed = TypedPrice(row, kind);
    if (!typed) return;
    // In an after row a typed 90,00 at a discount of 0.1 is kept as the list price 100,00; a
    // before row keeps the price as typed.
    price.SetValue(before ? typed->Value : PriceBeforeDiscount(typed->Value, typed->Precision, p.Side->DiscountRate()));
    if (!otherEdited(kind)) precision = typed->Precision;
  };
  takePrice(ckNetPrice, product.NetPrice);
  // A before row shows its gross price only when calculated by gross; a cell that is not shown
  // is not stored, so the side keeps the corrected invoice's price.
  if (!before || GetCalculationMode(FDocument) == icmFromGross) takePrice(ckGrossPrice, product.GrossPrice);
  product.PricePrecision.SetValue(static_cast<uint8_t>(precision));
  if (const std::string* rate = Cell(row, ckRate))
    product.TaxRate.SetValue(TypedTaxRateOr(*rate, product.TaxRate.Value()));
  if (!before) {
    // A price just typed is the side's basis from now on, so the recalculation keeps it.
    TColumnKind edited = ckMarker;
    // The column is -1 outside a price edit, so storing a row for another reason leaves the basis
    // alone.
    if (FColumns.Indexes.KindAt(FEditedPriceColumn, edited))
      product.CalcBy.SetValue(edited == ckGrossPrice ? pcbGross : pcbNet);
    // Comes last for the after side, when quantity, discount, prices, rate and basis are all in
    // place; its values are computed from them and not read from the cells.
    p.Side->Recalculate();
    return;
  }
  // The before side takes its three values as they stand in the cells and is not recalculated.
  // Text that cannot be read keeps the former value.
  if (const std::string* net = Cell(row, ckNetValue))
    p.Side->NetValue.SetValue(TypedAmountOr(*net, p.Side->NetValue.Value()));
  if (const std::string* vat = Cell(row, ckVatValue))
    p.Side->TaxAmount.SetValue(TypedAmountOr(*vat, p.Side->TaxAmount.Value()));
  if (const std::string* gross = Cell(row, ckGrossValue))
    p.Side->GrossValue.SetValue(TypedAmountOr(*gross, p.Side->GrossValue.Value()));
}

void TProductsGrid::SetCellText(int row, int column, const std::string& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  if (!IsCellEditable(row, column)) return;
  // Leaving a cell with the text it already had changes nothing, so a price is not taken as typed
  // merely because its cell was opened.
  if (FRows[row].Cells[column] == text) return;
  FRows[row].Cells[column] = text;
  // The cell text and the typed price must both be in place before CellChanged, which stores the
  // row from them.
  KeepTypedPrice(row, column, text);
  CellChanged(row, column);
}

// Carries one typed change through in a fixed order: the row is stored in the line, the line is
// recalculated, the cells that depend on it are shown, and then the summary and the callback
// follow. The callback thus sees the finished line.
void TProductsGrid::CellChanged(int row, int column) {
  // The grid's own writes to the cells would otherwise come back here and store the row in the
  // middle of a recalculation.
  if (FUpdating) return;
  TBasicDataObject* line = row >= 0 && row < RowCount() ? FRows[row].Line : nullptr;
  TColumnKind kind = ckMarker;
  if (line && FColumns.Indexes.KindAt(column, kind)) {
    TGuard guard(*this);
    const bool splitModes = FMode == gmInvoice || FMode == gmCorrection || FMode == gmFiscalReceipt;
    // The typed price's column is known in every calculation mode (a correction's after row
    // reads only that price); the split of the two prices' precisions is the mixed mode's.
    if (splitModes && IsPriceKind(kind)) {
      // The flag and the column are separate: an after row needs the column in any calculation
      // mode, while the flag limits the precision rule to the mixed mode.
      FPriceEditing = GetCalculationMode(FDocument) == icmMixed;
      FEditedPriceColumn = column;
    }
    {
      // The edit flags hold only while the row is stored, also when storing fails.
      struct TResetEdit {
        TProductsGrid& Grid;
        // The destructor does the reset, so an exception thrown while storing cannot leave a later
        // store believing that a price is still being edited.
        ~TResetEdit() {
          Grid.FPriceEditing = false;
          Grid.FEditedPriceColumn = -1;
        }
      } reset{*this};
      ItemToObject(row);
    }
    RecalculateAfterChange(row, kind);
  }
  UpdateSummary();
  if (FOnObjectChanged) FOnObjectChanged(line, column);
}

void TProductsGrid::RecalculateAfterChange(int row, TColumnKind kind) {
  const TLineParts p = PartsOf(row);
  if (!p.Product) return;
  TProduct& product = *p.Product;
  switch (FMode) {
  case gmInvoice:
  case gmFiscalReceipt:
    FollowBasis(row, product, kind);
    ShowCells(row, {ckGrossValue, ckNetValue});
    return;
  case gmReceipt:
  case gmMargin: {
    const TColumnKind priceKind = FMode == gmMargin ? ckNetPrice : ckGrossPrice;
    if (kind == priceKind) {
      // These lines are calculated from the gross price only, so typing it also fixes the basis;
      // no second price cell has to follow.
      product.CalcBy.SetValue(pcbGross);
      product.RecalcPrices();
    } else if (kind == ckDiscount || (FMode == gmMargin && kind == ckRate)) {
      product.RecalcPrices();
      ShowCell(row, priceKind);
    }
    ShowCell(row, ckGrossValue);
    return;
  }
  case gmCorrection:
    // Nothing follows from a change in the before row: its values stay as typed.
    if (FRows[row].Side != rsAfter || !p.Side) return;
    FollowBasis(row, product, kind);
    // StoreCorrectionRow has already recalculated the side once, but FollowBasis may have changed
    // the prices since then.
    p.Side->Recalculate();
    ShowCells(row, {ckNetValue, ckVatValue, ckGrossValue});
    return;
  case gmNone: return;
  }
}

// A typed price becomes the basis and the other one is derived from it. Only the derived cell is
// shown again, so the typed cell keeps its text. A new rate or discount leaves the basis as it is,
// and both price cells are shown again.
void TProductsGrid::FollowBasis(int row, TProduct& product, TColumnKind kind) {
  if (IsPriceKind(kind)) {
    product.CalcBy.SetValue(kind == ckGrossPrice ? pcbGross : pcbNet);
    product.RecalcPrices();
    ShowCell(row, kind == ckGrossPrice ? ckNetPrice : ckGrossPrice);
  } else if (kind == ckRate || kind == ckDiscount) {
    product.RecalcPrices();
    ShowCells(row, {ckNetPrice, ckGrossPrice});
  }
}

void TProductsGrid::OnCellEdited(int row, int column) {
  if (FUpdating || row < 0 || row >= RowCount() || !FRows[row].Line) return;
  bool lookedUp = false;
  {
    TGuard guard(*this);
    TColumnKind kind = ckMarker;
    const TLineParts p = PartsOf(row);
    if (FMode != gmCorrection && p.Line && FColumns.Indexes.KindAt(column, kind) && kind == ckName) {
      // A new name may match another stock item or fiscal product, so both are looked up again
      // before the row is shown. A correction does without this lookup.
      p.Line->RefreshStockInfo();
      p.Line->RefreshFiscalInfo(/*updateTaxRate=*/true);
      lookedUp = true;
    }
    // The whole row is shown from the line, so text left as typed gets its proper format when
    // editing ends.
    ObjectToItem(row);
  }
  // A fiscal product may have brought its own rate.
  if (lookedUp) UpdateSummary();
}

void TProductsGrid::EnterPressed(int row, int column) {
  if (row < 0 || row >= RowCount() || !FRows[row].Line) return;
  {
    TGuard guard(*this);
    // The row is stored first, since FollowBasis reads the product and not the cells.
    ItemToObject(row);
    TColumnKind kind = ckMarker;
    const TLineParts p = PartsOf(row);
    const bool invoiceModes = FMode == gmInvoice || FMode == gmFiscalReceipt;
    if (invoiceModes && p.Product && FColumns.Indexes.KindAt(column, kind) && IsPriceKind(kind)) {
      // Enter on a price cell makes that price the basis even when its text did not change, which
      // CellChanged would not do.
      FollowBasis(row, *p.Product, kind);
      ShowCells(row, {ckGrossValue, ckNetValue});
    }
  }
  UpdateSummary();
}

bool TProductsGrid::IsCalculationBasisCell(int row, int column) const {
  TColumnKind kind = ckMarker;
  if (!FColumns.Indexes.KindAt(column, kind) || !IsPriceKind(kind)) return false;
  const bool invoiceModes = FMode == gmInvoice || FMode == gmFiscalReceipt;
  // Only the after row of a correction has a basis to mark; the before row holds values taken as
  // they are.
  const bool afterRow = FMode == gmCorrection && row >= 0 && row < RowCount() && FRows[row].Side == rsAfter;
  if (!invoiceModes && !afterRow) return false;
  const TLineParts p = PartsOf(row);
  if (!p.Product) return false;
  const uint32_t basis = p.Product->CalcBy.Value();
  return (kind == ckNetPrice && basis == pcbNet) || (kind == ckGrossPrice && basis == pcbGross);
}

bool TProductsGrid::CanModifyLines() const { return !IsFiscalReceiptPrinted(FDocument); }

bool TProductsGrid::IsCellEditable(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return false;
  // A printed fiscal receipt closes each cell, whatever the row's own flags say.
  return FRows[row].Editable[column] && CanModifyLines();
}

TCellLook TProductsGrid::CellLook(int row, int column, bool selected) const {
  TCellLook look;
  TColumnKind kind = ckMarker;
  if (!FColumns.Indexes.KindAt(column, kind) || row < 0 || row >= RowCount()) return look;
  const TLineParts p = PartsOf(row);
  const bool basis = IsCalculationBasisCell(row, column);
  if (kind == ckMarker) {
    look.Bold = true;
    look.Font = p.Line && p.Line->ExceedsStock() ? TCellColor::Red : TCellColor::Gray;
  } else {
    look.Bold = kind == ckName && FRows[row].Side == rsBefore;
    // The next lines override one another in order: white for a selected cell replaces the basis
    // colour, and the gray of a receipt's unit and symbol replaces both. A selected basis cell
    // still stands out by its background.
    if (basis) look.Font = TCellColor::Maroon;
    if (selected) look.Font = TCellColor::White;
    if (FMode == gmFiscalReceipt && (kind == ckUnit || kind == ckSymbol)) look.Font = TCellColor::Gray;
  }
  if (!IsCellEditable(row, column))
    look.Background = TCellColor::BtnFace;
  else if (!selected)
    look.Background = TCellColor::Window;
  else
    look.Background = basis ? TCellColor::Maroon : TCellColor::MenuHighlight;
  if (!selected) {
    if (FMode == gmCorrection)
      look.Darken = (row / 2) % 2 == 1 ? 12 : 0;
    else
      look.Darken = row % 2 == 1 ? 2 : 0;
  }
  return look;
}

// With strict set, the first row that cannot be stored ends the work and the rows after it are not
// stored. Without it such rows are passed over and the result is true.
bool TProductsGrid::StoreAllItems(bool strict) {
  for (int r = 0; r < RowCount(); ++r)
    if (!ItemToObject(r) && strict) return false;
  return true;
}

// --- selection

void TProductsGrid::SetSelection(int row, int column) {
  const bool changed = row != FSelectedRow || column != FSelectedColumn;
  FSelectedRow = row;
  FSelectedColumn = column;
  // Only the buttons are refreshed; unlike FocusRow, this sends no SelectionMoved to the view.
  if (changed) UpdateInterface();
}

// --- line operations

TBasicDataObject* TProductsGrid::MakeLine() const {
  if (!FList) return nullptr;
  // The caller gets the ownership and has to hold the line until the list takes it, or it leaks.
  return CreateDataObject(FList->ObjectType(), /*withoutParts=*/false).release();
}

void TProductsGrid::InitLineObject(TBasicDataObject* line, const TProduct* product) {
  using namespace tvx::rules;
  auto* stockLine = dynamic_cast<TStockManagingRecordBase*>(line);
  if (!stockLine) return;
  switch (line->ObjectType()) {
  case otRegInvoiceRecord:
  case otDailyRecord:
  case otRRInvoiceRecord:
  case otGoodsDispatchedNoteRecord:
    // The defaults of such a line depend on the document, so without one the line stays as it was
    // made.
    if (FDocument) InitInvoiceLine(*stockLine, product, *FDocument);
    break;
  case otFiscalReceiptRecord:
    // An empty line of a fiscal receipt stays as made; a picked one is filled as an invoice's.
    if (FDocument && product) InitInvoiceLine(*stockLine, product, *FDocument);
    break;
  case otReceiptRecord: InitReceiptLine(*stockLine, product); break;
  case otMarginInvoiceRecord: InitMarginLine(*stockLine, product); break;
  case otCrtInvoiceRecord:
    // The cast is not checked, as the object type in the case above has already settled the class.
    if (FDocument) InitCorrectionLine(*static_cast<TCrtInvoiceRecord*>(line), product, *FDocument);
    break;
  default: break;
  }
}

// The line can be refused twice, before it is made and again once the callback has seen it. After
// that it joins the list, gets its rows and the focus, and only then its defaults.
TBasicDataObject* TProductsGrid::NewObject() {
  if (!FList) return nullptr;
  bool allow = true;
  if (FOnCanCreate) FOnCanCreate(allow);
  if (!allow) return nullptr;
  // Until the line is in the list this pointer owns it, so a refusal by the second callback also
  // frees it.
  std::unique_ptr<TBasicDataObject> line(MakeLine());
  if (!line) return nullptr;
  if (FOnNewObject) FOnNewObject(line.get(), allow);
  if (!allow) return nullptr;
  TBasicDataObject* added = line.release();
  FList->Add(added);
  added->SetInserted(true);
  FocusRow(InsertRowsOf(added));
  {
    TGuard guard(*this);
    InitLineObject(added, nullptr);
  }
  // The rows were filled before the defaults were set, so they have to be shown again.
  ShowAllRows();
  UpdateSummary();
  if (FOnObjectAdded) FOnObjectAdded(added);
  return added;
}

bool TProductsGrid::AddEmptyLine() {
  if (IsStockAccepted(FDocument) || FMode == gmFiscalReceipt || IsInventoryDocument(FDocument)) return false;
  const bool added = NewObject() != nullptr;
  UpdateInterface();
  return added;
}

TPickResult TProductsGrid::PickFromDictionary() {
  TPickResult result;
  const tvx::products::TProductsPicker& picker = tvx::products::ProductsPicker();
  if (!picker || !FList) {
    UpdateSummary();
    return result;
  }
  tvx::products::TPickRequest request;
  request.DocumentKind = GetDocumentKind(FDocument);
  request.StockManagedOnly = IsInventoryDocument(FDocument);
  request.RangeEnabled = !request.StockManagedOnly;
  request.FiscalOnly = FMode == gmFiscalReceipt;
  const std::optional<std::vector<tvx::products::TPickedProduct>> picked = picker(request);
  // Tells a closed picker from one that returned a list, even if that list is empty.
  result.Picked = picked.has_value();
  if (picked) {
    const int unit = FMode == gmCorrection ? 2 : 1;
    bool emptyTaken = false;
    int place = -1;
    for (const tvx::products::TPickedProduct& row : *picked) {
      std::unique_ptr<TProduct> product = tvx::products::ProductLoader()(row.ProductId);
      if (!product) continue;
      // The empty line is taken once, and only when the first product has really been loaded; a
      // pick that loads nothing leaves it where it is.
      if (!std::exchange(emptyTaken, true)) place = TakeEmptyLineForPick();
      std::unique_ptr<TBasicDataObject> line(MakeLine());
      if (!line) break;
      TBasicDataObject* added = line.release();
      FList->Add(added);
      {
        TGuard guard(*this);
        InitLineObject(added, product.get());
      }
      // A line the document cannot hold goes again before it is shown.
      if (!LineTotalsHeld(*FList)) {
        FList->Remove(added);
        result.RefusedName = product->Name.Value();
        break;
      }
      if (auto* stockLine = dynamic_cast<TStockManagingRecordBase*>(added)) stockLine->SetStockItemId(row.StockItemId);
      added->SetInserted(true);
      FocusRow(InsertRowsOf(added));
      // New rows appear at the end and the line is then moved up. With place 2 and the new row at
      // 5 it moves three times, and the next pick aims at 3. In a correction the remainder takes
      // the selected after row back to the first row of its pair, and the place grows by 2.
      if (place >= 0) {
        // Up to the place of the line it fills, the next picked line after it.
        while (FSelectedRow - FSelectedRow % unit > place && MoveSelected(-1)) {
        }
        place += unit;
      }
    }
  }
  UpdateSummary();
  UpdateInterface();
  return result;
}

// Prefers the selected line if it is untouched, otherwise the only line of the document. The
// result is the first row the line had, where the pick should go, or -1 when no line was removed
// and the pick stays at the end.
int TProductsGrid::TakeEmptyLineForPick() {
  const int unit = FMode == gmCorrection ? 2 : 1;
  int row = -1;
  if (FSelectedRow >= 0 && FSelectedRow < RowCount() && IsUntouched(FSelectedRow))
    row = FSelectedRow - FSelectedRow % unit;
  else if (RowCount() == unit && IsUntouched(0))
    row = 0;
  if (row < 0 || !DeleteRowsAt(row)) return -1;
  return row;
}

// A line counts as untouched when it has no name, its quantity is 1 and its checked prices and
// values are zero.
bool TProductsGrid::IsUntouched(int row) const {
  const TLineParts p = PartsOf(row);
  auto zeroOrAbsent = [this](TColumnKind kind, Currency value) {
    // A column that is not shown is left out of the judgement, since the user could not have typed
    // there.
    return !FColumns.Indexes.Has(kind) || value == Currency();
  };
  auto one = [](const TProductQuantity* q) { return q && q->Value.Value() == 1.0; };
  if (FMode == gmCorrection) {
    if (!p.Correction || !p.Correction->Before() || !p.Correction->After()) return false;
    const TCrtSubrecord& b = *p.Correction->Before();
    const TCrtSubrecord& a = *p.Correction->After();
    if (!b.Product() || !a.Product()) return false;
    return p.Correction->Name.Value().empty() && zeroOrAbsent(ckNetPrice, b.Product()->NetPrice.Value()) &&
           one(b.QuantityPart()) && zeroOrAbsent(ckNetValue, b.NetValue.Value()) &&
           zeroOrAbsent(ckVatValue, b.TaxAmount.Value()) && zeroOrAbsent(ckGrossValue, b.GrossValue.Value()) &&
           zeroOrAbsent(ckNetPrice, a.Product()->NetPrice.Value()) &&
           zeroOrAbsent(ckGrossPrice, a.Product()->GrossPrice.Value()) && one(a.QuantityPart());
  }
  if (!p.Product) return false;
  const TProduct& product = *p.Product;
  if (!product.Name.Value().empty() || !one(p.Quantity)) return false;
  switch (FMode) {
  case gmInvoice:
    if (!product.Symbol.Value().empty()) return false;
    // The symbol is asked about on an invoice only; from here on both modes are judged alike.
    [[fallthrough]];
  case gmFiscalReceipt:
    return zeroOrAbsent(ckNetPrice, product.NetPrice.Value()) && zeroOrAbsent(ckGrossPrice, product.GrossPrice.Value());
  case gmReceipt: return product.GrossPrice.Value() == Currency();
  case gmMargin: return product.Symbol.Value().empty() && product.GrossPrice.Value() == Currency();
  case gmCorrection:
  case gmNone: break;
  }
  return false;
}

bool TProductsGrid::RemoveEmptyFirstLine() {
  const int lineRows = FMode == gmCorrection ? 2 : 1;
  if (RowCount() != lineRows || !IsUntouched(0)) return false;
  return DeleteRowsAt(0);
}

int TProductsGrid::DropUntouchedLastLines() {
  const int unit = FMode == gmCorrection ? 2 : 1;
  // Goes backwards from the last line and stops at the first that was filled in or may not be
  // deleted, so an empty line between filled ones stays. The condition on the count always leaves
  // one line.
  int dropped = 0;
  while (RowCount() > unit && IsUntouched(RowCount() - unit) && DeleteRowsAt(RowCount() - unit)) ++dropped;
  if (dropped == 0) return 0;
  if (FSelectedRow >= RowCount()) FSelectedRow = RowCount() - 1;
  Notify(&TGridView::SelectionMoved);
  UpdateSummary();
  UpdateInterface();
  return dropped;
}

// Removes the rows of one line and marks the line deleted. The selection is not adjusted here, so
// callers that keep going have to move it themselves.
bool TProductsGrid::DeleteRowsAt(int row) {
  if (FUpdating || row < 0 || row >= RowCount()) return false;
  TBasicDataObject* line = FRows[row].Line;
  // The callback is asked before anything changes, so a refusal leaves rows and list as they were.
  if (line && FOnCanDeleteObject) {
    bool allow = true;
    FOnCanDeleteObject(line, allow);
    if (!allow) return false;
  }
  int first = row;
  int last = row;
  if (FMode == gmCorrection) {
    // Either row of a correction stands for its line: row 5 as an after row removes rows 4 and 5.
    first = FRows[row].Side == rsAfter ? row - 1 : row;
    last = std::min(first + 1, RowCount() - 1);
  }
  if (FView) FView->RowsRemoving(first, last);
  FRows.erase(FRows.begin() + first, FRows.begin() + last + 1);
  if (FView) FView->RowsRemoved();
  // The line is only marked and keeps its place in the list, which is why walks over the list have
  // to skip deleted lines.
  if (line && FList) FList->MarkDeleted(line);
  if (FOnObjectsChanged) FOnObjectsChanged();
  return true;
}

TDeleteResult TProductsGrid::DeleteSelected() {
  TDeleteResult result;
  if (FSelectedRow < 0 || FSelectedRow >= RowCount()) return result;
  int index = FSelectedRow;
  const int column = FSelectedColumn;
  const bool pairs = FMode == gmCorrection;
  // A correction has to keep one pair and the other modes one row, except a fiscal receipt, which
  // may be emptied.
  const bool lastOne = pairs ? RowCount() < 3 : RowCount() < 2 && FMode != gmFiscalReceipt;
  if (lastOne) {
    result.RefusalKey = IsInventoryDocument(FDocument) ? "ErrorOneGood" : "ErrorOneProduct";
    return result;
  }
  // A refusal by the callback leaves the result with neither Deleted nor a message key.
  if (!DeleteRowsAt(index)) return result;
  result.Deleted = true;
  if (pairs) {
    // Going back by two keeps the side: after the last of three pairs is deleted from row 5, the
    // selection is on row 3, again an after row.
    if (index > RowCount() - 1) index -= 2;
  } else {
    index = std::min(index, RowCount() - 1);
  }
  FSelectedRow = index >= 0 ? index : -1;
  FSelectedColumn = column;
  Notify(&TGridView::SelectionMoved);
  UpdateSummary();
  UpdateInterface();
  return result;
}

// The position counts the lines marked deleted too, so it is not a row number.
TBasicDataObject* TProductsGrid::LineAt(int position) const {
  return FList && position >= 0 && position < static_cast<int>(FList->Count()) ? FList->ItemAt(position) : nullptr;
}

void TProductsGrid::SwapLines(int a, int b) {
  TBasicDataObject* first = LineAt(a);
  TBasicDataObject* second = LineAt(b);
  if (!first || !second || first == second) return;
  // The list exchanges the values and, for stock-managed lines, the stock fields.
  FList->SwapItemValues(first, second);
}

// In a correction with row 5 selected, a step of -1 exchanges pairs 2 and 1: rows 2 to 5 are
// stored and shown again, and the selection goes to row 3, the same side of the moved line.
bool TProductsGrid::MoveSelected(int step) {
  if (FSelectedRow < 0 || FSelectedRow >= RowCount() || !FList) return false;
  const int unit = FMode == gmCorrection ? 2 : 1;
  const int pair = FSelectedRow / unit;
  const int other = pair + step;
  if (other < 0 || other >= RowCount() / unit) return false;
  const int firstRow = std::min(pair, other) * unit;
  // Stored before the exchange, because showing the rows afterwards would wipe out text that is
  // still only in the cells.
  for (int r = firstRow; r < firstRow + 2 * unit; ++r) ItemToObject(r);
  // Positions are looked up by line, as deleted lines in the list make them differ from the row
  // numbers.
  const int a = FList->IndexOf(FRows[pair * unit].Line);
  const int b = FList->IndexOf(FRows[other * unit].Line);
  SwapLines(a, b);
  FSelectedRow += step * unit;
  {
    TGuard guard(*this);
    for (int r = firstRow; r < firstRow + 2 * unit; ++r) ObjectToItem(r);
  }
  Notify(&TGridView::SelectionMoved);
  UpdateInterface();
  return true;
}

bool TProductsGrid::MoveSelectedUp() { return MoveSelected(-1); }

bool TProductsGrid::MoveSelectedDown() { return MoveSelected(+1); }

void TProductsGrid::Sort() {
  if (!FList) return;
  // The names are read from the lines and all rows are shown again at the end, so pending text has
  // to be stored first.
  StoreAllItems(false);
  const int column = FSelectedColumn;
  const bool selected = FSelectedRow >= 0 && FSelectedRow < RowCount();
  // The selection is followed by the position of its line in the list, with -1 when nothing is
  // selected, which no place below matches.
  const int followedPosition = selected ? FList->IndexOf(FRows[FSelectedRow].Line) : -1;
  const int followedSide = selected && FRows[FSelectedRow].Side == rsAfter ? 1 : 0;
  // The places of the lines not marked deleted, and their keys; deleted lines keep their places.
  std::vector<int> places;
  std::vector<std::string> keys;
  for (int i = 0; i < static_cast<int>(FList->Count()); ++i) {
    TBasicDataObject* line = LineAt(i);
    if (line->Deleted()) continue;
    places.push_back(i);
    if (auto* correction = dynamic_cast<TCrtInvoiceRecord*>(line))
      keys.push_back(correction->Name.Value());
    else if (auto* stockLine = dynamic_cast<TStockManagingRecordBase*>(line); stockLine && stockLine->Product())
      keys.push_back(stockLine->Product()->Name.Value());
    else
      keys.push_back({});
  }
  const int count = static_cast<int>(places.size());
  // The order by key (case-sensitive, by the locale), then at most one exchange per place: the
  // contents move, the line objects stay.
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  // The stable sort keeps lines with equal names in their present order, so sorting twice changes
  // nothing.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](int a, int b) { return CompareTextsLocale(keys[a], keys[b]) < 0; });
  // Two maps that are each other's inverse: where a line's content is now, and which content a
  // place holds. For the names C, A, B the order is 1, 2, 0; the first exchange gives A, C, B and
  // the second A, B, C, after which the last place is already right.
  std::vector<int> slotOf(count), contentAt(count);
  for (int i = 0; i < count; ++i) slotOf[i] = contentAt[i] = i;
  for (int slot = 0; slot < count; ++slot) {
    const int wanted = order[slot];
    const int from = slotOf[wanted];
    if (from == slot) continue;
    SwapLines(places[slot], places[from]);
    const int displaced = contentAt[slot];
    contentAt[from] = displaced;
    slotOf[displaced] = from;
    contentAt[slot] = wanted;
    slotOf[wanted] = slot;
  }
  ShowAllRows();
  const auto followed = std::find(places.begin(), places.end(), followedPosition);
  // The content of the selected line has moved to another object, so the new row is found through
  // the place its content ended in, plus one for an after row.
  if (followed != places.end())
    FSelectedRow = RowOfLine(LineAt(places[slotOf[static_cast<int>(followed - places.begin())]])) + followedSide;
  FSelectedColumn = column;
  Notify(&TGridView::SelectionMoved);
  UpdateSummary();
  UpdateInterface();
}

void TProductsGrid::ApplyDefaultTaxRates() {
  if (!IsInvoiceFamily(FDocument) || !FColumns.Indexes.Has(ckRate)) return;
  if (FMode == gmReceipt || FMode == gmMargin) return;
  const double rate = DefaultRate(FDocument);
  // At home a fiscal product gets its rate from its fiscal data and not from the default; in the
  // other cases the default rate replaces it.
  const bool domestic = !IsReverseCharge(FDocument) && GetTerritoriality(FDocument) == 0;
  for (int r = 0; r < RowCount(); ++r) {
    const TLineParts p = PartsOf(r);
    if (!FRows[r].Line) continue;
    if (FMode == gmCorrection) {
      if (!p.Product) continue;
      p.Product->TaxRate.SetValue(rate);
      // The before side takes the new rate but keeps its prices and values; only the after side is
      // recalculated.
      if (FRows[r].Side == rsAfter && p.Side) {
        p.Product->RecalcPrices();
        p.Side->Recalculate();
      }
    } else if (p.Line && p.Product) {
      if (p.Product->Fiscal.Value() && domestic)
        p.Line->RefreshFiscalInfo(/*updateTaxRate=*/true);
      else
        p.Product->TaxRate.SetValue(rate);
      p.Product->RecalcPrices();
    }
    ShowRow(r);
  }
  UpdateSummary();
}

void TProductsGrid::RefreshDiscountCells() {
  // With any other discount type the rows are left as they are and only the summary is renewed.
  if (GetDiscountType(FDocument) == 1 && FColumns.Indexes.Has(ckDiscount)) {
    // The values follow the discount, so the whole rows are shown again.
    for (int r = 0; r < RowCount(); ++r) ShowRow(r);
  }
  UpdateSummary();
}

void TProductsGrid::SetZeroRateFlag(bool show) {
  auto* margin = dynamic_cast<TMarginInvoice*>(FDocument);
  // For a document that is not a margin invoice nothing is stored, and ZeroRateFlag goes on giving
  // false.
  if (margin && margin->MarginData()) margin->MarginData()->ShowNilRateAmount.SetValue(show);
  UpdateSummary();
}

bool TProductsGrid::ZeroRateFlag() const {
  const auto* margin = dynamic_cast<const TMarginInvoice*>(FDocument);
  return margin && margin->MarginData() && margin->MarginData()->ShowNilRateAmount.Value();
}

// --- summary and buttons

std::string TProductsGrid::Summary() const {
  return SummaryText(FMode, FDocument, FList, FMode == gmMargin && ZeroRateFlag(), FCurrencies);
}

// Only sends the notice. The text is not kept in the grid; Summary builds it anew from the present
// document and lines each time it is asked for.
void TProductsGrid::UpdateSummary() { Notify(&TGridView::SummaryChanged); }

// Collects the present state and leaves the decision to a function outside the class. Nothing is
// kept between calls, so each InterfaceChanged notice calls for reading the buttons again.
TGridButtons TProductsGrid::Buttons() const {
  TInterfaceInput in;
  in.Mode = FMode;
  in.HasDocument = FDocument != nullptr;
  in.DocumentKind = GetDocumentKind(FDocument);
  in.HasRemarks = HasRemarks(FDocument);
  in.StockAccepted = IsStockAccepted(FDocument);
  in.HasDispatchNote = HasDispatchNote(FDocument);
  in.HasReceiptDispatchNote = HasReceiptDispatchNote(FDocument);
  in.FiscalReceiptPrinted = IsFiscalReceiptPrinted(FDocument);
  in.InventoryAvailable = FInventoryAvailable;
  in.GDNEnabled = FGDNEnabled;
  in.RowCount = RowCount();
  in.SelectedRow = FSelectedRow;
  // The qualified name is needed: inside the class the plain name finds the member that only
  // notifies the view.
  return tvx::grid::UpdateInterface(in);
}

void TProductsGrid::UpdateInterface() { Notify(&TGridView::InterfaceChanged); }

void TProductsGrid::SetInventoryEnabled(bool enabled) {
  // An unchanged value sends no notice to the view.
  if (FGDNEnabled == enabled) return;
  FGDNEnabled = enabled;
  UpdateInterface();
}

// Takes the view method to call as a pointer, so the check for a missing view is in one place and
// the grid also works without one.
void TProductsGrid::Notify(void (TGridView::*what)()) {
  if (FView) (FView->*what)();
}

} // namespace tvx::grid
