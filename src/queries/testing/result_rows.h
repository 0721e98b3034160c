// The result of a select as rows of values by column id, and the stored parts of a document,
// for the tests that state a row's values.
#pragma once

#include "objects/select_request.h"
#include "storage/db_storage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace querytest {

using TResultRow = std::map<uint32_t, std::string>;  // column id -> value

// The declared column ids in order.
std::vector<uint32_t> ResultColumnIds(const TSelectRequest& request);
// One map per row of the result.
std::vector<TResultRow> ResultRows(const TSelectRequest& request);
// The values of one column, row by row.
std::vector<std::string> ColumnValues(const TSelectRequest& request, uint32_t columnId);

// A copy of the stored document of the class with that id, parts and lines included.
template <class T>
std::unique_ptr<T> FetchedDocument(uint32_t id) {
  auto document = std::make_unique<T>();
  document->SetId(id);
  Dbstorage::DBStorage().Fetch(*document);
  return document;
}

} // namespace querytest
