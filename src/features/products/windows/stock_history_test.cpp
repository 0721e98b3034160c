// The stock history over the in-process server: the events of the period in the order they were
// made, a stored event opened with only its description editable, no adding or deleting, and the
// current month of an item without events.
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_result.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/rules/stock_logic.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "features/products/windows/stock_item_events_list_wnd.h"
#include "features/products/windows/testing/products_fixture.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvx::products::testing;
using namespace tvx::products;
using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// Day numbers count from 1899-12-30: 45352 is 2024-03-01, so 45361 is the 10th. Both dates must
// lie in the test clock's month, or the default period would leave them out.
constexpr TDateTime kMarch10 = 45361; // 2024-03-10, in the clock's month
constexpr TDateTime kMarch2 = 45353;  // 2024-03-02

void RecordChange(uint32_t itemId, double change, TDateTime time, const std::string& description) {
  // The change starts from the item's stored state and reaches the store at CommitStockChange, so
  // the event must be complete by then.
  TStockChange c = BeginStockChange(itemId);
  c.Event->Time.SetValue(time);
  c.Event->Description.SetAsText(description);
  c.Event->Change()->Value.SetValue(change);
  // UpdatedQuantity already holds the quantity before the change, so the change is added to it: an
  // item with 5 and a change of 2 records 7.
  c.Event->UpdatedQuantity()->Value.SetValue(c.Event->UpdatedQuantity()->Value.Value() + change);
  CommitStockChange(c, 0);
}

// The store's server recording the columns of every update.
class TRecordingUpdates : public TObjectServer {
public:
  // Keeps a reference to the wrapped server, which must outlive this object. Calls are passed on
  // to it, and only DirectUpdate adds something of its own.
  explicit TRecordingUpdates(TObjectServer& inner) : FInner(inner) {}
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam) override {
    return FInner.DirectInsert(object, policy, directoryParam);
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override {
    // Noted before the call is passed on, so the entry shows the columns as they were marked when
    // the object arrived.
    Updates.push_back({object.ObjectType(), object.ChangedColumns()});
    FInner.DirectUpdate(object, policy);
  }
  void DirectRetrieve(TBasicDataObject& object) override { FInner.DirectRetrieve(object); }
  void DirectSelect(TSelectRequest& request) override { FInner.DirectSelect(request); }
  std::vector<std::string> SendForLines(const TRequestItems& items) override { return FInner.SendForLines(items); }
  int32_t LastError() const override { return FInner.LastError(); }

  std::vector<std::pair<TObjectType, TSmartColsRange>> Updates;

private:
  TObjectServer& FInner;
};

class StockHistory : public ProductsTest {
protected:
  void SetUp() override {
    ProductsTest::SetUp();
    History = CatalogWindowAs<TStockItemEventsListWnd>("TStockItemEventsListWnd");
    ASSERT_NE(History, nullptr);
    // The editor comes from the window catalog, so the fixture's prompter has to be put into that
    // same instance to answer its questions.
    CatalogWindowAs<TStockItemEventWnd>("TStockItemEventWnd")->SetPrompter(Prompter);
    // The item starts with a quantity of 5, from which the expected 7 below is counted.
    Item = tvx::network::testing::StoreStockItem(StoreProduct("Papier A4"), 5);
  }
  void Open() {
    // The item must be set before RunQuery, which takes it as the first parameter. RefillList then
    // brings the result into the rows the tests read.
    History->FStockItemId = Item;
    History->FProductName = "Papier A4";
    History->RunQuery();
    History->RefillList();
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    // Reads the visible rows from the top, so the result also tells the order in which the list
    // shows them.
    for (int i = 0; i < History->SelectResultFrame->GetVisibleRowCount(); ++i)
      texts.emplace_back(
          History->SelectResultFrame->GetVisibleRecord(i)->FieldBySymbol(STOCKITEMEVENT_DESCRIPTION)->Value());
    return texts;
  }

  TStockItemEventsListWnd* History = nullptr;
  uint32_t Item = 0;
};

TEST_F(StockHistory, EventsComeInTheOrderTheyWereMadeWhateverTheirDate) {
  RecordChange(Item, 2, kMarch10, "pierwsze");
  // Made second but dated eight days earlier, so sorting by date would put it first and fail the
  // test.
  RecordChange(Item, -1, kMarch2, "wsteczne");
  Open();
  // The period runs from the first to the last day of the month, with both dates passed as text
  // after the item's id.
  EXPECT_EQ(History->Query->Parameters(), (std::vector<std::string>{std::to_string(Item), "2024-03-01", "2024-03-31"}));
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"pierwsze", "wsteczne"}));
  EXPECT_EQ(StockValueColor("+2"), (TRgb{0, 128, 0}));
  EXPECT_EQ(StockValueColor("-1"), (TRgb{255, 0, 0}));
  // Zero takes the same red as a decrease; of the three values, just the one with a plus is green.
  EXPECT_EQ(StockValueColor("0"), (TRgb{255, 0, 0}));
}

