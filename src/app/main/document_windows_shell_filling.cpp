// The registration of the receipt window and the other invoice-family windows in the factory.
#include "app/main/document_windows_shell_filling.h"

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/windows/document_windows_registration.h"
#include "gui/kit/core/app_services.h"

void InstallDocumentWindows() {
  for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds())
    tvx::kit::AppServices().RegisterDocumentWindow(kind, tvx::invoicewindows::DocumentWindowFor(kind));
}

void UninstallDocumentWindows() {
  for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds())
    tvx::kit::AppServices().RegisterDocumentWindow(kind, nullptr);
  tvx::invoicewindows::ReleaseDocumentWindows();
}
