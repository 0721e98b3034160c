// The ports of the invoice frames.
#include "docs/invoices/frames/frames_ports.h"

#include "docs/invoices/frames/invoices_pick_wnd.h"

#include <QApplication>

#include <utility>

namespace tvx::frames {

namespace {

TNumberingRequests& NumberingSlot() {
  static TNumberingRequests requests;
  return requests;
}

TSellerFillers& FillersSlot() {
  static TSellerFillers fillers;
  return fillers;
}

TInvoicesPicker& PickerSlot() {
  static TInvoicesPicker picker;
  return picker;
}

TDateRangeRequest& DateRangeSlot() {
  static TDateRangeRequest request;
  return request;
}

} // namespace

void SetNumberingRequests(TNumberingRequests requests) {
  if (!requests.LastNumber) requests.LastNumber = [](uint32_t) { return std::string(); };
  if (!requests.NextNumber)
    requests.NextNumber = [](uint32_t, TDateTime, const std::string&, const std::string&, uint32_t) {
      return std::string();
    };
  NumberingSlot() = std::move(requests);
}

const TNumberingRequests& NumberingRequests() {
  if (!NumberingSlot().LastNumber || !NumberingSlot().NextNumber) SetNumberingRequests(NumberingSlot());
  return NumberingSlot();
}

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

void SetInvoicesDateRange(TDateRangeRequest request) {
  if (!request) request = [](TDateTime& first, TDateTime& last) { first = last = EmptyDate; };
  DateRangeSlot() = std::move(request);
}

const TDateRangeRequest& InvoicesDateRange() {
  if (!DateRangeSlot()) SetInvoicesDateRange({});
  return DateRangeSlot();
}

} // namespace tvx::frames
