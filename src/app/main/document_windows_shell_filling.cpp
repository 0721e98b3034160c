// The registration of the receipt window and the other invoice-family windows in the factory.
#include "app/main/document_windows_shell_filling.h"

#include "app/main/document_factory.h"
#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/windows/document_windows_registration.h"

void InstallDocumentWindows() {
  for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds())
    RegisterDocumentWindow(kind, tvx::invoicewindows::DocumentWindowFor(kind));
}

void UninstallDocumentWindows() {
  for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds()) RegisterDocumentWindow(kind, nullptr);
  tvx::invoicewindows::ReleaseDocumentWindows();
}
