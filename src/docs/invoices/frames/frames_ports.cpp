// The ports of the invoice frames.
#include "docs/invoices/frames/frames_ports.h"

#include "docs/invoices/frames/invoices_pick_wnd.h"

#include <QApplication>

#include <utility>

namespace tvx::frames {

namespace {

TSellerFillers& FillersSlot() {
  static TSellerFillers fillers;
  return fillers;
}

TInvoicesPicker& PickerSlot() {
  static TInvoicesPicker picker;
  return picker;
}

} // namespace

void SetSellerFillers(TSellerFillers fillers) {
  if (!fillers.FillSeller) fillers.FillSeller = [](Qmdataspace::TCustomer&) {};
  if (!fillers.SetActualIssuers) fillers.SetActualIssuers = [](Qmdataspace::TBasicDocument&) {};
  FillersSlot() = std::move(fillers);
}

const TSellerFillers& SellerFillers() {
  if (!FillersSlot().FillSeller || !FillersSlot().SetActualIssuers) SetSellerFillers(FillersSlot());
  return FillersSlot();
}

void SetInvoicesPicker(TInvoicesPicker picker) {
  if (!picker) picker = [](uint32_t kinds) { return PickStoredInvoice(kinds, QApplication::activeWindow()); };
  PickerSlot() = std::move(picker);
}

const TInvoicesPicker& InvoicesPicker() {
  if (!PickerSlot()) SetInvoicesPicker({});
  return PickerSlot();
}

} // namespace tvx::frames
