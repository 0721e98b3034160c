// Tests of the conversions between stored, shown and typed forms of numbers, rates, dates and times.
#include "core/base/locale_conv.h"

#include "core/base/text_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Resource ids of the built-in languages.
constexpr int GuiPolish = 10102, GuiEnglish = 10103, DocPolish = 10111, DocEnglish = 10112, DocGerman = 10113;

const TRegionalSettings PolishRegion{",", "\u00A0"};
const TRegionalSettings EnglishRegion{".", ","};

// The regional settings and the loaded language are shared by the whole process, not held in the
// fixture. Tests may change both freely, because every test starts from the Polish region and the
// Polish interface language and the settings are put back afterwards.
class LocaleConv : public testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings(PolishRegion);
    UseLanguage(GuiPolish);
  }
  void TearDown() override {
    GTL_FreeAllShells();
    SetRegionalSettings(PolishRegion);
  }
  // Frees the loaded shells before loading, so the words and separators of "NUMBERS" come from the
  // language asked for and not from an earlier one. It must return void for ASSERT_TRUE to
  // compile, and a failed load leaves just this function: the calling test runs on.
  static void UseLanguage(int resource) {
    GTL_FreeAllShells();
    ASSERT_TRUE(GTL_LoadShellRes(resource)) << resource;
  }
};

// The same text means different numbers by region. "1.234,56" under the comma drops the point and
// gives 1234.56; under the point it drops the comma and gives 1.23456. A lone "." still serves as
// the decimal point in the Polish region ("12.50"), but two of them are grouping ("1.234.567"). A
// decimal separator met twice, or a "-" after a digit, makes the text unreadable and gives 0.
TEST_F(LocaleConv, ReadsTypedNumbersByRegionalSettings) {
  struct TCase {
    const char* text;
    double polish, english;
  } cases[] = {
      {"1 234,56", 1234.56, 123456},
      {"1.234,56", 1234.56, 1.23456},
      {"1,234.56", 1.23456, 1234.56},
      {"12.50", 12.5, 12.5},
      {"5.5", 5.5, 5.5},
      {"1.234.567", 1234567, 0},
      {"1\u00A0234,5", 1234.5, 12345},
      {"-12,5 zł", -12.5, -125},
      {"--5", 0, 0},
      {"", 0, 0},
      {"1-2", 0, 0},
      {"abc", 0, 0},
      {",5", 0.5, 5},
      {"1,2,3", 0, 123},
      {"-", 0, 0},
      {"-.5", -0.5, -0.5},
  };
  for (const auto& c : cases) {
    SetRegionalSettings(PolishRegion);
    EXPECT_DOUBLE_EQ(StrToFloatLocal(c.text), c.polish) << c.text;
    SetRegionalSettings(EnglishRegion);
    EXPECT_DOUBLE_EQ(StrToFloatLocal(c.text), c.english) << c.text;
  }
}

// The lone "." stands for the decimal point only where the region does not group with it. Here
// "1.234" is one thousand two hundred thirty-four, and counting its decimals must agree and answer
// 0, not 3.
TEST_F(LocaleConv, TakesPointAsGroupingWhereTheRegionGroupsWithIt) {
  SetRegionalSettings({",", "."});
  EXPECT_DOUBLE_EQ(StrToFloatLocal("1.234"), 1234);
  EXPECT_DOUBLE_EQ(StrToFloatLocal("1.234,5"), 1234.5);
  EXPECT_EQ(CountDecimalDigits("1.234"), 0);
}

// Raw units are ten-thousandths. Ties go to the even unit: 0,00005 is 0.5 of a unit and gives 0,
// 0,00015 is 1.5 and gives 2, -1,23455 is -12345.5 and gives -12346. An amount too large stops at
// INT64_MAX instead of wrapping round.
TEST_F(LocaleConv, ReadsAmountsToFourDecimals) {
  struct TCase {
    const char* text;
    std::int64_t units;
  } cases[] = {{"12,3456789", 123457},        {"0,00005", 0},  {"0,00015", 2}, {"-1,23455", -12346},
               {"1 000 000,01", 10000000100}, {"7.25", 72500}, {"x", 0},       {"99999999999999999999", INT64_MAX}};
  for (const auto& c : cases) EXPECT_EQ(StrToCurrLocal(c.text).Raw(), c.units) << c.text;
}

