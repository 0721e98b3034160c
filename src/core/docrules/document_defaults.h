// The company's defaults of new documents and their lines: the issuer from the settings, the
// invoices' defaults, the initialisers of new lines by line class, and the initialisers of the
// other kinds of new documents and their copies.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <vector>

namespace Qmdataspace {
class TAccountingNote;
class TBasicDocument;
class TBasicInvoice;
class TCrtInvoiceRecord;
class TCustomer;
class TFiscalReceipt;
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TInterestNote;
class TInvoiceCycle;
class TProduct;
class TReminder;
class TStockManagingRecordBase;
} // namespace Qmdataspace

namespace tvx::rules {

using TProductList = std::vector<const Qmdataspace::TProduct*>;

// --- issuers and parties
void FillSellerFromSettings(Qmdataspace::TCustomer& party);
void SetActualIssuersFromSettings(Qmdataspace::TBasicDocument& document);
// A given customer copied into the document's recipient party, its receiver and payer kept only
// when asked; nothing without a customer.
void CopyCustomerToDocument(Qmdataspace::TBasicDocument& document, const Qmdataspace::TCustomer* customer,
                            bool keepReceiverAndPayer);

// --- invoices
// For an invoice-family document whose kind is set, issued `today`.
void ApplyInvoiceDefaults(Qmdataspace::TBasicInvoice& invoice, TDateTime today);
// The lines of the products, or one empty line without a list, each filled by its line class.
void AddInvoiceLines(Qmdataspace::TBasicInvoice& invoice, const TProductList* products);

// --- new lines (a null product: an empty line)
// A new line of a regular, RR, daily-report or goods-dispatched document.
void InitInvoiceLine(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product,
                     const Qmdataspace::TBasicDocument& document);
// A new line of a correcting invoice: the default title, both sides at quantity 1 with the product
// (which also names the line) or the default rate and unit, rates and basis as an invoice line's;
// a line already in its invoice has both sides recomputed.
void InitCorrectionLine(Qmdataspace::TCrtInvoiceRecord& line, const Qmdataspace::TProduct* product,
                        const Qmdataspace::TBasicDocument& document);
// Quantity 1, the product or the default rate and unit, basis gross for a product without one.
void InitReceiptLine(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product);
void InitMarginLine(Qmdataspace::TStockManagingRecordBase& line, const Qmdataspace::TProduct* product);

// --- recurring invoices
// The definition's kind := kind and its template of that kind filled with the defaults and one
// line; false when the definition has no template for the kind.
bool InitCycleTemplate(Qmdataspace::TInvoiceCycle& cycle, Qmdataspace::TDocumentKind kind, TDateTime today);

// --- reminders, interest notes, accounting notes
// Issuers, defaults of the settings and the texts of the print template; a customer becomes the
// recipient without receiver and payer. True.
bool InitInterestNote(Qmdataspace::TInterestNote& note, const Qmdataspace::TCustomer* customer);
// As an interest note, with the invoices' defaults and one empty record.
bool InitAccountingNote(Qmdataspace::TAccountingNote& note, const Qmdataspace::TCustomer* customer);
// The reminder's kind is set; the template of a reminder (14) or a demand gives the texts. An
// overdue document adds its record and gives its currency.
bool InitReminder(Qmdataspace::TReminder& reminder, const Qmdataspace::TCustomer* customer,
                  const Qmdataspace::TBasicInvoice* overdue);

// --- goods notes (the kind is set by the caller)
// Issuer, currency, place and calculation mode; the customer keeps its receiver and payer; one
// invoice-like line per product. True.
bool InitGoodsDispatchedNote(Qmdataspace::TGoodsDispatchedNote& note, const Qmdataspace::TCustomer* customer,
                             const TProductList* products);
// The customer is the supplier, without receiver and payer; one record per product, its quantity
// left as it is. True.
bool InitGoodsReceivedNote(Qmdataspace::TGoodsReceivedNote& note, const Qmdataspace::TCustomer* customer,
                           const TProductList* products);
// `note` becomes a copy of the source without number, issued `today`, neither accepted nor linked;
// the caller shows it. True.
bool PrepareGoodsDispatchedNoteClone(Qmdataspace::TGoodsDispatchedNote& note,
                                     const Qmdataspace::TGoodsDispatchedNote& source, TDateTime today);
bool PrepareGoodsReceivedNoteClone(Qmdataspace::TGoodsReceivedNote& note, const Qmdataspace::TGoodsReceivedNote& source,
                                   TDateTime today);

// --- fiscal receipts
// Issuer and payment mode; then a source document alone (a regular invoice or a goods dispatched
// note) fills the receipt, its result returned, or a product list alone gives one gross line each.
bool InitFiscalReceipt(Qmdataspace::TFiscalReceipt& receipt, const Qmdataspace::TBasicDocument* source,
                       const TProductList* products);

} // namespace tvx::rules
