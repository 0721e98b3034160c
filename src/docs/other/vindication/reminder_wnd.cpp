// The reminder and demand window.
#include "docs/other/vindication/reminder_wnd.h"

#include "base/document_template.h"
#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/reminder.h"
#include "docs/invoices/base/document_form_wnd.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/list/overdue_invoices_pick_wnd.h"
#include "docs/other/vindication/reminder_frames.h"
#include "docs/other/vindication/reminder_rules.h"
#include "docs/other/vindication/vindication_dialogs.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// Edits a reminder or a payment demand in one window, built from a table that ties each control to
// a property or a converter. Loading fills the controls from the reminder and attaches its records
// list; validating stores the controls and cells first and then checks the result. Handlers for
// date, kind, interest and picked invoices change the reminder directly and then refresh the rows,
// the summary and the visible groups. Cell edits have to be stored before such a refresh, because
// it rewrites the rows from the records.
constexpr uint8_t kDocumentParty = 0;

// The cast is unchecked. It holds because LoadControls and ValidateObject give the table nothing
// but an object already known to be a TReminder.
TReminder& ReminderOf(TBasicDataObject& object) { return static_cast<TReminder&>(object); }

void LoadKind(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  static_cast<TReminderTypeFrame&>(control).SetKind(ReminderOf(object).DocumentKind());
}
void StoreKind(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  const TDocumentKind kind = static_cast<TReminderTypeFrame&>(control).GetKind();
  // A frame with no kind chosen leaves the stored document type untouched.
  if (kind != dkNone && ReminderOf(object).Data()) ReminderOf(object).Data()->DocumentType.SetValue(ToNumber(kind));
}
void LoadAppointedDate(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TAppointedDateFrame&>(control);
  // The frame is pointed at the reminder's own appointed date before loading, since LoadFromObject
  // does nothing without it. The frame does not own it, and StoreAppointedDate writes through this
  // same pointer.
  frame.FAppointedDate = ReminderOf(object).AppointedDate();
  frame.LoadFromObject();
}
void StoreAppointedDate(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TAppointedDateFrame&>(control).StoreToObject();
}
void LoadRequestedMode(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  // Without reminder data the control keeps what it shows, and the store below likewise writes
  // nothing.
  if (const TReminderData* data = ReminderOf(object).ReminderData())
    static_cast<TRequestedPaymentDateModeFrame&>(control).SetMode(data->RequestedPaymentDateMode.Value());
}
void StoreRequestedMode(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  if (TReminderData* data = ReminderOf(object).ReminderData())
    data->RequestedPaymentDateMode.SetValue(static_cast<TRequestedPaymentDateModeFrame&>(control).GetMode());
}

const TFormConverter kKindConverter{&LoadKind, &StoreKind};
const TFormConverter kAppointedDateConverter{&LoadAppointedDate, &StoreAppointedDate};
const TFormConverter kRequestedModeConverter{&LoadRequestedMode, &StoreRequestedMode};

using W = TReminderWnd;
using tvx::invoicebase::kDateConverter;
using tvx::invoicebase::kIssuerConverter;
using tvx::invoicebase::kNumberConverter;
using tvx::invoicebase::kPurchaserConverter;

