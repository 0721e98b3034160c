// Tests of the money type and of the rounding, discount, exchange, VAT and interest rules.
#include "core/base/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace {

// Checks the money rules mostly through tables of inputs and expected results, run in a loop over
// the rows. C turns a decimal literal into the nearest count of 1/10 000, so results are compared
// as exact counts and not within a tolerance. Cents and FromRaw build amounts from integers, which
// the large-amount tests need because a double cannot hold all their digits. Both line tests pass
// their results through ExpectLine, and a fixed-seed run checks that net, VAT and gross agree on
// many generated lines.
Currency C(double value) { return Currency(static_cast<long double>(value)); }
Currency Cents(std::int64_t cents) { return Currency::FromCents(cents); }

TEST(Currency, ConvertsToAndFromFloatingPoint) {
  EXPECT_EQ(C(12.34).Raw(), 123400);
  EXPECT_EQ(C(-0.0001).Raw(), -1);
  EXPECT_EQ(Currency(0.00015L).Raw(), 2); // 1.5 units, ties to even
  // 0.00025 is 2.5 units and goes down to the even 2, where rounding half up would give 3.
  EXPECT_EQ(Currency(0.00025L).Raw(), 2);
  EXPECT_DOUBLE_EQ(Cents(1005).ToDouble(), 10.05);
  EXPECT_EQ(Currency(1e30L).Raw(), INT64_MAX);
  EXPECT_EQ(Currency(static_cast<long double>(NAN)).Raw(), 0);
}

TEST(Currency, ProductRoundsTiesToEvenAndQuotientTruncates) {
  // All three are raw unit counts. 15 × 1000 / 10 000 is 1.5 and goes up to the even 2, 25 × 1000
  // gives 2.5 and stays at 2, and 5 × 1000 gives 0.5 and falls to 0. Negative products mirror
  // these.
  struct TCase {
    std::int64_t a, b, product;
  } products[] = {
      {5, 1000, 0},  {15, 1000, 2}, {25, 1000, 2},           {-15, 1000, -2},
      {-5, 1000, 0}, {16, 1000, 2}, {123400, 20000, 246800},
  };
  for (const auto& c : products)
    EXPECT_EQ((Currency::FromRaw(c.a) * Currency::FromRaw(c.b)).Raw(), c.product) << c.a << " * " << c.b;
  EXPECT_EQ((C(1) / C(3)).Raw(), 3333);
  EXPECT_EQ((C(-1) / C(3)).Raw(), -3333);
  // The quotient is 6666.67 units; rounding would give 6667, so this row tells truncation from
  // rounding.
  EXPECT_EQ((C(2) / C(3)).Raw(), 6666);
  EXPECT_THROW(C(1) / Currency(), EZeroDivide);
  // A product that needs more than 64 bits before the division by 10 000.
  EXPECT_EQ((C(1e9) * C(1000)).Raw(), C(1e12).Raw());
}

TEST(RoundToDecimals, RoundsTheDecimalValueHalfAwayFromZero) {
  // The rows reach each branch of the digit rounding. For 9.995 the digits 9995 are cut to 999,
  // the 5 carries through all the nines, and a leading 1 is inserted with the exponent raised,
  // giving 10.00. For 0.005 no digit is kept, but the first dropped one is 5, so a lone 1 is
  // placed at the second decimal; 0.0049 drops a 4 and gives 0.
  struct TCase {
    double x;
    int decimals;
    double expected;
  } cases[] = {
      {1.005, 2, 1.01},
      {0.285, 2, 0.29},
      {2.675, 2, 2.68},
      {-0.125, 2, -0.13},
      {0.125, 2, 0.13},
      {1.004999, 2, 1.0},
      {9.995, 2, 10.0},
      {-9.995, 2, -10.0},
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {1.49999, 0, 1.0},
      {0.0049, 2, 0.0},
      {0.005, 2, 0.01},
      {123.45, 1, 123.5},
      {1.23455, 4, 1.2346},
      {1e20, 2, 1e20},
      {0.0, 2, 0.0},
      {0.00004, 4, 0.0},
      {0.00005, 4, 0.0001},
      {99999.995, 2, 100000.0},
      // A product carrying binary noise: 0.15 × 1.10 is 0.16499999999999998 as a double.
      {0.15 * 1.10, 2, 0.17},
  };
  // Exact equality of doubles holds here because the result is read back from the rounded decimal
  // text, which yields the same double as the literal.
  for (const auto& c : cases) EXPECT_EQ(RoundToDecimals(c.x, c.decimals), c.expected) << c.x << " @" << c.decimals;
  // Negative zero compares equal to zero, so only the sign bit can show that a small negative
  // value loses its sign when it rounds to 0.
  EXPECT_FALSE(std::signbit(RoundToDecimals(-0.001, 2)));
}

