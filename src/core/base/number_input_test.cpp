// Which typed texts a number field of each kind takes, under the Polish regional settings.
#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr int kGuiPolish = 10102;

class NumberFieldInput : public testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings({",", "\u00A0"});
    GTL_FreeAllShells();
    ASSERT_TRUE(GTL_LoadShellRes(kGuiPolish)); // the words of the special VAT rates
  }
  void TearDown() override { GTL_FreeAllShells(); }
};

TEST_F(NumberFieldInput, EachKindTakesItsNumbersAndRefusesTheRest) {
  struct Case {
    TNumberKind Kind;
    const char* Text;
    bool Taken;
  };
  const Case cases[] = {
      {TNumberKind::Amount, "1 234,50", true}, {TNumberKind::Amount, "-12,5", true},
      {TNumberKind::Amount, "", true},         {TNumberKind::Amount, "12 zł", false},
      {TNumberKind::Price, "0,003,20", false}, {TNumberKind::Price, "3.20", true},
      {TNumberKind::Quantity, "-2", true},     {TNumberKind::Quantity, "", false},
      {TNumberKind::Count, "100", true},       {TNumberKind::Count, "10 000", true},
      {TNumberKind::Count, "10 00", false},    {TNumberKind::Count, "-0", false},
      {TNumberKind::Count, "1,5", false},      {TNumberKind::Count, "-1", false},
      {TNumberKind::Whole, "-12", true},       {TNumberKind::Whole, "", true},
      {TNumberKind::Whole, "1,5", false},      {TNumberKind::Amount, "15.01.2026", false},
      {TNumberKind::Amount, "1,2,3", false},   {TNumberKind::Rate, "4,3210", true},
      {TNumberKind::Rate, "0", false},         {TNumberKind::Rate, "-4", false},
      {TNumberKind::Percent, "11,5", true},    {TNumberKind::Percent, "11,5 %", true},
      {TNumberKind::Percent, "-5", false},     {TNumberKind::Percent, "pięć", false},
      {TNumberKind::Percent, "", true},        {TNumberKind::TaxRate, "23", true},
      {TNumberKind::TaxRate, "zw.", true},     {TNumberKind::TaxRate, "-23", false},
      {TNumberKind::TaxRate, "", false},       {TNumberKind::None, "abc", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNumberFieldInput(c.Kind, c.Text), c.Taken) << static_cast<int>(c.Kind) << " \"" << c.Text << "\"";
}

// A number beyond what the program holds of its kind is refused as such, never cut, wrapped or
// saturated into another value; one just within it is taken.
TEST_F(NumberFieldInput, ANumberBeyondWhatTheKindHoldsIsTooLarge) {
  using enum TNumberInput;
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "0," + std::string(400, '0') + "1";
  struct Case {
    TNumberKind Kind;
    std::string Text;
    TNumberInput Input;
  };
  const Case cases[] = {
      {TNumberKind::Price, "99999999999999999999", TooLarge},
      {TNumberKind::Amount, "12345678901234567890123456", TooLarge}, // a pasted account number
      {TNumberKind::Price, "922 337 203 685 477,5807", Taken},
      {TNumberKind::Price, "922 337 203 685 477,5808", TooLarge},
      {TNumberKind::Price, "-922 337 203 685 477,5807", Taken},
      {TNumberKind::Price, "-922 337 203 685 477,5808", TooLarge},
      {TNumberKind::Amount, "922 337 203 685 477,58", Taken},
      {TNumberKind::Amount, "922 337 203 685 477,59", TooLarge},
      {TNumberKind::Amount, "800000000000000", Taken},
      {TNumberKind::Amount, "abc", NotANumber},
      {TNumberKind::Quantity, huge, TooLarge},
      {TNumberKind::Quantity, "-" + huge, TooLarge},
      {TNumberKind::Quantity, tiny, Taken},
      {TNumberKind::Quantity, "1,5", Taken},
      {TNumberKind::Rate, huge, TooLarge},
      {TNumberKind::Percent, huge + " %", OutOfRange},
      {TNumberKind::TaxRate, huge, OutOfRange},
      {TNumberKind::TaxRate, "zw.", Taken},
      {TNumberKind::Count, "2147483647", Taken},
      {TNumberKind::Count, "2147483648", TooLarge},
      {TNumberKind::Count, "4294967297", TooLarge}, // not 1 after a cut to 32 bits
      {TNumberKind::Whole, "-2147483648", Taken},
      {TNumberKind::Whole, "-2147483649", TooLarge},
      {TNumberKind::Whole, "1 000", Taken},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberFieldInputOf(c.Kind, c.Text), c.Input) << static_cast<int>(c.Kind) << " \"" << c.Text << "\"";
    EXPECT_EQ(IsNumberFieldInput(c.Kind, c.Text), c.Input == Taken) << static_cast<int>(c.Kind) << " " << c.Text;
  }
  // The readers answer nothing where a field refuses, and the value itself where it takes.
  EXPECT_EQ(TypedStrToCurr("99999999999999999999"), std::nullopt);
  EXPECT_EQ(TypedStrToCurr("922337203685477,5807"), Currency::FromRaw(INT64_MAX));
  EXPECT_EQ(TypedStrToCurr("-922337203685477,5807"), Currency::FromRaw(-INT64_MAX));
  EXPECT_EQ(TypedStrToFloat(huge), std::nullopt);
  EXPECT_EQ(TypedStrToFloat(tiny), 0.0);
  // The files' reader keeps its rule and saturates.
  EXPECT_EQ(StrToCurrLocal("99999999999999999999"), Currency::FromRaw(INT64_MAX));
}