// The window's table, in the order the controls go into the reminder: the document (type, number,
// date, advanced options) and below it the demand's settlement date, the issuer and the recipient
// beside them, the overdue invoices across the window.
const std::vector<TFormGroup>& ReminderForm() {
  // Built on the first call and shared by later windows; it names members of the class, not the
  // controls of one window. A row with property 0 relies on its converter. The records frame has
  // neither, so LoadControls and ValidateObject handle it themselves.
  static const std::vector<TFormGroup> groups{
      {Into<&W::GBReminder>,
       "GBReminder",
       "GBReminder",
       TGroupPlace::Top,
       2,
       {{Into<&W::ReminderTypeFrame>, "ReminderTypeFrame", Into<&W::LReminderType>, "LReminderType", 0,
         &kKindConverter},
        {Into<&W::IssueDateFrame>, "IssueDateFrame", Into<&W::LDateOfIssue>, "LDateOfIssue",
         BASICDOCUMENTDATA_DATE_OF_ISSUE, &kDateConverter},
        {Into<&W::SerialNoFrame>, "SerialNoFrame", Into<&W::LSerialNo>, "LSerialNo", BASICDOCUMENTDATA_SERIAL_NO,
         &kNumberConverter},
        {Into<&W::BAdvanced>, "BAdvanced", nullptr, "BAdvanced"}}},
      {Into<&W::GBIssuer>,
       "GBIssuer",
       "GBIssuer",
       TGroupPlace::Top,
       3,
       {{Into<&W::IssuerFrame>, "IssuerFrame", nullptr, nullptr, 0, &kIssuerConverter}}},
      {Into<&W::GBRecipient>,
       "GBRecipient",
       "GBRecipient",
       TGroupPlace::Top,
       3,
       {{Into<&W::RecipientFrame>, "RecipientFrame", nullptr, nullptr, 0, &kPurchaserConverter}}},
      {Into<&W::GBDebt>,
       "GBDebt",
       "GBDebt",
       TGroupPlace::UnderFirst,
       2,
       {{Into<&W::RequestedPaymentDateFrame>, "RequestedPaymentDateFrame", Into<&W::LRequestedPaymentDate>,
         "LRequestedPaymentDate", 0, &kAppointedDateConverter},
        {Into<&W::RequestedPaymentDateModeFrame>, "RequestedPaymentDateModeFrame", nullptr, nullptr, 0,
         &kRequestedModeConverter}}},
      {Into<&W::GBDocuments>,
       "GBDocuments",
       "GBDocuments",
       TGroupPlace::Body,
       1,
       {{Into<&W::ReminderRecordsFrame>, "ReminderRecordsFrame", nullptr, nullptr},
        Placed({Into<&W::BTexts>, "BTexts", nullptr, "BTexts"}, TRowPlace::Own),
        Placed({Into<&W::LSummary>, "LSummary", nullptr, nullptr}, TRowPlace::Own)}},
  };
  return groups;
}

// Null when the layout of this kind has no such item, so callers need a fallback.
const TDocumentTemplateItem* LayoutText(TDocumentKind kind, TDocItemType item) {
  return ReminderLayoutOf(kind).FindItem(item);
}

} // namespace

TReminderWnd::TReminderWnd(QWidget* owner) : TVindicationDocumentBaseWnd(owner, kReminderSection) {
  SetFormDesign(this, "ReminderWnd", DesignText(kReminderSection, "ReminderWnd"));
  SetBorderStyle(TBorderStyle::bsSizeable);
  ObjectType = otReminder;
  BaseCaption = DesignText(kReminderSection, "ReminderWnd");
  // Creates the controls, so whatever follows may use them and nothing before it can.
  FTable.Build(*this, ReminderForm(), ButtonPanel);
  if (QGridLayout* grid = FTable.Grid("GBDocuments")) {
    auto* foot = new QHBoxLayout();
    foot->addWidget(BTexts);
    foot->addStretch(1);
    foot->addWidget(LSummary);
    // The foot goes below the rows already in the group and spans its full width, keeping the
    // button on the left and the summary on the right.
    grid->addLayout(foot, grid->rowCount(), 0, 1, grid->columnCount());
  }
  LSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The document's rows keep their height when the settlement group below is hidden.
  if (QGridLayout* grid = FTable.Grid("GBReminder")) grid->setRowStretch(grid->rowCount(), 1);
  RecipientFrame->SetMode(kDocumentParty);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { Guarded([this] { IssueDateChanged(); }); };
  // Must precede loading: with the default minimum of 1, a settlement count of 0 would be turned
  // into 1.
  RequestedPaymentDateFrame->SetAllowZero(true);
  RequestedPaymentDateFrame->OnChange = [this](TAppointedDateFrame& sender) { AppointedDateChanged(sender); };
  ReminderTypeFrame->OnChange = [this](TReminderTypeFrame&) { Guarded([this] { ReminderTypeChanged(); }); };

  TReminderRecordsFrame& records = *ReminderRecordsFrame;
  records.Prompter = &FPrompter;
  // Rows changed, added or edited all lead to a new summary, as its text is made from the reminder
  // as a whole.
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
  // Called while a picked invoice is being considered, so a document can be turned down because of
  // its currency before a record is made for it.
  records.FOnAcceptPickedObject = [this](TObjectsFrame& sender, TBasicDataObject* picked, bool& refuse) {
    CheckAddedDocumentCurrency(sender, picked, refuse);
  };
  FRecordsFrame = &records;

  OnClick(BAdvanced, [this] { Guarded([this] { ShowAdvancedOptions(); }); });
  OnClick(BTexts, [this] { Guarded([this] { BTextsClick(); }); });
  SetClientSize(960, 640);
}

TReminderWnd::~TReminderWnd() {
  // The records frame is a child widget and outlives this destructor's body, so it lets go of the
  // reminder's list first.
  if (ReminderRecordsFrame) ReminderRecordsFrame->SetObjectList(nullptr);
}

// An editor set on this window takes precedence over the shared one.
TReminderTextEditorWnd& TReminderWnd::TextEditor() { return TextEditorWnd ? *TextEditorWnd : ReminderTextEditorWnd(); }

