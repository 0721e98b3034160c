// The business factory: one table of object type ids and the classes they name.
#include "core/data/data_object_factory.h"

#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_invoice.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/directory_items.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/interest_rates.h"
#include "core/data/invoice_cycle.h"
#include "core/data/margin_invoice.h"
#include "core/data/order.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/sales_register.h"
#include "core/data/stock.h"
#include "core/objects/object_types.h"

namespace Qmdataspace {

namespace {

// A class without owned parts, which ignores the shell flag.
template <class T>
std::unique_ptr<TBasicDataObject> Plain() {
  // T needs a constructor callable with no arguments. The caller becomes the sole owner through
  // the base-class pointer, so the object is later destroyed through TBasicDataObject.
  return std::make_unique<T>();
}

// A class with owned parts or lists: (owner, link property, shell flag).
template <class T>
std::unique_ptr<TBasicDataObject> WithParts(bool shell) {
  // The null owner and the link property 0 make a free-standing object: Parent() is null until
  // something adopts it. The flag goes straight to the constructor of T, which decides what to
  // leave out, so a class moved here from Plain must have this three-argument constructor or its
  // line in the table will not compile.
  return std::make_unique<T>(nullptr, 0, shell);
}

} // namespace

// Keeps no state: each call makes a new object and hands it to the caller, so calls do not affect
// one another. A new class needs its header included above, a case here with the helper that fits
// its constructor, a row in the test's kCases and a higher count in the test that sweeps the type
// ids.
std::unique_ptr<TBasicDataObject> TQmDataObjectFactory::CreateObject(TObjectType objectType, bool shell) {
  // Every class of the data model has its line here, in object type order (the document, invoice,
  // payment-terms and payment classes among them); a type without a line gives null.
  switch (objectType) {
  // Choosing the helper decides whether the flag has any effect. A class that owns parts but is
  // put under Plain still compiles if its constructor has defaults for its arguments, and then a
  // shell and a full object come out the same.
  case otMemoDictItem: return Plain<TMemoDictItem>();
  case otCustomer: return WithParts<TCustomer>(shell);
  case otProduct: return Plain<TProduct>();
  case otCustomersDirItem: return Plain<TCustomersDirItem>();
  case otProductsDirItem: return Plain<TProductsDirItem>();
  case otBasicDocumentData: return WithParts<TBasicDocumentData>(shell);
  case otBasicInvoiceData: return WithParts<TBasicInvoiceData>(shell);
  case otPaymentTerms: return Plain<TPaymentTerms>();
  case otSaleDocumentData: return WithParts<TSaleDocumentData>(shell);
  case otRegInvoiceRecord: return WithParts<TRegInvoiceRecord>(shell);
  case otRegularInvoice: return WithParts<TRegularInvoice>(shell);
  case otRegularInvoiceData: return WithParts<TRegularInvoiceData>(shell);
  case otProductQuantity: return Plain<TProductQuantity>();
  case otCurrency: return Plain<TCurrency>();
  case otCrtDocumentData: return WithParts<TCrtDocumentData>(shell);
  case otCrtNoteData: return Plain<TCrtNoteData>();
  case otCrtNote: return WithParts<TCrtNote>(shell);
  case otCrtSubrecord: return WithParts<TCrtSubrecord>(shell);
  case otCrtInvoiceRecord: return WithParts<TCrtInvoiceRecord>(shell);
  case otCrtInvoiceData: return WithParts<TCrtInvoiceData>(shell);
  case otCrtInvoice: return WithParts<TCrtInvoice>(shell);
  case otReceipt: return WithParts<TReceipt>(shell);
  case otReceiptData: return WithParts<TReceiptData>(shell);
  case otReceiptRecord: return WithParts<TReceiptRecord>(shell);
  case otMarginInvoice: return WithParts<TMarginInvoice>(shell);
  case otMarginInvoiceData: return WithParts<TMarginInvoiceData>(shell);
  case otMarginInvoiceRecord: return WithParts<TMarginInvoiceRecord>(shell);
  case otDailyReport: return WithParts<TDailyReport>(shell);
  case otDailyReportData: return WithParts<TDailyReportData>(shell);
  case otDailyRecord: return WithParts<TDailyRecord>(shell);
  case otPayment: return Plain<TPayment>();
  case otReminderRecord: return Plain<TReminderRecord>();
  case otReminder: return WithParts<TReminder>(shell);
  case otReminderData: return WithParts<TReminderData>(shell);
  case otAppointedDate: return Plain<TAppointedDate>();
  case otInterestNoteRecord: return Plain<TInterestNoteRecord>();
  case otInterestNoteData: return WithParts<TInterestNoteData>(shell);
  case otInterestNote: return WithParts<TInterestNote>(shell);
  case otVindicationDocumentData: return Plain<TVindicationDocumentData>();
  case otInvoiceCycle: return WithParts<TInvoiceCycle>(shell);
  case otCustomerToCycleAssignment: return WithParts<TCustomerToCycleAssignment>(shell);
  case otAccountingNoteData: return WithParts<TAccountingNoteData>(shell);
  case otAccountingNote: return WithParts<TAccountingNote>(shell);
  case otAccountingNoteRecord: return Plain<TAccountingNoteRecord>();
  case otStockItem: return WithParts<TStockItem>(shell);
  // Unlike the other classes, whose new objects have id 0, a new stock already carries kStockId,
  // with or without its parts.
  case otStock: return WithParts<TStock>(shell);
  case otStockItemEvent: return WithParts<TStockItemEvent>(shell);
  case otInventoryDocumentData: return Plain<TInventoryDocumentData>();
  // The object made here reports otBasicDocument as its type, not otInventoryDocument, until a
  // note sets its own. Passing that reported type back to this function gives null, because the
  // document base has no line in the table.
  case otInventoryDocument: return WithParts<TInventoryDocument>(shell);
  case otGoodsDispatchedNoteRecord: return WithParts<TGoodsDispatchedNoteRecord>(shell);
  case otGoodsDispatchedNoteData: return WithParts<TGoodsDispatchedNoteData>(shell);
  case otGoodsDispatchedNote: return WithParts<TGoodsDispatchedNote>(shell);
  case otGoodsReceivedNoteSimpleRecord: return WithParts<TGoodsReceivedNoteSimpleRecord>(shell);
  case otGoodsReceivedNoteData: return WithParts<TGoodsReceivedNoteData>(shell);
  case otGoodsReceivedNote: return WithParts<TGoodsReceivedNote>(shell);
  case otFiscalReceiptData: return WithParts<TFiscalReceiptData>(shell);
  case otFiscalReceipt: return WithParts<TFiscalReceipt>(shell);
  case otFiscalReceiptRecord: return WithParts<TFiscalReceiptRecord>(shell);
  case otInterestRate: return Plain<TInterestRate>();
  case otActualIssuer: return WithParts<TActualIssuer>(shell);
  case otActualRecipient: return WithParts<TActualRecipient>(shell);
  case otOrderItem: return WithParts<TOrderItem>(shell);
  case otMaterial: return WithParts<TMaterial>(shell);
  case otOrderData: return WithParts<TOrderData>(shell);
  case otOrder: return WithParts<TOrder>(shell);
  case otRRInvoice: return WithParts<TRRInvoice>(shell);
  case otRRInvoiceData: return WithParts<TRRInvoiceData>(shell);
  case otRRInvoiceRecord: return WithParts<TRRInvoiceRecord>(shell);
  case otPaymentDocument: return WithParts<TPaymentDocument>(shell);
  // The flag is passed on although a full object of this class has no children either, and the
  // same holds for TRemittanceFormData below. The parts belong to the documents that hold these
  // data objects.
  case otPaymentDocumentData: return WithParts<TPaymentDocumentData>(shell);
  case otRemittanceFormData: return WithParts<TRemittanceFormData>(shell);
  case otRemittanceForm: return WithParts<TRemittanceForm>(shell);
  case otPaymentReceipt: return WithParts<TPaymentReceipt>(shell);
  case otSalesRegisterRecord: return Plain<TSalesRegisterRecord>();
  // Made without the flag although it owns a list: a register has its records even when the caller
  // asks for a shell. Code that expects a shell to have no children must allow for this type.
  case otSalesRegister: return Plain<TSalesRegister>();
  // A type left out of the table still compiles because of this branch, and shows up only at run
  // time as a null pointer, so callers must test the result before they use it. Type 12, for
  // example, ends here, as does 65535.
  default: return nullptr;
  }
}

TQmDataObjectFactory& DataObjectFactory() {
  // Built on the first call, under the language's guarantee that concurrent first calls construct
  // it once. Code that runs during static initialisation in another source file can therefore call
  // this function without depending on the order of that initialisation.
  static TQmDataObjectFactory factory;
  return factory;
}

// Taking the address also builds the factory if nothing has asked for it yet. The registry
// receives a plain pointer to a static object, which stays valid until static objects are
// destroyed at exit and must not be deleted.
void RegisterQmDataObjectFactory() { RegisterDataObjectFactory(&DataObjectFactory()); }

// The empty value tests as false, so a caller must check the source before using it.
TPublicListSource PublicListSource() { return {}; }

} // namespace Qmdataspace
