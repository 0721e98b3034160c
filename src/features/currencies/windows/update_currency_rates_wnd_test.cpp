// The exchange-rate date prompt: yesterday at the fixed clock, Escape cancels, the day is kept,
// and its texts fit in both GUI languages.
#include "features/currencies/windows/update_currency_rates_wnd.h"

#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Runs the exchange-rate date window through real modal calls, with a GUI driver playing the user
// and fake services behind it. Each ExpectModal handler is registered before the call that opens
// its window, because that handler is what closes the window again. The window from
// UpdateCurrencyRatesWnd() is shared and keeps its day between runs, so the tests that use it free
// it at their end.
TEST(UpdateCurrencyRatesWnd, OffersYesterdayAndKeepsTheChosenDay) {
  TGuiDriver driver;
  TFakeServices fakes;
  SetRegionalSettings(TRegionalSettings{});
  TUpdateCurrencyRatesWnd& wnd = UpdateCurrencyRatesWnd();
  // The offered day still carries the clock's time, 10:00, while a day picked in the calendar
  // comes back below as plain midnight.
  EXPECT_EQ(wnd.GetDate(), EncodeDate(2024, 3, 14) + EncodeTime(10, 0, 0));
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) {
    EXPECT_EQ(w.DateFrame->EDate->text(), "14.03.2024");
    TGuiDriver::Key(w.BProceed, Qt::Key_Escape);
  });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([&driver](TUpdateCurrencyRatesWnd& w) {
    // Registered inside the outer handler, since the calendar opens only while this window is
    // running, on the click on BChange.
    driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& c) {
      c.Calendar->setSelectedDate(QDate(2024, 3, 1));
      TGuiDriver::Click(c.BOK);
    });
    TGuiDriver::Click(w.DateFrame->BChange);
    TGuiDriver::Click(w.BProceed);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.GetDate(), EncodeDate(2024, 3, 1));
  // A third run shows that the day accepted with OK is offered again.
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) {
    EXPECT_EQ(w.DateFrame->EDate->text(), "01.03.2024");
    TGuiDriver::Click(w.BCancel);
  });
  wnd.ShowModal();
  FreeUpdateCurrencyRatesWnd();
  FreeCalendarWnd();
}

TEST(UpdateCurrencyRatesWnd, TextsFitInPolishAndEnglish) {
  TGuiDriver driver;
  TFakeServices fakes;
  for (int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    // A local window built after the language is set, so no texts are carried over from the
    // previous language.
    TUpdateCurrencyRatesWnd wnd;
    UpdateFormTexts(wnd);
    wnd.show();
    TGuiDriver::ProcessEvents();
    if (language == kGuiPolishPart1) {
      EXPECT_EQ(wnd.windowTitle(), "Pobierz aktualne kursy wymiany");
    }
    // ADD_FAILURE does not stop the test, so one run reports the misfits of both languages.
    for (const std::string& problem : UnfitTexts(&wnd)) ADD_FAILURE() << problem;
  }
}

} // namespace

TEST(AskRatesDate, TheDateDialogAnswersItsDayOrNothing) {
  TGuiDriver driver;
  TFakeServices fakes;
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) { TGuiDriver::Click(w.BCancel); });
  EXPECT_FALSE(AskRatesDate());
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) {
    // Sets the day directly instead of going through the calendar.
    w.SetDate(EncodeDate(2017, 12, 21));
    TGuiDriver::Click(w.BProceed);
  });
  EXPECT_EQ(AskRatesDate(), EncodeDate(2017, 12, 21));
  FreeUpdateCurrencyRatesWnd();
}
