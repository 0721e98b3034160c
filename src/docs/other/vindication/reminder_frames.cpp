// The reminder window's frames: the appointed date, the records and the remarks dialog.
#include "docs/other/vindication/reminder_frames.h"

#include "base/colors.h"
#include "base/geometry.h"
#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "data/basic_invoice.h"
#include "data/document_kinds.h"
#include "data/reminder.h"
#include "docs/other/vindication/records_frame_buttons.h"
#include "docs/other/vindication/reminder_rules.h"
#include "docs/shared/windows/overdue_invoices_pick_wnd.h"
#include "docs/shared/windows/payment_frames.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/kit/smartlist/smart_list_view.h"
#include "gui/lists/core/result_frame.h"
#include "objects/data_object_factory.h"
#include "objects/object_requests.h"
#include "objects/property_ids.h"
#include "objects/select_result.h"
#include "queries/invoice_columns.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// Builds the parts of the reminder window that edit an appointed date, the list of overdue
// documents and the remarks. The date part and the records part hold plain pointers into the
// reminder being edited: load methods fill the controls from it, and store methods write the
// controls back before anything reads the object. Picked invoices are checked, turned into records
// of the reminder's list and then shown as rows. The document kind decides which columns exist and
// which sorts are offered, so columns, cells and menu items ask the reminder for its kind again
// whenever they are refreshed. Changes are passed on to the owner through callbacks.
constexpr const char* kAppointedDateSection = "APPOINTEDDATEFRAME";

// The language table comes first; a key it has no text for falls back to the design text, so a
// control does not end up blank merely because a translation is missing.
QString SectionText(const char* section, const char* key) {
  const std::string text = GTL_LngStr(section, key);
  return text.empty() ? DesignText(section, key) : QString::fromStdString(text);
}

} // namespace

// --- TAppointedDateFrame

