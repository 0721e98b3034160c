// The document factory: new and cloned documents filled with the company's defaults and shown in
// the edit window of their kind, the defaults and line initialisers, and the kinds' names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TBasicDataObject;
class TObjectBaseWnd;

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

// --- the edit windows by document kind, filled by the windows' own subsystems
// The key of the recurring-invoice definition's window (not a document kind).
inline constexpr uint32_t kInvoiceCycleWindow = 1000;
// Null unregisters the kind.
void RegisterDocumentWindow(uint32_t kind, TObjectBaseWnd* window);
// Null when the kind has no window.
TObjectBaseWnd* DocumentWindow(uint32_t kind);

// Shows the window modally on the object or the id in the edit mode; a parent is its popup
// parent for the time. The modal result.
int ShowInMode(TObjectBaseWnd& window, int8_t mode, TBasicDataObject* object, uint32_t objectId, QWidget* parent);

using TProductList = std::vector<const Qmdataspace::TProduct*>;

// The kind's name in the GUI language; empty for 0 and any kind above the last.
std::string DocumentTypeName(uint32_t kind);

// Shows the document in the window as an object from outside that the window stores on OK; the
// document's id after OK, else 0. The window's popup parent is restored on every path.
uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, TObjectBaseWnd* window, QWidget* parent);

// --- defaults
void FillSellerFromSettings(Qmdataspace::TCustomer& party);
void SetActualIssuersFromSettings(Qmdataspace::TBasicDocument& document);
// For an invoice-family document whose kind is set.
void ApplyInvoiceDefaults(Qmdataspace::TBasicInvoice& invoice);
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

// --- invoices
// A kind outside 1..10 gives 0 without a window. No product list gives one empty line, an empty
// list none. `kind` becomes the document's kind when the window closed.
uint32_t NewInvoiceDocument(uint32_t& kind, bool duplicate, const Qmdataspace::TCustomer* customer,
                            const TProductList* products, QWidget* parent);
// 0 when refused or not stored; `kind` becomes the copy's kind.
uint32_t CloneInvoice(const Qmdataspace::TBasicInvoice& source, uint32_t& kind, bool duplicate, bool withSlips,
                      QWidget* parent);
uint32_t CloneInvoiceById(uint16_t objectType, uint32_t id, uint32_t& kind, bool duplicate, bool withSlips,
                          QWidget* parent);
// The regular invoice of the id derives a correcting invoice (`deriveOption` is its own), shown in
// the correcting invoices' window; the window's object id after it closed.
uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool deriveOption, QWidget* parent);

// --- recurring invoices
// The definition's kind := kind and its template of that kind filled with the defaults and one
// line; false when the definition has no template for the kind.
bool InitCycleTemplate(Qmdataspace::TInvoiceCycle& cycle, uint32_t kind);
// A copy without description in the definitions' window; its id after OK, else 0.
uint32_t CloneInvoiceCycle(const Qmdataspace::TInvoiceCycle& source, QWidget* parent);
uint32_t CloneInvoiceCycleById(uint32_t id, QWidget* parent);

// --- reminders, interest notes, accounting notes: copies without number, issued today
// The window's object id after OK, else 0; `kind` becomes the copy's kind only after OK.
uint32_t CloneReminder(const Qmdataspace::TReminder& source, uint32_t& kind, QWidget* parent);
uint32_t CloneReminderById(uint32_t id, uint32_t& kind, QWidget* parent);
// Issuers, defaults of the settings and the texts of the print template; a customer becomes the
// recipient without receiver and payer. True.
bool InitInterestNote(Qmdataspace::TInterestNote& note, const Qmdataspace::TCustomer* customer);
// As an interest note, with the invoices' defaults and one empty record.
bool InitAccountingNote(Qmdataspace::TAccountingNote& note, const Qmdataspace::TCustomer* customer);
// The reminder's kind is set; the template of a reminder (14) or a demand gives the texts. An
// overdue document adds its record and gives its currency.
bool InitReminder(Qmdataspace::TReminder& reminder, const Qmdataspace::TCustomer* customer,
                  const Qmdataspace::TBasicInvoice* overdue);
// The new document's id when its window stored it, else 0.
uint32_t NewInterestNote(const Qmdataspace::TCustomer* customer, QWidget* parent);
uint32_t NewAccountingNote(const Qmdataspace::TCustomer* customer, QWidget* parent);
uint32_t NewReminder(uint32_t kind, const Qmdataspace::TCustomer* customer, const Qmdataspace::TBasicInvoice* overdue,
                     QWidget* parent);
// The copy's id when its window stored it, else 0.
uint32_t CloneInterestNote(const Qmdataspace::TInterestNote& source, QWidget* parent);
uint32_t CloneInterestNoteById(uint32_t id, QWidget* parent);
uint32_t CloneAccountingNote(const Qmdataspace::TAccountingNote& source, QWidget* parent);
uint32_t CloneAccountingNoteById(uint32_t id, QWidget* parent);

// --- goods notes (the kind is set by the caller or the New... function)
// Issuer, currency, place and calculation mode; the customer keeps its receiver and payer; one
// invoice-like line per product. True.
bool InitGoodsDispatchedNote(Qmdataspace::TGoodsDispatchedNote& note, const Qmdataspace::TCustomer* customer,
                             const TProductList* products);
// The customer is the supplier, without receiver and payer; one record per product, its quantity
// left as it is. True.
bool InitGoodsReceivedNote(Qmdataspace::TGoodsReceivedNote& note, const Qmdataspace::TCustomer* customer,
                           const TProductList* products);
// Kind 18 or 19 / 20 or 21; the new note's id when its window stored it, else 0.
uint32_t NewGoodsDispatchedNote(uint32_t kind, const Qmdataspace::TCustomer* customer, const TProductList* products,
                                QWidget* parent);
uint32_t NewGoodsReceivedNote(uint32_t kind, const Qmdataspace::TCustomer* customer, const TProductList* products,
                              QWidget* parent);
// `note` becomes a copy of the source without number, issued today, neither accepted nor linked;
// the caller shows it. True.
bool PrepareGoodsDispatchedNoteClone(Qmdataspace::TGoodsDispatchedNote& note,
                                     const Qmdataspace::TGoodsDispatchedNote& source);
bool PrepareGoodsReceivedNoteClone(Qmdataspace::TGoodsReceivedNote& note,
                                   const Qmdataspace::TGoodsReceivedNote& source);

// --- fiscal receipts
// Issuer and payment mode; then a source document alone (a regular invoice or a goods dispatched
// note) fills the receipt, its result returned, or a product list alone gives one gross line each.
bool InitFiscalReceipt(Qmdataspace::TFiscalReceipt& receipt, const Qmdataspace::TBasicDocument* source,
                       const TProductList* products);
uint32_t NewFiscalReceipt(const Qmdataspace::TBasicDocument* source, const TProductList* products, QWidget* parent);
// A copy dated now, neither printed nor made from a document.
uint32_t CloneFiscalReceipt(const Qmdataspace::TFiscalReceipt& source, QWidget* parent);
uint32_t CloneFiscalReceiptById(uint32_t id, QWidget* parent);