TEST(RoundToDecimals, WritesTheRoundedText) {
  // 1e-7 lies so far below the second decimal that its digits are cleared, and the text is filled
  // with zeros. 1e16 has the single digit 1, and the remaining places up to the decimal are
  // padded. 99.995 carries into a new leading digit and gives 100.00.
  struct TCase {
    double x;
    int decimals;
    const char* text;
  } cases[] = {{1234567.891, 2, "1234567.89"},
               {-0.001, 2, "0.00"},
               {0.5, 0, "1"},
               {99.995, 2, "100.00"},
               {1e-7, 2, "0.00"},
               {123, 0, "123"},
               {0.05, 1, "0.1"},
               {-2.675, 3, "-2.675"},
               {1e16, 1, "10000000000000000.0"},
               {0, 2, "0.00"},
               {0.0096, 2, "0.01"}};
  for (const auto& c : cases) EXPECT_EQ(RoundedDecimalText(c.x, c.decimals), c.text) << c.x;
}

TEST(FractionsAndRates, ClampAndNormalize) {
  // One input feeds both functions. As a rate, -1, -2 and -3 are codes and must survive, while
  // -0.5 and -4 become 0; 1.5 is cut to 1 as a fraction but stays as a rate, since rates are
  // percentages.
  struct TCase {
    double in, fraction, rate;
  } cases[] = {{-0.5, 0, 0}, {1.5, 1, 1.5}, {0.3, 0.3, 0.3}, {-1, 0, -1}, {-2, 0, -2}, {-3, 0, -3}, {-4, 0, 0}};
  for (const auto& c : cases) {
    // Both functions change their argument in place, so each needs its own copy of the input.
    double f = c.in, r = c.in;
    ClampFraction(f);
    NormalizeTaxRate(r);
    EXPECT_EQ(f, c.fraction) << c.in;
    EXPECT_EQ(r, c.rate) << c.in;
  }
  Currency a = C(-3.5);
  MakeAbsCurrency(a);
  EXPECT_EQ(a, C(3.5));
  EXPECT_EQ(AbsCurrency(C(-0.01)), C(0.01));
}

TEST(Discount, AppliesRoundedDiscountAndClampsFraction) {
  // The discount is rounded, not the remainder: half of -10.05 is -5.025, rounded to -5.03, which
  // leaves -5.02. For 1.10 at 0.15 the discount is exactly 0.165, so 0.17 is taken off and 0.93
  // remains; the noise of a double product must not turn it into 0.16. For 0.01 at 0.4 the
  // discount rounds to 0 and the amount stays.
  struct TCase {
    double amount;
    int decimals;
    double discount;
    double expected;
  } cases[] = {
      {10.00, 2, 0.1, 9.00},   {10.00, 2, 1.5, 0.0},  {10.00, 2, 1.0, 0.0},  {10.00, 2, -0.2, 10.00},
      {10.00, 2, 0.0, 10.00},  {1.10, 2, 0.15, 0.93}, {1.10, 0, 0.15, 0.93}, {1.2345, 4, 0.1, 1.1110},
      {-10.05, 2, 0.5, -5.02}, {0.01, 2, 0.4, 0.01},
  };
  for (const auto& c : cases) {
    Currency a = C(c.amount);
    ApplyDiscount(a, c.decimals, c.discount);
    EXPECT_EQ(a, C(c.expected)) << c.amount << " less " << c.discount;
    EXPECT_EQ(GetDiscounted(C(c.amount), c.decimals, c.discount), C(c.expected));
  }
}

