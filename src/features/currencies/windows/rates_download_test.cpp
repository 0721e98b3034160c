// The exchange-rate download of the currencies list ("NBP..." and "Kontynuuj") and of the
// exchange-rate dialog a document opens, against a service that takes the connection and never
// answers (over http) or never ends its TLS handshake (over https), a name server that never
// answers, and services that answer wrongly: the progress window shows what is waited for while
// the program keeps handling its events, the user's "Anuluj" or Escape ends the download at once
// with nothing changed, and one message in the GUI language names what was waited for or refused.
#include "features/currencies/windows/rates_download.h"

#include "core/basics/testing/hanging_lookup.h"
#include "core/basics/testing/read_file.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/network/database_client.h"
#include "core/objects/object_types.h"
#include "core/objects/request_actions.h"
#include "core/rates/exchange_rates.h"
#include "core/rates/testing/untrusted_tls_server.h"
#include "core/translation/testing/language_fixture.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/currencies/windows/currency_windows.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/currencies/windows/testing/currencies_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using namespace tvx::currencies;
using Qmdataspace::CurrencyIdByIsoCode;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;

namespace {

struct TCase {
  const char* What;
  bool Tls;    // the service hangs in the TLS handshake, not before its answer
  bool Escape; // the user presses Escape, not "Anuluj"
  const char* Wait;
};
constexpr TCase kCases[] = {
    {"no answer, Anuluj", false, false, "Oczekiwanie na odpowiedź serwera 127.0.0.1:"},
    {"no answer, Escape", false, true, "Oczekiwanie na odpowiedź serwera 127.0.0.1:"},
    {"no handshake, Anuluj", true, false, "Oczekiwanie na nawiązanie połączenia szyfrowanego (TLS) z serwerem"},
    {"no handshake, Escape", true, true, "Oczekiwanie na nawiązanie połączenia szyfrowanego (TLS) z serwerem"},
};

// Watches a download from a timer of the event loop, as the user sees it: when its progress
// window showed, how often the timer fired meanwhile (only while the program handles its events),
// and, once the window has shown for a while, the user's click on "Anuluj" or Escape.
class TDownloadProbe {
public:
  TDownloadProbe(bool escape, std::function<void()> duringWait = {}, qint64 abortAfter = 200)
      : FEscape(escape), FDuringWait(std::move(duringWait)), FAbortAfter(abortAfter) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    FTimer.start(10);
    FClock.start();
  }
  qint64 Elapsed() const { return FClock.elapsed(); }

  qint64 ShownAt = -1;
  qint64 AbortedAt = -1;
  int Ticks = 0;
  bool FocusInWindow = false;

private:
  void Tick() {
    TRatesDownload* download = TRatesDownload::Current();
    if (!download) return;
    ++Ticks;
    TProgressWnd& window = download->Window();
    if (ShownAt < 0 && window.isVisible()) ShownAt = Elapsed();
    if (ShownAt < 0 || AbortedAt >= 0 || Ticks < 5 || Elapsed() - ShownAt < FAbortAfter) return;
    if (FDuringWait) std::exchange(FDuringWait, {})();
    AbortedAt = Elapsed();
    if (!FEscape) {
      auto* abort = TGuiDriver::Find<QPushButton>(&window, "BAbort");
      QTest::mouseClick(abort, Qt::LeftButton, Qt::NoModifier, abort->rect().center());
      return;
    }
    QWidget* focus = QApplication::focusWidget();
    FocusInWindow = focus && focus->window() == &window;
    QTest::keyClick(FocusInWindow ? focus : &window, Qt::Key_Escape);
  }

  bool FEscape;
  std::function<void()> FDuringWait;
  qint64 FAbortAfter;
  QElapsedTimer FClock;
  QTimer FTimer;
};

