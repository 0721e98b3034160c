// Tests of the table lists and the choice of a table for a date.
#include "core/rates/table_list.h"

#include "core/basics/testing/read_file.h"

#include <gtest/gtest.h>

namespace tvx::rates {
namespace {

using tvx::testing::ReadFixture;

std::vector<std::string> RealList() { return ParseTableList(ReadFixture("dir.txt")); }

TEST(TableList, DatesConvertBothWays) {
  EXPECT_EQ(DateFromYmd(1899, 12, 30), 0.0);
  EXPECT_EQ(DateFromYmd(2019, 1, 2), 43467.0);
  const TYmd ymd = YmdFromDate(43467.75);
  EXPECT_EQ(ymd.year, 2019);
  EXPECT_EQ(ymd.month, 1);
  EXPECT_EQ(ymd.day, 2);
  EXPECT_TRUE(IsValidYmd(2020, 2, 29));
  EXPECT_FALSE(IsValidYmd(2019, 2, 29));
}

TEST(TableList, AcceptsOnlyTheBanksNaming) {
  struct TCase {
    std::string_view name;
    bool valid;
  };
  const TCase cases[] = {
      {"a246z171220", true},   {"b051z171220", true},  {"c001z190102", true},  {"h080z190424", true},
      {"a246z171320", false}, // month 13
      {"a246z170230", false}, // 30 February
      {"a246y171220", false},  {"d246z171220", false}, {"a24az171220", false}, {"a246z17122", false},
      {"a246z1712200", false}, {"../../etc/p", false}, {"a246z17122?", false}, {"", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(IsTableName(c.name), c.valid) << c.name;
}

TEST(TableList, ReadsTheRealListAndSkipsMalformedLines) {
  EXPECT_EQ(RealList().size(), 257u); // every line of the recorded list
  const std::vector<std::string> names =
      ParseTableList("\xEF\xBB\xBF"
                     "A001Z190102\r\n\r\nb001z190102 \nrubbish\na002z19010x\na099z191399\n"
                     "a002z190103/../x\nh001z190102");
  EXPECT_EQ(names, (std::vector<std::string>{"a001z190102", "b001z190102", "h001z190102"}));
}

TEST(TableList, ChoosesTheNewestTableNotAfterTheDate) {
  const std::vector<std::string> names = RealList();
  struct TCase {
    const char* what;
    char kind;
    double date;
    std::optional<std::string> expected;
  };
  const TCase cases[] = {
      {"first working day of the year", 'a', DateFromYmd(2019, 1, 2), "a001z190102"},
      {"later on the same day", 'a', DateFromYmd(2019, 1, 2) + 0.9, "a001z190102"},
      {"Saturday", 'a', DateFromYmd(2019, 1, 5), "a003z190104"},
      {"Sunday", 'a', DateFromYmd(2019, 1, 6) + 0.5, "a003z190104"},
      {"Easter Monday", 'a', DateFromYmd(2019, 4, 22), "a078z190419"},
      {"weekly table B", 'b', DateFromYmd(2019, 1, 8), "b001z190102"},
      {"table B on its day", 'b', DateFromYmd(2019, 1, 9), "b002z190109"},
      {"before the list's first table", 'a', DateFromYmd(2019, 1, 1), std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(ChooseTable(names, c.kind, c.date), c.expected) << c.what;
}

} // namespace
} // namespace tvx::rates
