// The column sets of the item grid by mode, calculation mode, discount and document kind.
#include "features/invoices/rules/grid_columns.h"

#include "core/base/geometry.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "features/invoices/rules/column_widths.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

using namespace Qmdataspace;

namespace tvx::grid {

// Four line types share the invoice grid. An unlisted type yields gmNone, for which BuildColumnSet
// returns an empty set.
TGridMode GridModeOfListType(TObjectType objectType) {
  switch (objectType) {
  case otRegInvoiceRecord:
  case otDailyRecord:
  case otRRInvoiceRecord:
  case otGoodsDispatchedNoteRecord: return gmInvoice;
  case otReceiptRecord: return gmReceipt;
  case otCrtInvoiceRecord: return gmCorrection;
  case otMarginInvoiceRecord: return gmMargin;
  case otFiscalReceiptRecord: return gmFiscalReceipt;
  default: return gmNone;
  }
}

bool TColumnIndexes::KindAt(int column, TColumnKind& kind) const {
  // Kinds the set lacks hold -1, so without the test for column >= 0 a lookup of -1 would match
  // the first absent kind. On failure the output argument is left untouched.
  for (int k = 0; k < kColumnKindCount; ++k)
    if (FIndex[k] == column && column >= 0) {
      kind = static_cast<TColumnKind>(k);
      return true;
    }
  return false;
}

// The switch has no default, so a compiler can warn when a new kind is left out; the return after
// it covers values outside the enumeration.
TInputKind ColumnInputKind(TColumnKind kind) {
  switch (kind) {
  case ckMarker:
  case ckSide: return TInputKind::None;
  case ckName:
  case ckSymbol:
  case ckUnit: return TInputKind::FreeText;
  case ckQuantity:
  case ckDiscount:
  case ckNetPrice:
  case ckRate:
  case ckGrossPrice:
  case ckNetValue:
  case ckVatValue:
  case ckGrossValue: return TInputKind::Number;
  }
  return TInputKind::None;
}

std::vector<double> TColumnSet::Shares() const {
  std::vector<double> shares;
  shares.reserve(Columns.size());
  for (const TGridColumn& c : Columns) shares.push_back(c.Share);
  return shares;
}

namespace {

// The kinds of a mode in column order; the discount column only with a discount type.
std::vector<TColumnKind> KindsOf(TGridMode mode, TCalcMode calcMode, bool discount) {
  std::vector<TColumnKind> kinds;
  // Has to run before tail, because assign replaces the whole list. Every head ends with the
  // quantity, so the discount column, when there is one, directly follows it.
  auto head = [&](std::initializer_list<TColumnKind> first) {
    kinds.assign(first);
    if (discount) kinds.push_back(ckDiscount);
  };
  auto tail = [&](std::initializer_list<TColumnKind> last) { kinds.insert(kinds.end(), last); };
  switch (mode) {
  case gmInvoice:
  case gmFiscalReceipt:
    head({ckMarker, ckName, ckSymbol, ckUnit, ckQuantity});
    // The calculation mode decides which side is shown: from gross drops the net columns, from net
    // drops the gross ones, and mixed shows both prices.
    if (calcMode == icmFromGross)
      tail({ckGrossPrice, ckRate, ckGrossValue});
    else if (calcMode == icmFromNet)
      tail({ckNetPrice, ckRate, ckNetValue});
    else
      tail({ckNetPrice, ckRate, ckGrossPrice, ckGrossValue});
    break;
  case gmReceipt:
    // Receipts ignore the calculation mode and have neither a symbol nor a rate column.
    head({ckMarker, ckName, ckUnit, ckQuantity});
    tail({ckGrossPrice, ckGrossValue});
    break;
  case gmMargin:
    head({ckMarker, ckName, ckSymbol, ckUnit, ckQuantity});
    tail({ckNetPrice, ckRate, ckGrossValue});
    break;
  case gmCorrection:
    // A correction has no marker; the side column tells the row before from the row after.
    head({ckName, ckSide, ckUnit, ckQuantity});
    if (calcMode == icmFromGross)
      tail({ckGrossPrice, ckRate, ckGrossValue});
    else if (calcMode == icmFromNet)
      tail({ckNetPrice, ckRate, ckNetValue});
    else
      tail({ckNetPrice, ckRate, ckGrossPrice, ckNetValue, ckVatValue, ckGrossValue});
    break;
  case gmNone: break;
  }
  return kinds;
}

// The width share of a kind in a mode (design fractions of the list's width).
double ShareOf(TGridMode mode, TColumnKind kind, bool description) {
  // One price share serves the net and the gross price, and one value share serves all three
  // values, so the sum grows with the number of columns shown. A 0 stands for a kind that KindsOf
  // does not list in that mode.
  struct TShares {
    double Marker, Name, Side, Symbol, Unit, Quantity, Discount, Price, Rate, Value;
  };
  static constexpr TShares invoice{0.05, 0.32, 0, 0.11, 0.07, 0.07, 0.07, 0.12, 0.07, 0.12};
  static constexpr TShares receipt{0.05, 0.5, 0, 0, 0.1, 0.1, 0.1, 0.15, 0, 0.15};
  static constexpr TShares margin{0.05, 0.39, 0, 0.11, 0.08, 0.08, 0.08, 0.13, 0.08, 0.13};
  static constexpr TShares correction{0, 0.31, 0.08, 0, 0.07, 0.07, 0.07, 0.12, 0.07, 0.12};
  // The fiscal receipt mode has no table of its own and takes the invoice's shares.
  const TShares& s = mode == gmReceipt      ? receipt
                     : mode == gmMargin     ? margin
                     : mode == gmCorrection ? correction
                                            : invoice;
  switch (kind) {
  case ckMarker: return s.Marker;
  // With a description the name gives up 0.04 and the symbol gains it: 0.28 + 0.15 equals the
  // invoice's 0.32 + 0.11, so the other columns keep their proportions.
  case ckName: return description ? 0.28 : s.Name;
  case ckSide: return s.Side;
  case ckSymbol: return description ? 0.15 : s.Symbol;
  case ckUnit: return s.Unit;
  case ckQuantity: return s.Quantity;
  case ckDiscount: return s.Discount;
  case ckNetPrice:
  case ckGrossPrice: return s.Price;
  case ckRate: return s.Rate;
  case ckNetValue:
  case ckVatValue:
  case ckGrossValue: return s.Value;
  }
  return 0;
}

// Share and Input are filled in by BuildColumnSet afterwards; the 0 given here is a placeholder.
TGridColumn ColumnOf(TColumnKind kind, const TColumnSetInput& in) {
  const bool correction = in.Mode == gmCorrection;
  const bool vatColumns = in.Mode == gmInvoice || in.Mode == gmCorrection || in.Mode == gmFiscalReceipt;
  // Accepted stock locks what it was counted by, namely name, unit and quantity, while symbol,
  // rate and prices stay editable.
  const bool open = !in.StockAccepted;
  switch (kind) {
  case ckMarker: return {kind, "", TColumnAlign::Centre, false, 0};
  case ckName: {
    // The correction is tested first, so its caption wins even for an inventory document kind.
    const char* key = correction                                 ? "CrtNameCol"
                      : IsInventoryDocumentKind(in.DocumentKind) ? "InventoryNameCol"
                                                                 : "NameCol";
    return {kind, key, TColumnAlign::Left, open, 0};
  }
  case ckSide: return {kind, "", TColumnAlign::Centre, false, 0};
  case ckSymbol: return {kind, in.DocumentKind == dkRRInvoice ? "DescCol" : "SymbolCol", TColumnAlign::Centre, true, 0};
  case ckUnit: return {kind, correction ? "CrtUnitCol" : "UnitCol", TColumnAlign::Centre, open, 0};
  case ckQuantity: return {kind, "QuantityCol", TColumnAlign::Centre, open, 0};
  case ckDiscount: return {kind, "DiscountCol", TColumnAlign::Centre, in.DiscountType == 3, 0};
  case ckNetPrice: return {kind, in.Mode == gmMargin ? "PriceCol" : "NetPriceCol", TColumnAlign::Right, true, 0};
  case ckRate: return {kind, "RateCol", TColumnAlign::Centre, true, 0};
  case ckGrossPrice: {
    // Without VAT columns, or for an exempt document, there is no net price to tell it from, so
    // the plain price caption is used.
    const char* key = !vatColumns || in.VatExempt ? "PriceCol" : "GrossPriceCol";
    return {kind, key, TColumnAlign::Right, true, 0};
  }
  case ckNetValue: return {kind, "NetValCol", TColumnAlign::Right, true, 0};
  case ckVatValue: return {kind, "TaxValCol", TColumnAlign::Right, true, 0};
  case ckGrossValue: {
    const char* key = !vatColumns || in.VatExempt ? "TotalAmountCol" : "GrossValCol";
    // Not editable, although its input kind is a number: the input kind says what a cell would
    // accept, this flag whether the column is open by default.
    return {kind, key, TColumnAlign::Right, false, 0};
  }
  }
  return {kind, "", TColumnAlign::Left, false, 0};
}

} // namespace

TColumnSet BuildColumnSet(const TColumnSetInput& input) {
  TColumnSet set;
  const bool description =
      input.DocumentKind == dkRRInvoice && (input.Mode == gmInvoice || input.Mode == gmFiscalReceipt);
  for (TColumnKind kind : KindsOf(input.Mode, input.CalcMode, input.DiscountType != 0)) {
    TGridColumn column = ColumnOf(kind, input);
    column.Share = ShareOf(input.Mode, kind, description);
    column.Input = ColumnInputKind(kind);
    // Has to come before push_back, as the current size is the index the new column is about to
    // get.
    set.Indexes.Set(kind, static_cast<int>(set.Columns.size()));
    set.Columns.push_back(column);
  }
  if (set.Columns.empty()) return set;
  std::vector<double> shares = set.Shares();
  const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
  // The correction's mixed mode has more columns than its shares' sum of 1 allows (1.2, 1.27 with
  // the discount); scaled down like the others, its last values stay in sight.
  if (sum > 0) {
    // Scales the copied shares in place; the loop below writes them back. An invoice calculated
    // from gross without a discount sums to 0.93, so the name's 0.32 becomes about 0.344.
    Geom_NormalizeDoublePrecisionSet(shares.data(), static_cast<uint32_t>(shares.size()), 1.0);
    for (std::size_t i = 0; i < shares.size(); ++i) set.Columns[i].Share = shares[i];
  }
  return set;
}

// Starts from the shares, raises columns below their need, and takes the difference from columns
// with room to spare, in proportion to that room.
std::vector<int> FitColumnWidths(const std::vector<double>& shares, const std::vector<int>& needed, int available) {
  const std::size_t n = shares.size();
  std::vector<int> widths(n);
  std::vector<int> room(n, 0);
  int64_t deficit = 0, spare = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A column without an entry in needed, or with a negative one, counts as needing nothing.
    const int need = i < needed.size() ? std::max(needed[i], 0) : 0;
    // Rounds down, so shares that sum to 1 do not exceed the available width: two halves of 301
    // give 150 each, one pixel being left over.
    widths[i] = static_cast<int>(std::max(0.0, shares[i]) * std::max(available, 0));
    if (widths[i] < need) {
      deficit += need - widths[i];
      widths[i] = need;
    } else {
      room[i] = widths[i] - need;
      spare += room[i];
    }
  }
  if (deficit == 0) return widths;
  // Too narrow for every need: the plain shares, so that every column stays in sight.
  if (spare < deficit) {
    // Computed again because widths now holds the raised needs.
    for (std::size_t i = 0; i < n; ++i) widths[i] = static_cast<int>(std::max(0.0, shares[i]) * std::max(available, 0));
    return widths;
  }
  // Cut by running totals, so that the cuts add up to what is taken.
  const int64_t take = deficit;
  int64_t seen = 0, taken = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (room[i] == 0) continue;
    seen += room[i];
    // For widths 200, 100, 100 and needs 10, 10, 150 the deficit is 50 and the room 190 and 90.
    // The running totals are 50 * 190 / 280 = 33 and 50, so the cuts are 33 and 17, giving 167,
    // 83, 150. As the deficit does not exceed the room, no column falls below its need; the 64-bit
    // product avoids overflow.
    const int64_t upto = take * seen / spare;
    widths[i] -= static_cast<int>(upto - taken);
    taken = upto;
  }
  return widths;
}

} // namespace tvx::grid
