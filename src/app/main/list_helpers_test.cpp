// The currency ISO dictionary built once from the currencies select, and the centring of the
// check box in a list cell.
#include "app/main/list_helpers.h"

#include "data/cached_tables.h"
#include "gui/kit/core/testing/recording_server.h"
#include "gui/kit/smartlist/smart_list_values.h"
#include "objects/select_request.h"

#include <gtest/gtest.h>

namespace {

// Answers the currencies select with the rows it is given and counts the selects.
class TCurrencyRows : public tvx::kit::testing::TRecordingServer {
public:
  void DirectSelect(TSelectRequest& request) override {
    if (request.SelectId != Qmdataspace::kCurrenciesSelect) return;
    ++Selects;
    request.ColumnIds = {"321", "326"};
    request.ColumnTypes = {"1", "4"};
    request.Captions = {"id", "iso"};
    request.Values = Rows;
  }
  std::vector<std::string> Rows;
  int Selects = 0;
};

TEST(CurrencyIsoDictionary, IsBuiltOnceAndReloadedOnlyWhenBuilt) {
  ResetCurrencyIsoDictionary();
  TCurrencyRows server;
  server.Rows = {"1", "PLN", "3", "EUR"};
  ReloadCurrencyIsoDictionary();
  EXPECT_EQ(server.Selects, 0) << "nothing to reload yet";
  TSmartListDictionary& first = CurrencyIsoDictionary();
  ASSERT_EQ(first.Count(), 2);
  EXPECT_EQ(first.Captions(first.IndexOf(3)), "EUR");
  EXPECT_EQ(first.Captions(first.IndexOf(1)), "PLN");
  server.Rows = {"7", "USD"};
  EXPECT_EQ(CurrencyIsoDictionary().Count(), 2);
  EXPECT_EQ(server.Selects, 1);
  ReloadCurrencyIsoDictionary();
  ASSERT_EQ(CurrencyIsoDictionary().Count(), 1);
  EXPECT_EQ(CurrencyIsoDictionary().Ids(0), 7);
  ResetCurrencyIsoDictionary();
}

TEST(CenteredCheckBox, CentresASmallerImageAndKeepsTheCornerOtherwise) {
  const int w = 14;
  const int h = 14;
  struct Case {
    int left, top, right, bottom, x, y;
  };
  const Case cases[] = {
      {10, 20, 10 + w + 9, 20 + h + 5, 10 + 5, 20 + 3}, // odd room halves downwards
      {10, 20, 10 + w - 1, 20 + h - 1, 10, 20},         // exactly the image
      {10, 20, 12, 22, 10, 20},                         // smaller than the image
  };
  for (const Case& c : cases) {
    const TCheckPlace place = CenteredCheckPlace(c.left, c.top, c.right, c.bottom, w, h);
    EXPECT_EQ(place.Left, c.x) << c.right;
    EXPECT_EQ(place.Top, c.y) << c.bottom;
  }
}

} // namespace
