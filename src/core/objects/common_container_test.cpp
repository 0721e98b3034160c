// Tests of CommonContainer and CommonIterator: ownership, reordering, absent elements.
#include "core/objects/common_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// An element that records its own destruction.
struct TItem {
  explicit TItem(char n, std::set<char>* dead = nullptr) : name(n), graveyard(dead) {}
  // The graveyard must outlive the item, so the tests declare their set before the items and
  // containers that report to it.
  ~TItem() {
    if (graveyard) graveyard->insert(name);
  }
  char name;
  std::set<char>* graveyard;
};

using Container = CommonContainer<TItem>;

// A, B, C (and X for an absent one), held by the fixture; the container never owns them.
struct TAbc {
  TItem a{'A'}, b{'B'}, c{'C'}, x{'X'};
  Container list;
  explicit TAbc(const std::string& layout = "ABC") {
    // A container owns its elements by default. These items are members of the fixture, so the
    // flag must be off before anything can delete them.
    list.SetOwnsObjects(false);
    for (char ch : layout) list.Add(Named(ch));
  }
  TItem* Named(char ch) {
    switch (ch) {
    case 'A': return &a;
    case 'B': return &b;
    case 'C': return &c;
    case 'X': return &x;
    // Any other letter stands for a null entry, so the layout "A-C" puts null at index 1.
    default: return nullptr;
    }
  }
  std::string Order() const {
    std::string s;
    // Null is written as '-', the same sign the layouts use, so a start layout and the resulting
    // order can be compared directly.
    for (std::uint32_t i = 0; i < list.Count(); ++i) s += list.At(i) ? list.At(i)->name : '-';
    return s;
  }
};

// Converted to unsigned this is 4294967295, which lies beyond every end: MoveTo takes it as the
// last index, Insert appends, and Delete refuses.
constexpr std::uint32_t kMinusOne = static_cast<std::uint32_t>(-1);

TEST(CommonContainer, ReorderingOperations) {
  struct TCase {
    const char* what;
    const char* start;
    std::function<bool(TAbc&)> op;
    bool result;
    const char* order;
  };
  // MoveTo and Move differ when going forward. MoveTo(A,2) puts A at index 2 and gives BCA.
  // Move(0,2) inserts A in front of C, making ABAC, then takes out index 0 and gives BAC. Going
  // backward, Move(2,0) makes CABC and takes out index 3, since the insertion pushed the old entry
  // up by one, and gives CAB.
  const TCase cases[] = {
      {"MoveTo(A,2)", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.a, 2); }, true, "BCA"},
      {"MoveTo(C,0)", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.c, 0); }, true, "CAB"},
      {"MoveTo(A,99)", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.a, 99); }, true, "BCA"},
      {"MoveTo(A,-1)", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.a, kMinusOne); }, true, "BCA"},
      {"MoveTo(B,1) in place", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.b, 1); }, true, "ABC"},
      {"MoveTo(absent)", "ABC", [](TAbc& t) { return t.list.MoveTo(&t.x, 0); }, false, "ABC"},
      {"Move(0,2)", "ABC", [](TAbc& t) { return t.list.Move(0, 2); }, true, "BAC"},
      {"Move(2,0)", "ABC", [](TAbc& t) { return t.list.Move(2, 0); }, true, "CAB"},
      {"Move(1,1)", "ABC", [](TAbc& t) { return t.list.Move(1, 1); }, false, "ABC"},
      {"Move beyond Count", "ABC", [](TAbc& t) { return t.list.Move(0, 3); }, false, "ABC"},
      {"Move from null", "A-C", [](TAbc& t) { return t.list.Move(1, 2); }, false, "A-C"},
      {"Move to null", "A-C", [](TAbc& t) { return t.list.Move(0, 1); }, false, "A-C"},
      {"MoveBefore(A,C)", "ABC", [](TAbc& t) { return t.list.MoveBefore(&t.a, &t.c); }, true, "BAC"},
      {"MoveBefore(C,A)", "ABC", [](TAbc& t) { return t.list.MoveBefore(&t.c, &t.a); }, true, "CAB"},
      {"MoveBefore(A,A)", "ABC", [](TAbc& t) { return t.list.MoveBefore(&t.a, &t.a); }, false, "ABC"},
      {"MoveBefore(absent)", "ABC", [](TAbc& t) { return t.list.MoveBefore(&t.a, &t.x); }, false, "ABC"},
      {"MoveItemTo(A,2)", "ABC", [](TAbc& t) { return t.list.MoveItemTo(&t.a, 2); }, true, "BAC"},
      {"MoveItemTo(absent)", "ABC", [](TAbc& t) { return t.list.MoveItemTo(&t.x, 2); }, false, "ABC"},
      {"Exchange(A,C)", "ABC", [](TAbc& t) { return t.list.Exchange(&t.a, &t.c); }, true, "CBA"},
      {"Exchange(B,B)", "ABC", [](TAbc& t) { return t.list.Exchange(&t.b, &t.b); }, true, "ABC"},
      {"Exchange(absent)", "ABC", [](TAbc& t) { return t.list.Exchange(&t.a, &t.x); }, false, "ABC"},
      {"Insert at 0", "BC",
       [](TAbc& t) {
         t.list.Insert(&t.a, 0);
         // Insert returns nothing, so the lambda supplies the result that the table compares.
         return true;
       },
       true, "ABC"},
      {"Insert at Count", "AB",
       [](TAbc& t) {
         t.list.Insert(&t.c, 2);
         return true;
       },
       true, "ABC"},
      {"Insert at Count+5", "AB",
       [](TAbc& t) {
         t.list.Insert(&t.c, 7);
         return true;
       },
       true, "ABC"},
      {"Insert at -1", "AB",
       [](TAbc& t) {
         t.list.Insert(&t.c, kMinusOne);
         return true;
       },
       true, "ABC"},
      {"Extract first of two", "ABA", [](TAbc& t) { return t.list.Extract(&t.a); }, true, "BA"},
      {"Remove first of two", "ABA", [](TAbc& t) { return t.list.Remove(&t.a); }, true, "BA"},
      {"Extract absent", "ABC", [](TAbc& t) { return t.list.Extract(&t.x); }, false, "ABC"},
      {"Remove absent", "ABC", [](TAbc& t) { return t.list.Remove(&t.x); }, false, "ABC"},
      {"Delete(Count)", "ABC", [](TAbc& t) { return t.list.Delete(3); }, false, "ABC"},
      {"Delete(-1)", "ABC", [](TAbc& t) { return t.list.Delete(kMinusOne); }, false, "ABC"},
      {"Delete(1)", "ABC", [](TAbc& t) { return t.list.Delete(1); }, true, "AC"},
      {"ExtractAt(Count)", "ABC", [](TAbc& t) { return t.list.ExtractAt(3); }, false, "ABC"},
      {"ClearAt(1)", "ABC", [](TAbc& t) { return t.list.ClearAt(1); }, true, "A-C"},
      {"ClearAt(Count)", "ABC", [](TAbc& t) { return t.list.ClearAt(3); }, false, "ABC"},
  };
  for (const TCase& c : cases) {
    // Each case gets its own fixture, so a reordering cannot leak into the next case.
    TAbc t(c.start);
    EXPECT_EQ(c.op(t), c.result) << c.what;
    EXPECT_EQ(t.Order(), c.order) << c.what;
  }
}

