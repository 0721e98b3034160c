// Tests of TCommonContainer: growth, removal, ownership and swaps.
#include "core/base/owning_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the list with objects whose destructor raises a shared counter, so a test can read how
// many were freed, and whose letters let Names spell the order as a string. Tests that add stack
// objects turn FOwns off or take the pointers back, since an owning list would delete them.
// Counters are declared before the lists, because a list's destructor may still raise them.
struct TCounted : TCommonObject {
  explicit TCounted(int* freed = nullptr, char n = '?') : freedCount(freed), name(n) {}
  ~TCounted() override {
    if (freedCount) ++*freedCount;
  }
  int* freedCount;
  char name;
};

struct TOther : TCommonObject {};

// Needs a TCounted in every slot: the typed getPointer gives nullptr for another class, and the
// result is dereferenced unchecked.
std::string Names(const TTypedCommonContainer<TCounted>& list) {
  std::string s;
  for (int i = 0; i < list.getCount(); ++i) s += list.getPointer(i)->name;
  return s;
}

TEST(OwningList, GrowsInStepsOfHundred) {
  TCommonContainer list;
  list.FOwns = false;
  TCounted item;
  EXPECT_EQ(list.Capacity(), 100);
  for (int i = 0; i < 100; ++i) list.Add(&item);
  EXPECT_EQ(list.Capacity(), 100);
  // The 100 slots made at construction are full by now, so this Add is the one that grows the
  // list.
  list.Add(&item);
  EXPECT_EQ(list.Capacity(), 200);
  EXPECT_EQ(list.getCount(), 101);
  EXPECT_EQ(list.getZeroCount(), 100);
}

TEST(OwningList, OutOfRangeAndAbsentGiveNothing) {
  int freed = 0;
  TCommonContainer list;
  TCounted absent;
  auto* a = new TCounted(&freed);
  auto* b = new TCounted(&freed);
  list.Add(a);
  list.Add(b);
  EXPECT_EQ(list.getPointer(2), nullptr);
  EXPECT_EQ(list.getPointer(-1), nullptr);
  EXPECT_EQ(list.getIndex(&absent), -1);
  EXPECT_FALSE(list.Delete(2));
  EXPECT_FALSE(list.Delete(-1));
  // The object is on the stack, so Remove has to give up at the failed search, before it reaches
  // its delete.
  EXPECT_FALSE(list.Remove(&absent, true));
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(list.getCount(), 2);
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(list.getPointer(1), nullptr); // the freed slot is never reached
  EXPECT_EQ(list.getLast(), a);
}

TEST(OwningList, RemovalFreesOnlyWhenAsked) {
  struct TCase {
    const char* what;
    bool owns;
    bool (*op)(TCommonContainer&, TCounted*);
    int freedAfterOp;
  };
  // The last column shows what decides: Delete follows FOwns, RemovePointer frees nothing even
  // when owning, and Remove obeys its own argument even when not owning.
  const TCase cases[] = {
      {"Delete owning", true, [](TCommonContainer& l, TCounted* o) { return l.Delete(o); }, 1},
      {"Delete not owning", false, [](TCommonContainer& l, TCounted* o) { return l.Delete(o); }, 0},
      {"Delete by index owning", true, [](TCommonContainer& l, TCounted*) { return l.Delete(0); }, 1},
      {"RemovePointer owning", true, [](TCommonContainer& l, TCounted* o) { return l.RemovePointer(o); }, 0},
      {"Remove free", false, [](TCommonContainer& l, TCounted* o) { return l.Remove(o, true); }, 1},
  };
  for (const TCase& c : cases) {
    int freed = 0;
    auto* first = new TCounted(&freed, 'A');
    TTypedCommonContainer<TCounted> list;
    list.FOwns = c.owns;
    list.Add(first);
    list.Add(new TCounted(&freed, 'B'));
    EXPECT_TRUE(c.op(list, first)) << c.what;
    EXPECT_EQ(freed, c.freedAfterOp) << c.what;
    EXPECT_EQ(Names(list), "B") << c.what;
    // When the operation freed nothing, the object is out of the list and the test has to delete
    // it.
    if (freed == 0) delete first;
    // Makes the list's destructor free B in the non-owning cases too.
    list.FOwns = true;
  }
}

TEST(OwningList, ClearFreesEachElementOnceAndListStaysUsable) {
  int freed = 0;
  TCommonContainer list;
  auto* a = new TCounted(&freed);
  list.Add(a);
  list.Add(new TCounted(&freed));
  list.Add(a); // the same object twice
  list.Clear();
  // Three slots but two objects, so two destructor runs.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(new TCounted(&freed));
  EXPECT_EQ(list.Capacity(), 100);
  EXPECT_EQ(list.getCount(), 1);
}

TEST(OwningList, ClearPointersHandsElementsBack) {
  int freed = 0;
  TCounted a(&freed);
  {
    TCommonContainer list;
    list.Add(&a);
    // Without this the owning list would delete a stack object at the end of the block.
    list.ClearPointers();
  }
  EXPECT_EQ(freed, 0);
}

TEST(OwningList, SwapByIndexAndByObject) {
  TTypedCommonContainer<TCounted> list;
  list.FOwns = false;
  TCounted a(nullptr, 'A'), b(nullptr, 'B'), c(nullptr, 'C'), x(nullptr, 'X');
  for (TCounted* i : {&a, &b, &c}) list.Add(i);
  list.Swap(0, 5);
  EXPECT_EQ(Names(list), "ABC");
  list.Swap(0, 2);
  EXPECT_EQ(Names(list), "CBA");
  // x is not in the list, so its index is -1 and the order stays.
  list.Swap(&a, &x);
  EXPECT_EQ(Names(list), "CBA");
  list.Swap(&a, &b);
  EXPECT_EQ(Names(list), "CAB");
}

TEST(OwningList, TypedAccessorsCheckTheClass) {
  TTypedCommonContainer<TCounted> list;
  list.FOwns = false;
  TOther other;
  TCounted a;
  EXPECT_EQ(list.First(), nullptr);
  list.Add(&other);
  list.Add(&a);
  // The slot is filled, but the cast to TCounted fails, which gives the same answer as the empty
  // list above.
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), &a);
}

} // namespace
