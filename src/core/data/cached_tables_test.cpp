// Tests of the currency record and the cached currency and interest-rate tables: filling,
// lookups, reloading in place, and failed fills.
#include "core/data/cached_tables.h"

#include "core/data/directory_items.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_server.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Qmdataspace {
namespace {

using Dbstorage::DBStorage;

// A server whose selects fail; the rest goes to the server it stands in front of.
class TFailingSelects : public TObjectServer {
public:
  // The inner server is held by reference and must outlive this object.
  explicit TFailingSelects(TObjectServer& inner) : FInner(inner) {}
  uint32_t DirectInsert(TBasicDataObject& o, const TDuplicatePolicy* p, const void* d) override {
    return FInner.DirectInsert(o, p, d);
  }
  void DirectUpdate(TBasicDataObject& o, const TDuplicatePolicy* p) override { FInner.DirectUpdate(o, p); }
  void DirectRetrieve(TBasicDataObject& o) override { FInner.DirectRetrieve(o); }
  // The cached tables are filled through selects, so this one throwing call is enough to make a
  // fill fail while inserts and retrieves still work.
  void DirectSelect(TSelectRequest&) override { throw EDatabaseError("select failed"); }
  std::vector<std::string> SendForLines(const TRequestItems& items) override { return FInner.SendForLines(items); }
  int32_t LastError() const override { return 22; }

private:
  TObjectServer& FInner;
};

class CurrencyTable : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    // The cached tables are statics that outlive a single test, so they are dropped here, and
    // again in TearDown, to keep one test's rows and list pointers out of the next.
    ResetCachedTables();
  }
  void TearDown() override {
    ResetCachedTables();
    tvx::data::testing::ResetStore();
  }
  // The record is a local that ends with the call; the row stays in the store, and the id it
  // received on insertion is what the tests keep.
  static uint32_t StoreCurrency(const char* iso, const char* sign) {
    TCurrency currency;
    currency.Iso.SetValue(iso);
    currency.Sign.SetValue(sign);
    DBStorage().Insert(currency);
    return currency.Id();
  }
  // Runs `call` while selects fail.
  template <typename F>
  static void WithFailingSelects(F&& call) {
    // The current server must be fetched before the port is replaced on the next line, or the
    // wrapper would forward to itself. The port is declared second and so is destroyed first,
    // which means the wrapper is never installed after its own lifetime has ended.
    TFailingSelects failing(ObjectServer());
    const tvx::TScopedPort<TObjectServer*> failingServer(kObjectServerPort, &failing);
    call();
  }
};

TEST_F(CurrencyTable, NewCurrencyDefaults) {
  TCurrency currency;
  EXPECT_EQ(currency.ObjectType(), otCurrency);
  EXPECT_EQ(currency.Denominator.Value(), 1u);
  EXPECT_EQ(currency.CurrentRate.Value(), 1.0);
  EXPECT_EQ(currency.RateDate.Value(), EmptyDate);
  EXPECT_EQ(currency.Iso.Value(), "");
  EXPECT_EQ(currency.Sign.Value(), "");
}

TEST_F(CurrencyTable, CurrencyAndDirectoryEntriesRoundTripThroughStoreAndFile) {
  TCurrency currency;
  currency.NamePl.SetValue("frank szwajcarski");
  currency.NamePlPlural24.SetValue("franki szwajcarskie");
  currency.NamePlPlural59.SetValue("franków szwajcarskich");
  currency.NameEn.SetValue("Swiss franc");
  currency.Iso.SetValue("CHF");
  currency.NbpTable.SetValue("A");
  // This and the rate differ from a new record's defaults of 1, so a property that was not written
  // or read back would show up as a difference.
  currency.Denominator.SetValue(100);
  currency.CurrentRate.SetValue(452.1234);
  currency.RateDate.SetValue(EncodeDate(2026, 12, 11));
  DBStorage().Insert(currency);
  TCustomersDirItem customerEntry;
  customerEntry.Customer.SetValue(17);
  DBStorage().Insert(customerEntry);
  TProductsDirItem productEntry;
  productEntry.Product.SetValue(23);
  DBStorage().Insert(productEntry);

  std::string stream;
  DBStorage().SaveToStream(stream, /*zip=*/true);
  // The store is emptied between saving and loading, so the values compared below can come only
  // from the stream.
  tvx::data::testing::ResetStore();
  DBStorage().LoadFromStream(stream);
  // The casts give the three records one common pointer type, without which the braced list would
  // have no single element type.
  for (const TBasicDataObject* original :
       {static_cast<const TBasicDataObject*>(&currency), static_cast<const TBasicDataObject*>(&customerEntry),
        static_cast<const TBasicDataObject*>(&productEntry)}) {
    // The object is made from its type number alone, and the id must be set before Retrieve so
    // that the matching row can be found. Comparing the properties as text lets one loop serve all
    // three classes.
    std::unique_ptr<TBasicDataObject> loaded = CreateDataObject(original->ObjectType(), /*withoutParts=*/false);
    loaded->SetId(original->Id());
    DBStorage().Retrieve(*loaded);
    for (uint32_t i = 0; i < original->PropertyCount(); ++i)
      EXPECT_EQ(loaded->PropertyAt(i)->AsText(), original->PropertyAt(i)->AsText()) << original->PropertyAt(i)->Id();
  }
}

