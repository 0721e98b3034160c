// Tests of the order: the items' realization, remaining and pending quantities, the list
// operations, materials, the discount and mode the items take from the order, the kind, the
// missing parts, the party roles and the factory's order classes.
#include "core/data/order.h"

#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Checks how an order's items turn a pending quantity into a realized one and back, and which
// values they read from the order around them. The quantity tests add items through AddItem, set a
// pending quantity, run one operation and compare the realized quantity, the pending quantity and
// the state. The ordered quantity sits in the quantity part, apart from the pending one that
// Quantity returns. The store is reset before and after each test; the last test writes a whole
// order into it and reads it back.
class OrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  // Appends an item to the order and returns a reference to it, so a test can hold several at
  // once. ASSERT_NE does not compile in a function that returns a value, hence EXPECT_NE.
  TOrderItem& AddItem(double ordered, double realized = 0.0, uint32_t state = oisNew) {
    auto* item = dynamic_cast<TOrderItem*>(order_.Items()->AddNew());
    EXPECT_NE(item, nullptr);
    item->Product()->Name.SetValue("Chair");
    item->Product()->UnitType.SetValue("pcs");
    item->QuantityPart()->Value.SetValue(ordered);
    item->Realized.SetValue(realized);
    item->State.SetValue(state);
    return *item;
  }

  // googletest builds a new fixture for each test, so items do not carry over between tests. The
  // order is constructed before SetUp runs and destroyed after TearDown.
  TOrder order_;
};

// The pending quantity is limited to what remains. With 10 ordered, 7 realized and 3 pending, the
// item reaches 10 and takes the new state 9; with 4 realized it reaches 7 and becomes partly
// realized. No row lowers a state: 9 gives way neither to 5 nor to oisPartlyRealized while 7
// pieces still remain.
TEST_F(OrderTest, RealizePendingCutsToWhatRemainsAndMovesTheState) {
  struct Case {
    const char* What;
    double Ordered, Realized, Pending;
    uint32_t State, NewState;
    double RealizedAfter, PendingAfter;
    uint32_t StateAfter;
  } const cases[] = {
      {"more pending than remains: cut, fully realized", 10, 0, 15, oisNew, 9, 10, 10, 9},
      {"part realized: partly realized state", 10, 4, 3, oisNew, 9, 7, 3, oisPartlyRealized},
      {"the rest realized", 10, 7, 3, oisPartlyRealized, 9, 10, 3, 9},
      {"a state not above the item's stays", 10, 7, 3, 9, 5, 10, 3, 9},
      {"a state above 8 stays while something remains", 10, 0, 3, 9, 12, 3, 3, 9},
      {"negative pending counts as nothing", 10, 2, -4, oisNew, 9, 2, 0, oisNew},
      {"nothing remains: nothing realized", 10, 12, 3, oisNew, 9, 12, 0, oisNew},
  };
  for (const Case& c : cases) {
    // Each row adds another item to the same order; the earlier ones stay, but the checks read
    // only the new one.
    TOrderItem& item = AddItem(c.Ordered, c.Realized, c.State);
    item.SetQuantity(c.Pending);
    item.RealizePending(c.NewState);
    EXPECT_DOUBLE_EQ(item.Realized.Value(), c.RealizedAfter) << c.What;
    // Pending is not cleared by the booking but keeps the amount really booked: 15 against 10
    // remaining leaves 10.
    EXPECT_DOUBLE_EQ(item.Quantity(), c.PendingAfter) << c.What;
    EXPECT_EQ(item.State.Value(), c.StateAfter) << c.What;
  }
}

// What is given back is limited to what is realized: 3 realized with 5 pending ends at 0, not at
// -2. With 6 realized and 2 pending, 4 stay realized and the item still takes the state passed in.
TEST_F(OrderTest, UnrealizePendingGivesBackAtMostWhatIsRealized) {
  struct Case {
    const char* What;
    double Realized, Pending;
    double RealizedAfter;
    uint32_t StateAfter;
  } const cases[] = {
      {"more pending than realized: all given back", 3, 5, 0, oisNew},
      {"part given back", 6, 2, 4, oisNew},
      {"nothing pending: not even the state changes", 3, 0, 3, 9},
      {"negative pending: nothing", 3, -1, 3, 9},
  };
  for (const Case& c : cases) {
    TOrderItem& item = AddItem(10, c.Realized, 9);
    item.SetQuantity(c.Pending);
    item.UnrealizePending(oisNew);
    EXPECT_DOUBLE_EQ(item.Realized.Value(), c.RealizedAfter) << c.What;
    EXPECT_EQ(item.State.Value(), c.StateAfter) << c.What;
  }
}

