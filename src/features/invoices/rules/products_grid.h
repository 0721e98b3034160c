// TProductsGrid: the rules of the item grid without a window. It holds one row of cell texts per
// document line (two per corrected line), shows a line in its row and stores a row's texts into
// its line, recalculates prices and values as cells change, and adds, picks, deletes, moves and
// sorts lines. A view (the window's table model) follows it through TGridView.
#pragma once

#include "core/base/colors.h"
#include "core/base/money.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/rules/grid_interface.h"
#include "features/invoices/rules/grid_summary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBasicDataObject;
class TBasicObjectList;

namespace Qmdataspace {
class TBasicDocument;
class TCrtSubrecord;
class TProduct;
class TProductQuantity;
class TStockManagingRecordBase;
} // namespace Qmdataspace

namespace tvx::grid {

// Which part of a line a row shows.
enum TRowSide : uint8_t {
  rsLine = 0,
  rsBefore = 1, // a corrected line as it was
  rsAfter = 2,  // the same line after the correction
};

// A price as the user typed it into its cell: the value and the decimals read from the text when
// it was typed, so that the line stores what was typed and not what a cell shows.
struct TTypedPrice {
  int Column = -1;
  Currency Value;
  int Precision = 2;
};

struct TGridRow {
  // The line (in the correction mode the corrected line of both its rows); null for none.
  TBasicDataObject* Line = nullptr;
  TRowSide Side = rsLine;
  std::vector<std::string> Cells;
  std::vector<bool> Editable;
  // The prices typed since the row was last stored or shown (at most one a price column).
  std::vector<TTypedPrice> TypedPrices;
};

// Colours of a cell as the table draws it.
enum class TCellColor : uint8_t {
  Navy, // the list's font
  Maroon,
  White,
  Gray,
  Red,
  BtnFace, // a cell that cannot be edited
  Window,
  MenuHighlight, // the selected cell
};

struct TCellLook {
  bool Bold = false;
  TCellColor Font = TCellColor::Navy;
  TCellColor Background = TCellColor::Window;
  // How much the band darkens the background (0 none).
  int Darken = 0;
};

// What the grid tells its view; rows are counted from 0.
class TGridView {
public:
  virtual ~TGridView() = default;
  // Columns and rows are rebuilt.
  virtual void GridResetting() {}
  virtual void GridReset() {}
  virtual void RowsInserting(int /*first*/, int /*last*/) {}
  virtual void RowsInserted() {}
  virtual void RowsRemoving(int /*first*/, int /*last*/) {}
  virtual void RowsRemoved() {}
  virtual void RowsChanged(int /*first*/, int /*last*/) {}
  virtual void SummaryChanged() {}
  virtual void InterfaceChanged() {}
  // The grid moved the selection (after a deletion, a move, a sort, a pick).
  virtual void SelectionMoved() {}
};

// The result of a pick: whether the picker gave rows (not cancelled) and the name of the picked
// product refused because with its line the line's values or the document's totals could not be
// held; no line of the pick from that one on is added.
struct TPickResult {
  bool Picked = false;
  std::optional<std::string> RefusedName;
};

// The result of a delete: the key of the refusal in [PRODUCTSGRIDFRAME], empty when deleted or
// when there was nothing to delete.
struct TDeleteResult {
  bool Deleted = false;
  std::string RefusalKey;
};

class TProductsGrid {
public:
  using TObjectEvent = std::function<void(TBasicDataObject* obj)>;
  using TObjectAllowEvent = std::function<void(TBasicDataObject* obj, bool& allow)>;
  using TObjectChangedEvent = std::function<void(TBasicDataObject* obj, int column)>;
  using TAllowEvent = std::function<void(bool& allow)>;
  using TNotify = std::function<void()>;

  TProductsGrid();
  ~TProductsGrid();
  TProductsGrid(const TProductsGrid&) = delete;
  TProductsGrid& operator=(const TProductsGrid&) = delete;

  void SetView(TGridView* view) { FView = view; }

  // --- lines
  // Keeps a list of one of the grid's line types (false and nothing kept for any other); null
  // lets go of the list and the document.
  bool SetObjectList(TBasicObjectList* list);
  TBasicObjectList* ObjectList() const { return FList; }
  // Mode, columns and rows anew from the list; nothing without a list.
  void Reload();
  // The same (the windows call it after the lines changed outside the grid).
  void ReloadLines() { Reload(); }