// A "-" counts if it comes before the first digit, even after other characters, and is dropped
// later on: "-12-3" gives -123 and "12-3" gives 123. Twenty nines do not fit in 64 bits and give
// 0, unlike an amount, which stops at its largest value.
TEST_F(LocaleConv, ReadsIntegersSafely) {
  struct TCase {
    const char* text;
    std::int64_t value;
  } cases[] = {{"-12-3", -123},
               {"a-1", -1},
               {"12-3", 123},
               {"abc", 0},
               {"-", 0},
               {"", 0},
               {"99999999999999999999", 0},
               {"9223372036854775807", INT64_MAX},
               {" 42 ", 42}};
  for (const auto& c : cases) EXPECT_EQ(StrToInt64Safe(c.text), c.value) << c.text;
  // 4294967297 is 2^32 + 1, so the low 32 bits are 1: the value is cut, not clamped.
  EXPECT_EQ(StrToIntSafe("4294967297"), 1);
  EXPECT_EQ(StrToIntSafe("-7"), -7);
}

TEST_F(LocaleConv, CountsDecimalsOfPricesAndNumbers) {
  EXPECT_EQ(GetPricePrecision("1,235"), 4);
  EXPECT_EQ(GetPricePrecision("1,23"), 2);
  EXPECT_EQ(GetPricePrecision("12"), 2);
  EXPECT_EQ(CountDecimalDigits("1,2345"), 4);
  EXPECT_EQ(CountDecimalDigits("12"), 0);
  int precision = 0;
  // 1,23456 is 12345.6 units and rounds to 12346. The precision comes from the five typed
  // decimals, not from the rounded amount.
  EXPECT_EQ(StrToPrice("1,23456", precision).Raw(), 12346);
  EXPECT_EQ(precision, 4);
  // Shows that the price does not pass through a double: near 10^13 doubles lie 1/512 apart, so
  // ,01 would become ,009765625 and round to ,0098.
  EXPECT_EQ(StrToPrice("10 000 000 000 000,01", precision), Currency::FromCents(1000000000000001));
  EXPECT_EQ(GetDecimalPlaces(2.0), -1);
  EXPECT_EQ(GetDecimalPlaces(2.5), 1);
  // Decimals past the sixth do not count, so 1e-7 has none and gives -1 just like a whole number,
  // while 0.123456789 is held at 6.
  EXPECT_EQ(GetDecimalPlaces(1e-7), -1);
  EXPECT_EQ(GetDecimalPlaces(0.123456789), 6);
}

// The sign is dropped when reading, so -5 gives 0.05, and the fraction is rounded to six decimals:
// 12,34567 percent is 0.1234567 and becomes 0.123457.
TEST_F(LocaleConv, ReadsAndWritesPercentages) {
  EXPECT_DOUBLE_EQ(StrToPercent("23"), 0.23);
  EXPECT_DOUBLE_EQ(StrToPercent("-5"), 0.05);
  EXPECT_DOUBLE_EQ(StrToPercent("12,34567"), 0.123457);
  EXPECT_EQ(PercentToStr(0.125), "12,5");
  EXPECT_EQ(PercentToStr(0.23), "23");
  // In binary 0.07 * 100 comes out slightly above 7, and that excess must not show in the text.
  EXPECT_EQ(PercentToStr(0.07), "7");
  SetRegionalSettings(EnglishRegion);
  EXPECT_EQ(PercentToStr(0.125), "12.5");
}

