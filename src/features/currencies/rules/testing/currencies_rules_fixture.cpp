// Tests: the currencies' rules' fixture.
#include "features/currencies/rules/testing/currencies_rules_fixture.h"

#include "core/basics/testing/read_file.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/request_actions.h"
#include "core/rates/exchange_rates.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <chrono>

namespace tvx::currencies::testing {

using Qmdataspace::TCurrency;

namespace {
// Gives the currency tests their whole environment: a fresh store behind the in-process server,
// and a rates layer that talks to a loopback server at a fixed time. The store helpers write to
// the currency container directly, while the built-in table is restored by a request to the
// server. Rates settings and loaded tables are shared by the whole process, so SetUp and TearDown
// both clear them. Tests working with cached currencies must reload the cache themselves after
// StoreCurrency or DeleteCurrency.
Dbstorage::TGlobalContainer& Currencies() { return *Dbstorage::DBStorage().ContainerByType(otCurrency); }
} // namespace

void CurrencyRulesTest::SetUp() {
  SelectTest::SetUp();
  Network::TDBServer::InstallProgramHandlers();
  // The reset comes before the assignments below, which it would otherwise undo.
  ResetRatesSettings();
  CER_DeleteAllTables();
  RatesSettings().BaseUrl = RatesServer.BaseUrl();
  RatesSettings().TransferTimeout = std::chrono::seconds(5);
  // The clock is fixed at 2017-12-21, 0.4 of a day past midnight (09:36), so the results do not
  // depend on the day the tests run.
  RatesSettings().Clock = [] { return EncodeDate(2017, 12, 21) + 0.4; };
  RulesProgram.OnCurrenciesChanged = [this] { ++IsoDictionaryReloads; };
}

void CurrencyRulesTest::TearDown() {
  // A prompt that was scripted but not shown fails the test here, even when its other checks
  // passed.
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  CER_DeleteAllTables();
  ResetRatesSettings();
  SelectTest::TearDown();
}

uint32_t CurrencyRulesTest::StoreCurrency(const TCurrencyPlan& plan) {
  TCurrency currency;
  currency.Iso.SetValue(plan.Iso);
  currency.NamePl.SetValue(plan.Name);
  currency.NameEn.SetValue(plan.Name);
  currency.NbpTable.SetValue(plan.Table);
  currency.CurrentRate.SetValue(plan.Rate);
  currency.Denominator.SetValue(plan.Denominator);
  Dbstorage::DBStorage().Insert(currency);
  // The id is read after Insert, which gives the object its place in the store.
  return currency.Id();
}

void CurrencyRulesTest::DeleteCurrency(uint32_t id) { Currencies().Delete(Currencies().FindById(id)); }

void CurrencyRulesTest::StoreCurrenciesWithGap() {
  StoreCurrency({"PLN", "złoty polski", "", 1.0, 1});
  StoreCurrency({"EUR", "euro", "A", 4.2, 1});
  StoreCurrency({"USD", "dolar amerykański", "A", 3.6, 1});
  StoreCurrency({"CHF", "frank szwajcarski", "A", 3.7, 1});
  StoreCurrency({"HUF", "forint", "A", 1.33, 100});
  // Ids follow the order of storing, so 3 is USD and 4 is CHF; HUF keeps id 5 although three
  // currencies remain.
  DeleteCurrency(3);
  DeleteCurrency(4);
}

// The cast gives null when the container returns no object or one of another type.
TCurrency* CurrencyRulesTest::Stored(uint32_t id) { return dynamic_cast<TCurrency*>(Currencies().FindById(id)); }

TCurrency* CurrencyRulesTest::StoredByCode(const std::string& iso) {
  for (uint32_t i = 0; i < Currencies().Count(); ++i)
    if (auto* c = dynamic_cast<TCurrency*>(Currencies().GetObject(i)); c && c->Iso.Value() == iso) return c;
  return nullptr;
}

void CurrencyRulesTest::RestoreBuiltInCurrencies() {
  // ASSERT_EQ leaves just this helper on failure; the calling test goes on.
  ASSERT_EQ(tvx::network::testing::AskExtended(eaRestoreCurrencies), "OK");
}

void CurrencyRulesTest::Serve2017() {
  using tvx::testing::ReadFixture;
  // With the clock in 2017 the current list is dir.txt, while the year before has its own named
  // list.
  RatesServer.Serve("dir.txt", ReadFixture("conv_dir2017.txt"));
  RatesServer.Serve("dir2016.txt", ReadFixture("conv_dir2016.txt"));
  RatesServer.Serve("a246z171220.xml", ReadFixture("a246z171220.xml"));
  RatesServer.Serve("b051z171220.xml", ReadFixture("b051z171220.xml"));
}

} // namespace tvx::currencies::testing
