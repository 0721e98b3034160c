// The registration of the customers' shared windows.
#include "features/customers/windows/customer_windows.h"

#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customer_wnd.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

// Gives the window catalog one factory per class name; the construction sits inside each lambda,
// so this function itself builds no window. The actual recipients window also gets a road, which
// ties it to a VAT invoice and to the button BActualRecipients there.
void RegisterCustomerWindows() {
  using tvx::kit::RegisterWindowClass;
  RegisterWindowClass("TCustomerWnd", [] { return new TCustomerWnd; });
  RegisterWindowClass("TCustomersPickWnd", [] { return new TCustomersPickWnd; });
  RegisterWindowClass("TActualRecipientsWnd", [] { return new TActualRecipientsWnd; });
  // The purchaser's actual recipients, from an invoice's purchaser.
  tvx::kit::RegisterWindowRoad("TActualRecipientsWnd",
                               {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BActualRecipients"});
  RegisterWindowClass("TCustomersListViewWnd", [] { return new TCustomersListViewWnd; });
}
