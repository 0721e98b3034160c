// Tests of the id, multi and reverse indexes.
#include "core/storage/indexes.h"

#include "core/objects/property_ids.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Dbstorage;

namespace {
// The indexes hold and compare addresses, not values; n only tells the items apart in the expected
// lists.
struct TItem {
  int n;
};

// The numbers of the items under a key, in the index's order.
std::vector<int> Listed(const TMultiIndex<TItem>& index, std::uint32_t key) {
  std::vector<int> ns;
  // Reads through Count and ItemAt, so a key without a slot and a key whose list was emptied both
  // give an empty vector.
  for (std::size_t i = 0; i < index.Count(key); ++i) ns.push_back(index.ItemAt(key, i)->n);
  return ns;
}
} // namespace

TEST(SimpleIndex, GrowsInStepsAndFindsOnlySetKeys) {
  TSimpleIndex<TItem> index;
  TItem a{1}, b{2};
  index.Resize(3000);
  EXPECT_EQ(index.Find(5000), nullptr);
  index.Set(5000, &a);
  // From 3000 entries the array grows in steps of 1000 until it covers key 5000, which gives 6000;
  // doubling 3000 gives the same size.
  EXPECT_EQ(index.Size(), 6000u);
  EXPECT_EQ(index.Find(5000), &a);
  index.Set(0, &b);
  EXPECT_EQ(index.Find(0), &b);
  index.Set(5000, &b);
  EXPECT_EQ(index.Find(5000), &b);
  index.Remove(5000);
  // Erasing does not check the key limit: a key this large is looked up in the hash map, where it
  // is absent, and nothing happens.
  index.Remove(999999999);
  EXPECT_EQ(index.Find(5000), nullptr);
}

TEST(SimpleIndex, EnforcesTheKeyLimitWithoutChangingAnything) {
  TSimpleIndex<TItem> index;
  TItem a{1};
  index.Set(kMaxIndexKey, &a);
  EXPECT_EQ(index.Find(kMaxIndexKey), &a);
  EXPECT_EQ(index.Size(), 0u) << "a far key must not allocate a direct array";
  try {
    index.Set(kMaxIndexKey + 1, &a);
    FAIL() << "no exception";
  } catch (const EMaxIndexSizeExceeded& e) {
    EXPECT_STREQ(e.what(), "Max index size (52428800) exceeded.");
  }
  // Finding a key above the limit gives null; the limit is enforced where a slot is created.
  EXPECT_EQ(index.Find(kMaxIndexKey + 1), nullptr);
}

TEST(MultiIndex, KeepsInsertionOrderPerKey) {
  TMultiIndex<TItem> index(REGINVOICERECORD_INVOICE_DATA);
  TItem a{1}, b{2}, c{3};
  EXPECT_EQ(index.Count(7), 0u);
  EXPECT_EQ(index.Count(40000000), 0u);
  index.Remove(40000000, &a);
  index.Add(12, &a);
  index.Add(12, &b);
  index.Add(13, &c);
  // 2000000 is above the direct limit of 1048576, so this list lives in the hash map while 12 and
  // 13 are in the array.
  index.Add(2000000, &c);
  EXPECT_EQ(index.ItemAt(12, 0), &a);
  EXPECT_EQ(index.ItemAt(12, 1), &b);
  EXPECT_EQ(index.ItemAt(12, 2), nullptr);
  EXPECT_EQ(index.Count(2000000), 1u);
  // The list is now a, b, a; Remove drops both occurrences of a and leaves b.
  index.Add(12, &a);
  index.Remove(12, &a);
  EXPECT_EQ(index.Count(12), 1u);
  EXPECT_EQ(index.ItemAt(12, 0), &b);
  index.RemoveAt(12, 0);
  EXPECT_EQ(index.Count(12), 0u);
  EXPECT_THROW(index.Add(kMaxIndexKey + 1, &a), EMaxIndexSizeExceeded);
  EXPECT_EQ(index.PropertyId(), REGINVOICERECORD_INVOICE_DATA);
}

