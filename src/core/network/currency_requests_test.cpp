// Tests of the currency table's restore and of the rate update against a loopback server serving
// the national bank's tables of 2017-12-20.
#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/data/basic_document.h"
#include "core/data/currency.h"
#include "core/network/testing/business_server_test.h"
#include "core/rates/exchange_rates.h"
#include "core/rates/testing/loopback_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace Qmdataspace;
using tvx::testing::ReadFixture;

namespace {

// Drives the restore and rate update requests through Ask on a test store, then checks the
// currency rows they leave. SetUp drops downloaded rate tables, points the rates settings at the
// loopback server, fixes the clock and installs a reporter that collects failures. Settings and
// rate tables live outside the fixture, so they are cleared before and after each test. The tests
// restore first, because ids and codes such as EUR at 11 exist only once the built-in currencies
// are loaded.
class CurrencyRequests : public tvx::network::testing::TBusinessServerTest {
protected:
  std::optional<tvx::TScopedPort<TRatesFailureReporter>> Reporter;
  void SetUp() override {
    TBusinessServerTest::SetUp();
    ResetRatesSettings();
    CER_DeleteAllTables();
    RatesSettings().BaseUrl = Server.BaseUrl();
    RatesSettings().TransferTimeout = std::chrono::seconds(5);
    // The clock stands at 2017-12-21 09:36 (0.4 of a day), one day after the served tables were
    // published.
    RatesSettings().Clock = [] { return EncodeDate(2017, 12, 21) + 0.4; };
    Reporter.emplace(Network::kRatesFailureReporterPort,
                     [this](const TRatesUpdateFailure& f) { Failures.push_back(f); });
  }
  void TearDown() override {
    // The reporter's callback writes to Failures, which is declared later and so destroyed
    // earlier; releasing it here keeps the callback from outliving the vector.
    Reporter.reset();
    CER_DeleteAllTables();
    ResetRatesSettings();
    TBusinessServerTest::TearDown();
  }
  // Serves the directory lists and both tables they lead to. A test can serve another body under
  // one of these names afterwards, as the refused table's test does.
  void Serve2017() {
    Server.Serve("dir.txt", ReadFixture("conv_dir2017.txt"));
    Server.Serve("dir2016.txt", ReadFixture("conv_dir2016.txt"));
    Server.Serve("a246z171220.xml", ReadFixture("a246z171220.xml"));
    Server.Serve("b051z171220.xml", ReadFixture("b051z171220.xml"));
  }
  static Dbstorage::TGlobalContainer& Currencies() { return *Store().ContainerByType(otCurrency); }
  // Compares the stored code exactly, without the trimming and upper-casing the restore applies,
  // so a row holding " eur " is not found as "EUR".
  static TCurrency* ByCode(const std::string& code) {
    for (uint32_t i = 0; i < Currencies().Count(); ++i)
      if (auto* currency = dynamic_cast<TCurrency*>(Currencies().GetObject(i)); currency->Iso.Value() == code)
        return currency;
    return nullptr;
  }
  static TCurrency* ById(uint32_t id) { return dynamic_cast<TCurrency*>(Currencies().FindById(id)); }
  // Returns the id, read after the insert, rather than a pointer: a restore may delete the row,
  // and ById then shows that as null.
  static uint32_t AddCurrency(const std::string& code, double rate = 1) {
    auto currency = std::make_unique<TCurrency>();
    currency->Iso.SetValue(code);
    currency->NamePl.SetValue("own " + code);
    currency->CurrentRate.SetValue(rate);
    Store().Insert(*currency);
    return currency->Id();
  }
  static void StoreDocumentData(uint32_t currency, uint32_t recalcCurrency) {
    TBasicDocumentData data;
    data.BaseCurrency.SetValue(currency);
    data.RecalcCurrency.SetValue(recalcCurrency);
    Store().Insert(data);
  }
  static std::string UpdateRates(const std::string& date) { return Ask(eaUpdateExchangeRates, {{"ratesdate", date}}); }

  tvx::rates::testing::TLoopbackHttpServer Server;
  std::vector<TRatesUpdateFailure> Failures;
};

} // namespace

TEST_F(CurrencyRequests, RestoreOfAnEmptyTableNumbersTheBuiltInCurrencies) {
  EXPECT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  ASSERT_EQ(Currencies().Count(), 150u);
  EXPECT_EQ(ById(1)->Iso.Value(), "PLN");
  EXPECT_EQ(ById(1)->Denominator.Value(), 1u);
  EXPECT_DOUBLE_EQ(ById(1)->CurrentRate.Value(), 1.0);
  EXPECT_EQ(ById(11)->Iso.Value(), "EUR");
  EXPECT_EQ(ById(150)->Iso.Value(), "ZWR");
}

