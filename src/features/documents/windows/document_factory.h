// The document factory: new and cloned documents filled with the company's defaults (of the
// rules library) and shown in the edit window of their kind, and the kinds' names.
#pragma once

#include "core/docrules/document_defaults.h"
#include "core/markup/printed_copies.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TBasicDataObject;
class TObjectBaseWnd;

namespace tvx::kit {
class IDocumentPrinting;
}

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

namespace tvx::factory {

// --- the edit windows by document kind, registered in the program's services by the windows'
// own feature modules (the recurring definitions' window as tvx::kit::kInvoiceCycleWindow)
// The services' window of the kind; null when the kind has none.
TObjectBaseWnd* DocumentWindow(Qmdataspace::TDocumentKind kind);

// Shows the window modally on the object or the id in the edit mode; a parent is its popup
// parent for the time. The modal result.
int ShowInMode(TObjectBaseWnd& window, int8_t mode, TBasicDataObject* object, uint32_t objectId, QWidget* parent);

using TProductList = tvx::rules::TProductList;

// The kind's name in the GUI language; empty for dkNone and any kind above the last.
std::string DocumentTypeName(Qmdataspace::TDocumentKind kind);
// The kind's full name in the GUI language ("Faktura VAT"), which names its print jobs; the name
// of DocumentTypeName where the kind has no longer one.
std::string DocumentKindName(Qmdataspace::TDocumentKind kind);
// The name of a document's print job in the print queue: the kind's full name and the number
// ("Faktura VAT FV/1/2026"); the one without the other when either is empty.
std::string DocumentJobTitle(Qmdataspace::TDocumentKind kind, const std::string& number);
// The job name of the document, by its kind and number; empty for none (or one without data).
std::string DocumentJobTitle(const Qmdataspace::TBasicDocument* document);
// Prints the markup as the job says, the job named by its kind and number (DocumentJobTitle);
// false when not printed to the end.
bool PrintDocumentJob(tvx::kit::IDocumentPrinting& printing, const std::vector<std::string>& markup,
                      const tvx::print::TDocumentPrintJob& job);

// Shows the document in the window as an object from outside that the window stores on OK; the
// document's id after OK, else 0. The window's popup parent is restored on every path.
uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, TObjectBaseWnd* window, QWidget* parent);

// --- invoices
// A kind outside 1..10 gives 0 without a window. No product list gives one empty line, an empty
// list none. `kind` becomes the document's kind when the window closed.
uint32_t NewInvoiceDocument(Qmdataspace::TDocumentKind& kind, bool duplicate, const Qmdataspace::TCustomer* customer,
                            const TProductList* products, QWidget* parent);
// 0 when refused or not stored; `kind` becomes the copy's kind.
uint32_t CloneInvoice(const Qmdataspace::TBasicInvoice& source, Qmdataspace::TDocumentKind& kind, bool duplicate,
                      bool withSlips, QWidget* parent);
uint32_t CloneInvoiceById(TObjectType objectType, uint32_t id, Qmdataspace::TDocumentKind& kind, bool duplicate,
                          bool withSlips, QWidget* parent);
// The regular invoice of the id derives a correcting invoice (`deriveOption` is its own), shown in
// the correcting invoices' window; the window's object id after it closed.
uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool deriveOption, QWidget* parent);

// --- recurring invoices
// A copy without description in the definitions' window; its id after OK, else 0.
uint32_t CloneInvoiceCycle(const Qmdataspace::TInvoiceCycle& source, QWidget* parent);
uint32_t CloneInvoiceCycleById(uint32_t id, QWidget* parent);

// --- reminders, interest notes, accounting notes: copies without number, issued today
// The window's object id after OK, else 0; `kind` becomes the copy's kind only after OK.
uint32_t CloneReminder(const Qmdataspace::TReminder& source, Qmdataspace::TDocumentKind& kind, QWidget* parent);
uint32_t CloneReminderById(uint32_t id, Qmdataspace::TDocumentKind& kind, QWidget* parent);
// The new document's id when its window stored it, else 0.
uint32_t NewInterestNote(const Qmdataspace::TCustomer* customer, QWidget* parent);
uint32_t NewAccountingNote(const Qmdataspace::TCustomer* customer, QWidget* parent);
uint32_t NewReminder(Qmdataspace::TDocumentKind kind, const Qmdataspace::TCustomer* customer,
                     const Qmdataspace::TBasicInvoice* overdue, QWidget* parent);
// The copy's id when its window stored it, else 0.
uint32_t CloneInterestNote(const Qmdataspace::TInterestNote& source, QWidget* parent);
uint32_t CloneInterestNoteById(uint32_t id, QWidget* parent);
uint32_t CloneAccountingNote(const Qmdataspace::TAccountingNote& source, QWidget* parent);
uint32_t CloneAccountingNoteById(uint32_t id, QWidget* parent);

// --- goods notes
// Kind 18 or 19 / 20 or 21; the new note's id when its window stored it, else 0.
uint32_t NewGoodsDispatchedNote(Qmdataspace::TDocumentKind kind, const Qmdataspace::TCustomer* customer,
                                const TProductList* products, QWidget* parent);
uint32_t NewGoodsReceivedNote(Qmdataspace::TDocumentKind kind, const Qmdataspace::TCustomer* customer,
                              const TProductList* products, QWidget* parent);

// --- fiscal receipts
uint32_t NewFiscalReceipt(const Qmdataspace::TBasicDocument* source, const TProductList* products, QWidget* parent);
// A copy dated now, neither printed nor made from a document.
uint32_t CloneFiscalReceipt(const Qmdataspace::TFiscalReceipt& source, QWidget* parent);
uint32_t CloneFiscalReceiptById(uint32_t id, QWidget* parent);

} // namespace tvx::factory