class RatesDownloadWindows : public tvx::currencies::testing::CurrenciesTest {
protected:
  void SetUp() override {
    CurrenciesTest::SetUp();
    tvx::kit::ResetWindowCatalog();
    RegisterCurrencyWindows();
    Program.OnStoreChanged = [this] { ++StorageWrites; };
    tvx::kit::CatalogWindowAs<TExchangeRateWnd>("TExchangeRateWnd")->SetPrompter(Prompter);
    RestoreBuiltInCurrencies();
    Serve2017();
    // The program's own time-outs: only the user's abort ends a download before them.
    RatesSettings().ConnectTimeout = std::chrono::seconds(10);
    RatesSettings().TransferTimeout = std::chrono::seconds(30);
  }
  void TearDown() override {
    tvx::kit::DestroyCatalogWindows();
    tvx::kit::ResetWindowCatalog();
    CurrenciesTest::TearDown();
  }
  void HangAs(const TCase& c) {
    RatesServer.SetStalling(!c.Tls);
    RatesServer.SetHolding(c.Tls);
    RatesSettings().BaseUrl = c.Tls ? RatesServer.TlsBaseUrl() : RatesServer.BaseUrl();
  }
  // What the user saw of one download that the probe aborted and that took `took` ms in all.
  void ExpectAborted(const TDownloadProbe& probe, qint64 took, const TCase& c) {
    EXPECT_GE(probe.ShownAt, 0) << c.What << ": the progress window showed";
    EXPECT_GE(probe.Ticks, 5) << c.What << ": the timer went on firing while the service was waited for";
    ASSERT_GE(probe.AbortedAt, 0) << c.What;
    if (c.Escape) {
      EXPECT_TRUE(probe.FocusInWindow) << c.What << ": Escape goes to the progress window";
    }
    // Well before the service's time-outs: only the abort ended it.
    EXPECT_LT(took - probe.AbortedAt, 5000) << c.What;
    std::printf("[ figures  ] %s: shown after %lld ms, ended %lld ms after the abort\n", c.What,
                static_cast<long long>(probe.ShownAt), static_cast<long long>(took - probe.AbortedAt));
    EXPECT_EQ(TRatesDownload::Current(), nullptr) << c.What;
    EXPECT_FALSE(tvx::kit::CatalogWindowAs<TProgressWnd>("TCurrExchngRatesUpdateWnd")->isVisible()) << c.What;
    EXPECT_TRUE(Prompter.Done()) << c.What;
    ASSERT_FALSE(Prompter.Shown().empty()) << c.What;
    const std::string& text = Prompter.Shown().back().Text;
    EXPECT_NE(text.find("Aktualizacja kursów walut została przerwana"), std::string::npos) << text;
    EXPECT_NE(text.find(c.Wait), std::string::npos) << text;
    EXPECT_NE(text.find(" przerwano po "), std::string::npos) << text;
  }
  static double StoredRate(const char* iso) { return StoredByCode(iso)->CurrentRate.Value(); }

  tvx::kit::testing::TGuiDriver Driver;
  int StorageWrites = 0;
};

TEST_F(RatesDownloadWindows, TheListsUpdateEndsAtTheUsersAbortWithNothingChanged) {
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  RatesDateAnswer = EncodeDate(2017, 12, 21);
  for (const TCase& c : kCases) {
    HangAs(c);
    // A request that comes while the server's update waits is refused, not served inside it.
    bool refused = false;
    TDownloadProbe probe(c.Escape, [&] {
      Network::TRequest count;
      count.AddItem("action", std::to_string(raCountObjects));
      count.AddItem("objecttype", std::to_string(static_cast<uint32_t>(otCurrency)));
      try {
        (void)Network::DatabaseClient().SendForText(&count);
      } catch (const EDatabaseError&) {
        refused = true;
      }
    });
    Prompter.Expect(TPromptKind::Information, kRatesUpdateSection, "DownloadCancelledNoWnd");
    list.AUpdateExecute();
    ExpectAborted(probe, probe.Elapsed(), c);
    EXPECT_TRUE(refused) << c.What;
    EXPECT_DOUBLE_EQ(StoredRate("EUR"), 1.0) << c.What;
    EXPECT_DOUBLE_EQ(StoredRate("USD"), 1.0) << c.What;
    EXPECT_EQ(StorageWrites, 0) << c.What;
    EXPECT_EQ(IsoDictionaryReloads, 0) << c.What;
  }
  // The server serves again once the update ended.
  RatesServer.SetStalling(false);
  RatesServer.SetHolding(false);
  RatesSettings().BaseUrl = RatesServer.BaseUrl();
  list.AUpdateExecute();
  EXPECT_DOUBLE_EQ(StoredRate("EUR"), 4.1975);
  EXPECT_EQ(StorageWrites, 1);
}

