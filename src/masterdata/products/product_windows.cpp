// The registration of the products' shared windows.
#include "masterdata/products/product_windows.h"

#include "gui/kit/core/window_catalog.h"
#include "masterdata/products/product_wnd.h"
#include "masterdata/products/products_pick_wnd.h"
#include "masterdata/products/stock_item_event_wnd.h"
#include "masterdata/products/stock_item_events_list_wnd.h"
#include "masterdata/products/stock_warning_wnds.h"

// Fills the window catalog with the products' windows, each under the class name that other code
// asks for, such as "TProductWnd" in the products list. A window is not built here: the catalog
// gets a factory that makes a new one when called. A name must therefore match its lookups
// exactly, and registration has to come before the first lookup.
void RegisterProductWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TProductWnd", [] { return new TProductWnd; });
  RegisterWindowClass("TStockItemEventWnd", [] { return new TStockItemEventWnd; });
  RegisterWindowClass("TStockItemEventsListWnd", [] { return new TStockItemEventsListWnd; });
  RegisterWindowClass("TStockManagedProductsOnlyWarningWnd", [] { return new TStockManagedProductsOnlyWarningWnd; });
  RegisterWindowClass("TFiscalProductsOnlyWarningWnd", [] { return new TFiscalProductsOnlyWarningWnd; });
  RegisterWindowClass("TProductsPickWnd", [] { return new TProductsPickWnd; });
  RegisterWindowClass("TStockTakingWnd", [] { return new TStockTakingWnd; });
}
