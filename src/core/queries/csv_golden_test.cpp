// The CSV lists over the test company's two months, one row per line, compared byte for byte with
// their recorded results (TVX_UPDATE_GOLDEN=1 records them anew).
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/whole_file.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using tvx::queries::testing::SelectTest;

class CsvGoldenTest : public SelectTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // The parts' defaults that are today's date (payment terms, VAT dates) stay the same.
    FClock.emplace(kClockPort, [] { return EncodeDate(2024, 4, 2) + 0.5; });
    SelectTest::SetUp();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  void TearDown() override {
    SelectTest::TearDown();
    FClock.reset();
  }
};

// A value with its tabs, line breaks and backslashes written as escapes, so that a row is a line.
std::string Escaped(std::string_view value) {
  std::string text;
  for (char c : value) {
    switch (c) {
    case '\\': text += "\\\\"; break;
    case '\t': text += "\\t"; break;
    case '\r': text += "\\r"; break;
    case '\n': text += "\\n"; break;
    default: text += c;
    }
  }
  return text;
}

// The column ids on the first line, then one line per row.
std::string ResultText(const TSelectRequest& request) {
  auto line = [](auto first, auto last) {
    std::string text;
    for (auto it = first; it != last; ++it) text += (it == first ? "" : "\t") + Escaped(*it);
    return text + "\n";
  };
  std::string text = line(request.ColumnIds.begin(), request.ColumnIds.end());
  const std::size_t n = request.ColumnIds.size();
  for (std::size_t v = 0; n && v + n <= request.Values.size(); v += n)
    text += line(request.Values.begin() + static_cast<std::ptrdiff_t>(v),
                 request.Values.begin() + static_cast<std::ptrdiff_t>(v + n));
  return text;
}

TEST_F(CsvGoldenTest, EveryLineOfTheTwoMonthsIsWrittenAsRecorded) {
  const bool update = std::getenv("TVX_UPDATE_GOLDEN") != nullptr;
  for (uint32_t selectId : {46u, 50u, 51u, 52u, 53u, 55u, 88u, 89u}) {
    const std::string name = "csv_select_" + std::to_string(selectId) + ".txt";
    const std::string text = ResultText(Select(selectId, {"2024-02-01", "2024-03-31", "1"}));
    if (update) WriteWholeFile(tvx::testing::TestDataPath(name), text, 0644);
    EXPECT_EQ(text, tvx::testing::ReadFixture(name)) << name;
  }
}

// A select asked for some of its columns answers those, in its own order, with the values the
// whole select gives them; asked for none of its columns it keeps its first, row for row.
TEST_F(CsvGoldenTest, ColumnsAskedForAreThoseOfTheWholeSelect) {
  const std::vector<std::string> period{"2024-02-01", "2024-03-31", "1"};
  for (uint32_t selectId : {18u, 19u, 46u, 52u, 53u, 54u, 62u, 70u, 88u, 91u, 94u}) {
    const TSelectRequest whole = Select(selectId, period);
    const std::size_t n = whole.ColumnIds.size();
    ASSERT_GT(n, 2u) << selectId;
    // Every second column, asked for from the last to the first, and an id no select has.
    std::vector<std::size_t> kept;
    TSelectRequest part;
    part.SelectId = selectId;
    part.Params = period;
    part.OnlyColumns.push_back(65000);
    for (std::size_t c = n; c-- > 0;)
      if (c % 2 == 1) part.OnlyColumns.push_back(static_cast<uint32_t>(std::stoul(whole.ColumnIds[c])));
    for (std::size_t c = 0; c < n; ++c)
      if (c % 2 == 1) kept.push_back(c);
    Dbstorage::DBStorage().ExecuteSelect(part);
    TSelectRequest expected;
    for (std::size_t c : kept) {
      expected.ColumnIds.push_back(whole.ColumnIds[c]);
      expected.ColumnTypes.push_back(whole.ColumnTypes[c]);
      expected.Captions.push_back(whole.Captions[c]);
    }
    for (std::size_t v = 0; v < whole.Values.size(); v += n)
      for (std::size_t c : kept) expected.Values.push_back(whole.Values[v + c]);
    EXPECT_EQ(part.ColumnIds, expected.ColumnIds) << selectId;
    EXPECT_EQ(part.ColumnTypes, expected.ColumnTypes) << selectId;
    EXPECT_EQ(part.Captions, expected.Captions) << selectId;
    EXPECT_EQ(part.Values, expected.Values) << selectId;

    TSelectRequest none;
    none.SelectId = selectId;
    none.Params = period;
    none.OnlyColumns = {65000};
    Dbstorage::DBStorage().ExecuteSelect(none);
    ASSERT_EQ(none.ColumnIds, std::vector<std::string>{whole.ColumnIds[0]}) << selectId;
    EXPECT_EQ(none.Values.size(), whole.Values.size() / n) << selectId;
  }
}

} // namespace
