// Tests: stored currencies.
#include "features/currencies/rules/testing/currency_store.h"

#include "core/data/currency.h"
#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/request_actions.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <gtest/gtest.h>

namespace tvx::currencies::testing {

using Qmdataspace::TCurrency;

namespace {
// Gives tests a fresh store of currencies behind the in-process server, without any exchange-rate
// downloads. The helpers insert, find and delete directly in the currency container, while the
// built-in table is restored by a request to the server. They work on stored objects and do not
// reload the cached currency list.
Dbstorage::TGlobalContainer& Currencies() { return *Dbstorage::DBStorage().ContainerByType(otCurrency); }
} // namespace

void CurrencyStoreTest::SetUp() {
  // The base is set up first, then the program's handlers are installed for requests such as the
  // restore of the built-in table.
  SelectTest::SetUp();
  Network::TDBServer::InstallProgramHandlers();
}

uint32_t CurrencyStoreTest::StoreCurrency(const TCurrencyPlan& plan) {
  TCurrency currency;
  currency.Iso.SetValue(plan.Iso);
  currency.NamePl.SetValue(plan.Name);
  currency.NameEn.SetValue(plan.Name);
  currency.NbpTable.SetValue(plan.Table);
  currency.CurrentRate.SetValue(plan.Rate);
  currency.Denominator.SetValue(plan.Denominator);
  Dbstorage::DBStorage().Insert(currency);
  // Read after Insert, so the caller gets the id of the stored currency.
  return currency.Id();
}

void CurrencyStoreTest::DeleteCurrency(uint32_t id) { Currencies().Delete(Currencies().FindById(id)); }

void CurrencyStoreTest::StoreCurrenciesWithGap() {
  StoreCurrency({"PLN", "złoty polski", "", 1.0, 1});
  StoreCurrency({"EUR", "euro", "A", 4.2, 1});
  StoreCurrency({"USD", "dolar amerykański", "A", 3.6, 1});
  StoreCurrency({"CHF", "frank szwajcarski", "A", 3.7, 1});
  StoreCurrency({"HUF", "forint", "A", 1.33, 100});
  // Removes USD and CHF, the third and fourth stored. HUF keeps id 5, so the highest id exceeds
  // the count of three.
  DeleteCurrency(3);
  DeleteCurrency(4);
}

// Null when the id gives no object or one that is not a currency.
TCurrency* CurrencyStoreTest::Stored(uint32_t id) { return dynamic_cast<TCurrency*>(Currencies().FindById(id)); }

TCurrency* CurrencyStoreTest::StoredByCode(const std::string& iso) {
  // Goes through the container by position, not by id, so gaps left by deletions do not matter;
  // the first match wins.
  for (uint32_t i = 0; i < Currencies().Count(); ++i)
    if (auto* c = dynamic_cast<TCurrency*>(Currencies().GetObject(i)); c && c->Iso.Value() == iso) return c;
  return nullptr;
}

void CurrencyStoreTest::RestoreBuiltInCurrencies() {
  // A failed ASSERT_EQ ends this helper but not the test that called it.
  ASSERT_EQ(tvx::network::testing::AskExtended(eaRestoreCurrencies), "OK");
}

} // namespace tvx::currencies::testing