// The zeros are cut from the end whether or not there is a separator, so "100" becomes "1":
// callers must pass a text that has decimals. A separator left at the end goes too, and a text
// left empty becomes "0".
TEST_F(LocaleConv, TrimsTrailingZeros) {
  struct TCase {
    const char* in;
    const char* out;
  } cases[] = {{"12,5000", "12,5"}, {"12,0000", "12"}, {"0,000", "0"}, {"100", "1"}, {"", "0"}, {"7.25", "7.25"}};
  for (const auto& c : cases) EXPECT_EQ(TrimTrailingZeros(c.in), c.out) << c.in;
}

// Rounding follows the decimal form of the number: the double nearest 2.675 lies just below it,
// yet gives 2,68. A carry may open a new group (999.995 gives 1 000,00), a negative number rounded
// to zero loses its "-", and the plus sign goes to positive numbers without replacing the "-" of
// negative ones.
TEST_F(LocaleConv, WritesNumbersByLanguage) {
  struct TCase {
    int language;
    double x;
    int decimals;
    bool plus;
    const char* text;
  } cases[] = {
      {DocGerman, 1234.5, 2, false, "1.234,50"},
      {DocPolish, 1234.5, 2, false, "1 234,50"},
      {DocEnglish, 1234.5, 2, false, "1 234.50"},
      {GuiEnglish, 1234.5, 2, false, "1,234.50"},
      {DocPolish, 1234567.891, 2, false, "1 234 567,89"},
      {DocPolish, -1234567.891, 2, false, "-1 234 567,89"},
      {GuiPolish, 5, 2, true, "+5,00"},
      {GuiPolish, -5, 2, true, "-5,00"},
      {GuiPolish, -0.001, 2, false, "0,00"},
      {GuiPolish, 1234.5, -1, false, "1234,5"},
      {GuiPolish, 2.675, 2, false, "2,68"},
      {GuiPolish, 999.995, 2, false, "1 000,00"},
      {DocGerman, 0.5, 0, false, "1"},
      {GuiEnglish, -1e6, 0, false, "-1,000,000"},
  };
  for (const auto& c : cases) {
    UseLanguage(c.language);
    EXPECT_EQ(FloatToStrLng(c.x, c.decimals, /*useUserLocale=*/false, c.plus), c.text) << c.language << " " << c.x;
  }
  // The loop leaves the English interface language loaded, so the comma and the no-break space
  // here can come only from the regional settings.
  EXPECT_EQ(FloatToStrLng(1234.5, 2, /*useUserLocale=*/true, false), "1\u00A0234,50");
  EXPECT_EQ(CurrToStrLng(Currency(-12.5L), 2, /*useUserLocale=*/true, false), "-12,50");
  // An amount beyond what a double holds to the unit is written to its last cent.
  EXPECT_EQ(CurrToStrLng(Currency::FromRaw(INT64_MAX), 2, /*useUserLocale=*/true, false),
            "922\u00A0337\u00A0203\u00A0685\u00A0477,58");
  EXPECT_EQ(CurrToStrLng(Currency::FromRaw(-INT64_MAX), 4, /*useUserLocale=*/true, true),
            "-922\u00A0337\u00A0203\u00A0685\u00A0477,5807");
  // Rounding to whole units carries through the digits: ...099,99 becomes ...100.
  EXPECT_EQ(CurrToStrLng(Currency::FromCents(90071992547409999), 0, /*useUserLocale=*/true, true),
            "+900\u00A0719\u00A0925\u00A0474\u00A0100");
  EXPECT_EQ(PriceToStr(Currency(1234.5678L), 4), "1\u00A0234,5678");
  // Asking for 0 decimals gives two, so a price cannot be written without its decimals this way.
  EXPECT_EQ(PriceToStr(Currency(3.5L), 0), "3,50");
}

