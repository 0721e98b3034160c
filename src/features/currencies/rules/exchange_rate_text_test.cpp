// Tests of showing rates as the rate edits hold them, of the usable rates and denominators, and of
// currency ids.
#include "features/currencies/rules/exchange_rate_text.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "features/currencies/rules/testing/currencies_rules_fixture.h"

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

} // namespace

TEST(ExchangeRateText, OnlyARateAboveZeroAndADenominatorInItsBoundsAreUsable) {
  for (const std::optional<double> rate :
       {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-4.2)})
    EXPECT_FALSE(IsUsableRate(rate)) << rate.value_or(-1);
  EXPECT_TRUE(IsUsableRate(0.0001));
  for (const std::optional<uint32_t> denominator :
       {std::optional<uint32_t>(), std::optional<uint32_t>(0), std::optional<uint32_t>(kMaxDenominator + 1u)})
    EXPECT_FALSE(IsUsableDenominator(denominator)) << denominator.value_or(0);
  EXPECT_TRUE(IsUsableDenominator(1));
  EXPECT_TRUE(IsUsableDenominator(kMaxDenominator));
}

// The rate shown, grouped at four decimals, is read back by the rate field's reader as it was.
TEST(ExchangeRateText, TheGroupedDisplayReadsBack) {
  for (const TRegionalSettings& settings : {kPolish, kEnglish}) {
    TRegionalScope scope(settings);
    for (double rate : {4.1975, 1234.5, 1234567.8912}) {
      const std::string shown = ExchangeRateToStr(rate);
      EXPECT_EQ(TypedNumberOf(TNumberKind::Rate, shown), rate) << shown;
    }
  }
  TRegionalScope polish(kPolish);
  EXPECT_EQ(ExchangeRateToStr(4.1975), "4,1975");
  EXPECT_EQ(ExchangeRateToStr(1234567.8912), "1\u00A0234\u00A0567,8912");
}

class CurrencyIds : public tvx::currencies::testing::CurrencyRulesTest {};

TEST_F(CurrencyIds, AnIdIsValidWhenTheTableHoldsIt) {
  StoreCurrenciesWithGap();
  EXPECT_TRUE(IsValidCurrencyId(1));
  EXPECT_TRUE(IsValidCurrencyId(2));
  EXPECT_TRUE(IsValidCurrencyId(5)) << "above the number of currencies";
  EXPECT_FALSE(IsValidCurrencyId(3)) << "below it, but removed";
  EXPECT_FALSE(IsValidCurrencyId(0));
  EXPECT_FALSE(IsValidCurrencyId(6));
}
