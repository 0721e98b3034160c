// Tests of accepting goods notes through the database client and the request server on the store:
// the stock moved once, a short stock, a failed booking, a second acceptance and a correction.
#include "core/data/goods_note_acceptance.h"

#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/data/directory_items.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/network/database_client.h"
#include "core/network/db_server.h"
#include "core/network/object_services.h"
#include "core/network/testing/failing_stock_updates.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Network;
using namespace Qmdataspace;

namespace {

// The child selects the acceptance and the reload of a note need: (select, table, link column).
struct TChildSelect {
  uint32_t SelectId;
  TObjectType Table;
  uint32_t Link;
};
// A child select is answered from the first row with its id; one without a row ends in the
// exception thrown by SetUp's executor, so a test needing another select fails plainly.
constexpr TChildSelect kChildSelects[] = {
    {79, otStockItemEvent, STOCKITEMEVENT_STOCK_ITEM},
    {TGoodsDispatchedNoteRecordsList::kSelectId, otGoodsDispatchedNoteRecord, GDNRECORD_DATA},
    {TGoodsReceivedNoteSimpleRecordsList::kSelectId, otGoodsReceivedNoteSimpleRecord, GRNSIMPLERECORD_DATA},
    {96, otActualIssuer, ACTUALISSUER_DOCUMENT_DATA},
    {kActualRecipientsSelect, otActualRecipient, ACTUALRECIPIENT_OWNER},
};

// Each test starts from a fresh store holding 10 pens and 7 inks and no stock events; the
// quantities and event counts expected below are worked out from these.
class GoodsNoteAcceptanceTest : public ::testing::Test {
protected:
  // Optional because the executor is put in its port only inside SetUp and has to leave it in
  // TearDown before the store is reset.
  std::optional<tvx::TScopedPort<Dbstorage::TSelectExecutor>> Executor;
  void SetUp() override {
    ResetDataObjectFactories();
    RegisterQmDataObjectFactory();
    InstallObjectServices();
    Dbstorage::ResetDBStorage();
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    Executor.emplace(Dbstorage::kSelectExecutorPort,
                     [](Dbstorage::TDBStorage& store, Dbstorage::TSelectRequest& request) {
                       for (const TChildSelect& select : kChildSelects)
                         if (select.SelectId == request.SelectId)
                           return store.SelectChildIds(request, select.Table, select.Link, select.Link);
                       throw EServerError(ERROR_QUERY_DOESNT_EXIST);
                     });
    TDBServer::InstallProgramHandlers();
    // AddLine gives a line only a product name and unit, so the names and the unit here have to be
    // spelled as in the notes for a line to find its stock item.
    pen_ = tvx::network::testing::StoreStockItem(tvx::network::testing::StoreProduct("Pióro", "szt."), 10);
    ink_ = tvx::network::testing::StoreStockItem(tvx::network::testing::StoreProduct("Atrament", "szt."), 7);
  }
  void TearDown() override {
    Executor.reset();
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  // Loads a new object on each call, so the result is what the store holds, not what acceptance
  // left in the objects in memory.
  static double StockOf(uint32_t itemId) {
    TStockItem item;
    item.SetId(itemId);
    LoadObject(item);
    return item.Quantity()->Value.Value();
  }
  static size_t EventCount() { return Dbstorage::DBStorage().Count(otStockItemEvent); }

  // Serves dispatched and received notes alike through the common record base. The ASSERT returns
  // from this function alone; the calling test goes on.
  template <class TNote>
  static void AddLine(TNote& note, const std::string& name, double quantity) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(note.Records()->AddNew());
    ASSERT_NE(line, nullptr);
    line->Product()->Name.SetValue(name);
    line->Product()->UnitType.SetValue("szt.");
    line->SetQuantity(quantity);
    line->SetInserted(true);
  }
  // The note is built in memory only and has id 0 until acceptance stores it; with inks at 0 it
  // has the pen line alone.
  static std::unique_ptr<TGoodsDispatchedNote> Dispatch(double pens, double inks = 0) {
    auto note = std::make_unique<TGoodsDispatchedNote>();
    note->Data()->SerialNo.SetValue("WZ 1/2026");
    AddLine(*note, "Pióro", pens);
    if (inks != 0) AddLine(*note, "Atrament", inks);
    return note;
  }
  // The stored note's flag, read from a fresh copy.
  static bool StoredAccepted(const TInventoryDocument& note) {
    // The id is looked up as a dispatched note, so pass no received note.
    TGoodsDispatchedNote stored;
    stored.SetId(note.Id());
    LoadObject(stored);
    return stored.IsAccepted();
  }

  uint32_t pen_ = 0;
  uint32_t ink_ = 0;
};

} // namespace

TEST_F(GoodsNoteAcceptanceTest, DispatchTakesTheGoodsOutOnce) {
  auto note = Dispatch(2);
  ASSERT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::Accepted);
  EXPECT_NE(note->Id(), 0u);
  EXPECT_TRUE(note->IsAccepted());
  EXPECT_TRUE(StoredAccepted(*note));
  EXPECT_EQ(StockOf(pen_), 8);
  EXPECT_EQ(EventCount(), 1u);

  // Neither this copy nor one loaded from the store books again.
  EXPECT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::AlreadyAccepted);
  TGoodsDispatchedNote loaded;
  loaded.SetId(note->Id());
  LoadObject(loaded);
  // Only this copy loses the flag while the stored note keeps it, so the AlreadyAccepted below has
  // to come from the stored state.
  loaded.InventoryData()->Accepted.SetValue(false); // a stale or edited copy
  EXPECT_EQ(AcceptInventoryDocument(loaded, 0), TAcceptResult::AlreadyAccepted);
  EXPECT_EQ(StockOf(pen_), 8);
  EXPECT_EQ(EventCount(), 1u);
}

