// Checks of bank account numbers.
#include "core/base/bank_accounts.h"

#include "core/basics/ascii_text.h"

#include <optional>
#include <string>

namespace {

constexpr std::size_t kNrbDigits = 26;

// The countries of the IBAN registry and the length of an IBAN of each.
struct TIbanCountry {
  std::string_view Code;
  std::size_t Length;
};
constexpr TIbanCountry kIbanCountries[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22},
    {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32},
    {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19},
    {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23}, {"PK", 24},
    {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24}, {"SC", 31},
    {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28}, {"TL", 23},
    {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The blanks and dashes a bank's page writes between the groups of an account number (UTF-8):
// no-break, figure, thin and narrow no-break spaces, the hyphens, dashes and the minus sign.
constexpr std::string_view kWideSeparators[] = {
    "\u00A0", "\u2007", "\u2009", "\u202F", "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2212",
};

// The length of the separator the text starts with, 0 for none.
std::size_t SeparatorAt(std::string_view text) {
  const char c = text.front();
  if (c == ' ' || c == '-' || c == '\t' || c == '\r' || c == '\n') return 1;
  for (const std::string_view separator : kWideSeparators)
    if (text.starts_with(separator)) return separator.size();
  return 0;
}

// The text without its blanks and dashes, upper-cased; none when anything but letters and digits
// remains.
std::optional<std::string> Compact(std::string_view text) {
  std::string compact;
  while (!text.empty()) {
    if (const std::size_t separator = SeparatorAt(text)) {
      text.remove_prefix(separator);
      continue;
    }
    const char upper = UpperAsciiChar(text.front());
    if (!IsAsciiDigit(upper) && !IsUpperLetter(upper)) return std::nullopt;
    compact += upper;
    text.remove_prefix(1);
  }
  return compact;
}

// ISO 7064 mod 97-10 of an IBAN as written: the first four characters moved to the end, each
// letter read as the two digits of 10 (A) to 35 (Z); a right check sum leaves 1.
bool ChecksumIsRight(const std::string& iban) {
  const std::string moved = iban.substr(4) + iban.substr(0, 4);
  int remainder = 0;
  for (const char c : moved) {
    const int value = IsAsciiDigit(c) ? c - '0' : c - 'A' + 10;
    remainder = (remainder * (value < 10 ? 10 : 100) + value) % 97;
  }
  return remainder == 1;
}

// A country of the registry, two check digits, and as many characters in all as the country's
// IBAN has.
bool IsIbanForm(const std::string& compact) {
  if (compact.size() < 4 || !IsAsciiDigit(compact[2]) || !IsAsciiDigit(compact[3])) return false;
  const std::string_view code = std::string_view(compact).substr(0, 2);
  for (const TIbanCountry& country : kIbanCountries)
    if (country.Code == code) return compact.size() == country.Length;
  return false;
}

} // namespace

bool IsValidNrb(std::string_view text) {
  const std::optional<std::string> compact = Compact(text);
  if (!compact || compact->size() != kNrbDigits) return false;
  for (const char c : *compact)
    if (!IsAsciiDigit(c)) return false;
  // The NRB is the Polish IBAN without its country code.
  return ChecksumIsRight("PL" + *compact);
}

bool IsValidIban(std::string_view text) {
  const std::optional<std::string> compact = Compact(text);
  return compact && IsIbanForm(*compact) && ChecksumIsRight(*compact);
}

bool IsValidBankAccount(std::string_view text) { return IsValidNrb(text) || IsValidIban(text); }
