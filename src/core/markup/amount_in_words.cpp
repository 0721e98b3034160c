// Amounts in words.
#include "core/markup/amount_in_words.h"

#include "core/base/text_lookup.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Writes an amount as words followed by its hundredths, such as "45/100". FloatToLiteral rounds to
// cents, splits off the hundredths and has ResolveLanguage choose the wording. Polish, English and
// German go through SpellWords and its word tables; Digits, the fallback, goes through
// SpellDigits, which names the digits one by one. Both work from the right, putting each piece in
// front of the fraction they are given, and CleanSpaces then tidies the joins. A whole part of
// zero is worded by FloatToLiteral itself, except in Digits.
enum class TWordsLanguage { Polish, English, German, Digits };

using TTen = std::array<std::string_view, 10>;
using TForms = std::array<std::string_view, 3>; // one; ending in 2 to 4; others

// Units, Tens and Hundreds are indexed by their digit, Teens by the last digit of 10 to 19. The
// four Groups reach the trillions of the English table, which is enough: a 64-bit count of
// ten-thousandths stays below 10^15, so five groups of three digits at most.
struct TWordTables {
  TTen Units, Teens, Tens, Hundreds;
  // Group words from the thousands up (index 0: thousands); the units group uses the currency.
  std::array<TForms, 4> Groups;
};

