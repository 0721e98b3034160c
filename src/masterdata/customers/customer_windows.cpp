// The registration of the customers' shared windows.
#include "masterdata/customers/customer_windows.h"

#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/actual_recipients_wnd.h"
#include "masterdata/customers/customer_wnd.h"
#include "masterdata/customers/customers_list_view_wnd.h"
#include "masterdata/customers/customers_pick_wnd.h"

// Registers four customer windows in the catalog by class name, among them the customer editor and
// the pick list. Each name comes with a function that creates the window, so registering builds
// none of them.
void RegisterCustomerWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TCustomerWnd", [] { return new TCustomerWnd; });
  RegisterWindowClass("TCustomersPickWnd", [] { return new TCustomersPickWnd; });
  RegisterWindowClass("TActualRecipientsWnd", [] { return new TActualRecipientsWnd; });
  RegisterWindowClass("TCustomersListViewWnd", [] { return new TCustomersListViewWnd; });
}
