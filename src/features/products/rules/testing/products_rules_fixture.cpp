// Tests: the products' rules' fixture.
#include "features/products/rules/testing/products_rules_fixture.h"

#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/object_requests.h"
#include "core/objects/request_actions.h"
#include "core/queries/product_columns.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "features/products/rules/product_card_logic.h"

namespace tvx::products::testing {

namespace {

// Prepares every products' rules test and offers helpers that store a product and read back what
// the store holds. The initializer registers the data object factory before any test runs; the
// comma operator only gives it a value to keep. SetUp lets the base prepare first, then renews the
// settings and starts counting store changes, while TearDown checks that all scripted prompts were
// shown before the base cleans up.
const bool kFactoryRegistered = (Qmdataspace::RegisterQmDataObjectFactory(), true);

std::string Dec(uint32_t value) { return std::to_string(value); }

} // namespace

void ProductRulesTest::SetUp() {
  SelectTest::SetUp();
  RecreateSettings();
  RulesProgram.OnStoreChanged = [this] { ++StoreChanges; };
}

void ProductRulesTest::TearDown() {
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  SelectTest::TearDown();
}

uint32_t ProductRulesTest::StoreProduct(const std::string& name, bool fiscal, const std::string& fiscalName,
                                        double taxRate) {
  Qmdataspace::TProduct product;
  product.Name.SetAsText(name);
  product.UnitType.SetAsText("szt.");
  product.TaxRate.SetValue(taxRate);
  product.Fiscal.SetValue(fiscal);
  product.FiscalName.SetAsText(fiscalName);
  const uint32_t directory = kProductsDirectoryParam;
  return InsertObject(product, nullptr, &directory);
}

std::vector<uint32_t> ProductRulesTest::SelectIds(uint32_t selectId, std::vector<std::string> params) {
  const TSelectRequest request = Select(selectId, std::move(params));
  std::vector<uint32_t> ids;
  std::size_t column = 0;
  while (column < request.ColumnIds.size() && request.ColumnIds[column] != Dec(PRODUCT_ID)) ++column;
  // Values is one flat list, row after row, so the id recurs every width entries: three columns
  // with the id second give indexes 1, 4 and 7. Without columns the width is 0 and the loop must
  // not start, as it would never advance.
  const std::size_t width = request.ColumnIds.size();
  for (std::size_t i = column; width && i < request.Values.size(); i += width)
    ids.push_back(std::stoul(std::string(request.Values[i])));
  return ids;
}

uint32_t ProductRulesTest::StockItemOf(uint32_t productId) {
  // The leading 0 turns an empty answer into "0", where stoul would throw; "17" becomes "017",
  // which still reads as 17.
  return static_cast<uint32_t>(
      std::stoul("0" + tvx::network::testing::AskExtended(eaStockItemOfProduct, {{"id", Dec(productId)}})));
}

uint32_t ProductRulesTest::StoredCount(TObjectType objectType) {
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(objectType);
  return table ? table->Count() : 0;
}

} // namespace tvx::products::testing
