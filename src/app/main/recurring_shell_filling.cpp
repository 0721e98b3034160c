// The recurring invoices' port filled with the shell's operations.
#include "app/main/recurring_shell_filling.h"

#include "app/main/app_saving.h"
#include "app/main/customer_shell_filling.h"
#include "app/main/document_factory.h"
#include "app/main/save_hooks.h"
#include "docs/invoices/list/overdue_invoices_pick_wnd.h"
#include "docs/invoices/recurring/invoice_cycles_list_wnd.h"
#include "docs/invoices/recurring/recurring_shell.h"
#include "docs/rules/auto_payments.h"
#include "docs/rules/document_defaults.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/customer_shell.h"

#include <cmath>

void InstallRecurringInvoices() {
  RegisterRecurringInvoiceWindows();
  RegisterOverdueInvoicesPickWnd();
  tvx::recurring::TRecurringShell shell;
  shell.AutoPaymentSteps = [](Qmdataspace::TSaleDocument& document) {
    tvx::rules::AutoCreateTransferForm(document);
    tvx::rules::AutoMarkSaleDocumentPaid(document);
    tvx::rules::AutoCreatePaymentReceipt(document);
  };
  shell.SaveDataFile = [] { return SaveDataFile(/*silent=*/false); };
  shell.ReloadDocumentLists = [] {
    ReloadDocumentList(tvx::customers::TDocumentFamily::dfInvoices);
    ReloadDocumentList(tvx::customers::TDocumentFamily::dfPaymentDocuments);
  };
  shell.AutoSaveProduct = [](const TBasicDataObject& product) { AutoSaveToDictionary(product, /*add=*/false); };
  shell.InitCycleTemplate = [](Qmdataspace::TInvoiceCycle& cycle, uint32_t kind) {
    return tvx::rules::InitCycleTemplate(cycle, kind, std::floor(KitNow()));
  };
  shell.CloneInvoiceCycleById = [](uint32_t id, QWidget* parent) { return CloneInvoiceCycleById(id, parent); };
  tvx::recurring::SetRecurringShell(std::move(shell));
}

void RegisterInvoiceCycleDocumentWindow() {
  RegisterDocumentWindow(kInvoiceCycleWindow, tvx::kit::CatalogWindowAs<TObjectBaseWnd>("TInvoiceCycleWnd"));
}
