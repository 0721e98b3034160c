// The item grid's line fillers taken from the document factory, and the invoice dialogs.
#include "app/main/invoice_grid_hooks.h"

#include "app/main/document_factory.h"
#include "docs/invoices/grid/grid_ports.h"
#include "docs/invoices/items/small_invoice_dialogs.h"

#include <utility>

void InstallInvoiceGridHooks() {
  tvx::grid::TLineInitializers fill;
  fill.InvoiceLine = InitInvoiceLine;
  fill.CorrectionLine = InitCorrectionLine;
  fill.ReceiptLine = InitReceiptLine;
  fill.MarginLine = InitMarginLine;
  tvx::grid::SetLineInitializers(std::move(fill));
  RegisterInvoiceDialogs();
}