TEST_F(OrderTest, RemainingRealizedAndPendingQuantities) {
  TOrderItem& over = AddItem(10, 12);
  EXPECT_EQ(over.RemainingQuantity(), 0.0) << "realized beyond the ordered quantity";
  // RealizedQuantity lifts -2 to 0, but the remaining quantity is worked out from the stored
  // value: 10 - (-2) = 12.
  TOrderItem& negative = AddItem(10, -2);
  EXPECT_EQ(negative.RealizedQuantity(), 0.0);
  EXPECT_EQ(negative.RemainingQuantity(), 12.0);

  TOrderItem& item = AddItem(10, 4);
  EXPECT_EQ(item.Quantity(), 0.0) << "nothing pending at first";
  // The flag chooses between filling and clearing: true gives 10 - 4 = 6 here, while false further
  // down gives 0.
  item.SetPendingToRemaining(true);
  EXPECT_EQ(item.Quantity(), 6.0);
  EXPECT_EQ(item.QuantityPart()->Value.Value(), 10.0) << "the ordered quantity stays";
  item.SetPendingToRealized(true);
  EXPECT_EQ(item.Quantity(), 4.0);
  item.SetPendingToRemaining(false);
  EXPECT_EQ(item.Quantity(), 0.0);
}

TEST_F(OrderTest, ListOperationsPassOverDeletedItems) {
  TOrderItem& first = AddItem(10, 4);
  TOrderItem& deleted = AddItem(5);
  deleted.SetDeleted(true);
  TOrderItem& last = AddItem(2);
  TOrderItemsList& items = *order_.Items();

  // Pending has to be set first, because RealizeAllPending books just that. The first item gets 10
  // - 4 = 6 and the last one 2 - 0 = 2, so both end fully realized.
  items.SetAllPendingToRemaining(true);
  EXPECT_EQ(first.Quantity(), 6.0);
  EXPECT_EQ(deleted.Quantity(), 0.0);
  EXPECT_EQ(last.Quantity(), 2.0);
  items.RealizeAllPending(9);
  EXPECT_EQ(first.Realized.Value(), 10.0);
  EXPECT_EQ(first.State.Value(), 9u);
  EXPECT_EQ(deleted.Realized.Value(), 0.0);
  EXPECT_EQ(last.State.Value(), 9u);

  // Pending still holds the 6 booked for the first item, which would bring it back only to 4.
  // Setting it to the full 10 is what takes Realized down to 0.
  items.SetAllPendingToRealized(true);
  items.UnrealizeAllPending(oisNew);
  EXPECT_EQ(first.Realized.Value(), 0.0);
  EXPECT_EQ(first.State.Value(), oisNew);
  EXPECT_EQ(items.Order(), &order_);
  EXPECT_EQ(first.Order(), &order_);
}

