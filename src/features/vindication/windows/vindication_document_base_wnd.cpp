// The vindication document window base.
#include "features/vindication/windows/vindication_document_base_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/vindication_document.h"
#include "core/markup/generator_helpers.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/output_buttons.h"
#include "ui/kit/popup_parent.h"
#include "ui/lists/base/objects_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::vindication::kVindicationBaseSection;

namespace {

// Holds the work the vindication edit windows share: laying out the form, carrying edits into the
// document, running the dialogs on it, and saving or outputting it. A subclass supplies its
// language section, form table and records frame, and sets FDocument when it loads. FDocument is
// not deleted here, and it is null between edits, so the handlers test it first. Edits that affect
// the records store what the records frame holds, then show the records again, then update the
// summary. FEditor does the condition checks and the storing, and its OutputMode flag lasts from
// an output until a new edit or an accepted close.
constexpr uint8_t kDocumentParty = 0;

} // namespace

// FSection keeps the pointer and not a copy of the text, so `section` has to outlive the window.
// FPrompter is inherited and therefore exists before FEditor is built on it.
TVindicationDocumentBaseWnd::TVindicationDocumentBaseWnd(QWidget* owner, const char* section)
    : TDocumentOutputWnd(owner), FEditor(FPrompter), FSection(section) {
  FButtons = MakeOutputButtonsOf(*this, kVindicationBaseSection);

  ConnectOutputButtons(
      *this, *this, [this] { FEditor.OutputMode = true; }, /*asGraphics=*/true);
}

TVindicationDocumentBaseWnd::~TVindicationDocumentBaseWnd() = default;

// Qt does not support exceptions leaving an event handler, so the commands wired to controls go
// through here.
void TVindicationDocumentBaseWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

void TVindicationDocumentBaseWnd::BuildDocumentTable(const std::vector<TFormGroup>& groups, const char* recordsGroup,
                                                     std::initializer_list<QPushButton* const*> footButtons) {
  // This makes the controls and fills the member pointers, so everything below that uses a control
  // has to come after it.
  FTable.Build(*this, groups, ButtonPanel);
  std::vector<QWidget*> buttons;
  // The list holds the addresses of the button members, since the buttons did not exist yet when
  // the caller wrote the list. They are read only now, after the table is built.
  for (QPushButton* const* button : footButtons) buttons.push_back(*button);
  LayOutSummaryFoot(FTable.Grid(recordsGroup), buttons, LSummary);
  RecipientFrame->SetMode(kDocumentParty);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { Guarded([this] { IssueDateChanged(); }); };
  OnClick(BAdvanced, TCommandKind::Acts, [this] { Guarded([this] { ShowAdvancedOptions(); }); });
}

// The records frame lists records of the document, so it has to drop the list together with the
// document; the reload then clears what it shows.
void TVindicationDocumentBaseWnd::ReleaseObject() {
  TDocumentOutputWnd::ReleaseObject();
  FDocument = nullptr;
  FRecordsFrame->SetObjectList(nullptr);
  FRecordsFrame->Reload();
}

void TVindicationDocumentBaseWnd::ReloadLanguageTexts(const char* captionKey) {
  BaseCaption = QString::fromStdString(GTL_LngStr(FSection, captionKey));
  if (!FDocument) return;
  UpdateSummary();
  FRecordsFrame->Reload();
}

// The date goes into the document first, because the proposed number and the records' interest
// both depend on it.
void TVindicationDocumentBaseWnd::IssueDateChanged() {
  if (!FDocument || !FDocument->Data()) return;
  // The whole part is the day, so a time of day is cut off: 41000.75 is stored as 41000.
  FDocument->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->DocumentChanged(*FDocument, dkNone, tvx::docshared::TSerialNoEvent::IssueDate);
  // Values still held in the frame are stored before the refresh, which would otherwise replace
  // them with the old ones.
  FRecordsFrame->StoreAllItems(false);
  FRecordsFrame->RefreshItems();
  UpdateSummary();
}

// Takes the same steps as a date change, but reloads the frame as a whole, not just its items.
void TVindicationDocumentBaseWnd::InterestModeChanged() {
  FRecordsFrame->StoreAllItems(false);
  FRecordsFrame->Reload();
  UpdateSummary();
}

// `intoRecords` gets the rate as a fraction, 0.07 for 7 percent. It runs after the frame's values
// are stored, so that they cannot overwrite the new rate, and before the refresh that shows it.
void TVindicationDocumentBaseWnd::ApplyInterestRate(const std::function<void(double rate)>& intoRecords) {
  if (!FDocument || !FDocument->VindicationData()) return;
  FRecordsFrame->StoreAllItems(false);
  intoRecords(FDocument->VindicationData()->InterestRate.Value());
  FRecordsFrame->RefreshItems();
  UpdateSummary();
}

void TVindicationDocumentBaseWnd::TakeRecipient(const TCustomer& customer) {
  if (!FDocument || !FDocument->Purchaser()) return;
  FDocument->Purchaser()->AssignValues(customer, /*onlyChanged=*/false);
  RecipientFrame->LoadControls();
}

