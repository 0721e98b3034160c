// The accounting note window.
#include "features/accounting/windows/accounting_note_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/accounting_note.h"
#include "core/data/customer.h"
#include "core/data/payment_terms.h"
#include "core/docrules/auto_payments.h"
#include "core/docrules/number_clash.h"
#include "core/markup/generator_helpers.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "features/accounting/windows/accounting_note_records_frame.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/output_buttons.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::accounting::kNoteSection;

namespace {

constexpr uint8_t kDocumentParty = 0;

// The casts here and in the functions below are unchecked: a converter may be attached only to the
// row whose control has the type it casts to, as NoteForm does.
void LoadNoteNumber(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TSerialNoFrame&>(control);
  // A note is never looked up by its number.
  frame.SetSearchEnabled(false);
  frame.LoadFromDocument(static_cast<TBasicDocument&>(object), dkNone);
}
// The frame has no part in storing beyond giving its text; without a property to receive it,
// nothing is stored.
void StoreNoteNumber(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (property) property->SetAsText(static_cast<TSerialNoFrame&>(control).GetSerialNo());
}
void LoadTerms(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TPaymentTermsFrame&>(control);
  // The frame keeps a pointer to the note's own terms, which is why StoreTerms can write them back
  // without looking at the object it is given.
  frame.PaymentTerms = static_cast<TAccountingNote&>(object).PaymentTerms();
  frame.LoadTerms();
}
void StoreTerms(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  auto& frame = static_cast<TPaymentTermsFrame&>(control);
  // The pointer is null until a note has been loaded; there is nothing to store then.
  if (frame.PaymentTerms) frame.StoreTerms();
}

const TFormConverter kNoteNumberConverter{&LoadNoteNumber, &StoreNoteNumber};
const TFormConverter kTermsConverter{&LoadTerms, &StoreTerms};

using W = TAccountingNoteWnd;
using namespace tvx::docshared;

// The window's table: the note (number, date, advanced options) and its payment terms at the
// left, the issuer and the recipient beside them, the items below.
const std::vector<TFormGroup>& NoteForm() {
  // Built on the first call and shared by all windows of this class; that works because the
  // entries name members of the class, not controls of one window.
  static const std::vector<TFormGroup> groups{
      NamedGroup(Into<&W::GBNote>, "GBNote", TGroupPlace::Top, 4,
                 {NumberRowOf<W>(&kNoteNumberConverter), IssueDateRowOf<W>(), AdvancedRowOf<W>()}),
      IssuerGroupOf<W>(),
      RecipientGroupOf<W>(),
      NamedGroup(Into<&W::GBPayment>, "GBPayment", TGroupPlace::UnderFirst, 0,
                 {{Into<&W::PaymentTermsFrame>, "PaymentTermsFrame", nullptr, nullptr, 0, &kTermsConverter}}),
      NamedGroup(Into<&W::GBRecords>, "GBRecords", TGroupPlace::Body, 1,
                 {{Into<&W::AccountingNoteRecordsFrame>, "AccountingNoteRecordsFrame", nullptr, nullptr}}),
  };
  return groups;
}

// The buttons' row: payments at the left, the outputs, save and cancel at the right; the PDF menu.
void MakeNoteButtons(TAccountingNoteWnd& w) { MakeOutputButtonsOf(w, kNoteSection, {{&w.BPayments, "BPayments"}}); }

} // namespace

TAccountingNoteWnd::TAccountingNoteWnd(QWidget* owner) : TDocumentOutputWnd(owner) {
  SetFormDesign(this, "AccountingNoteWnd");
  ObjectType = otAccountingNote;
  BaseCaption = DesignText(kNoteSection, "AccountingNoteWnd");

  MakeNoteButtons(*this);
  // Build creates the frames and buttons that NoteForm names, so the lines below that use them
  // must stay after it.
  FTable.Build(*this, NoteForm(), ButtonPanel);
  RecipientFrame->SetMode(kDocumentParty);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  // The items grid asks through the window's own prompter, so its questions and the window's go
  // the same way.
  AccountingNoteRecordsFrame->Prompter = &FPrompter;

  // Wraps a button's command so that it runs inside RunShowingError; exceptions that ShowPayments
  // passes on after its clean-up arrive there.
  const auto guarded = [](std::function<void()> command) {
    return [command = std::move(command)] { RunShowingError(command); };
  };
  OnClick(BAdvanced, TCommandKind::Acts, guarded([this] { ShowAdvanced(); }));
  OnClick(BPayments, TCommandKind::Acts, guarded([this] { ShowPayments(); }));
  // The callback marks the window as producing an output, which ValidateObject and SaveObject then
  // take into account.
  ConnectOutputButtons(
      *this, *this, [this] { FOutputMode = true; }, /*asGraphics=*/false);
  SetClientSize(980, 600);
}