// The reader of what the user types into a field or a cell: "." once for the decimal point, the
// grouping only between groups of three digits; anything else is no number.
TEST_F(NumberFieldInput, TypedNumbersAreReadAsTypedOrRefused) {
  struct Case {
    const char* Typed;
    std::optional<std::string> Read;
  };
  const Case cases[] = {
      {"1000", "1000"},
      {"1 000", "1000"},
      {"1\u00A0000,50", "1000.50"},
      {"12 345 678,9", "12345678.9"},
      {" -12,5 ", "-12.5"},
      {"+3", "3"},
      {"1.5", "1.5"},
      {"1 000.25", "1000.25"},
      {",5", ".5"},
      {"12,", "12."},
      {"15.01.2026", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1.000,50", std::nullopt},
      {"12 34", std::nullopt},
      {"1234 567", std::nullopt},
      {"1 000 00", std::nullopt},
      {"1 ,5", std::nullopt},
      {"12,5 000", std::nullopt},
      {"12a", std::nullopt},
      {"--5", std::nullopt},
      {"12 zł", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedNumberDot(c.Typed), c.Read) << "\"" << c.Typed << "\"";
  EXPECT_EQ(TypedStrToCurr("1 234,56"), Currency::FromCents(123456));
  EXPECT_EQ(TypedStrToFloat("1,2,3"), std::nullopt);
  // Under a "." grouping the point groups by threes and the comma is the decimal separator.
  SetRegionalSettings({",", "."});
  EXPECT_EQ(TypedNumberDot("1.000,5"), "1000.5");
  EXPECT_EQ(TypedNumberDot("15.01.2026"), std::nullopt);
  EXPECT_EQ(TypedNumberDot("1.5"), std::nullopt) << "no lone point under a point grouping";
  // The files' reader keeps its rule: it drops what is no part of a number.
  SetRegionalSettings({",", "\u00A0"});
  EXPECT_EQ(StrToCurrLocal("12 zł"), Currency::FromCents(1200));
}

TEST_F(NumberFieldInput, TypedAmountsAndPercentagesAreReadAsTypedAndOtherTextsKeepTheValue) {
  const Currency kept = Currency::FromCents(777);
  struct AmountCase {
    const char* Text;
    Currency Value;
  } const amounts[] = {
      {"1 234,50", Currency::FromCents(123450)},
      {"-12,5", Currency::FromCents(-1250)},
      {"3.20", Currency::FromCents(320)},
      {"", Currency()},
      {"15.01.2026", kept},
      {"1,2,3", kept},
      {"abc", kept},
      {"12 zł", kept},
  };
  for (const AmountCase& c : amounts) EXPECT_EQ(TypedAmountOr(c.Text, kept), c.Value) << c.Text;
  struct PercentCase {
    const char* Text;
    double Value;
  } const percents[] = {
      {"23", 0.23}, {"2,5 %", 0.025}, {"", 0}, {"-5", 0.5}, {"1.5.0", 0.5}, {"abc", 0.5},
  };
  for (const PercentCase& c : percents) EXPECT_DOUBLE_EQ(TypedPercentOr(c.Text, 0.5), c.Value) << c.Text;
  struct RateCase {
    const char* Text;
    double Value;
  } const rates[] = {
      {"23", 23}, {"8,5%", 8.5}, {"zw", TaxRateExempt}, {"-5", 7}, {"", 7}, {"2O", 7}, {"15.01.2026", 7},
  };
  for (const RateCase& c : rates) EXPECT_DOUBLE_EQ(TypedTaxRateOr(c.Text, 7), c.Value) << c.Text;
}

} // namespace

// What a number field holds is read from the text its kind takes, and only from it: a refused text
// reads as nothing, never as a zero or as the digits picked out of it.
TEST_F(NumberFieldInput, EachKindReadsTheValueOfTheTextItTakes) {
  struct Case {
    TNumberKind Kind;
    const char* Text;
    std::optional<double> Number;
    std::optional<std::int64_t> Whole;
  };
  const Case cases[] = {
      {TNumberKind::Amount, "1 234,50", 1234.5, std::nullopt},
      {TNumberKind::Amount, "", 0.0, 0},
      {TNumberKind::Amount, "15.01.2026", std::nullopt, std::nullopt},
      {TNumberKind::Amount, "12O,50", std::nullopt, std::nullopt},
      {TNumberKind::Percent, "11,5 %", 11.5, std::nullopt},
      {TNumberKind::Percent, "", 0.0, 0},
      {TNumberKind::Percent, "-5", std::nullopt, std::nullopt},
      {TNumberKind::TaxRate, "23%", 23.0, 23},
      {TNumberKind::TaxRate, "zw.", TaxRateExempt, std::nullopt},
      {TNumberKind::Rate, "4,3210", 4.321, std::nullopt},
      {TNumberKind::Rate, "0", std::nullopt, std::nullopt},
      {TNumberKind::Count, "6000", 6000.0, 6000},
      {TNumberKind::Count, "10 000", 10000.0, 10000},
      {TNumberKind::Count, "6OOO", std::nullopt, std::nullopt},
      {TNumberKind::Whole, "-12", -12.0, -12},
      {TNumberKind::Whole, "1,5", std::nullopt, std::nullopt},
      {TNumberKind::None, "12", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedNumberOf(c.Kind, c.Text), c.Number) << static_cast<int>(c.Kind) << " \"" << c.Text << "\"";
    EXPECT_EQ(TypedWholeOf(c.Kind, c.Text), c.Whole) << static_cast<int>(c.Kind) << " \"" << c.Text << "\"";
  }
  EXPECT_EQ(TypedWholeOf(TNumberKind::Count, "99999999999999999999"), std::nullopt) << "beyond 64 bits";
  EXPECT_EQ(TypedAmountOf(TNumberKind::Price, "1 234,565"), Currency::FromRaw(12345650));
  EXPECT_EQ(TypedAmountOf(TNumberKind::Amount, "1 234,565"), std::nullopt) << "an amount keeps two decimals";
  EXPECT_EQ(TypedAmountOf(TNumberKind::Amount, "abc"), std::nullopt);
  EXPECT_EQ(TypedAmountOf(TNumberKind::TaxRate, "zw."), std::nullopt);
}

// Each kind refuses what it cannot keep as typed, for what it is: an amount's third decimal (most
// often a thousands point), a percentage beyond its range, a quantity or a rate of more digits
// than a double keeps, a rate or a receipt's quantity and price of zero or below.
TEST_F(NumberFieldInput, EachKindRefusesWhatItCannotKeepAsTyped) {
  using enum TNumberInput;
  const std::string nines(20, '9');
  struct Case {
    TNumberKind Kind;
    std::string Text;
    TNumberInput Input;
  };
  const Case cases[] = {
      {TNumberKind::Amount, "12.345", TooManyDecimals},
      {TNumberKind::Amount, "0,005", TooManyDecimals},
      {TNumberKind::Amount, "12,500", TooManyDecimals},
      {TNumberKind::Amount, "12,35", Taken},
      {TNumberKind::Amount, "10000000000000,01", Taken},
      {TNumberKind::Price, "0,0005", Taken},
      {TNumberKind::Price, "0,00005", TooManyDecimals},
      {TNumberKind::PositivePrice, "61,50", Taken},
      {TNumberKind::PositivePrice, "-61,50", NotPositive},
      {TNumberKind::PositivePrice, "0", NotPositive},
      {TNumberKind::PositivePrice, "", NotPositive},
      {TNumberKind::Percent, "100", Taken},
      {TNumberKind::Percent, "100,01", OutOfRange},
      {TNumberKind::Percent, "150 %", OutOfRange},
      {TNumberKind::Percent, "-5", OutOfRange},
      {TNumberKind::Percent, nines, OutOfRange},
      {TNumberKind::TaxRate, "100", Taken},
      {TNumberKind::TaxRate, "150", OutOfRange},
      {TNumberKind::TaxRate, nines, OutOfRange},
      {TNumberKind::TaxRate, "12,0000000000000001", TooManyDecimals},
      {TNumberKind::TaxRate, "23,1234", Taken},
      {TNumberKind::TaxRate, "23,12345", TooManyDecimals},
      {TNumberKind::Percent, "12,3457", Taken},
      {TNumberKind::Percent, "12,34567", TooManyDecimals},
      {TNumberKind::Percent, "99,99999 %", TooManyDecimals}, // never 100 %
      {TNumberKind::Percent, "12,34500", TooManyDecimals},
      {TNumberKind::InterestRate, "11,2345", Taken},
      {TNumberKind::InterestRate, "11,23456 %", TooManyDecimals},
      {TNumberKind::Rate, "4,1234", Taken},
      {TNumberKind::Rate, "4,12345", TooManyDecimals},
      {TNumberKind::Rate, "0,00001", TooManyDecimals},
      {TNumberKind::Rate, "0,00000", NotPositive},
      {TNumberKind::InterestRate, "1000", Taken},
      {TNumberKind::InterestRate, "1000,5", OutOfRange},
      {TNumberKind::InterestRate, "", Taken},
      {TNumberKind::Quantity, "999999999999999", Taken},
      {TNumberKind::Quantity, "9999999999999999", NotExact},
      {TNumberKind::Quantity, "0,000000000000001", Taken},
      {TNumberKind::Quantity, "1200000000000000000000", Taken},
      {TNumberKind::Quantity, "-5", Taken},
      {TNumberKind::Quantity, nines, NotExact},
      {TNumberKind::PositiveQuantity, "-5", NotPositive},
      {TNumberKind::PositiveQuantity, "0", NotPositive},
      {TNumberKind::PositiveQuantity, "0,5", Taken},
      {TNumberKind::Rate, nines, NotExact},
      {TNumberKind::Rate, "0", NotPositive},
      {TNumberKind::Rate, "-5", NotPositive},
      {TNumberKind::Rate, "4,3210", Taken},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFieldInputOf(c.Kind, c.Text), c.Input) << static_cast<int>(c.Kind) << " \"" << c.Text << "\"";
  // What is taken is read exactly, to its last grosz.
  EXPECT_EQ(TypedAmountOf(TNumberKind::Amount, "10 000 000 000 000,01"), Currency::FromCents(1000000000000001));
  EXPECT_EQ(TypedAmountOf(TNumberKind::Amount, "12,345"), std::nullopt);
  EXPECT_EQ(TypedNumberOf(TNumberKind::Percent, "150"), std::nullopt);
  EXPECT_EQ(TypedNumberOf(TNumberKind::InterestRate, "11,25 %"), 11.25);
}
