// Conversions of numbers, amounts, VAT rates, dates and times between their stored form, the form
// shown by the active language's "NUMBERS" section or the user's regional settings, and what the
// user types; and the comparison of stored values by column type.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's regional number settings, filled by the windows from the desktop's locale. Each
// separator is one character in UTF-8; an empty thousands separator means no grouping.
// The date and time formats use the codes of the language's formats: d, m, y for day, month and
// year, h, n, s for hours, minutes and seconds.
struct TRegionalSettings {
  std::string DecimalSeparator = ",";
  std::string ThousandSeparator = "\u00A0";
  std::string ShortDateFormat = "dd.mm.yyyy";
  std::string TimeFormat = "hh:nn:ss";
};

const TRegionalSettings& RegionalSettings();
void SetRegionalSettings(const TRegionalSettings& settings);

// What the user typed. Everything but digits, "-" and the decimal separator is dropped (grouping,
// blanks, currency signs); under a decimal separator other than "." a lone "." typed without that
// separator is taken as the decimal point. Unreadable text gives 0.
std::string KeepNumberChars(std::string_view text);
double StrToFloatLocal(std::string_view text);
// Rounded to four decimals, ties to even.
Currency StrToCurrLocal(std::string_view text);
// A number the user typed into a field or a cell, read as typed: an optional sign, the whole part
// in digits (grouped by the regional grouping, a blank or a no-break space only between groups of
// three digits after the first of one to three), then at most one decimal separator with its
// digits; under a decimal separator other than "." a "." typed once without the separator stands
// for it. Answers the number in the stored form ("-1234.5"); nothing for any other text ("abc",
// "15.01.2026", "1,2,3", "12 34", an empty text). The readers above keep their own rules for the
// files they read.
std::optional<std::string> TypedNumberDot(std::string_view text);
// The typed number as a double; nothing for a text TypedNumberDot refuses or a number beyond what a
// double holds ("1" and 400 zeros). A number too small for a double reads as 0.
std::optional<double> TypedStrToFloat(std::string_view text);
// The typed number as an amount, rounded to four decimals, ties to even; nothing for a text
// TypedNumberDot refuses or an amount beyond what an amount holds (99999999999999999999).
std::optional<Currency> TypedStrToCurr(std::string_view text);
// The digits and one "-" met before the first digit; 0 for no digits or more than 64 bits.
std::int64_t StrToInt64Safe(std::string_view text);
// StrToInt64Safe cut to its low 32 bits.
std::int32_t StrToIntSafe(std::string_view text);
// A price read exactly (StrToCurrLocal), rounded to four decimals; `precision` gets 2 or 4
// (GetPricePrecision).
Currency StrToPrice(std::string_view text, int& precision);
// A percentage typed as a number, as a fraction, never negative: 23 gives 0.23.
double StrToPercent(std::string_view text);
// A VAT rate in percent, or -1 exempt, -2 not applicable, -3 undefined by the words of "NUMBERS".
double StrToTaxRate(std::string_view text);
// The same as a fraction; 0 and the special rates unchanged.
double StrToTaxRateFraction(std::string_view text);
// 4 when more than two digits follow the decimal separator, else 2.
int GetPricePrecision(std::string_view text);
// The digits after the decimal separator, 0 when there is none.
int CountDecimalDigits(std::string_view text);
// The significant decimals of x at most 6, -1 when it has none.
int GetDecimalPlaces(double x);

// Display forms. With useUserLocale the regional settings' separators, otherwise those of the
// active language's "NUMBERS" (an empty one counts as a blank). decimals < 0 gives the shortest
// form of up to 15 significant digits without grouping; otherwise exactly that many decimals,
// grouped by thousands, rounded half away from zero.
std::string FloatToStrLng(double x, int decimals, bool useUserLocale, bool plusSign);
std::string CurrToStrLng(Currency amount, int decimals, bool useUserLocale, bool plusSign);
// The most an amount holds, to the cent, in the user's regional format: the figure a refusal of an
// amount beyond it names.
std::string LargestAmountText();
// By the regional settings; decimals 0 means 2.
std::string PriceToStr(Currency price, int decimals);
// A fraction as percent without trailing zeros, by the regional settings: 0.125 gives 12,5.
std::string PercentToStr(double fraction);
// "12,5000" gives "12,5", "12,0000" gives "12", "0,000" gives "0".
std::string TrimTrailingZeros(std::string_view text);
std::string BoolToStrLng(bool value);
std::string TaxRateToText(double rate, bool useUserLocale, bool withPercent);
std::string TaxRateFractionToText(double fraction, bool useUserLocale, bool withPercent);
// Empty for the null date; with the month name "<month> <year>".
std::string DateToStrLng(TDateTime date, bool withMonthName);
// Empty for 0.
std::string TimeToStrLng(TDateTime time);
// Date, a blank, time; empty for 0.
std::string DateTimeToStrLng(TDateTime value);

