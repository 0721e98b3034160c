// Fills the recurring invoices' port with the shell's numbering, automatic payment documents,
// saving of the storage file, dictionary copy, document factory and list reloading, and registers
// the recurring windows and the overdue invoices picker.
#pragma once

// The program start calls it once, before the catalog's windows are made; the main window's
// ACyclicInvoices then opens the list with ShowInvoiceCyclesList().
void InstallRecurringInvoices();
// After the catalog's windows are made: the definitions' window becomes the document factory's
// window of recurring definitions (used by the clone).
void RegisterInvoiceCycleDocumentWindow();
