// A flat hash index of names without regard to the case of A-Z: positions of the first entry of
// each name in a list the caller keeps. Open addressing over one array of slots, so that a large
// list costs one allocation and lookups stay within a few cache lines.
#pragma once

#include "core/basics/ascii_text.h"
#include "core/basics/position_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class TFoldedIndex {
public:
  static constexpr std::uint32_t kAbsent = TPositionTable::kAbsent;

  void Clear() { FTable.Clear(); }
  void Reserve(std::size_t count) { FTable.Reserve(count); }
  std::size_t Count() const { return FTable.Count(); }

  // The position indexed for `name`, kAbsent when none; nameAt(position) gives the name the
  // caller holds at a position.
  template <class NameAt>
  std::uint32_t Find(std::string_view name, NameAt&& nameAt) const {
    return FTable.Find(HashOf(name), [&](std::uint32_t position) { return SameAsciiText(nameAt(position), name); });
  }

  // Indexes `position` for `name` unless the name is indexed already; the position indexed.
  template <class NameAt>
  std::uint32_t Insert(std::string_view name, std::uint32_t position, NameAt&& nameAt) {
    return FTable.InsertUnlessFound(HashOf(name), position,
                                    [&](std::uint32_t held) { return SameAsciiText(nameAt(held), name); });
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

  TPositionTable FTable;
};
