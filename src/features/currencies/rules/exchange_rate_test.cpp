// Tests of the exchange-rate dialog's rules against a loopback server serving the national
// bank's tables of 2017-12-20.
#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/data/cached_tables.h"
#include "core/rates/exchange_rates.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/rules/testing/currencies_rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvx::currencies;
using tvx::TPromptKind;

namespace {

// Runs the dialog's rules end to end: a TExchangeRateLogic looks its currency up in the cached
// table, downloads over HTTP from the loopback server and reports through the scripted prompter.
// SetUp fills the store with the built-in currencies and the server with the 2017 lists and
// tables, and For gives a logic ready for one currency. A test that awaits a message scripts it
// with Expect before the call, and the base fixture's TearDown fails if a scripted prompt was not
// shown. Request counts show whether the server was reached at all.
class ExchangeRateDialog : public tvx::currencies::testing::CurrencyRulesTest {
protected:
  void SetUp() override {
    // The base comes first: it resets the rates settings and points them at the loopback server
    // that Serve2017 then fills.
    CurrencyRulesTest::SetUp();
    RestoreBuiltInCurrencies();
    Serve2017();
  }
  TExchangeRateLogic For(const std::string& iso) {
    TExchangeRateLogic logic;
    // The id is found by code, so the tests do not depend on the numbering of the built-in table.
    logic.SetCurrencyId(Qmdataspace::CurrencyIdByIsoCode(iso));
    logic.Prepare();
    return logic;
  }
  bool Asked(const std::string& path) const {
    const std::vector<std::string> asked = RatesServer.Requests();
    return std::any_of(asked.begin(), asked.end(),
                       [&](const std::string& p) { return p.find(path) != std::string::npos; });
  }
  // One day after the tables' date, so a download for it has to fall back to the latest earlier
  // table.
  const TDateTime Dec21 = EncodeDate(2017, 12, 21);
};

} // namespace

// Covers both tables and three denominators. HUF, for example, comes from table A as 1,3394 for
// 100 units, so both the result and the label must carry 100.
TEST_F(ExchangeRateDialog, DownloadsTheRateOfTheCurrencysTableWithItsDateAndDenominator) {
  struct TCase {
    const char* iso;
    const char* rate;
    uint32_t denominator;
    const char* label;
    bool tableA;
  } cases[] = {{"EUR", "4,1975", 1, "PLN : 1 EUR", true},
               {"HUF", "1,3394", 100, "PLN : 100 HUF", true},
               {"VND", "1,5605", 10000, "PLN : 10000 VND", false}};
  for (const TCase& c : cases) {
    // Drops the tables of the previous case, so that each currency has to fetch its own: HUF would
    // otherwise start with the table A loaded for EUR.
    CER_DeleteAllTables();
    TExchangeRateLogic logic = For(c.iso);
    ASSERT_TRUE(logic.CanDownload()) << c.iso;
    // The server's request list grows over the whole test; the count taken here limits the later
    // search to this case's requests.
    const size_t before = RatesServer.Requests().size();
    const std::optional<TDownloadedRate> got = logic.Download(Dec21, Prompter);
    ASSERT_TRUE(got) << c.iso;
    EXPECT_EQ(got->RateText, c.rate) << c.iso;
    EXPECT_EQ(DateToIsoStr(got->TableDate), "2017-12-20") << c.iso << ": the table's date, not the day asked";
    EXPECT_EQ(got->Denominator, c.denominator) << c.iso;
    EXPECT_EQ(logic.CurrentRateLabel(), c.label) << c.iso;
    const std::vector<std::string> asked = RatesServer.Requests();
    const bool fetchedA = std::any_of(asked.begin() + static_cast<long>(before), asked.end(),
                                      [](const std::string& p) { return p.find("a246") != std::string::npos; });
    EXPECT_EQ(fetchedA, c.tableA) << c.iso << ": only the currency's own table is fetched";
  }
}

TEST_F(ExchangeRateDialog, ACodeMissingFromTheTableIsReported) {
  // The currency names table A, so CanDownload holds and the download itself succeeds; the search
  // for the code XYZ is what fails.
  const uint32_t id = StoreCurrency({"XYZ", "własna", "A", 2.0, 1});
  // SetCurrencyId checks the cached table, which must be refreshed before it accepts the id just
  // stored.
  Qmdataspace::ReloadCurrenciesList();
  TExchangeRateLogic logic;
  logic.SetCurrencyId(id);
  logic.Prepare();
  Prompter.Expect(TPromptKind::Error, kExchangeRateSection, "ErrorCurrencyNotFound");
  EXPECT_FALSE(logic.Download(Dec21, Prompter));
}