const TWordTables kPolish{
    {"zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"},
    {"dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście", "piętnaście", "szesnaście", "siedemnaście",
     "osiemnaście", "dziewiętnaście"},
    {"", "dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt",
     "osiemdziesiąt", "dziewięćdziesiąt"},
    {"", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"},
    {{{"tysiąc", "tysiące", "tysięcy"},
      {"milion", "miliony", "milionów"},
      {"miliard", "miliardy", "miliardów"},
      {"bilion", "biliony", "bilionów"}}}};

// The first form of each group carries its own "one", because SpellWords leaves out the unit word
// when a higher group is exactly 1. The German table does the same.
const TWordTables kEnglish{
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"},
    {"ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
    {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
    {"", "one hundred", "two hundred", "three hundred", "four hundred", "five hundred", "six hundred", "seven hundred",
     "eight hundred", "nine hundred"},
    {{{"one thousand", "thousand", "thousand"},
      {"one million", "million", "million"},
      {"one billion", "billion", "billion"},
      {"one trillion", "trillion", "trillion"}}}};

const TWordTables kGerman{
    {"null", "ein", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"},
    {"zehn", "elf", "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"},
    {"", "zehn", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"},
    {"", "einhundert", "zweihundert", "dreihundert", "vierhundert", "fünfhundert", "sechshundert", "siebenhundert",
     "achthundert", "neunhundert"},
    {{{"eintausend", "tausend", "tausend"},
      {"eine Million", "Millionen", "Millionen"},
      {"eine Milliarde", "Milliarden", "Milliarden"},
      {"eine Billion", "Billionen", "Billionen"}}}};

// Folds only the ASCII letters, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A language other than the three named constants is decided by the GUI language's own text,
// trimmed and compared without case; a text that is none of the three codes gives Digits.
TWordsLanguage ResolveLanguage(int language) {
  switch (language) {
  case kLiteralPolish: return TWordsLanguage::Polish;
  case kLiteralEnglish: return TWordsLanguage::English;
  case kLiteralGerman: return TWordsLanguage::German;
  default: break;
  }
  std::string code = GTL_LngStr("Numbers", "NumbersToWords");
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.erase(code.begin());
  if (EqualsNoCase(code, "pl")) return TWordsLanguage::Polish;
  if (EqualsNoCase(code, "en")) return TWordsLanguage::English;
  if (EqualsNoCase(code, "de")) return TWordsLanguage::German;
  return TWordsLanguage::Digits;
}

// Trims the ends and collapses runs of spaces into one.
std::string CleanSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The grammatical form of a group: 0 one, 1 ending in 2 to 4, 2 the others. digits is the
// group's digit count (the leftmost group may have fewer than three).
int GroupForm(int value, int digits, bool higherGroup) {
  // For example 1 gives 0, 22 gives 1, and 12 and 21 give 2. The last group of 1001 is 1 written
  // with three digits and gives 2, since the whole number is not one; a higher group of exactly 1
  // still gives 0.
  const int u = value % 10, t = (value / 10) % 10;
  if (digits == 1) return u == 1 ? 0 : (u >= 2 && u <= 4 ? 1 : 2);
  if (t == 1) return 2;
  if (u >= 2 && u <= 4) return 1;
  if (u == 1) return higherGroup && value == 1 ? 0 : 2;
  return 2;
}

// Needs a whole part above zero: zero makes no groups and would return result0 with no words at
// all.
std::string SpellWords(std::uint64_t whole, const TCurrencyData* data, TWordsLanguage lang,
                       const std::string& result0) {
  const TWordTables& w =
      lang == TWordsLanguage::Polish ? kPolish : (lang == TWordsLanguage::English ? kEnglish : kGerman);
  const bool german = lang == TWordsLanguage::German;
  // German writes the parts of a number together, so nothing goes between them.
  const std::string_view m = german ? "" : " ";

  TForms unitsGroup{"", "", ""};
  if (data) {
    if (lang == TWordsLanguage::Polish)
      unitsGroup = {data->NamePL, data->NamePLPlural24, data->NamePLPlural59};
    else
      unitsGroup = {data->ISO, data->ISO, data->ISO};
  }

  std::vector<int> groups; // group 0 first
  // 1234567 becomes 567, 234, 1.
  for (std::uint64_t rest = whole; rest > 0; rest /= 1000) groups.push_back(static_cast<int>(rest % 1000));

  std::string result = result0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const int value = groups[g];
    const bool leftmost = g + 1 == groups.size();
    const int digits = !leftmost ? 3 : (value >= 100 ? 3 : (value >= 10 ? 2 : 1));
    const bool higher = g > 0;
    std::string text;

    const int h = value / 100, t = (value / 10) % 10, u = value % 10;
    if (t == 1) {
      text.append(w.Teens[u]).append(m);
    } else if (german && t != 0 && u != 0) {
      // German puts the unit before the ten: 21 is "einundzwanzig".
      text.append(w.Units[u]).append("und").append(w.Tens[t]).append(m);
    } else {
      if (t != 0) text.append(w.Tens[t]).append(m);
      // A higher group of exactly 1 is told by its group word alone, as in "tysiąc" or "one
      // thousand".
      if (u != 0 && !(higher && value == 1)) text.append(w.Units[u]).append(m);
    }
    if (h != 0) {
      const bool andAfter = lang == TWordsLanguage::English && (t != 0 || u != 0);
      // The hundreds are put in front because the tens and units are already written; in English
      // 105 becomes "one hundred and five".
      text.insert(0, std::string(w.Hundreds[h]).append(andAfter ? " and " : m));
    }

    // An empty higher group adds nothing, so 1000000 names no thousands. The lowest group adds the
    // currency even when it is 0, as in 1000, and its spaces also keep the fraction apart.
    if (!(higher && value == 0)) {
      // German thousands join both neighbours: 2345 gives "zweitausenddreihundertfünfundvierzig".
      // From the millions up the words stand apart.
      const bool tight = german && g == 1;
      const std::string_view sep = tight ? "" : " ";
      const int form = GroupForm(value, digits, higher);
      const std::string_view word = higher ? w.Groups[g - 1][form] : unitsGroup[form];
      text.append(sep).append(word).append(sep);
    }
    result.insert(0, text);
  }
  return result;
}

// A whole part of 120 gives the words for 1, 2 and 0 joined by asterisks, then the currency's ISO
// text if there is one, then the fraction. Zero works too, as a single digit.
std::string SpellDigits(std::uint64_t whole, const TCurrencyData* data, const std::string& result0) {
  const std::string digits = std::to_string(whole);
  std::string result = result0;
  for (size_t i = digits.size(); i-- > 0;) {
    std::string word = GTL_GetListItemW2("Numbers", "Digits", static_cast<std::uint32_t>(digits[i] - '0'));
    if (i + 1 == digits.size())
      word.append(" ").append(data ? data->ISO : std::string()).append(" ");
    else
      word.append("*");
    result.insert(0, word);
  }
  return result;
}

} // namespace

// The raw value counts ten-thousandths: 1234.565 is 12345650, plus 50 and divided by 100 makes
// 123457 cents, so 1234 whole and "57/100".
std::string FloatToLiteral(Currency value, const TCurrencyData* data, int language) {
  // Cents from the exact value, a half cent going away from zero.
  const std::int64_t raw = value.Raw();
  const bool negative = raw < 0;
  // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = (magnitude + 50) / 100;
  const std::uint64_t whole = cents / 100;
  const int hundredths = static_cast<int>(cents % 100);

  std::string fraction;
  fraction.push_back(static_cast<char>('0' + hundredths / 10));
  fraction.push_back(static_cast<char>('0' + hundredths % 10));
  fraction.append("/100");
  // An amount that rounds to nothing loses its sign: -0.004 reads as zero without "minus".
  const std::string prefix = negative && cents != 0 ? "minus " : "";

  const TWordsLanguage lang = ResolveLanguage(language);
  if (lang == TWordsLanguage::Digits) return CleanSpaces(prefix + SpellDigits(whole, data, fraction));
  // This path does not pass through CleanSpaces, so each space is placed exactly here.
  if (whole == 0) {
    const TWordTables& w =
        lang == TWordsLanguage::Polish ? kPolish : (lang == TWordsLanguage::English ? kEnglish : kGerman);
    std::string words = prefix + std::string(w.Units[0]) + " ";
    // Without a currency name the zero word and the hundredths stand one space apart.
    if (data) {
      // Polish counts zero with the same plural as five to nine.
      const std::string& unitWord = lang == TWordsLanguage::Polish ? data->NamePLPlural59 : data->ISO;
      if (!unitWord.empty()) words.append(unitWord).append(" ");
    }
    return words + fraction;
  }
  return CleanSpaces(prefix + SpellWords(whole, data, lang, fraction));
}

// Goes through Currency so that both overloads share one rounding to cents.
std::string FloatToLiteral(double value, const TCurrencyData* data, int language) {
  return FloatToLiteral(Currency(static_cast<long double>(value)), data, language);
}
