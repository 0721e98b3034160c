// Tests of the stock and product-name requests and of the stock bookkeeping of document lines,
// through the database client and the request server on the store.
#include "core/data/directory_items.h"
#include "core/data/stock.h"
#include "core/data/testing/stock_test_line.h"
#include "core/network/database_client.h"
#include "core/network/db_server.h"
#include "core/network/object_services.h"
#include "core/network/testing/extended_requests.h"
#include "core/network/testing/failing_stock_updates.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Network;
using namespace Qmdataspace;
using tvx::data::testing::TStockTestDocument;
using tvx::data::testing::TStockTestFactory;
using tvx::data::testing::TTestStockLine;
using tvx::data::testing::TTestStockLines;
using tvx::network::testing::StoreProduct;
using tvx::network::testing::StoreStockItem;

namespace {

// The one select id the fixture's executor answers; another id raises ERROR_QUERY_DOESNT_EXIST
// instead of passing as an empty result.
constexpr uint32_t kEventsSelect = 79;

// Client and server run in one process on one store, which is reset around each test. Object ids
// count from 1 per type, which some tests rely on when they expect a fixed id or the next one.
class StockServerTest : public ::testing::Test {
protected:
  // Optional, so that the port is taken only after the store's reset in SetUp and can be released
  // in TearDown before the store is reset again.
  std::optional<tvx::TScopedPort<Dbstorage::TSelectExecutor>> Executor;
  void SetUp() override {
    TStockTestFactory::Install();
    InstallObjectServices();
    Dbstorage::ResetDBStorage();
    // A failure here leaves SetUp at once and the test body is skipped. TearDown still runs, and
    // resetting the empty Executor does nothing.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    Executor.emplace(
        Dbstorage::kSelectExecutorPort, [](Dbstorage::TDBStorage& store, Dbstorage::TSelectRequest& request) {
          if (request.SelectId != kEventsSelect) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
          store.SelectChildIds(request, otStockItemEvent, STOCKITEMEVENT_STOCK_ITEM, STOCKITEMEVENT_STOCK_ITEM);
        });
    TDBServer::InstallProgramHandlers();
  }
  // The store and the object factories outlive the fixture, so both are reset here and the storage
  // test classes are installed again for tests that follow in the same program.
  void TearDown() override {
    Executor.reset();
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  // Reads the item into a fresh object, so the checks see what was stored and not the state held
  // by the lines that did the booking.
  static std::unique_ptr<TStockItem> LoadedStockItem(uint32_t id) {
    auto item = std::make_unique<TStockItem>();
    item->SetId(id);
    LoadObject(*item);
    return item;
  }
  // The answer's text as the server writes it (without its digest line).
  static std::string Ask(TExtendedAction exaction, const std::string& key, const std::string& value) {
    return tvx::network::testing::AskExtended(exaction, {{key, value}});
  }
  static std::string StockByNames(const std::string& names) {
    return Ask(eaStockByProductNames, "productnames", names);
  }
  static std::string ProductsByNames(const std::string& names) { return Ask(eaProductsByNames, "productnames", names); }
};

} // namespace

TEST_F(StockServerTest, NamesAskedOnePerLine) {
  const uint32_t pen = StoreProduct("pen", "szt", true, 23, "PEN FISCAL");
  const uint32_t item = StoreStockItem(pen, 4);
  StoreProduct("ink", "ml", false, -1, "");
  const std::string penStock = std::to_string(item) + ";4;szt\r\n";
  // The value splits into "pen", "" and "ink". The empty name still answers its own line, which
  // keeps answers and names in step.
  EXPECT_EQ(StockByNames("Pen\r\n\r\nInk"), penStock + "0;0;\r\n0;0;\r\n") << "ink has no stock item";
  // The products were stored one after the other, so ink's id is pen's plus one. Ink's line ends
  // in ";" because its fiscal name is empty, while the empty name gets the fixed "0;0;0;".
  EXPECT_EQ(ProductsByNames("Pen\r\n\r\nInk"),
            std::to_string(pen) + ";1;23;PEN FISCAL\r\n0;0;0;\r\n" + std::to_string(pen + 1) + ";0;-1;\r\n");
  EXPECT_EQ(StockByNames("  PEN \r\n"), penStock) << "blanks and case; a closing line break asks no name";
  EXPECT_EQ(StockByNames(""), "");
  EXPECT_EQ(ProductsByNames(""), "");
  // The nine characters are the word FAIL and the code, each with its CR LF, so the message text
  // is not compared.
  EXPECT_EQ(Ask(eaStockByProductNames, "names", "pen").substr(0, 9), "FAIL\r\n7\r\n") << "the key is required";
}

