// The single instances of the receipt window and the other invoice-family windows.
#include "docs/invoices/windows/document_windows_registration.h"

#include "data/document_kinds.h"
#include "docs/invoices/windows/receipt_wnd.h"

#include <memory>

namespace tvx::invoicewindows {

namespace {
std::unique_ptr<TReceiptWnd>& ReceiptSlot() {
  static std::unique_ptr<TReceiptWnd> window;
  return window;
}
} // namespace

const std::vector<uint32_t>& DocumentWindowKinds() {
  static const std::vector<uint32_t> kinds = {Qmdataspace::dkReceipt};
  return kinds;
}

TInvoiceBaseWnd* DocumentWindowFor(uint32_t kind) {
  if (kind != Qmdataspace::dkReceipt) return nullptr;
  if (!ReceiptSlot()) ReceiptSlot() = std::make_unique<TReceiptWnd>();
  return ReceiptSlot().get();
}

void ReleaseDocumentWindows() { ReceiptSlot().reset(); }

} // namespace tvx::invoicewindows