// Negative rates are codes, not percentages, and each is written with the active language's word
// and no percent sign, even when one is asked for.
TEST_F(LocaleConv, ConvertsVatRates) {
  struct TCase {
    int language;
    double rate;
    const char* text;
  } texts[] = {{GuiPolish, -1, "zw."},   {GuiPolish, -2, "n.p."}, {GuiPolish, -3, "-"},       {GuiPolish, 23, "23%"},
               {GuiPolish, 8.5, "8,5%"}, {GuiEnglish, -2, "n/a"}, {GuiEnglish, -1, "exempt"}, {GuiEnglish, 8.5, "8.5%"},
               {DocGerman, -1, "befr."}, {DocGerman, -2, "-"},    {DocPolish, 0, "0%"}};
  for (const auto& c : texts) {
    UseLanguage(c.language);
    EXPECT_EQ(TaxRateToText(c.rate, /*useUserLocale=*/false, /*withPercent=*/true), c.text) << c.language;
  }
  UseLanguage(GuiPolish);
  EXPECT_EQ(TaxRateToText(23, false, /*withPercent=*/false), "23");
  EXPECT_EQ(TaxRateFractionToText(0.23, false, true), "23%");
  EXPECT_EQ(TaxRateFractionToText(-2, false, true), "n.p.");

  // Words are matched without regard to case, dots and surrounding blanks ("ZW.", "z.w.", " zw "),
  // and only those of the active language count: "exempt" under Polish gives 0. A typed number
  // loses its sign, so "-8" gives 8 and cannot be mistaken for a special code, while a "-" alone
  // is the Polish word for undefined.
  struct TParse {
    int language;
    const char* text;
    double rate;
  } parses[] = {{GuiPolish, "ZW.", -1},     {GuiPolish, "z.w.", -1}, {GuiPolish, "np", -2},   {GuiPolish, "-", -3},
                {GuiPolish, "-8", 8},       {GuiPolish, " zw ", -1}, {GuiPolish, "8,5", 8.5}, {GuiPolish, "exempt", 0},
                {GuiEnglish, "Exempt", -1}, {GuiEnglish, "N/A", -2}, {GuiEnglish, "zw", 0}};
  for (const auto& c : parses) {
    UseLanguage(c.language);
    EXPECT_DOUBLE_EQ(StrToTaxRate(c.text), c.rate) << c.text;
  }
  UseLanguage(GuiPolish);
  EXPECT_DOUBLE_EQ(StrToTaxRateFraction("23"), 0.23);
  // A special code passes through undivided; as -0.01 it would no longer be recognised.
  EXPECT_DOUBLE_EQ(StrToTaxRateFraction("zw"), -1);
}

TEST_F(LocaleConv, WritesYesNoDatesAndTimes) {
  const TDateTime date = EncodeDate(2024, 3, 5);
  const TDateTime time = EncodeTime(13, 5, 30);
  struct TCase {
    int language;
    const char* date;
    const char* month;
    const char* yes;
  } cases[] = {{GuiPolish, "05-03-2024", "marzec 2024", "tak"},
               {GuiEnglish, "05/03/2024", "March 2024", "yes"},
               {DocPolish, "05-03-2024", "marzec 2024", "TAK"},
               {DocEnglish, "05/03/2024", "March 2024", "TAK"},
               {DocGerman, "05.03.2024", "März 2024", "TAK"}};
  for (const auto& c : cases) {
    UseLanguage(c.language);
    // The time of day is added to show that the date form ignores the fraction of a day.
    EXPECT_EQ(DateToStrLng(date + time, false), c.date) << c.language;
    EXPECT_EQ(DateToStrLng(date, true), c.month) << c.language;
    EXPECT_EQ(BoolToStrLng(true), c.yes) << c.language;
    EXPECT_EQ(TimeToStrLng(time), "13:05") << c.language;
    EXPECT_EQ(DateToStrLng(EmptyDate, false), "");
    EXPECT_EQ(TimeToStrLng(0), "");
  }
  UseLanguage(GuiPolish);
  EXPECT_EQ(BoolToStrLng(false), "nie");
  // Midnight is written out beside a date, though the same zero time on its own gives an empty
  // text.
  EXPECT_EQ(DateTimeToStrLng(date), "05-03-2024 00:00");
  EXPECT_EQ(DateTimeToStrLng(0), "");
}