TEST(Exchange, ConvertsWithDenominatorAndIgnoresInvalidRates) {
  // home is amount × rate / denominator and foreign is amount × denominator / rate. With 1000.00
  // at 3.1234 per 100, home is 31.234, rounded to 31.23, and foreign is 100 000 / 3.1234, rounded
  // to 32016.39. In the rows with a zero or negative rate or a zero denominator, both directions
  // return the amount as given.
  struct TCase {
    double amount;
    int decimals;
    double rate;
    int denominator;
    double home, foreign;
  } cases[] = {
      {100.00, 2, 4.312, 1, 431.20, 23.19}, // 100.00 / 4.312 = 23.19
      {1000.00, 2, 3.1234, 100, 31.23, 32016.39}, {100.00, 4, 4.31255, 1, 431.255, 23.1881},
      {100.00, 2, 0.0, 1, 100.00, 100.00},        {100.00, 2, -4.0, 1, 100.00, 100.00},
      {100.00, 2, 4.0, 0, 100.00, 100.00},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetExchangedValue(C(c.amount), c.decimals, c.rate, c.denominator), C(c.home)) << c.rate;
    Currency a = C(c.amount);
    ApplyExchangeRate(a, c.decimals, c.rate, c.denominator);
    EXPECT_EQ(a, C(c.home));
    EXPECT_EQ(GetReverseExchangedValue(C(c.amount), c.decimals, c.rate, c.denominator), C(c.foreign)) << c.rate;
  }
  EXPECT_EQ(GetReverseExchangedValue(C(431.20), 2, 4.312, 1), C(100.00));
}

TEST(DivideAmount, RoundsAndLeavesAmountOnZeroDivisor) {
  EXPECT_EQ(DivideAmount(C(10), 3, 2), C(3.33));
  EXPECT_EQ(DivideAmount(C(-10), 3, 2), C(-3.33));
  // Decimals 0 stands for 2 here. The exact quotient 0.025 is formed as 500 / 200 cents, whose
  // remainder of 100 is half the divisor, so 2 goes up to 3 cents.
  EXPECT_EQ(DivideAmount(C(0.05), 2, 0), C(0.03));
  EXPECT_EQ(DivideAmount(C(10), 3, 4), C(3.3333));
  EXPECT_EQ(DivideAmount(C(10), 0, 2), C(10));
}

TEST(Vat, FromNetAndFromGross) {
  // fromGross is amount × rate / (100 + rate): 123.00 at 23 gives 2829 / 123 = 23.00. A rate of -7
  // is none of the special codes, yet it counts as 0 like them, because the VAT functions treat
  // every negative rate so.
  struct TCase {
    double amount, rate, fromNet, fromGross;
  } cases[] = {
      {100.00, 23, 23.00, 18.70}, {123.00, 23, 28.29, 23.00}, {10.05, 5, 0.50, 0.48}, {0.10, 23, 0.02, 0.02},
      {-100.00, 8, -8.00, -7.41}, {100.00, -1, 0, 0},         {100.00, -2, 0, 0},     {100.00, -7, 0, 0},
      {100.00, 0, 0, 0},          {10.50, 5, 0.53, 0.50}, // 0.525 rounds up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VatFromNet(C(c.amount), c.rate), C(c.fromNet)) << c.amount << " @" << c.rate;
    EXPECT_EQ(VatFromGross(C(c.amount), c.rate), C(c.fromGross)) << c.amount << " @" << c.rate;
  }
}

// Shared by both line tests, with the price sides swapped: from net, price is the unit net and
// unitPrice the unit gross; from gross, it is the other way round.
struct TLineCase {
  double price, rate, quantity, discount;
  int decimals;
  double net, vat, gross, unitPrice;
};