TEST_F(CurrencyTable, BuiltInTableMakesTheHomeCurrencyTheFirst) {
  DBStorage().ContainerByType(otCurrency)->LoadFromResource(Dbstorage::kCurrenciesResource, /*idsGenerated=*/true);
  const TCurrency* home = FindCurrency(kHomeCurrencyId);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->Iso.Value(), "PLN");
  EXPECT_EQ(home->Sign.Value(), "zł");
  EXPECT_EQ(home->NbpTable.Value(), "");
  // The cached table must hold as many rows as the store, so the fill leaves no built-in currency
  // out.
  EXPECT_EQ(CurrenciesList()->Count(), DBStorage().Count(otCurrency));
  const uint32_t euro = CurrencyIdByIsoCode("eur");
  ASSERT_NE(euro, 0u);
  EXPECT_EQ(FindCurrency(euro)->NbpTable.Value(), "A");
  EXPECT_EQ(FindCurrency(euro)->NamePlPlural59.Value(), "euro");
}

TEST_F(CurrencyTable, LooksUpByIsoCodeAndId) {
  const uint32_t pln = StoreCurrency("PLN", "zł");
  const uint32_t eur = StoreCurrency("EUR", "€");
  StoreCurrency("eur", ""); // a later row with the same code is never found
  EXPECT_EQ(CurrencyIdByIsoCode("eur"), eur);
  EXPECT_EQ(CurrencyIdByIsoCode("EUR"), eur);
  EXPECT_EQ(CurrencyIdByIsoCode("pLn"), pln);
  // The code is folded to lower case but not trimmed, so a leading space prevents the match.
  EXPECT_EQ(CurrencyIdByIsoCode(" eur"), 0u);
  EXPECT_EQ(CurrencyIdByIsoCode(""), 0u);
  EXPECT_EQ(CurrencyIsoCode(eur), "EUR");
  EXPECT_EQ(CurrencyIsoCode(0), "");
  EXPECT_EQ(CurrencyIsoCode(99), "");
}

TEST_F(CurrencyTable, FollowsTheStoresTableInPlace) {
  // Reloading refreshes a table that is already cached and never makes one, so before the first
  // use it answers null.
  EXPECT_EQ(ReloadCurrenciesList(), nullptr) << "nothing cached, nothing made";
  StoreCurrency("PLN", "zł");
  TCurrenciesList* table = CurrenciesList();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 1u);
  // The insertion changes the change stamp of the store's table, so the next lookup fills the list
  // again without an explicit reload.
  const uint32_t usd = StoreCurrency("USD", "$");
  EXPECT_EQ(CurrencyIdByIsoCode("usd"), usd) << "a currency added later has its code";
  // Callers may hold on to the list pointer across a refill, because the rows are exchanged inside
  // the same list object. Pointers to single rows do not survive it, since the old rows are
  // deleted.
  EXPECT_EQ(CurrenciesList(), table);
  EXPECT_EQ(table->Count(), 2u);
  EXPECT_EQ(table->ChildCount(), 2u) << "the old rows are released";

  TCurrency changed;
  changed.SetId(usd);
  DBStorage().Retrieve(changed);
  changed.Iso.SetValue("CAD");
  TColumnSet everything;
  everything.Include(0);
  changed.SetChangedColumns(TSmartColsRange(everything));
  DBStorage().Update(changed);
  EXPECT_EQ(CurrencyIsoCode(usd), "CAD");
  // Deleting a row changes the stamp too, so the lookup no longer finds the id and gives an empty
  // code.
  DBStorage().Delete(otCurrency, usd);
  EXPECT_EQ(CurrencyIsoCode(usd), "");
  EXPECT_EQ(ReloadCurrenciesList(), table);
}

