// Tests of the line quantity: its defaults, decimal and hours-and-minutes texts both ways, and the
// digits taken from a typed text.
#include "core/data/product_quantity.h"

#include "core/base/locale_conv.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace Qmdataspace {
namespace {

// Checks the quantity texts in both directions and what each way of taking a text does to the
// value, the decimal flag and the digits. The regional separators are global state, so the fixture
// saves them, sets a decimal comma with a no-break space between thousands, and puts the old ones
// back afterwards. The expected texts depend on those separators, except where a test sets its
// own.
class QuantityTexts : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = RegionalSettings();
    SetRegionalSettings({",", "\u00A0"}); // Polish
  }
  void TearDown() override { SetRegionalSettings(saved_); }

private:
  TRegionalSettings saved_;
};

TEST_F(QuantityTexts, FormatsDecimalsAndDurations) {
  struct Case {
    double Value;
    int Digits;
    bool Decimal;
    std::string Text;
  } const cases[] = {
      {1.0, -1, true, "1"},
      {2.5, -1, true, "2,5"},
      {0.0, -1, true, "0"},
      {10.0, -1, true, "10"},
      {1.23456, -1, true, "1,2346"},
      {3.25, 3, true, "3,250"},
      {1234.5, 1, true, "1\u00A0234,5"},
      {1.5, -1, false, "1:30"},
      {2.05, -1, false, "2:03"},
      {-0.25, -1, false, "-0:15"},
      // A fraction that rounds to a whole hour carries into the hours.
      {1.9999, -1, false, "2:00"},
      {-1.9999, -1, false, "-2:00"},
      {12.0, 2, false, "12:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatQuantity(c.Value, c.Digits, /*useUserLocale=*/true, c.Decimal), c.Text) << c.Value;
}

// In " -2:90" the blank before the minus must be trimmed or the sign would be missed; 2 hours and
// 90 minutes make 3.5, then negated.
TEST_F(QuantityTexts, ParsesDecimalsAndDurations) {
  struct Case {
    const char* Text;
    double Value;
  } const cases[] = {
      {"3,250", 3.25},      {"1:30", 1.5},    {"1:75", 2.25}, // 75 minutes carry one hour
      {"-1:30", -1.5},                                        // negative as a whole
      {"-0:15", -0.25},     {" -2:90", -3.5}, {"0:00", 0.0},
      {"1:30:00", 13000.0}, // two colons: a plain number of the digits
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseQuantityText(c.Text), c.Value) << c.Text;
  EXPECT_TRUE(IsHoursMinutesText("1:30"));
  EXPECT_FALSE(IsHoursMinutesText("1:30:00"));
  EXPECT_FALSE(IsHoursMinutesText("1,5"));
}

TEST_F(QuantityTexts, NewQuantityIsOneDecimalWithFreeDigits) {
  TProductQuantity quantity;
  EXPECT_EQ(quantity.ObjectType(), otProductQuantity);
  EXPECT_TRUE(quantity.Decimal.Value());
  EXPECT_EQ(quantity.Value.Value(), 1.0);
  EXPECT_EQ(quantity.Digits.Value(), -1);
  EXPECT_EQ(quantity.ToText(), "1");
}

TEST_F(QuantityTexts, FromTextSetsTheFlagsAndDigits) {
  TProductQuantity quantity;
  EXPECT_DOUBLE_EQ(quantity.FromText("3,250", /*setDigits=*/true), 3.25);
  EXPECT_TRUE(quantity.Decimal.Value());
  EXPECT_EQ(quantity.Digits.Value(), 3);
  EXPECT_EQ(quantity.ToText(), "3,250");

  // The same object is reused, so the 3 digits kept from the previous call must give way to -1,
  // which cuts the trailing zero.
  EXPECT_DOUBLE_EQ(quantity.FromText("3,250", /*setDigits=*/false), 3.25);
  EXPECT_EQ(quantity.Digits.Value(), -1);
  EXPECT_EQ(quantity.ToText(), "3,25");

  // The duration form has to clear the decimal flag that the earlier calls set, otherwise ToText
  // would write a decimal number.
  EXPECT_DOUBLE_EQ(quantity.FromText("-1:30", /*setDigits=*/false), -1.5);
  EXPECT_FALSE(quantity.Decimal.Value());
  EXPECT_EQ(quantity.ToText(), "-1:30");
}

TEST_F(QuantityTexts, LanguageFormTakesTheLanguagesSeparators) {
  constexpr int kGuiPolish = 10102;
  // Shells loaded earlier are dropped first, so that the separators of the Polish one are those in
  // effect.
  GTL_FreeAllShells();
  ASSERT_TRUE(GTL_LoadShellRes(kGuiPolish));
  // The regional decimal separator is made to differ from the language's comma. With equal
  // separators the two text forms could be swapped unnoticed.
  SetRegionalSettings({".", ""});
  TProductQuantity quantity;
  quantity.Value.SetValue(2.5);
  EXPECT_EQ(quantity.ToLanguageText(), "2,5");
  EXPECT_EQ(quantity.ToText(), "2.5");
  GTL_FreeAllShells();
}

TEST_F(QuantityTexts, TakesATypedNumberAndRefusesAnyOtherTextUnchanged) {
  struct Case {
    const char* Text;
    bool Taken;
    double Value;
    int Digits;
  } const cases[] = {
      {"12,5", true, 12.5, 1}, {"1\u00A0234,50", true, 1234.5, 2}, {"1 234,5", true, 1234.5, 1}, {"-5", true, -5.0, 0},
      {"3.25", true, 3.25, 2}, {"15.01.2026", false, 0, 0},        {"abc", false, 0, 0},         {"1,2,3", false, 0, 0},
      {"1.5.0", false, 0, 0},  {"1.234,5", false, 0, 0},           {"1:30", false, 0, 0},        {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TProductQuantity quantity;
    // The starting values 7, 3 and false all differ from the defaults 1, -1 and true, so a refused
    // text that reset the quantity would show as clearly as one that was taken.
    quantity.Value.SetValue(7);
    quantity.Digits.SetValue(3);
    quantity.Decimal.SetValue(false);
    EXPECT_EQ(quantity.TakeTyped(c.Text, /*setDigits=*/true), c.Taken);
    EXPECT_DOUBLE_EQ(quantity.Value.Value(), c.Taken ? c.Value : 7.0);
    EXPECT_EQ(quantity.Digits.Value(), c.Taken ? c.Digits : 3);
    // The flag starts cleared and a taken text sets it, so it ends up equal to Taken.
    EXPECT_EQ(quantity.Decimal.Value(), c.Taken);
  }
  TProductQuantity free;
  // Two decimals are typed, but without `setDigits` they are not remembered.
  ASSERT_TRUE(free.TakeTyped("2,75", /*setDigits=*/false));
  EXPECT_EQ(free.Digits.Value(), -1);
}

} // namespace
} // namespace Qmdataspace
