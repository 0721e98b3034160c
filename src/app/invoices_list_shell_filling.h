// Fills the invoices list's port with the shell's document factory, its requests, the saving of
// the storage file and the reloading of the payment documents' lists.
#pragma once

// The program start calls it once, beside RegisterInvoicesListWnd.
void InstallInvoicesListShell();
