// Whether what the user typed reads as a number or a VAT rate, before it is converted: a text
// that does not is refused instead of becoming a silent zero.
#pragma once

#include <string_view>

// Whether the text reads as one number as typed by the user: an optional sign, digits with at most
// one decimal separator (the regional one, or a lone "." as KeepNumberChars takes it), blanks and
// the regional grouping allowed. Letters, a second separator or no digit at all make it no number.
bool IsNumberInput(std::string_view text);
// Whether the text reads as a VAT rate: one of the words of "NUMBERS" for the special rates, or a
// number that is not negative, optionally followed by "%".
bool IsTaxRateInput(std::string_view text);