  TGridMode Mode() const { return FMode; }
  Qmdataspace::TBasicDocument* Document() const { return FDocument; }
  const TColumnSet& Columns() const { return FColumns; }
  int ColumnCount() const { return static_cast<int>(FColumns.Columns.size()); }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  const TGridRow& Row(int row) const { return FRows.at(row); }
  // The row that shows the line (its before row in the correction mode), -1 for none.
  int RowOfLine(const TBasicDataObject* line) const;

  // --- cells
  void ObjectToItem(int row);
  // Stores the row's texts into its line; a unit price only as it was typed (its value and
  // decimals, read once when typed), else the line keeps its own. False for a row without a line.
  bool ItemToObject(int row);
  // The key in [PRODUCTSGRIDFRAME] of the message refusing the text typed into the cell, empty
  // when the cell takes it: a quantity, price, value or discount must read as a number (an empty
  // price, value or discount counts as zero), a VAT rate as a rate, and none may be a number beyond
  // what the program holds of its kind ("ErrorNumberTooLarge") nor make the row's line values
  // (its net, VAT and gross values and its unit prices) or the document's totals such a number
  // ("ErrorLineTooLarge").
  std::string RefusedCellText(int row, int column, std::string_view text) const;
  // The key of RefusedCellText refusing the text as a number of the column's kind, empty when it
  // reads as one the program holds and the kind takes; a fiscal receipt's (`aboveZero`) quantity
  // and price above zero.
  static std::string RefusedNumberText(TColumnKind kind, std::string_view text, bool aboveZero);
  // Whether every line's values and the document's totals can be held as amounts (lines that came
  // from the products dictionary or a copied document were never typed).
  bool TotalsFit() const;
  // The examples a refusal's text (its key of RefusedCellText) gives for its "%s", written as the
  // program's regional format writes numbers.
  static std::vector<std::string> RefusalExamples(std::string_view key);
  // The user's text in a cell: the cell is set (a price with its value and decimals as typed) and,
  // when it changed, CellChanged follows, which stores the row.
  void SetCellText(int row, int column, const std::string& text);
  void CellChanged(int row, int column);
  // The end of an edit of the cell, whose text CellChanged stored already: for a renamed line its
  // stock link and fiscal data looked up by the new name, then the row shown again.
  void OnCellEdited(int row, int column);
  // Enter in a row's cell: a price cell becomes the basis of its line.
  void EnterPressed(int row, int column);
  bool IsCalculationBasisCell(int row, int column) const;
  // The cell accepts an edit now (its own flag and the document's state).
  bool IsCellEditable(int row, int column) const;
  // No cell is edited once a fiscal receipt was printed.
  bool CanModifyLines() const;
  TCellLook CellLook(int row, int column, bool selected) const;
  // Every row stored; with `strict` false on the first that fails.
  bool StoreAllItems(bool strict);

  // --- selection (the view reports it)
  void SetSelection(int row, int column);
  int SelectedRow() const { return FSelectedRow; }
  int SelectedColumn() const { return FSelectedColumn; }

  // --- line operations
  // Tab from the last editable cell of the last row: nothing while the stock is accepted, for a
  // fiscal receipt or an inventory document; otherwise NewObject.
  bool AddEmptyLine();
  // A new line through the events and the filler of its class, in a new row; null when refused.
  TBasicDataObject* NewObject();
  // The products picker's rows become lines; not picked when it was cancelled or is missing. The
  // picked lines take the place of the selected line while nothing was typed into it (the line
  // Insert or Tab added) or of the document's one untouched line; else they go at the end.
  TPickResult PickFromDictionary();
  // The one untouched line (pair) of a new document gives way; true when it was deleted.
  bool RemoveEmptyFirstLine();
  // The untouched lines at the end (a line Tab or Insert added and nothing typed into) go before
  // a save, the first line always stays; the lines dropped.
  int DropUntouchedLastLines();
  TDeleteResult DeleteSelected();
  bool MoveSelectedUp();
  bool MoveSelectedDown();
  // By product name (case-sensitive, by the locale; equal names keep their order); lines marked
  // deleted keep their places.
  void Sort();
  // Exchanges the contents of the lines at two positions of the list, stock fields included.
  void SwapLines(int a, int b);
  void ApplyDefaultTaxRates();
  void RefreshDiscountCells();
  // Margin invoices: the flag that shows the 0 % part of the total.
  void SetZeroRateFlag(bool show);
  bool ZeroRateFlag() const;