TAppointedDateFrame::TAppointedDateFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("AppointedDateFrame"));
  setFocusPolicy(Qt::StrongFocus);
  UDPaymentTimingCounter = MakeControl<QSpinBox>(this, "UDPaymentTimingCounter");
  // Zero is outside the range until SetAllowZero lowers the minimum. A spin box clamps what it is
  // given, so a stored count of 0 would be shown, and later stored, as 1.
  UDPaymentTimingCounter->setRange(1, 9999);
  UDPaymentTimingCounter->setValue(1);
  // The line edit belongs to the spin box and is looked up just to give it a name of its own,
  // hence the null check.
  EPaymentTimingCounter = UDPaymentTimingCounter->findChild<QLineEdit*>();
  if (EPaymentTimingCounter) EPaymentTimingCounter->setObjectName(QStringLiteral("EPaymentTimingCounter"));
  PaymentTimingFrame = new TPaymentTimingFrame(this);
  PaymentTimingFrame->setObjectName(QStringLiteral("PaymentTimingFrame"));
  SBPaymentMaturity = MakeControl<QToolButton>(this, "SBPaymentMaturity", QStringLiteral("..."));
  SBPaymentMaturity->setToolTip(DesignText(kAppointedDateSection, "SBPaymentMaturity.Hint"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(UDPaymentTimingCounter);
  layout->addWidget(PaymentTimingFrame, 1);
  layout->addWidget(SBPaymentMaturity);
  PaymentTimingFrame->OnChange = [this](TPaymentTimingFrame*) { TimingChanged(); };
  OnClick(SBPaymentMaturity, [this] { SBPaymentMaturityClick(); });
  UpdateLayout();
}

// The layout is brought up to date before the owner hears of the change, so its handler finds the
// right controls showing.
void TAppointedDateFrame::TimingChanged() {
  UpdateLayout();
  if (OnChange) OnChange(*this);
}

// The timing mode alone decides whether the counter and the calendar button are seen. A hidden
// counter keeps its value, and StoreToObject still writes it.
void TAppointedDateFrame::UpdateLayout() {
  const TAppointedDateLayout shown = AppointedDateLayout(PaymentTimingFrame->GetTimingMode());
  UDPaymentTimingCounter->setVisible(shown.Counter);
  SBPaymentMaturity->setVisible(shown.Calendar);
}

void TAppointedDateFrame::SetAllowZero(bool allow) { UDPaymentTimingCounter->setMinimum(MinimumCounter(allow)); }

// The permission has no field of its own: it is read back from the spin box's minimum.
bool TAppointedDateFrame::GetAllowZero() const { return UDPaymentTimingCounter->minimum() == 0; }

// Without an appointed date the controls stay as they are. The count is clamped to the current
// range, so SetAllowZero has to be called before loading.
void TAppointedDateFrame::LoadFromObject() {
  if (!FAppointedDate) return;
  UDPaymentTimingCounter->setValue(FAppointedDate->Count.Value());
  PaymentTimingFrame->SetTimingMode(FAppointedDate->TimingMode.Value());
  PaymentTimingFrame->SetDate(FAppointedDate->Date.Value());
  UpdateLayout();
}

// Writes back the count and the mode but not the date, which SBPaymentMaturityClick puts into the
// object as soon as the calendar is confirmed.
void TAppointedDateFrame::StoreToObject() {
  if (!FAppointedDate) return;
  // Takes in text still being typed in the spin box, so value() does not return the number from
  // before the edit.
  UDPaymentTimingCounter->interpretText();
  FAppointedDate->Count.SetValue(UDPaymentTimingCounter->value());
  FAppointedDate->TimingMode.SetValue(PaymentTimingFrame->GetTimingMode());
}

void TAppointedDateFrame::SBPaymentMaturityClick() {
  if (!FAppointedDate) return;
  TCalendarWnd& calendar = CalendarWnd();
  calendar.SetDate(FAppointedDate->Date.Value());
  int result = mrCancel;
  {
    // The scope ties the calendar to this frame just while it is shown modally; the shared
    // calendar is released from it before the answer is handled.
    TPopupParent popup(&calendar, this);
    result = calendar.ShowModal();
  }
  if (result != mrOk) return;
  // The date goes straight into the object, while the switch to a fixed date is made in the
  // control. TimingChanged then notifies the owner, and the mode reaches the object with the next
  // StoreToObject. A cancelled calendar changes neither.
  FAppointedDate->Date.SetValue(calendar.GetDate());
  PaymentTimingFrame->SetDate(FAppointedDate->Date.Value());
  PaymentTimingFrame->SetTimingMode(tmFixedDate);
  TimingChanged();
}

// The frame takes focus merely to hand it on: to the timing frame when that can be used, otherwise
// to the counter.
void TAppointedDateFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (PaymentTimingFrame->isEnabled() && PaymentTimingFrame->isVisible())
    PaymentTimingFrame->setFocus();
  else
    UDPaymentTimingCounter->setFocus();
}

// --- TReminderRemarksWnd

TReminderRemarksWnd::TReminderRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "ReminderRemarksWnd", QStringLiteral("Uwagi do dokumentu"));
  SetDictionaryTag(1);
  SetDictionaryKind(kReminderRemarksDictionary);
}

// --- TReminderRecordsFrame

