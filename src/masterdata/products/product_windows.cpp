// The registration of the products' shared windows.
#include "masterdata/products/product_windows.h"

#include "gui/kit/window_catalog.h"
#include "masterdata/products/product_wnd.h"
#include "masterdata/products/stock_item_event_wnd.h"
#include "masterdata/products/stock_item_events_list_wnd.h"

void RegisterProductWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TProductWnd", [] { return new TProductWnd; });
  RegisterWindowClass("TStockItemEventWnd", [] { return new TStockItemEventWnd; });
  RegisterWindowClass("TStockItemEventsListWnd", [] { return new TStockItemEventsListWnd; });
}
