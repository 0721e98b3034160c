// Document kinds: the kind of every document (BASICDOCUMENTDATA_DOCUMENT_TYPE), the class that
// holds each, the list selects that show them, and the kind predicates.
#pragma once

#include <cstdint>

namespace Qmdataspace {

enum TDocumentKind : uint32_t {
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

inline constexpr uint32_t kFirstDocumentKind = dkVatInvoice;
inline constexpr uint32_t kLastDocumentKind = dkOrder;

// The object type of the kind's document class; 0 for the fiscal receipt and outside 1..23.
uint16_t DocumentKindToObjectType(uint32_t kind);
// The kind whose document list or CSV list the select is; 0 for any other select.
uint32_t SelectIdToDocumentKind(uint32_t selectId);

// Each is false outside 1..23, except DocumentKindHasPayments, which is true there.
bool IsInvoiceKind(uint32_t kind);             // 1..10
bool IsPaymentDocumentKind(uint32_t kind);     // 11..13
bool IsVindicationDocumentKind(uint32_t kind); // 14..16
bool IsInventoryDocumentKind(uint32_t kind);   // 18..21
bool DocumentKindHasPayments(uint32_t kind);
// False for correcting notes and daily reports, which carry no cash slips or transfer forms.
bool DocumentKindAllowsPaymentDocuments(uint32_t kind);
// The same kinds 1, 2, 5, 6: the defaults of new invoices and the exempted switch; whether a
// document may be marked simplified; whether the reverse-charge options apply.
bool IsVatInvoiceKind(uint32_t kind);
bool IsVatInvoiceKindForSimplified(uint32_t kind);
bool IsVatInvoiceKindForReverseCharge(uint32_t kind);
bool DocumentKindUsesActualIssuers(uint32_t kind);
bool DocumentKindHasReceiverAndPayer(uint32_t kind);

// a - b.
int CompareStateCodes(uint32_t a, uint32_t b);

} // namespace Qmdataspace
