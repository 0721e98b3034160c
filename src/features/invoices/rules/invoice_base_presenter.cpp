// The shared rules of the invoice-family windows: warnings, the save sequence, caption, duplicate,
// outputs, slip hooks and checks, and the stock commands.
#include "features/invoices/rules/invoice_base_presenter.h"

#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/message_templates.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/currency.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/number_clash.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/document_window_rules.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace tvx::invoicebase {

using namespace Qmdataspace;
using tvx::IPrompter;
using tvx::docshared::DocumentService;
using tvx::docshared::IDocumentService;

namespace {

// Runs the commands of an invoice window on the document the editor hands out, asking the user
// through the prompter and storing through the document service. SaveObject is the centre:
// printing, the slip hook and the stock commands go through it, and a false from it stops them.
// The stock commands then write single columns of the invoice part and take them back in memory
// when a later step throws. State kept between calls, such as the stored image and the values the
// user let stand, spares needless saves and repeated questions until Reset clears it.
constexpr uint32_t kEuroCurrencyId = 11;
constexpr uint32_t kAutoNumbering = 2;  // the settings' numbering mode that numbers documents itself
constexpr uint32_t kLimitedHistory = 2; // the inventory history mode that keeps a number of events
// The limits are given in hundredths: 45000 is 450.00 and 10000 is 100.00.
const Currency kSimplifiedPlnLimit = Currency::FromCents(45000);
const Currency kSimplifiedEuroLimit = Currency::FromCents(10000);

IDocumentService& Service() { return DocumentService(); }

// The entries a step appended after `from` are taken out again.
void TruncateList(TBasicObjectList* list, uint32_t from) {
  // Without a list nothing can have been appended. Otherwise the last entry goes until `from` are
  // left: with `from` 2 and a count of 4, entries 3 and 2 are deleted and the first two keep their
  // places.
  if (!list) return;
  while (list->Count() > from) list->Delete(list->Count() - 1);
}

// A missing list counts as 0, so if a step creates the list, truncating to that count empties it.
uint32_t CountOf(const TBasicObjectList* list) { return list ? list->Count() : 0; }

} // namespace

TInvoiceBasePresenter::TInvoiceBasePresenter(IInvoiceEditor& editor, IPrompter& prompter)
    : FEditor(editor), FPrompter(&prompter) {}

// Drops what was learned about one document, so that an answer given for it does not silence a
// question about the next. ManualGoodsNote is left as it is.
void TInvoiceBasePresenter::Reset() {
  Stored = false;
  FStoredImage.Forget();
  FOtherKindTold.clear();
  PaymentsEdited = false;
  FOutputAction = false;
  FRateAge.Reset();
  FLetStand.clear();
}

void TInvoiceBasePresenter::StoredDocumentLoaded() {
  // The document was saved with its party's numbers as they are.
  const TBasicInvoice* document = FEditor.GetDocument();
  // An id of 0 marks a document that is not stored yet, so no earlier save has accepted its
  // numbers.
  if (!document || document->Id() == 0 || !document->Purchaser()) return;
  for (const std::string& value : {document->Purchaser()->Nip.Value(), document->Purchaser()->Pesel.Value()})
    if (!value.empty()) FLetStand.insert(value);
}

// --- the rule of warnings

bool TInvoiceBasePresenter::ConfirmOrFail(bool condition, const std::string& section, const std::string& prompt,
                                          const std::string& error) {
  // The condition states the trouble, so false means there is nothing to ask. During an output the
  // doubt becomes an error and stops the action; otherwise the user decides.
  if (!condition) return true;
  if (FOutputAction) {
    FPrompter->Error(section, error);
    return false;
  }
  return FPrompter->Ask(section, prompt);
}

