// Checks and comparisons of tax identifiers: the Polish NIP, EU VAT numbers and the PESEL.
#include "core/base/tax_ids.h"

#include "core/basics/ascii_text.h"

#include <algorithm>
#include <array>

namespace {

// Validates and orders tax identifiers, keeping no state between calls. IsValidTaxId trims the
// text and picks a route by its first two characters: the NIP check digit for "pl" or an unlisted
// prefix, plain acceptance for the other prefixes listed here. The comparison reduces both texts
// to TaxIdComparisonForm, then orders by prefix and last by bytes. Entries must be lower case,
// because candidates are lower-cased before the search.
constexpr std::array<std::string_view, 29> EuVatPrefixes = {"at", "be", "dk", "fi", "fr", "el", "es", "nl", "ie", "lu",
                                                            "de", "pt", "se", "gb", "it", "cy", "cz", "ee", "lt", "lv",
                                                            "mt", "pl", "sk", "si", "hu", "ro", "bg", "hr", "eu"};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlphanumeric(char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); }

// string_view::compare promises just the sign of its result, so this brings it to -1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

int CompareBytes(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

// The EU prefix of a reduced tax identifier, lower-cased, or empty.
std::string PrefixOf(const std::string& reduced) {
  // substr clamps to the text, so a one-character identifier gives a one-character prefix, which
  // matches no entry.
  const std::string prefix = LowerAscii(std::string_view(reduced).substr(0, 2));
  return IsEuVatPrefix(prefix) ? prefix : std::string();
}

std::string WithoutPolishPrefix(std::string reduced) {
  if (reduced.starts_with("pl")) reduced.erase(0, 2);
  return reduced;
}

bool StartsWithTwoDigits(const std::string& text) {
  return text.size() >= 2 && IsAsciiDigit(text[0]) && IsAsciiDigit(text[1]);
}

} // namespace

std::string GetAlphanumeric(std::string_view text) {
  std::string result;
  for (char c : text)
    if (IsAlphanumeric(c)) result += c;
  return result;
}

void FilterAlphanumeric(std::string& text) {
  std::erase_if(text, [](char c) { return !IsAlphanumeric(c); });
}

void FilterDigits(std::string& text) {
  std::erase_if(text, [](char c) { return !IsAsciiDigit(c); });
}

bool IsEuVatPrefix(std::string_view text) {
  const std::string lower = LowerAscii(text);
  return std::find(EuVatPrefixes.begin(), EuVatPrefixes.end(), lower) != EuVatPrefixes.end();
}

bool IsValidNip(std::string_view text) {
  static constexpr int weights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  std::string digits;
  for (char c : text) {
    if (c == '-' || c == ' ') continue;
    if (!IsAsciiDigit(c)) return false;
    digits += c;
  }
  if (digits.size() != 10) return false;
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += (digits[static_cast<std::size_t>(i)] - '0') * weights[i];
  // For 1234563218 the sum is 118 and 118 % 11 = 8, the last digit. 1234567890 gives 230 and
  // remainder 10, which no single digit can match.
  const int remainder = sum % 11;
  return remainder != 10 && digits[9] - '0' == remainder;
}

bool IsValidTaxId(std::string_view text) {
  const std::string_view trimmed = TrimAsciiBlanks(text);
  if (trimmed.size() < 2) return false;
  const std::string prefix = LowerAscii(trimmed.substr(0, 2));
  // Must precede the list test: "pl" is listed too and would pass there without its check digit.
  if (prefix == "pl") return IsValidNip(trimmed.substr(2));
  if (IsEuVatPrefix(prefix)) return true;
  return IsValidNip(trimmed);
}

bool IsValidPesel(std::string_view text) {
  static constexpr int weights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  std::string digits(text);
  FilterDigits(digits);
  if (digits.size() != 11) return false;
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (digits[static_cast<std::size_t>(i)] - '0') * weights[i];
  const int c = sum % 10;
  // 44051401359 sums to 101, so c is 1 and 9 is expected. With c at 0, 10 - c would be no digit,
  // hence the separate case.
  const int expected = c == 0 ? 0 : 10 - c;
  return digits[10] - '0' == expected;
}

bool CompareNip(std::string_view a, std::string_view b) {
  std::string da(a), db(b);
  FilterDigits(da);
  FilterDigits(db);
  return da == db;
}

std::string TaxIdComparisonForm(std::string_view text) {
  // Filtering first lets "P-L 12" lose its prefix as well; lower-casing must come before the
  // removal, which matches only "pl".
  return WithoutPolishPrefix(LowerAscii(GetAlphanumeric(text)));
}

int CompareTaxIds(std::string_view a, std::string_view b) {
  // One firm is written "PL 123-456-32-18", "pl1234563218" or "1234563218": the Polish prefix
  // adds nothing, and letters are compared without regard to case.
  const std::string ra = TaxIdComparisonForm(a);
  const std::string rb = TaxIdComparisonForm(b);
  if (ra.empty() && rb.empty()) return 0;
  if (ra.empty()) return 1;
  if (rb.empty()) return -1;
  std::string pa, pb;
  // Two leading digits on both sides rule out any prefix, so the lookups are skipped.
  if (!(StartsWithTwoDigits(ra) && StartsWithTwoDigits(rb))) {
    pa = PrefixOf(ra);
    pb = PrefixOf(rb);
  }
  // An unlisted prefix counts as none: "XX1" orders before "DE1", as "" is less than "de",
  // although x follows d.
  if (pa != pb) return CompareBytes(pa, pb);
  return CompareBytes(ra, rb);
}
