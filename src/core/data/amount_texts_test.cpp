// Tests of the amount texts: currency marks by language, format settings, stored rates and
// amounts as plain text.
#include "core/data/amount_texts.h"

#include "core/base/text_lookup.h"
#include "core/data/cached_tables.h"
#include "core/data/testing/data_test_services.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

// Resource ids of the built-in languages.
constexpr int kGuiPolish = 10102, kGuiEnglish = 10103, kDocGerman = 10113;
// The ids the test's currencies get in a fresh store.
constexpr uint32_t kPln = 1, kEur = 2, kChf = 3;

Currency Amount(double value) { return Currency(static_cast<long double>(value)); }

// Fixture with three stored currencies: one whose sign depends on the language, one with a sign
// that fits everywhere, and one with no sign. Together they reach each way a mark is chosen.
class AmountTexts : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    // The cached currency table is dropped along with the store, or lookups could still find the
    // rows of an earlier test.
    ResetCachedTables();
    // The order of these three inserts matters: a fresh store numbers them 1, 2, 3, and the cases
    // refer to them by those ids.
    ASSERT_EQ(Store("PLN", "zł"), kPln);
    ASSERT_EQ(Store("EUR", "€"), kEur);
    ASSERT_EQ(Store("CHF", ""), kChf);
    UseLanguage(kGuiPolish);
  }
  void TearDown() override {
    // The loaded language and the cached table outlive the fixture object, so both are cleared to
    // keep them from reaching later tests.
    GTL_FreeAllShells();
    ResetCachedTables();
    tvx::data::testing::ResetStore();
  }
  static void UseLanguage(int resource) {
    // Earlier languages are freed first, so that the texts come from the one loaded next. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    GTL_FreeAllShells();
    ASSERT_TRUE(GTL_LoadShellRes(resource)) << resource;
  }
  static uint32_t Store(const char* iso, const char* sign) {
    TCurrency currency;
    currency.Iso.SetValue(iso);
    currency.Sign.SetValue(sign);
    Dbstorage::DBStorage().Insert(currency);
    // The local object goes away on return; the tests find the currency again by this id.
    return currency.Id();
  }
};

TEST_F(AmountTexts, MarksTheCurrencyAsTheLanguageSays) {
  // Each language is paired with signs and codes, because their positions are set separately. The
  // German row also checks rounding and repeated grouping: 1234567.891 becomes "1.234.567,89 €".
  const struct Case {
    int Language;
    double Amount;
    uint32_t Currency;
    bool UseSign;
    const char* Text;
  } cases[] = {
      {kGuiPolish, -1234.5, kPln, true, "-1 234,50 zł"}, {kGuiPolish, -1234.5, kPln, false, "-1 234,50 PLN"},
      {kGuiPolish, 1234.56, kEur, true, "1 234,56 €"},   {kGuiPolish, 1234.56, kEur, false, "1 234,56 EUR"},
      {kGuiPolish, 5, kChf, true, "5,00 CHF"},           {kGuiEnglish, -1234.5, kPln, true, "-1,234.50 PLN"},
      {kGuiEnglish, 1234.56, kEur, true, "€ 1,234.56"},  {kGuiEnglish, 1234.56, kEur, false, "1,234.56 EUR"},
      {kGuiEnglish, 5, kChf, true, "5.00 CHF"},          {kDocGerman, 1234567.891, kEur, true, "1.234.567,89 €"},
      {kDocGerman, 10, kPln, true, "10,00 PLN"},
  };
  for (const Case& c : cases) {
    UseLanguage(c.Language);
    EXPECT_EQ(FormatAmount(Amount(c.Amount), c.Currency, c.UseSign, 2), c.Text) << c.Text;
  }
}

// The mark a window writes beside an amount of its own is the one the formatted amounts carry.
TEST_F(AmountTexts, ShownMarkIsTheMarkOfTheFormattedAmounts) {
  const struct Case {
    int Language;
    uint32_t Currency;
    // The last two rows, currency 0 and the unstored 99, expect an empty mark rather than a
    // placeholder.
    const char* Mark;
  } cases[] = {{kGuiPolish, kPln, "zł"},  {kGuiEnglish, kPln, "PLN"}, {kGuiEnglish, kEur, "€"},
               {kGuiPolish, kChf, "CHF"}, {kGuiPolish, 0, ""},        {kGuiPolish, 99, ""}};
  for (const Case& c : cases) {
    UseLanguage(c.Language);
    EXPECT_EQ(ShownCurrencyMark(c.Currency), c.Mark) << c.Language << " " << c.Currency;
  }
}

