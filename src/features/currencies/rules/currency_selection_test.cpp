// Tests of the currency selection frame's and the currency picker's rules.
#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "features/currencies/rules/currency_select_logic.h"
#include "features/currencies/rules/currency_selection_logic.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "features/currencies/rules/testing/currencies_rules_fixture.h"

#include <gtest/gtest.h>

using namespace tvx::currencies;
using tvx::TPromptKind;

namespace {

// Checks the selection frame's and the picker's rules against a small set of stored currencies.
// SetUp stores them in a fixed order and asserts the ids of those it adds, because the tests name
// currencies by these constants and by plain numbers. Id 3 serves throughout as a removed
// currency. Pair gives a selection with a usable rate and denominator, so a test changes only the
// value it is about.
constexpr uint32_t PLN = 1, EUR = 2, HUF = 5;
constexpr uint32_t USD = 6;

class CurrencySelection : public tvx::currencies::testing::CurrencyRulesTest {
protected:
  void SetUp() override {
    CurrencyRulesTest::SetUp();
    // Comes before the additions below, whose expected ids continue from 6 after the ones stored
    // here.
    StoreCurrenciesWithGap();
    // A different id would make the constants point at the wrong currency, so the setup stops at
    // once instead of letting later checks mislead.
    ASSERT_EQ(StoreCurrency({"USD", "dolar amerykański", "A", 3.6, 1}), USD);
    ASSERT_EQ(StoreCurrency({"LSL", "loti", "B", 0.28, 1}), 7u);
    // The names, not the codes, make this group useful for sorting: a capital Ł, a lower-case l
    // and a capital L follow one another in table B.
    ASSERT_EQ(StoreCurrency({"ŁOT", "Łotewski łat", "B", 1.0, 1}), 8u);
    ASSERT_EQ(StoreCurrency({"LTL", "Lit", "B", 1.0, 1}), 9u);
  }
  static TCurrencySelection Pair(uint32_t base, uint32_t recalc, bool checked) {
    TCurrencySelection s;
    s.BaseCurrency = base;
    s.RecalcCurrency = recalc;
    s.RecalcChecked = checked;
    s.Rate = 4.0;
    s.Denominator = 1;
    return s;
  }
};

} // namespace

TEST_F(CurrencySelection, PredicatesAndEnablingByPairBoxAndKind) {
  // The rows vary one thing at a time. Unticking the box for PLN and EUR hides the rate fields but
  // keeps revert enabled; kind 4 switches everything off, and kind 10 leaves only the base
  // currency.
  struct TCase {
    uint32_t base, recalc;
    bool checked;
    uint32_t kind;
    bool plnPair, toPln, foreignPair;
    TSelectionControls controls; // base, recalc box, recalc frame, revert, rate fields
  } cases[] = {
      {PLN, EUR, true, 1, true, true, false, {true, true, true, true, true}},
      {PLN, EUR, false, 1, true, false, false, {true, true, false, true, false}},
      {EUR, PLN, true, 1, true, true, false, {true, true, true, true, true}},
      {EUR, USD, true, 1, false, false, true, {true, true, true, false, false}},
      {EUR, USD, false, 1, false, false, false, {true, true, false, false, false}},
      {PLN, 0, true, 1, false, false, false, {true, true, true, false, false}},
      {PLN, PLN, true, 1, false, false, false, {true, true, true, false, false}},
      {EUR, PLN, true, 4, true, true, false, {false, false, false, false, false}},
      {EUR, PLN, true, 10, true, true, false, {true, false, false, false, false}},
  };
  for (const TCase& c : cases) {
    const TCurrencySelection s = Pair(c.base, c.recalc, c.checked);
    // Names the failing row in the output, for example "1/2 ticked kind 1".
    const std::string what = std::to_string(c.base) + "/" + std::to_string(c.recalc) + (c.checked ? " ticked" : "") +
                             " kind " + std::to_string(c.kind);
    EXPECT_EQ(IsPlnPair(c.base, c.recalc), c.plnPair) << what;
    EXPECT_EQ(IsRecalcToPln(s), c.toPln) << what;
    EXPECT_EQ(IsForeignPair(s), c.foreignPair) << what;
    const TSelectionControls got = SelectionControls(s, Qmdataspace::DocumentKindOf(c.kind));
    // The struct has no comparison of its own, so each control is compared separately, which also
    // shows which one differs.
    EXPECT_EQ(got.BaseCurrency, c.controls.BaseCurrency) << what;
    EXPECT_EQ(got.Recalc, c.controls.Recalc) << what;
    EXPECT_EQ(got.RecalcCurrency, c.controls.RecalcCurrency) << what;
    EXPECT_EQ(got.Revert, c.controls.Revert) << what;
    EXPECT_EQ(got.RateFields, c.controls.RateFields) << what;
  }
}

