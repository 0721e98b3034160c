// The single instances of the receipt window and the other invoice-family windows.
#include "docs/invoices/windows/document_windows_registration.h"

#include "data/document_kinds.h"
#include "docs/invoices/windows/daily_report_wnd.h"
#include "docs/invoices/windows/receipt_wnd.h"

#include <memory>

namespace tvx::invoicewindows {

namespace {
std::unique_ptr<TReceiptWnd>& ReceiptSlot() {
  static std::unique_ptr<TReceiptWnd> window;
  return window;
}
std::unique_ptr<TDailyReportWnd>& DailyReportSlot() {
  static std::unique_ptr<TDailyReportWnd> window;
  return window;
}

// The window in its slot, made on first use.
template <class TWindow>
TInvoiceBaseWnd* Made(std::unique_ptr<TWindow>& slot) {
  if (!slot) slot = std::make_unique<TWindow>();
  return slot.get();
}
} // namespace

const std::vector<uint32_t>& DocumentWindowKinds() {
  static const std::vector<uint32_t> kinds = {Qmdataspace::dkReceipt, Qmdataspace::dkDailyReport};
  return kinds;
}

TInvoiceBaseWnd* DocumentWindowFor(uint32_t kind) {
  switch (kind) {
  case Qmdataspace::dkReceipt: return Made(ReceiptSlot());
  case Qmdataspace::dkDailyReport: return Made(DailyReportSlot());
  default: return nullptr;
  }
}

void ReleaseDocumentWindows() {
  ReceiptSlot().reset();
  DailyReportSlot().reset();
}

} // namespace tvx::invoicewindows
