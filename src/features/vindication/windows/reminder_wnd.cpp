// The reminder and demand window.
#include "features/vindication/windows/reminder_wnd.h"

#include "core/base/document_template.h"
#include "core/base/layout_templates.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/window_catalog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// The cast is unchecked. The table's converters may rely on it because LoadControls and
// ValidateObject pass *FReminder, which LoadControls obtained by a dynamic_cast and both test for
// null before they touch the table.
TReminder& ReminderOf(TBasicDataObject& object) { return static_cast<TReminder&>(object); }

void LoadKind(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  static_cast<TReminderTypeFrame&>(control).SetKind(ReminderOf(object).DocumentKind());
}
// A frame that gives dkNone leaves the reminder's type as it was, so a selection without a kind
// cannot wipe a stored one.
void StoreKind(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  const TDocumentKind kind = static_cast<TReminderTypeFrame&>(control).GetKind();
  if (kind != dkNone && ReminderOf(object).Data()) ReminderOf(object).Data()->DocumentType.SetValue(ToNumber(kind));
}
void LoadAppointedDate(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TAppointedDateFrame&>(control);
  // The frame is bound to the reminder's own appointed date before it loads. The matching store is
  // not told which reminder it serves, so a load has to come before any store.
  frame.FAppointedDate = ReminderOf(object).AppointedDate();
  frame.LoadFromObject();
}
void StoreAppointedDate(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  // The object argument goes unused: the frame writes to the date that LoadAppointedDate last gave
  // it.
  static_cast<TAppointedDateFrame&>(control).StoreToObject();
}
void LoadRequestedMode(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  // Without reminder data the control keeps the mode it showed before, and the store below
  // likewise writes nothing.
  if (const TReminderData* data = ReminderOf(object).ReminderData())
    static_cast<TRequestedPaymentDateModeFrame&>(control).SetMode(data->RequestedPaymentDateMode.Value());
}
void StoreRequestedMode(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  if (TReminderData* data = ReminderOf(object).ReminderData())
    data->RequestedPaymentDateMode.SetValue(static_cast<TRequestedPaymentDateModeFrame&>(control).GetMode());
}

// The form table holds the addresses of these three converters, so they must stay objects of
// static lifetime and not become temporaries in the table's rows.
const TFormConverter kKindConverter{&LoadKind, &StoreKind};
const TFormConverter kAppointedDateConverter{&LoadAppointedDate, &StoreAppointedDate};
const TFormConverter kRequestedModeConverter{&LoadRequestedMode, &StoreRequestedMode};

using namespace tvx::docshared;

// The window's table, in the order the controls go into the reminder: the document (type, number,
// date, advanced options) and below it the demand's settlement date, the issuer and the recipient
// beside them, the overdue invoices across the window.
const std::vector<TFormGroup>& ReminderForm() {
  using W = TReminderWnd;
  // Built on the first call and then shared by all windows of the class. The entries name members
  // of the class and not the controls of one window, so nothing here may depend on a particular
  // instance.
  static const std::vector<TFormGroup> groups{
      NamedGroup(Into<&W::GBReminder>, "GBReminder", TGroupPlace::Top, 2,
                 {{Into<&W::ReminderTypeFrame>, "ReminderTypeFrame", Into<&W::LReminderType>, "LReminderType", 0,
                   &kKindConverter},
                  IssueDateRowOf<W>(),
                  NumberRowOf<W>(),
                  AdvancedRowOf<W>()}),
      IssuerGroupOf<W>(),
      RecipientGroupOf<W>(),
      NamedGroup(Into<&W::GBDebt>, "GBDebt", TGroupPlace::UnderFirst, 2,
                 {{Into<&W::RequestedPaymentDateFrame>, "RequestedPaymentDateFrame", Into<&W::LRequestedPaymentDate>,
                   "LRequestedPaymentDate", 0, &kAppointedDateConverter},
                  {Into<&W::RequestedPaymentDateModeFrame>, "RequestedPaymentDateModeFrame", nullptr, nullptr, 0,
                   &kRequestedModeConverter}}),
      NamedGroup(Into<&W::GBDocuments>, "GBDocuments", TGroupPlace::Body, 1,
                 {{Into<&W::ReminderRecordsFrame>, "ReminderRecordsFrame", nullptr, nullptr},
                  Placed({Into<&W::BTexts>, "BTexts", nullptr, "BTexts"}, TRowPlace::Own),
                  Placed({Into<&W::LSummary>, "LSummary", nullptr, nullptr}, TRowPlace::Own)}),
  };
  return groups;
}

// Gives null when the kind's layout has no such item; SetDefaultTexts turns that into an empty
// text.
const TDocumentTemplateItem* LayoutText(TDocumentKind kind, TDocItemType item) {
  return ReminderLayoutOf(kind).FindItem(item);
}

} // namespace

