// The interest note window.
#include "features/vindication/windows/interest_note_wnd.h"

#include "core/base/document_template.h"
#include "core/base/layout_templates.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/interest_note.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/interest_note_payments_wnd.h"
#include "features/vindication/windows/interest_note_records_frame.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_door.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

// The interest note's text editor: the vindication one with its caption and information.
class TInterestNoteTextEditorWnd : public TVindicationTextEditorWnd {
public:
  explicit TInterestNoteTextEditorWnd(QWidget* owner = nullptr) : TVindicationTextEditorWnd(owner) {
    SetFormDesign(this, "InterestNoteTextEditorWnd");
    const QString information = DesignText("INTERESTNOTETEXTEDITORWND", "LInformation");
    SetControlText(LInformation, information);
    LInformation->setProperty(kDesignTextProperty, information);
  }
};

namespace {

// An unchecked downcast, sound because the form table is loaded and stored with *FInterestNote
// only.
TInterestNote& NoteOf(TBasicDataObject& object) { return static_cast<TInterestNote&>(object); }

void LoadTerms(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TPaymentTermsFrame&>(control);
  // The frame must point to the note's terms before LoadTerms reads them. It keeps this pointer,
  // and StoreTerms later works through it.
  frame.PaymentTerms = NoteOf(object).PaymentTerms();
  frame.LoadTerms();
}
// The object parameter is unused: the frame writes to the terms it was given in LoadTerms, so a
// load has to come before a store.
void StoreTerms(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TPaymentTermsFrame&>(control).StoreTerms();
}

const TFormConverter kTermsConverter{&LoadTerms, &StoreTerms};

using namespace tvx::docshared;

// The window's table, in the order the controls go into the note: the note (number, date,
// advanced options) and the payment terms below it, the issuer and the recipient beside them, the
// late-paid invoices across the window.
const std::vector<TFormGroup>& NoteForm() {
  using W = TInterestNoteWnd;
  // Built on the first call and then shared by all windows of this class. That works because the
  // entries name members of the class, not the controls of one window.
  static const std::vector<TFormGroup> groups{
      NamedGroup(Into<&W::GBNote>, "GBNote", TGroupPlace::Top, 2,
                 {NumberRowOf<W>(), IssueDateRowOf<W, &W::LIssueDate>("LIssueDate"), AdvancedRowOf<W>()}),
      IssuerGroupOf<W>(),
      RecipientGroupOf<W>(),
      NamedGroup(Into<&W::GBPayment>, "GBPayment", TGroupPlace::UnderFirst, 2,
                 {{Into<&W::PaymentTermsFrame>, "PaymentTermsFrame", nullptr, nullptr, 0, &kTermsConverter}}),
      NamedGroup(Into<&W::GBRecords>, "GBRecords", TGroupPlace::Body, 1,
                 {{Into<&W::InterestNoteRecordsFrame>, "InterestNoteRecordsFrame", nullptr, nullptr},
                  Placed({Into<&W::BTexts>, "BTexts", nullptr, "BTexts"}, TRowPlace::Own),
                  Placed({Into<&W::BPayments>, "BPayments", nullptr, "BPayments"}, TRowPlace::Own),
                  Placed({Into<&W::LSummary>, "LSummary", nullptr, nullptr}, TRowPlace::Own)}),
  };
  return groups;
}

} // namespace

