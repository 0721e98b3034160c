// Cash slips and transfer forms: the settings' defaults, new and cloned ones in their windows, and
// printing those marked to print with their parent.
#include "features/documents/windows/payment_document_factory.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/docrules/payment_defaults.h"
#include "core/markup/generator_helpers.h"
#include "core/network/client.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "features/documents/windows/document_factory.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <memory>
#include <optional>

using namespace Qmdataspace;
using tvx::rules::FillPaymentDocumentDefaults;

namespace tvx::factory {

namespace {

// Creates or copies a payment document in memory, shows it modally in the window registered for
// its kind and returns the object id that window holds after OK; separately, it prints an
// invoice's slips and transfer forms. The new and the clone path both end in ShowPaymentDocument,
// and cloning by id tries to reach the document through its parent before loading it alone. The
// printing functions create one TWithParentRun per call and hand it to PrintMarked, so the paper
// check and the stop after a failure cover all the lists of that call.
bool Print(const std::vector<std::string>& markup, const TPrintOptions& options) {
  // A provided port gets the markup alone: the title and the set count in the options reach only
  // PrintDocument.
  const TMarkupPrinter* printer = tvx::Ports().Find(kPaymentDocumentPrinterPort);
  if (printer && *printer) return (*printer)(markup);
  return PrintDocument(markup, /*showProgress=*/false, options);
}

// One run of the slips printed with their parent: the sheet checked once before the first, a
// failed print told once and the rest left.
class TWithParentRun {
public:
  bool Go(const std::vector<std::string>& markup, const TPrintOptions& options) {
    if (FStopped) return false;
    // The check waits for the first item that really goes to print, so an invoice with nothing to
    // print brings up no paper message.
    if (!FSheetChecked) {
      FSheetChecked = true;
      if (!CheckSlipPaperSize()) return Stop();
    }
    if (Print(markup, options)) return true;
    // A job no printer took names the printer and offers the printer dialog.
    if (LastPrintNotTaken())
      tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false);
    else
      ErrorMsg(GTL_LngStrW("OBJECTBASEWND", "ErrorNotPrinted", LastPrintError()));
    return Stop();
  }

private:
  bool Stop() {
    FStopped = true;
    return false;
  }
  bool FSheetChecked = false;
  bool FStopped = false;
};

// Shows the payment document in its kind's window as an object from outside; the modal result.
int ShowPaymentDocument(TPaymentDocument& document, QWidget* parent, TObjectBaseWnd*& window) {
  // The window goes back to the caller, which reads the new object id from it. A kind without a
  // window answers mrCancel, so callers treat it as a cancel.
  window = DocumentWindow(KindOf(document));
  if (!window) return mrCancel;
  return ShowInMode(*window, emExternalObject, &document, 0, parent);
}

// Prints the list's items in list order; `kind` narrows a list that mixes kinds, and dkNone takes
// them all.
template <class List>
void PrintMarked(const List* list, TDocumentKind kind, TWithParentRun& run) {
  if (!list) return;
  for (uint32_t i = 0; i < list->Count(); ++i) {
    const auto* item = list->Item(i);
    // Deleted items stay in the list with a flag, so they have to be passed over here.
    if (!item || item->Deleted() || !item->Data()) continue;
    if (kind != dkNone && DocumentKindOf(item->Data()->DocumentType.Value()) != kind) continue;
    // An incomplete document is skipped silently and does not stop the run.
    if (!item->Data()->PrintWithParent.Value() || item->MissingParts() != 0) continue;
    // A cash slip makes the printer dialog's copies as copies; a job is named by kind and number.
    std::vector<std::string> markup;
    const unsigned sets = tvx::notes::MakePrintedPaymentDocumentMarkup(*item, Settings().InvoiceTemplate(),
                                                                       std::nullopt, PrinterCopies(), markup);
    // Returning leaves only this list. A later PrintMarked with the same run is held back by
    // FStopped, since Go then refuses at once.
    if (!run.Go(markup, {{}, DocumentJobTitle(item), sets})) return;
  }
}

} // namespace

