// The recurring invoices' feature module.
#include "features/recurring/windows/recurring_module.h"

#include "features/recurring/windows/invoice_cycles_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::recurring {

// Connects the recurring invoices to the program. The window classes are registered first, since
// the document window is then named by its catalog class and the list command opens the shared
// list.
void Install(tvx::kit::TAppServices& services) {
  RegisterRecurringInvoiceWindows();
  services.RegisterDocumentWindow(tvx::kit::kInvoiceCycleWindow, "TInvoiceCycleWnd");
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("ACyclicInvoices", &InvoiceCyclesListWnd));
}

} // namespace tvx::recurring
