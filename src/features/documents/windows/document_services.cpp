// The documents part of the program's services over the document factory.
#include "features/documents/windows/document_services.h"

#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"

using namespace Qmdataspace;

namespace tvx::factory {

// Routes the program's requests for new, copied and shown documents to the free functions of the
// document factory. NewDocument sends the invoice kinds to one function first and picks the others
// by a switch, passing on only the parts that each function takes; a kind with no case opens
// nothing and returns 0. The remaining methods forward their arguments.
uint32_t TDocumentServices::NewDocument(TDocumentKind& kind, const tvx::TNewDocumentParts& parts, QWidget* parent) {
  const TCustomer* customer = parts.Customer;
  const TProductList* products = parts.Products;
  if (IsInvoiceKind(kind)) return NewInvoiceDocument(kind, /*duplicate=*/false, customer, products, parent);
  switch (kind) {
  case dkCashInSlip:
  case dkCashOutSlip:
  case dkRemittanceForm: return NewPaymentDocument(kind, customer, parent);
  case dkPaymentReminder:
  case dkPaymentDemand: return NewReminder(kind, customer, /*overdue=*/nullptr, parent);
  case dkInterestNote: return NewInterestNote(customer, parent);
  case dkAccountingNote: return NewAccountingNote(customer, parent);
  case dkGoodsDispatchedNote:
  case dkGoodsDispatchedNoteCorrection: return NewGoodsDispatchedNote(kind, customer, products, parent);
  case dkGoodsReceivedNote:
  case dkGoodsReceivedNoteCorrection: return NewGoodsReceivedNote(kind, customer, products, parent);
  case dkFiscalReceipt: return NewFiscalReceipt(/*source=*/nullptr, products, parent);
  default: return 0;
  }
}

uint32_t TDocumentServices::CloneInvoice(TObjectType objectType, uint32_t id, TDocumentKind& kind, bool duplicate,
                                         bool withSlips, QWidget* parent) {
  return CloneInvoiceById(objectType, id, kind, duplicate, withSlips, parent);
}

uint32_t TDocumentServices::NewCorrectingInvoice(uint32_t invoiceId, bool toZero, QWidget* parent) {
  // The qualification is needed: inside the class the bare name finds this method, which takes the
  // same arguments and would call itself without end.
  return tvx::factory::NewCorrectingInvoice(invoiceId, toZero, parent);
}

uint32_t TDocumentServices::CloneInvoiceCycle(uint32_t id, QWidget* parent) {
  return CloneInvoiceCycleById(id, parent);
}

uint32_t TDocumentServices::ShowDocumentWindow(TBasicDocument& document, QWidget* parent) {
  // A document without data is shown in the window looked up for dkNone.
  const TBasicDocumentData* data = document.Data();
  // Qualified because the method of the same name hides the factory's function, which also takes
  // the window to use.
  return tvx::factory::ShowDocumentWindow(
      document, DocumentWindow(data ? DocumentKindOf(data->DocumentType.Value()) : dkNone), parent);
}

} // namespace tvx::factory