TEST_F(AmountTexts, LeavesTheTextForNoOrUnknownCurrency) {
  // 0 means no currency and 99 is an id not in the store. Neither may add even a space to the
  // text.
  for (const uint32_t currency : {0u, 99u}) {
    std::string text = "12,00";
    AppendCurrencyMark(text, currency, true);
    EXPECT_EQ(text, "12,00");
  }
  EXPECT_EQ(FormatAmount(Amount(12), 0, true, 2), "12,00");
}

TEST_F(AmountTexts, DefaultDigitsAreTwo) {
  EXPECT_EQ(FormatAmountDefaultDigits(Amount(1.5), 0, kPln, false), "1,50 PLN");
  EXPECT_EQ(FormatAmountDefaultDigits(Amount(1.5), 4, kPln, false), "1,5000 PLN");
  // The contrast to the first check: the plain form accepts 0 decimals, so 1.5 is rounded up to 2.
  EXPECT_EQ(FormatAmount(Amount(1.5), kPln, false, 0), "2 PLN");
}

TEST_F(AmountTexts, LanguageFormatSettings) {
  const struct Case {
    int Language;
    TLanguageFormatSettings Settings;
  } cases[] = {
      {kGuiPolish, {",", " ", "dd-mm-yyyy", "-", "hh:nn", ":"}},
      {kGuiEnglish, {".", ",", "dd/mm/yyyy", "/", "hh:nn", ":"}},
      {kDocGerman, {",", ".", "dd.mm.yyyy", ".", "", ""}},
  };
  for (const Case& c : cases) {
    UseLanguage(c.Language);
    TLanguageFormatSettings s;
    LanguageFormatSettings(s);
    EXPECT_EQ(s.DecimalSeparator, c.Settings.DecimalSeparator) << c.Language;
    EXPECT_EQ(s.ThousandSeparator, c.Settings.ThousandSeparator) << c.Language;
    EXPECT_EQ(s.ShortDateFormat, c.Settings.ShortDateFormat) << c.Language;
    EXPECT_EQ(s.DateSeparator, c.Settings.DateSeparator) << c.Language;
    EXPECT_EQ(s.LongTimeFormat, c.Settings.LongTimeFormat) << c.Language;
    EXPECT_EQ(s.TimeSeparator, c.Settings.TimeSeparator) << c.Language;
  }
  // A newly created language without texts is made active, which is how the built-in fallbacks are
  // reached. The date separator has none and stays empty.
  ASSERT_TRUE(GTL_ActivateShell(GTL_CreateNewShell()));
  TLanguageFormatSettings empty;
  LanguageFormatSettings(empty);
  EXPECT_EQ(empty.DecimalSeparator, ",");
  EXPECT_EQ(empty.ThousandSeparator, " ");
  EXPECT_EQ(empty.DateSeparator, "");
}

// Uses no fixture, since these texts depend on neither the store nor the active language.
TEST(PlainTexts, StoredTaxRates) {
  const struct Case {
    double Rate;
    const char* Text;
  } cases[] = {{23, "0.23"}, {8.5, "0.085"}, {5, "0.05"}, {0, "0"}, {100, "1"}, {-1, "-1"}, {-2, "-2"}, {-3, "-3"}};
  for (const Case& c : cases) EXPECT_EQ(StoredTaxRateToText(c.Rate), c.Text) << c.Rate;
}

TEST(PlainTexts, Amounts) {
  const struct Case {
    double Amount;
    int Decimals;
    const char* Text;
  } cases[] = {{-1234.5, 2, "-1234.50"}, {1234.5, 0, "1234.50"}, {1234.5, -3, "1234.50"},
               {1.2346, 4, "1.2346"},    {0.005, 2, "0.01"},     {12.345, 2, "12.35"}};
  for (const Case& c : cases) EXPECT_EQ(CurrencyToText(Amount(c.Amount), c.Decimals), c.Text) << c.Amount;
}

} // namespace
} // namespace Qmdataspace
