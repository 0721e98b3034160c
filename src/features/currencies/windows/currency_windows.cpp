// The registration of the currencies' shared windows.
#include "features/currencies/windows/currency_windows.h"

#include "features/currencies/windows/currency_select_wnd.h"
#include "features/currencies/windows/currency_wnd.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/currencies/windows/rates_download.h"
#include "ui/kit/window_catalog.h"

// Hands the window catalog four creating functions, each under the class name by which its window
// is later looked up; no window is built here, since a lambda creates its window only when it is
// called.
void RegisterCurrencyWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TCurrencyWnd", [] { return new TCurrencyWnd; });
  RegisterWindowClass("TCurrencySelectWnd", [] { return new TCurrencySelectWnd; });
  RegisterWindowClass("TExchangeRateWnd", [] { return new TExchangeRateWnd; });
  RegisterWindowClass("TCurrExchngRatesUpdateWnd", [] { return new TCurrExchngRatesUpdateWnd; });
}