namespace {

// The columns' keys, alignments, kinds and shares, in their order.
struct TColumnDesign {
  const char* Key;
  Qt::Alignment Alignment;
  TDataType Type;
  // A relative weight, not a finished width: the first eight add up to 0.69 and all ten to 0.83,
  // so ColumnShares normalises whichever set is in use.
  double Share;
};
// The position in this table is the column index used with the rc constants, so both must keep the
// same order. The two interest columns stand last because a reminder drops them by using a shorter
// count.
const TColumnDesign kColumns[] = {
    {nullptr, Qt::AlignCenter, dtCheck, 0.04},
    {"SEQNO_COL", Qt::AlignCenter, dtStr, 0.11},
    {"DATE_COL", Qt::AlignLeft, dtDate, 0.11},
    {"AMOUNT_COL", Qt::AlignRight, dtStr, 0.09},
    {"PAID_COL", Qt::AlignRight, dtStr, 0.09},
    {"PENDING_COL", Qt::AlignRight, dtStr, 0.09},
    {"PAYMENTMATURITY_COL", Qt::AlignLeft, dtDate, 0.11},
    {"DELAY_COL", Qt::AlignRight, dtInt, 0.05},
    {"INTERESTRATE_COL", Qt::AlignCenter, dtStr, 0.05},
    {"INTERESTAMOUNT_COL", Qt::AlignRight, dtStr, 0.09},
};

// Normalises the shares of the first count columns to a total of 1.0, so the same table serves the
// list with and without the interest columns. The count must not exceed the table's length.
std::vector<double> ColumnShares(int count) {
  std::vector<double> shares;
  for (int i = 0; i < count; ++i) shares.push_back(kColumns[i].Share);
  Geom_NormalizeDoublePrecisionSet(shares.data(), static_cast<uint32_t>(shares.size()), 1.0);
  return shares;
}

// Data is an untyped pointer, so it is first taken back to the common base and then checked at run
// time. A missing item, an empty one or an object of another type gives null, which callers treat
// as a row to skip.
TReminderRecord* RecordOf(const TSmartListItem* item) {
  return item ? dynamic_cast<TReminderRecord*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

// A tick wins over the striping. Otherwise row 0 is white, row 1 slightly darker, row 2 white
// again, so the colour depends on the row's present position and must be set again after rows
// move.
QColor RowColor(bool checked, int row) {
  if (checked) return QColor(251, 224, 117);
  if (row % 2 == 0) return QColor(255, 255, 255);
  const TRGBQuad dark = ImageLib_DarkenColor(0xFFFFFF, 5);
  return QColor((dark >> 16) & 0xFF, (dark >> 8) & 0xFF, dark & 0xFF);
}

} // namespace

TReminderRecordsFrame::TReminderRecordsFrame(QWidget* parent) : TObjectsFrame(parent) {
  setObjectName(QStringLiteral("ReminderRecordsFrame"));
  FPickMode = pmInitFromPicked;
  FPickMultiSelect = true;
  FStoreOnChange = true;
  FConfirmDeleteChecked = true;
  const auto button = [this](const char* name) {
    return MakeControl<QPushButton>(this, name, SectionText(kReminderRecordsSection, name));
  };
  // Made under the name of its caption key so the text is found, then renamed. UpdateButtons later
  // switches the caption between the empty and the edit wording.
  BRemarks = button("BCommentEmpty");
  BRemarks->setObjectName(QStringLiteral("BRemarks"));
  BUp = button("BUp");
  BDown = button("BDown");
  BDelete = button("BDelete");
  BSort = button("BSort");
  SortMenu = MakeControl<QMenu>(this, "SortMenu");
  // Each menu item captures its own sort key by value, since the key is gone once this helper
  // returns.
  const auto item = [this](const char* name, uint32_t key) {
    QAction* action = SortMenu->addAction(SectionText(kReminderRecordsSection, name));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, key] { SortRecords(key); });
    return action;
  };
  popDocumentSeqNo = item("popDocumentSeqNo", REMINDERRECORD_DOCUMENT_SEQ_NO);
  popDocumentDate = item("popDocumentDate", REMINDERRECORD_DOCUMENT_DATE);
  popDocumentAmount = item("popDocumentAmount", REMINDERRECORD_TOTAL_AMOUNT);
  popPaidAmount = item("popPaidAmount", REMINDERRECORD_PAID_AMOUNT);
  // Pending amount, delay and interest are computed cells, so they sort by special keys instead of
  // a record property; the same three columns are closed to editing in SetupColumns.
  popPendingAmount = item("popPendingAmount", kSortPending);
  popPaymentMaturity = item("popPaymentMaturity", REMINDERRECORD_PAYMENT_MATURITY);
  popDelay = item("popDelay", kSortDelay);
  popInterestRate = item("popInterestRate", REMINDERRECORD_INTEREST_RATE);
  popInterestAmount = item("popInterestAmount", kSortInterest);
  new TPaintMenu(SortMenu, SortMenu);

  if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
    if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
      // The buttons join the second item of the base class's layout when that is a horizontal row,
      // so this depends on how TObjectsFrame arranges itself.
      row->addWidget(BRemarks);
      for (QPushButton* b : {BUp, BDown, BDelete, BSort}) row->addWidget(b);
    }
  OnClick(BRemarks, [this] { BRemarksClick(); });
  OnClick(BUp, [this] { BUpClick(); });
  OnClick(BDown, [this] { BDownClick(); });
  OnClick(BDelete, [this] { BDeleteClick(); });
  OnClick(BSort, [this] { BSortClick(); });
  // Has to come after the buttons and menu items exist, as it changes them. With no list set yet
  // there is no reminder, so the interest sorts start disabled.
  UpdateButtons();
}

