// The flat position table: positions found by their keys through growth, erases that move
// colliding entries back, replacements and clearing.
#include "core/basics/position_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Positions in a list of keys, found through a TPositionTable; the hashes are made to collide a
// lot (61 distinct ones), so that erasing moves entries across each other's probes.
struct TKeyedList {
  std::vector<std::uint32_t> Keys;
  TPositionTable Table;
  static std::uint32_t Hash(std::uint32_t key) { return key % 61 * 0x9E3779B1u; }
  std::uint32_t Find(std::uint32_t key) const {
    return Table.Find(Hash(key), [&](std::uint32_t at) { return Keys[at] == key; });
  }
  void Add(std::uint32_t key) {
    Table.Insert(Hash(key), static_cast<std::uint32_t>(Keys.size()));
    Keys.push_back(key);
  }
  void Erase(std::uint32_t key) {
    const std::uint32_t at = Find(key);
    if (at != TPositionTable::kAbsent) Table.Erase(Hash(key), at);
  }
};

} // namespace

TEST(PositionTable, FindsEveryKeyAfterGrowthErasesAndReplacements) {
  TKeyedList list;
  EXPECT_EQ(list.Find(1), TPositionTable::kAbsent) << "an empty table";
  list.Erase(1);
  for (std::uint32_t key = 0; key < 3000; ++key) list.Add(key * 3);
  for (std::uint32_t key = 0; key < 3000; ++key) ASSERT_EQ(list.Find(key * 3), key) << key;
  EXPECT_EQ(list.Find(1), TPositionTable::kAbsent);
  // Every odd key goes, the last first.
  for (std::uint32_t key = 2999; key < 3000; key = key >= 2 ? key - 2 : 3000) list.Erase(key * 3);
  list.Erase(1);
  EXPECT_EQ(list.Table.Count(), 1500u);
  for (std::uint32_t key = 0; key < 3000; ++key)
    ASSERT_EQ(list.Find(key * 3), key % 2 == 0 ? key : TPositionTable::kAbsent) << key;
  // A position is replaced under its key; a position not entered is not.
  list.Table.Replace(TKeyedList::Hash(0), 0, 2);
  list.Table.Replace(TKeyedList::Hash(3), 1, 0);
  EXPECT_EQ(list.Table.Find(TKeyedList::Hash(0), [](std::uint32_t at) { return at == 2; }), 2u);
  EXPECT_EQ(list.Find(3), TPositionTable::kAbsent);
  list.Table.Clear();
  EXPECT_EQ(list.Find(6), TPositionTable::kAbsent);
  EXPECT_EQ(list.Table.Count(), 0u);
}
