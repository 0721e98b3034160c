// The result of a select as rows of values by column id, and the stored parts of a document,
// for the tests that state a row's values.
#pragma once

#include "core/objects/select_request.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvx::queries::testing {

using TResultRow = std::map<uint32_t, std::string>; // column id -> value

// The declared column ids in order.
std::vector<uint32_t> ResultColumnIds(const TSelectRequest& request);
// One map per row of the result.
std::vector<TResultRow> ResultRows(const TSelectRequest& request);
// The values of one column, row by row.
std::vector<std::string> ResultColumn(const TSelectRequest& request, uint32_t columnId);

// A copy of the stored document of the class with that id, parts and lines included.
template <class T>
std::unique_ptr<T> FetchedDocument(uint32_t id) {
  auto document = std::make_unique<T>();
  document->SetId(id);
  Dbstorage::DBStorage().Fetch(*document);
  return document;
}

// A product of the directory at a net price, VAT rate and number of price decimals.
TProductPlan PricedProduct(const std::string& name, Currency netPrice, double rate, uint8_t decimals,
                           const std::string& unit = "szt.");

// The parameters of a CSV list asking for every line of every date.
inline const std::vector<std::string> kEachLineParams = {"", "", "1"};

// The executor's tests over the test company.
class CompanySelectTest : public SelectTest {
protected:
  void SetUp() override;
  // The rows of the select whose document number (1793) is `number`, in result order.
  static std::vector<TResultRow> RowsOfNumber(uint32_t selectId, const std::string& number,
                                              const std::vector<std::string>& params = kEachLineParams);

  TTestCompany Company;
};

} // namespace tvx::queries::testing