TEST_F(CurrencyTable, ShowsTheCurrenciesOfTheStoreLoadedOrOpenedLast) {
  StoreCurrency("PLN", "zł");
  // The id is kept because the second currency of the other store gets the same one. A lookup by
  // it then shows which store's rows are cached.
  const uint32_t second = StoreCurrency("EUR", "€");
  std::string stream;
  DBStorage().SaveToStream(stream, /*zip=*/false);
  TCurrenciesList* table = CurrenciesList();
  EXPECT_EQ(CurrencyIsoCode(second), "EUR");

  // Another company: a fresh store whose second currency is another one.
  tvx::data::testing::ResetStore();
  StoreCurrency("PLN", "zł");
  StoreCurrency("GBP", "£");
  EXPECT_EQ(CurrencyIsoCode(second), "GBP");
  EXPECT_EQ(CurrenciesList(), table);

  // A store loaded over the same number of rows.
  DBStorage().LoadFromStream(stream);
  // Both stores hold two currencies, so comparing row counts would miss the change; the change
  // stamp reveals it.
  EXPECT_EQ(CurrencyIsoCode(second), "EUR");
  DBStorage().ClearAll();
  EXPECT_EQ(CurrencyIsoCode(second), "");
}

TEST_F(CurrencyTable, FailedRefillKeepsTheTableUntilAFillSucceeds) {
  StoreCurrency("PLN", "zł");
  TCurrenciesList* table = CurrenciesList();
  // The address of the row itself is kept: if it is unchanged after the failure, the old content
  // was not replaced by equal new rows.
  const TCurrency* pln = table->Item(0);
  // Makes the store's stamp differ from the cached one, so that a plain CurrenciesList call has to
  // refill and therefore fails as well.
  StoreCurrency("USD", "$");
  WithFailingSelects([&] {
    EXPECT_THROW(ReloadCurrenciesList(), EDatabaseError);
    // Throws again after the failed reload because the stamp is recorded only after a complete
    // fill, so the table still counts as out of date.
    EXPECT_THROW(CurrenciesList(), EDatabaseError);
    ASSERT_EQ(table->Count(), 1u);
    EXPECT_EQ(table->Item(0), pln);
    EXPECT_EQ(pln->Iso.Value(), "PLN");
  });
  // With the working server back, the next use retries on its own and fills the same list object.
  EXPECT_EQ(CurrenciesList(), table);
  EXPECT_EQ(table->Count(), 2u);
}

TEST_F(CurrencyTable, FailedFirstFillCachesNothing) {
  StoreCurrency("PLN", "zł");
  WithFailingSelects([] {
    EXPECT_THROW(CurrenciesList(), EDatabaseError);
    EXPECT_THROW(CurrencyIdByIsoCode("pln"), EDatabaseError);
    // Does not throw although selects fail: the failed first fill left no table behind, so the
    // call returns before selecting anything.
    EXPECT_EQ(ReloadCurrenciesList(), nullptr);
  });
  ASSERT_NE(CurrenciesList(), nullptr);
  EXPECT_EQ(CurrenciesList()->Count(), 1u);
  EXPECT_EQ(CurrencyIdByIsoCode("pln"), 1u);
}

TEST_F(CurrencyTable, InterestRateTableIsSortedAndFollowsTheStoreInPlace) {
  EXPECT_EQ(ReloadInterestRatesList(), nullptr);
  // The later year is stored first, so the expected order can come only from sorting and not from
  // the order of insertion.
  for (int year : {2020, 2010}) {
    TInterestRate rate;
    rate.StartDate.SetValue(EncodeDate(year, 1, 1));
    DBStorage().Insert(rate);
  }
  TInterestRatesList* table = InterestRatesList();
  ASSERT_EQ(table->Count(), 2u);
  EXPECT_EQ(table->Item(0)->StartDate.Value(), EncodeDate(2010, 1, 1));
  // Stored last but earliest by date, so it must move to the front, which shows that a refill
  // sorts as the first fill does.
  TInterestRate later;
  later.StartDate.SetValue(EncodeDate(2000, 1, 1));
  DBStorage().Insert(later);
  EXPECT_EQ(InterestRatesList(), table) << "a rate added later is in the same table";
  ASSERT_EQ(table->Count(), 3u);
  EXPECT_EQ(table->ChildCount(), 3u);
  EXPECT_EQ(table->Item(0)->StartDate.Value(), EncodeDate(2000, 1, 1));
  EXPECT_EQ(table->Item(2)->StartDate.Value(), EncodeDate(2020, 1, 1));
  EXPECT_EQ(ReloadInterestRatesList(), table);
  WithFailingSelects([table] {
    // The store has not changed since the last fill, so InterestRatesList would return the cached
    // rows without a select. Reloading reads regardless of the stamp, which is why it is the call
    // that fails here.
    EXPECT_THROW(ReloadInterestRatesList(), EDatabaseError);
    EXPECT_EQ(table->Count(), 3u);
  });
  ResetCachedTables();
  // Once the cache is dropped there are no old rows to fall back on, so the first use must select
  // and raises. The call after it, with selects working, builds the table from the three stored
  // rates.
  WithFailingSelects([] { EXPECT_THROW(InterestRatesList(), EDatabaseError); });
  EXPECT_EQ(InterestRatesList()->Count(), 3u);
}

} // namespace
} // namespace Qmdataspace
