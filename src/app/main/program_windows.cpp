// The program's wiring: its services, the feature modules in their order, and the main window's
// commands served by the features.
#include "app/main/program_windows.h"

#include "app/companies/companies_module.h"
#include "app/main/backup_command.h"
#include "app/main/legacy_startup.h"
#include "app/main/main_wnd.h"
#include "app/main/program_services.h"
#include "app/main/settings_commands.h"
#include "app/main/shell_commands.h"
#include "app/main/startup.h"
#include "app/main/startup_windows.h"
#include "app/settings/settings_module.h"
#include "app/settings/settings_ports.h"
#include "docs/invoices/list/invoices_list_module.h"
#include "docs/invoices/list/invoices_list_wnd.h"
#include "docs/invoices/recurring/invoice_cycles_list_wnd.h"
#include "docs/invoices/recurring/recurring_module.h"
#include "docs/invoices/windows/invoice_documents_module.h"
#include "docs/other/accounting/accounting_module.h"
#include "docs/other/accounting/accounting_notes_list_wnd.h"
#include "docs/other/inventory/goods_dispatched_note_wnd.h"
#include "docs/other/inventory/goods_received_note_wnd.h"
#include "docs/other/inventory/inventory_documents_list_wnd.h"
#include "docs/other/inventory/inventory_module.h"
#include "docs/other/payments/payments_module.h"
#include "docs/other/payments/slips_list_wnd.h"
#include "docs/other/salesregister/sales_register_module.h"
#include "docs/other/salesregister/sales_register_wnd.h"
#include "docs/other/vindication/interest_notes_list_wnd.h"
#include "docs/other/vindication/reminders_list_wnd.h"
#include "docs/other/vindication/vindication_module.h"
#include "exchange/csvwindows/csv_module.h"
#include "exchange/csvwindows/csv_wnd.h"
#include "exchange/legacywindows/legacy_windows_module.h"
#include "fiscal/core/fiscal_handlers.h"
#include "fiscal/windows/fiscal_receipts_list_wnd.h"
#include "fiscal/windows/fiscal_windows_module.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/window_catalog.h"
#include "mail/backup/backup_module.h"
#include "mail/windows/mail_module.h"
#include "masterdata/currencies/currencies_module.h"
#include "masterdata/customers/customers_module.h"
#include "masterdata/products/products_list_wnd.h"
#include "masterdata/products/products_module.h"
#include "print/windows/print_preview_wnd.h"
#include "print/windows/printing_module.h"

#include <array>

namespace {

using tvx::kit::TAppServices;

// One feature module: its name and what the program start installs of it.
struct TFeatureModule {
  const char* Name;
  void (*Install)(TAppServices& services);
};

// The feature modules in the order of their dependencies (a module comes after those its
// library uses).
constexpr TFeatureModule kModules[] = {
    {"printing", &tvx::printwindows::Install},
    {"currencies", &tvx::currencies::Install},
    {"invoices list", &tvx::invoiceslist::Install},
    {"customers", &tvx::customers::Install},
    {"products", &tvx::products::Install},
    {"invoice documents", &tvx::invoicewindows::Install},
    {"recurring invoices", &tvx::recurring::Install},
    {"fiscal devices", &tvx::fiscalwindows::Install},
    {"csv exchange", &tvx::csvwindows::Install},
    {"old data conversion", &tvx::legacywindows::Install},
    {"local backup", &tvx::backup::Install},
    {"mail", &tvx::mailwindows::Install},
    {"companies", &tvx::companies::Install},
    {"settings", &tvx::settings::Install},
    {"sales register", &tvx::salesregister::Install},
    {"payment documents", &tvx::paymentdocs::Install},
    {"vindication documents", &tvx::vindication::Install},
    {"accounting notes", &tvx::accounting::Install},
    {"inventory documents", &tvx::inventory::Install},
};

// The main window's list commands that the features' own windows serve.
void InstallListCommands() {
  TQM280XAR17::SetListWindowClass("ACyclicInvoices", &InvoiceCyclesListWnd);
  TQM280XAR17::SetListOpener("AProductList", [] { ShowProductsList(1); });
  TQM280XAR17::SetListOpener("AStockProductsList", [] { ShowProductsList(2); });
  TQM280XAR17::SetListWindowClass("AInvoiceList", &InvoicesListWnd);
  TQM280XAR17::SetListWindowClass("AFiscalReceiptList", &FiscalReceiptsListWnd);
  TQM280XAR17::SetCommandHandler("AExchange", [] { ShowCsvExchange(MainWnd); });
  TQM280XAR17::SetCommandHandler("ASalesRegister", [] { ShowSalesRegister(MainWnd); });
  TQM280XAR17::SetListWindowClass("ASlipList", &SlipsListWnd);
  TQM280XAR17::SetListWindowClass("AAccountingNotesList", &AccountingNotesListWnd);
  TQM280XAR17::SetListWindowClass("AInventoryDocumentsList", &InventoryDocumentsListWnd);
  TQM280XAR17::SetListWindowClass("AInterestNotes", &InterestNotesListWnd);
  TQM280XAR17::SetListWindowClass("AReminders", &RemindersListWnd);
}

// The layout designer's samples of the features' documents.
void InstallLayoutSamples() {
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::GoodsDispatchedNote, &ShowGoodsDispatchedNoteExample);
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::GoodsReceivedNote, &ShowGoodsReceivedNoteExample);
}

} // namespace

void InstallProgramWindows() {
  TAppServices& services = ProgramServices();
  tvx::kit::SetAppServices(&services);
  // The handlers of every company's new registry, before its settings restore them.
  StartupHooks().RegisterFiscalHandlers = {&tvx::fiscal::RegisterFiscalHandlers};
  RegisterKitWindows();
  for (const TFeatureModule& module : kModules) module.Install(services);
  InstallListCommands();
  InstallLayoutSamples();
  InstallShellCommands();
  InstallBackupCommand();
  InstallSettingsAndCompanyCommands();
  InstallLegacyStartup();
}

void CreateProgramWindows() {
  CreateStartupWindows();
  CreateSharedWindows();
  PrintPreviewWindow();
}

void FreeProgramWindows() {
  tvx::paymentdocs::Uninstall(ProgramServices());
  tvx::fiscalwindows::Uninstall(ProgramServices());
  tvx::invoicewindows::Uninstall(ProgramServices());
  tvx::kit::AppServices().RegisterDocumentWindow(tvx::kit::kInvoiceCycleWindow, nullptr);
  FreePrintPreviewWindow();
  FreeSharedWindows();
  tvx::kit::DestroyCatalogWindows();
}
