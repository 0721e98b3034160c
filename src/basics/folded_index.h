// A flat hash index of names without regard to the case of A-Z: positions of the first entry of
// each name in a list the caller keeps. Open addressing over one array of slots, so that a large
// list costs one allocation and lookups stay within a few cache lines.
#pragma once

#include "basics/ascii_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TFoldedIndex {
public:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  void Reserve(std::size_t count) {
    if (count * 2 > FSlots.size()) Resize(count * 2);
  }
  std::size_t Count() const { return FCount; }

  // The position indexed for `name`, kAbsent when none; nameAt(position) gives the name the
  // caller holds at a position.
  template <class NameAt>
  std::uint32_t Find(std::string_view name, NameAt&& nameAt) const {
    if (FSlots.empty()) return kAbsent;
    const std::uint32_t hash = HashOf(name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const std::uint64_t slot = FSlots[i];
      if (slot == 0) return kAbsent;
      const std::uint32_t position = PositionOf(slot);
      if (HashPart(slot) == hash && SameAsciiText(nameAt(position), name)) return position;
    }
  }

  // Indexes `position` for `name` unless the name is indexed already; the position indexed.
  template <class NameAt>
  std::uint32_t Insert(std::string_view name, std::uint32_t position, NameAt&& nameAt) {
    if ((FCount + 1) * 2 > FSlots.size()) Resize(FSlots.empty() ? 16 : FSlots.size() * 2);
    const std::uint32_t hash = HashOf(name);
    std::size_t i = hash & Mask();
    for (;; i = (i + 1) & Mask()) {
      const std::uint64_t slot = FSlots[i];
      if (slot == 0) break;
      const std::uint32_t held = PositionOf(slot);
      if (HashPart(slot) == hash && SameAsciiText(nameAt(held), name)) return held;
    }
    FSlots[i] = (std::uint64_t{hash} << 32) | (std::uint64_t{position} + 1);
    ++FCount;
    return position;
  }

private:
  // FNV-1a over the folded bytes.
  static std::uint32_t HashOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<unsigned char>(LowerAsciiChar(c));
      hash *= 16777619u;
    }
    return hash;
  }
  static std::uint32_t HashPart(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
  static std::uint32_t PositionOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }
  std::size_t Mask() const { return FSlots.size() - 1; }

  // A power of two at least `wanted`; the slots placed again by their kept hashes.
  void Resize(std::size_t wanted) {
    std::size_t size = 16;
    while (size < wanted) size *= 2;
    std::vector<std::uint64_t> old(size, 0);
    old.swap(FSlots);
    for (std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t i = HashPart(slot) & Mask();
      while (FSlots[i] != 0) i = (i + 1) & Mask();
      FSlots[i] = slot;
    }
  }

  // 0: empty; otherwise the name's hash in the high half and position + 1 in the low half.
  std::vector<std::uint64_t> FSlots;
  std::size_t FCount = 0;
};
