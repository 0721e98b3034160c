// TSelectResultRows: the row logic of the result frame, without widgets: the visible rows over
// the query's records, their display texts, sorting, selection, filters with their groups and
// header value filters, the filter-state text, sums and column widths.
#pragma once

#include "core/base/money.h"
#include "core/objects/cols_range.h"
#include "ui/lists/export/csv_writer.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search.h"
#include "ui/lists/filters/multifilter_panel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TSelectQuery;
class TSelectRecord;
class TSelectResult;
class TSelectField;

// Column alignments.
enum TColumnAlignment : uint8_t { caLeft = 0, caRight = 1, caCenter = 2 };

// One cell of the sum strip.
struct TSumCell {
  uint32_t ColumnId = 0;
  uint32_t ColumnType = 0;
  std::string Text;
};

// Widths of count columns filling `usable` pixels from remembered fractions; equal widths when
// the fractions do not fit the columns or one is 0.
std::vector<int> AutoSizeWidths(const std::vector<double>& fractions, std::size_t count, int usable);
// Every width scaled from the old frame width to the new one.
std::vector<int> RescaledWidths(const std::vector<int>& widths, int oldWidth, int newWidth);

// What a column needs to show without cutting: its caption, and the widest of its cells looked at;
// whether its contents are free text (a name, a description), which may end in an ellipsis.
struct TColumnNeed {
  int Caption = 0;
  int Contents = 0;
  bool FreeText = false;
};
// The widths of the columns, together `total` pixels, from the widths they are given (`shares`)
// and what they need. When all needs fit, every column gets at least its need and the columns
// with room to spare share the rest in proportion to their given widths (a column given enough
// keeps its share's proportion). Otherwise the free-text columns take what the others leave: every
// other column keeps its caption and its contents, the widest free texts are cut to an equal width
// (never below their captions); only when that is not enough either does the list scroll sideways.
std::vector<int> FitColumnWidths(const std::vector<int>& shares, const std::vector<TColumnNeed>& needs, int total);

class TSelectResultRows : public IListSearchRows {
public:
  using TEvent = std::function<void()>;

  TSelectResultRows();
  ~TSelectResultRows() override;
  TSelectResultRows(const TSelectResultRows&) = delete;
  TSelectResultRows& operator=(const TSelectResultRows&) = delete;

  // Rows and refresh.
  virtual void Reload(bool keepResult);
  virtual void RefillFromResult();
  int GetVisibleRowCount() const override { return static_cast<int>(FRows.size()); }
  TSelectRecord* GetVisibleRecord(int index) const override { return FRows[static_cast<std::size_t>(index)]; }
  int IndexOfRecord(const TSelectRecord* record) const override;
  void RemoveRecord(TSelectRecord* record);
  uint32_t GetColumnField(int listColumn) const;
  int GetVisibleColumnCount() const { return static_cast<int>(FColumnIds.size()); }
  bool IsColumnShown(uint32_t columnId) const;
  // The text the view shows in the cell of the visible row and list column; the row's display
  // texts are written when it is first asked for (a refill formats no cell the view does not show,
  // nor a column no filter reads).
  std::string_view CellText(int row, int listColumn);
  // Writes the display texts of every shown cell not written yet, for callers that read the
  // fields' display texts of every row (output, export).
  void FormatCellTexts();
  void PrepareColumnTexts(uint32_t columnIndex) override { FormatColumn(columnIndex); }
  // A stored number as the list shows it with `digits` decimals (those it has when negative); an
  // amount (`amount`) is read exactly, as the document's window shows it, never through a double.
  std::string FormatNumber(std::string_view value, int digits, bool amount = false) const;

