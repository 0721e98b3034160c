// A select result read back by column id, for tests that state the values of a row by column.
#pragma once

#include "objects/select_request.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace querytest {

using TResultRow = std::map<uint32_t, std::string>; // column id -> value

// The declared column ids as numbers, in order.
std::vector<uint32_t> ResultColumnIds(const TSelectRequest& request);
// The rows in order, each value under its column's id.
std::vector<TResultRow> ResultRows(const TSelectRequest& request);
// The values of one column, row by row.
std::vector<std::string> ResultColumn(const TSelectRequest& request, uint32_t columnId);

} // namespace querytest
