// The single instances of the receipt, margin invoice and VAT RR invoice windows.
#include "docs/invoices/windows/document_windows_registration.h"

#include "data/document_kinds.h"
#include "docs/invoices/windows/margin_invoice_wnd.h"
#include "docs/invoices/windows/receipt_wnd.h"
#include "docs/invoices/windows/rr_invoice_wnd.h"

#include <memory>

namespace tvx::invoicewindows {

namespace {

// Owns the windows. Members are destroyed in reverse order, which is the order
// ReleaseDocumentWindows uses too.
struct TDocumentWindows {
  std::unique_ptr<TReceiptWnd> Receipt;
  std::unique_ptr<TMarginInvoiceWnd> Margin;
  std::unique_ptr<TRRInvoiceWnd> RR;
};

// Created on the first call with empty slots, so no window is built at program start.
TDocumentWindows& Windows() {
  static TDocumentWindows windows;
  return windows;
}

template <class TWindow>
TInvoiceBaseWnd* Made(std::unique_ptr<TWindow>& slot) {
  // Builds the window at the first request and returns the same one later. The slot keeps
  // ownership, so callers must not delete it.
  if (!slot) slot = std::make_unique<TWindow>();
  return slot.get();
}

} // namespace

// Must name the same kinds as the switch in DocumentWindowFor.
const std::vector<uint32_t>& DocumentWindowKinds() {
  static const std::vector<uint32_t> kinds = {Qmdataspace::dkReceipt, Qmdataspace::dkMarginInvoice,
                                              Qmdataspace::dkRRInvoice};
  return kinds;
}

TInvoiceBaseWnd* DocumentWindowFor(uint32_t kind) {
  switch (kind) {
  case Qmdataspace::dkReceipt: return Made(Windows().Receipt);
  case Qmdataspace::dkMarginInvoice: return Made(Windows().Margin);
  case Qmdataspace::dkRRInvoice: return Made(Windows().RR);
  default: return nullptr;
  }
}

// Call it while QApplication still lives, as widgets need it. Pointers handed out earlier become
// invalid, and a later request builds a new window.
void ReleaseDocumentWindows() {
  TDocumentWindows& windows = Windows();
  windows.RR.reset();
  windows.Margin.reset();
  windows.Receipt.reset();
}

} // namespace tvx::invoicewindows