TEST_F(StockHistory, AnItemWithoutEventsShowsTheCurrentMonthEmpty) {
  Open();
  // With no event to take a date from, the period still begins on the first day of the clock's
  // month.
  EXPECT_EQ(History->PeriodFilter->GetFilterWnd()->GetValue(0), "2024-03-01");
  EXPECT_EQ(History->SelectResultFrame->GetVisibleRowCount(), 0);
}

TEST_F(StockHistory, AStoredEventOpensWithOnlyItsDescriptionEditable) {
  RecordChange(Item, 2, kMarch10, "dostawa");
  Open();
  History->SelectResultFrame->SelectRow(0);
  // Called by hand so that the enabled states checked next reflect the row just selected.
  History->UpdateActions();
  EXPECT_TRUE(History->AOpen->isEnabled());
  EXPECT_FALSE(History->AAdd->isEnabled());
  EXPECT_FALSE(History->ADelete->isEnabled());
  // Registered before AOpen is triggered, because the handler runs while the editor is open and
  // must close it.
  Driver.ExpectModal<TStockItemEventWnd>([](TStockItemEventWnd& e) {
    EXPECT_FALSE(e.EQuantityChange->isEnabled());
    EXPECT_FALSE(e.EUpdatedQuantity->isEnabled());
    EXPECT_FALSE(e.TimeFrame->isEnabled());
    EXPECT_EQ(TGuiDriver::Text(e.EQuantityChange), "2");
    // The starting 5 plus the change of 2.
    EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), "7");
    // The outer spaces are deliberate: the stored text is expected without them.
    e.MDescription->setPlainText(QStringLiteral("  dostawa nr 12  "));
    TGuiDriver::Click(e.BSave); // no question for a stored event
  });
  // The current server is taken before the port is replaced. Fetched afterwards, it would be the
  // recorder itself, passing calls on to itself.
  TObjectServer& store = ObjectServer();
  TRecordingUpdates recording(store);
  {
    // Only the edit goes through the recorder. The port is restored at the end of the block, so
    // the later load uses the real store.
    const tvx::TScopedPort<TObjectServer*> recordingServer(kObjectServerPort, &recording);
    History->AOpen->trigger();
  }
  // The event sends its description, its quantities nothing.
  int events = 0;
  for (const auto& [type, columns] : recording.Updates) {
    if (type != otStockItemEvent) {
      // Other objects may be updated along with the event, provided they carry no changed columns.
      EXPECT_TRUE(columns.IsEmpty()) << type;
      continue;
    }
    ++events;
    EXPECT_TRUE(columns.Contains(STOCKITEMEVENT_DESCRIPTION));
    EXPECT_FALSE(columns.Contains(0));
    EXPECT_FALSE(columns.Contains(STOCKITEMEVENT_TIME));
  }
  // Exactly one event update also proves that the checks inside the loop were reached.
  EXPECT_EQ(events, 1);
  // A fresh object loaded by id shows what was stored, not what the editor's own object still
  // holds.
  auto item = std::make_unique<Qmdataspace::TStockItem>();
  item->SetId(Item);
  LoadObject(*item, 0);
  ASSERT_EQ(item->Events()->Count(), 1u);
  const auto* event = dynamic_cast<const Qmdataspace::TStockItemEvent*>(item->Events()->ItemAt(0));
  EXPECT_EQ(event->Description.AsText(), "dostawa nr 12");
  EXPECT_EQ(event->Change()->Value.Value(), 2);
  EXPECT_EQ(event->UpdatedQuantity()->Value.Value(), 7);
  // The tolerance is in days: 1e-9 is less than a tenth of a millisecond, room for rounding only.
  EXPECT_NEAR(event->Time.Value(), kMarch10, 1e-9);
  // Still 7: if saving the description had applied the change again, this would be 9.
  EXPECT_EQ(item->Quantity()->Value.Value(), 7);
  // Nothing deletes an event here.
  History->DeleteSelectedObjects();
  // The row is still selected from above, so the delete call had an event to act on and yet left
  // it in the store.
  EXPECT_EQ(StoredCount(otStockItemEvent), 1u);
}

} // namespace
