// The inventory document window base.
#include "features/inventory/windows/inventory_document_base_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/printed_copies.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/inventory_dialogs.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_note_form.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/output_buttons.h"
#include "ui/kit/window_catalog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPoint>
#include <QPushButton>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::docshared;
using namespace tvx::inventory;
using tvx::inventory::kInventoryBaseSection;

namespace {

// Carries a goods note's edit window from opening to closing, leaving the goods and the advanced
// dialog to the subclass. The subclass builds the controls through BuildNoteTable and sets
// FInventoryDocument when it loads; saving and accepting are handed to FEditor, with callbacks for
// validation, the check before acceptance and the automatic saves. Printing, preview and e-mail
// take the typed text and check the paper size before the parent's method runs. StrictChecks and
// StoredByAction in FEditor link these paths: SetEditMode clears both, and CloseQuery uses
// StoredByAction to tell the caller of a stored note.
constexpr uint8_t kDocumentParty = 0;

} // namespace

// FKind is a copy, but its Section and CaptionKey remain bare pointers, so their text must outlive
// the window.
TInventoryDocumentBaseWnd::TInventoryDocumentBaseWnd(QWidget* owner, const TGoodsNoteKind& kind)
    : TDocumentOutputWnd(owner), FEditor(FPrompter, kind.Section), FKind(kind) {
  FButtons = MakeOutputButtonsOf(*this, kInventoryBaseSection);

  ConnectOutputButtons(
      *this, *this, [this] { FEditor.StrictChecks = true; }, /*asGraphics=*/false);
}

TInventoryDocumentBaseWnd::~TInventoryDocumentBaseWnd() = default;

void TInventoryDocumentBaseWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

// The rows name window members through Into<> instead of using a live window, so the list can be
// made without one; FTable.Build later fills those members.
std::vector<TFormGroup> TInventoryDocumentBaseWnd::NoteGroups(const TFormConverter* kindConverter, TFormRule correction,
                                                              TFormGroup party, TFormRow goods) {
  using B = TInventoryDocumentBaseWnd;
  return {NamedGroup(Into<&B::GBDocument>, "GBDocument", TGroupPlace::Top, 2,
                     {{Into<&B::CBType>, "CBType", Into<&B::LType>, "LType", 0, kindConverter},
                      IssueDateRowOf<B>(),
                      NumberRowOf<B>(),
                      {Into<&B::CorrectedDocumentFrame>, "CorrectedDocumentFrame", Into<&B::LCorrectedDocument>,
                       "LCorrectedDocument", 0, &kCorrectedNoteConverter, correction},
                      AdvancedRowOf<B>()}),
          IssuerGroupOf<B>(), std::move(party),
          NamedGroup(Into<&B::GBItems>, "GBItems", TGroupPlace::Body, 1, {goods})};
}

// The label slot is null because the check box carries its own caption. Loading goes through the
// field constant, while a click is written to the note by the handler in BuildNoteTable.
TFormRow TInventoryDocumentBaseWnd::UndefinedRecipientRow() {
  return {Into<&TInventoryDocumentBaseWnd::CBUndefinedRecipient>,
          "CBUndefinedRecipient",
          nullptr,
          "CBUndefinedRecipient",
          BASICDOCUMENTDATA_UNDEFINED_RECIPIENT,
          &kCheckConverter};
}

// The party is passed as a reference to the pointer member because that member is filled only by
// FTable.Build. A pointer passed by value would still hold its old value, null on the first build,
// when SetMode is called.
void TInventoryDocumentBaseWnd::BuildNoteTable(const std::vector<TFormGroup>& groups, TCustomerFrame* const& party) {
  FTable.Build(*this, groups, ButtonPanel);
  FillNoteKindItems(*CBType, DesignText(this, "CBType"));
  party->SetMode(kDocumentParty);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  // The search uses the kind a correction is made from, whichever item the kind box shows.
  CorrectedDocumentFrame->FSearchKind = FKind.Note;
  CorrectedDocumentFrame->FOnDocumentPicked = [this](TInventoryCorrectedDocumentFrame*) {
    Guarded([this] { CorrectedDocumentPicked(); });
  };
  // Qt emits activated only for a user's choice, so setting the index from code does not run
  // KindChosen.
  connect(CBType, &QComboBox::activated, this, [this](int) { Guarded([this] { KindChosen(); }); });
  connect(CBUndefinedRecipient, &QCheckBox::clicked, this, [this] {
    // The note is looked up at each click, since SetEditMode drops the pointer and a later load
    // sets another.
    if (FInventoryDocument && FInventoryDocument->Data())
      FInventoryDocument->Data()->UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
    UpdateInterface();
  });
  OnClick(BAdvanced, TCommandKind::Acts, [this] { Guarded([this] { ShowAdvanced(); }); });
  OnClick(BAccept, TCommandKind::Stores, [this] { Guarded([this] { AcceptNote(); }); });
}

