// Which typed texts a number field of each kind takes, under the Polish regional settings.
#include "core/base/number_input.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"

#include <gtest/gtest.h>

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
      {TNumberKind::Count, "100", true},       {TNumberKind::Count, "1,5", false},
      {TNumberKind::Count, "-1", false},       {TNumberKind::Rate, "4,3210", true},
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

} // namespace
