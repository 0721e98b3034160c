// Select results as rows of values by column id.
#include "queries/testing/result_rows.h"

namespace querytest {

// Cuts a select's flat value list into rows as wide as its declared column ids; ColumnValues then
// picks one column out of those rows.
std::vector<uint32_t> ResultColumnIds(const TSelectRequest& request) {
  std::vector<uint32_t> ids;
  for (const std::string& id : request.ColumnIds) ids.push_back(static_cast<uint32_t>(std::stoul(id)));
  return ids;
}

std::vector<TResultRow> ResultRows(const TSelectRequest& request) {
  const std::vector<uint32_t> ids = ResultColumnIds(request);
  std::vector<TResultRow> rows;
  // Without ids the step would be 0 and the loop endless, hence the check; with 3 ids, 7 values
  // give two rows and the last value is dropped.
  for (std::size_t v = 0; !ids.empty() && v + ids.size() <= request.Values.size(); v += ids.size()) {
    TResultRow row;
    for (std::size_t c = 0; c < ids.size(); ++c) row[ids[c]] = request.Values[v + c];
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ColumnValues(const TSelectRequest& request, uint32_t columnId) {
  std::vector<std::string> values;
  // A column the select did not declare shows as "?" in each row, which keeps it apart from an
  // empty value.
  for (const TResultRow& row : ResultRows(request)) values.push_back(row.count(columnId) ? row.at(columnId) : "?");
  return values;
}

} // namespace querytest