TEST_F(RatesDownloadWindows, TheDocumentsExchangeRateDialogEndsAtTheUsersAbortKeepingItsRate) {
  auto* dialog = tvx::kit::CatalogWindowAs<TExchangeRateWnd>("TExchangeRateWnd");
  for (const TCase& c : kCases) {
    HangAs(c);
    dialog->SetCurrencyId(CurrencyIdByIsoCode("EUR"));
    dialog->SetRateDate(EncodeDate(2017, 12, 21));
    dialog->SetRate(4.5);
    Driver.ExpectModal<TExchangeRateWnd>([&](TExchangeRateWnd& w) {
      TDownloadProbe probe(c.Escape);
      Prompter.Expect(TPromptKind::Information, kRatesUpdateSection, "DownloadCancelledNoWnd");
      TGuiDriver::Click(w.BDownload);
      ExpectAborted(probe, probe.Elapsed(), c);
      EXPECT_EQ(TGuiDriver::Text(w.ERate), "4,5000") << c.What;
      EXPECT_TRUE(w.isVisible()) << c.What << ": the Escape that aborted left the dialog open";
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel) << c.What;
    EXPECT_DOUBLE_EQ(dialog->Rate(), 4.5) << c.What;
    EXPECT_DOUBLE_EQ(StoredRate("EUR"), 1.0) << c.What;
  }
}

// The port of the loopback server's addresses, "127.0.0.1:<port>" without the scheme.
std::string PortOf(const std::string& baseUrl) {
  const size_t colon = baseUrl.rfind(':');
  return baseUrl.substr(colon + 1, baseUrl.size() - colon - 2);
}

TEST_F(RatesDownloadWindows, AServersNameThatIsNeverFoundEndsAtTheUsersAbortAndAtItsTimeOutAsALookup) {
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  RatesDateAnswer = EncodeDate(2017, 12, 21);
  // The name server swallows the question: the lookup never ends by itself.
  tvx::testing::THangingLookup nameServer;
  const std::string server = "kursy.test:" + PortOf(RatesServer.BaseUrl());
  RatesSettings().BaseUrl = "http://" + server + "/";
  for (const bool escape : {true, false}) {
    const char* what = escape ? "Escape" : "Anuluj";
    TDownloadProbe probe(escape);
    Prompter.Expect(TPromptKind::Information, kRatesUpdateSection, "DownloadCancelledNoWnd");
    list.AUpdateExecute();
    const qint64 took = probe.Elapsed();
    ASSERT_GE(probe.AbortedAt, 0) << what;
    // A bound far above what it takes, far below the connection's 10 s time-out.
    EXPECT_LT(took - probe.AbortedAt, 500) << what << ": the lookup is left at once";
    std::printf("[ figures  ] hanging lookup, %s: ended %lld ms after the abort\n", what,
                static_cast<long long>(took - probe.AbortedAt));
    ASSERT_FALSE(Prompter.Shown().empty()) << what;
    const std::string& text = Prompter.Shown().back().Text;
    EXPECT_NE(text.find("Aktualizacja kursów walut została przerwana"), std::string::npos) << text;
    EXPECT_NE(text.find("Ustalanie adresu serwera " + server + " przerwano po "), std::string::npos) << text;
    EXPECT_FALSE(tvx::kit::CatalogWindowAs<TProgressWnd>("TCurrExchngRatesUpdateWnd")->isVisible()) << what;
  }
  EXPECT_GE(nameServer.Started(), 2);
  // Without the user: the lookup ends at the connection's time-out, told as a lookup.
  RatesSettings().ConnectTimeout = std::chrono::seconds(1);
  Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorTimeoutNoWnd");
  list.AUpdateExecute();
  ASSERT_FALSE(Prompter.Shown().empty());
  const std::string& text = Prompter.Shown().back().Text;
  EXPECT_NE(text.find("Nie udało się ustalić adresu serwera " + server + " w ciągu 1,0 s"), std::string::npos) << text;
  EXPECT_EQ(text.find("nie przyjął połączenia"), std::string::npos) << text;
  EXPECT_DOUBLE_EQ(StoredRate("EUR"), 1.0);
  EXPECT_EQ(StorageWrites, 0);
}

TEST_F(RatesDownloadWindows, TheProgressWindowShowsWhatIsWaitedForAndTheSecondsAsTheyPass) {
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  RatesDateAnswer = EncodeDate(2017, 12, 21);
  RatesServer.SetStalling(true);
  // The window as painted, and its status line, after 1,3 s of the wait and a second later.
  std::vector<QImage> painted;
  std::vector<std::string> lines;
  QElapsedTimer clock;
  QTimer timer;
  qint64 shownAt = -1;
  qint64 firstAt = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    TRatesDownload* download = TRatesDownload::Current();
    if (!download || !download->Window().isVisible()) return;
    if (shownAt < 0) shownAt = clock.elapsed();
    const qint64 at = clock.elapsed() - shownAt;
    if (painted.size() < 2 && at >= (painted.empty() ? 1300 : firstAt + 1000)) {
      TProgressWnd& window = download->Window();
      if (painted.empty()) firstAt = at;
      painted.push_back(window.grab().toImage());
      lines.push_back(TGuiDriver::Find<QLabel>(&window, "LStatus")->text().toStdString());
    }
    if (painted.size() == 2) TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&download->Window(), "BAbort"));
  });
  timer.start(10);
  clock.start();
  Prompter.Expect(TPromptKind::Information, kRatesUpdateSection, "DownloadCancelledNoWnd");
  list.AUpdateExecute();
  ASSERT_EQ(lines.size(), 2u);
  const std::string waiting = "Oczekiwanie na odpowiedź serwera 127.0.0.1:" + PortOf(RatesServer.BaseUrl()) + ": ";
  EXPECT_NE(lines[0].find("Pobieranie danych z serwera NBP..."), std::string::npos) << lines[0];
  // The whole seconds waited, as the line tells them; a second later, more of them.
  const auto seconds = [&](const std::string& line) {
    std::smatch found;
    const bool told = std::regex_search(line, found, std::regex(": ([0-9]+) s$"));
    EXPECT_TRUE(told && line.find(waiting) != std::string::npos) << line;
    return told ? std::stoi(found[1]) : -1;
  };
  EXPECT_GE(seconds(lines[0]), 1) << lines[0];
  EXPECT_GT(seconds(lines[1]), seconds(lines[0])) << lines[1];
  EXPECT_NE(painted[0], painted[1]) << "the window as painted changes while it waits";
}

