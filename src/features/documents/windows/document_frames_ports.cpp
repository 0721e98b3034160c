// The ports of the document frames.
#include "features/documents/windows/document_frames_ports.h"

#include "ui/kit/window_catalog.h"

#include <QApplication>

#include <utility>

namespace tvx::docshared {

// Looks up the ports of the document frames and puts a fallback in place of what was not provided,
// so callers can call the returned functions without testing them.
TSellerFillers SellerFillers() {
  TSellerFillers fillers;
  if (const TSellerFillers* provided = tvx::Ports().Find(kSellerFillersPort)) fillers = *provided;
  if (!fillers.FillSeller) fillers.FillSeller = [](Qmdataspace::TCustomer&) {};
  if (!fillers.SetActualIssuers) fillers.SetActualIssuers = [](Qmdataspace::TBasicDocument&) {};
  return fillers;
}

const TInvoicesPicker& InvoicesPicker() {
  static const TInvoicesPicker catalog = [](uint32_t kinds) {
    auto* picker = dynamic_cast<IStoredInvoicePicker*>(tvx::kit::CatalogWindow("TInvoicesPickWnd"));
    // Spelled as a full optional because the lambda's two returns must deduce the same type;
    // std::nullopt would not compile.
    if (!picker) return std::optional<TPickedDocument>();
    return picker->PickStored(kinds, QApplication::activeWindow());
  };
  return tvx::Ports().Get(kInvoicesPickerPort, catalog);
}

} // namespace tvx::docshared
