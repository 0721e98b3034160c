// The ports of the invoice frames.
#include "docs/invoices/frames/frames_ports.h"

#include "docs/invoices/frames/invoices_pick_wnd.h"

#include <QApplication>

#include <utility>

namespace tvx::frames {

// Supplies the frames with seller fillers and an invoices picker, using fallbacks where the ports
// hold none.
TSellerFillers SellerFillers() {
  TSellerFillers fillers;
  if (const TSellerFillers* provided = tvx::Ports().Find(kSellerFillersPort)) fillers = *provided;
  // Each gap is filled separately, because calling an empty std::function throws; callers need no
  // test of their own.
  if (!fillers.FillSeller) fillers.FillSeller = [](Qmdataspace::TCustomer&) {};
  if (!fillers.SetActualIssuers) fillers.SetActualIssuers = [](Qmdataspace::TBasicDocument&) {};
  return fillers;
}

const TInvoicesPicker& InvoicesPicker() {
  static const TInvoicesPicker catalog = [](uint32_t kinds) {
    return PickStoredInvoice(kinds, QApplication::activeWindow());
  };
  return tvx::Ports().Get(kInvoicesPickerPort, catalog);
}

} // namespace tvx::frames