TEST_F(OrderTest, ItemsTakeDiscountAndCalculationModeFromTheOrder) {
  TOrderItem& item = AddItem(2);
  item.Product()->NetPrice.SetValue(Zl(10000));
  item.Product()->TaxRate.SetValue(23);
  item.Product()->CalcBy.SetValue(pcbNet);
  // The product, the purchaser and the order get three different rates, so the result tells which
  // source was used.
  item.Product()->Discount.SetValue(0.5);
  order_.Purchaser()->Discount.SetValue(0.25);
  TOrderData& data = *order_.OrderData();
  data.Discount.SetValue(0.1);
  data.CalcMode.SetValue(ToNumber(icmFromNet));
  EXPECT_EQ(item.CalcMode(), icmFromNet);
  EXPECT_EQ(order_.Items()->CalcMode(), icmFromNet);

  struct Case {
    uint32_t Type;
    double Discount;
    int64_t NetCents;
  } const cases[] = {{0, 0.0, 20000}, {1, 0.25, 15000}, {2, 0.1, 18000}, {3, 0.5, 10000}, {7, 0.1, 18000}};
  // Two pieces at 100.00 make 200.00 before the discount. Type 1 takes the purchaser's 0.25 and
  // gives 150.00, type 2 the order's 0.1 and gives 180.00, type 3 the product's 0.5 and gives
  // 100.00; type 7 ends like type 2. Only the type changes between rows, so the list's net value
  // must follow it without a further call.
  for (const Case& c : cases) {
    data.DiscountType.SetValue(c.Type);
    EXPECT_DOUBLE_EQ(item.DiscountRate(), c.Discount) << c.Type;
    EXPECT_EQ(order_.Items()->NetValue(), Zl(c.NetCents)) << c.Type;
  }

  // An item without an order falls back to no discount and icmMixed, whatever order_ holds.
  TOrderItem outside;
  EXPECT_EQ(outside.DiscountRate(), 0.0);
  EXPECT_EQ(outside.CalcMode(), icmMixed);
  EXPECT_EQ(outside.Order(), nullptr);
}

TEST_F(OrderTest, StockCheckCutsThePendingQuantityNotTheOrderedOne) {
  TOrderItem& item = AddItem(10);
  item.SetStockItemId(5);
  item.SetStockQuantity(4);
  // 6 is within the 10 ordered but above the 4 in stock, so the check fails and lowers pending to
  // 4.
  item.SetQuantity(6);
  EXPECT_FALSE(order_.Items()->CheckStockAvailability());
  EXPECT_EQ(item.Quantity(), 4.0);
  // The answer stays true although the cut quantity now equals the stock.
  EXPECT_TRUE(item.ExceedsStock());
  EXPECT_EQ(item.QuantityPart()->Value.Value(), 10.0);
}

TEST_F(OrderTest, MaterialRemainingQuantityMayBeNegative) {
  TMaterial material;
  ASSERT_NE(material.UsedQuantityPart(), nullptr);
  EXPECT_EQ(material.UsedQuantityPart()->Value.Value(), 0.0) << "nothing used at first";
  // A new material starts with a quantity of 1, so 1 remains while nothing is used.
  EXPECT_EQ(material.RemainingQuantity(), 1.0);
  material.QuantityPart()->Value.SetValue(3);
  material.UsedQuantityPart()->Value.SetValue(5);
  EXPECT_EQ(material.RemainingQuantity(), -2.0);
  EXPECT_NE(material.Product(), nullptr);
}

TEST_F(OrderTest, KindStaysOrder) {
  EXPECT_EQ(DocumentKindOf(order_.Data()->DocumentType.Value()), dkOrder);
  // Writing another kind must have no effect, or an order could turn into another document through
  // its header.
  order_.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  EXPECT_EQ(DocumentKindOf(order_.Data()->DocumentType.Value()), dkOrder);
  EXPECT_EQ(order_.ObjectType(), otOrder);
  EXPECT_EQ(order_.Lines(), order_.Items());
}

TEST_F(OrderTest, MissingParts) {
  EXPECT_EQ(order_.MissingParts(), mpSerialNo | mpSeller | mpPurchaser) << "no items give no 0x80";
  order_.Data()->SerialNo.SetValue("ZAM/1");
  order_.Seller()->Name.SetValue("Firma");
  order_.Seller()->Address.SetValue("Łódź");
  // With this flag set, the empty purchaser no longer counts as missing; clearing it below brings
  // the check back.
  order_.Data()->UndefinedRecipient.SetValue(true);
  EXPECT_EQ(order_.MissingParts(), 0u);
  order_.Data()->UndefinedRecipient.SetValue(false);
  order_.Purchaser()->Name.SetValue("Klient");
  EXPECT_EQ(order_.MissingParts(), uint32_t{mpPurchaser}) << "a purchaser without address";
  order_.Purchaser()->Address.SetValue("Kraków");
  // The item has a name, so the blank unit alone is what sets mpLines.
  TOrderItem& item = AddItem(1);
  item.Product()->UnitType.SetValue(" ");
  EXPECT_EQ(order_.MissingParts(), uint32_t{mpLines});
  item.SetDeleted(true);
  EXPECT_EQ(order_.MissingParts(), 0u);
}