void ExpectLine(const TLineCase& c, Currency net, Currency vat, Currency gross, Currency unit) {
  // Names the table row in a failure, since the checks below report a line of this helper for
  // every row.
  SCOPED_TRACE(testing::Message() << c.price << " @" << c.rate << " x" << c.quantity << " -" << c.discount);
  EXPECT_EQ(net, C(c.net));
  EXPECT_EQ(vat, C(c.vat));
  EXPECT_EQ(gross, C(c.gross));
  EXPECT_EQ(unit, C(c.unitPrice));
}

TEST(LineFromNet, ComputesEveryMode) {
  // VAT is taken from the already rounded net: 1.2345 × 2 is 2.469, so net is 2.47, VAT 0.5681
  // becomes 0.57 and gross is their sum, 3.04. The unit gross is worked out apart from the line,
  // at the row's decimals: 1.2345 + 0.2839 = 1.5184. That is why quantity 0 zeroes the line but
  // still gives a unit price of 12.30, while a discount of 1 or more zeroes both.
  const TLineCase cases[] = {
      {10.00, 23, 3, 0, 2, 30.00, 6.90, 36.90, 12.30},
      {10.00, 23, 3, 0, 0, 30.00, 6.90, 36.90, 12.30},
      {10.00, -1, 3, 0, 2, 30.00, 0, 30.00, 10.00},
      {10.00, -3, 3, 0, 2, 30.00, 0, 30.00, 10.00},
      {10.00, 23, 0, 0, 2, 0, 0, 0, 12.30},
      {10.00, 23, 3, 0.1, 2, 27.00, 6.21, 33.21, 11.07},
      {10.00, 23, 3, 1.5, 2, 0, 0, 0, 0},
      {10.00, 23, 3, -0.5, 2, 30.00, 6.90, 36.90, 12.30},
      {1.2345, 23, 2, 0, 4, 2.47, 0.57, 3.04, 1.5184},
      {10.00, 23, -2, 0, 2, -20.00, -4.60, -24.60, 12.30},
      {0.333, 8, 1.5, 0, 4, 0.50, 0.04, 0.54, 0.3596},
      // Beyond the 32-bit range of cents.
      {30000000.00, 23, 1, 0, 2, 30000000.00, 6900000.00, 36900000.00, 36900000.00},
  };
  for (const auto& c : cases) {
    Currency net, vat, gross, unit;
    const Currency returned =
        CalcVatFromNet(C(c.price), c.rate, c.quantity, c.discount, net, vat, gross, unit, c.decimals);
    ExpectLine(c, net, vat, gross, unit);
    EXPECT_EQ(returned, unit);
  }
  EXPECT_EQ(NetToGrossPrice(C(10.00), 23, 2), C(12.30));
  EXPECT_EQ(NetToGrossPrice(C(1.2345), 23, 4), C(1.5184));
}

TEST(LineFromGross, ComputesEveryModeAndCorrectsVat) {
  // The net is first rounded away from zero and kept only if its VAT equals gross minus net. For
  // 1.00 at 23 the first net is 0.82, leaving 0.18, but 23 % of 0.82 is 0.19, so the net drops to
  // 0.81. Negative lines mirror this: -81.31 fails and -81.30 is taken.
  const TLineCase cases[] = {
      // 81.31 would give VAT 18.69, while 81.31 at 23 % is 18.70: the net goes down a cent.
      {100.00, 23, 1, 0, 2, 81.30, 18.70, 100.00, 81.30},
      {123.00, 23, 2, 0, 2, 200.00, 46.00, 246.00, 100.00},
      {100.00, -1, 1, 0, 2, 100.00, 0, 100.00, 100.00},
      {100.00, 23, 0, 0, 2, 0, 0, 0, 81.30},
      {100.00, 23, 1, 0.1, 2, 73.17, 16.83, 90.00, 73.17},
      {100.00, 23, 1, 2.0, 2, 0, 0, 0, 0},
      {100.00, 23, -1, 0, 2, -81.30, -18.70, -100.00, 81.30},
      {1.00, 23, 1, 0, 4, 0.81, 0.19, 1.00, 0.8130},
      {30000000.00, 23, 1, 0, 2, 24390243.90, 5609756.10, 30000000.00, 24390243.90},
  };
  for (const auto& c : cases) {
    Currency net, vat, gross, unit;
    CalcNetFromGross(C(c.price), c.rate, c.quantity, c.discount, net, vat, gross, unit, c.decimals);
    ExpectLine(c, net, vat, gross, unit);
  }
  Currency out;
  EXPECT_EQ(GrossToNetPrice(out, C(100.00), 23, 2), C(81.30));
  EXPECT_EQ(out, C(81.30));
  // Here the first candidate stands: 46296296.30 leaves 3703703.70, which is also 8 % of it
  // rounded to cents, so no step down follows.
  EXPECT_EQ(GrossToNetPrice(out, C(50000000.00), 8, 2), C(46296296.30));
}

