// The program's wiring: the registrations of every subsystem and the ports the shell fills.
#include "app/main/program_windows.h"

#include "app/main/batch_output_shell_filling.h"
#include "app/main/currency_shell_filling.h"
#include "app/main/customer_shell_filling.h"
#include "app/main/document_factory.h"
#include "app/main/document_mail_filling.h"
#include "app/main/document_windows_shell_filling.h"
#include "app/main/invoice_grid_hooks.h"
#include "app/main/invoice_payments_shell_filling.h"
#include "app/main/invoice_windows_shell_filling.h"
#include "app/main/invoices_list_shell_filling.h"
#include "app/main/main_wnd.h"
#include "app/main/product_shell_filling.h"
#include "app/main/recurring_shell_filling.h"
#include "app/main/shell_commands.h"
#include "app/main/startup_windows.h"
#include "docs/invoices/frames/frames_registration.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "docs/invoices/recurring/invoice_cycles_list_wnd.h"
#include "docs/invoices/windows/document_windows_registration.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/currencies/currency_windows.h"
#include "masterdata/customers/customer_windows.h"
#include "masterdata/products/product_windows.h"
#include "masterdata/products/products_list_wnd.h"
#include "print/pipeline/kit_printing.h"
#include "print/windows/print_preview_wnd.h"

namespace {

void InstallInvoicesList() {
  InstallInvoicesListShell();
  InstallBatchOutput();
  RegisterInvoicesListWnd();
  TQM280XAR17::SetListWindowClass("AInvoiceList", &InvoicesListWnd);
}

// The invoice windows with their frames' dialogs and the payments window; the recurring invoices.
void InstallInvoiceDocuments() {
  RegisterInvoiceFrameDialogs();
  tvx::invoicewindows::RegisterDocumentWindowDialogs();
  InstallInvoiceWindows();
  InstallDocumentWindows();
  InstallInvoicePayments();
  InstallRecurringInvoices();
  TQM280XAR17::SetListWindowClass("ACyclicInvoices", &InvoiceCyclesListWnd);
}

void InstallProducts() {
  RegisterProductWindows();
  InstallProductShell();
  TQM280XAR17::SetListOpener("AProductList", [] { ShowProductsList(1); });
  TQM280XAR17::SetListOpener("AStockProductsList", [] { ShowProductsList(2); });
}

} // namespace

void InstallProgramWindows() {
  RegisterKitWindows();
  InstallKitPrinting();
  InstallDocumentMail();     // signing the documents' PDF files; no e-mail sending yet
  InstallInvoiceGridHooks(); // the grid's line fillers and the invoice dialogs
  InstallInvoiceDocuments();
  RegisterCustomerWindows();
  InstallCustomerShell();
  InstallProducts();
  RegisterCurrencyWindows();
  InstallCurrencyShell();
  InstallInvoicesList();
  InstallShellCommands();
}

void CreateProgramWindows() {
  CreateStartupWindows();
  CreateSharedWindows();
  PrintPreviewWindow();
  RegisterInvoiceCycleDocumentWindow();
}

void FreeProgramWindows() {
  UninstallDocumentWindows();
  UninstallInvoiceWindows();
  RegisterDocumentWindow(kInvoiceCycleWindow, nullptr);
  FreePrintPreviewWindow();
  FreeSharedWindows();
  tvx::kit::DestroyCatalogWindows();
}