// By the regional settings' short date and time formats; empty for 0.
std::string DateToStrRegional(TDateTime date);
std::string TimeToStrRegional(TDateTime time);
// Date, a blank, time.
std::string DateTimeToStrRegional(TDateTime value);
// A date typed by the regional short date format: its day, month and year as runs of digits in
// the format's order, separated by the format's separators or by ".", "-", "/" and blanks (any
// other character, a comma among them, makes it no date). A day and a month have one or two
// digits, a year two (2000 to 2099) or four; day and month alone take `today`'s year. Nothing for
// text that names no existing date or has a number of other digits ("1.5.0", "1.5.202").
std::optional<TDateTime> RegionalStrToDate(std::string_view text, TDateTime today);

// Stored forms.
std::string DateToIsoStr(TDateTime date);
std::string TimeToIsoStr(TDateTime time);
std::string DateTimeToIsoStr(TDateTime value);
// 0 when the text holds no date or time that exists.
TDateTime IsoStrToDate(std::string_view text);
TDateTime IsoStrToTime(std::string_view text);
TDateTime IsoStrToDateTime(std::string_view text);
// An amount in the stored form ("." and up to four decimals) read exactly; more decimals are
// rounded half to even, other texts are read as StrToFloatDot reads them.
Currency StrToCurrDot(std::string_view text);
// "." and no grouping; shortest form for decimals < 0.
std::string FloatToStrDot(double x, int decimals);
// A "."-decimal text with an optional exponent; 0 when unreadable.
double StrToFloatDot(std::string_view text);
// The same read part by part, independent of any locale.
double ParseFloatDot(std::string_view text);
// printf's "%.Nf" ("%f" for decimals < 0), "." and no grouping.
std::string FormatFloatDigits(double x, int decimals);

// -1, 0 or 1 for two stored values of a column type code (1 boolean, 2 integer, 3 unsigned,
// 4 double, 5 currency, 6 short text, 7 date-time, 8 date, 9 time, 10 long text, 12 text);
// 0 for any other code.
int CompareValuesByType(std::string_view a, std::string_view b, int columnType);
// Whether CompareValuesByType compares values of the column type as numbers (1-5, 7, 9).
bool ComparesAsNumber(int columnType);
// The number such a value is compared by, so that sorting many values reads each once; none for
// the other types. Two such numbers compare as their values do by CompareNumbers.
std::optional<double> ComparedNumber(std::string_view value, int columnType);
// -1, 0 or 1 by the sign of a - b.
int CompareNumbers(double a, double b);
// Two stored dates: empty ones first, texts of different lengths equal, "-" positions skipped.
int CompareDateTexts(std::string_view a, std::string_view b);
// Case-sensitive comparison of two texts in the order of the Polish alphabet (letters without
// regard to case first, then lower before upper case); -1, 0 or 1.
int CompareTextsLocale(std::string_view a, std::string_view b);
// What CompareTextsLocale compares of a text as a string of bytes, made once where one text is
// compared many times (sorting): two texts' keys compare (as byte strings) as CompareTextsLocale
// compares the texts, with one allocation per key and no decoding while sorting.
std::string CollationKey(std::string_view text);
// Appends the text's CollationKey to `key` (many keys in one buffer).
void AppendCollationKey(std::string& key, std::string_view text);
// The most bytes the CollationKey of a text of `size` bytes takes (a character of n bytes takes
// at most 3 + 1 + n), and the most its letter key takes.
constexpr std::size_t CollationKeyRoom(std::size_t size) { return size * 5 + 1; }
constexpr std::size_t LetterKeyRoom(std::size_t size) { return size * 3 + 1; }
// Writes the text's CollationKey at `out`, which has CollationKeyRoom(text.size()) bytes of room;
// answers the end of what it wrote.
char* WriteCollationKey(char* out, std::string_view text);
// Writes the beginning of the text's CollationKey, the places of its letters without regard to
// case ended by a 0, at `out`, which has LetterKeyRoom(text.size()) bytes of room; answers the
// end of what it wrote. Two texts whose letter keys differ compare as the keys do; texts of the
// same letter key (the same letters, case aside) compare as their whole CollationKeys do.
char* WriteLetterKey(char* out, std::string_view text);
// The text in lower case by the Unicode case tables (the platform's locale rules); malformed
// bytes are kept as they are.
std::string LowerCaseLocale(std::string_view text);
// Appends the lower-case text to `out`, the same as LowerCaseLocale, without a string of its own.
void AppendLowerCaseLocale(std::string& out, std::string_view text);
// A key whose byte order is the order of CompareTextsLocale with letter case ignored, so that
// sorting many texts needs each key only once.
std::string CollationKeyNoCase(std::string_view text);
