// The item grid's accessors of its document.
#include "features/invoices/rules/grid_document.h"

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"

using namespace Qmdataspace;

namespace tvx::grid {

namespace {

// Answers the grid's questions by finding out at run time which data part a document carries and
// reading a single field of it. Two helpers do the casting, one for the invoice part and one for
// the goods dispatched note's, and both give null for a null document, since dynamic_cast of a
// null pointer is null. The accessors built on them therefore accept null and fall back to 0,
// false or icmNone. Questions about the kind go another way, through the number in DocumentType
// instead of the C++ class.
const TBasicInvoiceData* InvoicePart(const TBasicDocument* document) {
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(document);
  return invoice ? invoice->InvoiceData() : nullptr;
}

const TGoodsDispatchedNoteData* NotePart(const TBasicDocument* document) {
  const auto* note = dynamic_cast<const TGoodsDispatchedNote*>(document);
  return note ? note->NoteData() : nullptr;
}

} // namespace

TCalcMode GetCalculationMode(const TBasicDocument* document) {
  if (const TBasicInvoiceData* part = InvoicePart(document)) return CalcModeOf(part->CalcMode.Value());
  if (const TGoodsDispatchedNoteData* part = NotePart(document)) return CalcModeOf(part->CalcMode.Value());
  return icmNone;
}

uint32_t GetDiscountType(const TBasicDocument* document) {
  if (const TBasicInvoiceData* part = InvoicePart(document)) return part->DiscountType.Value();
  if (const TGoodsDispatchedNoteData* part = NotePart(document)) return part->DiscountType.Value();
  return 0;
}

// An invoice keeps the flag in its own part, while an inventory document is asked through its
// class.
bool IsStockAccepted(const TBasicDocument* document) {
  if (const TBasicInvoiceData* part = InvoicePart(document)) return part->DispatchAccepted.Value();
  if (const auto* inventory = dynamic_cast<const TInventoryDocument*>(document)) return inventory->IsAccepted();
  return false;
}

bool HasDispatchNote(const TBasicDocument* document) {
  const TBasicInvoiceData* part = InvoicePart(document);
  return part && part->SourceId.Value() != 0;
}

// The cast only narrows the question to receipts; the link itself is read from the invoice part,
// so a receipt has to be a TBasicInvoice as well to answer true.
bool HasReceiptDispatchNote(const TBasicDocument* document) {
  return dynamic_cast<const TFiscalReceipt*>(document) && HasDispatchNote(document);
}

bool IsVatExempt(const TBasicDocument* document) {
  const TBasicInvoiceData* part = InvoicePart(document);
  return part && part->Exempted.Value();
}

// ReceiptData() may be null, so it is tested before Printed is read.
bool IsFiscalReceiptPrinted(const TBasicDocument* document) {
  const auto* receipt = dynamic_cast<const TFiscalReceipt*>(document);
  return receipt && receipt->ReceiptData() && receipt->ReceiptData()->Printed.Value();
}

bool IsReverseCharge(const TBasicDocument* document) {
  const TBasicInvoiceData* part = InvoicePart(document);
  return part && part->ReverseCharge.Value();
}

uint32_t GetTerritoriality(const TBasicDocument* document) {
  const TBasicInvoiceData* part = InvoicePart(document);
  return part ? part->Territoriality.Value() : 0;
}

// The two family tests below rest on this, so a document without data reaches them as dkNone.
TDocumentKind GetDocumentKind(const TBasicDocument* document) {
  return document && document->Data() ? DocumentKindOf(document->Data()->DocumentType.Value()) : dkNone;
}

bool IsInvoiceFamily(const TBasicDocument* document) { return IsInvoiceKind(GetDocumentKind(document)); }

bool IsInventoryDocument(const TBasicDocument* document) { return IsInventoryDocumentKind(GetDocumentKind(document)); }

bool HasRemarks(const TBasicDocument* document) {
  return document && document->Data() && !document->Data()->Remarks.Value().empty();
}

} // namespace tvx::grid
