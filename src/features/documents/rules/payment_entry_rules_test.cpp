// The entered payment's rules: the payments list's cells, their sum and the typed amount.
#include "features/documents/rules/payment_entry_rules.h"

#include "core/base/locale_conv.h"
#include "core/data/payments.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::payments;

namespace {

// Checks payment texts under default-built regional settings: a payment turned into list cells, a
// sum with a negative amount in it, and which typed texts are read as an amount. The settings are
// set anew for each test, since separators and the order of a date depend on them.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }
// The group separator expected in the cells; named because a no-break space looks like a plain one
// inside a literal.
const std::string kNbsp = "\u00A0";

class PaymentTexts : public ::testing::Test {
protected:
  PaymentTexts() { SetRegionalSettings(TRegionalSettings{}); }
};

TEST_F(PaymentTexts, PaymentCellsAndSumOfAmounts) {
  TPayment first;
  first.Date.SetValue(EncodeDate(2024, 1, 31));
  first.Amount.SetValue(Zl(100000050));
  first.Remarks.SetValue("przelew");
  TPayment second;
  second.Amount.SetValue(Zl(-2000));
  EXPECT_EQ(PaymentCells(first),
            (std::vector<std::string>{"31.01.2024", "1" + kNbsp + "000" + kNbsp + "000,50", "przelew"}));
  // 1000000.50 less 20.00 paid back makes 999980.50.
  EXPECT_EQ(SumOfAmounts({&first, &second}), Zl(100000050 - 2000));
}

TEST(TypedPaymentAmount, RefusesTextWithoutAnAmountAndZeroKeepsNegative) {
  SetRegionalSettings(TRegionalSettings{});
  struct Case {
    const char* Text;
    std::optional<Currency> Expected;
  };
  // "12.35" passes with a point although the cells use a comma, while "12.345" and "12,345" fail
  // on their third decimal.
  const Case cases[] = {
      {"", std::nullopt},           {"abc", std::nullopt},
      {"0", std::nullopt},          {"0,00", std::nullopt},
      {"-0,00", std::nullopt},      {"-10,00", Zl(-1000)},
      {"1 230,00", Zl(123000)},     {"12,345", std::nullopt},
      {"12.345", std::nullopt},     {"0,005", std::nullopt},
      {"12.35", Zl(1235)},          {"10 000 000 000 000,01", Zl(1000000000000001)},
      {"12 zł", std::nullopt},      {"99999999999999999999", std::nullopt},
      {"15.01.2026", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedPaymentAmount(c.Text), c.Expected) << c.Text;
}

} // namespace
