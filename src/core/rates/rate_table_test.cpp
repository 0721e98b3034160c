// Tests of reading the bank's exchange-rate tables.
#include "core/rates/rate_table.h"

#include "core/basics/testing/read_file.h"
#include "core/rates/rates_http.h"
#include "core/rates/table_list.h"

#include <gtest/gtest.h>

namespace tvx::rates {
namespace {

using tvx::testing::ReadFixture;

const TCurrencyRate* Find(const TRateTable& t, std::string_view code) {
  for (const TCurrencyRate& c : t.currencies)
    if (c.code == code) return &c;
  return nullptr;
}

TEST(TRateTable, ReadsTheRealTableA) {
  const TRateTable t = ParseRateTable(ReadFixture("a246z171220.xml"));
  EXPECT_EQ(t.kind, 'A');
  EXPECT_EQ(t.number, "246/A/NBP/2017");
  EXPECT_EQ(t.date, DateFromYmd(2017, 12, 20));
  ASSERT_EQ(t.currencies.size(), 35u);
  const TCurrencyRate* usd = Find(t, "USD");
  ASSERT_NE(usd, nullptr);
  EXPECT_DOUBLE_EQ(usd->rate, 3.5459);
  EXPECT_EQ(usd->denominator, 1u);
  EXPECT_EQ(usd->name, "dolar amerykański"); // ISO-8859-2 in the file, UTF-8 here
  EXPECT_EQ(t.currencies[0].country, "Tajlandia");
}

TEST(TRateTable, ReadsTheRealTableBWithDenominators) {
  const TRateTable t = ParseRateTable(ReadFixture("b051z171220.xml"));
  EXPECT_EQ(t.kind, 'B');
  ASSERT_EQ(t.currencies.size(), 114u);
  const TCurrencyRate* afn = Find(t, "AFN");
  ASSERT_NE(afn, nullptr);
  EXPECT_EQ(afn->denominator, 100u);
  EXPECT_DOUBLE_EQ(afn->rate, 5.0922);
  EXPECT_EQ(afn->country, "Afganistan");
}

TEST(TRateTable, RefusesDamagedTables) {
  const auto table = [](const std::string& entry, const std::string& date = "2017-12-20") {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><tabela_kursow typ=\"A\"><numer_tabeli>1/A/NBP/2017"
           "</numer_tabeli><data_publikacji>" +
           date + "</data_publikacji><pozycja>" + entry + "</pozycja></tabela_kursow>";
  };
  const std::string good = "<nazwa_waluty>euro</nazwa_waluty><przelicznik>1</przelicznik>"
                           "<kod_waluty>EUR</kod_waluty><kurs_sredni>4,2</kurs_sredni>";
  EXPECT_EQ(ParseRateTable(table(good)).currencies.at(0).rate, 4.2);
  const std::string cases[] = {
      "not xml at all",
      "<other/>",
      "<tabela_kursow typ=\"A\"><data_publikacji>2017-12-20</data_publikacji></tabela_kursow>", // no currencies
      table(good, "2017-13-01"),
      table("<przelicznik>1</przelicznik><kod_waluty>EUR</kod_waluty><kurs_sredni>-4,2</kurs_sredni>"),
      table("<przelicznik>1</przelicznik><kod_waluty>EUR</kod_waluty><kurs_sredni>4,2x</kurs_sredni>"),
      table("<przelicznik>1</przelicznik><kod_waluty>EUR</kod_waluty><kurs_sredni></kurs_sredni>"),
      table("<przelicznik>0</przelicznik><kod_waluty>EUR</kod_waluty><kurs_sredni>4,2</kurs_sredni>"),
      table("<przelicznik>1</przelicznik><kod_waluty>E1</kod_waluty><kurs_sredni>4,2</kurs_sredni>"),
      table(good).substr(0, 120), // cut short
      "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"EUR\">]>" + table(good).substr(table(good).find("<tabela")),
  };
  for (const std::string& xml : cases) EXPECT_THROW(ParseRateTable(xml), ERatesError) << xml;
}

} // namespace
} // namespace tvx::rates