// Each reader has its own limits. The date reader trims blanks and takes the date at the front of
// a longer text, so "2025-03-01 13:05:3" still gives a date, but the date-time reader refuses both
// that and surrounding blanks. The time reader wants a time alone. Fields have fixed widths
// ("2025-3-1" and "1:05" give 0), and seconds may be left out.
TEST_F(LocaleConv, ConvertsIsoForms) {
  const TDateTime date = EncodeDate(2025, 3, 1);
  const TDateTime time = EncodeTime(13, 5, 30);
  EXPECT_EQ(DateToIsoStr(date), "2025-03-01");
  EXPECT_EQ(TimeToIsoStr(time), "13:05:30");
  EXPECT_EQ(DateTimeToIsoStr(date + time), "2025-03-01 13:05:30");
  struct TCase {
    const char* text;
    TDateTime date, time, dateTime;
  } cases[] = {
      {"2025-03-01", date, 0, date},
      {"2025/03/01", date, 0, date},
      {" 2025-03-01 ", date, 0, 0},
      {"2025-02-30", 0, 0, 0},
      {"2025-3-1", 0, 0, 0},
      {"2025-03-01 13:05", date, 0, date + EncodeTime(13, 5, 0)},
      {"2025-03-01 13:05:30", date, 0, date + time},
      {"2025-03-01 13:05:3", date, 0, 0},
      {"13:05", 0, EncodeTime(13, 5, 0), 0},
      {"13:05:30", 0, time, 0},
      {"25:00", 0, 0, 0},
      {"1:05", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A date is a whole number of days and is compared exactly; times are fractions of a day, so
    // they get the small tolerance of EXPECT_DOUBLE_EQ.
    EXPECT_EQ(IsoStrToDate(c.text), c.date) << c.text;
    EXPECT_DOUBLE_EQ(IsoStrToTime(c.text), c.time) << c.text;
    EXPECT_DOUBLE_EQ(IsoStrToDateTime(c.text), c.dateTime) << c.text;
  }
}

// The Polish region is set on purpose: its comma must not reach the stored forms.
TEST_F(LocaleConv, ConvertsDotNumbers) {
  SetRegionalSettings(PolishRegion);
  EXPECT_EQ(FloatToStrDot(1234.5, 2), "1234.50");
  EXPECT_EQ(FloatToStrDot(-0.5, -1), "-0.5");
  // The sum is 0.30000000000000004 as a double; the limit of 15 significant digits gives back 0.3.
  EXPECT_EQ(FloatToStrDot(0.1 + 0.2, -1), "0.3");
  EXPECT_EQ(FloatToStrDot(1e20, -1), "1e+20");
  struct TCase {
    const char* text;
    double strTo, parse;
  } cases[] = {{"1.5e2", 150, 150},
               {"-1.25", -1.25, -1.25},
               {"-1.25e2", -125, -125},
               {".5", 0.5, 0.5},
               {"7.", 7, 7},
               {"abc", 0, 0},
               {"", 0, 0},
               {"-", 0, 0},
               {"2E-3", 0.002, 0.002},
               {"1e+20", 1e20, 1e20}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrToFloatDot(c.text), c.strTo) << c.text;
    EXPECT_DOUBLE_EQ(ParseFloatDot(c.text), c.parse) << c.text;
  }
  EXPECT_EQ(FormatFloatDigits(1.5, 3), "1.500");
  EXPECT_EQ(FormatFloatDigits(2, -1), "2.000000");
  EXPECT_EQ(FormatFloatDigits(-0.125, 2), "-0.12"); // printf's own rounding of the binary value
}

