// The CSV lists over the test company's two months, one row per line, compared byte for byte with
// their recorded results (TVX_UPDATE_GOLDEN=1 records them anew).
#include "basics/date_time.h"
#include "basics/testing/read_file.h"
#include "basics/whole_file.h"
#include "queries/select_executor.h"
#include "queries/testing/company_builder.h"
#include "queries/testing/select_test_store.h"
#include "storage/db_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using tvx::queries::testing::SelectTest;

class CsvGoldenTest : public SelectTest {
protected:
  void SetUp() override {
    // The parts' defaults that are today's date (payment terms, VAT dates) stay the same.
    SetClock([] { return EncodeDate(2024, 4, 2) + 0.5; });
    SelectTest::SetUp();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  void TearDown() override {
    SelectTest::TearDown();
    ResetClock();
  }
};

// A value with its tabs, line breaks and backslashes written as escapes, so that a row is a line.
std::string Escaped(const std::string& value) {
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

} // namespace
