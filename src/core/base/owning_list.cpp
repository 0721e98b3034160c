// TCommonContainer: slots growing by 100, first-occurrence removal, owning clear.
#include "core/base/owning_list.h"

#include <utility>

namespace {
// Keeps object pointers in order in slots 0 to FTop of FRecords; FSize is the slot count, and the
// slots behind FTop are spare and null. Lookups, removals and swaps are bounded by FTop, so a
// spare slot is never taken for an element. Delete and RemovePointer both end in Remove, while
// destruction goes through Clear, where FOwns decides whether the objects are freed.
constexpr std::int32_t kGrowth = 100;
} // namespace

TCommonContainer::TCommonContainer() : FRecords(kGrowth, nullptr), FSize(kGrowth) {}

// Names the class because a descendant is already gone here, so no override of Clear could run.
TCommonContainer::~TCommonContainer() { TCommonContainer::Clear(); }

TCommonObject* TCommonContainer::getPointer(std::int32_t index) const {
  if (index < 0 || index > FTop) return nullptr;
  return FRecords[static_cast<std::size_t>(index)];
}

std::int32_t TCommonContainer::getIndex(const TCommonObject* object) const {
  for (std::int32_t i = 0; i <= FTop; ++i)
    if (FRecords[static_cast<std::size_t>(i)] == object) return i;
  return -1;
}

TCommonObject* TCommonContainer::getFirst() const { return getPointer(0); }
TCommonObject* TCommonContainer::getLast() const { return getPointer(FTop); }
std::int32_t TCommonContainer::getCount() const { return FTop + 1; }
std::int32_t TCommonContainer::getZeroCount() const { return FTop; }

bool TCommonContainer::Remove(TCommonObject* object, bool free) {
  const std::int32_t index = getIndex(object);
  if (index < 0) return false;
  // Closes the gap so that the order stays: taking A out of A, B, C gives B, C, C, then the last
  // slot is nulled and FTop drops from 2 to 1.
  for (std::int32_t i = index; i < FTop; ++i)
    FRecords[static_cast<std::size_t>(i)] = FRecords[static_cast<std::size_t>(i) + 1];
  FRecords[static_cast<std::size_t>(FTop)] = nullptr;
  --FTop;
  // Freed after it has left the list, so that its destructor sees a consistent list.
  if (free) delete object;
  return true;
}

void TCommonContainer::Add(TCommonObject* object) {
  // Full when FTop + 1 equals FSize: the 101st element takes 100 slots to 200, and after Clear
  // (FTop -1, FSize 0) the next Add makes 100 again.
  if (FSize == FTop + 1) {
    FSize += kGrowth;
    FRecords.resize(static_cast<std::size_t>(FSize), nullptr);
  }
  FRecords[static_cast<std::size_t>(++FTop)] = object;
}

bool TCommonContainer::Delete(TCommonObject* object) { return Remove(object, FOwns); }

bool TCommonContainer::Delete(std::int32_t index) {
  if (index < 0 || index > FTop) return false;
  return Delete(FRecords[static_cast<std::size_t>(index)]);
}

bool TCommonContainer::RemovePointer(TCommonObject* object) { return Remove(object, false); }

void TCommonContainer::Swap(std::int32_t index1, std::int32_t index2) {
  if (index1 < 0 || index1 > FTop || index2 < 0 || index2 > FTop) return;
  std::swap(FRecords[static_cast<std::size_t>(index1)], FRecords[static_cast<std::size_t>(index2)]);
}

void TCommonContainer::Swap(TCommonObject* object1, TCommonObject* object2) {
  // An absent object has index -1, which the other Swap turns down, so nothing moves.
  Swap(getIndex(object1), getIndex(object2));
}

void TCommonContainer::Clear() {
  if (FOwns) {
    // An object standing twice is freed once.
    for (std::int32_t i = 0; i <= FTop; ++i) {
      TCommonObject* object = FRecords[static_cast<std::size_t>(i)];
      if (object == nullptr) continue;
      // In A, B, A the third slot is nulled before A is deleted, so the outer loop skips it later.
      for (std::int32_t j = i + 1; j <= FTop; ++j)
        if (FRecords[static_cast<std::size_t>(j)] == object) FRecords[static_cast<std::size_t>(j)] = nullptr;
      delete object;
    }
  }
  ClearPointers();
}

void TCommonContainer::ClearPointers() {
  FRecords.clear();
  FRecords.shrink_to_fit();
  FTop = -1;
  FSize = 0;
}
