// Fills the invoices list's port with the shell's document factory, its requests, the saving of
// the storage file, the reloading of the payment documents' lists and the goods dispatched notes'
// window of the document window registry.
#pragma once

// The program start calls it once, beside RegisterInvoicesListWnd.
void InstallInvoicesListShell();
