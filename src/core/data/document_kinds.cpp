// The table of document kinds and the predicates read from it.
#include "core/data/document_kinds.h"

#include <iterator>

namespace Qmdataspace {

namespace {

// One bit for each yes-or-no trait, so a row can combine them freely. The eight values use up
// every bit of uint8_t; a ninth needs a wider type here, in Flags and in the parameter of HasFlag.
enum TKindFlag : uint8_t {
  kfInvoice = 1 << 0,
  kfPaymentDocument = 1 << 1,
  kfVindication = 1 << 2,
  kfInventory = 1 << 3,
  kfPayments = 1 << 4,
  kfVatInvoice = 1 << 5,
  kfActualIssuers = 1 << 6,
  kfReceiverAndPayer = 1 << 7,
};

// A row does not state its kind: its position in kKinds does, so moving a row gives its values to
// another kind.
struct TKindRow {
  TObjectType ObjectType;
  uint8_t Flags;
  uint32_t ListSelect;
  // 0 when the kind has no CSV select, as in both otReminder rows.
  uint32_t CsvSelect;
};

// Shared by kinds 1, 2, 5 and 6. Kind 8 has the same class as 1, 2 and 6 but fewer flags, so the
// traits cannot be derived from the object type.
constexpr uint8_t kVatInvoice = kfInvoice | kfPayments | kfVatInvoice | kfActualIssuers | kfReceiverAndPayer;

// By kind, from 1. Orders (23) name the selects 99 and 101, which no select has.
constexpr TKindRow kKinds[] = {
    {otRegularInvoice, kVatInvoice, 25, 46},
    {otRegularInvoice, kVatInvoice, 26, 47},
    {otRRInvoice, kfInvoice | kfPayments, 29, 50},
    {otCrtNote, kfInvoice, 33, 54},
    {otCrtInvoice, kVatInvoice, 32, 53},
    {otRegularInvoice, kVatInvoice, 27, 48},
    {otReceipt, kfInvoice | kfPayments | kfReceiverAndPayer, 31, 52},
    {otRegularInvoice, kfInvoice | kfPayments, 28, 49},
    {otMarginInvoice, kfInvoice | kfPayments | kfActualIssuers | kfReceiverAndPayer, 30, 51},
    {otDailyReport, kfInvoice, 34, 55},
    {otPaymentReceipt, kfPaymentDocument, 58, 62},
    {otPaymentReceipt, kfPaymentDocument, 59, 63},
    {otRemittanceForm, kfPaymentDocument, 60, 64},
    {otReminder, kfVindication | kfActualIssuers, 70, 0},
    {otReminder, kfVindication | kfActualIssuers, 71, 0},
    {otInterestNote, kfVindication | kfPayments | kfActualIssuers, 69, 72},
    {otAccountingNote, kfPayments | kfActualIssuers, 76, 77},
    {otGoodsDispatchedNote, kfInventory | kfReceiverAndPayer, 83, 88},
    {otGoodsDispatchedNote, kfInventory | kfReceiverAndPayer, 85, 90},
    {otGoodsReceivedNote, kfInventory, 84, 89},
    {otGoodsReceivedNote, kfInventory, 86, 91},
    {otNone, 0, 93, 94},
    {otOrder, kfPayments | kfActualIssuers | kfReceiverAndPayer, 99, 101},
};
// A missing or surplus row stops the build; two swapped rows would still pass.
static_assert(std::size(kKinds) == kDocumentKinds.size());

// Null for a value that is not a document kind, so a caller taking arbitrary kinds must check
// before reading the row.
const TKindRow* RowOf(TDocumentKind kind) { return IsDocumentKind(kind) ? &kKinds[DocumentKindIndex(kind)] : nullptr; }

bool HasFlag(TDocumentKind kind, uint8_t flag) {
  const TKindRow* row = RowOf(kind);
  return row && (row->Flags & flag) != 0;
}

} // namespace

TObjectType DocumentKindToObjectType(TDocumentKind kind) {
  const TKindRow* row = RowOf(kind);
  return row ? row->ObjectType : otNone;
}

TDocumentKind SelectIdToDocumentKind(uint32_t selectId) {
  // Without this, 0 would match the empty CsvSelect of kind 14.
  if (selectId == 0) return dkNone;
  // The first match wins, so a select number must stand in one row only: 90 matches no row before
  // the CsvSelect of kind 19.
  for (TDocumentKind kind : kDocumentKinds)
    if (RowOf(kind)->ListSelect == selectId || RowOf(kind)->CsvSelect == selectId) return kind;
  return dkNone;
}

bool IsInvoiceKind(TDocumentKind kind) { return HasFlag(kind, kfInvoice); }
bool IsPaymentDocumentKind(TDocumentKind kind) { return HasFlag(kind, kfPaymentDocument); }
bool IsVindicationDocumentKind(TDocumentKind kind) { return HasFlag(kind, kfVindication); }
bool IsInventoryDocumentKind(TDocumentKind kind) { return HasFlag(kind, kfInventory); }
// Kind 22 has a row without the flag and gives false; a value without a row gives true.
bool DocumentKindHasPayments(TDocumentKind kind) { return !RowOf(kind) || HasFlag(kind, kfPayments); }
// Compares the kind itself and reads no row, so a value outside the table gives true.
bool DocumentKindAllowsPaymentDocuments(TDocumentKind kind) { return kind != dkCrtNote && kind != dkDailyReport; }
bool IsVatInvoiceKind(TDocumentKind kind) { return HasFlag(kind, kfVatInvoice); }
// Reads the same flag as IsVatInvoiceKind, so changing a row's kfVatInvoice changes all three VAT
// predicates together.
bool IsVatInvoiceKindForSimplified(TDocumentKind kind) { return HasFlag(kind, kfVatInvoice); }
bool IsVatInvoiceKindForReverseCharge(TDocumentKind kind) { return HasFlag(kind, kfVatInvoice); }
bool DocumentKindUsesActualIssuers(TDocumentKind kind) { return HasFlag(kind, kfActualIssuers); }
bool DocumentKindHasReceiverAndPayer(TDocumentKind kind) { return HasFlag(kind, kfReceiverAndPayer); }

int CompareStateCodes(uint32_t a, uint32_t b) {
  return static_cast<int>(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

} // namespace Qmdataspace