// The type code decides the order: "10" comes after "9" as an integer and before it as text. The
// 32-bit limits are compared because their difference, 4294967295, does not fit in 32 bits. In the
// unsigned type a negative value keeps its sign and sorts before 1. In texts case matters only
// between equal letters, so "a" precedes "B", but "Zebra" follows "zebra".
TEST_F(LocaleConv, ComparesStoredValuesByType) {
  struct TCase {
    const char* a;
    const char* b;
    int type;
    int expected;
  } cases[] = {
      {"10", "9", 2, 1},
      {"10", "9", 6, -1},
      {"2147483647", "-2147483648", 2, 1},
      {"-2147483648", "1", 3, -1},
      {"5", "5", 1, 0},
      {"1.5", "1.25", 4, 1},
      {"-3", "2", 5, -1},
      {"2.50", "2.5", 5, 0},
      {"a", "B", 6, -1},
      {"b", "A", 10, 1},
      {"a", "A", 12, -1},
      {"ą", "b", 6, -1},
      {"łza", "lza", 6, 1},
      {"ab", "a", 6, 1},
      {"Zebra", "zebra", 6, 1},
      {"", "a", 6, -1},
      {"2024-01-02 10:00:00", "2024-01-02 09:00:00", 7, 1},
      {"2024-01-02", "2024-01-10", 8, -1},
      {"", "2024-01-01", 8, -1},
      {"2024-01-01", "", 8, 1},
      {"2024-01-02", "2024-1-02", 8, 0},
      {"10:00:00", "09:00:00", 9, 1},
      {"x", "y", 99, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareValuesByType(c.a, c.b, c.type), c.expected) << c.a << " vs " << c.b << " as " << c.type;
}

TEST_F(LocaleConv, ReadsStoredAmountsExactly) {
  EXPECT_EQ(StrToCurrDot("1.0049").Raw(), 10049);
  EXPECT_EQ(StrToCurrDot(" -2.5 ").Raw(), -25000);
  EXPECT_EQ(StrToCurrDot("0.00005").Raw(), 0); // half to even
  // An exponent is not the plain stored form, so this text is read as a double: 100, or 1000000
  // units.
  EXPECT_EQ(StrToCurrDot("1e2").Raw(), 1000000);
  EXPECT_EQ(StrToCurrDot("").Raw(), 0);
}

TEST_F(LocaleConv, WritesDatesAndTimesByRegionalFormats) {
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DateToStrRegional(d), "05.03.2024");
  EXPECT_EQ(DateToStrRegional(0), "");
  EXPECT_EQ(TimeToStrRegional(EncodeTime(9, 7, 3)), "09:07:03");
  EXPECT_EQ(DateTimeToStrRegional(d + EncodeTime(14, 30, 0)), "05.03.2024 14:30:00");
}

TEST_F(LocaleConv, ReadsTypedDatesByTheRegionalFormat) {
  // A date late in the year with a time of day: "5.3" must take the year 2026 although that day
  // has long passed, and the result must not carry the 10:30.
  const TDateTime today = EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0);
  struct TCase {
    const char* Format;
    const char* Typed;
    TDateTime Read; // 0: no date
  };
  const TCase cases[] = {
      {"dd.mm.yyyy", "05.03.2024", EncodeDate(2024, 3, 5)},
      {"dd.mm.yyyy", " 5.3.2024 ", EncodeDate(2024, 3, 5)},
      {"dd.mm.yyyy", "5-3-24", EncodeDate(2024, 3, 5)},
      {"dd.mm.yyyy", "5.3", EncodeDate(2026, 3, 5)},
      {"dd.mm.yyyy", "29.02.2024", EncodeDate(2024, 2, 29)},
      {"yyyy-mm-dd", "2024-03-05", EncodeDate(2024, 3, 5)},
      {"mm/dd/yyyy", "3/5/2024", EncodeDate(2024, 3, 5)},
      {"dd.mm.yyyy", "29.02.2025", 0},
      {"dd.mm.yyyy", "31.13.2024", 0},
      {"dd.mm.yyyy", "5", 0},
      {"dd.mm.yyyy", "", 0},
      {"dd.mm.yyyy", "1.2.3.4", 0},
      {"dd.mm.yyyy", "05.03.20245", 0},
      {"dd.mm.yyyy", "jutro", 0},
      {"dd.mm.yyyy", "1,2,3", 0},
      {"dd.mm.yyyy", "2O25", 0},
      {"dd.mm.yyyy", "5.3.2024r", 0},
      {"dd.mm.yyyy", "5 / 3 / 2024", EncodeDate(2024, 3, 5)},
      // A year of two or four digits only, a day and a month of at most two.
      {"dd.mm.yyyy", "1.5.0", 0},
      {"dd.mm.yyyy", "1.5.202", 0},
      {"dd.mm.yyyy", "001.5.2024", 0},
      {"yyyy-mm-dd", "24-3-5", EncodeDate(2024, 3, 5)},
      {"yyyy-mm-dd", "4-3-5", 0},
  };
  for (const TCase& c : cases) {
    // Works on a copy, so that the date format alone changes from case to case and the separators
    // stay Polish.
    TRegionalSettings region = PolishRegion;
    region.ShortDateFormat = c.Format;
    SetRegionalSettings(region);
    const std::optional<TDateTime> read = RegionalStrToDate(c.Typed, today);
    // An empty answer becomes 0, the table's mark for no date.
    EXPECT_EQ(read.value_or(0), c.Read) << c.Format << " " << c.Typed;
  }
}