TReminderWnd::TReminderWnd(QWidget* owner) : TVindicationDocumentBaseWnd(owner, kReminderSection) {
  SetFormDesign(this, "ReminderWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  ObjectType = otReminder;
  BaseCaption = DesignText(kReminderSection, "ReminderWnd");
  // This call fills the control pointers, which the header starts as null. The lines below
  // dereference them, so none of them can move above it.
  BuildDocumentTable(ReminderForm(), "GBDocuments", {&BTexts});
  // The document's rows keep their height when the settlement group below is hidden.
  if (QGridLayout* grid = FTable.Grid("GBReminder")) grid->setRowStretch(grid->rowCount(), 1);
  RequestedPaymentDateFrame->SetAllowZero(true);
  RequestedPaymentDateFrame->OnChange = [this](TAppointedDateFrame& sender) { AppointedDateChanged(sender); };
  ReminderTypeFrame->OnChange = [this](TReminderTypeFrame&) { Guarded([this] { ReminderTypeChanged(); }); };

  TReminderRecordsFrame& records = *ReminderRecordsFrame;
  // The records frame works with the same FEditor that ValidateObject hands to CheckReminder.
  records.Editor = &FEditor;
  records.FOnObjectsChanged = [this](TObjectsFrame& sender) { RecordsChanged(sender); };
  records.FOnObjectAdded = [this](TObjectsFrame& sender, TBasicDataObject*) { RecordsChanged(sender); };
  records.FOnObjectChanged = [this](TObjectsFrame& sender, TBasicDataObject*, int) { RecordChanged(sender); };
  records.OnInvoiceCustomer = [this](TReminderRecordsFrame& sender, const TCustomer& customer) {
    RecipientFromInvoice(sender, customer);
  };
  records.FOnBeforePick = [this](TObjectsFrame& sender, bool& allow) { BeforePickInvoices(sender, allow); };
  records.FOnNewObject = [this](TObjectsFrame& sender, TBasicDataObject* record, bool&) {
    RecordCreated(sender, record);
  };
  // The base window reaches the records through this pointer of its own, so it has to name the
  // same frame as ReminderRecordsFrame.
  FRecordsFrame = &records;

  OnClick(BTexts, TCommandKind::Acts, [this] { Guarded([this] { BTextsClick(); }); });
  SetClientSize(960, 640);
}

// The frame is a child widget and is deleted by Qt after this body has run. Detaching the list
// first leaves it no pointer into a reminder that the window does not own and that may be gone by
// then. The test covers a window whose table was not built.
TReminderWnd::~TReminderWnd() {
  if (ReminderRecordsFrame) ReminderRecordsFrame->SetObjectList(nullptr);
}

TReminderTextEditorWnd& TReminderWnd::TextEditor() { return TextEditorWnd ? *TextEditorWnd : ReminderTextEditorWnd(); }

void TReminderWnd::OnShellLoaded() {
  TVindicationDocumentBaseWnd::OnShellLoaded();
  ReloadLanguageTexts("ReminderWnd");
}

// Binds the window to EditedObject and fills it from there. An object that is no reminder, or one
// without data, ends the load before any control is touched. The table goes first, then the
// records, and last the summary and the visibility, which are worked out from the reminder just
// bound.
void TReminderWnd::LoadControls(bool rememberKind) {
  FReminder = dynamic_cast<TReminder*>(EditedObject);
  FDocument = FReminder;
  if (!FReminder || !FReminder->Data()) return;
  // A plain reload passes false and so keeps the remembered kind, which ReminderTypeChanged needs
  // to tell a real switch from a return to the kind the document was opened with.
  if (rememberKind) FOriginalKind = FReminder->DocumentKind();
  FTable.Load(*FReminder);
  ReminderRecordsFrame->SetObjectList(FReminder->Records());
  ReminderRecordsFrame->Reload();
  UpdateSummary();
  UpdateInterface();
}

// Moves the controls into the reminder and then checks it: first the header fields, then the
// record cells, then the rules. A cell that cannot be stored ends it with false before
// CheckReminder runs, so the rules do not judge half-stored records. BeforePickInvoices calls it
// non-strictly just for the storing.
bool TReminderWnd::ValidateObject(bool strict) {
  if (!FReminder || !FReminder->Data()) return false;
  FTable.Store(*FReminder);
  if (!ReminderRecordsFrame->StoreAllItems(strict)) return false;
  return CheckReminder(FEditor, *FReminder, strict);
}

void TReminderWnd::ReleaseObject() {
  // Cleared before the base releases the object, so that an event arriving meanwhile finds null
  // and the handlers return at their first test.
  FReminder = nullptr;
  TVindicationDocumentBaseWnd::ReleaseObject();
}

void TReminderWnd::UpdateSummary() {
  if (!FReminder) return;
  LSummary->setText(QString::fromStdString(ReminderSummaryText(*FReminder)));
}

// Carries a new choice in the type box through the whole document. The typed cells are stored, the
// switch is decided, the kind is written, and then the number, columns, texts, summary and
// visibility follow from it.
void TReminderWnd::ReminderTypeChanged() {
  if (!FReminder || !FReminder->Data()) return;
  // Reload below rebuilds the rows from the records, so cells still being typed must reach the
  // records first or their text would be lost.
  ReminderRecordsFrame->StoreAllItems(false);
  const TReminderKindSwitch change =
      SwitchReminderKind(ReminderTypeFrame->GetKind(), FReminder->DocumentKind(), FOriginalKind);
  // Without a change the method stops here, which also protects the user's texts from being
  // replaced by the defaults further down.
  if (!change.Changed) return;
  // The kind must be in the reminder before the steps below, since they are given the reminder and
  // read its kind from there: a demand shows 10 record columns where a reminder shows 8.
  FReminder->Data()->DocumentType.SetValue(ToNumber(change.Kind));
  SerialNoFrame->DocumentChanged(*FReminder, change.CompareKind, tvx::docshared::TSerialNoEvent::Kind);
  ReminderRecordsFrame->Reload();
  // This overwrites both texts, including ones the user typed, with those of the new kind's
  // layout.
  ApplyDefaultTexts(*FReminder);
  UpdateSummary();
  UpdateInterface();
}

// Visibility follows the reminder's values and not the controls, so callers store first. For a
// demand with tmDays both the group and the mode frame show; with tmFixedDate, or without a date,
// the mode frame hides. For a reminder the hidden group takes the mode frame with it.
void TReminderWnd::UpdateInterface() {
  if (!FReminder) return;
  const bool demand = FReminder->DocumentKind() == dkPaymentDemand;
  GBDebt->setVisible(demand);
  const TAppointedDate* date = FReminder->AppointedDate();
  RequestedPaymentDateModeFrame->setVisible(date && date->TimingMode.Value() != tmFixedDate);
  ReminderRecordsFrame->UpdateButtons();
}

void TReminderWnd::RecordChanged(TObjectsFrame&) { UpdateSummary(); }

void TReminderWnd::RecordsChanged(TObjectsFrame&) { UpdateSummary(); }

void TReminderWnd::RecipientFromInvoice(TObjectsFrame&, const TCustomer& customer) { TakeRecipient(customer); }

void TReminderWnd::BeforePickInvoices(TObjectsFrame&, bool& allow) {
  allow = true;
  // Run for its storing: it brings a recipient still being typed into the reminder, from which the
  // filter below takes the name. The result is ignored, so an unfinished document does not block
  // the pick.
  ValidateObject(/*strict=*/false);
  if (TOverdueInvoicesPickWnd* picker = ReminderRecordsFrame->PickerWnd())
    picker->SetCustomerFilter(FReminder && FReminder->Purchaser() ? FReminder->Purchaser()->Name.Value() : "");
}

// A new record starts with the document's own interest rate. An object of another type, or a
// reminder without vindication data, leaves the record as it came.
void TReminderWnd::RecordCreated(TObjectsFrame&, TBasicDataObject* record) {
  auto* made = dynamic_cast<TReminderRecord*>(record);
  if (made && FReminder && FReminder->VindicationData())
    made->InterestRate.SetValue(FReminder->VindicationData()->InterestRate.Value());
}

void TReminderWnd::AppointedDateChanged(TAppointedDateFrame& sender) {
  // UpdateInterface reads the timing mode from the reminder, so the frame's new value has to be
  // stored before it.
  sender.StoreToObject();
  UpdateInterface();
}

void TReminderWnd::ApplyInterestRateToRecords() {
  if (!FReminder || !FReminder->Records()) return;
  // The base decides whether and with which rate to call this setter. The loop runs to Count() and
  // not to CountNotDeleted(), so records marked as deleted are not passed over.
  ApplyInterestRate([records = FReminder->Records()](double rate) {
    for (uint32_t i = 0; i < records->Count(); ++i) records->Item(i)->InterestRate.SetValue(rate);
  });
}

// Writes into the editor's fields and not into the reminder, so the defaults can still be changed
// or dropped there. The kind is read at the moment of the call, so after a switch the new kind's
// layout is used.
void TReminderWnd::SetDefaultTexts(TVindicationTextEditorWnd& sender) {
  if (!FReminder) return;
  const TDocumentKind kind = FReminder->DocumentKind();
  const TDocumentTemplateItem* fore = LayoutText(kind, diForeText);
  const TDocumentTemplateItem* after = LayoutText(kind, diAfterText);
  sender.SetForeText(fore ? fore->Text : std::string());
  sender.SetAfterText(after ? after->Text : std::string());
}

void TReminderWnd::BTextsClick() {
  // The callback is what the editor's default button comes back to, which is how one text editor
  // can serve documents with different layouts.
  if (FReminder) EditTexts(TextEditor(), [this](TVindicationTextEditorWnd& sender) { SetDefaultTexts(sender); });
}

void TReminderWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (FReminder) MakeReminderMarkup(*FReminder, lines);
}

void TReminderWnd::keyPressEvent(QKeyEvent* event) {
  // Esc ends a cell's edit first; the window stays open.
  if (EscapeEndsCellEdit(event, ReminderRecordsFrame->IsCellEditing())) return;
  TVindicationDocumentBaseWnd::keyPressEvent(event);
}

void RegisterReminderWnd() {
  // The dialogs are registered together with the window, so a caller needs just this one call to
  // have the text editor and the advanced dialog at hand.
  RegisterReminderDialogs();
  RegisterWindowClass("TReminderWnd", [] { return new TReminderWnd(); });
}