TEST_F(CurrencyRequests, RestoreKeepsTheIdsDocumentsName) {
  ASSERT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  // EUR at 11 named by an invoice, changed by the user; two currencies of the user's own.
  ByCode("EUR")->NameEn.SetValue("Euro (old)");
  ByCode("EUR")->CurrentRate.SetValue(4.5);
  // This edit comes last because ByCode no longer finds the row afterwards. The restore still
  // matches it, as its key for " eur " is "EUR".
  ByCode("EUR")->Iso.SetValue(" eur ");
  const uint32_t used = AddCurrency("XYZ", 2);
  const uint32_t unused = AddCurrency("ABC");
  Currencies().Delete(ByCode("USD"));
  StoreDocumentData(11, 0);
  // XYZ is named only as a recalculation currency, which must protect it as a base currency would.
  StoreDocumentData(1, used);

  EXPECT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  TCurrency* euro = ById(11);
  ASSERT_NE(euro, nullptr);
  EXPECT_EQ(euro->Iso.Value(), "EUR");
  EXPECT_EQ(euro->NameEn.Value(), "Euro");
  EXPECT_EQ(euro->Sign.Value(), "€");
  EXPECT_DOUBLE_EQ(euro->CurrentRate.Value(), 1.0);
  ASSERT_NE(ById(used), nullptr) << "an own currency a document names stays";
  EXPECT_DOUBLE_EQ(ById(used)->CurrentRate.Value(), 2.0);
  EXPECT_EQ(ById(unused), nullptr) << "an unused own currency goes";
  ASSERT_NE(ByCode("USD"), nullptr) << "a missing built-in currency is added";
  // USD comes back as a new row with a fresh id, above even that of the ABC row just deleted.
  EXPECT_GT(ByCode("USD")->Id(), unused);
  // 150 built-in plus 2 own less USD makes 151; the restore drops ABC and adds USD, so 151 remain.
  EXPECT_EQ(Currencies().Count(), 151u);
  EXPECT_EQ(ById(1)->Iso.Value(), "PLN");
}

TEST_F(CurrencyRequests, RatesOfTablesAAndBWithTheirPublicationDate) {
  ASSERT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  Serve2017();
  // A currency listed in neither table keeps its values, as the home currency does.
  const uint32_t own = AddCurrency("XYZ", 2);
  // The restore and the insert leave noted changes of their own; clearing them means an id found
  // later was noted by the update.
  Currencies().ForgetPending();
  const uint64_t stamp = Currencies().ChangeStamp();
  EXPECT_EQ(UpdateRates("2017-12-21"), "OK");
  // Rates set in place are changes all the same: for the caches and for the next save.
  EXPECT_NE(Currencies().ChangeStamp(), stamp);
  const std::vector<uint32_t>& noted = Currencies().PendingIds();
  EXPECT_NE(std::find(noted.begin(), noted.end(), ByCode("EUR")->Id()), noted.end());
  EXPECT_EQ(std::find(noted.begin(), noted.end(), own), noted.end());
  struct TCase {
    const char* code;
    const char* rate;
    // The number of units the rate is quoted for: 1.3394 for 100 HUF is 0.013394 for one.
    uint32_t denominator;
  } cases[] = {{"EUR", "4.1975", 1}, {"HUF", "1.3394", 100}, {"VND", "1.5605", 10000}, {"AED", "0.9644", 1}};
  for (const TCase& c : cases) {
    const TCurrency* currency = ByCode(c.code);
    ASSERT_NE(currency, nullptr) << c.code;
    EXPECT_EQ(FloatToStrDot(currency->CurrentRate.Value(), -1), c.rate) << c.code;
    EXPECT_EQ(currency->Denominator.Value(), c.denominator) << c.code;
    EXPECT_EQ(DateToIsoStr(currency->RateDate.Value()), "2017-12-20") << c.code << ": the tables' date";
  }
  EXPECT_DOUBLE_EQ(ByCode("PLN")->CurrentRate.Value(), 1.0);
  // A row found in neither table is skipped whole, so its date stays unset too.
  EXPECT_EQ(ByCode("PLN")->RateDate.Value(), 0.0);
  EXPECT_DOUBLE_EQ(ById(own)->CurrentRate.Value(), 2.0);
  EXPECT_TRUE(Failures.empty());
}

TEST_F(CurrencyRequests, FailedDownloadChangesNothing) {
  ASSERT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  Server.Serve("dir.txt", ReadFixture("conv_dir2017.txt"));
  Server.Serve("dir2016.txt", ReadFixture("conv_dir2016.txt"));
  // The lists name the tables, which the server does not have.
  EXPECT_EQ(UpdateRates("2017-12-21"), "NO");
  EXPECT_DOUBLE_EQ(ByCode("EUR")->CurrentRate.Value(), 1.0);
  EXPECT_EQ(ByCode("EUR")->RateDate.Value(), 0.0);
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorExceptionNoWnd");
  // Without a date parameter the request fails outright instead of answering NO.
  EXPECT_EQ(Failure(Ask(eaUpdateExchangeRates, {})), "FAIL\r\n7");
}

// A table whose CHF rate is 1e308 changes no stored rate, of CHF nor of the table's other
// currencies, and the refusal names CHF.
TEST_F(CurrencyRequests, ARefusedTableChangesNoStoredRate) {
  ASSERT_EQ(Ask(eaRestoreCurrencies, {}), "OK");
  Serve2017();
  std::string table = ReadFixture("a246z171220.xml");
  const std::string chf = "<kurs_sredni>3,5925</kurs_sredni>";
  // Stops the test if the fixture lacks this rate, since replacing at npos would throw.
  ASSERT_NE(table.find(chf), std::string::npos);
  // 1e308 still fits a double, so the value itself has to be refused, not merely its parsing.
  table.replace(table.find(chf), chf.size(), "<kurs_sredni>1e308</kurs_sredni>");
  Server.Serve("a246z171220.xml", table);
  EXPECT_EQ(UpdateRates("2017-12-21"), "NO");
  // EUR and HUF keep valid rates in the same table, so their unchanged rows show that one bad rate
  // stops the whole update.
  for (const char* code : {"CHF", "EUR", "HUF"}) {
    EXPECT_DOUBLE_EQ(ByCode(code)->CurrentRate.Value(), 1.0) << code;
    EXPECT_EQ(ByCode(code)->RateDate.Value(), 0.0) << code;
  }
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorExceptionNoWnd");
  EXPECT_NE(Failures[0].Argument.find("CHF"), std::string::npos) << Failures[0].Argument;
}