TAccountingNoteWnd::~TAccountingNoteWnd() {
  // Qt deletes child widgets only after this destructor's body, so the grid is made to forget the
  // note's records while it still exists.
  if (AccountingNoteRecordsFrame) AccountingNoteRecordsFrame->SetObjectList(nullptr);
}

TAccountingNoteAdvancedWnd& TAccountingNoteWnd::Advanced() {
  return CatalogWindowOrOwn(AdvancedWnd, "TAccountingNoteAdvancedWnd", this);
}

TAccountingNotePaymentsWnd& TAccountingNoteWnd::Payments() {
  return CatalogWindowOrOwn(PaymentsWnd, "TAccountingNotePaymentsWnd", this);
}

void TAccountingNoteWnd::OnShellLoaded() {
  TObjectBaseWndEx::OnShellLoaded();
  // The constructor could use only the design text; once the shell is loaded the caption is read
  // again from the language texts, and UpdateButtons does the same for the remarks button.
  BaseCaption = QString::fromStdString(GTL_LngStr(kNoteSection, "AccountingNoteWnd"));
  AccountingNoteRecordsFrame->UpdateButtons();
}

void TAccountingNoteWnd::ReleaseObject() {
  TDocumentOutputWnd::ReleaseObject();
  FNote = nullptr;
  // The list is detached before Reload, so the grid is rebuilt with no records behind it.
  AccountingNoteRecordsFrame->SetObjectList(nullptr);
  AccountingNoteRecordsFrame->Reload();
}

// Fills the controls from the edited object. A full load also starts a new editing session by
// clearing what was remembered about payments, output and the rate question; a partial one keeps
// all of that.
void TAccountingNoteWnd::LoadControls(bool full) {
  FNote = dynamic_cast<TAccountingNote*>(EditedObject);
  // An object of another type, or a note without data, leaves the controls untouched, and the
  // methods that test FNote then do nothing.
  if (!FNote || !FNote->Data()) return;
  FTable.Load(*FNote);
  AccountingNoteRecordsFrame->SetObjectList(FNote->Records());
  AccountingNoteRecordsFrame->Reload();
  if (full) {
    if (auto* remarks = CatalogWindowAs<TAccountingNoteRemarksWnd>("TAccountingNoteRemarksWnd"))
      remarks->LoadDictionary();
    FPaymentsEdited = false;
    Advanced().ResetControls();
    FOutputMode = false;
    FRateAge.Reset();
  }
}

void TAccountingNoteWnd::IssueDateChanged() {
  if (!FNote || !FNote->Data()) return;
  // floor drops a time of day: 45000.75 is stored as 45000. The note gets the date before the
  // number frame is told, because that frame is handed the note itself.
  FNote->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->DocumentChanged(*FNote, dkNone, tvx::docshared::TSerialNoEvent::IssueDate);
}

// The order matters: the form goes into the note, then the grid's cells into the records, then
// empty rows at the end are dropped when saving, and only then is the result checked. A grid that
// cannot store its cells stops it before the check.
bool TAccountingNoteWnd::ValidateObject(bool saving) {
  if (!FNote || !FNote->Data()) return false;
  FTable.Store(*FNote);
  if (!AccountingNoteRecordsFrame->StoreAllItems(false)) return false;
  // A row added by Tab past the last cell and left empty is no item of the note.
  if (saving) AccountingNoteRecordsFrame->DropEmptyLastRecords();
  tvx::accounting::TNoteCheck check;
  check.Saving = saving;
  check.Output = FOutputMode;
  return tvx::accounting::CheckNote(*FNote, check, FPrompter);
}