TEST_F(StockServerTest, OnlyListedProductsAreFoundTheFirstListedWins) {
  // The lookup walks the products directory, not the product table, so a product stored without a
  // directory entry is not found.
  StoreProduct("Brush", "", false, 8, "", /*listed=*/false);
  EXPECT_EQ(ProductsByNames("brush"), "0;0;0;\r\n");
  // Both names have the search key "brush" once trimmed and lower-cased, and the map keeps the
  // product entered first.
  const uint32_t first = StoreProduct(" BRUSH  ", "", true, 8, "first");
  StoreProduct("brush", "", true, 5, "second");
  EXPECT_EQ(ProductsByNames("Brush"), std::to_string(first) + ";1;8;first\r\n");
  // A listed product that was deleted is skipped.
  DeleteDataObjects(otProduct, {first}, 1);
  EXPECT_EQ(ProductsByNames("brush"), std::to_string(first + 1) + ";1;5;second\r\n");
}

TEST_F(StockServerTest, StockItemOfAProductAndItsState) {
  const uint32_t kg = StoreProduct("flour", "kg");
  const uint32_t other = StoreProduct("salt", "kg");
  // These take the stock item ids 1 to 6, so the flour's item gets 7 and cannot be mistaken for
  // its product's id.
  for (int i = 0; i < 6; ++i) StoreStockItem(other, 1);
  ASSERT_EQ(StoreStockItem(kg, 12.5), 7u);
  StoreStockItem(kg, 3);
  EXPECT_EQ(StockByNames("flour"), "7;12.5;kg\r\n");
  EXPECT_EQ(Ask(eaStockItemOfProduct, "id", std::to_string(kg)), "7") << "the first of two items";
  const uint32_t none = StoreProduct("sugar", "kg");
  EXPECT_EQ(Ask(eaStockItemOfProduct, "id", std::to_string(none)), "0");
  EXPECT_EQ(StockByNames("sugar"), "0;0;\r\n");
}

TEST_F(StockServerTest, LinesLearnTheirStockState) {
  const uint32_t pen = StoreProduct("pen", "szt;op");
  const uint32_t item = StoreStockItem(pen, 5);
  TTestStockLines lines;
  TTestStockLine* line = lines.AddLine("PEN", 1);
  // A wrong unit set beforehand shows that the refresh overwrites it with the server's.
  line->Product()->UnitType.SetAsText("x");
  line->RefreshStockInfo();
  EXPECT_EQ(line->StockItemId(), item);
  EXPECT_EQ(line->StockQuantity(), 5);
  EXPECT_EQ(line->Product()->UnitType.Value(), "szt;op") << "a \";\" in the unit stays in it";

  line->Product()->Name.SetAsText("  ");
  line->RefreshStockInfo();
  EXPECT_EQ(line->StockItemId(), 0u) << "a blank name knows no stock";
  EXPECT_EQ(line->StockQuantity(), 0);

  // The whole list in one request; an unknown product gets nothing, the unit stays.
  line->Product()->Name.SetAsText("pen");
  TTestStockLine* unknown = lines.AddLine("nib", 1);
  unknown->Product()->UnitType.SetAsText("szt");
  // 99 is a marker: only a refresh that really writes to the line can turn it into 0.
  unknown->SetStockItemId(99);
  TTestStockLine* deleted = lines.AddLine("pen", 1);
  deleted->SetDeleted(true);
  lines.RefreshStockInfo();
  EXPECT_EQ(line->StockItemId(), item);
  EXPECT_EQ(unknown->StockItemId(), 0u);
  EXPECT_EQ(unknown->Product()->UnitType.Value(), "szt");
  EXPECT_EQ(deleted->StockItemId(), 0u) << "a deleted line is not asked";

  // A line break inside a name asks no further name: the lines after it keep their own answers.
  TTestStockLines broken;
  // Sent as it stands, this name would be read as two, giving three answers for two lines: the
  // line after it would then take pen's answer instead of its own.
  broken.AddLine("nib\r\npen", 1)->SetStockItemId(99);
  TTestStockLine* after = broken.AddLine("nib", 1);
  broken.RefreshStockInfo();
  EXPECT_EQ(broken.Line(0)->StockItemId(), 0u);
  EXPECT_EQ(after->StockItemId(), 0u) << "not the answer of the name's second line";
  TTestStockLine single;
  single.Product()->Name.SetAsText("pen\r\nnib");
  single.RefreshStockInfo();
  EXPECT_EQ(single.StockItemId(), 0u) << "not the stock of the name's first line";

  // A line without a product stops the list's request.
  auto* bare = new TTestStockLine(nullptr, 0, /*shell=*/true);
  lines.Add(bare);
  // The marker again: a request that went through would have set this line to 0, as it did above,
  // so a remaining 99 shows that no answer was applied.
  unknown->SetStockItemId(99);
  lines.RefreshStockInfo();
  EXPECT_EQ(unknown->StockItemId(), 99u);
}