TEST_F(GoodsNoteAcceptanceTest, AShortStockStopsWithTheLinesCut) {
  // Asking for 12 of 10 pens cuts the line to 10 and returns before anything is stored or booked.
  // The second call finds 10 against 10 and brings the stock to 0.
  auto note = Dispatch(12);
  EXPECT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::StockShort);
  const auto* line = note->Records()->RecordAt(0);
  EXPECT_EQ(line->Quantity(), 10);
  EXPECT_TRUE(line->ExceedsStock());
  EXPECT_FALSE(note->IsAccepted());
  EXPECT_EQ(note->Id(), 0u) << "nothing stored";
  EXPECT_EQ(StockOf(pen_), 10);
  EXPECT_EQ(EventCount(), 0u);
  // Accepted as cut, it takes what the stock held.
  EXPECT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::Accepted);
  EXPECT_EQ(StockOf(pen_), 0);
}

TEST_F(GoodsNoteAcceptanceTest, AFailedBookingLeavesTheNoteNotAcceptedAndTheStockAsItWas) {
  // Two lines are needed: with the failure at the second update, a booking that is not undone
  // would leave the pens at 8 and the inks at 7.
  auto note = Dispatch(2, 3);
  tvx::network::testing::TFailingStockUpdates failing(/*failAt=*/2);
  {
    // The normal object server is back when the block ends, before the checks read the store and
    // the note is accepted again. `failing` is declared outside because the port holds its
    // address.
    const tvx::TScopedPort<TObjectServer*> failingServer(kObjectServerPort, &failing);
    EXPECT_THROW(AcceptInventoryDocument(*note, 0), EDatabaseError);
  }

  EXPECT_FALSE(note->IsAccepted());
  ASSERT_NE(note->Id(), 0u) << "the note itself was stored";
  EXPECT_FALSE(StoredAccepted(*note));
  EXPECT_EQ(StockOf(pen_), 10);
  EXPECT_EQ(StockOf(ink_), 7);
  EXPECT_EQ(EventCount(), 0u);
  // Once the store works again the same note is accepted normally.
  EXPECT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::Accepted);
  EXPECT_EQ(StockOf(pen_), 8);
  EXPECT_EQ(StockOf(ink_), 4);
}

TEST_F(GoodsNoteAcceptanceTest, AnAcceptedCorrectionPutsTheGoodsBack) {
  auto note = Dispatch(2, 3);
  ASSERT_EQ(AcceptInventoryDocument(*note, 0), TAcceptResult::Accepted);
  TGoodsDispatchedNote correction;
  ASSERT_TRUE(correction.MakeCorrection(*note));
  correction.Data()->SerialNo.SetValue("WZK 1/2026");
  ASSERT_EQ(AcceptInventoryDocument(correction, 0), TAcceptResult::Accepted);
  EXPECT_EQ(StockOf(pen_), 10);
  EXPECT_EQ(StockOf(ink_), 7);
  // A correction adds events of its own rather than removing the first ones: two lines on each of
  // two notes make 4.
  EXPECT_EQ(EventCount(), 4u);
}

TEST_F(GoodsNoteAcceptanceTest, ReceivedNoteAndItsCorrectionMoveGoodsInAndOut) {
  TGoodsReceivedNote received;
  received.Data()->SerialNo.SetValue("PZ 1/2026");
  AddLine(received, "Atrament", 5);
  AddLine(received, "Gumka", 1); // no stock item: moves nothing
  ASSERT_EQ(AcceptInventoryDocument(received, 0), TAcceptResult::Accepted);
  EXPECT_EQ(StockOf(ink_), 12);
  EXPECT_EQ(EventCount(), 1u);

  TGoodsReceivedNote loaded;
  loaded.SetId(received.Id());
  LoadObject(loaded);
  EXPECT_TRUE(loaded.IsAccepted());
  ASSERT_EQ(loaded.Records()->Count(), 2u);
  EXPECT_EQ(AcceptInventoryDocument(loaded, 0), TAcceptResult::AlreadyAccepted);

  TGoodsReceivedNote correction;
  ASSERT_TRUE(correction.MakeCorrection(loaded));
  ASSERT_EQ(AcceptInventoryDocument(correction, 0), TAcceptResult::Accepted);
  EXPECT_EQ(StockOf(ink_), 7);
}

TEST_F(GoodsNoteAcceptanceTest, TheSettingsHistoryLimitAppliesOnlyInTheLimitedMode) {
  TMySettings settings;
  settings.SetInventoryHistoryItemLimit(1);
  // The limit of 1 is set, but mode 1 turns it into 0. Passed to acceptance, 0 trims no events, as
  // the 4 events of the correction test show.
  settings.SetInventoryHistoryMode(1);
  EXPECT_EQ(StockHistoryLimit(settings), 0u);
  settings.SetInventoryHistoryMode(2);
  ASSERT_EQ(StockHistoryLimit(settings), 1u);

  // Both notes carry the same number, which acceptance does not refuse. Two dispatches of one pen
  // leave 8, so dropping an event from the history does not give its quantity back.
  for (int i = 0; i < 2; ++i) {
    auto note = Dispatch(1);
    ASSERT_EQ(AcceptInventoryDocument(*note, StockHistoryLimit(settings)), TAcceptResult::Accepted);
  }
  EXPECT_EQ(StockOf(pen_), 8);
  EXPECT_EQ(EventCount(), 1u) << "the older event went";
}