TEST(CommonContainer, EmptyContainerAnswersAbsent) {
  Container list;
  TItem a('A');
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.LastIndex(), -1);
  EXPECT_EQ(list.IndexOf(&a), -1);
  EXPECT_EQ(list.Find(nullptr), -1);
  EXPECT_FALSE(list.Delete(0));
  EXPECT_FALSE(list.ExtractAt(0));
  EXPECT_FALSE(list.ClearAt(0));
  EXPECT_FALSE(list.Remove(&a));
  // The failed lookup must return before the target is clamped: Count() - 1 on an empty container
  // would wrap to the largest unsigned value.
  EXPECT_FALSE(list.MoveTo(&a, 0));
  list.Clear();
  EXPECT_EQ(list.End().Index(), -1);
}

TEST(CommonContainer, AddAcceptsNullAndDuplicates) {
  TAbc t("");
  EXPECT_EQ(t.list.Add(&t.a), 0);
  EXPECT_EQ(t.list.Add(nullptr), 1);
  EXPECT_EQ(t.list.Add(&t.a), 2);
  EXPECT_EQ(t.list.Count(), 3u);
  // Null is looked up by pointer equality like any element, so the first null entry is found.
  EXPECT_EQ(t.list.IndexOf(nullptr), 1);
  EXPECT_EQ(t.list.IndexOf(&t.a), 0);
}