// Lines of 10^13 and 10^14 keep every grosz: a double holds only 15 or 16 of their digits.
TEST(LineValues, LargeAmountsAreExact) {
  struct TCase {
    std::int64_t Price; // units of 1/10 000
    double Rate, Quantity;
    bool FromGross;
    int Decimals;
    std::int64_t Net, Vat, Gross, Unit;
  };
  // Rows with 4 decimals show the two roundings apart: the line's gross is cut to cents and ends
  // in 900, while the unit price keeps its last digits, 880. With quantity 3, 23 % of the net ends
  // in 069 units and rounds up to a whole cent, 100.
  const TCase cases[] = {
      {1234567890123456000, 23, 1, false, 2, 1234567890123456000, 283950614728394900, 1518518504851850900,
       1518518504851850900},
      {1234567890123456000, 23, 1, false, 4, 1234567890123456000, 283950614728394900, 1518518504851850900,
       1518518504851850880},
      {100000000000000100, 23, 1, false, 2, 100000000000000100, 23000000000000000, 123000000000000100,
       123000000000000100},
      {100000000000000100, 23, 3, false, 2, 300000000000000300, 69000000000000100, 369000000000000400,
       123000000000000100},
      {1234567890123456000, 23, 1, true, 2, 1003713731807687800, 230854158315768200, 1234567890123456000,
       1003713731807687800},
      {122999999999999900, 23, 1, true, 2, 99999999999999900, 23000000000000000, 122999999999999900, 99999999999999900},
      {100000000000000100, 0, 1, true, 2, 100000000000000100, 0, 100000000000000100, 100000000000000100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Price << " @" << c.Rate << " x" << c.Quantity << " " << c.FromGross);
    Currency net, vat, gross, unit;
    if (c.FromGross)
      CalcNetFromGross(Currency::FromRaw(c.Price), c.Rate, c.Quantity, 0, net, vat, gross, unit, c.Decimals);
    else
      CalcVatFromNet(Currency::FromRaw(c.Price), c.Rate, c.Quantity, 0, net, vat, gross, unit, c.Decimals);
    EXPECT_EQ(net.Raw(), c.Net);
    EXPECT_EQ(vat.Raw(), c.Vat);
    EXPECT_EQ(gross.Raw(), c.Gross);
    EXPECT_EQ(unit.Raw(), c.Unit);
  }
  const Currency large = Currency::FromRaw(1234567890123456000);
  EXPECT_EQ(VatFromNet(large, 23).Raw(), 283950614728394900);
  EXPECT_EQ(VatFromGross(large, 23).Raw(), 230854158315768200);
  EXPECT_EQ(GetDiscounted(large, 2, 0.1).Raw(), 1111111101111110400);
  // The product ends in 450 units, exactly half a cent, and goes away from zero to 500.
  EXPECT_EQ(GetExchangedValue(Currency::FromRaw(100000000000000100), 2, 4.5, 1).Raw(), 450000000000000500);
  EXPECT_EQ(DivideAmount(large, 2, 2).Raw(), 617283945061728000);
}