// A value the user let stand is not questioned again at a print, which saves the document first:
// the question belongs where the party's data are typed and saved, where it is asked every time.
bool TInvoiceBasePresenter::LetStand(const std::string& value, const std::string& section, const std::string& prompt) {
  if (FOutputAction && FLetStand.count(value) != 0) return true;
  if (!FPrompter->Ask(section, prompt)) return false;
  // Remembered only after a yes, so a refused value is asked about again.
  FLetStand.insert(value);
  return true;
}

bool TInvoiceBasePresenter::ConfirmInvalidNip(const std::string& nip, const std::string& section,
                                              const std::string& prompt) {
  // An empty number is not an invalid one and passes without a question.
  if (nip.empty() || IsValidTaxId(nip)) return true;
  return LetStand(nip, section, prompt);
}

bool TInvoiceBasePresenter::ConfirmInvalidPesel(const std::string& pesel, const std::string& section,
                                                const std::string& prompt) {
  if (pesel.empty() || IsValidPesel(pesel)) return true;
  return LetStand(pesel, section, prompt);
}

// --- the save sequence

bool TInvoiceBasePresenter::SaveObject() {
  // The checks come first and return false before anything is written; then the document is
  // stored, and the follow-up work runs last. True means that the document is in the store. An
  // exception from the service passes through to the caller.
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || !document->Data()) return false;
  if (!FEditor.ValidateObject(/*check=*/true)) return false;
  if (!CheckSlipDuplication()) return false;
  // A question in every mode, as the tax id's: the user may go on with an output too.
  if (!FRateAge.Confirm(*document, *FPrompter)) return false;

  IDocumentService& service = Service();
  bool replace = false;
  // A document marked as a duplicate skips the clash test altogether, so `replace` stays false for
  // it.
  if (!document->Data()->Duplicate.Value()) {
    switch (tvx::rules::NumberClashOf(*document)) {
    case tvx::rules::TNumberClash::None: break;
    case tvx::rules::TNumberClash::SameKind:
      // Replacing another document is never done on the way to an output.
      if (FOutputAction) {
        FPrompter->Error(kInvoiceBaseSection, "ReplaceRefusedWarn", {document->Data()->SerialNo.Value()});
        return false;
      }
      if (!FPrompter->Ask(kInvoiceBaseSection, "ReplacePrompt", {document->Data()->SerialNo.Value()},
                          /*defaultNo=*/true))
        return false;
      // Only noted here. The other document is deleted after this one is stored, so a failed store
      // leaves the old one in place.
      replace = true;
      break;
    case tvx::rules::TNumberClash::OtherKind:
      // Told once for the number in the window's use: every store after it would say it again.
      if (FOtherKindTold != document->Data()->SerialNo.Value()) {
        // Only the last number told is kept: going from A to B and back to A, with a clash at each
        // save, warns three times.
        FOtherKindTold = document->Data()->SerialNo.Value();
        FPrompter->Warning(kInvoiceBaseSection, "NumberOfOtherKindWarn", {FOtherKindTold});
      }
      break;
    }
  }

  if (document->Id() == 0) {
    // Counted before the automatic steps add their entries, so that a failed insert can be undone:
    // with two payments here and three afterwards, truncating to 2 removes the added one and keeps
    // the user's.
    const uint32_t forms = CountOf(document->TransferForms());
    const uint32_t payments = CountOf(document->Payments());
    const uint32_t slips = CountOf(document->CashSlips());
    service.AutoCreateTransferForm(*document);
    // Once the user has edited the payments, they are not marked automatically.
    if (!PaymentsEdited) service.AutoMarkPaid(*document);
    service.AutoCreatePaymentReceipt(*document);
    try {
      service.Insert(*document);
    } catch (...) {
      TruncateList(document->TransferForms(), forms);
      TruncateList(document->Payments(), payments);
      TruncateList(document->CashSlips(), slips);
      // A leftover id would send the next save into the update branch for a document whose insert
      // failed.
      document->SetId(0);
      throw;
    }
  } else {
    TSmartColsRange columns = document->GetChangedColumns();
    columns.Include(0);
    document->SetChangedColumns(columns);
    service.Update(*document);
  }
  Stored = true;
  // Taken right after the store, so that NothingToStore compares later edits with what was
  // written.
  FStoredImage.Keep(document);
  FEditor.DocumentStored(document->Id());

  if (replace) Network::Client().DeleteOtherDocumentsWithNumber(*document);
  FEditor.AutoSaveDictionaries();
  service.SaveDataFile(/*silent=*/false);
  return true;
}

