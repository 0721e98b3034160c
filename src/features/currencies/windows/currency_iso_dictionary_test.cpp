// The currency ISO dictionary built once from the currencies select.
#include "features/currencies/windows/currency_iso_dictionary.h"

#include "core/data/cached_tables.h"
#include "core/network/object_services.h"
#include "core/objects/select_request.h"
#include "core/objects/testing/recording_server.h"
#include "ui/smartlist/smart_list_values.h"

#include <gtest/gtest.h>

using namespace tvx::currencies;

namespace {

// Answers the currencies select with the rows it is given and counts the selects.
class TCurrencyRows : public tvx::objects::testing::TRecordingServer {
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

// The recording server stands for the in-process one for the time of a test; the other tests of
// the currencies find that one again.
class CurrencyIsoCodes : public ::testing::Test {
protected:
  void TearDown() override { Network::InstallObjectServices(); }
};

TEST_F(CurrencyIsoCodes, IsBuiltOnceAndReloadedOnlyWhenBuilt) {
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

} // namespace