// The editor may be an object shared between windows, so it is lent the document and the callback
// for one run and gives both up at the end, whatever the answer.
void TVindicationDocumentBaseWnd::EditTexts(TVindicationTextEditorWnd& editor,
                                            std::function<void(TVindicationTextEditorWnd&)> defaults) {
  if (!FDocument) return;
  editor.FOnDefault = std::move(defaults);
  editor.FDocument = FDocument;
  editor.LoadTexts();
  int answer = mrCancel;
  {
    // The block limits the popup parent to the modal run; it is gone before the texts are stored.
    TPopupParent popup(&editor, this);
    answer = editor.ShowModal();
  }
  if (answer == mrOk) editor.StoreTexts();
  editor.FOnDefault = nullptr;
  editor.FDocument = nullptr;
}

TVindicationAdvancedWnd& TVindicationDocumentBaseWnd::Advanced() {
  return AdvancedWnd ? *AdvancedWnd : VindicationAdvancedWnd();
}

bool TVindicationDocumentBaseWnd::ConfirmCondition(bool missing, const std::string& prompt,
                                                   const std::vector<std::string>& args) {
  return FEditor.ConfirmCondition(missing, FSection, prompt, args);
}

bool TVindicationDocumentBaseWnd::ConfirmNIP(const std::string& taxId, const std::string& prompt) {
  return FEditor.ConfirmNIP(taxId, FSection, prompt);
}

// The dialog writes into the document itself; what remains here is to bring the records and the
// summary in line with what it reports in Change.
void TVindicationDocumentBaseWnd::ShowAdvancedOptions() {
  if (!FDocument) return;
  TVindicationAdvancedWnd& advanced = Advanced();
  // The window's prompter is lent only when the dialog has none. One set from outside, as a test
  // does, is kept, and the matching check after the run takes back only what was lent.
  if (!advanced.Prompter) advanced.Prompter = &FPrompter;
  bool stored = false;
  {
    TPopupParent popup(&advanced, this);
    stored = advanced.Edit(*FDocument);
  }
  // The shared dialog lives on after this call, so it must not keep a pointer to this window's
  // document.
  advanced.FDocument = nullptr;
  if (advanced.Prompter == &FPrompter) advanced.Prompter = nullptr;
  if (!stored) return;
  switch (advanced.Change) {
  case tvx::vindication::TAdvancedChange::ModeChanged: InterestModeChanged(); break;
  case tvx::vindication::TAdvancedChange::RateApplied: ApplyInterestRateToRecords(); break;
  case tvx::vindication::TAdvancedChange::None: break;
  }
}

// Both are reset before the base call, so a document set in the course of that call is not wiped
// out again.
void TVindicationDocumentBaseWnd::SetEditMode(int8_t mode) {
  FEditor.OutputMode = false;
  FDocument = nullptr;
  TObjectBaseWndEx::SetEditMode(mode);
}

// Returns false without a document, after a failed validation, or when the editor does not store.
// ObjectId is taken over only after a successful store.
bool TVindicationDocumentBaseWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FDocument || !ValidateObject(/*saving=*/true)) return false;
  if (!FEditor.Store(*FDocument)) return false;
  ObjectId = static_cast<int32_t>(FDocument->Id());
  return true;
}

// The flag is cleared so that `output` reports for itself, then joined with the earlier value. If
// an earlier print set it and this run is called off, it ends as false || true, so it stays true.
void TVindicationDocumentBaseWnd::RunOutput(const std::function<void()>& output) {
  const bool earlier = DocumentOutput;
  DocumentOutput = false;
  output();
  DocumentOutput = DocumentOutput || earlier;
}

void TVindicationDocumentBaseWnd::PrintDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  // The result is not used: this call does not hold up the printing.
  ValidateObject(/*saving=*/false);
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  RunOutput([&] { TObjectBaseWndEx::PrintDocument(saveFirst, reload); });
}

// Unlike printing, this neither validates here nor goes through RunOutput, so DocumentOutput is
// left to the base class.
void TVindicationDocumentBaseWnd::PreviewDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  TObjectBaseWndEx::PreviewDocument(saveFirst, reload);
}

// The checks run from the cheapest refusal on: typed texts, PDF support, then paper size. Output
// mode is switched on only once they have passed.
void TVindicationDocumentBaseWnd::EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign,
                                                bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckPdfSupport(sendByEmail)) return;
  ValidateObject(/*saving=*/false);
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  RunOutput([&] {
    // Only a document that is to be mailed has to pass the strict validation. Leaving here skips
    // the base call, and RunOutput then restores the earlier DocumentOutput.
    if (sendByEmail && !ValidateObject(/*saving=*/true)) return;
    TObjectBaseWndEx::EmailDocument(saveFirst, reload, asGraphics, sign, sendByEmail);
  });
}

TBasicDocument* TVindicationDocumentBaseWnd::MailedDocument() const { return FDocument; }

void TVindicationDocumentBaseWnd::showEvent(QShowEvent* event) {
  TObjectBaseWndEx::showEvent(event);
  // The frame is null until the subclass's constructor sets it.
  if (FRecordsFrame) FRecordsFrame->ArrangeList();
}

bool TVindicationDocumentBaseWnd::CloseQuery() {
  // A document an output stored is stored for the caller too.
  return CloseDocumentWindow(*this, [this] { FEditor.OutputMode = false; });
}