// What the user may read in a Polish message: outside its brackets (the library's own text), no
// English word.
void ExpectNoEnglishSentence(const std::string& text) {
  const std::string outside = std::regex_replace(text, std::regex(R"(\([^()]*\))"), "");
  const std::regex english(
      R"(\b(the|is|of|was|server|error|invalid|table|answer|returned|requested|certificate|too)\b)", std::regex::icase);
  EXPECT_FALSE(std::regex_search(outside, english)) << text;
  EXPECT_EQ(text.find("Błąd krytyczny"), std::string::npos) << text;
}

TEST_F(RatesDownloadWindows, EveryRefusedAnswerIsToldInTheGuiLanguage) {
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  RatesDateAnswer = EncodeDate(2017, 12, 21);
  tvx::rates::testing::TUntrustedTlsServer untrusted;
  ASSERT_TRUE(untrusted.Ready()) << "the self-signed HTTPS server did not start";
  const std::string server = "127.0.0.1:" + PortOf(RatesServer.BaseUrl());
  std::string table = tvx::testing::ReadFixture("a246z171220.xml");
  const std::string usd = "<kod_waluty>USD</kod_waluty>";
  table.replace(table.find(usd), usd.size(), "<kod_waluty>X00</kod_waluty>");
  struct TCase {
    const char* What;
    std::function<void()> Arrange;
    const char* Key;
    std::vector<std::string> Polish, English;
  };
  const std::vector<TCase> cases = {
      {"an answer too large",
       [&] { RatesServer.Serve("a246z171220.xml", std::string(size_t{9} << 20, 'x')); },
       "ErrorExceptionNoWnd",
       {"Serwer " + server + " przysłał w miejsce tabeli kursów a246z171220 odpowiedź większą niż 8 MB"},
       {"The server " + server + " sent, in place of the exchange-rate table a246z171220, an answer larger than 8 MB"}},
      {"not XML",
       [&] { RatesServer.Serve("a246z171220.xml", "to nie jest tabela"); },
       "ErrorExceptionNoWnd",
       {"Tabelę kursów a246z171220 z serwera " + server + " odrzucono. Odebrany plik nie jest tabelą kursów"},
       {"The exchange-rate table a246z171220 from the server " + server +
        " was refused. The file received is not an exchange-rate table"}},
      {"a code that is none",
       [&] { RatesServer.Serve("a246z171220.xml", table); },
       "ErrorExceptionNoWnd",
       {"odrzucono. Tabela kursów podaje błędny kod waluty „X00”."},
       {"was refused. The exchange-rate table gives a wrong currency code \"X00\"."}},
      {"a list's server error",
       [&] { RatesServer.ServeStatus("dir2016.txt", 500); },
       "ErrorExceptionNoWnd",
       {"Serwer " + server + " nie wydał listy tabel kursów z roku 2016: odpowiedział błędem HTTP 500."},
       {"The server " + server +
        " did not give the list of the exchange-rate tables of 2016: it answered with the "
        "HTTP error 500."}},
      {"a self-signed certificate",
       [&] { RatesSettings().BaseUrl = untrusted.BaseUrl(); },
       "ErrorExceptionNoWnd",
       {"przedstawił certyfikat, któremu program nie ufa"},
       {"presented a certificate the program does not trust"}},
      {"a trickling answer",
       [&] {
         RatesServer.SetTrickle(std::chrono::seconds(1));
         RatesSettings().TransferTimeout = std::chrono::milliseconds(1500);
       },
       "ErrorTimeoutNoWnd",
       {"Serwer " + server + " zaczął odpowiadać, ale przez 1,5 s przysłał tylko ", "napływała zbyt wolno"},
       {"The server " + server + " began to answer but in 1.5 s sent only ", "came too slowly"}},
  };
  for (const bool polish : {true, false}) {
    std::optional<tvx::translation::testing::TActiveLanguage> english;
    if (!polish) english.emplace(tvx::translation::testing::kGuiEnglish);
    for (const TCase& c : cases) {
      Serve2017();
      RatesServer.ServeStatus("dir2016.txt", 0);
      RatesServer.SetTrickle(std::chrono::milliseconds(0));
      RatesSettings().BaseUrl = RatesServer.BaseUrl();
      RatesSettings().TransferTimeout = std::chrono::seconds(30);
      c.Arrange();
      Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, c.Key);
      list.AUpdateExecute();
      ASSERT_FALSE(Prompter.Shown().empty()) << c.What;
      const std::string& text = Prompter.Shown().back().Text;
      for (const std::string& part : polish ? c.Polish : c.English)
        EXPECT_NE(text.find(part), std::string::npos) << c.What << ": " << text;
      if (polish) ExpectNoEnglishSentence(text);
      EXPECT_DOUBLE_EQ(StoredRate("EUR"), 1.0) << c.What;
      EXPECT_DOUBLE_EQ(StoredRate("USD"), 1.0) << c.What;
      EXPECT_EQ(StorageWrites, 0) << c.What;
    }
  }
}

} // namespace