void TInventoryDocumentBaseWnd::OnShellLoaded() {
  TObjectBaseWndEx::OnShellLoaded();
  BaseCaption = QString::fromStdString(GTL_LngStr(FKind.Section, FKind.CaptionKey));
  FillNoteKindItems(*CBType, QString::fromStdString(GTL_LngStr(FKind.Section, "CBType")));
  UpdateInterface();
}

// With nothing selected Qt gives index -1, which is passed on to KindOfItem as it is.
TDocumentKind TInventoryDocumentBaseWnd::GetSelectedKind() const { return FKind.KindOfItem(CBType->currentIndex()); }

void TInventoryDocumentBaseWnd::SetSelectedKind(TDocumentKind kind) {
  // Blocks currentIndexChanged, which setCurrentIndex would otherwise emit to any listener.
  const QSignalBlocker quiet(CBType);
  CBType->setCurrentIndex(FKind.ItemOfKind(kind));
}

void TInventoryDocumentBaseWnd::IssueDateChanged() {
  if (!FInventoryDocument || !FInventoryDocument->Data()) return;
  // The floor drops the time of day: 45000.75 is stored as 45000.
  FInventoryDocument->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->DocumentChanged(*FInventoryDocument, dkNone, tvx::docshared::TSerialNoEvent::IssueDate);
  // The date is read back from the note, so the frame shows the stored whole day and not the value
  // first entered.
  IssueDateFrame->SetDate(FInventoryDocument->Data()->DateOfIssue.Value());
}

// The note and its data must already be set, as neither is tested here. A load that is not fresh
// keeps FLoadedKind, so it still tells the kind the note was opened with.
void TInventoryDocumentBaseWnd::LoadNoteTable(bool fresh) {
  if (fresh) FLoadedKind = DocumentKindOf(FInventoryDocument->Data()->DocumentType.Value());
  FTable.Load(*FInventoryDocument);
}

void TInventoryDocumentBaseWnd::ResetNoteDialogs() {
  if (auto* remarks = CatalogWindowAs<TInventoryRemarksWnd>("TInventoryRemarksWnd")) remarks->LoadDictionary();
  NoteAdvanced().ResetHeaders();
}

// Needs a note, because ApplyRules gets it dereferenced. OnShellLoaded can call UpdateInterface
// while none is set, so an override must test for one before calling this.
void TInventoryDocumentBaseWnd::UpdateNoteHeader(bool accepted) {
  setWindowTitle(QString::fromStdString(GTL_LngStr(FKind.Section, accepted ? "CaptionAccepted" : "Caption")));
  BAccept->setEnabled(!accepted);
  CBType->setEnabled(!accepted);
  FTable.ApplyRules(*FInventoryDocument);
  CorrectedDocumentFrame->SetSearchEnabled(!accepted);
}

int32_t TInventoryDocumentBaseWnd::NoteCopiesMode() {
  const uint32_t copies = NoteAdvanced().GetHeaders();
  // No choice (0) becomes original and copy; another value passes unchanged, so 2 stays 2.
  return copies == 0 ? ncOriginalAndCopy : static_cast<int32_t>(copies);
}

void TInventoryDocumentBaseWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  MakeNoteScript(lines, {NoteCopiesMode(), 1});
}

unsigned TInventoryDocumentBaseWnd::MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) {
  // The request is split in two: Copies goes into the markup, while Sets is returned to the
  // caller.
  const tvx::print::TPrintedNoteCopies printed = tvx::print::PrintedNoteCopies(NoteCopiesMode(), printerCopies);
  MakeNoteScript(lines, printed.Copies);
  return printed.Sets;
}

void TInventoryDocumentBaseWnd::keyPressEvent(QKeyEvent* event) {
  if (EscapeEndsCellEdit(event, GoodsEdited())) return;
  TObjectBaseWndEx::keyPressEvent(event);
}