TEST_F(OrderTest, PartyRoles) {
  EXPECT_EQ(order_.Seller()->PartyRole(&order_), prOwnParty);
  EXPECT_EQ(order_.Purchaser()->PartyRole(&order_), prCounterparty);
  // The role depends on being a part of this order, not on the class, so a free-standing customer
  // has none.
  TCustomer stranger;
  EXPECT_EQ(stranger.PartyRole(&order_), prNone);
}

TEST_F(OrderTest, FactoryMakesTheOrderClassesWithAndWithoutParts) {
  struct Case {
    TObjectType Type;
    // A std::type_info cannot be copied, so the table keeps a reference to it.
    const std::type_info& Class;
  } const cases[] = {{otOrderItem, typeid(TOrderItem)},
                     {otMaterial, typeid(TMaterial)},
                     {otOrderData, typeid(TOrderData)},
                     {otOrder, typeid(TOrder)}};
  for (const Case& c : cases) {
    for (const bool shell : {false, true}) {
      std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(c.Type, shell);
      ASSERT_NE(object, nullptr) << c.Type;
      // typeid gives the dynamic class when it is applied to a reference to a polymorphic object.
      const TBasicDataObject& made = *object;
      EXPECT_EQ(typeid(made), c.Class) << c.Type;
      EXPECT_EQ(object->ObjectType(), c.Type);
      EXPECT_EQ(object->ChildCount() != 0, !shell) << c.Type << (shell ? " shell" : " full");
    }
  }
  auto shell = DataObjectFactory().CreateObject(otOrder, true);
  EXPECT_EQ(static_cast<TOrder&>(*shell).Items(), nullptr);
  EXPECT_EQ(static_cast<TOrder&>(*shell).PaymentTerms(), nullptr);
}

TEST_F(OrderTest, OrderRoundTripsThroughTheStore) {
  order_.Data()->SerialNo.SetValue("ZAM/7");
  order_.OrderData()->CalcMode.SetValue(ToNumber(icmFromGross));
  order_.OrderData()->Text1.SetValue("uwagi");
  TOrderItem& item = AddItem(4, 1.5, oisPartlyRealized);
  // Pending is not 0 before the insert, so the 0 read back below shows that it was left out.
  item.SetQuantity(2);
  auto* material = dynamic_cast<TMaterial*>(order_.Materials()->AddNew());
  ASSERT_NE(material, nullptr);
  material->Product()->Name.SetValue("Wood");
  material->QuantityPart()->Value.SetValue(7);
  material->UsedQuantityPart()->Value.SetValue(2);

  Dbstorage::DBStorage().InsertTree(order_);
  ASSERT_NE(order_.Id(), 0u);
  tvx::data::testing::ReloadStoreFromStream();

  TOrder loaded;
  // Only the id is set, so the values compared below have to come from the store.
  loaded.SetId(order_.Id());
  Dbstorage::DBStorage().Fetch(loaded);
  EXPECT_EQ(loaded.Data()->SerialNo.Value(), "ZAM/7");
  EXPECT_EQ(loaded.OrderData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(loaded.OrderData()->Text1.Value(), "uwagi");
  ASSERT_EQ(loaded.Items()->Count(), 1u);
  const TOrderItem& back = *loaded.Items()->OrderItemAt(0);
  EXPECT_EQ(back.QuantityPart()->Value.Value(), 4.0);
  EXPECT_EQ(back.Realized.Value(), 1.5);
  EXPECT_EQ(back.State.Value(), oisPartlyRealized);
  EXPECT_EQ(back.Quantity(), 0.0) << "the pending quantity is not stored";
  ASSERT_EQ(loaded.Materials()->Count(), 1u);
  const auto& wood = dynamic_cast<const TMaterial&>(*loaded.Materials()->ItemAt(0));
  EXPECT_EQ(wood.Product()->Name.Value(), "Wood");
  // 7 less 2 used leaves 5, which needs both quantity parts to have come back.
  EXPECT_EQ(wood.RemainingQuantity(), 5.0);
}

} // namespace
} // namespace Qmdataspace