// The reminder is reached through its records list, so it is null until SetObjectList has been
// given one and again after the list is taken away.
TReminder* TReminderRecordsFrame::Reminder() const { return FRecords ? FRecords->Reminder() : nullptr; }

// Found in the window catalog on first use and then kept; a picker set beforehand is used as it
// is. The result can be null, so callers test it.
TOverdueInvoicesPickWnd* TReminderRecordsFrame::PickerWnd() {
  if (!Picker) Picker = CatalogWindowAs<TOverdueInvoicesPickWnd>("TOverdueInvoicesPickWnd");
  return Picker;
}

// Unlike the picker this cannot come back empty: if the catalog has no such dialog, one is created
// with this frame as its owner.
TReminderRemarksWnd& TReminderRecordsFrame::Remarks() {
  if (!RemarksWnd) RemarksWnd = CatalogWindowAs<TReminderRemarksWnd>("TReminderRemarksWnd");
  if (!RemarksWnd) RemarksWnd = new TReminderRemarksWnd(this);
  return *RemarksWnd;
}

// An index of -1 means the column is absent. The interest columns exist just for a payment demand,
// and the kind can change while the frame is open, so the indexes are worked out again before rows
// are filled or read.
void TReminderRecordsFrame::UpdateColumnIndexes() {
  const TReminder* reminder = Reminder();
  const bool demand = reminder && reminder->DocumentKind() == dkPaymentDemand;
  FInterestRateColumn = demand ? rcInterestRate : -1;
  FInterestAmountColumn = demand ? rcInterestAmount : -1;
}

void TReminderRecordsFrame::SetupColumns() {
  UpdateColumnIndexes();
  TSmartListColumns& columns = ListView()->Columns();
  columns.Clear();
  // A reminder ends with the delay, giving eight columns; a demand goes on to the interest amount,
  // giving ten.
  const int count = FInterestAmountColumn >= 0 ? rcInterestAmount + 1 : rcDelay + 1;
  for (int i = 0; i < count; ++i) {
    const TColumnDesign& design = kColumns[i];
    TSmartListColumn* column = columns.Add();
    column->SetDataType(design.Type);
    column->SetAlignment(design.Alignment);
    column->SetCaption(design.Key ? GTL_LngStr(kReminderRecordsSection, design.Key) : std::string());
    // Computed columns are closed for the whole column. ObjectToItem then decides for each cell of
    // the others, according to its record.
    column->Editable = i != rcPending && i != rcDelay && i != rcInterestAmount;
  }
  columns[rcCheck]->OnMultiCheck = [this](void*) { MultiCheckChanged(); };
  SetColumnWidths(ColumnShares(count));
}

// The base class arranges the list first and the shares are applied afterwards, so they have the
// last word. Before SetupColumns there are no columns and nothing to share out.
void TReminderRecordsFrame::ArrangeList() {
  TObjectsFrame::ArrangeList();
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnShares(ListView()->Columns().Count()));
}

void TReminderRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnShares(ListView()->Columns().Count()));
}