// Replaces the design caption with the one from the language table. A reminder loaded earlier has
// its summary and rows made again, since they contain texts too.
void TReminderWnd::OnShellLoaded() {
  TVindicationDocumentBaseWnd::OnShellLoaded();
  BaseCaption = QString::fromStdString(GTL_LngStr(kReminderSection, "ReminderWnd"));
  if (FReminder) {
    UpdateSummary();
    ReminderRecordsFrame->Reload();
  }
}

// Attaches the window to the edited object and fills it. An object of another type leaves
// FReminder null, which the other handlers test for.
void TReminderWnd::LoadControls(bool rememberKind) {
  FReminder = dynamic_cast<TReminder*>(EditedObject);
  FDocument = FReminder;
  if (!FReminder || !FReminder->Data()) return;
  // The original kind is remembered just on request, so refreshing the controls after a kind
  // switch does not lose what ReminderTypeChanged compares with.
  if (rememberKind) FOriginalKind = FReminder->DocumentKind();
  FTable.Load(*FReminder);
  // The list is attached before the reload, because the frame finds the reminder, and so its
  // columns, through that list.
  ReminderRecordsFrame->SetObjectList(FReminder->Records());
  ReminderRecordsFrame->Reload();
  UpdateSummary();
  UpdateInterface();
}

// Stores the form, then the cells, then checks the rules; the check reads the reminder, so both
// stores must come first. The reminder is therefore updated even when the answer is false.
bool TReminderWnd::ValidateObject(bool strict) {
  if (!FReminder || !FReminder->Data()) return false;
  FTable.Store(*FReminder);
  if (!ReminderRecordsFrame->StoreAllItems(strict)) return false;
  return CheckReminder(FEditor, *FReminder, strict);
}

void TReminderWnd::IssueDateChanged() {
  if (!FReminder || !FReminder->Data()) return;
  // Drops the time of day: 45000.75 becomes 45000.
  FReminder->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->LoadFromDocument(*FReminder, dkNone);
  // Keeps open cell edits before the rows are rewritten for the new date.
  ReminderRecordsFrame->StoreAllItems(false);
  ReminderRecordsFrame->RefreshItems();
  UpdateSummary();
}

void TReminderWnd::UpdateSummary() {
  if (!FReminder) return;
  LSummary->setText(QString::fromStdString(ReminderSummaryText(*FReminder)));
}

void TReminderWnd::ReminderTypeChanged() {
  if (!FReminder || !FReminder->Data()) return;
  // Comes before the kind changes, while the rows still have the columns of the old kind; a rate
  // typed in a demand would otherwise be lost.
  ReminderRecordsFrame->StoreAllItems(false);
  const TReminderKindSwitch change =
      SwitchReminderKind(ReminderTypeFrame->GetKind(), FReminder->DocumentKind(), FOriginalKind);
  // Choosing the same kind again ends here, so the default texts do not replace texts the user has
  // edited.
  if (!change.Changed) return;
  FReminder->Data()->DocumentType.SetValue(ToNumber(change.Kind));
  SerialNoFrame->LoadFromDocument(*FReminder, change.CompareKind);
  // Needs the new kind already stored, since the interest columns, the sort menu and the default
  // texts below depend on it.
  ReminderRecordsFrame->Reload();
  ApplyDefaultTexts(*FReminder);
  UpdateSummary();
  UpdateInterface();
}

void TReminderWnd::UpdateInterface() {
  if (!FReminder) return;
  const bool demand = FReminder->DocumentKind() == dkPaymentDemand;
  GBDebt->setVisible(demand);
  const TAppointedDate* date = FReminder->AppointedDate();
  // The mode is hidden for a fixed date and when there is no appointed date. This reads the
  // object, not the control, so the frame must be stored first.
  RequestedPaymentDateModeFrame->setVisible(date && date->TimingMode.Value() != tmFixedDate);
  ReminderRecordsFrame->UpdateButtons();
}

void TReminderWnd::RecordChanged(TObjectsFrame&) { UpdateSummary(); }

void TReminderWnd::RecordsChanged(TObjectsFrame&) { UpdateSummary(); }

void TReminderWnd::RecipientFromInvoice(TObjectsFrame&, const TCustomer& customer) {
  if (!FReminder || !FReminder->Purchaser()) return;
  // The whole customer is copied, not just the fields that differ, so what was entered for the
  // recipient before is replaced.
  FReminder->Purchaser()->AssignValues(customer, /*onlyChanged=*/false);
  RecipientFrame->LoadControls();
}

