// The invoice dialogs of the item grid.
#include "app/main/invoice_grid_hooks.h"

#include "docs/invoices/items/small_invoice_dialogs.h"

void InstallInvoiceGridHooks() { RegisterInvoiceDialogs(); }