// A list of another type is refused and the present one kept, while null is accepted and detaches
// the frame. The frame does not own the list.
void TReminderRecordsFrame::SetObjectList(TBasicObjectList* list) {
  auto* records = dynamic_cast<TReminderRecordsList*>(list);
  if (list && !records) return;
  TObjectsFrame::SetObjectList(records);
  FRecords = records;
}

void TReminderRecordsFrame::ObjectToItem(TSmartListItem* item) {
  UpdateColumnIndexes();
  const TReminderRecord* record = RecordOf(item);
  if (!record) return;
  const std::vector<std::string> cells = RecordCells(*record);
  // While a cell is stored only the computed cells follow it.
  if (FInCellChange) {
    // The cell being edited and its neighbours are left alone, so refreshing the row does not
    // write over the user's input. Changing the paid amount, for instance, rewrites the pending
    // amount.
    item->SetValues(rcPending, cells[rcPending]);
    item->SetValues(rcDelay, record->Delay());
    if (FInterestAmountColumn >= 0) item->SetValues(rcInterestAmount, cells[rcInterestAmount]);
    return;
  }
  // The cells take their editability first: an editor made later shows the value it is given.
  for (int column = rcNumber; column < item->CellCount(); ++column)
    if (TSmartListCell* cell = item->Cells(column)) cell->SetEditable(RecordCellEditable(*record, column));
  item->SetValues(rcNumber, cells[rcNumber]);
  item->SetValues(rcDate, record->DocumentDate.Value());
  item->SetValues(rcAmount, cells[rcAmount]);
  item->SetValues(rcPaid, cells[rcPaid]);
  item->SetValues(rcPending, cells[rcPending]);
  item->SetValues(rcMaturity, record->PaymentMaturity.Value());
  item->SetValues(rcDelay, record->Delay());
  // An interest cell is written just when its column exists; in a plain reminder both indexes are
  // -1.
  if (FInterestRateColumn >= 0) item->SetValues(rcInterestRate, cells[rcInterestRate]);
  if (FInterestAmountColumn >= 0) item->SetValues(rcInterestAmount, cells[rcInterestAmount]);
}

// Gathers the editable cells and lets StoreRecordEdit interpret them. Computed cells are not read
// back. It returns true even for a row without a record, so from here such a row cannot stop
// StoreAllItems.
bool TReminderRecordsFrame::ItemToObject(TSmartListItem* item, bool /*strict*/) {
  UpdateColumnIndexes();
  TReminderRecord* record = RecordOf(item);
  if (!record) return true;
  TRecordEdit edit;
  edit.Number = ValueToText(item->Values(rcNumber));
  edit.Date = ValueToDouble(item->Values(rcDate));
  edit.Amount = ValueToText(item->Values(rcAmount));
  edit.Paid = ValueToText(item->Values(rcPaid));
  edit.Maturity = ValueToDouble(item->Values(rcMaturity));
  // Tells StoreRecordEdit whether the rate text means anything; without the column it was never
  // read.
  edit.HasRate = FInterestRateColumn >= 0;
  if (edit.HasRate) edit.Rate = ValueToText(item->Values(rcInterestRate));
  StoreRecordEdit(*record, edit);
  return true;
}

// Refuses an object that is not an invoice, and an invoice already listed, whose number is kept
// for the warning after the pick. Anything else is left to the base class to decide.
bool TReminderRecordsFrame::DoAcceptPickedObject(TBasicDataObject* obj) {
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(obj);
  if (!invoice || !FRecords) return false;
  if (InvoiceListed(*FRecords, *invoice)) {
    FSkipped.push_back(invoice->Data() ? invoice->Data()->SerialNo.Value() : std::string());
    return false;
  }
  return TObjectsFrame::DoAcceptPickedObject(obj);
}

