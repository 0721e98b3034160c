// The currencies' port filled by the shell: the rates date dialog's day after Continue, none after
// Cancel.
#include "app/main/currency_shell_filling.h"

#include "app/main/update_currency_rates_wnd.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "masterdata/currencies/currency_shell.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

// Installs the port, then asks for the date through it twice with a scripted user: once
// cancelling, once setting a day and continuing. Both runs use the dialog that
// UpdateCurrencyRatesWnd() hands out.
TEST(CurrencyShellFilling, TheDateDialogAnswersItsDayOrNothing) {
  TGuiDriver driver;
  TFakeServices fakes;
  InstallCurrencyShell();
  const auto& ask = tvx::currencies::CurrencyShell().AskRatesDate;
  ASSERT_TRUE(ask);
  EXPECT_TRUE(tvx::currencies::CurrencyShell().ReloadCurrencyIsoDictionary);
  // The script must be queued before the call, because ask() returns only once the modal dialog is
  // closed.
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) { TGuiDriver::Click(w.BCancel); });
  EXPECT_FALSE(ask(nullptr));
  driver.ExpectModal<TUpdateCurrencyRatesWnd>([](TUpdateCurrencyRatesWnd& w) {
    w.SetDate(EncodeDate(2017, 12, 21));
    TGuiDriver::Click(w.BProceed);
  });
  EXPECT_EQ(ask(nullptr), EncodeDate(2017, 12, 21));
  // Empties the port and frees the shared dialog, so neither outlasts this test.
  tvx::currencies::SetCurrencyShell({});
  FreeUpdateCurrencyRatesWnd();
}
