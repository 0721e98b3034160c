// The products' shared windows joining the window catalog by class name.
#pragma once

// Registers TProductWnd, TStockItemEventWnd, TStockItemEventsListWnd, TProductsPickWnd, the stock
// warnings and TStockTakingWnd; the program start calls it once before it creates the catalog's
// windows.
void RegisterProductWindows();
