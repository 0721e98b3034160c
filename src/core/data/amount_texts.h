// The text forms of amounts that documents and lists share: an amount with its currency sign or
// ISO code placed as the active language says, the language's format settings, and the plain
// texts of a stored VAT rate and an amount.
#pragma once

#include "core/base/money.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {

// Number, date and time formats of the active language's section "NUMBERS". Each separator is
// one character (UTF-8), empty when the format has none.
struct TLanguageFormatSettings {
  std::string DecimalSeparator;
  std::string ThousandSeparator;
  std::string ShortDateFormat;
  std::string DateSeparator;
  std::string LongTimeFormat;
  std::string TimeSeparator;
};

void LanguageFormatSettings(TLanguageFormatSettings& settings);

// The amount grouped by thousands with `decimals` decimals in the active language's format,
// then AppendCurrencyMark.
std::string FormatAmount(Currency amount, uint32_t currencyId, bool useSign, int decimals);
// The same in the regional settings' format, as the windows show every amount.
std::string FormatShownAmount(Currency amount, uint32_t currencyId, bool useSign, int decimals);
// The same with 2 decimals when given 0.
std::string FormatAmountDefaultDigits(Currency amount, int decimals, uint32_t currencyId, bool useSign);
// Puts the currency's sign (when asked and it has one; "zł" only under a Polish language) or its
// ISO code before or after the text as "NUMBERS" says; currency 0 or one the table lacks leaves
// the text as it is.
void AppendCurrencyMark(std::string& text, uint32_t currencyId, bool useSign);
// The mark a shown amount of the currency carries, by the rule of AppendCurrencyMark: its sign
// ("zł" only under a Polish language), its ISO code where the sign is blank or does not fit;
// empty for currency 0 or one the table lacks.
std::string ShownCurrencyMark(uint32_t currencyId);

// A VAT rate in percent as a select shows it: a special (negative) rate as its whole number,
// another divided by 100 in its shortest form with "." (23 gives 0.23).
std::string StoredTaxRateToText(double rate);
// The amount with "." and no grouping, `decimals` decimals (2 when not positive).
std::string CurrencyToText(Currency amount, int decimals);

} // namespace Qmdataspace