TEST_F(LocaleConv, LowerCasesAndCollatesWithoutCase) {
  EXPECT_EQ(LowerCaseLocale("ŁÓDŹ Abc"), "łódź abc");
  // The literal is split because "B" is a hexadecimal digit, and \xFF would otherwise take it in
  // as part of the escape.
  EXPECT_EQ(LowerCaseLocale("a\xFF"
                            "B"),
            "a\xFF"
            "b");
  struct TCase {
    const char* a;
    const char* b;
  } ordered[] = {{"", "a"}, {"Lublin", "Łódź"}, {"czapla", "ćma"}, {"10", "9"}, {"ab", "abc"}, {"zebra", "źdźbło"}};
  for (const auto& c : ordered) {
    EXPECT_LT(CollationKeyNoCase(c.a), CollationKeyNoCase(c.b)) << c.a << " / " << c.b;
    EXPECT_LT(CompareTextsLocale(c.a, c.b), 0) << c.a << " / " << c.b;
  }
  EXPECT_EQ(CollationKeyNoCase("ŁÓDŹ"), CollationKeyNoCase("łódź"));
}

// The byte key orders every pair as the comparison does: letters first, then capitals, then
// bytes; a text before the longer ones it begins, whatever follows.
TEST_F(LocaleConv, CollationKeyOrdersAsTheComparison) {
  // Every text is paired with every other and with itself below, so a new one is checked against
  // all the rest. The text holding a zero byte needs its length given, as the constructor from a
  // plain literal would stop at that byte.
  const std::string texts[] = {
      "", "a", "A", "ab", "aB", "Ab", "a b", "a\x01", std::string("a\0b", 3), "ą", "Ą", "b", "z", "ź", "ż", "Ż", "zz",
      "Łódź", "łódź", "ŁÓDŹ", "Ω", "ω", "Ж", "10", "9", "a\xFF", "\xFF", "Zebra", "zebra", "źdźbło", "ABC\r\nd",
      "abc\r\nD",
      // Digits, blanks and marks among the letters; texts that begin one another or share long
      // beginnings and differ past them, in case or in a letter beyond ASCII.
      "0", "1", "a1", "a10", "a2", "A1", " a", "~", "\x7F", "Firma Handlowa Nowak 12", "Firma Handlowa Nowak 123",
      "Firma handlowa Nowak 12", "Firma Handlowa Nowak 12 ", "Firma Handlowa Nowak 1z", "Firma Handlowa Nowak 1ż",
      // Letters of other alphabets of two, three and four bytes, at the edges of those lengths.
      "é", "É", "ü", "ß", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
      // Malformed bytes and the replacement character they read as.
      "\xC3", "\xC3(", "\xC0\x80", "\xE0\x80", "\xED\xA0\x80", "\xEF\xBF\xBD", "a\xEF\xBF\xBD", "a\xC3"};
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  // The buffer has the full room the writer demands, 22 bytes for the 7 of "Łódź", and is cut to
  // the end the writer returns. The \xAA filling differs from the 0 that ends a letter key, so a
  // missing end mark would not go unnoticed.
  const auto letterKey = [](const std::string& text) {
    std::string key(LetterKeyRoom(text.size()), '\xAA');
    key.resize(static_cast<std::size_t>(WriteLetterKey(key.data(), text) - key.data()));
    return key;
  };
  for (const std::string& a : texts) {
    // The letter key begins the whole key.
    EXPECT_EQ(CollationKey(a).substr(0, letterKey(a).size()), letterKey(a)) << testing::PrintToString(a);
    for (const std::string& b : texts) {
      EXPECT_EQ(sign(CollationKey(a).compare(CollationKey(b))), CompareTextsLocale(a, b))
          << testing::PrintToString(a) << " / " << testing::PrintToString(b);
      // Equal letter keys settle nothing: "Łódź" and "łódź" share one and still differ in order,
      // which the whole key decides.
      if (letterKey(a) != letterKey(b)) {
        EXPECT_EQ(sign(letterKey(a).compare(letterKey(b))), CompareTextsLocale(a, b))
            << testing::PrintToString(a) << " / " << testing::PrintToString(b);
      }
    }
  }
  // Texts of the same letters, case aside, share their letter key.
  EXPECT_EQ(letterKey("Łódź"), letterKey("łÓDŹ"));
  // Only case is set aside; a letter with a diacritic is a letter of its own with its own place.
  EXPECT_NE(letterKey("Łódź"), letterKey("Lodz"));
  // Keys appended one after another into one buffer are each the key of its text.
  std::string run = "before";
  std::vector<std::size_t> ends;
  for (const std::string& t : texts) {
    AppendCollationKey(run, t);
    ends.push_back(run.size());
  }
  // Starts past the six bytes of "before"; each key then runs from the end of the previous one to
  // its own recorded end, since the buffer holds nothing else to tell where keys meet.
  std::size_t start = 6;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(run.substr(start, ends[i] - start), CollationKey(texts[i])) << testing::PrintToString(texts[i]);
    start = ends[i];
  }
  EXPECT_EQ(run.substr(0, 6), "before");
}

