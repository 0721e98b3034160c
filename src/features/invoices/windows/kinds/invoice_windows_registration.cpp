// The single instances of the invoice windows.
#include "features/invoices/windows/kinds/invoice_windows_registration.h"

#include "core/data/document_kinds.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"

#include <memory>

namespace tvx::invoicewindows {

namespace {
// Keeps one regular invoice window for the whole program in a function's static slot and lists the
// kinds it edits. The window is built on first request and freed on release. A request after that
// builds a new one.
std::unique_ptr<TRegularInvoiceWnd>& RegularSlot() {
  static std::unique_ptr<TRegularInvoiceWnd> window;
  return window;
}
} // namespace

const std::vector<Qmdataspace::TDocumentKind>& RegularInvoiceKinds() {
  static const std::vector<Qmdataspace::TDocumentKind> kinds = {Qmdataspace::dkVatInvoice, Qmdataspace::dkVatInvoiceMP,
                                                                Qmdataspace::dkProFormaInvoice,
                                                                Qmdataspace::dkInternalInvoice};
  return kinds;
}

TRegularInvoiceWnd& RegularInvoiceWnd() {
  if (!RegularSlot()) RegularSlot() = std::make_unique<TRegularInvoiceWnd>();
  return *RegularSlot();
}

// References handed out earlier are invalid after this, so the registry must have dropped the
// window first.
void ReleaseInvoiceWindows() { RegularSlot().reset(); }

} // namespace tvx::invoicewindows
