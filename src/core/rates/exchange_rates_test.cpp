// Tests of finding, downloading and reading exchange-rate tables, against a loopback server.
#include "core/rates/exchange_rates.h"

#include "core/basics/testing/hanging_lookup.h"
#include "core/basics/testing/read_file.h"
#include "core/rates/table_list.h"
#include "core/rates/testing/loopback_http_server.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using tvx::rates::DateFromYmd;
using tvx::rates::testing::TLoopbackHttpServer;
using tvx::testing::ReadFixture;

// Runs the rate service against a local HTTP server that answers with recorded lists and tables,
// and checks both the results and the requests the server saw. The fixture resets the service's
// process-wide settings and tables around each of its tests and points the base address at the
// server. Serve2019 and Serve2017 fix the clock together with the files, because the clock decides
// which list is asked for as "dir.txt". Failures reported by CER_Update collect in Failures, which
// a test clears between updates when it counts them. Several tests first load good tables, then
// provoke a failure and check that the good ones are still there.
class ExchangeRates : public testing::Test {
protected:
  void SetUp() override {
    ResetRatesSettings();
    CER_DeleteAllTables();
    // After the reset, which would put the bank's own address back.
    RatesSettings().BaseUrl = Server.BaseUrl();
    RatesSettings().TransferTimeout = std::chrono::seconds(5);
  }
  void TearDown() override {
    CER_DeleteAllTables();
    ResetRatesSettings();
  }
  void SetNow(double now) {
    // Captures by value, since the clock is called long after SetNow has returned.
    RatesSettings().Clock = [now] { return now; };
  }
  // The recorded 2019 list as this year's, and a fixture as the list of 2018.
  void Serve2019() {
    // Noon on 25 April 2019 makes 2019 the running year, so its list is asked for as dir.txt and
    // the 2018 one by its year.
    SetNow(DateFromYmd(2019, 4, 25) + 0.5);
    Server.Serve("dir.txt", ReadFixture("dir.txt"));
    Server.Serve("dir2018.txt", ReadFixture("conv_dir2018.txt"));
    // Needed for dates in 2018, whose lookup starts with the list of the year before.
    Server.Serve("dir2017.txt", ReadFixture("conv_dir2017.txt"));
  }
  // A 2017 folder with the two recorded tables.
  void Serve2017() {
    // 0.4 of a day is 09:36 on 21 December 2017, one day after the two recorded tables were
    // published.
    SetNow(DateFromYmd(2017, 12, 21) + 0.4);
    Server.Serve("dir.txt", ReadFixture("conv_dir2017.txt"));
    Server.Serve("dir2016.txt", ReadFixture("conv_dir2016.txt"));
    Server.Serve("a246z171220.xml", ReadFixture("a246z171220.xml"));
    Server.Serve("b051z171220.xml", ReadFixture("b051z171220.xml"));
  }
  std::vector<TRatesUpdateFailure> Failures;
  TRatesFailureReporter Report = [this](const TRatesUpdateFailure& f) { Failures.push_back(f); };
  TLoopbackHttpServer Server;
};