  // Selection.
  int GetSelectedCount() const override;
  TSelectRecord* GetSelectedRecord(int index) const override;
  uint32_t GetSelectedId(int index) const;
  void SelectRow(int index) override;
  void SelectRowByRecord(const TSelectRecord* record);
  void SelectRowById(uint32_t id);
  void AddToSelection(int index);
  void AddToSelectionByRecord(const TSelectRecord* record);
  void AddToSelectionById(uint32_t id);
  bool IsRowSelected(int index) const;
  bool IsRecordSelected(const TSelectRecord* record) const;
  void ClearSelection();
  void SelectAll();
  void SwapRows(int a, int b);
  void SwapRecords(const TSelectRecord* a, const TSelectRecord* b);
  void FocusList() override { ViewFocusList(); }
  int FocusedRow() const { return FFocused; }
  // The view reports the user's selection.
  void SetSelectionFromView(const std::vector<int>& selected, int focused);

  // Sorting.
  void SortByColumn(uint32_t columnId);
  void SortBy(uint32_t columnId) { SortByColumn(columnId); }
  void SetSortOrder(uint32_t columnId, bool ascending);
  void SortRows();
  int CompareRows(const TSelectRecord* a, const TSelectRecord* b) const;
  void RenumberRows();
  bool HasRowNumberColumn() const;

  // Columns.
  void SetVisibleColumns(const TColumnSet& columns);
  void SetColumnWidths(const std::vector<double>& widths) { FWidthFractions = widths; }
  void SetColumnAlignments(const std::vector<uint8_t>& alignments) { FAlignments = alignments; }
  void SetColumnData(const std::vector<int32_t>& data) { FColumnData = data; }
  void FillColumnData(int32_t value, int count) { FColumnData.assign(static_cast<std::size_t>(count), value); }
  const std::vector<int32_t>& GetColumnData() const { return FColumnData; }

  // Filters.
  TListFilter* AttachFilter(uint32_t columnId, int32_t kind, TListFilterPanel* panel, uint8_t group);
  void DetachFilter(uint32_t columnId);
  TListHeaderMultifilter* AddHeaderFilter(uint32_t columnId);
  bool IsHeaderFilter(const TListFilter* filter) const;
  bool IsColumnFilterable(uint32_t columnId) const;
  bool HasHeaderFilter(uint32_t columnId) const { return FindHeaderFilter(columnId) != nullptr; }
  TListFilter* FindHeaderFilter(uint32_t columnId) const;
  int GetHeaderFilterCount() const;
  TListFilter* GetHeaderFilter(int index) const;
  TListFilter* FindFilter(uint32_t columnId) const;
  void SyncHeaderFilters();
  void ApplyFilters();
  void Refilter();
  void DeactivateFilters();
  void ClearFilters();
  void SetFilter(uint32_t columnId, const std::string& text, bool active);
  void LockFilter(uint32_t columnId, bool locked);
  std::string SaveFilterState() const;
  void LoadFilterState(const std::string& text);
  const std::vector<std::unique_ptr<TListFilter>>& Filters() const { return FFilters; }

  // Search.
  void AttachSearch(IListSearchInput* frame, bool autoColumns);
  TListSearch& Search() { return *FSearch; }

  // Sums.
  void BuildSumCells();
  void UpdateSums();
  void RefreshSums() { UpdateSums(); }
  double GetColumnSum(uint32_t columnId, bool selectedOnly);
  // The exact sum of a currency column's stored texts; none when it is beyond what an amount holds.
  std::optional<Currency> GetColumnSumCurrency(uint32_t columnId, bool selectedOnly);
  // A sum as the sum strip and the reports show it: the figure, or for a sum beyond what an amount
  // holds the mark that says so (never a wrapped figure).
  static std::string SumText(const std::optional<Currency>& sum);
  const std::vector<TSumCell>& SumCells() const { return FSumCells; }
  // The texts of the widest sums a selection of the visible rows can give in a summed column: the
  // sum of its positive values and the sum of its negative ones (every selection's sum lies
  // between them); none for a column without sums.
  std::vector<std::string> SumRangeTexts(uint32_t columnId);

  static std::string FloatToDisplayText(double value, char separator) { return ::FloatToDisplayText(value, separator); }

  // Appends the CSV lines of the visible rows in their shown order (with FBusy set).
  void WriteCsv(std::vector<std::string>& lines, const TSelectResultFrameCsvSettings& settings);