TEST(MultiIndex, ListsKeepTheirOrderAcrossGrowthRemovalsAndBulkAdds) {
  TMultiIndex<TItem> index(REGINVOICERECORD_INVOICE_DATA);
  TItem items[6] = {{0}, {1}, {2}, {3}, {4}, {5}};
  const auto listed = [&index](std::uint32_t key) { return Listed(index, key); };
  // One element, then several under one key; the direct array then grows and moves every list.
  index.Add(5, &items[0]);
  index.Add(6, &items[1]);
  for (int i = 2; i < 5; ++i) index.Add(5, &items[i]);
  // 900000 is still below the direct limit, so the array goes from 1000 to 901000 entries and the
  // existing lists are moved.
  index.Add(900000, &items[5]);
  EXPECT_EQ(listed(5), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(listed(6), (std::vector<int>{1}));
  index.RemoveAt(5, 1);
  EXPECT_EQ(listed(5), (std::vector<int>{0, 3, 4}));
  index.Add(5, &items[0]);
  index.Remove(5, &items[0]); // every occurrence
  EXPECT_EQ(listed(5), (std::vector<int>{3, 4}));
  index.Remove(6, &items[1]);
  EXPECT_EQ(index.Count(6), 0u);
  index.Add(6, &items[2]);
  EXPECT_EQ(listed(6), (std::vector<int>{2}));
  // A bulk add appends behind what a key holds, in the order given.
  index.AddAll({6, 7, 6, 5}, {&items[3], &items[4], &items[5], &items[1]});
  EXPECT_EQ(listed(6), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(listed(7), (std::vector<int>{4}));
  EXPECT_EQ(listed(5), (std::vector<int>{3, 4, 1}));
  index.ClearKey(5);
  EXPECT_EQ(index.Count(5), 0u);
  EXPECT_EQ(index.ItemAt(5, 0), nullptr);
  // Keys 0 to 6 stay, so key 6 keeps its list while 900000 is cut off.
  index.Resize(7);
  EXPECT_EQ(listed(6), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(index.Count(900000), 0u);
}

// Keys few for their range, filled at once, are held in a hash map: the index answers as a
// dense one, also for keys added, removed and cut off later, and is dense again once cleared.
TEST(MultiIndex, ThinlySpreadKeysFilledAtOnceAnswerAsDenseOnes) {
  TMultiIndex<TItem> index(BASICDOCUMENT_DATA);
  TItem items[6] = {{0}, {1}, {2}, {3}, {4}, {5}};
  const auto listed = [&index](std::uint32_t key) { return Listed(index, key); };
  // The largest key gives a range of 120001 slots for 3 distinct keys. That is more than 8 * 3 +
  // 1000 = 1024, so the empty index switches to the hash map.
  index.AddAll({120000, 40000, 7, 40000}, {&items[0], &items[1], &items[2], &items[3]});
  EXPECT_EQ(listed(40000), (std::vector<int>{1, 3}));
  EXPECT_EQ(listed(120000), (std::vector<int>{0}));
  EXPECT_EQ(listed(7), (std::vector<int>{2}));
  EXPECT_EQ(index.Count(8), 0u);
  EXPECT_EQ(index.ItemAt(40000, 2), nullptr);
  index.Add(500, &items[4]);
  index.Add(40000, &items[5]);
  index.Remove(40000, &items[1]);
  EXPECT_EQ(listed(40000), (std::vector<int>{3, 5}));
  EXPECT_EQ(listed(500), (std::vector<int>{4}));
  index.RemoveAt(40000, 0);
  index.ClearKey(7);
  EXPECT_EQ(listed(40000), (std::vector<int>{5}));
  EXPECT_EQ(index.Count(7), 0u);
  // With every key in the map the direct array stays empty, and the cut removes the map entries at
  // or above 100000.
  index.Resize(100000);
  EXPECT_EQ(index.Count(120000), 0u);
  EXPECT_EQ(listed(40000), (std::vector<int>{5}));
  index.Clear();
  EXPECT_EQ(index.Count(40000), 0u);
  index.Add(3, &items[1]);
  EXPECT_EQ(listed(3), (std::vector<int>{1}));

  TKeyedSlots<TItem*> slots;
  // Uses the slots directly, because DirectSize shows where a key is held, which the index's
  // answers do not.
  slots.HoldInMap(2);
  slots.Slot(5) = &items[0];
  EXPECT_EQ(slots.DirectSize(), 0u) << "no direct array for a key held in the map";
  EXPECT_EQ(*slots.Find(5), &items[0]);
  EXPECT_EQ(slots.Find(6), nullptr);
  slots.Clear();
  // Clear restored the direct limit, so the same key now makes a direct array.
  slots.Slot(5) = &items[0];
  EXPECT_NE(slots.DirectSize(), 0u);
}
