// What the item grid reads of the document that owns its lines: calculation mode, discount type,
// stock and fiscal state, kind and remarks, each answering 0 or false for a document it does not
// concern.
#pragma once

#include "core/data/calc_mode.h"
#include "core/objects/document_kind.h"

#include <cstdint>

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx::grid {

Qmdataspace::TCalcMode GetCalculationMode(const Qmdataspace::TBasicDocument* document);
uint32_t GetDiscountType(const Qmdataspace::TBasicDocument* document);
bool IsStockAccepted(const Qmdataspace::TBasicDocument* document);
// An invoice's link to the goods dispatched note drawn from it is set.
bool HasDispatchNote(const Qmdataspace::TBasicDocument* document);
// The same for a fiscal receipt.
bool HasReceiptDispatchNote(const Qmdataspace::TBasicDocument* document);
bool IsVatExempt(const Qmdataspace::TBasicDocument* document);
bool IsFiscalReceiptPrinted(const Qmdataspace::TBasicDocument* document);
bool IsReverseCharge(const Qmdataspace::TBasicDocument* document);
// BASICINVOICEDATA_TERRITORIALITY of an invoice, 0 for any other document.
uint32_t GetTerritoriality(const Qmdataspace::TBasicDocument* document);
Qmdataspace::TDocumentKind GetDocumentKind(const Qmdataspace::TBasicDocument* document);
// An invoice-family document (not a goods note, not a fiscal receipt).
bool IsInvoiceFamily(const Qmdataspace::TBasicDocument* document);
bool IsInventoryDocument(const Qmdataspace::TBasicDocument* document);
bool HasRemarks(const Qmdataspace::TBasicDocument* document);

} // namespace tvx::grid