// Every refusal comes before the first call to the service, so a false result means that nothing
// was stored.
bool TAccountingNoteWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FNote || !ValidateObject(/*saving=*/true)) return false;
  // A question in every mode, as the tax id's: the user may go on with an output too.
  if (!FRateAge.Confirm(*FNote, FPrompter)) return false;
  // An object the opener stores is only checked here.
  if (EditMode == emExternalObject) return true;
  // The user's answer is taken before the store but carried out after it. Other notes with the
  // number are deleted only once this one is stored, so a store that throws does not cost them.
  const tvx::accounting::TClashAnswer clash = tvx::accounting::ResolveNumberClash(
      tvx::rules::NumberClashOf(*FNote), FNote->Data()->SerialNo.Value(), FOutputMode, FPrompter);
  if (clash == tvx::accounting::TClashAnswer::Refuse) return false;
  // A new note paid by its payment mode gets its payment, unless the user edited the payments.
  if (!FPaymentsEdited) tvx::rules::AutoMarkAccountingNotePaid(*FNote);
  tvx::docshared::IDocumentService& service = tvx::docshared::DocumentService();
  // Id 0 marks a note not stored yet, which is inserted; any other id is updated in place.
  if (FNote->Id() != 0) {
    TSmartColsRange all;
    all.Include(0);
    FNote->SetChangedColumns(all);
    service.Update(*FNote);
  } else {
    service.Insert(*FNote);
  }
  // Read after the store, since a new note still has id 0 before Insert.
  ObjectId = static_cast<int32_t>(FNote->Id());
  if (clash == tvx::accounting::TClashAnswer::Replace) Network::Client().DeleteOtherDocumentsWithNumber(*FNote);
  // The recipient's copy is made before the data file is written, so that this one write can take
  // in both.
  AutoSaveRecipient();
  service.SaveDataFile(/*silent=*/false);
  return true;
}

// Copies the recipient into the customer dictionary if the setting asks for it and the note's
// recipient is not incomplete.
void TAccountingNoteWnd::AutoSaveRecipient() {
  TCustomer* recipient = FNote ? FNote->Purchaser() : nullptr;
  if (!Settings().CustomersAutoSave() || !recipient || (FNote->MissingParts() & mpRecipient)) return;
  std::vector<uint32_t> columns = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP, ACTUALRECIPIENT_USE};
  // A blank e-mail is left out of the columns, so it is not offered as a change to the
  // dictionary's entry.
  if (!TrimAsciiBlanks(recipient->Email.Value()).empty()) columns.push_back(CUSTOMER_EMAIL);
  // The recipient belongs to the note, so its own record of changed columns is kept here and put
  // back at the end. The catch-all below lets that line run after a failure too.
  const TSmartColsRange kept = recipient->GetChangedColumns();
  TSmartColsRange changed;
  for (const uint32_t column : columns) changed.Include(column);
  recipient->SetChangedColumns(changed);
  try {
    tvx::docshared::DocumentService().AutoSaveToDictionary(*recipient, /*add=*/false);
  } catch (...) {
    // The note stays stored; its recipient's dictionary copy is only a convenience.
  }
  recipient->SetChangedColumns(kept);
}

void TAccountingNoteWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (!FNote) return;
  lines = tvx::accounting::NoteMarkup(*FNote, {Advanced().GetHeaders(), 1});
}

unsigned TAccountingNoteWnd::MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) {
  lines.clear();
  // One set is the answer when there is no note; otherwise PrintedNoteMarkup receives this
  // variable by reference and can change it.
  unsigned sets = 1;
  if (FNote) lines = tvx::accounting::PrintedNoteMarkup(*FNote, Advanced().GetHeaders(), printerCopies, sets);
  return sets;
}

