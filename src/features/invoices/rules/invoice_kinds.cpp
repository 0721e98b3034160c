// The kind choice's rows, the kind colours and the kind whose window opens a listed document.
#include "features/invoices/rules/invoice_kinds.h"

#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"

#include <array>

using namespace Qmdataspace;

namespace tvx::invoiceslist {

namespace {

constexpr std::array<TDocumentKind, kKindRowCount> kRowKinds = {
    dkNone,       dkVatInvoice, dkVatInvoiceMP,    dkRRInvoice,   dkMarginInvoice,  dkReceipt,
    dkCrtInvoice, dkCrtNote,    dkInternalInvoice, dkDailyReport, dkProFormaInvoice};

constexpr TColor Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr TColor kDarkBlue = Rgb(0, 0, 129);

// The kinds of the list and the object types their documents are stored as; the first kind of an
// object type is the one whose window opens that type's rows in the all-kinds list.
struct TKindType {
  TDocumentKind Kind;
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

TDocumentKind KindOfRow(int row) {
  if (row < 0 || row >= kKindRowCount) return dkNone;
  return kRowKinds[static_cast<std::size_t>(row)];
}

int RowOfKind(TDocumentKind kind) {
  for (int row = 0; row < kKindRowCount; ++row)
    if (kRowKinds[static_cast<std::size_t>(row)] == kind) return row;
  return -1;
}

TColor KindColor(TDocumentKind kind) {
  switch (kind) {
  case dkRRInvoice: return Rgb(0, 129, 0);
  case dkCrtNote: return Rgb(168, 96, 0);
  case dkCrtInvoice: return Rgb(128, 0, 0);
  case dkProFormaInvoice: return Rgb(80, 80, 80);
  default: return kDarkBlue;
  }
}

TDocumentKind EditWindowKindForList(TDocumentKind listKind, TObjectType firstSelectedObjectType) {
  for (const TKindType& k : kKindTypes)
    if (listKind != dkNone ? k.Kind == listKind : k.ObjectType == firstSelectedObjectType) return k.Kind;
  return dkNone;
}

} // namespace tvx::invoiceslist
