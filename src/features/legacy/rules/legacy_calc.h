// The old versions' money arithmetic (rounding, discounts, exchange, the line calculation from a net
// or a gross price), their number readers and the identification-number checks.
#pragma once

#include "core/base/money.h"

#include <string>
#include <string_view>

// Amounts saturate at the ends of their range instead of wrapping: forged records may hold any
// 64-bit value.
Currency Legacy_Add(Currency a, Currency b);
Currency Legacy_Sub(Currency a, Currency b);

// A real in extended precision to the nearest 1/10 000, a tie to the even last digit.
Currency Legacy_R4(long double value);
// An amount as a real in extended precision.
long double Legacy_Real(Currency amount);

Currency ToCurr(Currency amount);
Currency AbsCurr(Currency amount);
// To the cent, half away from zero.
Currency ApproxToCent(Currency amount);
// To whole units, half away from zero.
Currency ApproxToFull(Currency amount);
// `digits` decimals, half away from zero.
double FloatApprox(double value, int digits);

// Above 1 becomes 1, below 0 becomes 0.
void VerifyDiscount(double& discount);
// A discount of 0 or less leaves the amount, 1 or more makes it 0; otherwise amount less
// Cent(R4(discount × amount)).
void ApplyDiscount(Currency& amount, double discount);
Currency GetDiscounted(Currency amount, double discount);
// amount × rate ÷ denominator to the cent when both are positive; unchanged otherwise.
void ApplyExchangeRate(Currency& amount, int denominator, Currency rate);
Currency GetExchangedValue(Currency amount, Currency rate, int denominator);

struct TLegacy_ExchangedValues {
  Currency Tax;
  Currency Gross;
  Currency UnitPrice;
};
// The VAT (0 for a negative rate), gross and unit price of a net value already in the home currency.
TLegacy_ExchangedValues CalcExchangedValues(Currency net, double rate, double quantity);

// The values of a line: net, VAT, gross and the other unit price (gross for CalcByNet, net for
// CalcByGross).
struct TLegacy_LineValues {
  Currency Net;
  Currency Tax;
  Currency Gross;
  Currency OtherPrice;
};
// From a net unit price. VAT rates -1 and -2 count as 0. An exchange rate and a denominator both
// above 0 convert the result.
TLegacy_LineValues CalcByNet(Currency price, double rate, double quantity, double discount, Currency exchangeRate = {},
                             int denominator = 1);
// From a gross unit price: the gross stays exact and the VAT is put where the rounded net agrees.
TLegacy_LineValues CalcByGross(Currency price, double rate, double quantity, double discount,
                               Currency exchangeRate = {}, int denominator = 1);

// The digits, the first `decimalSeparator` and a "-" standing first; "0" when nothing is left.
std::string Legacy_FilterNumber(std::string_view text, char decimalSeparator);
// The filtered text as a number; raises EConvertError when it is no number (a lone "-").
double StrToFloatEx(std::string_view text, char decimalSeparator);
Currency StrToCurrEx(std::string_view text, char decimalSeparator);

// The separators a number is shown with (the user's, or the active language's).
struct TLegacy_NumberFormat {
  char DecimalSeparator = ',';
  char ThousandSeparator = ' ';
};
// `digits` decimals with digit grouping.
std::string FloatToStrEx(double value, int digits, const TLegacy_NumberFormat& format);
// While the last character is "0" it goes; then a last character that is no digit 1 to 9 goes.
std::string Legacy_TrimTrailingZeros(std::string text);

// The text in upper case in the old texts' code page (Windows-1250).
std::string Legacy_UpperAnsi(std::string_view text);

// True when the text trimmed of spaces is empty.
bool IsEmpty(std::string_view text);

// Keeps the ASCII letters and digits.
void FilterNIP(std::string& text);
std::string GetFilteredNIP(std::string_view text);
// Keep the digits only.
void FilterAccountNo(std::string& text);
void FilterPESEL(std::string& text);
// 11 digits whose weighted sum gives the last.
bool VerifyPESEL(std::string_view text);
// 9 digits whose weighted sum modulo 11 gives the last.
bool VerifyREGON(std::string_view text);
