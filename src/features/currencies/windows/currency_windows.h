// The currencies' shared windows joining the window catalog by class name.
#pragma once

// Registers TCurrencyWnd, TCurrencySelectWnd, TExchangeRateWnd and the download's progress window,
// TCurrExchngRatesUpdateWnd; the program start calls it
// once before it creates the catalog's windows.
void RegisterCurrencyWindows();