// The number is added only once the document has an id, so a new document shows its type alone
// even if a number is already filled in.
std::string TInvoiceBasePresenter::Caption() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || !document->Data()) return {};
  const TBasicDocumentData& data = *document->Data();
  const TDocumentKind kind = DocumentKindOf(data.DocumentType.Value());
  // The lists name a daily report by its abbreviation ("DZS"); its window says what it is.
  std::string caption = kind == dkDailyReport
                            ? tvx::PromptText(tvx::invoicewindows::kDailyReportSection, "DailyReportWnd", {})
                            : Service().DocumentTypeName(kind);
  if (document->Id() != 0) caption += " " + data.SerialNo.Value();
  if (data.Duplicate.Value()) caption += " (" + tvx::PromptText(kInvoiceBaseSection, "Duplicate", {}) + ")";
  return caption;
}

// Turns the open document into a duplicate of a stored one. The source is loaded into a temporary
// object owned by this function, so the open document stays untouched if loading throws. A kind
// whose object type differs from the window's document is refused with false.
bool TInvoiceBasePresenter::LoadDocument(TDocumentKind kind, uint32_t id) {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || DocumentKindToObjectType(kind) != document->ObjectType()) return false;
  std::unique_ptr<TBasicDataObject> source = CreateDataObject(document->ObjectType(), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(source.get());
  if (!invoice) return false;
  Service().Load(*invoice, id, /*forEditing=*/false);
  document->MakeDuplicateOf(*invoice);
  FEditor.LoadControls(/*first=*/false);
  return true;
}

// --- checks

bool TInvoiceBasePresenter::CheckSlipDuplication() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || !document->Data()) return true;
  const std::string number = document->Data()->SerialNo.Value();
  if (number.empty()) return true;
  const TPaymentReceiptsList* slips = document->CashSlips();
  if (!slips) return true;
  // Both numbers are lowered before they are compared, so "KP/1a" and "KP/1A" count as the same.
  const std::string own = LowerCaseLocale(number);
  // Slips marked as deleted are passed over, so their numbers do not block the invoice.
  for (uint32_t i = 0; i < slips->CountNotDeleted(); ++i) {
    const auto* slip = dynamic_cast<const TBasicDocument*>(slips->NotDeletedItemAt(i));
    if (!slip || !slip->Data() || LowerCaseLocale(slip->Data()->SerialNo.Value()) != own) continue;
    // The slip is named, and where it is renumbered: the invoice's own number may be the one to keep.
    FPrompter->Error(kInvoicesListSection, "ErrorSlipDuplication",
                     {slip->Data()->SerialNo.Value(), tvx::MainMenuPlace({"MMInvoices", "ASlipList"})});
    return false;
  }
  return true;
}

bool TInvoiceBasePresenter::CheckSimplifiedInvoice() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || !document->Data() || !document->InvoiceData() || !document->InvoiceData()->Simplified.Value())
    return true;
  // Only two currencies have a limit. Any other is questioned here, and after a yes it passes,
  // because `over` stays false for it.
  const uint32_t currency = document->Data()->BaseCurrency.Value();
  if (currency != kHomeCurrencyId && currency != kEuroCurrencyId &&
      !FPrompter->Ask(kInvoiceBaseSection, "InvalidSimplifiedCurrencyPrompt"))
    return false;
  // The absolute value holds a negative total to the same limit: -500.00 in the home currency is
  // over 450.00, while exactly 450.00 is not.
  const Currency gross = AbsCurrency(document->GrossValue());
  const bool over = (currency == kHomeCurrencyId && gross > kSimplifiedPlnLimit) ||
                    (currency == kEuroCurrencyId && gross > kSimplifiedEuroLimit);
  if (!over) return true;
  return FPrompter->Ask(kInvoiceBaseSection, "InvalidSimplifiedValuePrompt");
}

