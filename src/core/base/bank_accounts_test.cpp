// Tests of the checks of bank account numbers.
#include "core/base/bank_accounts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BankAccounts, TellsAPolishAccountNumberOrAnIbanFromOtherTexts) {
  const struct {
    const char* Text;
    bool Nrb;
    bool Iban;
  } cases[] = {
      {"61 1090 1014 0000 0712 1981 2874", true, false},
      {"61109010140000071219812874", true, false},
      {"61-1090-1014-0000-0712-1981-2874", true, false},
      // As a bank's page copies it: no-break, narrow no-break and thin spaces, tabs, a dash.
      {"61\u00A01090\u00A01014\u00A00000\u00A00712\u00A01981\u00A02874", true, false},
      {"61\u202F1090\u202F1014\u202F0000\u202F0712\u20091981\t2874", true, false},
      {" 61 1090\u20131014 0000 0712 1981 2874\u00A0", true, false},
      {"PL61\u00A01090\u00A01014\u00A00000\u00A00712\u00A01981\u00A02874", false, true},
      {"61\u00A11090 1014 0000 0712 1981 2874", false, false}, // U+00A1 is no blank
      {"PL61 1090 1014 0000 0712 1981 2874", false, true},
      {"pl61109010140000071219812874", false, true},
      {"DE89 3704 0044 0532 0130 00", false, true},
      {"GB82 WEST 1234 5698 7654 32", false, true},       // letters inside the account
      {"62 1090 1014 0000 0712 1981 2874", false, false}, // a wrong check digit
      {"61 1090 1014 0000 0712 1981 2847", false, false}, // two digits exchanged
      {"PL62 1090 1014 0000 0712 1981 2874", false, false},
      {"DE89 3704 0044 0532 0130 01", false, false},
      {"61 1090 1014 0000 0712 1981 287", false, false}, // 25 digits
      {"PL61 1090 1014 0000 0712 1981", false, false},   // a Polish IBAN of 24 characters
      {"61 1090 1014 0000 0712 1981 2874 0", false, false},
      {"61.1090.1014.0000.0712.1981.2874", false, false},    // dots are no separators of an account
      {"nr 61 1090 1014 0000 0712 1981 2874", false, false}, // its check sum right, but no country "NR"
      {"DE89 3704 0044 0532 0130 0", false, false},          // one character short of a German IBAN
      {"12 3456 7890 1234 5678 9012 3456", false, false},
      {"", false, false},
      {"   ", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.Text + "\"");
    EXPECT_EQ(IsValidNrb(c.Text), c.Nrb);
    EXPECT_EQ(IsValidIban(c.Text), c.Iban);
    EXPECT_EQ(IsValidBankAccount(c.Text), c.Nrb || c.Iban);
  }
  // Every other check pair of a valid account fails.
  const std::string rest = "109010140000071219812874";
  for (int check = 0; check < 100; ++check) {
    const std::string account = (check < 10 ? "0" : "") + std::to_string(check) + rest;
    EXPECT_EQ(IsValidNrb(account), check == 61) << account;
  }
}

} // namespace
