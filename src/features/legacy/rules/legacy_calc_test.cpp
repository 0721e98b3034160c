// Tests of the old money arithmetic, number readers and identification-number checks.
#include "features/legacy/rules/legacy_calc.h"

#include "core/basics/date_time.h"
#include "features/legacy/rules/testing/legacy_amounts.h"

#include <gtest/gtest.h>

#include <limits>

using tvx::legacy::testing::C;

namespace {

TEST(LegacyCalc, RoundsToTheCentHalfAwayFromZero) {
  struct Case {
    double Value, Expected;
  };
  // The cases sit at and just beside the half cent: 0.125 moves up, 0.1249 does not, and the
  // negative ones mirror them.
  for (const Case& c : {Case{0.125, 0.13}, {-0.125, -0.13}, {0.1249, 0.12}, {0.005, 0.01}, {-0.0049, 0}, {2.5, 2.5}}) {
    EXPECT_EQ(ApproxToCent(C(c.Value)), C(c.Expected)) << c.Value;
  }
  EXPECT_EQ(ApproxToFull(C(2.5)), C(3));
  EXPECT_EQ(ApproxToFull(C(-2.5)), C(-3));
  EXPECT_EQ(ApproxToFull(C(2.4999)), C(2));
  // R4 ties to even.
  EXPECT_EQ(Legacy_R4(0.00005L).Raw(), 0);
  // 1.5 units lie between 1 and 2 and go to the even 2, as the 0.5 unit above went to 0.
  EXPECT_EQ(Legacy_R4(0.00015L).Raw(), 2);
  // The ends of the range saturate instead of wrapping.
  const Currency top = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
  // The highest count ends in 07, so the nearest cent lies below it; adding the half step in 64
  // bits would overflow on the way there.
  EXPECT_EQ(ApproxToCent(top).Raw(), top.Raw() / 100 * 100);
  EXPECT_EQ(Legacy_Add(top, C(1)), top);
  EXPECT_EQ(FloatApprox(1.125, 2), 1.13);
  // 23.45 is no tie, so the magnitude goes down to 23 and the sign comes back.
  EXPECT_EQ(FloatApprox(-2.345, 1), -2.3);
}

TEST(LegacyCalc, AppliesDiscountsAndExchangeRates) {
  struct Discount {
    double Amount, Fraction, Expected;
  };
  // Fractions at and beyond both bounds, and last 0.05 less a tenth, where the discount of 0.005
  // is itself rounded up to 0.01.
  for (const Discount& d :
       {Discount{10, 0.15, 8.5}, {10, 1, 0}, {10, 1.5, 0}, {10, 0, 10}, {10, -1, 10}, {0.05, 0.1, 0.04}}) {
    EXPECT_EQ(GetDiscounted(C(d.Amount), d.Fraction), C(d.Expected)) << d.Amount << " " << d.Fraction;
  }
  EXPECT_EQ(GetExchangedValue(C(10), C(4.1234), 1), C(41.23));
  // The denominator divides before the rounding: 41.234 / 100 is 0.41234, so 0.41.
  EXPECT_EQ(GetExchangedValue(C(10), C(4.1234), 100), C(0.41));
  // A rate of 0, and below it a denominator of 0, must leave the amount as it is.
  EXPECT_EQ(GetExchangedValue(C(10), C(0), 1), C(10));
  EXPECT_EQ(GetExchangedValue(C(10), C(4), 0), C(10));
  const TLegacy_ExchangedValues v = CalcExchangedValues(C(40), 23, 3);
  EXPECT_EQ(v.Tax, C(9.2));
  EXPECT_EQ(v.Gross, C(49.2));
  EXPECT_EQ(v.UnitPrice, C(13.33));
  EXPECT_EQ(CalcExchangedValues(C(40), -1, 0).Tax, C(0));
  // A quantity of 0 must give a unit price of 0 instead of a division by zero.
  EXPECT_EQ(CalcExchangedValues(C(40), -1, 0).UnitPrice, C(0));
  double discount = 1.5;
  VerifyDiscount(discount);
  EXPECT_EQ(discount, 1);
}

TEST(LegacyCalc, CalculatesLinesByNetAndByGross) {
  struct Case {
    bool ByGross;
    double Price, Rate, Quantity, Discount;
    double Net, Tax, Gross, OtherPrice;
  };
  // Rates -1 and -2 count as 0 while -3 is calculated as a number; quantity 0 still yields the
  // other price; gross 1 at 23 takes the lower net of 0.81, since 0.82 does not agree with its
  // VAT.
  const Case cases[] = {
      {false, 10, 23, 3, 0, 30, 6.9, 36.9, 12.3}, {false, 10, -1, 3, 0, 30, 0, 30, 10},
      {false, 10, -2, 3, 0, 30, 0, 30, 10},       {false, 10, -3, 3, 0, 30, -0.9, 29.1, 9.7},
      {false, 10, 23, 0, 0, 0, 0, 0, 12.3},       {false, 10, 23, 3, 0.5, 15, 3.45, 18.45, 6.15},
      {true, 1, 23, 1, 0, 0.81, 0.19, 1, 0.81},   {true, 12.3, 23, 1, 0, 10, 2.3, 12.3, 10},
      {true, 12.3, 23, 0, 0, 0, 0, 0, 10},        {true, -12.3, 23, 1, 0, -10, -2.3, -12.3, -10},
  };
  for (const Case& c : cases) {
    const TLegacy_LineValues v = c.ByGross ? CalcByGross(C(c.Price), c.Rate, c.Quantity, c.Discount)
                                           : CalcByNet(C(c.Price), c.Rate, c.Quantity, c.Discount);
    EXPECT_EQ(v.Net, C(c.Net)) << c.Price << " " << c.Rate;
    EXPECT_EQ(v.Tax, C(c.Tax)) << c.Price << " " << c.Rate;
    EXPECT_EQ(v.Gross, C(c.Gross)) << c.Price << " " << c.Rate;
    EXPECT_EQ(v.OtherPrice, C(c.OtherPrice)) << c.Price << " " << c.Rate;
  }
  // With an exchange rate the values are converted.
  const TLegacy_LineValues exchanged = CalcByNet(C(10), 23, 1, 0, C(4), 1);
  // The net is converted to 40 and its VAT of 9.20 follows from that; the gross unit price of
  // 12.30 is converted to 49.20.
  EXPECT_EQ(exchanged.Net, C(40));
  EXPECT_EQ(exchanged.Tax, C(9.2));
  EXPECT_EQ(exchanged.OtherPrice, C(49.2));
}

TEST(LegacyCalc, ReadsNumbersThroughTheFilter) {
  EXPECT_EQ(StrToFloatEx("12a,5b", ','), 12.5);
  EXPECT_EQ(StrToFloatEx("1,2,3", ','), 1.23);
  // Nothing survives the filter, which then hands on "0" rather than an empty text.
  EXPECT_EQ(StrToFloatEx("abc", ','), 0);
  EXPECT_EQ(StrToFloatEx("-2.5", '.'), -2.5);
  EXPECT_EQ(StrToFloatEx("x-2", '.'), 2); // the minus counts only first
  EXPECT_EQ(StrToFloatEx(",5", ','), 0.5);
  EXPECT_THROW(StrToFloatEx("-", ','), EConvertError);
  // The filter leaves a lone "-", the one kind of rest that is refused here.
  EXPECT_THROW(StrToFloatEx("-x", ','), EConvertError);
  // The space used for grouping is dropped like a letter, and the result keeps its third decimal.
  EXPECT_EQ(StrToCurrEx("1 234,565", ','), C(1234.565));
  EXPECT_EQ(Legacy_FilterNumber("a-1", ','), "1");
  EXPECT_EQ(FloatToStrEx(1234567.891, 2, {',', ' '}), "1 234 567,89");
  // The decimals are filled up to four, and two whole digits are too few for a separator.
  EXPECT_EQ(FloatToStrEx(-12.5, 4, {'.', ','}), "-12.5000");
  EXPECT_EQ(Legacy_TrimTrailingZeros("12,5000"), "12,5");
  EXPECT_EQ(Legacy_TrimTrailingZeros("12,0000"), "12");
}

TEST(LegacyCalc, ChecksIdentificationNumbers) {
  EXPECT_TRUE(VerifyREGON("123456785"));
  EXPECT_TRUE(VerifyREGON(" 123456785 "));
  // In turn a wrong check digit, a letter in its place, one digit too many and no text.
  for (const char* bad : {"123456780", "12345678a", "1234567850", ""}) EXPECT_FALSE(VerifyREGON(bad)) << bad;
  EXPECT_TRUE(VerifyPESEL("44051401458"));
  for (const char* bad : {"44051401459", "4405140145", "4405140145a"}) EXPECT_FALSE(VerifyPESEL(bad)) << bad;
  // The letters of the country prefix stay; only spaces and hyphens go.
  EXPECT_EQ(GetFilteredNIP("PL 123-456-32-18"), "PL1234563218");
  std::string account = "PL 61 1090-1014";
  FilterAccountNo(account);
  EXPECT_EQ(account, "6110901014");
  EXPECT_TRUE(IsEmpty("   "));
  EXPECT_FALSE(IsEmpty(" a "));
  // The two escaped bytes lie outside ASCII and outside the common shift, so they test the single
  // replacements.
  EXPECT_EQ(Legacy_UpperAnsi("eur z\xB3oty \xB9"), "EUR Z\xA3OTY \xA5");
}

} // namespace
