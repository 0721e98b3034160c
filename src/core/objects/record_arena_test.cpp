#include "core/objects/record_arena.h"

#include "core/objects/data_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using tvx::objects::TRecordArenaScope;

namespace {

constexpr TObjectType kArenaTestType = ObjectTypeOf(311), kArenaPartType = ObjectTypeOf(312);
enum : uint16_t { kArenaNameId = 4041, kArenaNumberId, kArenaPartLinkId };

class TArenaPart : public TBasicDataObject {
public:
  explicit TArenaPart(TBasicDataObject* parent) : TBasicDataObject(kArenaPartType, parent, kArenaPartLinkId) {}
  TUnsignedIntegerProperty Number{this, 0, kArenaNumberId};
};

// An object with a long text (its own heap memory) and a child part made in its constructor.
class TArenaObject : public TBasicDataObject {
public:
  explicit TArenaObject(uint32_t n) : TBasicDataObject(kArenaTestType) {
    Name.SetValue("an object whose name does not fit in a short string " + std::to_string(n));
    (new TArenaPart(this))->Number.SetValue(n);
    SetId(n);
  }
  TVarcharProperty Name{this, "", kArenaNameId};
  TUnsignedIntegerProperty Link{this, 0, kArenaPartLinkId};
};

bool Intact(const TBasicDataObject& object, uint32_t n) {
  const auto& made = dynamic_cast<const TArenaObject&>(object);
  return made.Id() == n && made.Name.Value().ends_with(" " + std::to_string(n)) && made.ChildCount() == 1 &&
         dynamic_cast<const TArenaPart&>(*made.ChildAt(0)).Number.Value() == n;
}

// More objects than one block holds, so that they span several.
constexpr uint32_t kMany = 20000;

TEST(RecordArena, ObjectsMadeInAScopeOutliveItAndAreFreedInAnyOrderOnAnyThread) {
  std::vector<std::unique_ptr<TBasicDataObject>> objects;
  {
    const TRecordArenaScope arena;
    for (uint32_t n = 0; n < kMany; ++n) objects.push_back(std::make_unique<TArenaObject>(n));
    // Deleted while the scope still fills its block.
    for (uint32_t n = 1; n < kMany; n += 3) objects[n].reset();
  }
  // Objects made after the scope come from the heap and mix with the arena's.
  for (uint32_t n = 1; n < kMany; n += 3) objects[n] = std::make_unique<TArenaObject>(n);
  for (uint32_t n = 0; n < kMany; ++n) ASSERT_TRUE(Intact(*objects[n], n)) << n;

  // Every other object deleted on another thread; the survivors stay whole beside freed ones.
  std::thread other([&objects] {
    for (uint32_t n = 0; n < kMany; n += 2) objects[n].reset();
  });
  other.join();
  for (uint32_t n = 1; n < kMany; n += 2) ASSERT_TRUE(Intact(*objects[n], n)) << n;
  // The last ones, from the end, free the blocks (the leak check sees any left behind).
  while (!objects.empty()) objects.pop_back();
}

// A scope told to expect more objects than huge pages hold starts with a huge-page block and has
// the next ones made ready beside: the objects lie one after another from the first, outlive the
// scope and are freed as others; the blocks made ready but not filled go with the scope.
TEST(RecordArena, AScopeExpectingManyObjectsPlacesThemFromTheFirstInLargeBlocks) {
  std::vector<std::unique_ptr<TBasicDataObject>> objects;
  {
    const TRecordArenaScope arena(10 * kMany);
    for (uint32_t n = 0; n < kMany; ++n) objects.push_back(std::make_unique<TArenaObject>(n));
  }
  const auto at = [&](uint32_t n) { return reinterpret_cast<std::uintptr_t>(objects[n].get()); };
  const std::uintptr_t stride = at(1) - at(0);
  // The small first blocks of a scope told nothing would end well before this.
  for (uint32_t n = 1; n < kMany / 4; ++n) ASSERT_EQ(at(n) - at(n - 1), stride) << n;
  for (uint32_t n = 0; n < kMany; ++n) ASSERT_TRUE(Intact(*objects[n], n)) << n;
  for (uint32_t n = 0; n < kMany; n += 2) objects[n].reset();
  for (uint32_t n = 1; n < kMany; n += 2) ASSERT_TRUE(Intact(*objects[n], n)) << n;
}

TEST(RecordArena, ScopesNestAndEachThreadHasItsOwn) {
  std::unique_ptr<TBasicDataObject> outer, inner, afterInner, onOtherThread;
  {
    const TRecordArenaScope outerArena;
    outer = std::make_unique<TArenaObject>(1);
    {
      const TRecordArenaScope innerArena;
      inner = std::make_unique<TArenaObject>(2);
    }
    afterInner = std::make_unique<TArenaObject>(3);
    // No scope on a new thread: its objects come from the heap.
    std::thread([&onOtherThread] { onOtherThread = std::make_unique<TArenaObject>(4); }).join();
  }
  inner.reset();
  EXPECT_TRUE(Intact(*outer, 1));
  EXPECT_TRUE(Intact(*afterInner, 3));
  EXPECT_TRUE(Intact(*onOtherThread, 4));
  // Neighbours in one block: the block lives while either does.
  outer.reset();
  EXPECT_TRUE(Intact(*afterInner, 3));
}

// An object of its own size: the arena keeps no size beside an object but is told it at deletion.
template <std::size_t Bytes>
class TSizedObject : public TBasicDataObject {
public:
  explicit TSizedObject(uint32_t n) : TBasicDataObject(kArenaTestType) {
    SetId(n);
    std::memset(Payload, static_cast<int>(n & 0xFF), Bytes);
  }
  bool Intact(uint32_t n) const {
    for (unsigned char byte : Payload)
      if (byte != (n & 0xFF)) return false;
    return Id() == n;
  }
  unsigned char Payload[Bytes];
};

template <std::size_t... Sizes>
std::unique_ptr<TBasicDataObject> MakeSized(std::index_sequence<Sizes...>, uint32_t n) {
  using TMaker = std::unique_ptr<TBasicDataObject> (*)(uint32_t);
  static constexpr TMaker makers[] = {[](uint32_t k) -> std::unique_ptr<TBasicDataObject> {
    return std::make_unique<TSizedObject<Sizes * 3 + 1>>(k);
  }...};
  return makers[n % sizeof...(Sizes)](n);
}

template <std::size_t... Sizes>
bool SizedIntact(std::index_sequence<Sizes...>, const TBasicDataObject& object, uint32_t n) {
  using TCheck = bool (*)(const TBasicDataObject&, uint32_t);
  static constexpr TCheck checks[] = {[](const TBasicDataObject& o, uint32_t k) {
    const auto* sized = dynamic_cast<const TSizedObject<Sizes * 3 + 1>*>(&o);
    return sized && sized->Intact(k);
  }...};
  return checks[n % sizeof...(Sizes)](object, n);
}

TEST(RecordArena, ObjectsOfEverySizeAreFreedWithoutTouchingTheirNeighbours) {
  // Sizes that are no multiple of the alignment, neighbours in one block; under AddressSanitizer a
  // deletion that took more than its own object would make its neighbour's check fail.
  constexpr auto kSizes = std::make_index_sequence<11>();
  std::vector<std::unique_ptr<TBasicDataObject>> objects;
  {
    const TRecordArenaScope arena;
    for (uint32_t n = 0; n < 3000; ++n) objects.push_back(MakeSized(kSizes, n));
  }
  for (uint32_t n = 0; n < objects.size(); n += 2) objects[n].reset();
  for (uint32_t n = 1; n < objects.size(); n += 2) ASSERT_TRUE(SizedIntact(kSizes, *objects[n], n)) << n;
  // Made on the heap, with no scope: the same deletion.
  std::unique_ptr<TBasicDataObject> alone = MakeSized(kSizes, 7);
  EXPECT_TRUE(SizedIntact(kSizes, *alone, 7));
}

} // namespace