uint32_t NewPaymentDocument(TDocumentKind& kind, const TCustomer* customer, QWidget* parent) {
  std::unique_ptr<TPaymentDocument> document;
  if (kind == dkRemittanceForm)
    document = std::make_unique<TRemittanceForm>();
  else if (kind == dkCashInSlip || kind == dkCashOutSlip)
    document = std::make_unique<TPaymentReceipt>();
  else
    return 0;
  // Both slip kinds share TPaymentReceipt, so the kind must be stored before the next call, which
  // is given no kind of its own, and before KindOf chooses the window.
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  FillPaymentDocumentDefaults(*document, customer, false, Currency());
  TObjectBaseWnd* window = nullptr;
  const int result = ShowPaymentDocument(*document, parent, window);
  // Written after a cancel too, unlike in ClonePaymentDocument.
  kind = KindOf(*document);
  return result == mrOk && window ? static_cast<uint32_t>(window->ObjectId) : 0;
}

uint32_t ClonePaymentDocument(const TPaymentDocument& source, TDocumentKind& kind, QWidget* parent) {
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(source.ObjectType(), /*withoutParts=*/false);
  auto* copy = dynamic_cast<TPaymentDocument*>(made.get());
  if (!copy || !copy->Data() || !copy->PaymentData()) return 0;
  copy->AssignAsNew(source, /*onlyChanged=*/false);
  if (auto* slip = dynamic_cast<TPaymentReceipt*>(copy)) slip->InvoiceData.SetValue(0);
  if (auto* form = dynamic_cast<TRemittanceForm*>(copy)) form->InvoiceData.SetValue(0);
  copy->Data()->SerialNo.SetValue("");
  copy->Data()->DateOfIssue.SetValue(KitNow());
  // The copy has no parent to take these values from, so the flags go off and the copied texts and
  // amount count as its own.
  copy->PaymentData()->RemitterFromParent.SetValue(false);
  copy->PaymentData()->RecipientFromParent.SetValue(false);
  copy->PaymentData()->AmountFromParent.SetValue(false);
  TObjectBaseWnd* window = nullptr;
  if (ShowPaymentDocument(*copy, parent, window) != mrOk || !window) return 0;
  kind = KindOf(*copy);
  return static_cast<uint32_t>(window->ObjectId);
}

uint32_t ClonePaymentDocumentById(TObjectType objectType, uint32_t id, uint32_t parentLink, TDocumentKind& kind,
                                  QWidget* parent) {
  // The parent is found by the link (its invoice data id), never by the document's own id.
  const std::optional<Network::TObjectRef> parentDocument =
      parentLink != 0 ? Network::Client().PaymentDocumentParent(parentLink) : std::nullopt;
  // Any miss on this route (no parent, a parent that is no invoice, an id not in its list) falls
  // through to loading the document alone.
  if (parentDocument) {
    std::unique_ptr<TBasicDataObject> made = CreateDataObject(parentDocument->ObjectType, false);
    if (auto* invoice = dynamic_cast<TBasicInvoice*>(made.get())) {
      invoice->SetId(parentDocument->Id);
      LoadObject(*invoice);
      TPaymentDocument* found = nullptr;
      if (objectType == otPaymentReceipt && invoice->CashSlips()) found = invoice->CashSlips()->ItemById(id);
      if (objectType == otRemittanceForm && invoice->TransferForms()) found = invoice->TransferForms()->ItemById(id);
      if (found) {
        // The values taken from the parent are stored while the invoice is still loaded, because
        // the clone drops the link. `found` belongs to that invoice, so `made` must live until the
        // clone returns.
        found->StoreDerivedValues();
        return ClonePaymentDocument(*found, kind, parent);
      }
    }
  }
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(objectType, /*withoutParts=*/false);
  auto* document = dynamic_cast<TPaymentDocument*>(made.get());
  if (!document) return 0;
  document->SetId(id);
  LoadObject(*document);
  return ClonePaymentDocument(*document, kind, parent);
}

void PrintKpSlipsWithParent(const TBasicInvoice& document) {
  TWithParentRun run;
  PrintMarked(document.CashSlips(), dkCashInSlip, run);
}

void PrintKwSlipsWithParent(const TBasicInvoice& document) {
  TWithParentRun run;
  PrintMarked(document.CashSlips(), dkCashOutSlip, run);
}

void PrintTransferFormsWithParent(const TBasicInvoice& document) {
  TWithParentRun run;
  PrintMarked(document.TransferForms(), dkNone, run);
}

void PrintPaymentDocumentsWithParent(const TBasicInvoice& document) {
  TWithParentRun run;
  // Two passes over the same list put KP before KW whatever order they were added in, and the
  // shared run means a failed slip also keeps the transfer forms from printing.
  PrintMarked(document.CashSlips(), dkCashInSlip, run);
  PrintMarked(document.CashSlips(), dkCashOutSlip, run);
  PrintMarked(document.TransferForms(), dkNone, run);
}

} // namespace tvx::factory
