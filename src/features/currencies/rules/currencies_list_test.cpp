// Tests of the currencies list's server requests and of the currency editor's fields over the
// in-process server, the rates coming from a loopback server.
#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/objects/cols_range.h"
#include "core/objects/property_ids.h"
#include "features/currencies/rules/currencies_list_logic.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/rules/testing/currencies_rules_fixture.h"

#include <gtest/gtest.h>

using namespace tvx::currencies;
using tvx::TPromptKind;

namespace {

// Runs the list's and the editor's rules against the in-process server, starting each test from
// the restored built-in currency table. Server tests call the rule and then read the stored or
// cached currencies to see what changed, while editor tests work on a separate currency object. An
// expected prompt is announced to Prompter before the call that shows it, along with the answer
// where it is a question.
class CurrenciesList : public tvx::currencies::testing::CurrencyRulesTest {
protected:
  void SetUp() override {
    // The base fixture comes first, since the restore below works on what it has set up.
    CurrencyRulesTest::SetUp();
    RestoreBuiltInCurrencies();
  }
};

} // namespace

TEST_F(CurrenciesList, AnUpdateStoresTheTablesRatesAndBothCachesAnswerThem) {
  Serve2017();
  // Taken before the update so that the later comparison can show that a pointer held across a
  // reload still leads to the current table.
  const Qmdataspace::TCurrenciesList* table = Qmdataspace::CurrenciesList();
  ASSERT_TRUE(UpdateExchangeRates(EncodeDate(2017, 12, 21), Prompter));
  // The update alone changes the stored rows; the cached euro is looked up only after this reload.
  ReloadCurrencyCaches();
  EXPECT_EQ(IsoDictionaryReloads, 1);
  EXPECT_EQ(Qmdataspace::CurrenciesList(), table) << "the same table object, filled anew";
  const Qmdataspace::TCurrency* euro = Qmdataspace::FindCurrency(Qmdataspace::CurrencyIdByIsoCode("EUR"));
  ASSERT_NE(euro, nullptr);
  EXPECT_DOUBLE_EQ(euro->CurrentRate.Value(), 4.1975);
  // The request was for 21 December, yet the stored date is the 20th: the rates come with their
  // own table's date, not the date asked for.
  EXPECT_EQ(DateToIsoStr(euro->RateDate.Value()), "2017-12-20");
}

TEST_F(CurrenciesList, AFailedDownloadShowsWhatTheRatesLayerReportedAndChangesNothing) {
  // Only these two files are put on the rates server here, and the update cannot complete with
  // them.
  RatesServer.Serve("dir.txt", tvx::testing::ReadFixture("conv_dir2017.txt"));
  RatesServer.Serve("dir2016.txt", tvx::testing::ReadFixture("conv_dir2016.txt"));
  Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorExceptionNoWnd");
  EXPECT_FALSE(UpdateExchangeRates(EncodeDate(2017, 12, 21), Prompter));
  ASSERT_FALSE(Prompter.Shown().empty());
  // The general error is raised without arguments, so their presence shows that the text came from
  // the reported failure.
  EXPECT_FALSE(Prompter.Shown().back().Args.empty());
  // The rate from the restored table is still there, so the failed update wrote nothing for the
  // euro.
  EXPECT_DOUBLE_EQ(StoredByCode("EUR")->CurrentRate.Value(), 1.0);
}

TEST_F(CurrenciesList, RestoreAsksFirstAndBringsTheBuiltInNamesBackUnderTheSameIds) {
  Qmdataspace::TCurrency* euro = StoredByCode("EUR");
  const uint32_t id = euro->Id();
  // Changes the stored currency directly, giving the restore something visible to undo.
  euro->NamePl.SetValue("moje euro");
  // The last argument is the scripted answer: false stands for No, and the changed name has to
  // survive it.
  Prompter.Expect(TPromptKind::Question, kCurrenciesListSection, "RestorePrompt", false);
  EXPECT_FALSE(RestoreDefaultCurrencies(Prompter));
  EXPECT_EQ(StoredByCode("EUR")->NamePl.Value(), "moje euro");
  Prompter.Expect(TPromptKind::Question, kCurrenciesListSection, "RestorePrompt", true);
  EXPECT_TRUE(RestoreDefaultCurrencies(Prompter));
  EXPECT_EQ(StoredByCode("EUR")->NamePl.Value(), "euro");
  // Documents refer to currencies by id, so a restore that renumbered them would break those
  // references.
  EXPECT_EQ(StoredByCode("EUR")->Id(), id);
}

TEST_F(CurrenciesList, TheEditorStoresNamesSignAndRateButNeverTheCodeOrDenominator) {
  Qmdataspace::TCurrency currency;
  // Editing a full copy keeps the stored HUF out of the test.
  currency.CopyProperties(*StoredByCode("HUF"), /*onlyChanged=*/false, /*withLinks=*/true);
  TCurrencyEntries e = LoadCurrencyEntries(currency);
  EXPECT_EQ(e.Denominator, 100u);
  e.NamePl = "  forint węgierski ";
  // The code and the denominator are changed in the entries only to show that storing ignores
  // them: HUF and 100 remain.
  e.Iso = "XXX";
  e.Denominator = 5;
  e.Rate = 1.3394;
  ASSERT_TRUE(StoreCurrencyEntries(e, currency, Prompter));
  EXPECT_EQ(currency.NamePl.Value(), "forint węgierski");
  EXPECT_EQ(currency.Iso.Value(), "HUF");
  EXPECT_EQ(currency.Denominator.Value(), 100u);
  EXPECT_DOUBLE_EQ(currency.CurrentRate.Value(), 1.3394);

  // The rate of 1.3394 stored above has to survive both refusals, an empty value and zero.
  for (const std::optional<double> refused : {std::optional<double>(), std::optional<double>(0.0)}) {
    e.Rate = refused; // a text its field refuses, or zero
    Prompter.Expect(TPromptKind::Error, kCurrencySection, "ErrorInvalidRate");
    EXPECT_FALSE(StoreCurrencyEntries(e, currency, Prompter));
    EXPECT_DOUBLE_EQ(currency.CurrentRate.Value(), 1.3394);
  }

  const TSmartColsRange columns = EditedCurrencyColumns();
  for (uint32_t column : {CURRENCY_SIGN, CURRENCY_CURRENT_RATE, CURRENCY_RATE_DATE, CURRENCY_NAME_PL, CURRENCY_NAME_EN,
                          CURRENCY_NAME_PL_PLURAL_24, CURRENCY_NAME_PL_PLURAL_59})
    EXPECT_TRUE(columns.Contains(column)) << column;
  // A column sent by mistake would let the editor overwrite values it only shows, so their absence
  // is checked too.
  for (uint32_t column : {CURRENCY_ISO, CURRENCY_DENOMINATOR, CURRENCY_NBP_TABLE})
    EXPECT_FALSE(columns.Contains(column)) << column;
}

TEST_F(CurrenciesList, TheHomeCurrencyIsSavedWithoutARateCheck) {
  Qmdataspace::TCurrency home;
  home.CopyProperties(*StoredByCode("PLN"), false, true);
  // The home check looks at the id alone, so the copy needs the home id whatever its code is.
  home.SetId(1);
  ASSERT_TRUE(IsHomeCurrency(home));
  TCurrencyEntries e = LoadCurrencyEntries(home);
  e.Rate = std::nullopt;
  EXPECT_TRUE(StoreCurrencyEntries(e, home, Prompter));
  // With no rate entered, the 1.0 copied from the stored PLN is left as it was.
  EXPECT_DOUBLE_EQ(home.CurrentRate.Value(), 1.0);
}
