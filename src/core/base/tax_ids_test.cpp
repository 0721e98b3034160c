// Tests of the NIP, EU VAT number and PESEL checks and of the tax identifier comparison.
#include "core/base/tax_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(TaxIds, ChecksNip) {
  struct TCase {
    const char* text;
    bool valid;
  } cases[] = {
      {"123-456-32-18", true}, // weighted sum 118, remainder 8
      {"1234563218", true},     {"123 456 32 18", true},   {"526-000-12-46", true},
      {"123-456-32-19", false}, // wrong check digit
      {"123-456-32-1", false},  {"123-456-32-188", false}, {"", false},
      {"12A4563218", false},                           // letters make no NIP
      {"123.456.32.18", false}, {"1234567890", false}, // remainder 10 with a last digit 0
      {"0000000000", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidNip(c.text), c.valid) << c.text;
  // Every wrong check digit of a valid number fails.
  for (char d = '0'; d <= '9'; ++d) {
    std::string nip = "526000124";
    nip += d;
    EXPECT_EQ(IsValidNip(nip), d == '6') << nip;
  }
}

TEST(TaxIds, ChecksTaxIdByPrefixOrNip) {
  struct TCase {
    const char* text;
    bool valid;
  } cases[] = {
      {"DE123", true},        {"  de 999999999 ", true},
      {"EU372000041", true},  {"D", false},
      {" ", false},           {"PL 123-456-32-18", true},
      {"pl1234563218", true}, {"PL 123-456-32-19", false},
      {"PL", false},          {"PLX", false},
      {"1234563218", true},   {"XX1234563218", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidTaxId(c.text), c.valid) << c.text;
  EXPECT_TRUE(IsEuVatPrefix("EL"));
  EXPECT_FALSE(IsEuVatPrefix("us"));
  EXPECT_FALSE(IsEuVatPrefix("pl "));
}

TEST(TaxIds, ChecksPesel) {
  struct TCase {
    const char* text;
    bool valid;
  } cases[] = {
      {"44051401359", true},
      {"02070803628", true},
      {"440514 013-59", true},
      {"44051401358", false},
      {"4405140135", false},
      {"440514013590", false},
      {"", false},
      {"4405140135a9", true}, // judged on its digits alone
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidPesel(c.text), c.valid) << c.text;
  for (char d = '0'; d <= '9'; ++d) {
    std::string pesel = "4405140135";
    pesel += d;
    EXPECT_EQ(IsValidPesel(pesel), d == '9') << pesel;
  }
}

TEST(TaxIds, ComparesIdentifiers) {
  struct TCase {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"123-456-32-18", "1234563218", 0},
      // One firm written three ways: the Polish prefix counts as absent, letters without case.
      {"PL 123-456-32-18", "pl1234563218", 0},
      {"PL1234563218", "1234563218", 0},
      {"1234563218", "pl1234563218", 0},
      {"de123", "DE 123", 0},
      // Other prefixes still differ from none and from each other.
      {"DE1234563218", "1234563218", 1},
      {"1234563218", "DE1234563218", -1},
      {"DE1234563218", "PL1234563218", 1},
      {"PL", "", 0},
      {"", "1234563218", 1},
      {"1234563218", "", -1},
      {"", "--", 0},
      {"DE123", "FR123", -1},
      {"1234563218", "1234563219", -1},
      {"12345", "1234563218", -1},
      {"9999999999", "1111111111", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareTaxIds(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  EXPECT_TRUE(CompareNip("123-456-32-18", "PL 1234563218"));
  EXPECT_TRUE(CompareNip("abc", ""));
  EXPECT_FALSE(CompareNip("1234563218", "1234563219"));
  std::string s = "a-1 b";
  FilterAlphanumeric(s);
  EXPECT_EQ(s, "a1b");
  FilterDigits(s);
  EXPECT_EQ(s, "1");
  EXPECT_EQ(GetAlphanumeric("ł-12"), "12");
}

} // namespace
