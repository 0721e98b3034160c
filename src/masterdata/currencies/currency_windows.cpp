// The registration of the currencies' shared windows.
#include "masterdata/currencies/currency_windows.h"

#include "gui/kit/core/window_catalog.h"
#include "masterdata/currencies/currency_select_wnd.h"
#include "masterdata/currencies/currency_wnd.h"
#include "masterdata/currencies/exchange_rate_wnd.h"

// Registers the currency editor, the currency picker and the exchange rate window by class name,
// each with a function that creates it, so other code can request them without including their
// headers.
void RegisterCurrencyWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TCurrencyWnd", [] { return new TCurrencyWnd; });
  RegisterWindowClass("TCurrencySelectWnd", [] { return new TCurrencySelectWnd; });
  RegisterWindowClass("TExchangeRateWnd", [] { return new TExchangeRateWnd; });
}
