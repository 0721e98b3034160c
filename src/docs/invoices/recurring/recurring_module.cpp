// The recurring invoices' feature module.
#include "docs/invoices/recurring/recurring_module.h"

#include "docs/invoices/recurring/invoice_cycles_list_wnd.h"
#include "gui/kit/core/app_services.h"

namespace tvx::recurring {

void Install(tvx::kit::TAppServices& services) {
  RegisterRecurringInvoiceWindows();
  services.RegisterDocumentWindow(tvx::kit::kInvoiceCycleWindow, "TInvoiceCycleWnd");
}

} // namespace tvx::recurring