TEST_F(StockServerTest, FiscalStateAndTheVatRateOfLines) {
  StoreProduct("pen", "", true, 8, "PEN;A");
  StoreProduct("ink", "", false, 5, "INK");
  // One invoice setting with the rate expected after the refresh. Each line starts at 23, which
  // differs from the dictionary's 8 and 5, so a kept rate can be told from a taken one.
  struct Case {
    const char* what;
    const char* name;
    bool reverseCharge;
    bool exempted;
    uint32_t territoriality;
    double rateAfter;
  };
  const std::vector<Case> cases = {
      {"a domestic invoice takes the dictionary's rate", "pen", false, false, 0, 8},
      {"reverse charge keeps the rate", "pen", true, false, 0, 23},
      {"an exempted invoice keeps the rate", "pen", false, true, 0, 23},
      {"a foreign territoriality keeps the rate", "pen", false, false, 2, 23},
      {"a product that is not fiscal keeps the rate", "ink", false, false, 0, 23},
  };
  for (const Case& c : cases) {
    // The single line and the whole list have separate refresh calls, and both must follow the
    // same rate rules. A new document each time keeps one run's rate out of the next.
    for (bool wholeList : {false, true}) {
      TStockTestDocument document(Qmdataspace::DocumentKindOf(1), "F/1");
      document.InvoiceData()->ReverseCharge.SetValue(c.reverseCharge);
      document.InvoiceData()->Exempted.SetValue(c.exempted);
      document.InvoiceData()->Territoriality.SetValue(c.territoriality);
      TTestStockLine* line = document.Lines->AddLine(c.name, 1);
      line->Product()->TaxRate.SetValue(23);
      if (wholeList)
        document.Lines->RefreshFiscalInfo(/*updateTaxRate=*/true);
      else
        line->RefreshFiscalInfo(/*updateTaxRate=*/true);
      EXPECT_EQ(line->Product()->TaxRate.Value(), c.rateAfter) << c.what << (wholeList ? " (list)" : "");
    }
  }
  TTestStockLines lines;
  TTestStockLine* pen = lines.AddLine("pen", 1);
  TTestStockLine* unknown = lines.AddLine("nib", 1);
  // Set beforehand so that the answer for an unknown name, "0;0;0;", is seen to clear the fiscal
  // flag yet leave the fiscal name alone.
  unknown->Product()->Fiscal.SetValue(true);
  unknown->Product()->FiscalName.SetAsText("NIB");
  lines.RefreshFiscalInfo(/*updateTaxRate=*/false);
  EXPECT_TRUE(pen->Product()->Fiscal.Value());
  EXPECT_EQ(pen->Product()->FiscalName.Value(), "PEN;A") << "a \";\" in the fiscal name stays in it";
  EXPECT_EQ(pen->Product()->TaxRate.Value(), 0) << "the rate is left without updateTaxRate";
  EXPECT_FALSE(unknown->Product()->Fiscal.Value()) << "0;0;0; makes the product not fiscal";
  EXPECT_EQ(unknown->Product()->FiscalName.Value(), "NIB") << "three values leave the fiscal name";
  EXPECT_TRUE(lines.AllProductsFiscal() == false);

  // The line still holds the fiscal state learned above, so the clearing is visible. Unlike an
  // unknown name, a blank one loses its fiscal name too.
  pen->Product()->Name.SetAsText("");
  pen->RefreshFiscalInfo(false);
  EXPECT_FALSE(pen->Product()->Fiscal.Value()) << "a blank name: not fiscal, no fiscal name";
  EXPECT_EQ(pen->Product()->FiscalName.Value(), "");
}