TEST_F(ExchangeRates, FindsTheTableServingADate) {
  Serve2019();
  const std::string base = Server.BaseUrl();
  struct TCase {
    const char* what;
    char kind;
    double date;
    std::string expected;
  };
  // Days without a table of their own fall back to the last one before them: Saturday 5 January
  // takes the table of Friday the 4th, and 1 January reaches into the 2018 list. Date 0 takes the
  // clock's 25 April and finds the table of the 24th.
  const TCase cases[] = {
      {"first working day of the year", 'a', DateFromYmd(2019, 1, 2), "a001z190102"},
      {"Saturday", 'a', DateFromYmd(2019, 1, 5), "a003z190104"},
      {"Easter Monday", 'a', DateFromYmd(2019, 4, 22), "a078z190419"},
      {"New Year's Day takes the last table of the year before", 'a', DateFromYmd(2019, 1, 1), "a251z181231"},
      {"table B by a capital letter", 'B', DateFromYmd(2019, 1, 1), "b052z181227"},
      {"now", 'a', 0, "a080z190424"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FindTableUrl(c.kind, c.date), base + c.expected + ".xml") << c.what;
  // The order of the requests matters as well: the older list is fetched first, so the newest
  // tables stand last in the joined text.
  const std::vector<std::string> asked = Server.Requests();
  EXPECT_EQ(asked.front(), "/dir2018.txt");
  EXPECT_EQ(asked.at(1), "/dir.txt");
}

TEST_F(ExchangeRates, AnEarlierYearUsesItsOwnList) {
  Serve2019();
  // 29 December 2018 was a Saturday, so the table of Friday the 28th serves it.
  EXPECT_EQ(FindTableUrl('a', DateFromYmd(2018, 12, 29)), Server.BaseUrl() + "a250z181228.xml");
  // 2018 is not the clock's year, so its list is asked for by year and dir.txt is not touched.
  EXPECT_EQ(Server.Requests(), (std::vector<std::string>{"/dir2017.txt", "/dir2018.txt"}));
}

TEST_F(ExchangeRates, ABaseAddressWithoutItsSlashStillNamesTheFolder) {
  Serve2019();
  std::string base = Server.BaseUrl();
  // Removes the trailing slash, which FindTableUrl has to add again before it appends a file name.
  base.pop_back();
  RatesSettings().BaseUrl = base;
  EXPECT_EQ(FindTableUrl('a', DateFromYmd(2019, 1, 5)), Server.BaseUrl() + "a003z190104.xml");
}

TEST_F(ExchangeRates, DatesBefore2002FindNothingWithoutAsking) {
  Serve2019();
  // One day before the earliest date the lookup accepts; it returns before building a list
  // address.
  EXPECT_EQ(FindTableUrl('a', DateFromYmd(2002, 1, 1)), "");
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(ExchangeRates, MalformedListLinesAreSkipped) {
  SetNow(DateFromYmd(2019, 4, 25) + 0.5);
  Server.Serve("dir2018.txt", "");
  // Each added line is broken in its own way: a letter among the digits, month 13 with day 99,
  // capitals with a query, and a path in front. Two of them carry 190425, the test's own day, so
  // accepting either could displace a080z190424 as the newest.
  Server.Serve("dir.txt", ReadFixture("dir.txt") + "a081z19042x\na081z191399\nA081Z190425?x=1\n../../a081z190425\n");
  EXPECT_EQ(FindTableUrl('a', 0), Server.BaseUrl() + "a080z190424.xml");
}

TEST_F(ExchangeRates, UpdatesBothKindsAndFallsBackToTableB) {
  Serve2017();
  // Kind 0 asks for both tables, which must end up with A at index 0 and B at index 1.
  ASSERT_TRUE(CER_Update(0, DateFromYmd(2017, 12, 20), Report));
  EXPECT_TRUE(Failures.empty());
  ASSERT_EQ(CER_GetTableCount(), 2u);
  EXPECT_EQ(CER_GetTableNo(0), "246/A/NBP/2017");
  EXPECT_EQ(CER_GetTableNo(1), "051/B/NBP/2017");
  EXPECT_EQ(CER_GetTableDate(1), DateFromYmd(2017, 12, 20));
  const std::int32_t usd = CER_FindCurrencyByCode(0, "USD");
  ASSERT_GE(usd, 0);
  EXPECT_DOUBLE_EQ(CER_GetCurrencyRate(0, static_cast<std::uint32_t>(usd)), 3.5459);
  // The currency has to be missing from table A, or the next lookup would not show the fallback to
  // B.
  EXPECT_LT(CER_FindCurrencyByCode(0, "AFN"), 0);
  const std::optional<TFoundRate> afn = FindUpdatedRate("AFN");
  ASSERT_TRUE(afn);
  EXPECT_EQ(afn->Kind, 'B');
  // The rate is for 100 units: 5.0922 for 100 makes 0.050922 for one.
  EXPECT_EQ(afn->Denominator, 100u);
  EXPECT_DOUBLE_EQ(afn->Rate, 5.0922);
  EXPECT_EQ(FindUpdatedRate("USD")->Kind, 'A');
  EXPECT_FALSE(FindUpdatedRate("XXX"));
  // The search text is all lower case, so this also covers matching without regard to case.
  EXPECT_GE(CER_FindCurrencyByCountry(1, "afganistan"), 0);
  EXPECT_GE(CER_FindCurrencyByName(0, "Dolar amerykański"), 0);
}

TEST_F(ExchangeRates, OneKindLeavesOneTable) {
  Serve2017();
  // With a single kind the table is at index 0 even when it is a B table; the position after A
  // holds only for an update of both.
  ASSERT_TRUE(CER_Update('b', DateFromYmd(2017, 12, 21)));
  ASSERT_EQ(CER_GetTableCount(), 1u);
  EXPECT_GE(CER_FindCurrencyByCode(0, "AFN"), 0);
}

TEST_F(ExchangeRates, WrongKindFailsSilently) {
  Serve2017();
  EXPECT_FALSE(CER_Update('C', 0, Report));
  EXPECT_TRUE(Failures.empty());
  // An unknown kind is refused before any list is fetched, so the server sees nothing.
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(ExchangeRates, NoTableForTheDateKeepsTheOldTables) {
  Serve2017();
  ASSERT_TRUE(CER_Update(0, DateFromYmd(2017, 12, 20)));
  EXPECT_FALSE(CER_Update(0, DateFromYmd(2016, 1, 1), Report)); // lists of 2015 and 2016 are absent
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorExceptionNoWnd"); // the 2015 list answers 404
  Failures.clear();
  // Empty lists are successful answers that name no table. The lookup now ends with an empty
  // address instead of a download error, which leads to the other message key.
  Server.Serve("dir2015.txt", "");
  Server.Serve("dir2016.txt", "");
  EXPECT_FALSE(CER_Update(0, DateFromYmd(2016, 6, 1), Report, /*withWindow=*/true));
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorTablesNotFound");
  EXPECT_EQ(CER_GetTableCount(), 2u);
  // Neither kind of failure may have touched the tables loaded at the start.
  EXPECT_EQ(CER_GetTableNo(0), "246/A/NBP/2017");
}

TEST_F(ExchangeRates, AMissingTableIsReportedAndKeepsTheOldTables) {
  Serve2017();
  ASSERT_TRUE(CER_Update(0, DateFromYmd(2017, 12, 20)));
  // The list names a table for this day, so the lookup succeeds and it is the download of the
  // table itself that fails.
  EXPECT_FALSE(CER_Update(0, DateFromYmd(2017, 12, 19), Report)); // a245z171219.xml is not served
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorExceptionNoWnd");
  EXPECT_NE(Failures[0].Argument.find("404"), std::string::npos) << Failures[0].Argument;
  EXPECT_EQ(CER_GetTableCount(), 2u);
  // The single-table update keeps its table too, but tells the reason through CER_GetLastError
  // instead of the reporter.
  EXPECT_FALSE(CER_UpdateTableFromURL(0, Server.BaseUrl() + "a245z171219.xml"));
  EXPECT_NE(CER_GetLastError().find("404"), std::string::npos);
  EXPECT_EQ(CER_GetTableNo(0), "246/A/NBP/2017");
}

// A table the reader refuses (a rate the bank never writes, one no currency has, a code twice)
// is told in the GUI language naming the currency, and the tables held before stay as they were.
TEST_F(ExchangeRates, ARefusedTableIsToldByItsCurrencyAndKeepsTheOldTables) {
  // The texts compared below are Polish, so the language has to stay active for the whole test.
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  Serve2017();
  ASSERT_TRUE(CER_Update(0, DateFromYmd(2017, 12, 20)));
  const std::string real = ReadFixture("a246z171220.xml");
  // Returns a copy of the real table with one piece exchanged. A missing piece fails the test and
  // gives the copy unchanged, since replace at npos would throw.
  const auto replaced = [&real](const std::string& from, const std::string& to) {
    std::string xml = real;
    const size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
  };
  struct TCase {
    std::string Xml;
    const char* Text;
  };
  // The first rate is a valid number but not written as the bank writes rates; the second is
  // written correctly but too large; the third gives THB the code of a currency already in the
  // table.
  const TCase cases[] = {
      {replaced("<kurs_sredni>3,5925</kurs_sredni>", "<kurs_sredni>1e308</kurs_sredni>"),
       "Tabela kursów podaje kurs CHF w postaci, w jakiej bank nie zapisuje kursów."},
      {replaced("<kurs_sredni>3,5925</kurs_sredni>", "<kurs_sredni>1000000,0000</kurs_sredni>"),
       "Tabela kursów podaje kurs CHF, jakiego nie ma żadna waluta."},
      {replaced("<kod_waluty>THB</kod_waluty>", "<kod_waluty>CZK</kod_waluty>"),
       "Tabela kursów podaje kurs waluty CZK dwa razy."},
  };
  for (const TCase& c : cases) {
    Failures.clear();
    Server.Serve("a246z171220.xml", c.Xml);
    EXPECT_FALSE(CER_Update(0, DateFromYmd(2017, 12, 20), Report)) << c.Text;
    ASSERT_EQ(Failures.size(), 1u) << c.Text;
    // Without a window the key has its "NoWnd" ending.
    EXPECT_EQ(Failures[0].Key, "ErrorExceptionNoWnd");
    // The reader's sentence, told as the refusal of the table named with its server.
    EXPECT_NE(Failures[0].Argument.find(c.Text), std::string::npos) << Failures[0].Argument;
    EXPECT_NE(Failures[0].Argument.find("a246z171220"), std::string::npos) << Failures[0].Argument;
    ASSERT_EQ(CER_GetTableCount(), 2u);
    const std::int32_t chf = CER_FindCurrencyByCode(0, "CHF");
    ASSERT_GE(chf, 0);
    // The rate from the first, good update: two of the cases change exactly this value, so a
    // replaced table would show here.
    EXPECT_EQ(CER_GetCurrencyRate(0, static_cast<std::uint32_t>(chf)), 3.5925);
    // The third case renames THB, so finding it proves that the old table is still held.
    EXPECT_GE(CER_FindCurrencyByCode(0, "THB"), 0);
    EXPECT_FALSE(CER_UpdateTableFromURL(0, Server.BaseUrl() + "a246z171220.xml"));
    EXPECT_NE(CER_GetLastError().find(c.Text), std::string::npos) << CER_GetLastError();
    EXPECT_EQ(CER_GetCurrencyRate(0, static_cast<std::uint32_t>(chf)), 3.5925);
  }
}

// A table answered for another day than the list named (one after today among them) is refused
// naming the table and both days, and the tables held before stay as they were.
TEST_F(ExchangeRates, ATableOfAnotherDayThanListedIsRefusedAndKeepsTheOldTables) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  Serve2017();
  ASSERT_TRUE(CER_Update(0, DateFromYmd(2017, 12, 20)));
  const std::string real = ReadFixture("a246z171220.xml");
  const std::string listed = "<data_publikacji>2017-12-20</data_publikacji>";
  // Stops the test here if the fixture lacks this element, because the replacements below use the
  // found position unchecked.
  ASSERT_NE(real.find(listed), std::string::npos);
  struct TCase {
    const char* Published;
    const char* Text;
  };
  // The 2099 date is also after today, but the comparison with the name runs first, so both cases
  // are told as differing from the list.
  const TCase cases[] = {
      {"2099-12-31", "Tabela podaje datę publikacji 31.12.2099, a lista tabel banku podała ją z dnia 20.12.2017."},
      {"1999-01-04", "Tabela podaje datę publikacji 04.01.1999, a lista tabel banku podała ją z dnia 20.12.2017."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Published);
    Failures.clear();
    std::string xml = real;
    xml.replace(xml.find(listed), listed.size(), std::string("<data_publikacji>") + c.Published + "</data_publikacji>");
    Server.Serve("a246z171220.xml", xml);
    EXPECT_FALSE(CER_Update(0, DateFromYmd(2017, 12, 20), Report));
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_NE(Failures[0].Argument.find(c.Text), std::string::npos) << Failures[0].Argument;
    EXPECT_NE(Failures[0].Argument.find("a246z171220"), std::string::npos) << Failures[0].Argument;
    ASSERT_EQ(CER_GetTableCount(), 2u);
    // The recorded table's date is still there, neither 2099 nor 1999.
    EXPECT_EQ(CER_GetTableDate(0), DateFromYmd(2017, 12, 20));
    EXPECT_FALSE(CER_UpdateTableFromURL(0, Server.BaseUrl() + "a246z171220.xml"));
    EXPECT_NE(CER_GetLastError().find(c.Text), std::string::npos) << CER_GetLastError();
    EXPECT_EQ(CER_GetTableDate(0), DateFromYmd(2017, 12, 20));
  }
  // Under another name than the bank's, a table published after today is refused as such.
  std::string future = real;
  future.replace(future.find(listed), listed.size(), "<data_publikacji>2099-12-31</data_publikacji>");
  // "latest" is not a table name, so there is no listed day to compare with and only the test
  // against today can refuse the table.
  Server.Serve("latest.xml", future);
  EXPECT_FALSE(CER_UpdateTableFromURL(0, Server.BaseUrl() + "latest.xml"));
  // Today in the message is 21.12.2017, taken from the clock set by Serve2017 and not from the
  // machine.
  EXPECT_NE(CER_GetLastError().find("31.12.2099, późniejszą niż dzisiejsza (21.12.2017)"), std::string::npos)
      << CER_GetLastError();
  EXPECT_EQ(CER_GetTableDate(0), DateFromYmd(2017, 12, 20));
}

// A server that takes the connection and never answers, over http (the answer is waited for) and
// over https (the TLS handshake is): the download waits in slices of the wait, and ends at its
// time-out or at once when the wait says so, with a message in the GUI language that names the
// server, what was waited for and how long.
TEST_F(ExchangeRates, ASilentServerIsWaitedForInSlicesAndToldByWhatWasWaitedFor) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  struct TCase {
    const char* What;
    bool Tls;
    bool Abandon;
    const char* Key;
    const char* Text;
  };
  // Two kinds of silence, each ended in two ways: plain http waits for the answer and https for
  // the handshake, and each wait either runs out or is abandoned. The expected texts stop where
  // the measured time or the port would follow.
  const TCase cases[] = {
      {"no answer, timed out", false, false, "ErrorTimeoutNoWnd",
       "przyjął połączenie, ale nie odpowiedział w ciągu 1,"},
      {"no handshake, timed out", true, false, "ErrorTimeoutNoWnd", "przyjął połączenie, ale w ciągu 1,"},
      {"no answer, abandoned", false, true, "DownloadCancelledNoWnd", "Oczekiwanie na odpowiedź serwera 127.0.0.1:"},
      {"no handshake, abandoned", true, true, "DownloadCancelledNoWnd",
       "Oczekiwanie na nawiązanie połączenia szyfrowanego (TLS) z serwerem 127.0.0.1:"},
  };
  Serve2017();
  for (const TCase& c : cases) {
    Failures.clear();
    // Exactly one of the two modes is on in each case, so nothing is left over from the case
    // before.
    Server.SetStalling(!c.Tls);
    Server.SetHolding(c.Tls);
    RatesSettings().BaseUrl = c.Tls ? Server.TlsBaseUrl() : Server.BaseUrl();
    // Abandoned long before its time-outs; otherwise a second for the connection (with its
    // handshake) and for the answer.
    RatesSettings().ConnectTimeout = std::chrono::seconds(c.Abandon ? 20 : 1);
    RatesSettings().TransferTimeout = std::chrono::seconds(c.Abandon ? 20 : 1);
    // The user abandons the wait at its fifth slice; a wait timed out runs a slice every 20 ms of
    // its second, however slowly a loaded machine gives them.
    constexpr int kAbandonedAt = 5;
    int slices = 0;
    const auto start = std::chrono::steady_clock::now();
    // Stands in for the program's wait only within this loop pass. Returning false abandons the
    // download: slices 1 to 4 return true and the fifth false.
    const tvx::TScopedPort<tvx::rates::TRatesWait> wait(tvx::rates::kRatesWaitPort, [&](const tvx::rates::TWaitState&) {
      ++slices;
      return !c.Abandon || slices < kAbandonedAt;
    });
    EXPECT_FALSE(CER_Update('a', 0, Report)) << c.What;
    const auto took = std::chrono::steady_clock::now() - start;
    // Abandoned cases have time-outs of 20 s, so ending within 5 s shows that the wait itself
    // stopped them.
    EXPECT_LT(took, std::chrono::seconds(5)) << c.What;
    if (c.Abandon)
      EXPECT_EQ(slices, kAbandonedAt) << c.What << ": the download ends at the slice whose wait says so";
    else
      EXPECT_GE(slices, 2) << c.What << ": the wait runs between slices of the download";
    ASSERT_EQ(Failures.size(), 1u) << c.What;
    EXPECT_EQ(Failures[0].Key, c.Key) << c.What;
    EXPECT_EQ(Failures[0].Cancelled, c.Abandon) << c.What;
    EXPECT_NE(Failures[0].Argument.find(c.Text), std::string::npos) << c.What << ": " << Failures[0].Argument;
    EXPECT_NE(Failures[0].Argument.find("127.0.0.1:"), std::string::npos) << Failures[0].Argument;
    // The raw English wording must not show through in the Polish message.
    EXPECT_EQ(Failures[0].Argument.find("Connection timeout"), std::string::npos) << Failures[0].Argument;
    EXPECT_EQ(CER_GetTableCount(), 0u) << c.What;
  }
}

TEST_F(ExchangeRates, TheWaitTextNamesTheWaitInTheGuiLanguage) {
  using tvx::rates::TWaitPhase;
  using tvx::rates::WaitText;
  const tvx::translation::testing::TActiveLanguage english{tvx::translation::testing::kGuiEnglishPart1};
  // Times are given to one decimal: 10040 ms and 9960 ms both read 10.0 s, and 1250 ms reads 1.3
  // s.
  EXPECT_EQ(WaitText(TWaitPhase::Connect, std::chrono::milliseconds(10040), "static.nbp.pl", false),
            "The server static.nbp.pl took no connection within 10.0 s.");
  EXPECT_EQ(WaitText(TWaitPhase::Handshake, std::chrono::milliseconds(9960), "static.nbp.pl", false),
            "The server static.nbp.pl took the connection but did not complete the secure (TLS) handshake within "
            "10.0 s.");
  // The fourth argument, true, chooses the wording for a cancelled wait over the one for a
  // time-out.
  EXPECT_EQ(WaitText(TWaitPhase::Answer, std::chrono::milliseconds(1250), "127.0.0.1:8080", true),
            "Waiting for the answer of the server 127.0.0.1:8080 was cancelled after 1.3 s.");
  EXPECT_EQ(
      WaitText(TWaitPhase::Lookup, std::chrono::milliseconds(10000), "static.nbp.pl", false),
      "The address of the server static.nbp.pl could not be found within 10.0 s: the name server does not answer.");
  EXPECT_EQ(WaitText(TWaitPhase::Receive, std::chrono::milliseconds(30000), "static.nbp.pl", false, 2048),
            "The server static.nbp.pl began to answer but in 30.0 s sent only 2 KB; the answer came too slowly and was "
            "given up.");
  // Progress counts only completed seconds, so 2999 ms is still 2 s.
  EXPECT_EQ(tvx::rates::WaitProgressText({TWaitPhase::Handshake, std::chrono::milliseconds(2999), "static.nbp.pl", 0}),
            "Setting up the secure (TLS) connection with the server static.nbp.pl: 2 s");
  EXPECT_EQ(tvx::rates::ServerOf("https://static.nbp.pl/dane/kursy/xml/dir.txt"), "static.nbp.pl");
  // A port written in the address stays part of the server's name.
  EXPECT_EQ(tvx::rates::ServerOf("http://127.0.0.1:8080/dir.txt"), "127.0.0.1:8080");
}

TEST_F(ExchangeRates, AServersNameIsLookedUpByTheProgramsLookupOrToldAsUnknown) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  Serve2017();
  const std::string numeric = Server.BaseUrl();
  const std::string port = numeric.substr(numeric.rfind(':') + 1, numeric.size() - numeric.rfind(':') - 2);
  RatesSettings().BaseUrl = "http://kursy.test:" + port + "/";
  {
    // The lookup answers at once: the download connects to the address it found.
    tvx::testing::THangingLookup found("127.0.0.1");
    found.Release();
    EXPECT_TRUE(CER_Update('a', 0, Report));
    // Shows that the name went through the program's own lookup.
    EXPECT_GE(found.Started(), 1);
    EXPECT_EQ(CER_GetTableNo(0), "246/A/NBP/2017");
  }
  {
    tvx::testing::THangingLookup unknown("");
    unknown.Release();
    EXPECT_FALSE(CER_Update('a', 0, Report));
  }
  // Only the second update may have reported, as the first one succeeded.
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Key, "ErrorServerUnreachableNoWnd");
  EXPECT_EQ(Failures[0].Argument, "Serwer nazw nie zna adresu serwera kursy.test:" + port + ".");
}

