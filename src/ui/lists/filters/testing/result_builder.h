// Tests: select results filled by hand, column by column and row by row.
#pragma once

#include "core/objects/select_result.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvx::lists::testing {

// Builds a TSelectResult in memory for tests: SetColumns clears it and lays out the columns, then
// AddRows appends records of text values.
struct TTestColumn {
  uint32_t Id;
  uint32_t Type;
  std::string Caption;
};

inline void SetColumns(TSelectResult& result, const std::vector<TTestColumn>& columns) {
  // Clearing first lets a test reuse a result, and means the columns are set before the rows are
  // added.
  result.Clear();
  for (uint32_t i = 0; i < columns.size(); ++i)
    result.InsertColumn(i, columns[i].Id, columns[i].Type, columns[i].Caption);
}

inline TSelectRecord* AddRow(TSelectResult& result, const std::vector<std::string>& values) {
  TSelectRecord* record = result.AddRecord();
  // Values go in by position, so they must follow the order of the columns.
  for (const std::string& v : values) record->AddField(v);
  return record;
}

inline void AddRows(TSelectResult& result, std::initializer_list<std::vector<std::string>> rows) {
  for (const auto& r : rows) AddRow(result, r);
}

} // namespace tvx::lists::testing