  // --- summary and buttons
  std::string Summary() const;
  void UpdateSummary();
  TGridButtons Buttons() const;
  void UpdateInterface();
  void SetInventoryEnabled(bool enabled);
  bool FInventoryAvailable = true;
  bool FGDNEnabled = true;

  // The currencies the summary names (the cached currencies list until set).
  TCurrencyLookup FCurrencies = CurrencySignsFromList;

  // The TObjectsFrame events.
  TAllowEvent FOnCanCreate;
  TObjectAllowEvent FOnNewObject;
  TObjectEvent FOnObjectAdded;
  TObjectChangedEvent FOnObjectChanged;
  TNotify FOnObjectsChanged;
  TObjectAllowEvent FOnCanDeleteObject;
  // The guard: while set the grid's own change and delete handling does nothing.
  bool FUpdating = false;

private:
  class TGuard;
  struct TLineParts;

  struct TDocumentState;
  struct TRowContext;

  TLineParts PartsOf(int row) const;
  // Whether the row's line values can be held with the text, which reads as a number of the
  // column's kind, in the column.
  bool LineFitsWith(int row, TColumnKind kind, std::string_view text) const;
  // Whether the document's net, gross and VAT totals can be held with the row's line of the net
  // and gross values given (no row: the lines as they are).
  bool TotalsFitWith(int row, long double net, long double gross) const;
  TDocumentState DocumentState() const;
  TRowContext ContextOf(int row, const TDocumentState& document) const;
  void FillRow(int row, const TDocumentState& document);
  std::string FormatCell(const TRowContext& context, TColumnKind kind) const;
  bool EditableCell(const TRowContext& context, TColumnKind kind) const;
  void ShowCell(int row, TColumnKind kind);
  void ShowCells(int row, std::initializer_list<TColumnKind> kinds);
  void ShowRow(int row);
  void ShowAllRows();
  const std::string* Cell(int row, TColumnKind kind) const;
  // The price typed into the row's cell of the kind since it was stored or shown; null for none.
  const TTypedPrice* TypedPrice(int row, TColumnKind kind) const;
  void KeepTypedPrice(int row, int column, const std::string& text);
  void StoreLineRow(int row);
  void StoreCorrectionRow(int row);
  void RecalculateAfterChange(int row, TColumnKind kind);
  // A price of the row becomes its line's basis and the other price follows; a rate or discount
  // recomputes the other price from the basis. The price cells are shown again.
  void FollowBasis(int row, Qmdataspace::TProduct& product, TColumnKind kind);
  void AppendRowsOf(TBasicDataObject* line);
  void AppendRowsOf(TBasicDataObject* line, const TDocumentState& document);
  // Appends the rows of a line with the view told; the line's last row.
  int InsertRowsOf(TBasicDataObject* line);
  // Selects the first editable cell of the row.
  void FocusRow(int row);
  void InitLineObject(TBasicDataObject* line, const Qmdataspace::TProduct* product);
  TBasicDataObject* MakeLine() const;
  bool IsUntouched(int row) const;
  // Removes the rows of the line at a row and the line itself (or marks it deleted).
  bool DeleteRowsAt(int row);
  bool MoveSelected(int step);
  // The untouched line a pick fills goes: the first row of its place, or -1 when none went.
  int TakeEmptyLineForPick();
  TBasicDataObject* LineAt(int position) const;
  void Notify(void (TGridView::*what)());
  void ClearRows();

  TBasicObjectList* FList = nullptr;
  Qmdataspace::TBasicDocument* FDocument = nullptr;
  TGridMode FMode = gmInvoice;
  TColumnSet FColumns;
  std::vector<TGridRow> FRows;
  int FSelectedRow = -1;
  int FSelectedColumn = -1;
  bool FPriceEditing = false;
  int FEditedPriceColumn = -1;
  TGridView* FView = nullptr;
};

} // namespace tvx::grid