  // Fields the owner sets.
  uint32_t FSortColumn = 0;
  int32_t FSortIndex = -1;
  uint32_t FIdColumn = 0;
  // A column that tells apart rows of equal ids (a list over several tables): a reload re-selects
  // the row of the same id and the same value in it. 0: the id alone.
  uint32_t FKindColumn = 0;
  bool FShowIdColumn = false;
  bool FRefilling = false;
  bool FBusy = false;
  TSelectQuery* FQuery = nullptr;
  TEvent OnDefaultAction;
  TColumnSet FNoHeaderFilter;
  // Text columns kept whole like numbers when the list's width runs short (a document's number, a
  // tax id); the other text columns give up what the rest needs. The document number from the start.
  TColumnSet FWholeColumns;
  bool FHeaderFiltersOn = false;
  TColumnSet FHiddenColumns;
  IListSearchInput* FSearchFrame = nullptr;
  bool FSearchAutoColumns = false;
  bool FLocalSort = false;
  bool FAscending = true;
  TEvent OnBeforeSort, OnAfterSort, OnSelectionChanged, OnRowsChanged;
  std::vector<uint32_t> FColumnIds;
  std::vector<double> FWidthFractions;
  std::vector<uint8_t> FAlignments;
  std::vector<int32_t> FColumnData;
  std::function<void(const TSelectRecord&, const TSelectRecord&, int& result)> OnCompareRows;
  std::function<void(bool& show)> OnSumsEnabled;
  std::function<void(const TSelectField&, bool& include)> OnSumField;
  std::function<void(uint32_t columnId, bool& visible)> OnSumCellVisible;
  std::function<void(const TSelectResult&, uint32_t row, uint32_t column, bool& format)> OnFormatCell;
  // Called by the search frame after every refill with automatic columns.
  std::function<void(const TSelectResult&, const TColumnSet& excluded)> OnFillSearchColumns;
  std::function<void()> OnResetFound;
  bool FAutoAlign = false;
  bool FShowSums = false;
  TLargeSet<unsigned int, 0, 12> FSumTypes;
  TColumnSet FSumColumns;
  bool FRowNumbers = false;
  std::vector<TSelectRecord*> FRows;

protected:
  // What the view does around the rows; nothing without a view.
  virtual void ViewRowsReset() {}
  virtual void ViewColumnsBuilt() {}
  virtual void ViewSelectionChanged() {}
  virtual void ViewScrollTo(int /*row*/) {}
  virtual void ViewSumsChanged() {}
  virtual void ViewFocusList() {}
  virtual void ViewHeaderFiltersChanged() {}
  // Before a header filter is freed.
  virtual void ViewHeaderFilterDestroyed(TListHeaderMultifilter* /*panel*/) {}
  void DoSelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged();
  }
  void DoRowsChanged() {
    if (OnRowsChanged) OnRowsChanged();
  }

