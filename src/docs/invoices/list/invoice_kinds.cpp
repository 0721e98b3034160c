// The kind choice's rows, the kind colours and the kind whose window opens a listed document.
#include "docs/invoices/list/invoice_kinds.h"

#include "data/document_kinds.h"
#include "objects/object_types.h"

#include <array>

using namespace Qmdataspace;

namespace tvx::invoiceslist {

namespace {

constexpr std::array<uint32_t, kKindRowCount> kRowKinds = {
    0,         dkVatInvoice,      dkVatInvoiceMP, dkRRInvoice,      dkMarginInvoice, dkReceipt, dkCrtInvoice,
    dkCrtNote, dkInternalInvoice, dkDailyReport,  dkProFormaInvoice};

constexpr TColor Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr TColor kDarkBlue = Rgb(0, 0, 129);

// The kinds of the list and the object types their documents are stored as; the first kind of an
// object type is the one whose window opens that type's rows in the all-kinds list.
struct TKindType {
  uint32_t Kind;
  TObjectType ObjectType;
};
constexpr TKindType kKindTypes[] = {
    {dkVatInvoice, otRegularInvoice},
    {dkVatInvoiceMP, otRegularInvoice},
    {dkProFormaInvoice, otRegularInvoice},
    {dkInternalInvoice, otRegularInvoice},
    {dkRRInvoice, otRRInvoice},
    {dkCrtNote, otCrtNote},
    {dkCrtInvoice, otCrtInvoice},
    {dkReceipt, otReceipt},
    {dkMarginInvoice, otMarginInvoice},
    {dkDailyReport, otDailyReport},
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

uint32_t EditWindowKindForList(uint32_t listKind, TObjectType firstSelectedObjectType) {
  for (const TKindType& k : kKindTypes)
    if (listKind != 0 ? k.Kind == listKind : k.ObjectType == firstSelectedObjectType) return k.Kind;
  return 0;
}

} // namespace tvx::invoiceslist