TEST_F(StockServerTest, AvailabilityAgainstTheServersStock) {
  const uint32_t pen = StoreProduct("pen", "szt");
  StoreStockItem(pen, 5);
  struct Case {
    double first, second;
    bool fits;
    double secondAfter;
    bool secondExceeds;
  };
  // With 5 in stock the first line takes 3 and leaves 2: a second line of 4 is cut to 2 and
  // marked, while one of 2 just fits. The second case also needs the check to leave the stored
  // quantity alone, as both use the same item.
  for (const Case& c : {Case{3, 4, false, 2, true}, Case{3, 2, true, 2, false}}) {
    TTestStockLines lines;
    TTestStockLine* a = lines.AddLine("pen", c.first);
    TTestStockLine* b = lines.AddLine("pen", c.second);
    lines.RefreshStockInfo();
    ASSERT_EQ(lines.CountStockManaged(), 2u);
    EXPECT_EQ(lines.CheckStockAvailability(), c.fits);
    EXPECT_EQ(a->Quantity(), 3);
    EXPECT_FALSE(a->ExceedsStock());
    EXPECT_EQ(b->Quantity(), c.secondAfter);
    EXPECT_EQ(b->ExceedsStock(), c.secondExceeds);
  }
}

namespace {

// A booked event reduced to its signed change and the quantity after it. The exact comparison of
// doubles holds because the tests book whole numbers.
struct TEventState {
  double Change;
  double Updated;
  bool operator==(const TEventState&) const = default;
};

// Keeps the order of the item's event list, so a comparison also checks the order of booking.
std::vector<TEventState> Events(const TStockItem& item) {
  std::vector<TEventState> events;
  for (uint32_t i = 0; i < item.Events()->Count(); ++i) {
    const TStockItemEvent* event = item.Events()->Item(i);
    events.push_back({event->Change()->Value.Value(), event->UpdatedQuantity()->Value.Value()});
  }
  return events;
}

// Lets a failed comparison print an event readably, such as -2->8.
std::ostream& operator<<(std::ostream& out, const TEventState& e) { return out << e.Change << "->" << e.Updated; }

} // namespace

TEST_F(StockServerTest, ApplyingALineBooksOneEvent) {
  for (bool receive : {false, true}) {
    // Both passes share one store and a name finds its first listed product, so a repeated name
    // would book the second pass on the first pass's item.
    const std::string name = receive ? "pen in" : "pen out";
    const uint32_t item = StoreStockItem(StoreProduct(name, "szt"), 10);
    TStockTestDocument document(Qmdataspace::DocumentKindOf(20), "PZ/7");
    document.SetId(41);
    document.Lines->AddLine(name, 2);
    document.Lines->RefreshStockInfo();
    document.Lines->ApplyToStock(receive, 0);
    // From 10, receiving 2 gives 12 with a change of +2, and issuing 2 gives 8 with a change of
    // -2.
    const double expected = receive ? 12 : 8;
    auto stored = LoadedStockItem(item);
    EXPECT_EQ(stored->Quantity()->Value.Value(), expected);
    ASSERT_EQ(stored->Events()->Count(), 1u);
    EXPECT_EQ(Events(*stored), (std::vector<TEventState>{{receive ? 2.0 : -2.0, expected}}));
    const TStockItemEvent* event = stored->Events()->Item(0);
    // The event takes its description, type and id from the document that owns the lines.
    EXPECT_EQ(event->Description.Value(), "PZ/7");
    EXPECT_EQ(event->DocumentType.Value(), 20u);
    EXPECT_EQ(event->DocumentId.Value(), 41u);
    EXPECT_TRUE(event->Change()->Decimal.Value());
  }
}

TEST_F(StockServerTest, LinesOfOneItemChainAndOthersMoveNothing) {
  const uint32_t pen = StoreProduct("pen", "szt");
  const uint32_t ink = StoreProduct("ink", "ml");
  StoreProduct("paper", "ark"); // no stock item
  const uint32_t penItem = StoreStockItem(pen, 10);
  const uint32_t inkItem = StoreStockItem(ink, 7);
  TTestStockLines lines;
  lines.AddLine("pen", 2);
  lines.AddLine("paper", 5);
  lines.AddLine("ink", 4)->SetDeleted(true);
  lines.AddLine("pen", 3);
  lines.RefreshStockInfo();
  // The refresh asks nothing for a deleted line, so the id is set by hand: now only the deleted
  // mark can keep the ink from moving.
  lines.Line(2)->SetStockItemId(inkItem); // known, but the line is deleted
  lines.ApplyToStock(/*receive=*/false, 0);
  auto penStored = LoadedStockItem(penItem);
  EXPECT_EQ(penStored->Quantity()->Value.Value(), 5);
  // Both lines learned a stock of 10, but the second must go on from the first's result: 10 - 2 =
  // 8, then 8 - 3 = 5.
  EXPECT_EQ(Events(*penStored), (std::vector<TEventState>{{-2, 8}, {-3, 5}}));
  auto inkStored = LoadedStockItem(inkItem);
  EXPECT_EQ(inkStored->Quantity()->Value.Value(), 7);
  EXPECT_EQ(inkStored->Events()->Count(), 0u);
  // Counted over the whole store, so a stray event for the paper or the ink would show as well.
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), 2u);

  TTestStockLines withoutStock;
  withoutStock.AddLine("paper", 1);
  withoutStock.RefreshStockInfo();
  withoutStock.ApplyToStock(false, 0);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), 2u);
}