// Both arguments are ignored: a printed note is saved first and not reloaded, whatever the caller
// asks.
void TAccountingNoteWnd::PrintDocument(bool /*saveFirst*/, bool /*reload*/) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  // Tested before FOutputMode is set, so a refused paper size does not leave the window in output
  // mode.
  if (!CheckAccountingNotePaperSize()) return;
  FOutputMode = true;
  TObjectBaseWndEx::PrintDocument(/*saveFirst=*/true, /*reload=*/false);
}

void TAccountingNoteWnd::PreviewDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckAccountingNotePaperSize()) return;
  // Set before the base method, because the checks it leads to read the flag. It stays on until a
  // full load or the callback in CloseQuery clears it.
  FOutputMode = true;
  // Unlike printing and mailing, the preview passes on the caller's choice about saving and
  // reloading.
  TObjectBaseWndEx::PreviewDocument(saveFirst, reload);
}

void TAccountingNoteWnd::EmailDocument(bool /*saveFirst*/, bool /*reload*/, bool asGraphics, bool sign,
                                       bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckPdfSupport(sendByEmail) || !CheckAccountingNotePaperSize()) return;
  FOutputMode = true;
  // A note to be mailed must pass the saving checks before the base method is entered at all; a
  // PDF file goes straight on.
  if (sendByEmail && !ValidateObject(/*saving=*/true)) return;
  TObjectBaseWndEx::EmailDocument(/*saveFirst=*/true, /*reload=*/false, asGraphics, sign, sendByEmail);
}

TBasicDocument* TAccountingNoteWnd::MailedDocument() const { return FNote; }

void TAccountingNoteWnd::ShowAdvanced() {
  if (!FNote || !FNote->Data()) return;
  EditInDialog(Advanced(), FNote, this);
  // The dialog works on the same note, so the grid's remarks caption and sums are shown again
  // afterwards.
  AccountingNoteRecordsFrame->UpdateButtons();
}

void TAccountingNoteWnd::ShowPayments() {
  if (!FNote) return;
  // The payments count against the amounts as typed.
  AccountingNoteRecordsFrame->StoreAllItems(false);
  TAccountingNotePaymentsWnd& payments = Payments();
  payments.Prompter = &FPrompter;
  payments.FDocument = FNote;
  // Used on both ways out, after a normal close and after an exception, so the dialog, which
  // outlives this call, does not keep a pointer to the note.
  const auto release = [&payments] {
    payments.ReleaseDocument();
    payments.FDocument = nullptr;
  };
  try {
    payments.LoadDocument();
    // Declared inside the try block, so the popup parent is undone before the document is released
    // on either way out.
    TPopupParent popup(&payments, this);
    payments.ShowModal();
  } catch (...) {
    release();
    throw;
  }
  // Read before the release. The flag is only ever set here, so opening the dialog again without
  // changes does not clear it, and SaveObject then leaves the payments as the user made them.
  if (payments.FModified) FPaymentsEdited = true;
  release();
}

bool TAccountingNoteWnd::CloseQuery() {
  // A note an output stored is stored for the caller too.
  return CloseDocumentWindow(*this, [this] { FOutputMode = false; });
}

void TAccountingNoteWnd::FormClose(TCloseAction& action) {
  TObjectBaseWndEx::FormClose(action);
  // The records are detached after the base has handled the close, so the grid holds no list of a
  // note whose window is closed.
  AccountingNoteRecordsFrame->SetObjectList(nullptr);
}

void TAccountingNoteWnd::keyPressEvent(QKeyEvent* event) {
  // Esc in the items grid ends a cell's edit only; the window stays open.
  if (EscapeEndsCellEdit(event, AccountingNoteRecordsFrame->IsListFocused())) return;
  TObjectBaseWndEx::keyPressEvent(event);
}

void TAccountingNoteWnd::showEvent(QShowEvent* event) {
  TObjectBaseWndEx::showEvent(event);
  AccountingNoteRecordsFrame->ArrangeList();
  // The focus is set last, so typing starts in the number and not in the grid just arranged.
  SerialNoFrame->setFocus();
}

void RegisterAccountingNoteWnd() {
  // The window looks its dialogs up in the catalog by name, so they are registered along with it.
  RegisterAccountingNoteDialogs();
  RegisterWindowClass("TAccountingNoteWnd", [] { return new TAccountingNoteWnd(); });
}