TEST_F(ExchangeRates, AServerThatCannotBeReachedIsToldAsSuch) {
  const std::string before = RatesSettings().BaseUrl;
  RatesSettings().BaseUrl = "http://127.0.0.1:1/"; // nothing listens there: the connection is refused
  // The first list already fails to connect, so it does not matter that this test sets no clock.
  EXPECT_FALSE(CER_Update('a', 0, Report));
  EXPECT_FALSE(CER_Update('a', 0, Report, /*withWindow=*/true));
  RatesSettings().BaseUrl = before;
  ASSERT_EQ(Failures.size(), 2u);
  EXPECT_EQ(Failures[0].Key, "ErrorServerUnreachableNoWnd");
  EXPECT_EQ(Failures[1].Key, "ErrorServerUnreachable");
}

TEST_F(ExchangeRates, ADownloadCanBeCancelledFromAnotherThread) {
  Serve2017();
  // Well above the 5 s allowed below, so only the cancel can end the wait in time.
  RatesSettings().TransferTimeout = std::chrono::seconds(15);
  Server.SetStalling(true);
  std::thread canceller([] {
    // Gives the download time to start before it is cancelled.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RatesSettings().Cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  // Called directly because FindTableUrl lets the exception out, while CER_Update would catch it
  // and report a failure.
  EXPECT_THROW(FindTableUrl('a', 0), ERatesCancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A thread that is still joinable when destroyed ends the whole program.
  canceller.join();
}

TEST_F(ExchangeRates, TableAccessOutsideTheTablesIsHarmless) {
  // No table exists yet, so these indexes are out of range and must give the neutral values: 0, or
  // -1 for a search.
  EXPECT_EQ(CER_GetCurrencyCount(3), 0u);
  EXPECT_EQ(CER_FindCurrencyByCode(3, "USD"), -1);
  EXPECT_EQ(CER_GetCurrencyRate(3, 0), 0.0);
  EXPECT_EQ(CER_GetCurrencyDenominator(0, 7), 0u);
  EXPECT_FALSE(CER_DeleteTable(0));
  // The new table takes index 0, the very index whose deletion has just failed, and it starts
  // without currencies.
  EXPECT_EQ(CER_CreateTable(), 0u);
  EXPECT_EQ(CER_GetCurrencyCount(0), 0u);
  EXPECT_TRUE(CER_DeleteTable(0));
}

TEST(ExchangeRatesInit, StartsWithTheHttpClient) {
  // The path is used only for the file name in the error message, so the file need not exist.
  EXPECT_NO_THROW(InitCurrExchngRates("/opt/tarvenix/zkfx.dll"));
  FreeCurrExchngRates();
  EXPECT_EQ(CER_GetTableCount(), 0u);
}

} // namespace