// The Polish order itself: blanks and digits before the letters, each letter with diacritics
// after its base letter (ż after ź), lower case before upper case, a text before the longer ones
// it begins, letters of other alphabets after the Polish ones.
TEST_F(LocaleConv, CollationKeysSortInThePolishOrder) {
  // "A" stands before "a1" because case decides only once the letters are equal, and a text that
  // has run out of letters comes first. Digits go character by character, so "10" precedes "9".
  const std::vector<std::string> ordered = {"",       " a", "0",    "1",    "10",     "9", "a",   "A", "a1", "ą",
                                            "Ą",      "b",  "c",    "C",    "czapla", "ć", "ćma", "e", "ę",  "l",
                                            "Lublin", "ł",  "łódź", "Łódź", "ŁÓDŹ",   "n", "ń",   "o", "ó",  "s",
                                            "ś",      "z",  "zz",   "ź",    "źdźbło", "ż", "Ż",   "é"};
  // Starts from the reverse order, so the sort has to move the texts and cannot pass by leaving
  // them where they were.
  std::vector<std::string> sorted(ordered.rbegin(), ordered.rend());
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return CollationKey(a) < CollationKey(b); });
  EXPECT_EQ(sorted, ordered);
  // Neighbours must differ strictly: two texts with equal keys could land in the right order by
  // chance in the sort above.
  for (std::size_t i = 1; i < ordered.size(); ++i)
    EXPECT_LT(CompareTextsLocale(ordered[i - 1], ordered[i]), 0) << ordered[i - 1] << " / " << ordered[i];
}

} // namespace