TEST_F(CurrencySelection, TheForeignCurrencyIsAStoredOne) {
  EXPECT_EQ(ForeignCurrency(Pair(PLN, HUF, true))->Iso.Value(), "HUF") << "an id above the count";
  // The home currency is second here, so the base is taken; in the line for HUF the order is
  // reversed and the second currency is taken.
  EXPECT_EQ(ForeignCurrency(Pair(EUR, PLN, true))->Iso.Value(), "EUR");
  EXPECT_EQ(ForeignCurrency(Pair(PLN, 3, true)), nullptr) << "a removed id";
  EXPECT_EQ(ForeignCurrency(Pair(PLN, 0, true)), nullptr);
}

TEST_F(CurrencySelection, APickedCurrencysStoredRateReplacesTheTypedOne) {
  TCurrencySelection s = Pair(PLN, HUF, true);
  // A value unlike the stored one, so the check below can tell that it was replaced.
  s.Rate = 9.9999;
  ASSERT_TRUE(CopyStoredRate(s));
  EXPECT_EQ(s.Rate, 1.33);
  EXPECT_EQ(s.Denominator, 100u);
  // Two foreign currencies make no home-currency pair, so the copy is refused and the 4.0 set by
  // Pair remains.
  TCurrencySelection foreign = Pair(EUR, USD, true);
  EXPECT_FALSE(CopyStoredRate(foreign));
  EXPECT_EQ(foreign.Rate, 4.0);
}

TEST_F(CurrencySelection, LoadShowsOnlyStoredCurrencies) {
  Qmdataspace::TBasicDocumentData data;
  // The removed id must load as unset, while the stored HUF beside it is kept.
  data.BaseCurrency.SetValue(3);
  data.RecalcCurrency.SetValue(HUF);
  // Five decimals show that loading does not round the document's rate.
  data.ExchangeRate.SetValue(1.33945);
  data.Denominator.SetValue(100);
  const TCurrencySelection s = LoadSelection(data);
  EXPECT_EQ(s.BaseCurrency, 0u);
  EXPECT_EQ(s.RecalcCurrency, HUF);
  EXPECT_EQ(s.Rate, 1.33945) << "the frame shows it at four decimals";
  EXPECT_EQ(s.Denominator, 100u);
}

TEST_F(CurrencySelection, StoringUnticksHomeIntoHomeAndKeepsTheDocumentsRateForBadText) {
  Qmdataspace::TBasicDocumentData data;
  data.ExchangeRate.SetValue(4.2);
  data.Denominator.SetValue(1);
  // Passed by reference, so the tick has to disappear from the selection as well as from the
  // document.
  TCurrencySelection home = Pair(PLN, PLN, true);
  StoreSelection(home, data);
  EXPECT_FALSE(home.RecalcChecked);
  EXPECT_FALSE(data.RecalcBetweenCurrencies.Value());

  // What the fields read, none for a text they refuse; the rate kept to its last decimal.
  struct TCase {
    // The first three rows pair a bad rate with a bad denominator: missing, zero, negative or one
    // above the maximum. The last two are accepted, one of them exactly at the maximum.
    std::optional<double> rate;
    std::optional<uint32_t> denominator;
    double storedRate;
    int32_t storedDenominator;
  } cases[] = {{std::nullopt, 0, 4.2, 1},
               {0.0, std::nullopt, 4.2, 1},
               {-4.2, kMaxDenominator + 1u, 4.2, 1},
               {4.1976, 100, 4.1976, 100},
               {4.1234, kMaxDenominator, 4.1234, static_cast<int32_t>(kMaxDenominator)}};
  for (const TCase& c : cases) {
    // All rows share one document, so the values are reset; otherwise an accepted rate such as
    // 4.1976 would carry over into the next row.
    data.ExchangeRate.SetValue(4.2);
    data.Denominator.SetValue(1);
    TCurrencySelection s = Pair(PLN, EUR, true);
    s.Rate = c.rate;
    s.Denominator = c.denominator;
    StoreSelection(s, data);
    // The fallback of -1 serves only the failure message, where an empty rate has no number to
    // print.
    EXPECT_DOUBLE_EQ(data.ExchangeRate.Value(), c.storedRate) << c.rate.value_or(-1);
    EXPECT_EQ(data.Denominator.Value(), c.storedDenominator) << c.denominator.value_or(0);
    EXPECT_TRUE(data.RecalcBetweenCurrencies.Value());
    EXPECT_EQ(data.RecalcCurrency.Value(), EUR);
  }
}