TInterestNoteWnd::TInterestNoteWnd(QWidget* owner) : TVindicationDocumentBaseWnd(owner, kInterestNoteSection) {
  SetFormDesign(this, "InterestNoteWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  ObjectType = otInterestNote;
  BaseCaption = DesignText(kInterestNoteSection, "InterestNoteWnd");
  // This call makes the controls and fills the members that the table names.
  // InterestNoteRecordsFrame is null before it, so the wiring below cannot move above it.
  BuildDocumentTable(NoteForm(), "GBRecords", {&BTexts, &BPayments});

  TInterestNoteRecordsFrame& records = *InterestNoteRecordsFrame;
  // Without the editor the frame's PickFromDictionary returns null at once.
  records.Editor = &FEditor;
  records.FOnBeforePick = [this](TObjectsFrame&, bool& allow) { BeforePickDocuments(allow); };
  records.FOnNewObject = [this](TObjectsFrame&, TBasicDataObject* record, bool&) { InitNewRecord(record); };
  records.FOnObjectChanged = [this](TObjectsFrame&, TBasicDataObject*, int) { RecordChanged(); };
  records.FOnObjectsChanged = [this](TObjectsFrame&) { RecordsChanged(); };
  records.FOnDocumentRecordsAdded = [this](TInterestNoteRecordsFrame&, const TCustomer& purchaser) {
    DocumentRecordsAdded(purchaser);
  };
  FRecordsFrame = &records;

  OnClick(BTexts, TCommandKind::Acts, [this] { Guarded([this] { BTextsClick(); }); });
  OnClick(BPayments, TCommandKind::Acts, [this] { Guarded([this] { BPaymentsClick(); }); });
  SetClientSize(980, 660);
}

TInterestNoteWnd::~TInterestNoteWnd() {
  // The frame is a child widget and outlives this destructor body, so it is detached here and
  // keeps no pointer to the note's records. The member is null if the table was never built.
  if (InterestNoteRecordsFrame) InterestNoteRecordsFrame->SetObjectList(nullptr);
}

TInterestNotePaymentsWnd& TInterestNoteWnd::Payments() {
  // A dialog set in PaymentsWnd takes precedence; otherwise the shared one is used, so
  // BPaymentsClick must leave it detached from the note.
  return PaymentsWnd ? *PaymentsWnd : InterestNotePaymentsWnd();
}

TVindicationTextEditorWnd& TInterestNoteWnd::TextEditor() {
  if (TextEditorWnd) return *TextEditorWnd;
  // The name must match the one in RegisterInterestNoteWnd, which has to run before the first
  // call.
  return DoorWindowAs<TInterestNoteTextEditorWnd>("TInterestNoteTextEditorWnd");
}

void TInterestNoteWnd::OnShellLoaded() {
  TVindicationDocumentBaseWnd::OnShellLoaded();
  ReloadLanguageTexts("InterestNoteWnd");
}

void TInterestNoteWnd::ReleaseObject() {
  // Cleared before the base releases the object, so methods of this window that run meanwhile find
  // null and do nothing with the note.
  FInterestNote = nullptr;
  TVindicationDocumentBaseWnd::ReleaseObject();
}

void TInterestNoteWnd::LoadControls(bool reset) {
  // An object of another type gives null here, and the method returns before it touches any
  // control.
  FInterestNote = dynamic_cast<TInterestNote*>(EditedObject);
  FDocument = FInterestNote;
  if (!FInterestNote || !FInterestNote->Data()) return;
  SerialNoFrame->SetSearchEnabled(false);
  FTable.Load(*FInterestNote);
  // The list is set before Reload so that the frame's rows, buttons and remarks caption are made
  // from this note.
  InterestNoteRecordsFrame->SetObjectList(FInterestNote->Records());
  InterestNoteRecordsFrame->Reload();
  // Only a load with reset forgets that payments were changed; a plain refresh of the controls
  // keeps the flag for the next check.
  if (reset) FPaymentsEdited = false;
  UpdateSummary();
}

bool TInterestNoteWnd::ValidateObject(bool strict) {
  if (!FInterestNote || !FInterestNote->Data()) return false;
  // Form controls first, then the record rows, then the rule: CheckInterestNote looks at the note
  // and not at the controls, so everything typed has to be in the note by then. A failure to store
  // the rows ends the validation before the rule is asked.
  FTable.Store(*FInterestNote);
  if (!InterestNoteRecordsFrame->StoreAllItems(strict)) return false;
  return CheckInterestNote(FEditor, *FInterestNote, strict, FPaymentsEdited);
}

void TInterestNoteWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (FInterestNote) MakeInterestNoteMarkup(*FInterestNote, lines);
}

void TInterestNoteWnd::UpdateSummary() {
  if (FInterestNote) LSummary->setText(QString::fromStdString(InterestNoteSummaryText(*FInterestNote)));
}

void TInterestNoteWnd::ApplyInterestRateToRecords() {
  if (!FInterestNote || !FInterestNote->Records()) return;
  // The base supplies the rate and this callback writes it to the records not marked as deleted.
  // With five records of which two are deleted, three are changed. The list pointer is captured by
  // value and was checked above.
  ApplyInterestRate([records = FInterestNote->Records()](double rate) {
    for (uint32_t i = 0; i < records->CountNotDeleted(); ++i) records->NotDeletedItem(i)->InterestRate.SetValue(rate);
  });
}

