/*
 * Checks FloatToLiteral by comparing complete strings: number words, the currency's name or code,
 * and the hundredths as two digits over 100. Tables of values go through ExpectCases and the
 * overload taking a double, while the rounding test also builds Currency values from raw integers
 * to reach exact halves and both ends of the range. The last tests load small language texts into
 * the global shell list, which their fixture empties before and after each test, and then let the
 * active language choose the wording.
 */
#include "core/markup/amount_in_words.h"

#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The Polish expectations use the first three names. The English and German ones expect the ISO
// code, so "zloty" appears in no expected text.
const TCurrencyData kZloty{"złoty", "złote", "złotych", "zloty", "PLN", "zł"};
const TCurrencyData kEuro{"euro", "euro", "euro", "euro", "EUR", "€"};

struct TCase {
  double Value;
  const char* Text;
};

// The value is passed as a double, so every row also covers the conversion to Currency. EXPECT_EQ
// does not stop the loop, and the streamed value tells which row failed.
void ExpectCases(int language, const TCurrencyData* data, std::initializer_list<TCase> cases) {
  for (const TCase& c : cases) EXPECT_EQ(FloatToLiteral(c.Value, data, language), c.Text) << "value " << c.Value;
}

// The singular noun belongs to the amount 1 alone: 21 and 101 end in one but take "złotych". 22
// takes "złote", while 12 and 114 take "złotych" because of the teens. The words for thousands and
// millions follow the same pattern, and a lone 1 before them is left out, so 1000 is "tysiąc".
TEST(AmountInWords, Polish) {
  ExpectCases(kLiteralPolish, &kZloty,
              {{0, "zero złotych 00/100"},
               {0.45, "zero złotych 45/100"},
               {1, "jeden złoty 00/100"},
               {2, "dwa złote 00/100"},
               {5, "pięć złotych 00/100"},
               {12, "dwanaście złotych 00/100"},
               {21, "dwadzieścia jeden złotych 00/100"},
               {22, "dwadzieścia dwa złote 00/100"},
               {101, "sto jeden złotych 00/100"},
               {114, "sto czternaście złotych 00/100"},
               {1000, "tysiąc złotych 00/100"},
               {1001, "tysiąc jeden złotych 00/100"},
               {2000, "dwa tysiące złotych 00/100"},
               {5000, "pięć tysięcy złotych 00/100"},
               {12000, "dwanaście tysięcy złotych 00/100"},
               {22000, "dwadzieścia dwa tysiące złotych 00/100"},
               {101000, "sto jeden tysięcy złotych 00/100"},
               {1234.56, "tysiąc dwieście trzydzieści cztery złote 56/100"},
               {2001000, "dwa miliony tysiąc złotych 00/100"},
               {21000000, "dwadzieścia jeden milionów złotych 00/100"},
               {1234567.89, "milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych 89/100"},
               {1e9, "miliard złotych 00/100"},
               {2e9, "dwa miliardy złotych 00/100"},
               {5000000001.0, "pięć miliardów jeden złotych 00/100"},
               {-0.45, "minus zero złotych 45/100"},
               {-22.5, "minus dwadzieścia dwa złote 50/100"}});
}

// "and" follows the hundreds inside a group of three digits and does not join groups: 101 is "one
// hundred and one", but 1001 is "one thousand one". The code PLN stays the same for every number.
TEST(AmountInWords, English) {
  ExpectCases(kLiteralEnglish, &kZloty,
              {{0.45, "zero PLN 45/100"},
               {1, "one PLN 00/100"},
               {2, "two PLN 00/100"},
               {5, "five PLN 00/100"},
               {12, "twelve PLN 00/100"},
               {21, "twenty one PLN 00/100"},
               {22, "twenty two PLN 00/100"},
               {44, "forty four PLN 00/100"},
               {101, "one hundred and one PLN 00/100"},
               {123, "one hundred and twenty three PLN 00/100"},
               {200, "two hundred PLN 00/100"},
               {1000, "one thousand PLN 00/100"},
               {1001, "one thousand one PLN 00/100"},
               {1001000, "one million one thousand PLN 00/100"},
               {2001000, "two million one thousand PLN 00/100"},
               {1234567.89, "one million two hundred and thirty four thousand five hundred and sixty seven PLN 89/100"},
               {1e9, "one billion PLN 00/100"},
               {3000000000.0, "three billion PLN 00/100"},
               {-12, "minus twelve PLN 00/100"}});
}

