// What every select block shares: the context of one run, the column table with its captions and
// conditions, the appending of rows, and the shape every list result keeps.
#pragma once

#include "core/objects/select_ids.h"
#include "core/objects/select_values.h"
#include "core/queries/select_params.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dbstorage {
class TDBStorage;
}
struct TSelectRequest;

namespace Queries {

struct TListReadings;
// The lists' reading of the stored objects in place (core/queries/list_readings.h).
const TListReadings& InPlaceListReadings();

// One run of a select: the store, the request and its parameters, and how the lists read their
// rows of the stored objects.
struct TSelectContext {
  Dbstorage::TDBStorage& Storage;
  TSelectRequest& Request;
  TSelectParams Params;
  const TListReadings& Readings;

  TSelectContext(Dbstorage::TDBStorage& storage, TSelectRequest& request,
                 const TListReadings& readings = InPlaceListReadings());
  TSelectId SelectId() const;
};

// How a column gets its caption.
enum class TCaptionMode {
  Key,            // the key's text in "DBALIASES"
  EmptyKeyLookup, // hidden: whatever "DBALIASES" answers for the empty key
  EmptyText,      // hidden: the empty text, no lookup
};

// A column declared only when its condition (on the select id or a parameter) holds.
using TColumnCondition = std::function<bool(const TSelectContext&)>;

// One column of a select over rows of type Row: id, type code, caption, value and condition.
template <typename Row>
struct TColumn {
  uint32_t Id;
  uint32_t Type;
  std::string_view CaptionKey; // empty for a hidden column
  std::function<std::string(const Row&)> Value;
  TColumnCondition Condition = {};
  TCaptionMode Caption = CaptionKey.empty() ? TCaptionMode::EmptyKeyLookup : TCaptionMode::Key;
};

// The caption of a column in the active GUI language, as UTF-8.
std::string ColumnCaption(TCaptionMode mode, std::string_view key);
// Declares one column through the store's AddResultColumn.
void DeclareColumn(TSelectContext& context, uint32_t id, uint32_t type, TCaptionMode mode, std::string_view key);

// Appends one value of the current row.
void AppendSelectValue(TSelectContext& context, std::string_view value);
// Makes room for this many more values, so that a long result is not moved while it grows.
void ReserveSelectValues(TSelectContext& context, std::size_t count);

// Whether the request asks for the column: it names no columns, or names this one.
bool ColumnAsked(const TSelectContext& context, uint32_t id);

// The columns of one result: those of the table whose condition holds, declared in table order
// before any value; then each row appends one value per declared column. When the request names
// the only columns it reads, the others are neither declared nor computed; if it names none of
// the table's, the first column stays, so that the rows are still counted.
template <typename Row>
class TDeclaredColumns {
public:
  TDeclaredColumns(TSelectContext& context, std::span<const TColumn<Row>> table) : FContext(context) {
    const TColumn<Row>* first = nullptr;
    for (const TColumn<Row>& column : table) {
      if (column.Condition && !column.Condition(context)) continue;
      if (!first) first = &column;
      if (ColumnAsked(context, column.Id)) Declare(column);
    }
    if (FColumns.empty() && first) Declare(*first);
  }
  void AppendRow(const Row& row) const {
    for (const TColumn<Row>* column : FColumns) AppendSelectValue(FContext, column->Value(row));
  }
  // The row's values appended to `values` instead of the request's.
  void AppendRow(const Row& row, TSelectValues& values) const {
    for (const TColumn<Row>* column : FColumns) values.push_back(column->Value(row));
  }
  std::size_t Count() const { return FColumns.size(); }
  // The declared column at a position.
  const TColumn<Row>& At(std::size_t position) const { return *FColumns[position]; }
  void ReserveRows(std::size_t rows) const { ReserveSelectValues(FContext, rows * FColumns.size()); }

private:
  void Declare(const TColumn<Row>& column) {
    DeclareColumn(FContext, column.Id, column.Type, column.Caption, column.CaptionKey);
    FColumns.push_back(&column);
  }

  TSelectContext& FContext;
  std::vector<const TColumn<Row>*> FColumns;
};

// The shape of a list result: the three column lists equally long (N >= 1) and a whole number
// of rows of N values. Selects without columns (numbering, same-number check) have none.
bool KeepsColumnsAndValues(const TSelectRequest& request);

} // namespace Queries