// Runs one operation on an owning container of A, B and C, then checks twice: first what the
// operation itself deleted, then that all three are gone once the container has died.
TEST(CommonContainer, OwningDeletesOnlyOnRemoveDeleteClearAndDestruction) {
  struct TCase {
    const char* what;
    std::function<void(Container&, TItem* a, TItem* b)> op;
    std::set<char> deleted; // of A, B, C after op (the rest die with the container)
  };
  const TCase cases[] = {
      {"Remove", [](Container& l, TItem* a, TItem*) { l.Remove(a); }, {'A'}},
      {"Delete", [](Container& l, TItem*, TItem*) { l.Delete(1); }, {'B'}},
      {"Extract", [](Container& l, TItem* a, TItem*) { l.Extract(a); }, {}},
      {"ExtractAt", [](Container& l, TItem*, TItem*) { l.ExtractAt(0); }, {}},
      {"ClearAt", [](Container& l, TItem*, TItem*) { l.ClearAt(1); }, {}},
      {"Move", [](Container& l, TItem*, TItem*) { l.Move(0, 2); }, {}},
      {"MoveTo", [](Container& l, TItem* a, TItem*) { l.MoveTo(a, 2); }, {}},
      {"Exchange", [](Container& l, TItem* a, TItem* b) { l.Exchange(a, b); }, {}},
      {"Clear", [](Container& l, TItem*, TItem*) { l.Clear(); }, {'A', 'B', 'C'}},
      {"SetCurrent", [](Container& l, TItem*, TItem*) { l.Begin().SetCurrent(nullptr); }, {}},
  };
  for (const TCase& c : cases) {
    // Declared outside the inner block because the container's destructor still deletes items that
    // write to it.
    std::set<char> dead;
    auto* a = new TItem('A', &dead);
    auto* b = new TItem('B', &dead);
    auto* c3 = new TItem('C', &dead);
    {
      Container list;
      list.Add(a);
      list.Add(b);
      list.Add(c3);
      c.op(list, a, b);
      EXPECT_EQ(dead, c.deleted) << c.what;
      // Whatever the container still holds dies with it; what was handed back does not.
      const std::pair<TItem*, char> all[] = {{a, 'A'}, {b, 'B'}, {c3, 'C'}};
      // An item that is neither dead nor listed was handed back, as A is after Extract or B after
      // ClearAt, so the test must delete it. Items still listed are left to the container, which
      // would otherwise delete them a second time.
      for (const auto& [item, name] : all)
        if (dead.count(name) == 0 && list.IndexOf(item) < 0) delete item;
    }
    EXPECT_EQ(dead, (std::set<char>{'A', 'B', 'C'})) << c.what;
  }
}

TEST(CommonContainer, ClearSkipsNullEntries) {
  std::set<char> dead;
  TItem* b = new TItem('B', &dead);
  Container list;
  list.Add(new TItem('A', &dead));
  list.Add(b);
  // ClearAt drops B from its entry without deleting it, so Clear meets a null there and deletes
  // only A. B stays with the test, which deletes it at the end.
  list.ClearAt(1);
  list.Clear();
  EXPECT_EQ(dead, std::set<char>{'A'});
  EXPECT_EQ(list.Count(), 0u);
  delete b;
}

TEST(CommonContainer, NotOwningDeletesNothing) {
  std::set<char> dead;
  TItem a('A', &dead), b('B', &dead), c('C', &dead), d('D', &dead);
  {
    Container list;
    list.SetOwnsObjects(false);
    for (TItem* i : {&a, &b, &c, &d}) list.Add(i);
    list.Remove(&a);
    // Removing A leaves B, C, D, so index 0 is now B.
    list.Delete(0);
    list.Clear();
    // Filled again after Clear so that the container's destructor also runs with entries it does
    // not own.
    list.Add(&c);
    list.Add(&d);
  }
  // Checked while the four local items are still alive; their own destructors fill the set only
  // after this line.
  EXPECT_TRUE(dead.empty());
}

// Looks itself up in its container while it is being deleted.
struct TWatched {
  static inline CommonContainer<TWatched>* list = nullptr;
  // -2 is neither an index nor the -1 of a failed lookup, so it shows that no destructor has run
  // yet.
  static inline std::int32_t seenAt = -2;
  ~TWatched() { seenAt = list->IndexOf(this); }
};

TEST(CommonContainer, ElementStaysInContainerWhileItsDestructorRuns) {
  CommonContainer<TWatched> list;
  TWatched::list = &list;
  list.Add(new TWatched());
  list.Add(new TWatched());
  list.Delete(1);
  // The destructor still found itself at index 1, so the entry is erased only after the delete. A
  // destructor that looks into its container relies on this order.
  EXPECT_EQ(TWatched::seenAt, 1);
  EXPECT_EQ(list.Count(), 1u);
  TWatched::seenAt = -2;
  list.Clear();
  // Clear deletes the elements before it empties the vector, so the remaining one still finds
  // itself at index 0.
  EXPECT_EQ(TWatched::seenAt, 0);
}

TEST(CommonContainer, AddAllCopiesPointersOnly) {
  TAbc t("A");
  Container other;
  // The items belong to the fixture, so this second container must not own them either.
  other.SetOwnsObjects(false);
  other.Add(&t.b);
  other.Add(&t.c);
  t.list.AddAll(other);
  EXPECT_EQ(t.Order(), "ABC");
  EXPECT_EQ(other.Count(), 2u);
  EXPECT_FALSE(t.list.OwnsObjects());
  t.list.AddAll(t.list); // given itself: nothing happens
  EXPECT_EQ(t.Order(), "ABC");
}

