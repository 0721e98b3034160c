// The products list with stock (select 17) over the generated company, every second product with
// a stock item, beside the plain scan of the products and their stock items it should stay
// within three times of; and the stock movements of one stock item (select 80) over 100 000
// events read in place beside the same select reading each event through a copy.
#include "company_generator.h"
#include "core/basics/date_time.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_request.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Dbstorage::DBStorage;

// The store of the generated company with stock for every second product, made once.
Dbstorage::TDBStorage& Company() {
  static Dbstorage::TDBStorage& storage = []() -> Dbstorage::TDBStorage& {
    tvx::bench::InstallBusinessClasses();
    Queries::InstallSelectExecutor();
    Dbstorage::ResetDBStorage();
    tvx::bench::GenerateCompany(DBStorage(), tvx::bench::CompanySizeFromEnvironment());
    const Dbstorage::TGlobalContainer& directory = *DBStorage().ContainerByType(otProductsDirItem);
    for (uint32_t i = 0; i < directory.Count(); i += 2) {
      Qmdataspace::TStockItem item;
      item.Product()->SetId(Dbstorage::KeyValueOf(*directory.GetObject(i), PRODUCTSDIRITEM_PRODUCT));
      item.Quantity()->Value.SetValue(10.5 + i);
      DBStorage().InsertTree(item);
    }
    return DBStorage();
  }();
  return storage;
}

void BM_ProductsSelectWithStock(benchmark::State& state) {
  Company();
  for (auto _ : state) {
    TSelectRequest request;
    request.SelectId = 17;
    request.Params = {"1"};
    Company().ExecuteSelect(request);
    benchmark::DoNotOptimize(request.Values.size());
  }
  state.counters["products"] = static_cast<double>(Company().Count(otProductsDirItem));
}
BENCHMARK(BM_ProductsSelectWithStock)->Unit(benchmark::kMillisecond);

// The same products found through the directory, their texts read from the stored product, the
// stock item from the index by product and its quantity from the stored quantity part.
void BM_PlainScanOfProductsAndStock(benchmark::State& state) {
  Dbstorage::TDBStorage& store = Company();
  const Dbstorage::TGlobalContainer& directory = *store.ContainerByType(otProductsDirItem);
  const Dbstorage::TGlobalContainer& products = *store.ContainerByType(otProduct);
  const Dbstorage::TGlobalContainer& quantities = *store.ContainerByType(otProductQuantity);
  const auto& byProduct = *store.ContainerByType(otStockItem)->FindMultiIndex(STOCKITEM_PRODUCT);
  const uint16_t texts[] = {PRODUCT_NAME,        PRODUCT_SYMBOL,          PRODUCT_UNIT_TYPE,
                            PRODUCT_DISCOUNT,    PRODUCT_NET_PRICE,       PRODUCT_TAX_RATE,
                            PRODUCT_GROSS_PRICE, PRODUCT_PRICE_PRECISION, PRODUCT_FISCAL};
  for (auto _ : state) {
    std::vector<std::string> values;
    for (uint32_t i = 0; i < directory.Count(); ++i) {
      const uint32_t id = Dbstorage::KeyValueOf(*directory.GetObject(i), PRODUCTSDIRITEM_PRODUCT);
      const TBasicDataObject* product = products.FindById(id);
      if (!product) continue;
      values.push_back(std::to_string(id));
      for (uint16_t property : texts) values.push_back(product->PropertyById(property)->AsUtf8());
      const TBasicDataObject* item = byProduct.Count(id) ? byProduct.ItemAt(id, 0) : nullptr;
      values.push_back(std::to_string(item ? item->Id() : 0));
      const auto* quantity = item ? dynamic_cast<const Qmdataspace::TProductQuantity*>(
                                        quantities.FindById(Dbstorage::KeyValueOf(*item, STOCKITEM_QUANTITY)))
                                  : nullptr;
      values.push_back(quantity ? quantity->ToText() : std::string());
    }
    benchmark::DoNotOptimize(values.size());
  }
}
BENCHMARK(BM_PlainScanOfProductsAndStock)->Unit(benchmark::kMillisecond);

// A stock item with 100 000 events, each with its change and updated quantity, made once; its id.
uint32_t StockItemWithEvents() {
  static const uint32_t id = [] {
    Company();
    Qmdataspace::TStockItem item;
    item.Quantity()->Value.SetValue(0);
    DBStorage().InsertTree(item);
    double quantity = 0;
    for (int i = 0; i < 100000; ++i) {
      Qmdataspace::TStockItemEvent event;
      event.StockItem.SetValue(item.Id());
      event.Time.SetValue(EncodeDate(2020, 1, 1) + i * 0.03);
      event.Description.SetValue("Dokument WZ/" + std::to_string(i + 1));
      const double change = i % 3 == 0 ? 5.5 : -1.25;
      quantity += change;
      event.Change()->Value.SetValue(change);
      event.UpdatedQuantity()->Value.SetValue(quantity);
      DBStorage().InsertTree(event);
    }
    return item.Id();
  }();
  return id;
}

// Argument 0: read in place; 1: every event through a copy (the reading before).
void BM_StockMovements(benchmark::State& state) {
  const uint32_t item = StockItemWithEvents();
  const tvx::bench::TListReadingScope reading(state.range(0) != 0);
  for (auto _ : state) {
    TSelectRequest request;
    request.SelectId = 80;
    request.Params = {std::to_string(item)};
    Company().ExecuteSelect(request);
    benchmark::DoNotOptimize(request.Values.size());
  }
}
BENCHMARK(BM_StockMovements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
