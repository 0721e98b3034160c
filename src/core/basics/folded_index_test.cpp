// The flat name index: names found without regard to the case of A-Z, the first position of a
// name kept, and every name still found after the table has grown many times.
#include "core/basics/folded_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives TFoldedIndex the way a caller does, with the names kept in a list outside the index.
// Names passes itself as the callback that turns a position back into a name. Add offers the next
// free position and appends the name only when the index takes it, so a repeated name leaves the
// list and its positions unchanged.
struct Names {
  std::vector<std::string> List;
  TFoldedIndex Index;
  std::uint32_t Add(const std::string& name) {
    const std::uint32_t at = Index.Insert(name, static_cast<std::uint32_t>(List.size()), *this);
    if (at == List.size()) List.push_back(name);
    return at;
  }
  std::uint32_t Find(std::string_view name) const { return Index.Find(name, *this); }
  std::string_view operator()(std::uint32_t i) const { return List[i]; }
};

TEST(FoldedIndex, FindsNamesWhateverTheCaseOfAsciiLettersAndKeepsTheFirst) {
  Names names;
  EXPECT_EQ(names.Find("x"), TFoldedIndex::kAbsent) << "an empty index";
  EXPECT_EQ(names.Add("Query"), 0u);
  EXPECT_EQ(names.Add("action"), 1u);
  EXPECT_EQ(names.Add("QUERY"), 0u) << "a name already indexed keeps its first position";
  EXPECT_EQ(names.Add(""), 2u);
  EXPECT_EQ(names.Add("Łódź"), 3u);
  struct Case {
    const char* Name;
    std::uint32_t Expected;
  };
  // Only A-Z is folded, so the Polish capital and small letters stay different names. A shorter
  // name and one with a trailing space must miss too.
  for (const Case c : {Case{"query", 0}, Case{"QuErY", 0}, Case{"ACTION", 1}, Case{"", 2}, Case{"Łódź", 3},
                       Case{"łódź", TFoldedIndex::kAbsent}, Case{"quer", TFoldedIndex::kAbsent},
                       Case{"query ", TFoldedIndex::kAbsent}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(names.Find(c.Name), c.Expected);
  }
  // Five names were added, but QUERY shares the entry of Query.
  EXPECT_EQ(names.Index.Count(), 4u);
}

TEST(FoldedIndex, EveryNameIsFoundAfterTheTableGrew) {
  Names names;
  // An answer equal to i shows that no new name was taken for an earlier one while the table grew.
  for (int i = 0; i < 50000; ++i) ASSERT_EQ(names.Add("Key" + std::to_string(i)), static_cast<std::uint32_t>(i));
  for (int i = 0; i < 50000; ++i) ASSERT_EQ(names.Find("KEY" + std::to_string(i)), static_cast<std::uint32_t>(i));
  EXPECT_EQ(names.Find("key50000"), TFoldedIndex::kAbsent);
  // Clears the index alone. The list still holds its names, so the miss below comes from the
  // index.
  names.Index.Clear();
  EXPECT_EQ(names.Find("key1"), TFoldedIndex::kAbsent);
}

} // namespace
