// The kind choice's rows, the kind colours and the edit windows by kind and object type.
#include "docs/invoices/list/invoice_kinds.h"

#include "data/document_kinds.h"
#include "objects/object_types.h"

#include <array>

using namespace Qmdataspace;

namespace tvx::invoiceslist {

namespace {

constexpr std::array<uint32_t, kKindRowCount> kRowKinds = {
    0, dkVatInvoice, dkVatInvoiceMP, dkRRInvoice, dkMarginInvoice, dkReceipt,
    dkCrtInvoice, dkCrtNote, dkInternalInvoice, dkDailyReport, dkProFormaInvoice};

constexpr TColor Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr TColor kDarkBlue = Rgb(0, 0, 129);

struct TKindWindow {
  uint32_t Kind;
  uint16_t ObjectType;
  const char* Window;
};
constexpr TKindWindow kKindWindows[] = {
    {dkVatInvoice, otRegularInvoice, "TRegularInvoiceWnd"}, {dkVatInvoiceMP, otRegularInvoice, "TRegularInvoiceWnd"},
    {dkProFormaInvoice, otRegularInvoice, "TRegularInvoiceWnd"},
    {dkInternalInvoice, otRegularInvoice, "TRegularInvoiceWnd"}, {dkRRInvoice, otRRInvoice, "TRRInvoiceWnd"},
    {dkCrtNote, otCrtNote, "TCrtNoteWnd"},  {dkCrtInvoice, otCrtInvoice, "TCrtInvoiceWnd"},
    {dkReceipt, otReceipt, "TReceiptWnd"},  {dkMarginInvoice, otMarginInvoice, "TMarginInvoiceWnd"},
    {dkDailyReport, otDailyReport, "TDailyReportWnd"},
};

} // namespace

uint32_t KindOfRow(int row) {
  if (row < 0 || row >= kKindRowCount) return 0;
  return kRowKinds[static_cast<std::size_t>(row)];
}

int RowOfKind(uint32_t kind) {
  for (int row = 0; row < kKindRowCount; ++row)
    if (kRowKinds[static_cast<std::size_t>(row)] == kind) return row;
  return -1;
}

TColor KindColor(uint32_t kind) {
  switch (kind) {
  case dkRRInvoice: return Rgb(0, 129, 0);
  case dkCrtNote: return Rgb(168, 96, 0);
  case dkCrtInvoice: return Rgb(128, 0, 0);
  case dkProFormaInvoice: return Rgb(80, 80, 80);
  default: return kDarkBlue;
  }
}

std::string EditWindowOfKind(uint32_t kind) {
  for (const TKindWindow& w : kKindWindows)
    if (w.Kind == kind) return w.Window;
  return {};
}

std::string EditWindowOfObjectType(uint32_t objectType) {
  for (const TKindWindow& w : kKindWindows)
    if (w.ObjectType == objectType) return w.Window;
  return {};
}

std::string EditWindowForList(uint32_t listKind, uint32_t firstSelectedObjectType) {
  if (listKind != 0) return EditWindowOfKind(listKind);
  return EditWindowOfObjectType(firstSelectedObjectType);
}

} // namespace tvx::invoiceslist