namespace {

// The longest line the download shows, the TLS handshake's with a server's name and its seconds,
// is shown whole: wrapped within the status, the window grown to hold it.
TEST(RatesDownloadWindow, TheHandshakesLineShowsWholeWithItsSeconds) {
  tvx::kit::testing::EnsureApplication();
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  TCurrExchngRatesUpdateWnd window;
  window.show();
  tvx::rates::TWaitState state;
  state.Phase = tvx::rates::TWaitPhase::Handshake;
  state.Waited = std::chrono::milliseconds(12400);
  state.Server = "api.bank-centralny.example.pl:443";
  const std::string line = tvx::rates::WaitProgressText(state);
  ASSERT_NE(line.find(": 12 s"), std::string::npos) << line;
  window.SetText("Pobieranie danych z serwera NBP...\n" + line);
  QApplication::processEvents();
  const auto* status = TGuiDriver::Find<QLabel>(&window, "LStatus");
  const QRect room = status->contentsRect();
  const QRect needed =
      status->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, status->text());
  EXPECT_LE(needed.width(), room.width());
  EXPECT_LE(needed.height(), room.height()) << "the status is cut below its seconds";
  EXPECT_TRUE(window.rect().contains(status->geometry())) << "the status reaches out of the window";
}

} // namespace