void TInventoryDocumentBaseWnd::showEvent(QShowEvent* event) {
  TObjectBaseWndEx::showEvent(event);
  ArrangeGoods();
  SerialNoFrame->setFocus();
}

void TInventoryDocumentBaseWnd::SetEditMode(int8_t mode) {
  FEditor.StrictChecks = false;
  FEditor.StoredByAction = false;
  // The old note is forgotten before the parent's work, so methods that test the pointer do
  // nothing until a new one is loaded. It is not deleted here.
  FInventoryDocument = nullptr;
  TObjectBaseWndEx::SetEditMode(mode);
}

bool TInventoryDocumentBaseWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FInventoryDocument || !ValidateObject(/*saving=*/true)) return false;
  // An object the opener stores is only checked here.
  if (EditMode == emExternalObject) return true;
  if (!FEditor.Store(*FInventoryDocument, [this] { AutoSaveCustomerAndProducts(); })) return false;
  // The id is read after Store, because a new note may receive it only then.
  ObjectId = static_cast<int32_t>(FInventoryDocument->Id());
  return true;
}

bool TInventoryDocumentBaseWnd::Accept(tvx::inventory::TStockDirection /*direction*/) {
  if (!FInventoryDocument) return false;
  TWaitCursor wait;
  const bool accepted = FEditor.Accept(
      *FInventoryDocument, [this] { return ValidateObject(/*saving=*/true); }, [this] { return CheckBeforeAccept(); },
      [this] { AutoSaveCustomerAndProducts(); });
  // Done even when acceptance failed, as the note may have been stored by then; id 0 leaves
  // ObjectId alone.
  if (FInventoryDocument->Id() != 0) ObjectId = static_cast<int32_t>(FInventoryDocument->Id());
  return accepted;
}

void TInventoryDocumentBaseWnd::PrintDocument(bool /*saveFirst*/, bool /*reload*/) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  // The result is ignored, so a failed check does not stop printing at this point.
  ValidateObject(/*saving=*/false);
  if (!CheckInventoryDocumentPaperSize()) return;
  // Set after the early returns, so a print stopped by the paper size leaves the flag as it was.
  // From here a failed condition is an error instead of a question.
  FEditor.StrictChecks = true;
  TObjectBaseWndEx::PrintDocument(/*saveFirst=*/true, /*reload=*/false);
}

void TInventoryDocumentBaseWnd::PreviewDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckInventoryDocumentPaperSize()) return;
  FEditor.StrictChecks = true;
  // Unlike printing, the preview passes on the caller's choice of saving and reloading.
  TObjectBaseWndEx::PreviewDocument(saveFirst, reload);
}

void TInventoryDocumentBaseWnd::EmailDocument(bool /*saveFirst*/, bool /*reload*/, bool asGraphics, bool sign,
                                              bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckPdfSupport(sendByEmail)) return;
  ValidateObject(/*saving=*/false);
  if (!CheckInventoryDocumentPaperSize()) return;
  // Only sending requires the full check to pass here; with sendByEmail false the call goes on to
  // the parent, which is told to save first.
  if (sendByEmail && !ValidateObject(/*saving=*/true)) return;
  TObjectBaseWndEx::EmailDocument(/*saveFirst=*/true, /*reload=*/false, asGraphics, sign, sendByEmail);
}

void TInventoryDocumentBaseWnd::AfterSendEmailWnd() {
  if (!FInventoryDocument || !FInventoryDocument->Data() || FInventoryDocument->Data()->UndefinedRecipient.Value())
    return;
  TDocumentOutputWnd::AfterSendEmailWnd();
}

TBasicDocument* TInventoryDocumentBaseWnd::MailedDocument() const { return FInventoryDocument; }

// The callback lets the close handling clear the strict checks, so failed conditions can be asked
// as questions again. A refused close returns false and keeps the window open; the second reset
// covers a close that did not run the callback.
bool TInventoryDocumentBaseWnd::CloseQuery() {
  // A document an output or an action stored is stored for the caller too.
  if (!CloseDocumentWindow(
          *this, [this] { FEditor.StrictChecks = false; }, FEditor.StoredByAction))
    return false;
  FEditor.StrictChecks = false;
  return true;
}
