// Amounts with currency marks, the language's format settings, and plain amount and rate texts.
#include "core/data/amount_texts.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/cached_tables.h"
#include "core/textconv/utf.h"

#include <algorithm>

namespace Qmdataspace {

namespace {

constexpr std::string_view kNumbersSection = "NUMBERS";
// Compared with a currency's stored sign byte for byte, so SignFits recognises the home currency
// by its sign and not by its id.
constexpr std::string_view kHomeCurrencySign = "zł";

// The first character of the text (UTF-8), empty for an empty text.
std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  std::size_t end = 0;
  tvx::textconv::DecodeUtf8(text, end);
  // Takes as many bytes as the decoder moved over, so a multi-byte character such as "€" stays
  // whole. The minimum of one byte gives a result even if the decoder did not advance.
  return std::string(text.substr(0, std::max<std::size_t>(end, 1)));
}

// The first character of a format that is not one of the field letters; empty for none.
std::string FirstSeparator(std::string_view format, std::string_view fieldLetters) {
  // Searching by byte works because the field letters are ASCII; the separator is then cut as a
  // whole character. "dd-mm-yyyy" with "dmy" gives "-".
  for (std::size_t i = 0; i < format.size(); ++i)
    if (fieldLetters.find(format[i]) == std::string_view::npos) return FirstCharacter(format.substr(i));
  return {};
}

bool PlacedBefore(std::string_view positionKey) {
  // Anything other than "before", in whatever case, places the mark after the amount, including an
  // empty text.
  return LowerAscii(GTL_LngStr(kNumbersSection, positionKey)) == "before";
}

void PlaceMark(std::string& text, std::string_view mark, std::string_view positionKey) {
  if (PlacedBefore(positionKey))
    text = std::string(mark) + " " + text;
  else
    text = text + " " + std::string(mark);
}

} // namespace

void LanguageFormatSettings(TLanguageFormatSettings& settings) {
  settings.DecimalSeparator = FirstCharacter(GTL_LngStr(kNumbersSection, "DecimalSeparator"));
  if (settings.DecimalSeparator.empty()) settings.DecimalSeparator = ",";
  settings.ThousandSeparator = FirstCharacter(GTL_LngStr(kNumbersSection, "ThousandSeparator"));
  // The two number separators have fallbacks, so amounts stay readable in a language without these
  // texts. Dates and times have none: an empty format gives an empty separator.
  if (settings.ThousandSeparator.empty()) settings.ThousandSeparator = " ";
  settings.ShortDateFormat = GTL_LngStr(kNumbersSection, "DateFormat");
  // Must follow the reading of the format, from which the separator is derived.
  settings.DateSeparator = FirstSeparator(settings.ShortDateFormat, "dmy");
  settings.LongTimeFormat = GTL_LngStr(kNumbersSection, "TimeFormat");
  settings.TimeSeparator = FirstSeparator(settings.LongTimeFormat, "hn");
}

// The number is finished, minus sign included, before the mark is added, so a mark placed in front
// also stands before the minus.
static std::string MarkedAmount(Currency amount, uint32_t currencyId, bool useSign, int decimals, bool useUserLocale) {
  std::string text = CurrToStrLng(amount, decimals, useUserLocale, /*plusSign=*/false);
  AppendCurrencyMark(text, currencyId, useSign);
  return text;
}

std::string FormatAmount(Currency amount, uint32_t currencyId, bool useSign, int decimals) {
  return MarkedAmount(amount, currencyId, useSign, decimals, /*useUserLocale=*/false);
}

std::string FormatShownAmount(Currency amount, uint32_t currencyId, bool useSign, int decimals) {
  return MarkedAmount(amount, currencyId, useSign, decimals, /*useUserLocale=*/true);
}

std::string FormatAmountDefaultDigits(Currency amount, int decimals, uint32_t currencyId, bool useSign) {
  // FormatAmount takes 0 literally and rounds to whole units, so 1.5 would show as "2 PLN"; here
  // it becomes "1,50 PLN".
  return FormatAmount(amount, currencyId, useSign, decimals == 0 ? 2 : decimals);
}

namespace {

// Whether the sign may stand for the currency in the active language: the home currency's
// sign only in Polish.
bool SignFits(const std::string& sign) {
  // Other currencies' signs pass in every language. "zł" depends on the active language, so the
  // answer can change when the language is switched.
  return sign != kHomeCurrencySign || LowerAscii(GTL_LngStr("Head", "Symbol")) == "pl";
}

} // namespace

std::string ShownCurrencyMark(uint32_t currencyId) {
  const TCurrency* currency = currencyId == 0 ? nullptr : FindCurrency(currencyId);
  if (!currency) return {};
  const std::string& sign = currency->Sign.Value();
  // A currency whose sign does not fit falls back to its ISO code: the złoty shows as "PLN" under
  // English.
  return !currency->Sign.IsBlank() && SignFits(sign) ? sign : currency->Iso.Value();
}

void AppendCurrencyMark(std::string& text, uint32_t currencyId, bool useSign) {
  if (currencyId == 0) return;
  const TCurrency* currency = FindCurrency(currencyId);
  if (!currency) return;
  const std::string& sign = currency->Sign.Value();
  if (useSign && !sign.empty() && SignFits(sign)) {
    PlaceMark(text, sign, "CurrencySignPos");
    return;
  }
  // Sign and code have separate position texts, so one language can place them differently:
  // English gives "€ 1,234.56" but "1,234.56 EUR".
  PlaceMark(text, currency->Iso.Value(), "CurrencyISOCodePos");
}

std::string StoredTaxRateToText(double rate) {
  // Negative values are codes rather than percentages, so they are not divided by 100: -1 stays
  // "-1", while 8.5 becomes "0.085".
  if (rate < 0) return std::to_string(static_cast<long long>(rate));
  return FloatToStrDot(rate / 100, -1);
}

// Zero decimals can't be asked for here: 1234.5 with 0 or -3 gives "1234.50".
std::string CurrencyToText(Currency amount, int decimals) { return AmountDotText(amount, decimals > 0 ? decimals : 2); }

} // namespace Qmdataspace
