// The recurring invoices' feature module.
#include "docs/invoices/recurring/recurring_module.h"

#include "docs/invoices/recurring/invoice_cycles_list_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::recurring {

// Hooks the recurring invoices into the application: registers their windows, ties the cycle
// window's key to its class name and adds the command for the list of cycles.
void Install(tvx::kit::TAppServices& services) {
  RegisterRecurringInvoiceWindows();
  services.RegisterDocumentWindow(tvx::kit::kInvoiceCycleWindow, "TInvoiceCycleWnd");
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("ACyclicInvoices", &InvoiceCyclesListWnd));
}

} // namespace tvx::recurring
