// The invoices list's feature module.
#include "features/invoices/windows/list/invoices_list_module.h"

#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/invoices/rules/batch_output.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/invoices/windows/list/printed_batch_output.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::invoiceslist {

// Registers the two windows, provides the printing batch output under its port and adds the
// command that opens the list. The command gets the address of the global window pointer, since
// the window may not exist yet.
void Install(tvx::kit::TAppServices& services) {
  RegisterInvoicesListWnd();
  RegisterOverdueInvoicesPickWnd();
  services.Provide<IBatchOutput*>(kBatchOutputPort, &PrintedBatchOutput());
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AInvoiceList", &InvoicesListWnd));
}

} // namespace tvx::invoiceslist
