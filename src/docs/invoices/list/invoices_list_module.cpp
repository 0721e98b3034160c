// The invoices list's feature module.
#include "docs/invoices/list/invoices_list_module.h"

#include "docs/invoices/list/batch_output.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "docs/invoices/list/printed_batch_output.h"
#include "docs/shared/windows/overdue_invoices_pick_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::invoiceslist {

// Puts the invoices list into the program: it registers the list's window and the pick window of
// overdue invoices, provides the printed batch output under its port, and adds the AInvoiceList
// command that leads to InvoicesListWnd.
void Install(tvx::kit::TAppServices& services) {
  RegisterInvoicesListWnd();
  RegisterOverdueInvoicesPickWnd();
  services.Provide<IBatchOutput*>(kBatchOutputPort, &PrintedBatchOutput());
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AInvoiceList", &InvoicesListWnd));
}

} // namespace tvx::invoiceslist
