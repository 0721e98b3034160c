// Tests of reading rates and denominators as the rate edits hold them, and of currency ids.
#include "features/currencies/rules/exchange_rate_text.h"

#include "core/base/locale_conv.h"
#include "features/currencies/rules/testing/currency_store.h"

#include <gtest/gtest.h>

using namespace tvx::currencies;

namespace {

// The regional settings of a test, put back afterwards.
class TRegionalScope {
public:
  explicit TRegionalScope(const TRegionalSettings& settings) : FSaved(RegionalSettings()) {
    SetRegionalSettings(settings);
  }
  ~TRegionalScope() { SetRegionalSettings(FSaved); }

private:
  TRegionalSettings FSaved;
};

const TRegionalSettings kPolish{",", "\u00A0", "dd.mm.yyyy", "hh:nn:ss"};
const TRegionalSettings kEnglish{".", ",", "mm/dd/yyyy", "hh:nn:ss"};
// More digits than a double's range holds.
const std::string kTooManyDigits(400, '9');

} // namespace

TEST(ExchangeRateText, ReadsTheSameUnderEitherRegionalSetting) {
  struct TCase {
    const char* text;
    std::optional<double> rate;
  } cases[] = {
      {"4,1975", 4.1975},
      {"4.1975", 4.1975},
      {"4,1975 zł", 4.1975},
      {" 4 , 1975 ", 4.1975},
      {"4,19755", 4.1976},
      {"1,234.5", 1234.5},
      {"1.234,5", 1234.5},
      {"1\u00A0234,5000", 1234.5},
      {"1,234,567.5", 1234567.5},
      {"42", 42.0},
      {"0", 0.0},
      {"-4,2", -4.2},
      {"4.19.75", std::nullopt},
      {"4,19,75", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {",", std::nullopt},
      {kTooManyDigits.c_str(), std::nullopt},
      {"4,", 4.0},
      {",5", 0.5},
      {"99999999999999999999", 99999999999999999999.0},
  };
  for (const TRegionalSettings& settings : {kPolish, kEnglish}) {
    TRegionalScope scope(settings);
    for (const TCase& c : cases) {
      const std::optional<double> read = StrToExchangeRate(c.text);
      ASSERT_EQ(read.has_value(), c.rate.has_value()) << c.text << " under \"" << settings.DecimalSeparator << "\"";
      if (c.rate) {
        EXPECT_DOUBLE_EQ(*read, *c.rate) << c.text;
      }
    }
  }
}

TEST(ExchangeRateText, RefusesRatesNotAboveZero) {
  for (const char* text : {"0", "-4,2", "0,00001", "", "abc"})
    EXPECT_FALSE(IsUsableRate(StrToExchangeRate(text))) << text;
  EXPECT_TRUE(IsUsableRate(StrToExchangeRate("0,0001")));
}

TEST(ExchangeRateText, TheGroupedDisplayReadsBack) {
  for (const TRegionalSettings& settings : {kPolish, kEnglish}) {
    TRegionalScope scope(settings);
    for (double rate : {4.1975, 1234.5, 1234567.8912}) {
      const std::string shown = ExchangeRateToStr(rate);
      ASSERT_TRUE(StrToExchangeRate(shown)) << shown;
      EXPECT_DOUBLE_EQ(*StrToExchangeRate(shown), rate) << shown;
    }
  }
  TRegionalScope polish(kPolish);
  EXPECT_EQ(ExchangeRateToStr(4.1975), "4,1975");
}

TEST(ExchangeRateText, DenominatorsAreDigitsOnly) {
  struct TCase {
    const char* text;
    std::optional<uint32_t> value;
  } cases[] = {{"100", 100u},       {" 1 ", 1u},           {"10000", 10000u},
               {"0", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
               {"", std::nullopt},  {"-1", std::nullopt},  {"99999999999", std::nullopt}};
  for (const TCase& c : cases) EXPECT_EQ(StrToDenominator(c.text), c.value) << c.text;
}

class CurrencyIds : public tvx::currencies::testing::CurrencyStoreTest {};

TEST_F(CurrencyIds, AnIdIsValidWhenTheTableHoldsIt) {
  StoreCurrenciesWithGap();
  EXPECT_TRUE(IsValidCurrencyId(1));
  EXPECT_TRUE(IsValidCurrencyId(2));
  EXPECT_TRUE(IsValidCurrencyId(5)) << "above the number of currencies";
  EXPECT_FALSE(IsValidCurrencyId(3)) << "below it, but removed";
  EXPECT_FALSE(IsValidCurrencyId(0));
  EXPECT_FALSE(IsValidCurrencyId(6));
}
