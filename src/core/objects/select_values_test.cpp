// Tests of the answer's value list: bounds, views and equality.
#include "core/objects/select_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

// Checks that TSelectValues gives back exactly the texts put in, whether read by index, iterator
// or offset, and that it compares by value boundaries as well as by text. Values lie in one buffer
// without separators, so the noted ends alone tell them apart; the inputs are chosen to strain
// that.
TEST(SelectValues, AnswersEachValueWithinItsBounds) {
  // Empty texts stand first, last and in between, where neighbouring ends are equal. The explicit
  // length 3 keeps the zero byte, at which a plain literal would stop. Lengths count bytes, so the
  // Polish text is longer than its letters.
  const std::vector<std::string> texts = {"", "1", "Zażółć gęślą", "", std::string("a\0b", 3), "12.50", ""};
  TSelectValues values;
  for (const std::string& text : texts) values.push_back(text);
  ASSERT_EQ(values.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(values[i], texts[i]) << i;
    EXPECT_EQ(values.at(i), texts[i]) << i;
    EXPECT_EQ(values.Length(i), texts[i].size()) << i;
    EXPECT_EQ(values.Text().substr(values.Offset(i), values.Length(i)), texts[i]) << i;
  }
  EXPECT_EQ(values.front(), "");
  EXPECT_EQ(values.back(), "");
  std::string all;
  for (const std::string& text : texts) all += text;
  EXPECT_EQ(values.Text(), all) << "one value after another, nothing between them";
  EXPECT_THROW(values.at(texts.size()), std::out_of_range);
  EXPECT_EQ(values.ToStrings(), texts);
  EXPECT_EQ(std::vector<std::string>(values.begin(), values.end()), texts);
  EXPECT_EQ(std::count(values.begin(), values.end(), ""), 3);
  EXPECT_EQ(values.end() - values.begin(), static_cast<std::ptrdiff_t>(texts.size()));

  values.clear();
  EXPECT_TRUE(values.empty());
  EXPECT_THROW(values.at(0), std::out_of_range);
  EXPECT_EQ(values.begin(), values.end());
}

TEST(SelectValues, AppendsEveryKindOfText) {
  TSelectValues values;
  values.reserve(1, 1);
  values.emplace_back("lit");
  // A count and a character cannot form a view, so this goes through a temporary string.
  values.emplace_back(3, 'x');
  values.emplace_back(std::string("owned"));
  values.push_back(std::string_view("viewed"));
  // A value read from the list itself, appended while the buffer grows.
  for (int i = 0; i < 40; ++i) values.push_back(values[2]);
  // Four values and 40 copies of "owned". Each copy is read from the buffer being appended to,
  // which grows from a reserve of 1 to 217 bytes and so moves on the way.
  ASSERT_EQ(values.size(), 44u);
  EXPECT_EQ(values[0], "lit");
  EXPECT_EQ(values[1], "xxx");
  EXPECT_EQ(values[3], "viewed");
  EXPECT_EQ(values[43], "owned");
}

TEST(SelectValues, EqualOnlyForTheSameValuesInTheSameOrder) {
  struct TCase {
    TSelectValues A, B;
    bool Equal;
  };
  // {"ab", "c"} ends at 2 and 3, {"a", "bc"} at 1 and 3, both over "abc". With {""} against {}
  // both buffers are empty and only the number of ends differs.
  const TCase cases[] = {
      {{"ab", "c"}, {"ab", "c"}, true},
      {{}, {}, true},
      {{"ab", "c"}, {"a", "bc"}, false}, // one buffer, split elsewhere
      {{""}, {}, false},
      {{"", ""}, {""}, false},
      {{"a", "b"}, {"b", "a"}, false},
      {{"a"}, {"A"}, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(c.A == c.B, c.Equal) << c.A.Text() << " / " << c.B.Text();
    EXPECT_EQ(c.A == c.B.ToStrings(), c.Equal) << c.A.Text() << " / " << c.B.Text();
    // The list of texts on the left works through the reversed form of operator== that C++20
    // supplies.
    EXPECT_EQ(c.B.ToStrings() == c.A, c.Equal) << c.A.Text() << " / " << c.B.Text();
  }
  const std::vector<std::string> texts = {"4", "1", "Dziękujemy"};
  const TSelectValues copied = texts;
  EXPECT_EQ(copied, texts);
  EXPECT_EQ(TSelectValues(copied), copied);
}