TEST(CommonIterator, WalksForwardAndBackward) {
  TAbc t;
  std::string forward;
  auto it = t.list.Begin();
  // Begin already stands on the first entry and Next returns false without moving on the last, so
  // the body has to run before the first step. A plain while loop on Next would skip A.
  do forward += it.Current()->name;
  while (it.Next());
  EXPECT_EQ(forward, "ABC");
  EXPECT_EQ(it.Current(), &t.c);
  EXPECT_TRUE(it.IsLast());

  std::string backward;
  auto back = t.list.End();
  do backward += back.Current()->name;
  while (back.Prev());
  EXPECT_EQ(backward, "CBA");
  EXPECT_TRUE(back.IsFirst());
  EXPECT_FALSE(back.Prev());
}

TEST(CommonIterator, EmptyContainerNormalizesToMinusOne) {
  TAbc t("");
  auto it = t.list.Begin();
  // Begin sets index 0 without looking at the container, so the iterator counts as first until a
  // read normalizes it to -1.
  EXPECT_TRUE(it.IsFirst());
  EXPECT_EQ(it.CurrentOrNull(), nullptr);
  EXPECT_EQ(it.Index(), -1);
  EXPECT_FALSE(it.IsFirst());
  // LastIndex of an empty container is also -1, so the normalized iterator counts as last.
  EXPECT_TRUE(it.IsLast());
  EXPECT_FALSE(it.Next());
  auto end = t.list.End();
  EXPECT_EQ(end.Index(), -1);
  EXPECT_TRUE(end.IsLast());
  it.SetCurrent(&t.a); // rejected on an empty container
  EXPECT_EQ(t.list.Count(), 0u);
  // After an element appears the next Normalize moves to index 0.
  t.list.Add(&t.a);
  EXPECT_EQ(it.CurrentOrNull(), &t.a);
  EXPECT_EQ(it.Index(), 0);
}

TEST(CommonIterator, WalkSeesAppendedEntries) {
  TAbc t("A");
  auto it = t.list.Begin();
  t.list.Add(&t.b);
  // Next asks the container for its last index on each call, so an entry added after Begin is
  // reached.
  EXPECT_TRUE(it.Next());
  EXPECT_EQ(it.Current(), &t.b);
}

TEST(CommonIterator, SetCurrentAndAssignElementOverwriteWithoutDeleting) {
  std::set<char> dead;
  TItem* a = new TItem('A', &dead);
  // A local item in an owning container must be out of it before the container dies. The
  // assignment from the second iterator below overwrites this entry.
  TItem x('X', &dead);
  Container list;
  list.Add(a);
  list.Add(new TItem('B', &dead));
  auto it = list.Begin();
  it.SetCurrent(&x);
  EXPECT_EQ(list.At(0), &x);
  EXPECT_TRUE(dead.empty());
  auto second = list.Begin();
  second.Next();
  second.AssignElement(second); // its own element back in place
  EXPECT_EQ(list.At(1)->name, 'B');
  it.AssignElement(second);
  EXPECT_EQ(list.At(0)->name, 'B');
  // Both entries now point to B. Taking one out without deleting leaves a single entry, so the
  // container deletes B once.
  list.ExtractAt(0);
  // SetCurrent replaced A without deleting it, so the test still has to.
  delete a;
}

TEST(CommonIterator, ComparesByIndexAlone) {
  TAbc t, u;
  auto one = t.list.Begin();
  one.Next();
  auto two = t.list.End();
  EXPECT_TRUE(two.Greater(one));
  EXPECT_TRUE(one.Less(two));
  EXPECT_TRUE(one.LessOrEqual(one));
  EXPECT_TRUE(two.GreaterOrEqual(one));
  // Iterators of two different containers are equal when their indexes are, here both 0; the
  // container is not compared.
  EXPECT_TRUE(t.list.Begin().Equals(u.list.Begin()));
  EXPECT_TRUE(one.NotEquals(two));
}

TEST(CommonIterator, BeyondLastEntryReadsNullAndWritesNothing) {
  TAbc t;
  auto it = t.list.End();
  // The iterator keeps index 2 while Count drops to 2. Normalize corrects only negative indexes,
  // so the position stays beyond the end, and the read and the write are both turned away.
  t.list.ExtractAt(2);
  EXPECT_EQ(it.CurrentOrNull(), nullptr);
  it.SetCurrent(&t.x);
  EXPECT_EQ(t.Order(), "AB");
}

} // namespace
