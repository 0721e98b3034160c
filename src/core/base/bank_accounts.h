// Checks of bank account numbers: the Polish account number (NRB) and the IBAN, both by the
// ISO 7064 mod 97-10 check sum.
#pragma once

#include <string_view>

// Twenty-six digits (blanks and dashes aside: spaces, tabs, the no-break spaces and the dashes a
// bank's page writes) whose check digits, the first two, are right for the account taken as a
// Polish IBAN.
bool IsValidNrb(std::string_view text);
// The code of a country of the IBAN registry, two check digits and letters or digits up to the
// length of that country's IBAN (spaces and dashes aside, letters without regard to case), whose
// check sum is right.
bool IsValidIban(std::string_view text);
// An account number a bank takes: a valid NRB or a valid IBAN.
bool IsValidBankAccount(std::string_view text);