// Everything below a million is one joined word with the units before the tens, so 1234 ends in
// "vierunddreißig". Millions and milliards stand apart and take "eine" for one, where the
// thousands take "ein".
TEST(AmountInWords, German) {
  ExpectCases(kLiteralGerman, &kEuro,
              {{0.45, "null EUR 45/100"},
               {1, "ein EUR 00/100"},
               {2, "zwei EUR 00/100"},
               {5, "fünf EUR 00/100"},
               {12, "zwölf EUR 00/100"},
               {21, "einundzwanzig EUR 00/100"},
               {22, "zweiundzwanzig EUR 00/100"},
               {101, "einhundertein EUR 00/100"},
               {1001, "eintausendein EUR 00/100"},
               {1234, "eintausendzweihundertvierunddreißig EUR 00/100"},
               {101000, "einhunderteintausend EUR 00/100"},
               {1001000, "eine Million eintausend EUR 00/100"},
               {2000000, "zwei Millionen EUR 00/100"},
               {2001000, "zwei Millionen eintausend EUR 00/100"},
               {1234567.89, "eine Million zweihundertvierunddreißigtausendfünfhundertsiebenundsechzig EUR 89/100"},
               {1e9, "eine Milliarde EUR 00/100"},
               {2e9, "zwei Milliarden EUR 00/100"},
               {-1, "minus ein EUR 00/100"}});
}

TEST(AmountInWords, RoundsToTheCentInIntegers) {
  // 2.675 is below 2.675 as a double; the amount is the Currency value, so the half goes up.
  EXPECT_EQ(FloatToLiteral(2.675, &kZloty, kLiteralPolish), "dwa złote 68/100");
  // Raw values count ten-thousandths of a unit, so -26750 is -2.675. The half moves away from zero
  // to 2.68 and the sign becomes a word.
  EXPECT_EQ(FloatToLiteral(Currency::FromRaw(-26750), &kZloty, kLiteralPolish), "minus dwa złote 68/100");
  // One ten-thousandth less, 2.6749, lies below the half and stays at 67 hundredths.
  EXPECT_EQ(FloatToLiteral(Currency::FromRaw(26749), &kZloty, kLiteralPolish), "dwa złote 67/100");
  // The hundredths keep their leading zero.
  EXPECT_EQ(FloatToLiteral(5.05, &kZloty, kLiteralPolish), "pięć złotych 05/100");
  // Rounding carries into the whole units before the words are chosen: 2.999 becomes 3.00, so both
  // the number and the noun are those of 3.
  EXPECT_EQ(FloatToLiteral(2.999, &kZloty, kLiteralPolish), "trzy złote 00/100");
  // Less than half a cent below zero is no negative amount.
  EXPECT_EQ(FloatToLiteral(Currency::FromRaw(-40), &kZloty, kLiteralPolish), "zero złotych 00/100");
  // The largest Currency value still gets its words.
  EXPECT_EQ(FloatToLiteral(Currency::FromRaw(INT64_MAX), &kZloty, kLiteralEnglish),
            "nine hundred and twenty two trillion three hundred and thirty seven billion two hundred and three "
            "million six hundred and eighty five thousand four hundred and seventy seven PLN 58/100");
  // The magnitude of INT64_MIN does not fit in an int64_t, so the sign cannot simply be flipped in
  // that type. The 27 are bytes, not letters: ę and ć take two each in UTF-8, and the cut falls
  // just before the two-byte ś.
  EXPECT_EQ(FloatToLiteral(Currency::FromRaw(INT64_MIN), &kZloty, kLiteralPolish).substr(0, 27),
            "minus dziewięćset dwadzie");
}