void TReminderRecordsFrame::InitObjectFromPick(TBasicDataObject* picked, TBasicDataObject* made) {
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(picked);
  auto* record = dynamic_cast<TReminderRecord*>(made);
  const TReminder* reminder = Reminder();
  if (!invoice || !record || !reminder) return;
  record->FillFromDocument(*invoice, *reminder);
  // The owner learns the purchaser of each invoice taken. The reminder window copies it to the
  // recipient, so after picking invoices of A and then B the recipient is B.
  if (OnInvoiceCustomer && invoice->Purchaser()) OnInvoiceCustomer(*this, *invoice->Purchaser());
}

// Shows the picker, then loads and adds the chosen invoices one at a time. Returns the last record
// added, or null when the pick was cancelled, not allowed or added nothing.
TBasicDataObject* TReminderRecordsFrame::PickFromDictionary() {
  TOverdueInvoicesPickWnd* picker = PickerWnd();
  if (!picker || !FRecords || !DoBeforePick()) return nullptr;
  // The mode and any customer filter set by the before-pick handler must be in place before the
  // query runs.
  picker->SetMode(tvx::docshared::omPending);
  picker->RunQuery();
  picker->RefillList();
  TSelectResultFrame* result = picker->SelectResultFrame;
  result->SetMultiSelect(true);
  int answer = mrCancel;
  {
    TPopupParent popup(picker, this);
    answer = picker->ShowModal();
  }
  if (answer != mrOk) return nullptr;
  // Each row names its own invoice type.
  std::vector<std::pair<TObjectType, uint32_t>> rows;
  for (int i = 0; i < result->GetSelectedCount(); ++i) {
    const TSelectRecord* row = result->GetSelectedRecord(i);
    const TSelectField* type = row ? row->FieldBySymbol(Queries::LISTED_OBJECT_TYPE) : nullptr;
    if (type) rows.emplace_back(ObjectTypeOf(type->AsUnsigned()), result->GetSelectedId(i));
  }
  TWaitCursor wait;
  // Numbers left from an earlier check must not appear in this pick's warning.
  FSkipped.clear();
  TBasicDataObject* last = nullptr;
  for (const auto& [type, id] : rows) {
    std::unique_ptr<TBasicDataObject> picked = CreateDataObject(type, /*withoutParts=*/false);
    if (!dynamic_cast<TBasicInvoice*>(picked.get())) continue;
    picked->SetId(id);
    LoadObject(*picked);
    // Checked against the list as it has grown so far, so an invoice added earlier in this same
    // loop counts as listed.
    if (!DoAcceptPickedObject(picked.get())) continue;
    auto record = std::make_unique<TReminderRecord>();
    FRecords->Add(record.get());
    // If the list did not take the record, the smart pointer still owns it and deletes it here;
    // ownership is given up just after the list is known to hold it.
    if (FRecords->IndexOf(record.get()) < 0) continue;
    TReminderRecord* made = record.release(); // now a child of the list
    // Filled after joining the list and before its row is made, so the new row shows the invoice's
    // values at once.
    InitObjectFromPick(picked.get(), made);
    last = AddExistingObject(made);
  }
  if (!FSkipped.empty()) {
    std::string names;
    // Joins the refused numbers for a single warning: A1 and A2 become "A1, A2".
    for (const std::string& number : FSkipped) names += (names.empty() ? "" : ", ") + number;
    (Prompter ? *Prompter : DefaultPrompter()).Warning(kReminderRecordsSection, "InvoiceAlreadyListedWarn", {names});
    FSkipped.clear();
  }
  return last;
}

void TReminderRecordsFrame::DoObjectChanged(TBasicDataObject* obj, int column) {
  TObjectsFrame::DoObjectChanged(obj, column);
  UpdateButtons();
}

void TReminderRecordsFrame::DoObjectAdded(TBasicDataObject* obj) {
  TObjectsFrame::DoObjectAdded(obj);
  UpdateButtons();
}

void TReminderRecordsFrame::DoObjectsChanged() {
  TObjectsFrame::DoObjectsChanged();
  UpdateButtons();
}

void TReminderRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  UpdateButtons();
  // Touches the picker just if it has been opened or set already; reloading rows should not create
  // that window.
  if (Picker) Picker->SetMode(tvx::docshared::omPending);
}