TEST_F(StockServerTest, TheHistoryLimitDeletesTheOldestStoredEvent) {
  const uint32_t pen = StoreProduct("pen", "szt");
  const uint32_t item = StoreStockItem(pen, 0);
  TTestStockLines lines;
  lines.AddLine("pen", 1);
  lines.RefreshStockInfo();
  // A limit of 0 trims nothing: three bookings leave three events.
  for (int i = 0; i < 3; ++i) lines.ApplyToStock(/*receive=*/true, 0);
  std::vector<uint32_t> before;
  {
    auto stored = LoadedStockItem(item);
    for (uint32_t i = 0; i < stored->Events()->Count(); ++i) before.push_back(stored->Events()->Item(i)->Id());
  }
  ASSERT_EQ(before.size(), 3u);
  // The fourth event would exceed the limit of 3, so the first is deleted and the second, third
  // and new one remain.
  lines.ApplyToStock(/*receive=*/true, 3);
  auto stored = LoadedStockItem(item);
  ASSERT_EQ(stored->Events()->Count(), 3u);
  EXPECT_EQ(stored->Events()->Item(0)->Id(), before[1]) << "the oldest event went";
  EXPECT_EQ(Events(*stored).back(), (TEventState{1, 4}));
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), 3u);
  // One quantity belongs to the item itself and two to each of the three events, its change and
  // its updated quantity: 7 in all. Parts left behind by the deleted event would make it 9.
  EXPECT_EQ(Dbstorage::DBStorage().Count(otProductQuantity), 1u + 3 * 2) << "the deleted event's parts went too";
}

using tvx::network::testing::TFailingStockUpdates;

TEST_F(StockServerTest, AFailedBookingLeavesEveryStockItemAsItWas) {
  const uint32_t pen = StoreProduct("pen", "szt");
  const uint32_t ink = StoreProduct("ink", "ml");
  const uint32_t penItem = StoreStockItem(pen, 10);
  const uint32_t inkItem = StoreStockItem(ink, 7);
  TTestStockLines lines;
  lines.AddLine("pen", 1);
  lines.AddLine("ink", 1);
  lines.RefreshStockInfo();
  // Leaves the pen at 9 and the ink at 6, the state that must survive the failed booking below.
  lines.ApplyToStock(/*receive=*/false, 0); // one event on each
  const std::size_t events = Dbstorage::DBStorage().Count(otStockItemEvent);
  const std::size_t quantities = Dbstorage::DBStorage().Count(otProductQuantity);

  // Only the second stock item update fails, as the count is compared for equality; later updates
  // pass, so a write that restores an item can still succeed.
  TFailingStockUpdates failing(/*failAt=*/2);
  {
    // The port is held only for this block, so the checks below load through the real client
    // again. A limit of 1 makes the booking due to trim the earlier event as well, which tests
    // that the trimming is undone too.
    const tvx::TScopedPort<TObjectServer*> failingServer(kObjectServerPort, &failing);
    EXPECT_THROW(lines.ApplyToStock(/*receive=*/false, /*historyLimit=*/1), EDatabaseError)
        << "the failure reaches the caller";
  }

  auto penStored = LoadedStockItem(penItem);
  auto inkStored = LoadedStockItem(inkItem);
  EXPECT_EQ(penStored->Quantity()->Value.Value(), 9);
  EXPECT_EQ(inkStored->Quantity()->Value.Value(), 6);
  EXPECT_EQ(Events(*penStored), (std::vector<TEventState>{{-1, 9}})) << "no new event, the trimmed one kept";
  EXPECT_EQ(Events(*inkStored), (std::vector<TEventState>{{-1, 6}}));
  // The totals also catch events or quantities that are stored but that no item lists any more.
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), events);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otProductQuantity), quantities);
}
