/*
 * Checks the column ranges through their public calls, with Members turning a range into a list
 * that can be compared. The cases cover the upper limit of the ids, the order of the listing, and
 * the difference between an absent set and an allocated empty one. They also show when a retrieve
 * range gains column 0 and when a copy replaces it.
 */
#include "core/objects/cols_range.h"

#include <gtest/gtest.h>

namespace {
std::vector<uint32_t> Members(const TSmartColsRange& r) {
  // The leftover 99999 would show up in the result if GetColumns did not empty the list first.
  std::vector<uint32_t> list{99999};
  r.GetColumns(list);
  return list;
}
} // namespace

TEST(ColsRange, IgnoresValuesAboveTheRange) {
  TSmartColsRange r;
  r.Include(5000);
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_FALSE(r.Contains(4097));
  r.Include(4096);
  EXPECT_TRUE(r.Contains(4096));
}

TEST(ColsRange, ListsMembersAscendingAfterEmptyingTheList) {
  TSmartColsRange r;
  EXPECT_TRUE(Members(r).empty());
  r.Include(4096).Include(0).Include(17);
  EXPECT_EQ(Members(r), (std::vector<uint32_t>{0, 17, 4096}));
}

TEST(ColsRange, RetrieveRangeStartsFromAllColumnsOnceAllocated) {
  TRetrieveColsRange fresh;
  EXPECT_TRUE(fresh.IsEmpty());
  EXPECT_FALSE(fresh.IsAllocated());
  fresh.Include(7);
  EXPECT_EQ(Members(fresh), (std::vector<uint32_t>{0, 7}));

  TRetrieveColsRange excluded;
  excluded.Exclude(0);
  EXPECT_TRUE(excluded.IsAllocated());
  EXPECT_TRUE(excluded.IsEmpty());

  fresh.Reset();
  EXPECT_EQ(Members(fresh), (std::vector<uint32_t>{0}));
  TRetrieveColsRange absent;
  absent.Reset();
  EXPECT_FALSE(absent.IsAllocated());
}

TEST(ColsRange, AssignCopiesUnionMergesAndAbsentSourceFrees) {
  TSmartColsRange a;
  a.Include(3);
  TSmartColsRange b;
  b.Include(8);
  a.Union(b);
  EXPECT_EQ(Members(a), (std::vector<uint32_t>{3, 8}));

  TSmartColsRange copy(a);
  a.Exclude(3);
  EXPECT_TRUE(copy.Contains(3)); // a copy, not shared

  copy.Assign(TSmartColsRange());
  EXPECT_FALSE(copy.IsAllocated());

  TSmartColsRange smart;
  smart.Reset();
  // The chained Reset replaces {1} by a new set, which for the plain range has no members.
  smart.Include(1).Reset();
  EXPECT_TRUE(smart.IsEmpty());

  TRetrieveColsRange retrieve;
  retrieve = b;
  EXPECT_EQ(Members(retrieve), (std::vector<uint32_t>{8})); // copied bytes, no column 0 added
}