// --- outputs

void TInvoiceBasePresenter::PrintDocument() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document) return;
  // The result is ignored on purpose: if there is something to store, SaveObject validates again
  // with the check on and can stop the print.
  FEditor.ValidateObject(/*check=*/false);
  IInvoiceOutput& output = InvoiceOutput();
  if (!output.CheckPaperSize()) return;
  TOutputScope scope(*this);
  // An unchanged document goes straight to the printer, without the questions of a save and
  // without the notice that it was stored.
  if (!NothingToStore()) {
    if (!SaveObject()) return;
    TellStoredForOutput(/*print=*/true);
  }
  const TBasicDocumentData& data = *document->Data();
  const TDocumentKind kind = DocumentKindOf(data.DocumentType.Value());
  // The copies the printer dialog asks for are made as copies: one original whatever it says.
  const TPrintedCopies printed = PrintedCopies(kind, FEditor.Copies(), output.PrinterCopies());
  TMarkup markup;
  if (!output.MakeMarkup(*document, printed.Copies, nullptr, markup)) return;
  // The copies are already laid out in the markup; the job gets only the number of sets. A false
  // here also keeps the payment documents from being printed without their parent.
  if (!output.PrintJob(markup, {Service().DocumentFileName(*document), kind, data.SerialNo.Value(), printed.Sets}))
    return;
  Stored = true;
  output.PrintPaymentDocumentsWithParent(*document);
}

void TInvoiceBasePresenter::TellStoredForOutput(bool print) {
  FPrompter->Information("OBJECTBASEWND", print ? "DocumentSavedBeforePrint" : "DocumentSavedBeforePdf");
}

void TInvoiceBasePresenter::KeepStoredImage() { FStoredImage.Keep(FEditor.GetDocument()); }

// The answer holds only as long as a new image follows each store, as SaveObject and
// UpdateInvoicePart see to.
bool TInvoiceBasePresenter::NothingToStore() const { return FStoredImage.Unchanged(FEditor.GetDocument()); }

// Shows the document as it stands without storing it. A true from Preview asks for the print, and
// PrintDocument then does the saving and makes its own markup.
void TInvoiceBasePresenter::PreviewDocument() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document) return;
  IInvoiceOutput& output = InvoiceOutput();
  if (!output.CheckPaperSize()) return;
  FEditor.ValidateObject(/*check=*/false);
  TMarkup markup;
  if (!output.MakeMarkup(*document, FEditor.Copies(), nullptr, markup)) return;
  if (output.Preview(markup)) PrintDocument();
}

// --- the payments window's hooks

bool TInvoiceBasePresenter::SaveBeforeSlip() {
  if (!SaveObject()) return false;
  // The save may have added a transfer form, payments or a slip to the document, so the controls
  // are loaded again before the caller goes on.
  FEditor.LoadControls(/*first=*/false);
  return true;
}

bool TInvoiceBasePresenter::ValidateSilently() { return FEditor.ValidateObject(/*check=*/false); }

// --- the stock commands

TStockManagingRecordsListBase* TInvoiceBasePresenter::StockLines() {
  // Null stands both for no document and for lines of a class that does not manage stock; the
  // commands then end quietly.
  TBasicInvoice* document = FEditor.GetDocument();
  return document ? dynamic_cast<TStockManagingRecordsListBase*>(document->Lines()) : nullptr;
}

// The stock is refreshed before the lines are counted. The user has already been told the reason
// for a false, so callers just return.
bool TInvoiceBasePresenter::RefreshStockLines(TStockManagingRecordsListBase& lines) {
  Service().RefreshStock(lines);
  if (lines.CountStockManaged() != 0) return true;
  FPrompter->Information(kStockCommandsSection, "NoStockManagedProducts");
  return false;
}

