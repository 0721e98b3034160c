// The store's changes by type: stamps that grow with each change, the newest of each type, and the
// types changed after a stamp.
#include "core/objects/store_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StoreChanges, EachChangeGetsANewerStampKeptAsItsTypesNewest) {
  const uint64_t before = tvx::StoreStamp();
  const uint64_t customer = tvx::NoteStoreChange(otCustomer);
  const uint64_t product = tvx::NoteStoreChange(otProduct);
  EXPECT_GT(customer, before);
  EXPECT_GT(product, customer);
  EXPECT_EQ(tvx::StoreStamp(), product);
  EXPECT_EQ(tvx::StoreStamp(otCustomer), customer);
  EXPECT_EQ(tvx::StoreStamp(otProduct), product);
  const uint64_t again = tvx::NoteStoreChange(otCustomer);
  EXPECT_EQ(tvx::StoreStamp(otCustomer), again);
  // A type above every type noted so far has none.
  EXPECT_EQ(tvx::StoreStamp(ObjectTypeOf(0xFFFF)), 0u);
}

TEST(StoreChanges, TheTypesChangedAfterAStampEachOnceByNumber) {
  tvx::NoteStoreChange(otReminder);
  const uint64_t mark = tvx::StoreStamp();
  EXPECT_TRUE(tvx::StoreChangesSince(mark).empty());
  tvx::NoteStoreChange(otProduct);
  tvx::NoteStoreChange(otCustomer);
  tvx::NoteStoreChange(otProduct);
  EXPECT_EQ(tvx::StoreChangesSince(mark), (std::vector<TObjectType>{otCustomer, otProduct}));
}

} // namespace
