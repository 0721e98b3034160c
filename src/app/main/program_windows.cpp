// The program's wiring: its services, the feature modules in their order, and the main window's
// commands served by the features.
#include "app/main/program_windows.h"

#include "app/companies/companies_module.h"
#include "app/main/backup_command.h"
#include "app/main/legacy_startup.h"
#include "app/main/program_services.h"
#include "app/main/settings_commands.h"
#include "app/main/shell_commands.h"
#include "app/main/startup.h"
#include "app/main/startup_windows.h"
#include "app/settings/settings_module.h"
#include "features/accounting/windows/accounting_module.h"
#include "features/backup/windows/backup_module.h"
#include "features/csv/windows/csv_module.h"
#include "features/currencies/windows/currencies_module.h"
#include "features/customers/windows/customers_module.h"
#include "features/documents/windows/documents_module.h"
#include "features/fiscal/windows/fiscal_windows_module.h"
#include "features/inventory/windows/inventory_module.h"
#include "features/invoices/windows/kinds/invoice_documents_module.h"
#include "features/invoices/windows/list/invoices_list_module.h"
#include "features/legacy/windows/legacy_windows_module.h"
#include "features/mail/windows/mail_module.h"
#include "features/payments/windows/payments_module.h"
#include "features/products/windows/products_module.h"
#include "features/recurring/windows/recurring_module.h"
#include "features/salesregister/windows/sales_register_module.h"
#include "features/vindication/windows/vindication_module.h"
#include "ui/kit/app_services.h"
#include "ui/kit/window_catalog.h"
#include "ui/print/windows/print_preview_wnd.h"
#include "ui/print/windows/printing_module.h"

#include <array>

namespace {

using tvx::kit::TAppServices;

// One feature module: its name and what the program start installs of it.
struct TFeatureModule {
  // Handed to InstallModule together with the function, as the module's label.
  const char* Name;
  // A plain function pointer, which lets the table be constexpr; each entry is the Install
  // function of one module's namespace.
  void (*Install)(TAppServices& services);
};

// The feature modules in the order of their dependencies: a module comes after every module whose
// library its own library uses, which the configuration checks (cmake/module_order_check.py).
constexpr TFeatureModule kModules[] = {
    {"printing", &tvx::printwindows::Install},
    {"currencies", &tvx::currencies::Install},
    {"customers", &tvx::customers::Install},
    {"documents", &tvx::docshared::Install},
    {"invoices list", &tvx::invoiceslist::Install},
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

} // namespace

// StartProgram calls this first, before the start-up sequence and before the main window exists,
// so nothing installed here may count on that window. The services are set before the modules,
// since every Install function receives them as its argument.
void InstallProgramWindows() {
  TAppServices& services = ProgramServices();
  // Keeps a pointer to the function-local static behind ProgramServices, which outlives every
  // window of the run.
  tvx::kit::SetAppServices(&services);
  RegisterKitWindows();
  // The table's order is the install order: printing goes first and inventory documents last.
  // Moving a row therefore changes what is already installed when a module's turn comes.
  for (const TFeatureModule& module : kModules) services.InstallModule(module.Name, module.Install);
  // The commands are connected once the loop has installed every module, as features serve them.
  InstallShellCommands();
  InstallBackupCommand();
  InstallSettingsAndCompanyCommands();
  InstallLegacyStartup();
}

// StartProgram calls this between making the main window and UpdateAllFormTexts. A window made
// here thus gets its texts in the GUI language along with the others; one made later would miss
// that pass.
void CreateProgramWindows() {
  CreateStartupWindows();
  CreateSharedWindows();
  // The returned window is not used; the call is made for its effect, getting the preview ready
  // before the first print.
  PrintPreviewWindow();
}

// Also runs when the start ends early, possibly before CreateProgramWindows was reached. An
// exception during the start brings it here twice, once from StartProgram and again from
// RunProgram, so each step must cope with windows that were never made or are already gone.
void FreeProgramWindows() {
  // The modules are withdrawn first, before the calls that free the shared windows and the
  // catalog's. In a normal end the main window has been destroyed by then, so withdrawing must not
  // touch it.
  ProgramServices().WithdrawModules();
  FreeSharedWindows();
  tvx::kit::DestroyCatalogWindows();
}