private:
  TSelectResult* Result() const;
  // The rows (with their selection marks) in the order of the local sort, the view not told;
  // false when there is nothing to sort.
  bool PutRowsInOrder();
  void BuildColumns();
  // What the refill fixes about formatting: the shown columns with their number digits, and no
  // cell written yet. Zero dates lose their value texts at once (the sort, filters and sums read
  // the values), the rest waits until a cell is asked for.
  void BeginFormatting();
  void ClearZeroDates();
  // The old display rule of one cell: the window's OnFormatCell first, then the column type's.
  void FormatCell(TSelectResult& result, TSelectRecord& record, uint32_t row, uint32_t column);
  void FormatRow(uint32_t row);
  void FormatColumn(uint32_t column);
  bool IsRowNumberColumn(uint32_t column) const;
  // The place of the record in the result; -1 for one the result does not hold.
  int32_t ResultIndexOf(const TSelectRecord* record);
  // The place in the result of the record of a visible row: noted with the rows when they were
  // made (checked against the result), -1 when not known; and the same looked up when not noted.
  int32_t KnownResultIndex(std::size_t row) const;
  int32_t VisibleResultIndex(std::size_t row);
  // The number of the cell's value text as the sums add it, read once per refill.
  const Currency* SumValueAt(uint32_t row, uint32_t column);
  // Whether the sums take the shown column of the type.
  bool IsSummedColumn(uint32_t columnId, uint32_t type) const;
  // The value a visible row (at `place` in the result, VisibleResultIndex) adds to the sum of a
  // result column; none when the row's field is left out.
  std::optional<Currency> SummedValue(std::size_t row, int32_t place, int32_t column);
  // The place of every record of the result in the order of the sort column and direction, so
  // that a refilter sorts its rows by these numbers instead of comparing texts again.
  void BuildSortRanks();
  bool SortRanksCurrent() const;
  // The local sort's ranks are current and decide the order (no comparison event).
  bool RanksGiveTheOrder() const;
  // The rank of the record; none for a record the ranks do not know.
  const uint32_t* SortRankOf(const TSelectRecord* record);
  // The rows with their selection marks put in the order of the ranks: through their places in
  // the result when they stand in its order (false, nothing changed, when not), or through the
  // ranks of their records.
  // A visible row with its selection mark and its place in the result (kNoPlace when not known).
  struct TRowEntry {
    TSelectRecord* Record;
    uint8_t Selected;
    uint32_t Place;
  };
  static constexpr uint32_t kNoPlace = UINT32_MAX;
  bool SortInResultOrder(std::vector<TRowEntry>& rows) const;
  void SortByRecordRanks(std::vector<TRowEntry>& rows);
  void DestroyFilter(std::size_t index);
  // The local sort now shown is the one the user chose: refills keep it.
  void NoteUserSort();
  void SelectOnly(int index);
  int FirstRowWithId(uint32_t id) const;
  // The first row of the id and, with a kind column, of that kind.
  int FirstRowWithKey(uint32_t id, uint32_t kind) const;
  // Notes the id of the first selected row, while the rows' records are those of the result.
  void NoteSelectedId();

  std::vector<std::unique_ptr<TListFilter>> FFilters;
  std::vector<std::unique_ptr<TListHeaderMultifilter>> FHeaderPanels;
  std::unique_ptr<TListSearch> FSearch;
  std::vector<TSumCell> FSumCells;
  std::vector<uint8_t> FSelected;
  std::vector<uint32_t> FRowPlaces; // the place in the result of each visible row, as noted
  int FFocused = -1;
  uint32_t FSelectedId = 0;          // the id of the first selected row, kept for Reload
  uint32_t FSelectedKind = 0;        // its value in FKindColumn
  bool FHoldSelectionNotice = false; // a reload tells the selection itself, after the refill
  uint32_t FUserSortColumn = 0;      // the column the user sorted the rows by locally; 0 none
  bool FUserAscending = true;
  std::string FUserSortCaption;                                      // its caption
  std::vector<std::pair<const TSelectRecord*, uint32_t>> FSortRanks; // by record address, made when asked
  bool FSortRanksValid = false;
  int32_t FSortRanksIndex = -1;
  bool FSortRanksAscending = true;
  std::vector<uint32_t> FRankOfIndex; // the rank of the result's record of each index
  bool FRowsInRankOrder = false;      // the rows were put in the order of the ranks
  // The sort order of every column asked for, ascending, with the start of each run of equal
  // keys; made once per column and refill, both directions read from it.
  struct TColumnOrder {
    std::vector<uint32_t> Order;
    std::vector<uint8_t> RunStart;
  };
  std::vector<TColumnOrder> FColumnOrders; // by result column; empty until asked
  const TColumnOrder& ColumnOrder(uint32_t column);

  // Lazy display texts: by result column its place among the shown columns (-1 hidden) and
  // whether it is written; by result row whether its shown cells are.
  std::vector<int32_t> FShownIndex;
  std::vector<int32_t> FFormatDigits; // the number digits of each shown column, when given
  std::vector<uint8_t> FColumnFormatted, FRowFormatted;
  std::vector<std::pair<const TSelectRecord*, uint32_t>> FResultIndexes; // by record address
  bool FResultIndexesValid = false;
  // The sums' numbers by result column, each row's read at the first sum after a refill.
  struct TSumValues {
    std::vector<Currency> Values;
    std::vector<uint8_t> Present;
  };
  std::vector<TSumValues> FSumValues;
};
