// The item grid's modes and its column sets: which columns a mode shows, in which order, with
// their captions, alignment, default editability and width shares.
#pragma once

#include "core/base/number_input.h"
#include "core/data/calc_mode.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx::grid {

// ProductsGridMode, taken from the object type of the line list.
enum TGridMode : int8_t {
  gmInvoice = 0, // regular invoices and templates, daily report, VAT RR, goods dispatched note
  gmReceipt = 1,
  gmCorrection = 2, // two rows (before, after) per corrected line
  gmMargin = 3,
  gmFiscalReceipt = 4,
  gmNone = -1,
};

// The mode of a line list's object type; gmNone for a type the grid does not show.
TGridMode GridModeOfListType(TObjectType objectType);

enum TColumnKind : uint8_t {
  ckMarker,
  ckName,
  ckSide,
  ckSymbol,
  ckUnit,
  ckQuantity,
  ckDiscount,
  ckNetPrice,
  ckRate,
  ckGrossPrice,
  ckNetValue,
  ckVatValue,
  ckGrossValue,
};
inline constexpr int kColumnKindCount = ckGrossValue + 1;

enum class TColumnAlign : uint8_t { Left, Centre, Right };

struct TGridColumn {
  TColumnKind Kind;
  // The key of the caption in [PRODUCTSGRIDFRAME]; empty for a column without a caption.
  std::string CaptionKey;
  TColumnAlign Align;
  // The column's default; a row may narrow it per cell.
  bool Editable;
  // The fraction of the list's width, scaled as the mode asks.
  double Share;
  // What a cell of the column takes typed: free text (a name, a symbol, a unit), a number (a
  // quantity, a discount, a price, a rate, a value), nothing (the marker, the side).
  TInputKind Input = TInputKind::None;
};

// What a cell of a column of the kind takes typed (TGridColumn::Input).
TInputKind ColumnInputKind(TColumnKind kind);

// What decides the column set.
struct TColumnSetInput {
  TGridMode Mode = gmInvoice;
  Qmdataspace::TCalcMode CalcMode = Qmdataspace::icmMixed;
  uint32_t DiscountType = 0; // 0 none (no discount column), 3 per line (editable)
  Qmdataspace::TDocumentKind DocumentKind = Qmdataspace::dkNone;
  bool VatExempt = false;
  bool StockAccepted = false;
};

// The column index of every kind, -1 for a kind the set lacks.
class TColumnIndexes {
public:
  TColumnIndexes() { FIndex.fill(-1); }
  int Of(TColumnKind kind) const { return FIndex[kind]; }
  bool Has(TColumnKind kind) const { return FIndex[kind] >= 0; }
  void Set(TColumnKind kind, int index) { FIndex[kind] = index; }
  // The kind shown in a column; false for an index outside the set.
  bool KindAt(int column, TColumnKind& kind) const;

private:
  std::array<int, kColumnKindCount> FIndex;
};

struct TColumnSet {
  std::vector<TGridColumn> Columns;
  TColumnIndexes Indexes;
  // The shares of the columns, in column order, as they are applied.
  std::vector<double> Shares() const;
};

// AssignColumnIndexes and SetupColumns in one: the columns of a mode, with the shares scaled to a
// sum of 1 in every mode, so that every column shows in the list's width.
TColumnSet BuildColumnSet(const TColumnSetInput& input);

} // namespace tvx::grid
