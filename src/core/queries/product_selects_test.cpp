// Tests of the products directory selects with their stock range, fiscal restriction and price
// forms, and of the stock movements of one stock item.
#include "core/basics/date_time.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;

namespace {

using Strings = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// Runs the product selects by number against objects put into the global storage and compares the
// returned texts, first for the products directory, then for the movements of a stock item.
// Results arrive as one flat array, row after row, so the helpers step through it by the number of
// columns. Rows are expected in the order of insertion, which makes the order of the storing calls
// part of each list check.
class ProductSelectsTest : public tvx::queries::testing::SelectTest {
protected:
  // The product goes in before its entries, because they refer to it by the id read after the
  // insert. The prefix keeps the fiscal name apart from the name, so a result shows which of the
  // two was taken.
  static uint32_t StoreProduct(const std::string& name, bool fiscal = false, int entries = 1) {
    TProduct product;
    product.Name.SetValue(name);
    product.FiscalName.SetValue("F-" + name);
    product.Fiscal.SetValue(fiscal);
    Dbstorage::DBStorage().Insert(product);
    for (int i = 0; i < entries; ++i) AddEntry(product.Id());
    return product.Id();
  }
  static void AddEntry(uint32_t productId) {
    TProductsDirItem entry;
    entry.Product.SetValue(productId);
    Dbstorage::DBStorage().Insert(entry);
  }
  static uint32_t StoreStock(uint32_t productId, double quantity) {
    TStockItem item;
    item.Product()->SetId(productId); // the stored tree links the product part's id
    item.Quantity()->Value.SetValue(quantity);
    Dbstorage::DBStorage().InsertTree(item);
    return item.Id();
  }
  static std::string QuantityText(double value) {
    TProductQuantity quantity;
    quantity.Value.SetValue(value);
    return quantity.ToText();
  }
  // The values of one column over the rows.
  static Strings Column(const TSelectRequest& request, std::size_t position) {
    Strings values;
    const std::size_t width = request.ColumnIds.size();
    // With 12 columns, position 9 reads the values at 9, 21, 33 and so on.
    for (std::size_t i = position; i < request.Values.size(); i += width) values.emplace_back(request.Values[i]);
    return values;
  }
};

TEST_F(ProductSelectsTest, RangeOfTheListPicksProductsByTheirFirstStockItem) {
  const uint32_t a = StoreProduct("A");
  const uint32_t b = StoreProduct("B");
  const uint32_t c = StoreProduct("C");
  const uint32_t stockA = StoreStock(a, 5);
  const uint32_t stockC = StoreStock(c, 1);
  // A second stock item for C: its row must still show the first one, with quantity 1, and C must
  // be listed once.
  StoreStock(c, 2);
  const std::string ia = std::to_string(a), ib = std::to_string(b), ic = std::to_string(c);
  EXPECT_EQ(Column(Select(17, {"2"}), 0), (Strings{ia, ic}));
  EXPECT_EQ(Column(Select(17, {"3"}), 0), (Strings{ib}));
  // Only 2 and 3 filter; other numbers, such as 0 or 7, list all three products with their stock
  // columns filled.
  for (const char* range : {"1", "0", "7"}) {
    const TSelectRequest all = Select(17, {range});
    EXPECT_EQ(Column(all, 0), (Strings{ia, ib, ic})) << range;
    EXPECT_EQ(Column(all, 9), (Strings{std::to_string(stockA), "0", std::to_string(stockC)}));
    EXPECT_EQ(Column(all, 10), (Strings{QuantityText(5), "", QuantityText(1)}));
  }
  // Without a parameter no stock is looked up.
  EXPECT_EQ(Column(Select(17), 9), (Strings{"0", "0", "0"}));
  EXPECT_EQ(Column(Select(17), 10), (Strings{"", "", ""}));
  const TSelectRequest shortPicker = Select(40);
  EXPECT_EQ(shortPicker.ColumnIds, (Strings{"461", "462", "464", "467", "470", "474", "475"}));
  EXPECT_EQ(Column(shortPicker, 5), (Strings{"0", "0", "0"}));
  EXPECT_EQ(Column(Select(40, {"2"}), 5), (Strings{std::to_string(stockA), std::to_string(stockC)}));
  EXPECT_EQ(Column(Select(24), 9), (Strings{"0", "0", "0"}));
}

TEST_F(ProductSelectsTest, PickerRestrictsToFiscalProductsUnderTheirFiscalNames) {
  StoreProduct("Plain");
  StoreProduct("Till", /*fiscal=*/true);
  // Only select 24 reads the second parameter: a nonzero value both drops products not marked
  // fiscal and switches the name column. A missing value counts as 0, and select 17 ignores it.
  EXPECT_EQ(Column(Select(24, {"1", "1"}), 1), (Strings{"F-Till"}));
  EXPECT_EQ(Column(Select(24, {"1", "1"}), 11), (Strings{"1"}));
  EXPECT_EQ(Column(Select(24, {"1", "0"}), 1), (Strings{"Plain", "Till"}));
  EXPECT_EQ(Column(Select(24, {"1"}), 1), (Strings{"Plain", "Till"}));
  EXPECT_EQ(Column(Select(17, {"1", "1"}), 1), (Strings{"Plain", "Till"}));
}

TEST_F(ProductSelectsTest, PricesAsPropertyTextsOrWithThePriceDecimalsInTheCsvList) {
  struct Case {
    uint8_t precision;
    // A precision of 0 still leaves two decimals, while 3 pads 12.30 to 12.300.
    const char* csvPrice;
  } cases[] = {{0, "12.30"}, {2, "12.30"}, {3, "12.300"}};
  for (const Case& c : cases) {
    Dbstorage::ResetDBStorage();
    TProduct product;
    product.Name.SetValue("Priced");
    product.GrossPrice.SetValue(Currency::FromCents(1230));
    product.PricePrecision.SetValue(c.precision);
    Dbstorage::DBStorage().Insert(product);
    AddEntry(product.Id());
    EXPECT_EQ(Column(Select(17), 7), Strings{"12.300000"});
    EXPECT_EQ(Column(Select(24), 7), Strings{"12.300000"});
    EXPECT_EQ(Column(Select(40), 3), Strings{"12.300000"});
    // Range 2 would drop this product, which has no stock item, if the CSV list looked at stock;
    // its row shows that the parameter is ignored.
    const TSelectRequest csv = Select(19, {"2"});
    EXPECT_EQ(csv.ColumnIds, (Strings{"461", "462", "472", "463", "464", "465", "466", "468", "467", "471"}));
    EXPECT_EQ(Column(csv, 8), Strings{c.csvPrice}) << int(c.precision);
  }
}

TEST_F(ProductSelectsTest, OnlyTheProductsTheDirectoryNamesEachOnce) {
  for (uint32_t select : {17u, 19u, 24u, 40u}) {
    // Nothing is stored yet, but the columns are declared before the containers are looked up, so
    // even a result without rows has them.
    const TSelectRequest empty = Select(select);
    EXPECT_FALSE(empty.ColumnIds.empty()) << select;
    EXPECT_TRUE(empty.Values.empty()) << select;
  }
  const uint32_t twice = StoreProduct("Twice", false, /*entries=*/2);
  TProduct unlisted;
  unlisted.Name.SetValue("Unlisted");
  Dbstorage::DBStorage().Insert(unlisted);
  AddEntry(9999);
  StoreProduct("Other");
  // This third entry for the same product comes after Other, yet the row stays where the first
  // entry put it.
  AddEntry(twice);
  for (uint32_t select : {17u, 19u}) EXPECT_EQ(Column(Select(select), 1), (Strings{"Twice", "Other"})) << select;
}

class StockEventsTest : public tvx::queries::testing::SelectTest {
protected:
  static uint32_t StoreEvent(uint32_t stockItem, TDateTime time, double change) {
    TStockItemEvent event;
    event.StockItem.SetValue(stockItem);
    event.Time.SetValue(time);
    event.Description.SetValue("FV/1");
    event.Change()->Value.SetValue(change);
    // The updated quantity differs from the change, so mixing up the two parts would show: a
    // change of 2 gives 12.
    event.UpdatedQuantity()->Value.SetValue(10 + change);
    Dbstorage::DBStorage().InsertTree(event);
    return event.Id();
  }
  static Strings Ids(const TSelectRequest& request) {
    Strings ids;
    for (std::size_t i = 0; i < request.Values.size(); i += 5) ids.emplace_back(request.Values[i]);
    return ids;
  }
};

TEST_F(StockEventsTest, PeriodTakesTheWholeLastDayAndNeedsBothEnds) {
  const TDateTime last = EncodeDate(2024, 3, 31);
  const uint32_t before = StoreEvent(7, EncodeDate(2024, 2, 29) + 0.5, 1);
  // Midnight at the start of the first day is inside the period; midnight after the last day,
  // stored below as nextDay, is already outside.
  const uint32_t first = StoreEvent(7, EncodeDate(2024, 3, 1), 1);
  const uint32_t lateOnLast = StoreEvent(7, last + (23 * 60 + 59) / 1440.0, 1);
  const uint32_t nextDay = StoreEvent(7, last + 1, 1);
  // This event falls within the period but belongs to another stock item, so no result may hold
  // it.
  StoreEvent(8, EncodeDate(2024, 3, 10), 1);
  const auto id = [](uint32_t i) { return std::to_string(i); };
  EXPECT_EQ(Ids(Select(80, {"7", "2024-03-01", "2024-03-31"})), (Strings{id(first), id(lateOnLast)}));
  const Strings all{id(before), id(first), id(lateOnLast), id(nextDay)};
  // Without a last day the first day is not applied either, so the event of 29 February comes
  // back.
  EXPECT_EQ(Ids(Select(80, {"7", "2024-03-01", ""})), all);
  EXPECT_EQ(Ids(Select(80, {"7", "2024-03-01"})), all);
  EXPECT_EQ(Ids(Select(80, {"7"})), all);
}

TEST_F(StockEventsTest, ColumnsAndSignedChanges) {
  StoreEvent(3, EncodeDate(2024, 5, 6) + 0.5, 2);
  StoreEvent(3, EncodeDate(2024, 5, 6) + 0.5, -2);
  StoreEvent(3, EncodeDate(2024, 5, 6) + 0.5, 0);
  const TSelectRequest request = Select(80, {"3"});
  EXPECT_EQ(request.ColumnIds, (Strings{"1551", "1553", "1554", "1557", "1558"}));
  EXPECT_EQ(request.Captions.front(), "");
  ASSERT_EQ(request.Values.size(), 15u);
  EXPECT_EQ(request.Values[1], "2024-05-06 12:00:00");
  EXPECT_EQ(request.Values[2], "FV/1");
  // Positions 3, 8 and 13 are the change column of the three rows; a change of 0 gets no plus
  // sign.
  EXPECT_EQ((Views{request.Values[3], request.Values[8], request.Values[13]}), (Views{"+2", "-2", "0"}));
  EXPECT_EQ(request.Values[4], "12");
}

TEST_F(StockEventsTest, MissingOrUnknownStockItem) {
  // Having no parameter at all fails the request, while an item without events or a text that is
  // no number gives the columns and no rows.
  EXPECT_EQ(FailureOf(80, {}), ERROR_INVALID_REQUEST);
  StoreEvent(3, EncodeDate(2024, 5, 6), 1);
  for (const char* item : {"4", "x"}) {
    const TSelectRequest request = Select(80, {item});
    EXPECT_EQ(request.ColumnIds.size(), 5u);
    EXPECT_TRUE(request.Values.empty()) << item;
  }
}

} // namespace
