// Checks and comparisons of tax identifiers: the Polish NIP, EU VAT numbers and the PESEL.
#pragma once

#include <string>
#include <string_view>

// A copy keeping only 0-9, A-Z and a-z.
std::string GetAlphanumeric(std::string_view text);
// Removes in place every character other than 0-9, A-Z and a-z.
void FilterAlphanumeric(std::string& text);
// Removes in place every character other than 0-9.
void FilterDigits(std::string& text);

// True when the lower-cased text is one of the EU VAT country prefixes.
bool IsEuVatPrefix(std::string_view text);

// Ten digits (dashes and spaces aside) whose check digit is right; a check remainder of 10 makes
// the number invalid.
bool IsValidNip(std::string_view text);
// An EU VAT number by its country prefix, or a valid NIP. "PL" followed by a NIP is checked as a NIP.
bool IsValidTaxId(std::string_view text);
// Eleven digits (any other characters aside) whose check digit is right.
bool IsValidPesel(std::string_view text);

// True when the digits of the two texts are equal.
bool CompareNip(std::string_view a, std::string_view b);
// The form in which CompareTaxIds compares a tax identifier: its letters and digits, lower-cased,
// without a leading "pl". Two identifiers compare equal exactly when their forms are equal.
std::string TaxIdComparisonForm(std::string_view text);
// -1, 0 or 1; 0 means the same tax identifier. Only letters and digits count, letters without
// regard to case; a leading "PL" counts as absent (a Polish NIP with or without it is the same),
// other EU prefixes are compared first. Empty identifiers order after the others.
int CompareTaxIds(std::string_view a, std::string_view b);