TEST(LineValues, RandomLinesKeepTheirSums) {
  // The fixed seed makes every run draw the same lines, so a failure can be repeated.
  std::mt19937_64 random(20240101);
  std::uniform_int_distribution<std::int64_t> cents(-10000000, 10000000);
  std::uniform_int_distribution<int> quantities(-50, 500);
  const double rates[] = {0, 3, 5, 7, 8, 23, 22.5, -1, -2};
  for (int i = 0; i < 20000; ++i) {
    const Currency price = Cents(cents(random));
    const double rate = rates[i % std::size(rates)];
    const int quantity = quantities(random);
    Currency net, vat, gross, unit;
    CalcVatFromNet(price, rate, quantity, 0, net, vat, gross, unit, 2);
    // A price in whole cents times a whole quantity is exact, so the net must equal the plain
    // product with no rounding allowed for.
    ASSERT_EQ(net, price * C(quantity)) << price.ToDouble() << " x" << quantity;
    ASSERT_EQ(gross, net + vat);
    ASSERT_EQ(vat, VatFromNet(net, rate));
    CalcNetFromGross(price, rate, quantity, 0, net, vat, gross, unit, 2);
    ASSERT_EQ(gross, price * C(quantity)) << price.ToDouble() << " x" << quantity;
    // From gross, the VAT is defined as gross minus net, so this must hold even where no cent
    // value of the net matches the rate exactly.
    ASSERT_EQ(net + vat, gross);
    ASSERT_EQ(net.Raw() % 100, 0);
  }
}

// A sum or a line beyond what an amount holds is told, never wrapped or saturated: the invoice
// line of 800 000 000 000 000 at 23 % has a gross value of 984 000 000 000 000.
TEST(AmountLimits, SumsAndLinesBeyondTheRangeAreTold) {
  const Currency most = Currency::FromRaw(INT64_MAX);
  EXPECT_EQ(CheckedSum(Cents(150), Cents(-50)), Cents(100));
  EXPECT_EQ(CheckedSum(most, Cents(1)), std::nullopt);
  EXPECT_EQ(CheckedSum(-most, Cents(-1)), std::nullopt);
  // This sum is the lowest 64-bit count, which would fit, but it has no positive counterpart, so
  // it is refused.
  EXPECT_EQ(CheckedSum(-most, Currency::FromRaw(-1)), std::nullopt) << "the negation of every sum is held";
  EXPECT_EQ(CheckedDifference(Cents(100), Cents(250)), Cents(-150));
  EXPECT_EQ(CheckedDifference(most, -most), std::nullopt);

  // The limit is the largest count less 50 units, half a cent kept free for rounding, or about 922
  // 337 203 685 477.58; this value and the next whole one lie on either side of it.
  EXPECT_TRUE(AmountFits(922337203685477.0L));
  EXPECT_FALSE(AmountFits(922337203685478.0L));
  EXPECT_FALSE(AmountFits(-922337203685478.0L));
  EXPECT_FALSE(AmountFits(std::nanl("")));
  EXPECT_FALSE(AmountFits(HUGE_VALL));

  struct TCase {
    double Price;
    double Rate;
    double Quantity;
    double Discount;
    bool FromGross;
    bool Fits;
  };
  // The check works from the discounted price times the quantity. 700 000 000 000 000 with 23 %
  // added is 861 000 000 000 000 and still fits, and a discount of 0.5 brings the first row down
  // to 492 000 000 000 000. From gross, only the gross value is tested. An infinite quantity is
  // refused before it is multiplied.
  const TCase cases[] = {
      {800000000000000, 23, 1, 0, false, false}, // the gross value
      {800000000000000, 23, 1, 0, true, true},   // the gross is the price: the net is less
      {800000000000000, 0, 1, 0, false, true},   {800000000000000, 23, 1, 0.5, false, true}, // half of it
      {700000000000000, 23, 1, 0, false, true},  {1000, 23, 1e12, 0, false, false}, // the quantity makes the line
      {1000, 23, -1e12, 0, false, false},        {1000, 23, 1e300, 0, true, false},
      {1000, 23, HUGE_VAL, 0, true, false},      {12.5, 23, 4, 0, false, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LineValuesFit(C(c.Price), c.Rate, c.Quantity, c.Discount, c.FromGross), c.Fits)
        << c.Price << " " << c.Rate << " " << c.Quantity << " " << c.Discount << " " << c.FromGross;
}

TEST(Interest, CountsDaysYearByYear) {
  // The yearly interest on 100 000 at 0.115 is 11 500, so one day of 2023 is 11 500 / 365 =
  // 31.5068, shown as 31.51. Across the year end each part uses its own year's length and is cut
  // to four decimals: 31.5068 + 31.4207 = 62.9275, which rounds to 62.93 only at the end.
  struct TCase {
    TDateTime first, last;
    double expected;
  } cases[] = {
      {EncodeDate(2023, 5, 10), EncodeDate(2023, 5, 10), 31.51},              // one day of 365
      {EncodeDate(2023, 1, 1), EncodeDate(2025, 12, 31), 34500.00},           // 365/365, a whole year, 365/365
      {EncodeDate(2023, 12, 31), EncodeDate(2024, 1, 1), 62.93},              // 1/365 + 1/366
      {EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 911.20},              // 29/366
      {EncodeDate(2023, 2, 1), EncodeDate(2023, 2, 28), 882.19},              // 28/365
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 11500.00},           // 366/366
      {EncodeDate(2023, 7, 1), EncodeDate(2023, 6, 30), 0},                   // reversed
      {EncodeDate(2023, 5, 10) + 0.75, EncodeDate(2023, 5, 10) + 0.1, 31.51}, // times do not count
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcInterest(C(100000), 0.115, c.first, c.last), C(c.expected)) << DecodeDate(c.first).Year;
  // The cut to four decimals goes toward zero and the final rounding away from it on either side,
  // so a negative amount gives the exact mirror of the positive one.
  EXPECT_EQ(CalcInterest(C(-100000), 0.115, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)), C(-911.20));
}