void TReminderRecordsFrame::MultiCheckChanged() { UpdateButtons(); }

// Brings captions, button states, row colours and the sort menu in line with the reminder and the
// ticks. It runs after any change to rows, ticks or kind, and copes with there being no reminder.
void TReminderRecordsFrame::UpdateButtons() {
  const TReminder* reminder = Reminder();
  // Remarks made of spaces alone count as empty.
  const bool remarks =
      reminder && reminder->Data() && !QString::fromStdString(reminder->Data()->Remarks.Value()).trimmed().isEmpty();
  BRemarks->setText(SectionText(kReminderRecordsSection, remarks ? "BCommentEdit" : "BCommentEmpty"));
  EnableRecordButtons(*this, BUp, BDown, BDelete, BSort);
  const int count = GetItemCount();
  TSmartListItems& items = ListView()->Items();
  for (int i = 0; i < count; ++i) items[i]->SetColor(RowColor(items[i]->Checked(), i));
  const bool demand = reminder && reminder->DocumentKind() == dkPaymentDemand;
  const uint32_t mode = reminder && reminder->VindicationData() ? reminder->VindicationData()->InterestMode.Value() : 0;
  // Sorting by rate is offered for a demand unless its interest is statutory; sorting by interest
  // amount needs just the demand.
  popInterestRate->setEnabled(demand && mode != imStatutory);
  popInterestAmount->setEnabled(demand);
}

// Sorts the records themselves, then rewrites the rows and moves the ticks along with their
// records.
void TReminderRecordsFrame::SortRecords(uint32_t key) {
  if (!FRecords) return;
  TWaitCursor wait;
  // Edits still in the cells must reach the records first: the sort compares records, and
  // RefreshItems would overwrite the cells.
  StoreAllItems(false);
  TSmartListItems& items = ListView()->Items();
  std::vector<bool> ticks;
  for (int i = 0; i < items.Count(); ++i) ticks.push_back(items[i]->Checked());
  const std::vector<std::size_t> order = tvx::vindication::SortRecords(*FRecords, key);
  RefreshItems();
  // order[i] is the old position of the record now at i. With the first of three rows ticked and
  // order 2, 0, 1, the new ticks are off, on, off: the tick follows its record to the second row.
  if (order.size() == ticks.size())
    for (std::size_t i = 0; i < order.size(); ++i) items[static_cast<int>(i)]->SetChecked(ticks[order[i]]);
  UpdateButtons();
}

// True when focus is on a widget inside the list but not on the list itself, which is how an open
// cell editor shows. The window asks this before letting Esc through.
bool TReminderRecordsFrame::IsCellEditing() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused && focused != ListView() && ListView()->isAncestorOf(focused);
}

void TReminderRecordsFrame::BRemarksClick() {
  TReminder* reminder = Reminder();
  if (!reminder || !reminder->Data()) return;
  TReminderRemarksWnd& remarks = Remarks();
  remarks.SetRemarks(reminder->Data()->Remarks.Value());
  int answer = mrCancel;
  {
    TPopupParent popup(&remarks, this);
    answer = remarks.ShowModal();
  }
  // The dialog works on a copy of the text, so cancelling leaves the reminder's remarks as they
  // were.
  if (answer == mrOk) reminder->Data()->Remarks.SetValue(remarks.GetRemarks());
  UpdateButtons();
}

void TReminderRecordsFrame::BUpClick() {
  TWaitCursor wait;
  MoveCheckedItemUp();
  UpdateButtons();
}

void TReminderRecordsFrame::BDownClick() {
  TWaitCursor wait;
  MoveCheckedItemDown();
  UpdateButtons();
}

void TReminderRecordsFrame::BDeleteClick() {
  DeleteChecked();
  UpdateButtons();
}

void TReminderRecordsFrame::BSortClick() { PopupAtControl(BSort, SortMenu); }

void RegisterReminderDialogs() {
  RegisterWindowClass("TReminderRemarksWnd", [] { return new TReminderRemarksWnd(); });
}