TEST_F(CurrencySelection, ValidateChecksTheRateFieldsOnlyWhileInUse) {
  TCurrencySelection s = Pair(PLN, EUR, true);
  // Zero and an empty field must end in the same error and the same control to focus.
  for (const std::optional<double> rate : {std::optional<double>(0.0), std::optional<double>()}) {
    s.Rate = rate;
    Prompter.Expect(TPromptKind::Error, kCurrencySelectionSection, "ErrorInvalidRate");
    EXPECT_EQ(ValidateSelection(s, Qmdataspace::dkVatInvoice, Prompter), "EExchangeRate");
  }
  // The rate has to be good from here on, because a bad one would end the check before the
  // denominator is looked at.
  s.Rate = 4.2;
  s.Denominator = std::nullopt;
  Prompter.Expect(TPromptKind::Error, kCurrencySelectionSection, "ErrorInvalidDenominator");
  EXPECT_EQ(ValidateSelection(s, Qmdataspace::dkVatInvoice, Prompter), "EDenominator");
  s.Denominator = 0;
  Prompter.Expect(TPromptKind::Error, kCurrencySelectionSection, "ErrorInvalidDenominator");
  EXPECT_EQ(ValidateSelection(s, Qmdataspace::dkVatInvoice, Prompter), "EDenominator");
  // The denominator is still 0, so an empty result can only mean that the check was skipped.
  s.RecalcChecked = false;
  EXPECT_EQ(ValidateSelection(s, Qmdataspace::dkVatInvoice, Prompter), "") << "the fields are hidden";
  s.RecalcChecked = true;
  // The box is ticked again and the denominator is still bad, so here the document kind alone
  // turns the check off.
  EXPECT_EQ(ValidateSelection(s, Qmdataspace::dkDailyReport, Prompter), "") << "a daily report has no second currency";
}

TEST_F(CurrencySelection, PickerRangesCarryIdsAndSortInThePolishOrder) {
  EXPECT_EQ(RangeOfCurrency(0), crTableA);
  EXPECT_EQ(RangeOfCurrency(PLN), crTableA);
  EXPECT_EQ(RangeOfCurrency(HUF), crTableA);
  // Id 7 is the LSL stored in SetUp with the letter B.
  EXPECT_EQ(RangeOfCurrency(7), crTableB);
  EXPECT_EQ(RangeOfCurrency(3), crTableA) << "a removed id counts as none";

  // Reduces the rows to their codes in list order, so one comparison covers both the filter and
  // the sorting.
  const auto codes = [](TCurrencyRange range, TCurrencySortColumn column) {
    std::vector<std::string> out;
    for (const TCurrencyRow& row : CurrencyRows(range, column)) out.push_back(row.IsoCode);
    return out;
  };
  // By code LSL would come before LTL; the names "Lit" and "loti" turn them round, which shows
  // that the name column is used.
  EXPECT_EQ(codes(crTableB, csName), (std::vector<std::string>{"LTL", "LSL", "ŁOT", "PLN"}))
      << "Ł after L, lower before upper case, the home currency in every range";
  EXPECT_EQ(codes(crTableA, csIsoCode), (std::vector<std::string>{"EUR", "HUF", "PLN", "USD"}));
  // Counts every stored currency: PLN, EUR and HUF, and the four added in SetUp.
  EXPECT_EQ(codes(crAllCurrencies, csIsoCode).size(), 7u);
  // Checks that sorting moved whole rows, so that picking a line gives the id belonging to the
  // code shown.
  for (const TCurrencyRow& row : CurrencyRows(crTableA, csName))
    EXPECT_EQ(Qmdataspace::CurrencyIsoCode(row.Id), row.IsoCode) << "each row carries its currency's id";
}
