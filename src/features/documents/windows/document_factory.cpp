// The document factory: the window registry by kind, showing a document in its window, the
// company defaults of new invoices and their lines, new invoices and invoice clones.
#include "features/documents/windows/document_factory.h"

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/currency.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/invoice_cycle.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/vindication_document.h"
#include "core/network/client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "features/documents/rules/held_lines.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace Qmdataspace;
using namespace tvx::rules;

namespace tvx::factory {

namespace {

// Builds new documents and copies of existing ones, and shows them in the window registered for
// their kind. A function makes the object, sets its type and defaults or copies a source into it,
// finds the window with DocumentWindow and runs it modally through ShowInMode. The variants taking
// an id load the source first and then call the plain clone function. Results are object ids, with
// 0 when a check turns the request down. The objects belong to the function that shows them and
// last until the modal run is over.
TDateTime NowDateTime() { return KitNow(); }
// The whole part of the value is the day and the fraction the time, so 45000.75, six in the
// evening, becomes 45000.
TDateTime TodayDate() { return std::floor(KitNow()); }

// The "DBALIASES" key of each kind 1..23; the order has no name in either language.
constexpr const char* kKindKeys[] = {
    "DOCUMENT_VAT",
    "DOCUMENT_VAT_MP",
    "DOCUMENT_VAT_RR",
    "DOCUMENT_NOTE",
    "DOCUMENT_CRT",
    "DOCUMENT_PROFORMA",
    "DOCUMENT_RECEIPT",
    "DOCUMENT_INTERNAL",
    "DOCUMENT_MARGIN",
    "DOCUMENT_DAILY",
    "DOCUMENT_KP",
    "DOCUMENT_KW",
    "DOCUMENT_REMITTANCE",
    "DOCUMENT_REMINDER",
    "DOCUMENT_DEMAND",
    "DOCUMENT_INTERESTNOTE",
    "DOCUMENT_ACCOUNTINGNOTE",
    "DOCUMENT_GDN",
    "DOCUMENT_GDN_CRT",
    "DOCUMENT_GRN",
    "DOCUMENT_GRN_CRT",
    "DOCUMENT_FISCAL_RECEIPT",
    "DOCUMENT_ORDER",
};

// Under automatic numbering, after the user's Yes: the copy's slips and forms dated now, the
// slips and the copy numbered anew, the copy stored. False when the user declined.
bool RenumberSlips(TBasicInvoice& copy) {
  TPaymentReceiptsList* slips = copy.CashSlips();
  TRemittanceFormsList* forms = copy.TransferForms();
  const bool any = (slips && slips->Count() > 0) || (forms && forms->Count() > 0);
  // The question comes before any change, and only when there is at least one slip or form.
  // Declining therefore leaves the copy unstored and draws no number.
  if (any && !ConfirmMsg(GTL_LngStr("INVOICESLISTWND", "CloningWithSlipsWarn"))) return false;
  const TDateTime now = NowDateTime();
  // The null test sits in the loop condition, so a document without this list skips the loop.
  for (uint32_t i = 0; forms && i < forms->Count(); ++i)
    if (TRemittanceForm* form = forms->Item(i); form && form->Data()) form->Data()->DateOfIssue.SetValue(now);
  for (uint32_t i = 0; slips && i < slips->Count(); ++i) {
    TPaymentReceipt* slip = slips->Item(i);
    if (!slip || !slip->Data()) continue;
    slip->Data()->DateOfIssue.SetValue(now);
    // Each slip is numbered by its own kind, not by the kind of the invoice it belongs to.
    const TDocumentKind kind = DocumentKindOf(slip->Data()->DocumentType.Value());
    slip->Data()->SerialNo.SetValue(Network::Client().NextDocumentNumber(kind, now, Network::SettingsNumbering(kind)));
  }
  copy.Data()->SerialNo.SetValue(
      Network::Client().NextDocumentNumber(KindOf(copy), now, Network::SettingsNumbering(KindOf(copy))));
  // CloneInvoice looks at the copy's id afterwards: when it is not 0, the window is opened by that
  // id instead of being handed the object.
  InsertObject(copy);
  return true;
}

// Shows the object as one from outside that the window stores on OK; its id after OK, else 0.
uint32_t ShowStored(TBasicDataObject& object, TObjectBaseWnd* window, QWidget* parent) {
  // Callers pass the result of DocumentWindow straight in, so a kind without a window ends here
  // with 0.
  if (!window) return 0;
  // Any result but mrOk gives 0, including the mrNone that ShowInMode returns when the window is
  // already in a modal run.
  if (ShowInMode(*window, emExternalStored, &object, 0, parent) != mrOk) return 0;
  return object.Id();
}

// A copy as new of the document in a fresh object of its class, without number, issued today.
std::unique_ptr<TBasicDocument> RenumberedCopy(const TBasicDocument& source) {
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(source.ObjectType(), /*withoutParts=*/false);
  auto* copy = dynamic_cast<TBasicDocument*>(made.get());
  if (!copy || !copy->Data()) return nullptr;
  // Ownership leaves made only after the cast and the data have been checked; on the early return
  // made still deletes the object.
  made.release();
  copy->AssignAsNew(source, /*onlyChanged=*/false);
  // The number and date are set after the copying, so the source's values cannot replace them.
  copy->Data()->SerialNo.SetValue("");
  copy->Data()->DateOfIssue.SetValue(TodayDate());
  return std::unique_ptr<TBasicDocument>(copy);
}

// The stored document of the class with the id, loaded.
template <class T>
uint32_t WithLoaded(uint32_t id, const std::function<uint32_t(const T&)>& clone) {
  // Callers name T explicitly, since it cannot be deduced from a lambda. The source lives only
  // until clone returns, so clone must not keep a reference to it.
  T source;
  source.SetId(id);
  LoadObject(source);
  return clone(source);
}

// A vindication document or accounting note copied as new and shown in its kind's window.
uint32_t CloneShown(const TBasicDocument& source, QWidget* parent) {
  std::unique_ptr<TBasicDocument> copy = RenumberedCopy(source);
  if (!copy) return 0;
  return ShowStored(*copy, DocumentWindow(KindOf(*copy)), parent);
}

// Runs the initialiser on a fresh document and shows it in its kind's window when it succeeded.
template <class T>
uint32_t ShowNew(T& document, bool initialised, QWidget* parent) {
  // Callers run the initialiser in the argument list, so it has finished before this body starts
  // and the document, passed by reference, is already filled in.
  if (!initialised) return 0;
  return ShowDocumentWindow(document, DocumentWindow(KindOf(document)), parent);
}

// Either list may be null, and a null one is skipped.
void ClearLists(TBasicObjectList* a, TBasicObjectList* b) {
  if (a) a->Clear();
  if (b) b->Clear();
}

} // namespace

int ShowInMode(TObjectBaseWnd& window, int8_t mode, TBasicDataObject* object, uint32_t objectId, QWidget* parent) {
  // The window's modal run under way keeps its object (ShowModal shows nothing then).
  if (window.InModal()) return mrNone;
  // A named local, so that it lasts through ShowModal and is undone only when this function
  // returns.
  TPopupParent popup(&window, parent);
  // The window gets a bare pointer, so the caller must keep the object alive for the whole modal
  // run. Object and id are set before the mode and the showing, which can then rely on them.
  window.ExternalObject = object;
  window.ObjectId = static_cast<int32_t>(objectId);
  window.SetEditMode(mode);
  return window.ShowModal();
}

TObjectBaseWnd* DocumentWindow(TDocumentKind kind) { return tvx::kit::AppServices().DocumentWindow(kind); }

std::string DocumentTypeName(TDocumentKind kind) {
  if (!IsDocumentKind(kind)) return {};
  // The kind check above keeps the index inside the table of 23 keys.
  return GTL_LngStr("DBALIASES", kKindKeys[DocumentKindIndex(kind)]);
}

std::string DocumentKindName(TDocumentKind kind) {
  if (!IsDocumentKind(kind)) return {};
  // The same key is looked up in a second section, and the type name serves where that section has
  // no text.
  std::string name = GTL_LngStr("DOCUMENTKINDNAMES", kKindKeys[DocumentKindIndex(kind)]);
  return name.empty() ? DocumentTypeName(kind) : name;
}

std::string DocumentJobTitle(TDocumentKind kind, const std::string& number) {
  std::string title = DocumentKindName(kind);
  // The space goes in only between two non-empty parts: "Receipt" and "7" give "Receipt 7", an
  // unnamed kind gives "7", and a missing number leaves the name alone.
  if (!number.empty()) title += (title.empty() ? "" : " ") + number;
  return title;
}

std::string DocumentJobTitle(const TBasicDocument* document) {
  if (!document || !document->Data()) return {};
  return DocumentJobTitle(DocumentKindOf(document->Data()->DocumentType.Value()), document->Data()->SerialNo.Value());
}

bool PrintDocumentJob(tvx::kit::IDocumentPrinting& printing, const std::vector<std::string>& markup,
                      const tvx::print::TDocumentPrintJob& job) {
  // The title is built from the job's kind and number, while the file name is passed on
  // separately.
  return printing.PrintJob(markup, job.FileName, DocumentJobTitle(job.Kind, job.Number), job.Sets);
}

uint32_t ShowDocumentWindow(TBasicDocument& document, TObjectBaseWnd* window, QWidget* parent) {
  return ShowStored(document, window, parent);
}

// --- invoices

uint32_t NewInvoiceDocument(TDocumentKind& kind, bool duplicate, const TCustomer* customer,
                            const TProductList* products, QWidget* parent) {
  // The kind is both input and output; on this and the other early returns it keeps the caller's
  // value.
  if (!IsInvoiceKind(kind)) return 0;
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  if (!invoice || !invoice->Data()) return 0;
  // Type and duplicate flag are written before the defaults are applied, so they are already in
  // place for that step.
  invoice->Data()->DocumentType.SetValue(ToNumber(kind));
  invoice->Data()->Duplicate.SetValue(duplicate);
  ApplyInvoiceDefaults(*invoice, TodayDate());
  // A daily report takes no customer, and below a correcting note takes no product lines, even
  // when the caller passes them.
  if (kind != dkDailyReport) CopyCustomerToDocument(*invoice, customer, DocumentKindHasReceiverAndPayer(kind));
  if (kind != dkCrtNote) AddInvoiceLines(*invoice, products);
  TObjectBaseWnd* window = DocumentWindow(kind);
  if (!window) return 0;
  // The modal result is not used; the id returned is the one the invoice holds once the window has
  // closed.
  ShowInMode(*window, emExternalObject, invoice, 0, parent);
  // Read back from the invoice, because its kind may have changed while the window was open.
  kind = KindOf(*invoice);
  return invoice->Id();
}

uint32_t CloneInvoice(const TBasicInvoice& source, TDocumentKind& kind, bool duplicate, bool withSlips,
                      QWidget* parent) {
  const TDocumentKind sourceKind = KindOf(source);
  if (!IsInvoiceKind(sourceKind)) return 0;
  const bool autonumbered = Settings().SeqNoMode() == 2;
  // Copied slips need fresh numbers, which RenumberSlips draws automatically, so any mode but 2 is
  // refused before an object is created.
  if (withSlips && !autonumbered) {
    ErrorMsg(GTL_LngStr("INVOICESLISTWND", "CloningSlipsAutonumber"));
    return 0;
  }
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(source.ObjectType(), /*withoutParts=*/false);
  auto* copy = dynamic_cast<TBasicInvoice*>(made.get());
  if (!copy || !copy->Data() || !copy->InvoiceData()) return 0;
  copy->AssignAsNew(source, /*onlyChanged=*/false);
  // The payments recorded for the source do not carry over to the copy, whether it is a duplicate
  // or a new invoice.
  if (copy->Payments()) copy->Payments()->Clear();
  TBasicDocumentData& data = *copy->Data();
  TBasicInvoiceData& part = *copy->InvoiceData();
  const TDateTime now = NowDateTime();
  // A duplicate keeps the source's number and issue date and gets only its own duplicate date. A
  // new invoice loses the number and the link to an order, and its dates become the current time.
  if (duplicate) {
    data.DuplicateDate.SetValue(now);
    data.Duplicate.SetValue(true);
    part.StorePaymentInformation.SetValue(false);
  } else {
    data.SerialNo.SetValue("");
    data.DateOfIssue.SetValue(now);
    part.VatDate.SetValue(now);
    data.DuplicateDate.SetValue(now);
    part.OrderId.SetValue(0);
    part.OrderMode.SetValue(0);
    // The cast gives null for invoice classes that are not sale documents; those have no payment
    // term or sale date to renew here, and their source fields stay as copied.
    if (auto* sale = dynamic_cast<TSaleDocument*>(copy)) {
      if (sale->PaymentTerms()) sale->PaymentTerms()->Date.SetValue(now);
      if (sale->SaleData()) sale->SaleData()->DateOfSale.SetValue(now);
      part.SourceId.SetValue(0);
      part.SourceKind.SetValue(0);
      part.DispatchAccepted.SetValue(false);
    }
  }
  // A copy whose lines make totals that cannot be held is no document.
  if (!tvx::docshared::LinesHeldOrRefused(*copy, tvx::kit::DefaultPrompter())) return 0;
  // This must follow the check of the totals, because RenumberSlips draws numbers and stores the
  // copy. Without slips the lists are emptied and the copy stays unstored until the window saves
  // it.
  if (!withSlips) {
    ClearLists(copy->CashSlips(), copy->TransferForms());
  } else if (!RenumberSlips(*copy)) {
    return 0;
  }
  TObjectBaseWnd* window = DocumentWindow(sourceKind);
  // With no window to show, the id still tells the caller about a copy that RenumberSlips has
  // stored.
  if (!window) return copy->Id();
  // A copy already stored is opened by its id as the window's own object, and its id is returned
  // however the window is closed. Otherwise the object itself is handed over as an external one.
  if (copy->Id() != 0) {
    ShowInMode(*window, emOwnObject, nullptr, copy->Id(), parent);
    kind = KindOf(*copy);
    return copy->Id();
  }
  ShowInMode(*window, emExternalObject, copy, 0, parent);
  kind = KindOf(*copy);
  return copy->Id();
}

uint32_t CloneInvoiceById(TObjectType objectType, uint32_t id, TDocumentKind& kind, bool duplicate, bool withSlips,
                          QWidget* parent) {
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(objectType, /*withoutParts=*/false);
  auto* source = dynamic_cast<TBasicInvoice*>(made.get());
  // An object type that is not an invoice ends here, before anything is loaded.
  if (!source) return 0;
  source->SetId(id);
  LoadObject(*source);
  return CloneInvoice(*source, kind, duplicate, withSlips, parent);
}

uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool deriveOption, QWidget* parent) {
  // The window is looked up first, so without one no invoice is loaded and no question is asked.
  TObjectBaseWnd* window = DocumentWindow(dkCrtInvoice);
  if (!window) return 0;
  TRegularInvoice invoice;
  invoice.SetId(invoiceId);
  LoadObject(invoice);
  if (!tvx::docshared::LinesHeldOrRefused(invoice, tvx::kit::DefaultPrompter())) return 0;
  TCrtInvoice correcting;
  // Each pair gets the placeholder title the grid gives a new pair, for the user to replace.
  invoice.FillCorrectingInvoice(correcting, deriveOption, GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle"));
  ShowInMode(*window, emExternalObject, &correcting, 0, parent);
  return static_cast<uint32_t>(window->ObjectId);
}

// --- recurring invoices

uint32_t CloneInvoiceCycle(const TInvoiceCycle& source, QWidget* parent) {
  TInvoiceCycle copy;
  copy.AssignValues(source, /*onlyChanged=*/false);
  // The description is the one value not taken over from the source; the copy opens with it blank.
  copy.Description.SetValue("");
  // A cycle is found by its own constant, not by KindOf as the documents are.
  return ShowStored(copy, DocumentWindow(tvx::kit::kInvoiceCycleWindow), parent);
}

uint32_t CloneInvoiceCycleById(uint32_t id, QWidget* parent) {
  TInvoiceCycle source;
  source.SetId(id);
  LoadObject(source);
  return CloneInvoiceCycle(source, parent);
}

// --- reminders, interest notes, accounting notes

uint32_t NewInterestNote(const TCustomer* customer, QWidget* parent) {
  TInterestNote note;
  // The type has to be set before ShowNew, which picks the window by the document's kind.
  note.Data()->DocumentType.SetValue(ToNumber(dkInterestNote));
  return ShowNew(note, InitInterestNote(note, customer), parent);
}

uint32_t NewAccountingNote(const TCustomer* customer, QWidget* parent) {
  TAccountingNote note;
  note.Data()->DocumentType.SetValue(ToNumber(dkAccountingNote));
  return ShowNew(note, InitAccountingNote(note, customer), parent);
}

uint32_t NewReminder(TDocumentKind kind, const TCustomer* customer, const TBasicInvoice* overdue, QWidget* parent) {
  TReminder reminder;
  // The class serves more than one kind, so the type comes from the caller and decides which
  // window ShowNew opens.
  reminder.Data()->DocumentType.SetValue(ToNumber(kind));
  return ShowNew(reminder, InitReminder(reminder, customer, overdue), parent);
}

uint32_t CloneReminder(const TReminder& source, TDocumentKind& kind, QWidget* parent) {
  std::unique_ptr<TBasicDocument> copy = RenumberedCopy(source);
  if (!copy) return 0;
  TObjectBaseWnd* window = DocumentWindow(KindOf(*copy));
  if (!window) return 0;
  // Unlike CloneShown, this hands the copy over as emExternalObject and takes the id from the
  // window. The caller's kind is updated only after OK.
  if (ShowInMode(*window, emExternalObject, copy.get(), 0, parent) != mrOk) return 0;
  kind = KindOf(*copy);
  return static_cast<uint32_t>(window->ObjectId);
}

uint32_t CloneReminderById(uint32_t id, TDocumentKind& kind, QWidget* parent) {
  // The lambda captures kind by reference, which works because WithLoaded calls it before
  // returning; the caller's variable is thus updated directly.
  return WithLoaded<TReminder>(id, [&](const TReminder& source) { return CloneReminder(source, kind, parent); });
}

uint32_t CloneInterestNote(const TInterestNote& source, QWidget* parent) { return CloneShown(source, parent); }

uint32_t CloneInterestNoteById(uint32_t id, QWidget* parent) {
  return WithLoaded<TInterestNote>(id, [&](const TInterestNote& source) { return CloneInterestNote(source, parent); });
}

uint32_t CloneAccountingNote(const TAccountingNote& source, QWidget* parent) { return CloneShown(source, parent); }

uint32_t CloneAccountingNoteById(uint32_t id, QWidget* parent) {
  return WithLoaded<TAccountingNote>(
      id, [&](const TAccountingNote& source) { return CloneAccountingNote(source, parent); });
}

// --- goods notes

uint32_t NewGoodsDispatchedNote(TDocumentKind kind, const TCustomer* customer, const TProductList* products,
                                QWidget* parent) {
  TGoodsDispatchedNote note;
  // The caller's kind is stored before the initialiser runs and later selects the window, as with
  // the received notes below.
  note.Data()->DocumentType.SetValue(ToNumber(kind));
  return ShowNew(note, InitGoodsDispatchedNote(note, customer, products), parent);
}

uint32_t NewGoodsReceivedNote(TDocumentKind kind, const TCustomer* customer, const TProductList* products,
                              QWidget* parent) {
  TGoodsReceivedNote note;
  note.Data()->DocumentType.SetValue(ToNumber(kind));
  return ShowNew(note, InitGoodsReceivedNote(note, customer, products), parent);
}

// --- fiscal receipts

uint32_t NewFiscalReceipt(const TBasicDocument* source, const TProductList* products, QWidget* parent) {
  TFiscalReceipt receipt;
  receipt.Data()->DocumentType.SetValue(ToNumber(dkFiscalReceipt));
  return ShowNew(receipt, InitFiscalReceipt(receipt, source, products), parent);
}

uint32_t CloneFiscalReceipt(const TFiscalReceipt& source, QWidget* parent) {
  // Copied here and not through RenumberedCopy, because a receipt also has a sale date, printing
  // details and links to reset.
  TFiscalReceipt copy;
  copy.AssignAsNew(source, /*onlyChanged=*/false);
  const TDateTime now = NowDateTime();
  if (copy.Data()) copy.Data()->DateOfIssue.SetValue(now);
  if (copy.SaleData()) copy.SaleData()->DateOfSale.SetValue(now);
  // These fields describe the printing of the source and the document it was made from. Left as
  // copied, they would show the new receipt as printed already and tied to that document.
  if (TFiscalReceiptData* data = copy.ReceiptData()) {
    data->Time.SetValue(EmptyDateTime);
    data->OrdinalNumber.SetValue(0);
    data->Printed.SetValue(false);
    data->DocumentId.SetValue(0);
    data->DocumentType.SetValue(0);
  }
  if (TBasicInvoiceData* part = copy.InvoiceData()) {
    // The dispatch flag and the links to a source and an order are reset for the same reason: they
    // concern the original sale.
    part->DispatchAccepted.SetValue(false);
    part->SourceId.SetValue(0);
    part->SourceKind.SetValue(0);
    part->OrderId.SetValue(0);
    part->OrderMode.SetValue(0);
  }
  // Checked before the window opens, since OK there stores the receipt.
  if (!tvx::docshared::LinesHeldOrRefused(copy, tvx::kit::DefaultPrompter())) return 0;
  return ShowStored(copy, DocumentWindow(dkFiscalReceipt), parent);
}

uint32_t CloneFiscalReceiptById(uint32_t id, QWidget* parent) {
  return WithLoaded<TFiscalReceipt>(id,
                                    [&](const TFiscalReceipt& source) { return CloneFiscalReceipt(source, parent); });
}

} // namespace tvx::factory
