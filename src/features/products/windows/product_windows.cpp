// The registration of the products' shared windows.
#include "features/products/windows/product_windows.h"

#include "features/products/windows/product_wnd.h"
#include "features/products/windows/products_pick_wnd.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "features/products/windows/stock_item_events_list_wnd.h"
#include "features/products/windows/stock_warning_wnds.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

// Enters the products' windows in the window catalog, each under its class name with a function
// that creates it, so that other code can ask for a window by name. It also describes how the
// stock event editor is reached from the product card.
void RegisterProductWindows() {
  using tvx::kit::RegisterWindowClass;
  // These names are lookup keys: the product card asks the catalog for "TStockItemEventWnd" and
  // "TStockItemEventsListWnd" by the same strings, so a name changed here has to change there.
  RegisterWindowClass("TProductWnd", [] { return new TProductWnd; });
  RegisterWindowClass("TStockItemEventWnd", [] { return new TStockItemEventWnd; });
  // The stock change of a stored product whose stock the program keeps.
  tvx::kit::RegisterWindowRoad("TStockItemEventWnd", {.Owner = "TProductWnd",
                                                      .Button = "BChangeState",
                                                      .Needs = tvx::kit::TRoadNeeds::rnStoredObject,
                                                      .StoreFirst = "BStockSwitch"});
  RegisterWindowClass("TStockItemEventsListWnd", [] { return new TStockItemEventsListWnd; });
  RegisterWindowClass("TStockManagedProductsOnlyWarningWnd", [] { return new TStockManagedProductsOnlyWarningWnd; });
  RegisterWindowClass("TFiscalProductsOnlyWarningWnd", [] { return new TFiscalProductsOnlyWarningWnd; });
  RegisterWindowClass("TProductsPickWnd", [] { return new TProductsPickWnd; });
  RegisterWindowClass("TStockTakingWnd", [] { return new TStockTakingWnd; });
}