// Interest on a large amount: the yearly interest times the days does not pass through an amount
// (it once saturated there, giving a few days' interest for a year's), and an interest or a yearly
// interest beyond what an amount holds is none.
TEST(Interest, LargeAmountsAreCountedExactlyOrNotHeld) {
  const Currency amount = Currency::FromCents(80'000'000'000'000'000); // 800 bln zł
  const TDateTime first = EncodeDate(2023, 1, 1), last = EncodeDate(2023, 12, 31);
  // The yearly interest is 4.8 × 10^18 units, and times 365 days it exceeds 64 bits; the product
  // is formed in 128 bits and divided by 365 before it becomes an amount again.
  EXPECT_EQ(CalcInterest(amount, 0.6, first, last), Currency::FromCents(48'000'000'000'000'000));
  EXPECT_EQ(CheckedInterest(amount, 0.6, first, last), Currency::FromCents(48'000'000'000'000'000));
  // Reversed days give a zero amount, not an empty result: that test comes before the range
  // checks.
  EXPECT_EQ(CheckedInterest(amount, 0.6, EncodeDate(2023, 6, 1), EncodeDate(2023, 5, 1)), Currency()) << "reversed";
  EXPECT_EQ(CheckedInterest(amount, 0.6, first, EncodeDate(2024, 12, 31)), std::nullopt) << "two years: 960 bln zł";
  // The yearly interest is checked by itself, so the result is none although one day of it would
  // be small enough to hold.
  EXPECT_EQ(CheckedInterest(amount, 2.0, first, first), std::nullopt) << "a day of a yearly 1 600 bln zł";
  // At 1.1 the yearly interest is 880 000 000 000 000, just within the range, and the checked form
  // returns what CalcInterest gives.
  EXPECT_EQ(CheckedInterest(amount, 1.1, first, first), CalcInterest(amount, 1.1, first, first));
}

} // namespace
