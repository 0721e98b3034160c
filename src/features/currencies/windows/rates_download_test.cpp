// The exchange-rate download of the currencies list ("NBP..." and "Kontynuuj") and of the
// exchange-rate dialog a document opens, against a service that takes the connection and never
// answers (over http) or never ends its TLS handshake (over https): the progress window shows while
// the program keeps handling its events, the user's "Anuluj" or Escape ends the download at once
// with nothing changed, and one message in the GUI language names what was waited for.
#include "features/currencies/windows/rates_download.h"

#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/network/database_client.h"
#include "core/objects/object_types.h"
#include "core/objects/request_actions.h"
#include "core/rates/exchange_rates.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/currencies/windows/currency_windows.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/currencies/windows/testing/currencies_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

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
  TDownloadProbe(bool escape, std::function<void()> duringWait = {})
      : FEscape(escape), FDuringWait(std::move(duringWait)) {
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
    if (ShownAt < 0 || AbortedAt >= 0 || Ticks < 5 || Elapsed() - ShownAt < 200) return;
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

} // namespace
