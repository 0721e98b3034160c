// A flat hash table of positions in a list the caller keeps, found by a key the caller derives
// from a position: one array of slots (open addressing, linear probing, at most half of them
// taken), and an erase that moves the following entries back instead of leaving marks, so that a
// table of a hundred thousand keys is one allocation that stays as dense after many changes as
// after a fill.
#pragma once

#include "core/basics/large_blocks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TPositionTable {
public:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  // Room for `count` positions without growing.
  void Reserve(std::size_t count) {
    if (!Fits(count)) Resize(count * 2);
  }
  std::size_t Count() const { return FCount; }

  // The position entered under `hash` whose key `matches(position)` accepts; kAbsent when none.
  template <class Matches>
  std::uint32_t Find(std::uint32_t hash, Matches&& matches) const {
    if (FSlots.empty()) return kAbsent;
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const std::uint64_t slot = FSlots[i];
      if (slot == 0) return kAbsent;
      if (HashPart(slot) == hash && matches(PositionOf(slot))) return PositionOf(slot);
    }
  }
  // Enters `position` (below kAbsent) under `hash`; the caller knows its key is not entered yet.
  void Insert(std::uint32_t hash, std::uint32_t position) {
    InsertUnlessFound(hash, position, [](std::uint32_t) { return false; });
  }
  // Enters `position` under `hash` unless a position whose key `matches` accepts is entered
  // there already; the position entered for the key.
  template <class Matches>
  std::uint32_t InsertUnlessFound(std::uint32_t hash, std::uint32_t position, Matches&& matches) {
    if (!Fits(FCount + 1)) Resize(FSlots.empty() ? 16 : FSlots.size() * 2);
    std::size_t i = hash & Mask();
    for (; FSlots[i] != 0; i = (i + 1) & Mask())
      if (HashPart(FSlots[i]) == hash && matches(PositionOf(FSlots[i]))) return PositionOf(FSlots[i]);
    FSlots[i] = SlotOf(hash, position);
    ++FCount;
    return position;
  }
  // Takes `position`, entered under `hash`, out; nothing when it is not there.
  void Erase(std::uint32_t hash, std::uint32_t position) {
    std::size_t hole = Locate(hash, position);
    if (hole == kNowhere) return;
    FSlots[hole] = 0;
    --FCount;
    // The entries after the hole that could stand in it move back, so that none is cut off from
    // the start of its probe.
    for (std::size_t i = (hole + 1) & Mask(); FSlots[i] != 0; i = (i + 1) & Mask()) {
      const std::size_t home = HashPart(FSlots[i]) & Mask();
      const bool reachable = hole <= i ? home <= hole || home > i : home <= hole && home > i;
      if (!reachable) continue;
      FSlots[hole] = FSlots[i];
      FSlots[i] = 0;
      hole = i;
    }
  }
  // Puts `with` where `position` was entered under `hash` (the key stays the same).
  void Replace(std::uint32_t hash, std::uint32_t position, std::uint32_t with) {
    const std::size_t at = Locate(hash, position);
    if (at != kNowhere) FSlots[at] = SlotOf(hash, with);
  }

private:
  static constexpr std::size_t kNowhere = SIZE_MAX;
  static std::uint64_t SlotOf(std::uint32_t hash, std::uint32_t position) {
    return (std::uint64_t{hash} << 32) | (std::uint64_t{position} + 1);
  }
  static std::uint32_t HashPart(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
  static std::uint32_t PositionOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }
  std::size_t Mask() const { return FSlots.size() - 1; }
  // At most half of the slots are taken.
  bool Fits(std::size_t count) const { return count * 2 <= FSlots.size(); }
  std::size_t Locate(std::uint32_t hash, std::uint32_t position) const {
    if (FSlots.empty()) return kNowhere;
    const std::uint64_t wanted = SlotOf(hash, position);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      if (FSlots[i] == wanted) return i;
      if (FSlots[i] == 0) return kNowhere;
    }
  }
  // A power of two of slots, at least `wanted`; every entry placed again by its kept hash.
  void Resize(std::size_t wanted) {
    std::size_t size = 16;
    while (size < wanted) size *= 2;
    TSlots old(size, 0);
    old.swap(FSlots);
    for (std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t i = HashPart(slot) & Mask();
      while (FSlots[i] != 0) i = (i + 1) & Mask();
      FSlots[i] = slot;
    }
  }

  // 0: empty; otherwise the key's hash in the high half and position + 1 in the low half.
  using TSlots = std::vector<std::uint64_t, tvx::TLargeBlockAllocator<std::uint64_t>>;
  TSlots FSlots;
  std::size_t FCount = 0;
};