void TInterestNoteWnd::RecordChanged() { UpdateSummary(); }

void TInterestNoteWnd::RecordsChanged() { UpdateSummary(); }

void TInterestNoteWnd::DocumentRecordsAdded(const TCustomer& purchaser) {
  // Every picked invoice names the recipient: the last one picked wins.
  TakeRecipient(purchaser);
}

void TInterestNoteWnd::BeforePickDocuments(bool& allow) {
  allow = true;
  // Called for its storing, and the result is ignored: an unfinished note may still pick invoices.
  // It also brings a recipient just typed into the note before the filter below reads it.
  ValidateObject(/*strict=*/false);
  if (auto* picker = dynamic_cast<TOverdueInvoicesPickWnd*>(InterestNoteRecordsFrame->PickWindow())) {
    picker->SetMode(tvx::docshared::omPaidLate);
    // The picker is narrowed to the recipient's name. Without a recipient an empty string is
    // passed, which also replaces the filter of an earlier pick.
    picker->SetCustomerFilter(FInterestNote && FInterestNote->Purchaser() ? FInterestNote->Purchaser()->Name.Value()
                                                                          : std::string());
  }
}

void TInterestNoteWnd::InitNewRecord(TBasicDataObject* record) {
  // A record of another type, or null, is left as it is.
  if (auto* made = dynamic_cast<TInterestNoteRecord*>(record)) InitNewInterestRecord(*made, KitNow());
}

void TInterestNoteWnd::BPaymentsClick() {
  if (!FInterestNote) return;
  // Brings the note up to date with the controls before the dialog opens on it. The result is
  // ignored, so payments can be entered while the note is still incomplete.
  ValidateObject(/*strict=*/false);
  TInterestNotePaymentsWnd& payments = Payments();
  // Prompter and document are set before LoadDocument, because MakePayments builds the payments
  // from them.
  payments.Prompter = &FPrompter;
  payments.FDocument = FInterestNote;
  bool modified = false;
  try {
    payments.LoadDocument();
    TPopupParent popup(&payments, this);
    payments.ShowModal();
    // Read while the note is still attached, before the LoadDocument below loads the dialog again
    // without one.
    modified = payments.FModified;
  } catch (...) {
    // The dialog outlives this call, so on an exception it must also let go of the note.
    // LoadDocument with a null document drops what was loaded, and the exception then goes on to
    // Guarded in the click handler.
    payments.FDocument = nullptr;
    payments.LoadDocument();
    throw;
  }
  payments.FDocument = nullptr;
  payments.LoadDocument();
  payments.Prompter = nullptr;
  // The flag is only ever raised here: if one visit changes a payment and the next changes
  // nothing, it stays true and ValidateObject passes it to the check.
  if (modified) FPaymentsEdited = true;
}

void TInterestNoteWnd::RestoreDefaultTexts(TVindicationTextEditorWnd& editor) {
  const TDocumentTemplate& layout = Settings().InterestNoteTemplate();
  const TDocumentTemplateItem* fore = layout.FindItem(diForeText);
  const TDocumentTemplateItem* after = layout.FindItem(diAfterText);
  // A text missing from the template is set as empty, so restoring replaces whatever the editor
  // held in either case.
  editor.SetForeText(fore ? fore->Text : std::string());
  editor.SetAfterText(after ? after->Text : std::string());
}

void TInterestNoteWnd::BTextsClick() {
  if (FInterestNote)
    EditTexts(TextEditor(), [this](TVindicationTextEditorWnd& sender) { RestoreDefaultTexts(sender); });
}

void RegisterInterestNoteWnd() {
  RegisterDoorWindow("TInterestNoteTextEditorWnd",
                     [] { return static_cast<QWidget*>(new TInterestNoteTextEditorWnd()); },
                     {.DocumentKind = Qmdataspace::dkInterestNote, .Button = "BTexts"});
  // The note window goes into the window classes, while its text editor above goes through the
  // door, where TextEditor() looks for it.
  RegisterWindowClass("TInterestNoteWnd", [] { return static_cast<QWidget*>(new TInterestNoteWnd()); });
}