// Null data and data whose names are empty have to give the same text. A missing name must not
// leave a second space before the fraction.
TEST(AmountInWords, WithoutCurrencyDataOneSpaceBeforeTheHundredths) {
  const TCurrencyData unnamed{};
  struct TNoNameCase {
    double Value;
    const TCurrencyData* Data;
    int Language;
    const char* Text;
  };
  const TNoNameCase cases[] = {
      {0.45, nullptr, kLiteralPolish, "zero 45/100"},           {0, nullptr, kLiteralPolish, "zero 00/100"},
      {-0.45, nullptr, kLiteralPolish, "minus zero 45/100"},    {0.45, nullptr, kLiteralEnglish, "zero 45/100"},
      {0.45, nullptr, kLiteralGerman, "null 45/100"},           {0.45, &unnamed, kLiteralPolish, "zero 45/100"},
      {0.45, &unnamed, kLiteralEnglish, "zero 45/100"},         {22, nullptr, kLiteralPolish, "dwadzieścia dwa 00/100"},
      {22, &unnamed, kLiteralPolish, "dwadzieścia dwa 00/100"}, {1000, nullptr, kLiteralGerman, "eintausend 00/100"},
  };
  for (const TNoNameCase& c : cases)
    EXPECT_EQ(FloatToLiteral(c.Value, c.Data, c.Language), c.Text) << c.Value << " language " << c.Language;
}

class AmountInWordsLanguage : public ::testing::Test {
protected:
  // Loaded languages are global state, so they are freed on both sides of a test. Otherwise the
  // language of one test would decide the result of another.
  void SetUp() override { GTL_FreeAllShells(); }
  void TearDown() override { GTL_FreeAllShells(); }
  // Builds a minimal language text with the given NumbersToWords value and a Digits list whose
  // first entry stands for 0. ASSERT_TRUE returns from Load only, so the calling test goes on
  // after a failed load.
  static void Load(const std::string& numbersToWords) {
    ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\r\nName=Test\r\nSymbol=XX\r\n\r\n[NUMBERS]\r\nNumbersToWords=" +
                                 numbersToWords + "\r\nDigits=zer;jed;dwa;trz;czt;pię;sze;sie;osi;dzi;\r\n\r\n\r\n"));
  }
};

// Each Load is expected to make the new text the active one. The mixed case of "PL", "En" and "de"
// shows that the letter case of the value does not matter.
TEST_F(AmountInWordsLanguage, ChoosesByTheActiveLanguage) {
  Load("PL");
  EXPECT_EQ(FloatToLiteral(2, &kZloty, kLiteralFromLanguage), "dwa złote 00/100");
  Load("En");
  EXPECT_EQ(FloatToLiteral(2, &kZloty, kLiteralFromLanguage), "two PLN 00/100");
  Load("de");
  EXPECT_EQ(FloatToLiteral(2, &kZloty, kLiteralFromLanguage), "zwei PLN 00/100");
  // An explicit language is not overruled by the file.
  EXPECT_EQ(FloatToLiteral(2, &kZloty, kLiteralPolish), "dwa złote 00/100");
}

TEST_F(AmountInWordsLanguage, OtherLanguagesSpellTheDigits) {
  Load("CZ");
  // Digits are written from the highest down with an asterisk between them, followed by the ISO
  // code.
  EXPECT_EQ(FloatToLiteral(1234.56, &kZloty, kLiteralFromLanguage), "jed*dwa*trz*czt PLN 56/100");
  EXPECT_EQ(FloatToLiteral(7, &kZloty, kLiteralFromLanguage), "sie PLN 00/100");
  // Ten digits, one word for each, with the sign still written in front as "minus".
  EXPECT_EQ(FloatToLiteral(-1000000000.0, &kZloty, kLiteralFromLanguage),
            "minus jed*zer*zer*zer*zer*zer*zer*zer*zer*zer PLN 00/100");
  // A zero whole part still gives one digit word, and null data leaves out the currency code.
  EXPECT_EQ(FloatToLiteral(0.45, nullptr, kLiteralFromLanguage), "zer 45/100");
  // No language loaded at all: still the digit form, with whatever the lookup gives.
  GTL_FreeAllShells();
  // The number 10 has two digits. Neither lookup adds any text, so the separator between them is
  // what remains.
  EXPECT_EQ(FloatToLiteral(10, &kZloty, kLiteralFromLanguage), "* PLN 00/100");
}

} // namespace
