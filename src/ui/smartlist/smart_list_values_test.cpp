// The smart list's number input, value texts and dictionary under Polish regional settings.
#include "ui/smartlist/smart_list_values.h"

#include "core/base/locale_conv.h"

#include <gtest/gtest.h>

namespace {

// Checks how typed text becomes numbers and how values read as cell text, with the regional
// settings swapped around each fixture test. SetUp saves the current settings and installs a
// comma, a no-break space and a day-first date; TearDown puts the saved ones back, so that later
// tests do not inherit them. The dictionary test stands outside the fixture, as its captions do
// not depend on those settings.
class SmartListValues : public ::testing::Test {
protected:
  void SetUp() override {
    FSaved = RegionalSettings();
    TRegionalSettings polish;
    polish.DecimalSeparator = ",";
    polish.ThousandSeparator = "\u00A0";
    polish.ShortDateFormat = "dd.mm.yyyy";
    SetRegionalSettings(polish);
  }
  void TearDown() override { SetRegionalSettings(FSaved); }
  TRegionalSettings FSaved;
};

// A typed number is read as typed, rounded to the cell's digits, or refused (nothing): no letter is
// dropped and no second separator read as a decimal one.
TEST_F(SmartListValues, TypedNumbersBecomeValuesOrAreRefused) {
  // An empty Value means the text must be refused. The table pins both sides of a blank: "1 234,5"
  // reads as 1234.5, while "12 34" is no number.
  struct Case {
    const char* Typed;
    int Digits;
    std::optional<double> Value;
  } cases[] = {
      {"1.5", 2, 1.5},      {"3,456", 2, 3.46}, {"1,005", 2, 1.01},    {"3,456", -1, 3.456},
      {"-2,345", 2, -2.35}, {"9,995", 2, 10},   {"2,5", 0, 3},         {"1 234,5", 2, 1234.5},
      {"", 2, 0},           {"12a,5b", 2, {}},  {"1,2,3", 2, {}},      {"--5", 2, {}},
      {"abc", 2, {}},       {"-", 2, {}},       {"15.01.2026", 2, {}}, {"12 34", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(StrToDoubleEx(c.Typed, c.Digits), c.Value);
    const std::optional<Currency> amount = StrToCurrEx(c.Typed, c.Digits);
    // An ASSERT, because the comparison below reads *c.Value as soon as an amount came back, which
    // needs a case that expects one.
    ASSERT_EQ(amount.has_value(), c.Value.has_value());
    if (amount) {
      EXPECT_EQ(*amount, Currency(static_cast<long double>(*c.Value)));
    }
  }
  EXPECT_EQ(StrToIntEx("-7"), -7);
  // The escape takes exactly four hex digits, so the text is 1, the thousand separator and 000.
  EXPECT_EQ(StrToIntEx("1\u00A0000"), 1000);
  EXPECT_EQ(StrToIntEx("1,5"), std::nullopt) << "a whole number has no decimals";
  EXPECT_EQ(StrToIntEx("--7x"), std::nullopt);
  EXPECT_EQ(StrToIntEx("3000000000"), std::nullopt) << "beyond 32 bits";
  EXPECT_EQ(FilterNumberString("", false), "0");
  EXPECT_EQ(ValueToCurr(std::string("abc")), Currency()) << "a stored text that is no number converts to 0";
}

TEST_F(SmartListValues, ApproxRoundsHalfAwayFromZero) {
  EXPECT_DOUBLE_EQ(Approx(2.5, 0), 3);
  EXPECT_DOUBLE_EQ(Approx(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(Approx(1.2345, -1), 1.2345);
  // The carry passes three nines and the point, and the zeros it leaves in the kept places are not
  // trimmed.
  EXPECT_EQ(RoundDecimalText("-9.995", 2), "-10.00");
  EXPECT_EQ(RoundDecimalText("0.994", 2), "0.99");
}

TEST_F(SmartListValues, ValueTexts) {
  TSmartListDictionary dictionary;
  dictionary.Add(1, "jeden");
  dictionary.Add(2, "dwa");
  // A whole day count; the cases add the time as a fraction of a day, 0.5 for 12:00 and 0.75 for
  // 18:00.
  const TDateTime date = EncodeDate(2024, 3, 15);
  struct Case {
    TSmartValue Value;
    TDataType Kind;
    bool Grid;
    std::string Text;
  } cases[] = {
      {std::int32_t{2}, dtInt, false, "dwa"},
      {std::int32_t{7}, dtInt, false, ""},
      {0.0, dtTime, false, ""},
      {date + 0.5, dtTime, false, "12:00"},
      {date, dtDate, false, "15.03.2024"},
      {0.0, dtDate, false, ""},
      {date + 0.75, dtDateTime, false, "15.03.2024 18:00"},
      {true, dtBool, false, "TAK"},
      {false, dtBool, false, "NIE"},
      {true, dtBool, true, "True"},
      {std::string("a\r\nb"), dtStr, false, "a b"},
      {std::string("a\r\nb"), dtText, false, "a\r\nb"},
      {std::int32_t{3}, dtBitSet, false, "jeden;dwa"},
      {1234.5, dtFloat, false, "1\u00A0234,50"},
      {Currency::FromCents(-1050), dtCurr, false, "-10,50"},
      {Currency::FromCents(-1050), dtCurr, true, "-10,5"},
      // Amounts of 10^13 to the grosz, as shown and as a cell's editor takes them.
      {Currency::FromCents(1000000000000001), dtCurr, false, "10\u00A0000\u00A0000\u00A0000\u00A0000,01"},
      {Currency::FromCents(1000000000000001), dtCurr, true, "10000000000000,01"},
      {Currency::FromCents(-100000000000000), dtCurr, true, "-1000000000000"},
      {true, dtCheck, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // Digits stays at its default of 2, hence "-10,50"; grid mode ignores it, and the same amount
    // reads "-10,5".
    TValueTextParams params;
    params.Kind = c.Kind;
    params.Dictionary = &dictionary;
    params.GridMode = c.Grid;
    EXPECT_EQ(BuildValueStr(c.Value, params), c.Text);
  }
}

TEST(SmartListDictionary, BitSetCaptionsAndLookups) {
  TSmartListDictionary d;
  d.Add(1, "A");
  d.Add(2, "B");
  EXPECT_EQ(d.GetBitSetCaption(5), "A");
  d.Add(4, "C");
  EXPECT_EQ(d.GetBitSetCaption(5), "A;C");
  // A second entry with id 1 is accepted but stays behind the first in lookups, until Delete(1)
  // removes that one and the id leads here.
  d.Add(1, "again");
  EXPECT_EQ(d.IndexOf(1), 0);
  d.Delete(99);
  EXPECT_EQ(d.Count(), 4);
  d.Delete(1);
  EXPECT_EQ(d.Captions(d.IndexOf(1)), "again");
  TSmartListDictionary copy;
  copy.Copy(d);
  EXPECT_EQ(copy.Count(), 3);
}

} // namespace
