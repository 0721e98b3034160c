// The record a numbered select fills: its parameters, its result columns and the values row by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Dbstorage {

struct TSelectRequest {
  uint32_t SelectId = 0;
  bool Ascending = true;
  uint32_t FirstRow = 0;
  uint32_t RowCount = 0;
  std::vector<std::string> Params;
  std::vector<std::string> ColumnIds;   // decimal property ids
  std::vector<std::string> ColumnTypes; // decimal column type codes
  std::vector<std::string> Captions;    // UTF-8
  std::vector<std::string> Values;      // row by row, column by column
};

} // namespace Dbstorage
