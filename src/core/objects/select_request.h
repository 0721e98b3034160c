// The record of one numbered select run, shared by the query, the server and the store.
#pragma once

#include "core/objects/select_values.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The record of one select run: the input the query gives and the four result lists the
// executor fills (ids and types decimal, captions and values UTF-8, values row after row in
// one buffer).
struct TSelectRequest {
  uint32_t SelectId = 0;
  bool Ascending = true;
  uint32_t FirstRow = 0;
  uint32_t RowCount = 0;
  std::vector<std::string> Params;
  // The ids of the only columns the caller reads; empty for every column. A select may then
  // leave out the columns of other ids (it answers at least one column), or answer them all.
  std::vector<uint32_t> OnlyColumns;
  std::vector<std::string> ColumnIds;
  std::vector<std::string> ColumnTypes;
  std::vector<std::string> Captions;
  TSelectValues Values;

  // Whether the four result lists fit together: columns, each with its type and caption, and
  // whole rows of values.
  bool AnswerFits() const {
    const std::size_t n = ColumnIds.size();
    return n != 0 && Captions.size() == n && ColumnTypes.size() == n && Values.size() % n == 0;
  }
};