// Gives the lines only when the stock covers them. On a shortage the grid is redrawn before the
// warning, so the refreshed lines are on view while the user reads it. The caller passes the key
// of the warning, since each command words it differently.
TStockManagingRecordsListBase* TInvoiceBasePresenter::AvailableStockLines(const char* warning) {
  TStockManagingRecordsListBase* lines = StockLines();
  if (!lines || !RefreshStockLines(*lines)) return nullptr;
  if (lines->CheckStockAvailability()) return lines;
  FEditor.RefreshLines();
  FPrompter->Warning(kStockCommandsSection, warning);
  return nullptr;
}

bool TInvoiceBasePresenter::ValidateForCommand() {
  TOutputScope scope(*this);
  return FEditor.ValidateObject(/*check=*/true);
}

// Only asks; the saving itself is left to SaveForCommand. A stored document passes without a
// question. The caller must have made sure that there is a document.
bool TInvoiceBasePresenter::AskSaveNewDocument() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (document->Id() != 0) return true;
  return FPrompter->Ask(kStockCommandsSection, "SaveOnAcceptPrompt");
}

bool TInvoiceBasePresenter::SaveForCommand() {
  TOutputScope scope(*this);
  return SaveObject();
}

// Stores the given columns of the invoice part alone, replacing its range of changed columns. Call
// it only right after the whole document was stored: the image kept at the end would otherwise
// take unsaved edits for stored ones.
void TInvoiceBasePresenter::UpdateInvoicePart(std::initializer_list<uint32_t> columns) {
  TBasicInvoiceData* part = FEditor.GetDocument()->InvoiceData();
  TSmartColsRange changed;
  for (uint32_t column : columns) changed.Include(column);
  part->SetChangedColumns(changed);
  Service().Update(*part);
  // Stored whole a moment before, the document is again what the store holds.
  KeepStoredImage();
}

void TInvoiceBasePresenter::DrawGoodsDispatchedNote() {
  // Only a sale document fills a goods dispatched note.
  auto* document = dynamic_cast<TSaleDocument*>(FEditor.GetDocument());
  if (!document || !document->InvoiceData() || !document->Data()) return;
  TBasicInvoiceData& part = *document->InvoiceData();
  // A linked note or an accepted stock ends the command at once. AcceptStocks makes the same test,
  // so an invoice goes through one of the two commands, and once.
  if (part.SourceId.Value() != 0 || part.DispatchAccepted.Value()) return;
  // Without a manual note nobody types a number, so the note depends on the program numbering it.
  if (Settings().SeqNoMode() != kAutoNumbering && !ManualGoodsNote) {
    FPrompter->Error(kStockCommandsSection, "ErrorDrawGDNNoAutoNumbering");
    return;
  }
  if (!ValidateForCommand()) return;
  if (document->Data()->UndefinedRecipient.Value() && !ManualGoodsNote) {
    FPrompter->Error(kStockCommandsSection, "ErrorDrawGDNNoRecipient");
    return;
  }
  TStockManagingRecordsListBase* lines = AvailableStockLines("ErrorDrawGDNAvailabilityCheckFailed");
  if (!lines) return;
  if (!AskSaveNewDocument()) return;
  if (!SaveForCommand()) return;
  // Asked after the save, so a no here leaves the document stored but draws no note.
  if (!ManualGoodsNote && !FPrompter->Ask(kStockCommandsSection, "DrawGDNPrompt")) return;

  TGoodsDispatchedNote note;
  note.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  document->FillGoodsDispatchedNote(note);
  IDocumentService& service = Service();
  if (ManualGoodsNote) {
    // A 0 from the note's window ends the command before any link is set.
    if (service.ShowGoodsDispatchedNote(note, FEditor.Window()) == 0) return;
  } else {
    note.Data()->SerialNo.SetValue(Network::Client().NextDocumentNumber(
        dkGoodsDispatchedNote, Now(), Network::SettingsNumbering(dkGoodsDispatchedNote)));
    service.Insert(note);
  }
  // The link follows the storing of the note, because the invoice keeps the note's id.
  part.SourceKind.SetValue(ToNumber(dkGoodsDispatchedNote));
  part.SourceId.SetValue(note.Id());
  try {
    // The document was validated and stored a moment ago: the link alone is stored.
    UpdateInvoicePart({BASICINVOICEDATA_SOURCE_ID, BASICINVOICEDATA_SOURCE_KIND});
  } catch (...) {
    // Nothing was linked before, so clearing the fields brings the document in memory back in step
    // with its stored row.
    part.SourceKind.SetValue(0);
    part.SourceId.SetValue(0);
    throw;
  }
  Stored = true;
  service.SaveDataFile(/*silent=*/false);
  FEditor.RefreshLines();
  FEditor.UpdateExtrasActions();
  if (note.Id() != 0 && !ManualGoodsNote) FPrompter->Information(kStockCommandsSection, "GDNIssuedSuccessfully");
}

