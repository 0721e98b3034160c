// The single instances of the receipt, correction, daily report, margin invoice and VAT RR invoice
// windows, and the catalog entries of their own dialogs.
#include "features/invoices/windows/kinds/document_windows_registration.h"

#include "core/data/document_kinds.h"
#include "features/invoices/windows/kinds/crt_invoice_wnd.h"
#include "features/invoices/windows/kinds/crt_note_wnd.h"
#include "features/invoices/windows/kinds/daily_report_wnd.h"
#include "features/invoices/windows/kinds/margin_invoice_wnd.h"
#include "features/invoices/windows/kinds/receipt_wnd.h"
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"
#include "features/invoices/windows/kinds/rr_invoice_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

#include <map>
#include <memory>
#include <utility>

namespace tvx::invoicewindows {

namespace {

// Keeps one window per document kind in a function-local static map, which owns the windows
// through unique_ptr. DocumentWindowFor looks there first and calls MakeWindow on a miss, so
// repeated calls for a kind return the same pointer. ReleaseDocumentWindows empties the map and
// destroys the windows; pointers handed out before it are then invalid, and the next request
// builds a new window. The dialog of the VAT RR window stays outside this map and is entered in
// the window catalog.
std::map<Qmdataspace::TDocumentKind, std::unique_ptr<TInvoiceBaseWnd>>& Windows() {
  static std::map<Qmdataspace::TDocumentKind, std::unique_ptr<TInvoiceBaseWnd>> windows;
  return windows;
}

std::unique_ptr<TInvoiceBaseWnd> MakeWindow(Qmdataspace::TDocumentKind kind) {
  switch (kind) {
  case Qmdataspace::dkReceipt: return std::make_unique<TReceiptWnd>();
  case Qmdataspace::dkCrtInvoice: return std::make_unique<TCrtInvoiceWnd>();
  case Qmdataspace::dkCrtNote: return std::make_unique<TCrtNoteWnd>();
  case Qmdataspace::dkDailyReport: return std::make_unique<TDailyReportWnd>();
  case Qmdataspace::dkMarginInvoice: return std::make_unique<TMarginInvoiceWnd>();
  case Qmdataspace::dkRRInvoice: return std::make_unique<TRRInvoiceWnd>();
  // Null tells DocumentWindowFor that the kind has no window here; it passes the null on and
  // stores no map entry.
  default: return nullptr;
  }
}

} // namespace

// The list must agree with the cases of MakeWindow. A kind added here alone would get null from
// DocumentWindowFor, which a caller that loops over the list and dereferences the result would not
// survive.
const std::vector<Qmdataspace::TDocumentKind>& DocumentWindowKinds() {
  static const std::vector<Qmdataspace::TDocumentKind> kinds = {
      Qmdataspace::dkReceipt,     Qmdataspace::dkCrtInvoice,    Qmdataspace::dkCrtNote,
      Qmdataspace::dkDailyReport, Qmdataspace::dkMarginInvoice, Qmdataspace::dkRRInvoice};
  return kinds;
}

TInvoiceBaseWnd* DocumentWindowFor(Qmdataspace::TDocumentKind kind) {
  if (auto made = Windows().find(kind); made != Windows().end()) return made->second.get();
  std::unique_ptr<TInvoiceBaseWnd> window = MakeWindow(kind);
  if (!window) return nullptr;
  return Windows().emplace(kind, std::move(window)).first->second.get();
}

void ReleaseDocumentWindows() { Windows().clear(); }

void RegisterDocumentWindowDialogs() {
  tvx::kit::RegisterWindowClass("TRRAdvancedWnd", [] { return new TRRAdvancedWnd(); });
  tvx::kit::RegisterWindowRoad("TRRAdvancedWnd", {.DocumentKind = Qmdataspace::dkRRInvoice, .Button = "BAdvanced"});
}

} // namespace tvx::invoicewindows
