// Tests of reading the bank's exchange-rate tables.
#include "core/rates/rate_table.h"

#include "core/basics/testing/read_file.h"
#include "core/rates/rates_http.h"
#include "core/rates/table_list.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace tvx::rates {
namespace {

using tvx::testing::ReadFixture;

// The pointer goes into the table's own vector, so the table must outlive it. It is null for a
// code not listed, which is why the callers assert before they use it.
const TCurrencyRate* Find(const TRateTable& t, std::string_view code) {
  for (const TCurrencyRate& c : t.currencies)
    if (c.code == code) return &c;
  return nullptr;
}

TEST(TRateTable, ReadsTheRealTableA) {
  const TRateTable t = ParseRateTable(ReadFixture("a246z171220.xml"));
  EXPECT_EQ(t.kind, 'A');
  EXPECT_EQ(t.number, "246/A/NBP/2017");
  // Both sides come from DateFromYmd with the same day, so they can be compared exactly.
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
  // The rate stays the value of all 100 units, as the bank gives it, and is not divided: one unit
  // would be 0.050922.
  EXPECT_DOUBLE_EQ(afn->rate, 5.0922);
  EXPECT_EQ(afn->country, "Afganistan");
}

// Every position of the bank's real tables, as the file writes it: its code, denominator and rate.
TEST(TRateTable, ReadsEveryPositionOfTheRealTablesAsWritten) {
  for (const char* file : {"a246z171220.xml", "b051z171220.xml"}) {
    const std::string xml = ReadFixture(file);
    const TRateTable t = ParseRateTable(xml);
    // A second reading of the same bytes that shares nothing with the parser. It works on the
    // undecoded file because the tags, codes and digits it looks for are ASCII. It expects the
    // denominator, the code and the rate side by side in this order, with exactly four decimals.
    const std::regex position("<przelicznik>([0-9]+)</przelicznik>\\s*<kod_waluty>([A-Z]{3})</kod_waluty>\\s*"
                              "<kurs_sredni>([0-9]+),([0-9]{4})</kurs_sredni>");
    size_t count = 0;
    for (std::sregex_iterator it(xml.begin(), xml.end(), position), end; it != end; ++it, ++count) {
      const std::smatch& m = *it;
      const TCurrencyRate* c = Find(t, m[2].str());
      ASSERT_NE(c, nullptr) << file << " " << m[2];
      EXPECT_EQ(c->denominator, std::stoul(m[1].str())) << m[2];
      // Exact equality is meant: both conversions start from the same decimal digits and should
      // end at the same double.
      EXPECT_EQ(c->rate, std::stod(m[3].str() + "." + m[4].str())) << m[2];
    }
    // Guards against a pattern that finds nothing or skips positions: the loop would then pass
    // without checking them, but the count would fall short of the table's, which is never empty
    // once parsed.
    EXPECT_EQ(count, t.currencies.size()) << file;
  }
}

// A table of the bank's form around the given positions.
std::string TableOf(const std::string& positions, const std::string& date = "2017-12-20") {
  // The texts are put in unescaped, so a test can place markup or damaged values where it likes.
  // The number and the date are present, which leaves the positions or the given date as the thing
  // at fault.
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><tabela_kursow typ=\"A\"><numer_tabeli>1/A/NBP/2017"
         "</numer_tabeli><data_publikacji>" +
         date + "</data_publikacji>" + positions + "</tabela_kursow>";
}

std::string Position(const std::string& code, const std::string& rate, const std::string& denominator = "1") {
  // The denominator stands before the code, yet its refusal can name the currency, because the
  // texts are checked when the position ends. The name has no parentheses, so the country comes
  // out empty.
  return "<pozycja><nazwa_waluty>waluta</nazwa_waluty><przelicznik>" + denominator + "</przelicznik><kod_waluty>" +
         code + "</kod_waluty><kurs_sredni>" + rate + "</kurs_sredni></pozycja>";
}

TEST(TRateTable, TakesTheBanksFormOfARate) {
  // One decimal is enough: kRateDecimals is the most a rate may have, not the number it must have.
  const std::string eur = Position("EUR", "4,2");
  EXPECT_EQ(ParseRateTable(TableOf(eur)).currencies.at(0).rate, 4.2);
  // One table with the edges of what is taken: blanks and a line break around a rate, a
  // denominator of 100, a rate equal to kHighestRate, and 0,0001 for 10 units, which is
  // kLowestUnitRate exactly. Both bounds belong to the range.
  const TRateTable t = ParseRateTable(TableOf(Position("EUR", " 4,1975\n ") + Position("IRR", "0,0099", "100") +
                                              Position("KWD", "11,8239") + Position("XXX", "100000,0000") +
                                              Position("YYY", "0,0001", "10")));
  ASSERT_EQ(t.currencies.size(), 5u);
  EXPECT_EQ(t.currencies[0].rate, 4.1975);
  EXPECT_EQ(t.currencies[1].rate, 0.0099);
  EXPECT_EQ(t.currencies[1].denominator, 100u);
  EXPECT_EQ(t.currencies[3].rate, 100000.0); // the highest rate taken
  EXPECT_EQ(t.currencies[4].rate, 0.0001);   // 0,000 01 zł a unit, the lowest taken
}

// Each damaged table is refused with the fault and the currency it names; nothing is read from it.
TEST(TRateTable, RefusesDamagedTablesNamingTheCurrency) {
  // Also the measure for the cuts below. The first 120 bytes end inside the `<data_publikacji>`
  // tag. Two EUR positions cut 10 bytes short of a one-position table keep the first whole and end
  // in "<pozyc", so the fault is the broken XML and not a code listed twice.
  const std::string eur = Position("EUR", "4,2");
  // The entity is declared but not used in the table: the declaration alone is enough, and it is
  // met before the root element.
  const std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"EUR\">]>";
  struct TCase {
    std::string what, xml;
    TTableFault fault;
    // The code the refusal must carry. It is empty for the faults of the table as a whole, and for
    // a position that has no code to name.
    std::string code;
  };
  // Each case has one fault, so the order of the checks does not decide the result. Some come in
  // pairs that differ in little: "1" and 400 nines without a comma fail on the form, while the
  // same with ",0" has the right form and fails on the value, being beyond a double. The
  // denominator 4294967297 is 2^32 + 1, which would pass as 1 if it wrapped.
  const TCase cases[] = {
      {"not XML", "not xml at all", TTableFault::NotXml, ""},
      {"cut short", TableOf(eur).substr(0, 120), TTableFault::NotXml, ""},
      {"cut after a position", TableOf(eur + eur).substr(0, TableOf(eur).size() - 10), TTableFault::NotXml, ""},
      {"another root", "<other/>", TTableFault::NoTable, ""},
      {"entity declarations", doctype + TableOf(eur).substr(TableOf(eur).find("<tabela")), TTableFault::DocumentType,
       ""},
      {"no currencies", TableOf(""), TTableFault::NoCurrencies, ""},
      {"no date", "<tabela_kursow typ=\"A\">" + eur + "</tabela_kursow>", TTableFault::PublicationDate, ""},
      {"no such day", TableOf(eur, "2017-13-01"), TTableFault::PublicationDate, ""},
      {"a code of two letters and a digit", TableOf(Position("E1", "4,2")), TTableFault::CurrencyCode, "E1"},
      {"no code", TableOf("<pozycja><kurs_sredni>4,2</kurs_sredni></pozycja>"), TTableFault::CurrencyCode, ""},
      {"1e308", TableOf(eur + Position("CHF", "1e308")), TTableFault::RateForm, "CHF"},
      {"1E2", TableOf(Position("CHF", "1E2")), TTableFault::RateForm, "CHF"},
      {"+4,3", TableOf(Position("CHF", "+4,3")), TTableFault::RateForm, "CHF"},
      {"-4,2", TableOf(Position("CHF", "-4,2")), TTableFault::RateForm, "CHF"},
      {"4,3e0", TableOf(Position("CHF", "4,3e0")), TTableFault::RateForm, "CHF"},
      {"4 ,3", TableOf(Position("CHF", "4 ,3")), TTableFault::RateForm, "CHF"},
      {"4,3 1", TableOf(Position("CHF", "4,3 1")), TTableFault::RateForm, "CHF"},
      {"a decimal dot", TableOf(Position("CHF", "4.3")), TTableFault::RateForm, "CHF"},
      {"two commas", TableOf(Position("CHF", "4,3,1")), TTableFault::RateForm, "CHF"},
      {"no decimals", TableOf(Position("CHF", "4")), TTableFault::RateForm, "CHF"},
      {"a comma alone after the digits", TableOf(Position("CHF", "4,")), TTableFault::RateForm, "CHF"},
      {"no whole złoty", TableOf(Position("CHF", ",5")), TTableFault::RateForm, "CHF"},
      {"five decimals", TableOf(Position("CHF", "3,59251")), TTableFault::RateForm, "CHF"},
      {"4,2x", TableOf(Position("CHF", "4,2x")), TTableFault::RateForm, "CHF"},
      {"an empty rate", TableOf(Position("CHF", "")), TTableFault::RateForm, "CHF"},
      {"no rate", TableOf("<pozycja><kod_waluty>CHF</kod_waluty></pozycja>"), TTableFault::RateForm, "CHF"},
      {"1 and 400 nines", TableOf(Position("CHF", "1" + std::string(400, '9'))), TTableFault::RateForm, "CHF"},
      {"1 and 400 nines, a comma", TableOf(Position("CHF", "1" + std::string(400, '9') + ",0")), TTableFault::RateValue,
       "CHF"},
      {"10^6 zł", TableOf(Position("CHF", "1000000,0000")), TTableFault::RateValue, "CHF"},
      {"just above the highest rate", TableOf(Position("CHF", "100000,0001")), TTableFault::RateValue, "CHF"},
      {"a rate of 0", TableOf(Position("CHF", "0,0000")), TTableFault::RateValue, "CHF"},
      {"below 0,000 01 zł a unit", TableOf(Position("IRR", "0,0099", "10000")), TTableFault::RateValue, "IRR"},
      {"a denominator of 0", TableOf(Position("HUF", "4,2", "0")), TTableFault::Denominator, "HUF"},
      {"a denominator past the bound", TableOf(Position("HUF", "4,2", "10000000")), TTableFault::Denominator, "HUF"},
      {"a denominator with decimals", TableOf(Position("HUF", "4,2", "1,5")), TTableFault::Denominator, "HUF"},
      {"a denominator past 32 bits", TableOf(Position("HUF", "4,2", "4294967297")), TTableFault::Denominator, "HUF"},
      {"a code twice", TableOf(Position("CZK", "0,17") + eur + Position("CZK", "0,99")), TTableFault::DuplicateCode,
       "CZK"},
  };
  for (const TCase& c : cases) {
    try {
      (void)ParseRateTable(c.xml);
      // Records the failure and goes on, so one run shows all the damaged tables that were taken.
      ADD_FAILURE() << c.what << ": taken";
    } catch (const ERatesTableError& e) {
      EXPECT_EQ(e.Refusal().Fault, c.fault) << c.what << ": " << e.Message();
      EXPECT_EQ(e.Refusal().Code, c.code) << c.what;
      // An empty code is left out because a search for an empty string succeeds in any message and
      // would prove nothing.
      if (!c.code.empty()) {
        EXPECT_NE(e.Message().find(c.code), std::string::npos) << c.what << ": " << e.Message();
      }
    }
  }
}

TEST(TRateTable, TheRefusalIsToldInTheGuiLanguage) {
  using tvx::translation::testing::TActiveLanguage;
  const TTableRefusal chf{TTableFault::RateValue, "CHF"};
  // Has to stay outside the blocks below, where a language is active.
  EXPECT_EQ(TableRefusalText(chf), "Invalid exchange-rate table: rate of CHF"); // no language loaded
  {
    // The object lives to the end of its block, so the English one further down is made after this
    // one is gone.
    const TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
    EXPECT_EQ(TableRefusalText(chf), "Tabela kursów podaje kurs CHF, jakiego nie ma żadna waluta.");
    EXPECT_EQ(TableRefusalText({TTableFault::DuplicateCode, "CZK"}), "Tabela kursów podaje kurs waluty CZK dwa razy.");
    // TableRefusalText puts in the code as it stands in the refusal; the shortening is done
    // earlier, when the parser refuses.
    EXPECT_EQ(TableRefusalText({TTableFault::CurrencyCode, "X00"}), "Tabela kursów podaje błędny kod waluty „X00”.");
    // A damaged code is named cut short.
    try {
      (void)ParseRateTable(TableOf(Position(std::string(40, 'X'), "4,2")));
      ADD_FAILURE() << "a code of 40 letters taken";
    } catch (const ERatesTableError& e) {
      // The 40 letters are ASCII, so the cut falls at 16 bytes exactly, with "..." after them.
      EXPECT_EQ(TableRefusalText(e.Refusal()),
                "Tabela kursów podaje błędny kod waluty „" + std::string(16, 'X') + "...”.");
    }
  }
  {
    const TActiveLanguage english{tvx::translation::testing::kGuiEnglishPart1};
    // The sentence tells a wrongly written rate from an impossible one, which the built-in English
    // text does not: there both are "rate of CHF".
    EXPECT_EQ(TableRefusalText({TTableFault::RateForm, "CHF"}),
              "The exchange-rate table gives the rate of CHF in a form the bank never writes.");
  }
  // Every fault has its sentence in both languages.
  for (const int language : {tvx::translation::testing::kGuiPolishPart1, tvx::translation::testing::kGuiEnglishPart1}) {
    const TActiveLanguage active{language};
    // Counts on DuplicateCode being the last enumerator and on values without gaps. A fault added
    // after it is not visited until this bound is moved.
    for (int f = 0; f <= static_cast<int>(TTableFault::DuplicateCode); ++f) {
      const std::string text = TableRefusalText({static_cast<TTableFault>(f), "CHF"});
      // The built-in English text begins with these words, so finding them means the sentence for
      // this fault is missing in the language. The faults of the whole table are given a code as
      // well, which does no harm to this check.
      EXPECT_EQ(text.find("Invalid exchange-rate table"), std::string::npos) << language << " " << f;
    }
  }
}

} // namespace
} // namespace tvx::rates
