// Watches device exchanges from a timer of the event loop, as a user would see them: when the
// progress window showed, how often the timer fired while the device was waited for (it fires
// only while the program keeps handling its events), and, when told, presses the progress
// window's abort button after a while.
#pragma once

#include "features/fiscal/windows/device_exchange.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/testing/gui_driver.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace tvx::fiscalwindows::testing {

class TExchangeProbe {
public:
  // Aborts once the progress window has shown for abortAfterMs and the timer has fired a few times
  // during the exchange (a loaded machine may fire it late); < 0: never aborts.
  explicit TExchangeProbe(int abortAfterMs = -1) {
    if (abortAfterMs >= 0)
      FAbortWhen = [this, abortAfterMs] {
        return ShownAt >= 0 && TicksDuringExchange >= kTicksBeforeAbort && Elapsed() - ShownAt >= abortAfterMs;
      };
    Start();
  }
  // Aborts at the first tick of an exchange at which the condition holds.
  explicit TExchangeProbe(std::function<bool()> abortWhen) : FAbortWhen(std::move(abortWhen)) { Start(); }

  // Milliseconds since the probe was made.
  qint64 Elapsed() const { return FClock.elapsed(); }

  qint64 ShownAt = -1;   // the progress window first seen showing; -1 never
  qint64 AbortedAt = -1; // the abort button pressed; -1 never
  int TicksDuringExchange = 0;
  // The ticks an exchange's tests expect at the least, as a sign that the program kept handling its
  // events while the device was waited for.
  static constexpr int kTicksBeforeAbort = 3;

private:
  void Start() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    FTimer.start(10);
    FClock.start();
  }
  void Tick() {
    TDeviceExchange* exchange = TDeviceExchange::Current();
    if (!exchange) return;
    ++TicksDuringExchange;
    TProgressWnd& window = exchange->Window();
    if (ShownAt < 0 && window.isVisible()) ShownAt = Elapsed();
    if (FAbortWhen && AbortedAt < 0 && FAbortWhen()) {
      AbortedAt = Elapsed();
      tvx::kit::testing::TGuiDriver::Click(tvx::kit::testing::TGuiDriver::Find<QPushButton>(&window, "BAbort"));
    }
  }

  std::function<bool()> FAbortWhen;
  QElapsedTimer FClock;
  QTimer FTimer;
};

} // namespace tvx::fiscalwindows::testing
