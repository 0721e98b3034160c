// What the data knows of the document kinds (core/objects/document_kind.h): the class that holds each,
// the list selects that show them, and the kind predicates.
#pragma once

#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>

namespace Qmdataspace {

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