void TInvoiceBasePresenter::AcceptStocks() {
  TBasicInvoice* document = FEditor.GetDocument();
  if (!document || !document->InvoiceData()) return;
  TBasicInvoiceData& part = *document->InvoiceData();
  if (part.SourceId.Value() != 0 || part.DispatchAccepted.Value()) return;
  if (!ValidateForCommand()) return;
  TStockManagingRecordsListBase* lines = AvailableStockLines("OnAcceptAvailabilityCheckFailed");
  if (!lines) return;
  if (!AskSaveNewDocument()) return;
  // Here the question comes before the save, so a no leaves the document unsaved as well.
  if (!FPrompter->Ask(kStockCommandsSection, "AcceptPrompt")) return;
  if (!SaveForCommand()) return;

  IDocumentService& service = Service();
  // The flag is stored before any stock is released. If this write fails, the flag is cleared in
  // memory and the stock has not been touched.
  part.DispatchAccepted.SetValue(true);
  try {
    UpdateInvoicePart({BASICINVOICEDATA_DISPATCH_ACCEPTED});
  } catch (...) {
    part.DispatchAccepted.SetValue(false);
    throw;
  }
  // The item limit counts only in the limited history mode; in any other mode 0 is passed.
  const uint32_t limit =
      Settings().InventoryHistoryMode() == kLimitedHistory ? Settings().InventoryHistoryItemLimit() : 0;
  try {
    service.ReleaseStock(*lines, limit);
  } catch (...) {
    // By now the flag is in the store too, so clearing it in memory is not enough: a second update
    // writes false and the data file is saved before the exception goes on.
    part.DispatchAccepted.SetValue(false);
    UpdateInvoicePart({BASICINVOICEDATA_DISPATCH_ACCEPTED});
    service.SaveDataFile(/*silent=*/false);
    throw;
  }
  service.SaveDataFile(/*silent=*/false);
  FEditor.UpdateExtrasActions();
  FEditor.RefreshLines();
  FPrompter->Information(kStockCommandsSection, "StocksAcceptedSuccessfully");
}

void TInvoiceBasePresenter::CheckStockAvailability() {
  // The result is ignored, since this command only informs and neither saves the document nor
  // releases stock.
  FEditor.ValidateObject(/*check=*/false);
  TStockManagingRecordsListBase* lines = StockLines();
  if (!lines || !RefreshStockLines(*lines)) return;
  // Kept in a variable so that the grid is refreshed before either message appears.
  const bool fits = lines->CheckStockAvailability();
  FEditor.RefreshLines();
  if (fits)
    FPrompter->Information(kStockCommandsSection, "AvailabilityCheckOk");
  else
    FPrompter->Warning(kStockCommandsSection, "AvailabilityCheckFailed");
}

} // namespace tvx::invoicebase
