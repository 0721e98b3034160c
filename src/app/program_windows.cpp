// The program's wiring: the registrations of every subsystem and the ports the shell fills.
#include "app/program_windows.h"

#include "app/app_requests.h"
#include "app/currency_shell_filling.h"
#include "app/customer_shell_filling.h"
#include "app/document_factory.h"
#include "app/invoice_grid_hooks.h"
#include "app/invoices_list_shell_filling.h"
#include "app/main_wnd.h"
#include "app/shell_commands.h"
#include "app/startup_windows.h"
#include "docs/invoices/frames/frames_ports.h"
#include "docs/invoices/frames/frames_registration.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "gui/kit/window_catalog.h"
#include "masterdata/currencies/currency_windows.h"
#include "masterdata/customers/customer_windows.h"
#include "print/kit_printing.h"
#include "print/windows/print_preview_wnd.h"

namespace {

// The invoice frames number documents through the server and take the default seller and the
// actual issuers from the settings, as a new document of the factory does.
void InstallInvoiceFrameHooks() {
  tvx::frames::TNumberingRequests numbering;
  numbering.LastNumber = GetLastDocumentNumber;
  numbering.NextNumber = GetNextDocumentNumber;
  tvx::frames::SetNumberingRequests(std::move(numbering));
  tvx::frames::TSellerFillers fillers;
  fillers.FillSeller = FillSellerFromSettings;
  fillers.SetActualIssuers = SetActualIssuersFromSettings;
  tvx::frames::SetSellerFillers(std::move(fillers));
  RegisterInvoiceFrameDialogs();
}

void InstallInvoicesList() {
  InstallInvoicesListShell();
  RegisterInvoicesListWnd();
  TQM280XAR17::SetListWindowClass("AInvoiceList", &InvoicesListWnd);
}

} // namespace

void InstallProgramWindows() {
  RegisterKitWindows();
  InstallKitPrinting();
  InstallInvoiceGridHooks(); // the grid's line fillers and the invoice dialogs
  InstallInvoiceFrameHooks();
  RegisterCustomerWindows();
  InstallCustomerShell();
  RegisterCurrencyWindows();
  InstallCurrencyShell();
  InstallInvoicesList();
  InstallShellCommands();
}

void CreateProgramWindows() {
  CreateStartupWindows();
  CreateSharedWindows();
  PrintPreviewWindow();
}

void FreeProgramWindows() {
  FreePrintPreviewWindow();
  FreeSharedWindows();
  tvx::kit::DestroyCatalogWindows();
}