// Always allows the pick; its work is to store the form and set the picker's customer filter
// before the query runs.
void TReminderWnd::BeforePickInvoices(TObjectsFrame&, bool& allow) {
  allow = true;
  // The result is ignored on purpose of order: storing is what matters here, so that a recipient
  // name just typed reaches the filter, and an incomplete document can still be given invoices.
  ValidateObject(/*strict=*/false);
  if (TOverdueInvoicesPickWnd* picker = ReminderRecordsFrame->PickerWnd())
    picker->SetCustomerFilter(FReminder && FReminder->Purchaser() ? FReminder->Purchaser()->Name.Value() : "");
}

// A new record starts with the document's interest rate; without interest data it keeps its own.
void TReminderWnd::RecordCreated(TObjectsFrame&, TBasicDataObject* record) {
  auto* made = dynamic_cast<TReminderRecord*>(record);
  if (made && FReminder && FReminder->VindicationData())
    made->InterestRate.SetValue(FReminder->VindicationData()->InterestRate.Value());
}

void TReminderWnd::AppointedDateChanged(TAppointedDateFrame& sender) {
  // Stored first because UpdateInterface reads the timing mode from the reminder.
  sender.StoreToObject();
  UpdateInterface();
}

// Gives the document's rate to each record, replacing rates entered by hand.
void TReminderWnd::ApplyInterestRateToRecords() {
  if (!FReminder || !FReminder->Records() || !FReminder->VindicationData()) return;
  // Storing after the loop instead would put the old rates from the cells back into the records.
  ReminderRecordsFrame->StoreAllItems(false);
  const double rate = FReminder->VindicationData()->InterestRate.Value();
  TReminderRecordsList& records = *FReminder->Records();
  for (uint32_t i = 0; i < records.Count(); ++i) records.Item(i)->InterestRate.SetValue(rate);
  ReminderRecordsFrame->RefreshItems();
  UpdateSummary();
}

void TReminderWnd::InterestModeChanged() {
  ReminderRecordsFrame->StoreAllItems(false);
  // A full reload and not just a refresh, because the sort menu also depends on the interest mode.
  ReminderRecordsFrame->Reload();
  UpdateSummary();
}

// Puts the layout's texts for the current kind into the editor, not into the reminder, so they
// count just if the dialog is confirmed. A missing layout item gives an empty text.
void TReminderWnd::SetDefaultTexts(TVindicationTextEditorWnd& sender) {
  if (!FReminder) return;
  const TDocumentKind kind = FReminder->DocumentKind();
  const TDocumentTemplateItem* fore = LayoutText(kind, diForeText);
  const TDocumentTemplateItem* after = LayoutText(kind, diAfterText);
  sender.SetForeText(fore ? fore->Text : std::string());
  sender.SetAfterText(after ? after->Text : std::string());
}

void TReminderWnd::BTextsClick() {
  if (!FReminder) return;
  TReminderTextEditorWnd& editor = TextEditor();
  // The editor may be shared, so it is connected to this window's reminder for one showing.
  editor.FOnDefault = [this](TVindicationTextEditorWnd& sender) { SetDefaultTexts(sender); };
  editor.FDocument = FReminder;
  editor.LoadTexts();
  int answer = mrCancel;
  {
    TPopupParent popup(&editor, this);
    answer = editor.ShowModal();
  }
  if (answer == mrOk) editor.StoreTexts();
  // Disconnected after the texts are stored, as StoreTexts may need the document. The editor must
  // not keep a callback into this window or a pointer to its reminder once the window has gone.
  editor.FOnDefault = nullptr;
  editor.FDocument = nullptr;
}

void TReminderWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (FReminder) MakeReminderMarkup(*FReminder, lines);
}

void TReminderWnd::keyPressEvent(QKeyEvent* event) {
  // Esc ends a cell's edit first; the window stays open.
  if (event->key() == Qt::Key_Escape && ReminderRecordsFrame->IsCellEditing()) {
    // Accepting the key and returning keeps it from the base class and from parent widgets.
    event->accept();
    return;
  }
  TVindicationDocumentBaseWnd::keyPressEvent(event);
}

void TReminderWnd::showEvent(QShowEvent* event) {
  TVindicationDocumentBaseWnd::showEvent(event);
  // The column widths are shares of the list's width, so they are worked out again once the window
  // is being shown.
  ReminderRecordsFrame->ArrangeList();
}

// Also registers the remarks dialog that the records frame looks up, so one call covers the window
// and its dialog.
void RegisterReminderWnd() {
  RegisterReminderDialogs();
  RegisterWindowClass("TReminderWnd", [] { return new TReminderWnd(); });
}
