// Amounts in words for printed documents: the whole units spelled in Polish, English or German
// with the currency's name in the form the number needs, or digit by digit from the language
// file, followed by the hundredths as a fraction over 100.
#pragma once

#include "core/base/money.h"

#include <string>

// The names of one currency (UTF-8).
struct TCurrencyData {
  std::string NamePL;         // Polish name after 1 ("złoty")
  std::string NamePLPlural24; // after numbers ending in 2, 3 or 4 ("złote")
  std::string NamePLPlural59; // after the other numbers ("złotych")
  std::string NameEN;
  std::string ISO;
  std::string Sign;
};

// Language choices of FloatToLiteral.
constexpr int kLiteralFromLanguage = -1; // "NUMBERS" "NumbersToWords" of the active language
constexpr int kLiteralPolish = 0;
constexpr int kLiteralEnglish = 1;
constexpr int kLiteralGerman = 2;

// The amount in words, e.g. "tysiąc dwieście trzydzieści cztery złote 56/100". The value is
// rounded to the cent, a half going away from zero; data may be null (no currency names).
// Language kLiteralFromLanguage takes the key "NumbersToWords" of the section "NUMBERS" of the
// active language ("pl", "en", "de"; anything else spells the digits with the list "Digits").
std::string FloatToLiteral(Currency value, const TCurrencyData* data, int language);
// The same for a value given as a number; it is first made a Currency value.
std::string FloatToLiteral(double value, const TCurrencyData* data, int language);
