// Tests of the stock classes and of the stock-managed lines' operations that ask no server.
#include "core/data/stock.h"

#include "core/basics/date_time.h"
#include "core/data/data_object_factory.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/stock_test_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Qmdataspace {
namespace {

using tvx::data::testing::TStockTestFactory;
using tvx::data::testing::TTestStockLine;
using tvx::data::testing::TTestStockLines;

class StockTest : public ::testing::Test {
protected:
  // Safe to call before each test, since only the first call does any work. It does not empty the
  // store, so a test that needs an empty one has to reset it itself.
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
};

// The parts a new object must have before anything is stored or loaded. The factory and the plain
// constructors are both tried, because a default could be set in one way of making an object and
// missed in the other.
TEST_F(StockTest, NewObjectsStartAsTheStockExpects) {
  TStock stock;
  EXPECT_EQ(stock.Id(), kStockId) << "the one stock is object 1 before it was ever stored";
  ASSERT_NE(stock.Items(), nullptr);
  EXPECT_EQ(stock.Items()->LinkId(), STOCKITEM_STOCK);

  // A shell gets no parts of its own, yet it must already point at stock 1. The quantity part is
  // therefore expected to be null exactly when `shell` is true, while the link to the stock is the
  // same in both rounds.
  for (bool shell : {false, true}) {
    std::unique_ptr<TBasicDataObject> made = DataObjectFactory().CreateObject(otStockItem, shell);
    auto* item = dynamic_cast<TStockItem*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Stock.Value(), 1u) << "shell " << shell;
    EXPECT_EQ(item->Quantity() == nullptr, shell);
  }
  TStockItem item;
  EXPECT_EQ(item.Quantity()->Value.Value(), 0.0) << "a new item holds nothing (not the quantity default 1)";
  EXPECT_TRUE(item.Product()->Referential());
  EXPECT_EQ(item.Events()->LinkId(), STOCKITEMEVENT_STOCK_ITEM);
  EXPECT_EQ(item.Events()->Query().ObjectType(), 79u);

  // The clock is read on both sides of the constructor, so the event's own time must lie between
  // the two readings and the test needs no fixed clock.
  const TDateTime before = Now();
  TStockItemEvent event;
  EXPECT_GE(event.Time.Value(), before);
  EXPECT_LE(event.Time.Value(), Now());
  EXPECT_NE(event.Change(), nullptr);
  EXPECT_NE(event.UpdatedQuantity(), nullptr);
  EXPECT_NE(DataObjectFactory().CreateObject(otStock, false), nullptr);
  EXPECT_NE(DataObjectFactory().CreateObject(otStockItemEvent, true), nullptr);
}

// Events by their description; "*" marks one marked deleted, "+" one never stored.
std::vector<std::string> EventStates(const TStockItemEventsList& events) {
  // An event that left the list is simply missing from the result, while one marked deleted stays
  // in it with its "*". This is how the trim test tells the two ways of removal apart.
  std::vector<std::string> states;
  for (uint32_t i = 0; i < events.Count(); ++i) {
    const TStockItemEvent* event = events.Item(i);
    states.push_back(event->Description.Value() + (event->Deleted() ? "*" : "") + (event->Inserted() ? "+" : ""));
  }
  return states;
}

// The limit counts the events not marked deleted. With four stored, one new and limit 2, three of
// five must go: 0, 1 and 2 are marked and 3 and 4 stay. With "s", "d", "s", "s" and limit 1, three
// count and two must go: 0 is marked, 1 is passed over as already deleted, and 2 is marked.
TEST_F(StockTest, TrimHistoryDeletesTheOldestEvents) {
  struct Case {
    const char* what;
    std::vector<const char*> events; // "s" stored, "n" new, "d" stored and marked deleted
    uint32_t limit;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"four stored and a new one, limit 2", {"s", "s", "s", "s", "n"}, 2, {"0*", "1*", "2*", "3", "4+"}},
      {"no limit", {"s", "s", "n"}, 0, {"0", "1", "2+"}},
      {"limit not below the count", {"s", "s", "n"}, 3, {"0", "1", "2+"}},
      {"deleted events do not count", {"d", "s", "s"}, 2, {"0*", "1", "2"}},
      {"deleted ones are skipped while trimming", {"s", "d", "s", "s"}, 1, {"0*", "1*", "2*", "3"}},
      {"new events leave the list at once", {"n", "n", "n"}, 1, {"2+"}},
  };
  for (const Case& c : cases) {
    TStockItemEventsList events(nullptr, 0);
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      TStockItemEvent* event = events.NewItem();
      // The description is the event's first position, so the survivors can still be named after
      // others have left the list.
      event->Description.SetAsText(std::to_string(i));
      const std::string kind = c.events[i];
      // Both flags are set for each kind, so the case does not depend on the state in which
      // NewItem hands out an event.
      event->SetInserted(kind == "n");
      event->SetDeleted(kind == "d");
    }
    events.TrimHistory(c.limit);
    EXPECT_EQ(EventStates(events), c.after) << c.what;
  }
}

class StockLinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    // Installed after the services, because their first call registers the usual object factory.
    // Later calls register nothing, so TearDown has to put the earlier factory back itself.
    TStockTestFactory::Install();
  }
  void TearDown() override { TStockTestFactory::Restore(); }

  // A line of the stock item with the stock the server reported.
  static TTestStockLine* AddStockLine(TTestStockLines& lines, uint32_t stockItem, double stock, double quantity) {
    // The product name comes from the stock item, so lines of item 7 are all named "p7". The stock
    // fields are set by hand here, as no server is asked for them.
    TTestStockLine* line = lines.AddLine("p" + std::to_string(stockItem), quantity);
    line->SetStockItemId(stockItem);
    line->SetStockQuantity(stock);
    return line;
  }
  static std::vector<double> Quantities(const TTestStockLines& lines) {
    std::vector<double> values;
    // Deleted lines are listed too, so a position in the result is the line's position in the
    // list.
    for (uint32_t i = 0; i < lines.Count(); ++i) values.push_back(lines.Line(i)->Quantity());
    return values;
  }
  static std::vector<bool> Exceeding(const TTestStockLines& lines) {
    std::vector<bool> flags;
    for (uint32_t i = 0; i < lines.Count(); ++i) flags.push_back(lines.Line(i)->ExceedsStock());
    return flags;
  }
};

// The lines draw on the stock in list order. With 3 and 4 of 5, the first takes 3 and leaves 2, so
// the second is cut to 2 and flagged. With 6, 1 and 1, the first is cut to 5 and nothing is left,
// so the others become 0 and are flagged as well.
TEST_F(StockLinesTest, AvailabilityCutsTheLinesOfAStockItemToItsStock) {
  struct Case {
    const char* what;
    std::vector<double> quantities;
    bool fits;
    std::vector<double> after;
    std::vector<bool> exceeding;
  };
  const std::vector<Case> cases = {
      {"3 and 4 of 5", {3, 4}, false, {3, 2}, {false, true}},
      {"3 and 2 of 5", {3, 2}, true, {3, 2}, {false, false}},
      {"later lines are cut to 0", {6, 1, 1}, false, {5, 0, 0}, {true, true, true}},
  };
  for (const Case& c : cases) {
    TTestStockLines lines;
    for (double q : c.quantities) AddStockLine(lines, 7, 5, q);
    EXPECT_EQ(lines.CheckStockAvailability(), c.fits) << c.what;
    EXPECT_EQ(Quantities(lines), c.after) << c.what;
    EXPECT_EQ(Exceeding(lines), c.exceeding) << c.what;
  }

  // Deleted lines and lines without a stock item take nothing; other items have their own stock.
  TTestStockLines lines;
  // The deleted line keeps its 4 and takes none of item 7's stock, so the live line of that item
  // still gets all 5. The line without a stock item keeps 9 although its stock is 0. Only item 8's
  // line is cut, from 2 to 1, and that alone makes the answer false.
  AddStockLine(lines, 7, 5, 4)->SetDeleted(true);
  AddStockLine(lines, 0, 0, 9);
  AddStockLine(lines, 7, 5, 5);
  AddStockLine(lines, 8, 1, 2);
  EXPECT_FALSE(lines.CheckStockAvailability());
  EXPECT_EQ(Quantities(lines), (std::vector<double>{4, 9, 5, 1}));
  EXPECT_EQ(lines.Line(3)->QuantityPart()->Digits.Value(), -1) << "the cut quantity's decimals: none";
  EXPECT_EQ(lines.CountStockManaged(), 2u);
}

TEST_F(StockLinesTest, FiscalAndNegativeChecksSkipDeletedLines) {
  TTestStockLines lines;
  EXPECT_TRUE(lines.AllProductsFiscal()) << "an empty list";
  EXPECT_FALSE(lines.HasNegativeQuantity());
  TTestStockLine* fiscal = lines.AddLine("a", 1);
  fiscal->Product()->Fiscal.SetValue(true);
  fiscal->Product()->FiscalName.SetAsText("A");
  EXPECT_TRUE(lines.AllProductsFiscal());
  TTestStockLine* other = lines.AddLine("b", -1);
  other->Product()->Fiscal.SetValue(true);
  // The product is marked fiscal, so the name alone can fail the check. Two spaces are used
  // because a test for an empty text would let them pass.
  other->Product()->FiscalName.SetAsText("  ");
  EXPECT_FALSE(lines.AllProductsFiscal()) << "a blank fiscal name";
  EXPECT_TRUE(lines.HasNegativeQuantity());
  other->SetDeleted(true);
  EXPECT_TRUE(lines.AllProductsFiscal()) << "a deleted line counts for nothing";
  EXPECT_FALSE(lines.HasNegativeQuantity());
  fiscal->SetDeleted(true);
  EXPECT_TRUE(lines.AllProductsFiscal()) << "every line deleted";
}

TEST_F(StockLinesTest, SwappingLinesSwapsTheirStockState) {
  TTestStockLines lines;
  TTestStockLine* a = AddStockLine(lines, 3, 10, 1);
  TTestStockLine* b = AddStockLine(lines, 4, 20, 2);
  // Only one of the two lines carries the flag, so the checks below see it arrive at `a` and leave
  // `b`.
  b->SetExceedsStock(true);
  lines.SwapItemValues(a, b);
  EXPECT_EQ(a->Product()->Name.Value(), "p4");
  EXPECT_EQ(a->Quantity(), 2);
  EXPECT_EQ(a->StockItemId(), 4u);
  EXPECT_EQ(a->StockQuantity(), 20);
  EXPECT_TRUE(a->ExceedsStock());
  EXPECT_EQ(b->StockItemId(), 3u);
  EXPECT_EQ(b->StockQuantity(), 10);
  EXPECT_FALSE(b->ExceedsStock());
  // The values move but the objects keep their places: `b` is still at index 1. Index 2 is just
  // past the end and gives null.
  EXPECT_EQ(lines.StockRecordAt(1), b);
  EXPECT_EQ(lines.StockRecordAt(2), nullptr);
}

} // namespace
} // namespace Qmdataspace