TEST_F(ExchangeRateDialog, AFailedDownloadAfterAGoodOneShowsTheFailureNotTheOldTable) {
  TExchangeRateLogic logic = For("EUR");
  // Leaves a good table loaded, in which EUR could still be found if Download went on after the
  // failed update.
  ASSERT_TRUE(logic.Download(Dec21, Prompter));
  // The next day's list names a table the server does not have (404).
  RatesServer.Serve("dir.txt", "\xEF\xBB\xBF"
                               "a246z171220\r\nb051z171220\r\na247z171221\r\n");
  Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorExceptionNoWnd");
  EXPECT_FALSE(logic.Download(EncodeDate(2017, 12, 22), Prompter));
  // The exception's text is passed as the message's argument, so the list must not be empty.
  EXPECT_FALSE(Prompter.Shown().back().Args.empty()) << "the layer's text goes with the message";
}

TEST_F(ExchangeRateDialog, DatesBefore2009AreRefusedAndItsFirstDayDownloads) {
  TExchangeRateLogic logic = For("EUR");
  Prompter.Expect(TPromptKind::Error, kExchangeRateSection, "ErrorDateTooEarly");
  EXPECT_FALSE(logic.Download(EncodeDate(2008, 12, 31), Prompter));
  // The date is checked before the update starts, so the refusal costs no request.
  EXPECT_TRUE(RatesServer.Requests().empty());
  // 2009-01-01 goes to the download (the lists of its years name no table).
  RatesServer.Serve("dir2009.txt", "\xEF\xBB\xBF");
  RatesServer.Serve("dir2008.txt", "\xEF\xBB\xBF");
  // With empty lists the failure is that of missing tables, which shows that the first day of 2009
  // got past the date check.
  Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorTablesNotFoundNoWnd");
  EXPECT_FALSE(logic.Download(EncodeDate(2009, 1, 1), Prompter));
  EXPECT_FALSE(RatesServer.Requests().empty());
}

TEST_F(ExchangeRateDialog, SettersIgnoreWhatTheyDoNotTake) {
  TExchangeRateLogic logic;
  logic.SetCurrencyId(11);
  logic.SetRateDate(EncodeDate(2017, 12, 1));
  logic.SetRate(4.5);
  // From here each setter gets values it refuses after one it took, so the checks below prove that
  // the earlier values survive.
  logic.SetRateDate(EncodeDate(1999, 12, 31));
  logic.SetRate(0);
  logic.SetRate(-1);
  logic.SetCurrencyId(0);
  logic.SetCurrencyId(999);
  EXPECT_EQ(logic.FCurrencyId, 11u);
  EXPECT_EQ(DateToIsoStr(logic.FRateDate), "2017-12-01");
  EXPECT_DOUBLE_EQ(logic.FRate, 4.5);
  // The bound itself is accepted; just the days before it are ignored.
  logic.SetRateDate(EncodeDate(2000, 1, 1));
  EXPECT_EQ(DateToIsoStr(logic.FRateDate), "2000-01-01");
}

TEST_F(ExchangeRateDialog, TheHomeCurrencyDownloadsNothing) {
  // PLN is a stored currency without a table, while the second logic keeps id 0 and has no
  // currency. CanDownload is false for both, and Download ends without a prompt.
  TExchangeRateLogic home = For("PLN");
  EXPECT_FALSE(home.CanDownload());
  EXPECT_FALSE(home.Download(Dec21, Prompter));
  TExchangeRateLogic none;
  none.Prepare();
  EXPECT_FALSE(none.CanDownload());
  EXPECT_FALSE(none.Download(Dec21, Prompter));
  EXPECT_TRUE(RatesServer.Requests().empty());
}

TEST_F(ExchangeRateDialog, OkRefusesAnUnusableRateAndKeepsTheCallersValues) {
  TExchangeRateLogic logic = For("EUR");
  logic.SetRate(4.0);
  logic.SetRateDate(EncodeDate(2017, 12, 1));
  // What the rate's field read: none for a text it refuses.
  for (const std::optional<double> rate :
       {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-4.2)}) {
    // One prompt is scripted for each refused rate, as each call to Accept shows its own error.
    Prompter.Expect(TPromptKind::Error, kExchangeRateSection, "ErrorInvalidRate");
    EXPECT_FALSE(logic.Accept(rate, Dec21, Prompter)) << rate.value_or(-1);
  }
  // Checked after all three refusals and before the accepted rate overwrites both fields.
  EXPECT_DOUBLE_EQ(logic.FRate, 4.0);
  EXPECT_EQ(DateToIsoStr(logic.FRateDate), "2017-12-01");
  EXPECT_TRUE(logic.Accept(4.1975, Dec21, Prompter));
  EXPECT_DOUBLE_EQ(logic.FRate, 4.1975);
  EXPECT_EQ(logic.FRateDate, Dec21);
}

TEST_F(ExchangeRateDialog, TakesOnlyIdsOfStoredCurrencies) {
  TExchangeRateLogic logic;
  logic.SetCurrencyId(150);
  EXPECT_EQ(logic.FCurrencyId, 150u);
  // Deleting changes the store alone; the reload after it brings the cached table, which the
  // setter asks, in line.
  tvx::currencies::testing::CurrencyRulesTest::DeleteCurrency(12);
  Qmdataspace::ReloadCurrenciesList();
  logic.SetCurrencyId(12);
  EXPECT_EQ(logic.FCurrencyId, 150u) << "a removed id is ignored";
}
