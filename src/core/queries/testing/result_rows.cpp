// Select results as rows of values by column id.
#include "core/queries/testing/result_rows.h"

#include "core/objects/property_ids.h"

namespace tvx::queries::testing {

// Turns the flat values of a select into rows keyed by column id, and builds the company fixture
// whose tests read them. ResultRows takes its row width from ResultColumnIds; ResultColumn and
// RowsOfNumber then pick from its rows.
std::vector<uint32_t> ResultColumnIds(const TSelectRequest& request) {
  std::vector<uint32_t> ids;
  for (const std::string& id : request.ColumnIds) ids.push_back(static_cast<uint32_t>(std::stoul(id)));
  return ids;
}

std::vector<TResultRow> ResultRows(const TSelectRequest& request) {
  const std::vector<uint32_t> ids = ResultColumnIds(request);
  std::vector<TResultRow> rows;
  // Without the check for no columns the step would be 0 and the loop would never end. With 2
  // columns, 5 values give two rows.
  for (std::size_t v = 0; !ids.empty() && v + ids.size() <= request.Values.size(); v += ids.size()) {
    TResultRow row;
    for (std::size_t c = 0; c < ids.size(); ++c) row[ids[c]] = request.Values[v + c];
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ResultColumn(const TSelectRequest& request, uint32_t columnId) {
  std::vector<std::string> values;
  // A missing column gives "?" for each row, so the result still has one entry per row.
  for (const TResultRow& row : ResultRows(request)) values.push_back(row.count(columnId) ? row.at(columnId) : "?");
  return values;
}

TProductPlan PricedProduct(const std::string& name, Currency netPrice, double rate, uint8_t decimals,
                           const std::string& unit) {
  TProductPlan product;
  product.Name = name;
  product.Unit = unit;
  product.NetPrice = netPrice;
  product.TaxRate = rate;
  product.PriceDecimals = decimals;
  return product;
}

void CompanySelectTest::SetUp() {
  SelectTest::SetUp();
  Company = BuildTestCompany(Dbstorage::DBStorage());
}

// The select must declare the serial number column, since `at` throws without it; rows sharing the
// number are all kept, in list order.
std::vector<TResultRow> CompanySelectTest::RowsOfNumber(uint32_t selectId, const std::string& number,
                                                        const std::vector<std::string>& params) {
  std::vector<TResultRow> rows;
  for (const TResultRow& row : ResultRows(Select(selectId, params)))
    if (row.at(BASICDOCUMENTDATA_SERIAL_NO) == number) rows.push_back(row);
  return rows;
}

} // namespace tvx::queries::testing
