// Document kinds: the kind of every document (BASICDOCUMENTDATA_DOCUMENT_TYPE), the class that
// holds each, the list selects that show them, and the kind predicates.
#pragma once

#include "objects/object_types.h"

#include <array>
#include <cstdint>

namespace Qmdataspace {

enum TDocumentKind : uint32_t {
  dkNone = 0, // no kind: what a select that lists no kind answers, and a filter's "any kind"
  dkVatInvoice = 1,
  dkVatInvoiceMP = 2, // cash accounting
  dkRRInvoice = 3,
  dkCrtNote = 4,
  dkCrtInvoice = 5,
  dkProFormaInvoice = 6,
  dkReceipt = 7,
  dkInternalInvoice = 8,
  dkMarginInvoice = 9,
  dkDailyReport = 10,
  dkCashInSlip = 11,  // KP
  dkCashOutSlip = 12, // KW
  dkRemittanceForm = 13,
  dkPaymentReminder = 14,
  dkPaymentDemand = 15,
  dkInterestNote = 16,
  dkAccountingNote = 17,
  dkGoodsDispatchedNote = 18,
  dkGoodsDispatchedNoteCorrection = 19,
  dkGoodsReceivedNote = 20,
  dkGoodsReceivedNoteCorrection = 21,
  dkFiscalReceipt = 22,
  dkOrder = 23,
};

// The stored number of a kind; the kind of a stored or requested number (any number is taken).
constexpr uint32_t ToNumber(TDocumentKind kind) { return static_cast<uint32_t>(kind); }
constexpr TDocumentKind DocumentKindOf(uint32_t number) { return static_cast<TDocumentKind>(number); }

inline constexpr TDocumentKind kFirstDocumentKind = dkVatInvoice;
inline constexpr TDocumentKind kLastDocumentKind = dkOrder;
// Every kind, 1..23 in their order.
inline constexpr auto kDocumentKinds = [] {
  std::array<TDocumentKind, ToNumber(kLastDocumentKind)> kinds{};
  for (uint32_t number = ToNumber(kFirstDocumentKind); number <= ToNumber(kLastDocumentKind); ++number)
    kinds[number - 1] = DocumentKindOf(number);
  return kinds;
}();
// Whether the number is that of a kind (1..23).
constexpr bool IsDocumentKindNumber(uint32_t number) {
  return number >= ToNumber(kFirstDocumentKind) && number <= ToNumber(kLastDocumentKind);
}

// The object type of the kind's document class; otNone for the fiscal receipt and outside 1..23.
TObjectType DocumentKindToObjectType(TDocumentKind kind);
// The kind whose document list or CSV list the select is; dkNone for any other select.
TDocumentKind SelectIdToDocumentKind(uint32_t selectId);

// Each is false outside 1..23, except DocumentKindHasPayments, which is true there.
bool IsInvoiceKind(TDocumentKind kind);             // 1..10
bool IsPaymentDocumentKind(TDocumentKind kind);     // 11..13
bool IsVindicationDocumentKind(TDocumentKind kind); // 14..16
bool IsInventoryDocumentKind(TDocumentKind kind);   // 18..21
bool DocumentKindHasPayments(TDocumentKind kind);
// False for correcting notes and daily reports, which carry no cash slips or transfer forms.
bool DocumentKindAllowsPaymentDocuments(TDocumentKind kind);
// The same kinds 1, 2, 5, 6: the defaults of new invoices and the exempted switch; whether a
// document may be marked simplified; whether the reverse-charge options apply.
bool IsVatInvoiceKind(TDocumentKind kind);
bool IsVatInvoiceKindForSimplified(TDocumentKind kind);
bool IsVatInvoiceKindForReverseCharge(TDocumentKind kind);
bool DocumentKindUsesActualIssuers(TDocumentKind kind);
bool DocumentKindHasReceiverAndPayer(TDocumentKind kind);

// a - b.
int CompareStateCodes(uint32_t a, uint32_t b);

} // namespace Qmdataspace
