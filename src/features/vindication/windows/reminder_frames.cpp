// The reminder window's frames: the appointed date, the records and the remarks dialog.
#include "features/vindication/windows/reminder_frames.h"

#include "core/base/colors.h"
#include "core/base/geometry.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/objects/property_ids.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/records_table.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/records_frame_buttons.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/menus.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/spin_box.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// Moves a reminder's appointed date, records and remarks between the data objects and the
// controls. TAppointedDateFrame loads its object into a counter, a timing choice and a calendar; a
// calendar change is written at once, while the counter and timing wait for StoreToObject.
// TReminderRecordsFrame describes its columns in one table, which shows a record in a row and
// collects the typed cells into a TRecordEdit that the rules then store. The document kind decides
// whether the interest columns exist, so the column indexes are worked out again before rows are
// converted. After picking, moving, sorting or deleting, UpdateButtons brings the buttons, row
// colours and sort menu in line with the rows.
QString SectionText(const char* section, const char* key) {
  return QString::fromStdString(tvx::LanguageText(section, key));
}

} // namespace

// --- TAppointedDateFrame

TAppointedDateFrame::TAppointedDateFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("AppointedDateFrame"));
  setFocusPolicy(Qt::StrongFocus);
  UDPaymentTimingCounter = MakeSpinBox(this, "UDPaymentTimingCounter");
  // Zero is refused until SetAllowZero lowers the minimum.
  UDPaymentTimingCounter->setRange(1, 9999);
  UDPaymentTimingCounter->setValue(1);
  // The spin box makes its own line edit, so it is looked up among the children and given a name.
  EPaymentTimingCounter = UDPaymentTimingCounter->findChild<QLineEdit*>();
  if (EPaymentTimingCounter) EPaymentTimingCounter->setObjectName(QStringLiteral("EPaymentTimingCounter"));
  PaymentTimingFrame = new TPaymentTimingFrame(this);
  PaymentTimingFrame->setObjectName(QStringLiteral("PaymentTimingFrame"));
  // The frame is a part of its window's row, which the window's label names: the label whose buddy
  // the frame is names its date field too, as the user reads it beside the field.
  PaymentMaturityFrame = MakeDateFrame(this, "PaymentMaturityFrame");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(UDPaymentTimingCounter);
  layout->addWidget(PaymentTimingFrame, 1);
  layout->addWidget(PaymentMaturityFrame);
  // The handlers are set once all three controls exist, since both of them reach the other
  // controls.
  PaymentTimingFrame->OnChange = [this](TPaymentTimingFrame*) { TimingChanged(); };
  PaymentMaturityFrame->OnChange = [this](TTDateFrame*) { FixedDateChanged(); };
  UpdateLayout();
}

// The controls are shown or hidden before OnChange is fired, so a listener finds the frame already
// in its new layout.
void TAppointedDateFrame::TimingChanged() {
  UpdateLayout();
  if (OnChange) OnChange(*this);
}

void TAppointedDateFrame::UpdateLayout() {
  // Visibility is derived from the timing mode each time and kept nowhere else, so whatever
  // changes the mode in code has to call this afterwards.
  const TAppointedDateLayout shown = AppointedDateLayout(PaymentTimingFrame->GetTimingMode());
  UDPaymentTimingCounter->setVisible(shown.Counter);
  PaymentMaturityFrame->setVisible(shown.Calendar);
}

// A spin box raises a value that falls below its new minimum: a counter at 0 becomes 1 when zero
// is no longer allowed.
void TAppointedDateFrame::SetAllowZero(bool allow) { UDPaymentTimingCounter->setMinimum(MinimumCounter(allow)); }

// There is no separate flag; the spin box's minimum is the only record of the setting.
bool TAppointedDateFrame::GetAllowZero() const { return UDPaymentTimingCounter->minimum() == 0; }

void TAppointedDateFrame::LoadFromObject() {
  if (!FAppointedDate) return;
  // The value is clamped to the spin box's range, so a stored count of 0 shows as 1 unless
  // SetAllowZero(true) was called before loading.
  UDPaymentTimingCounter->setValue(FAppointedDate->Count.Value());
  PaymentTimingFrame->SetTimingMode(FAppointedDate->TimingMode.Value());
  PaymentTimingFrame->SetDate(FAppointedDate->Date.Value());
  PaymentMaturityFrame->SetDate(FAppointedDate->Date.Value());
  // The layout is refreshed directly, because TimingChanged would also fire OnChange as if the
  // user had changed the mode.
  UpdateLayout();
}

void TAppointedDateFrame::StoreToObject() {
  if (!FAppointedDate) return;
  // A date still being typed is taken first. If that fires the calendar's OnChange,
  // FixedDateChanged writes the date and switches the mode to tmFixedDate, which the mode read
  // below must already see.
  PaymentMaturityFrame->TakeTypedDate();
  // Commits text typed but not yet taken by the spin box; without it value() could still give the
  // earlier number.
  UDPaymentTimingCounter->interpretText();
  FAppointedDate->Count.SetValue(UDPaymentTimingCounter->value());
  FAppointedDate->TimingMode.SetValue(PaymentTimingFrame->GetTimingMode());
}

void TAppointedDateFrame::FixedDateChanged() {
  if (!FAppointedDate) return;
  // The object is written first and the timing frame is then given the date read back from it,
  // followed by the mode. TimingChanged comes last, so its listener sees the date, the mode and
  // the layout agree. Without an attached object the pick changes nothing here.
  FAppointedDate->Date.SetValue(PaymentMaturityFrame->Date());
  PaymentTimingFrame->SetDate(FAppointedDate->Date.Value());
  PaymentTimingFrame->SetTimingMode(tmFixedDate);
  TimingChanged();
}

void TAppointedDateFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // The frame accepts focus only to pass it on: to the timing choice when that can take it,
  // otherwise to the counter.
  if (PaymentTimingFrame->isEnabled() && PaymentTimingFrame->isVisible())
    PaymentTimingFrame->setFocus();
  else
    UDPaymentTimingCounter->setFocus();
}

// --- TReminderRemarksWnd

TReminderRemarksWnd::TReminderRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "ReminderRemarksWnd");
  SetDictionaryTag(1);
  SetDictionaryKind(kReminderRemarksDictionary);
}

// --- TReminderRecordsFrame

namespace {

using TReminderRecordsTable = tvx::docshared::TRecordsTable<TReminderRecord, TRecordEdit>;

// Asks for the record's whole row and copies one cell out of it, so `column` must be one of the
// row's rc indexes.
TSmartValue CellOf(const TReminderRecord& record, int column) { return RecordCells(record)[column]; }

// The reminder's records, column by column; a payment reminder shows them up to the delay, a
// demand all.
const TReminderRecordsTable kReminderRecordsTable{
    {"tick", nullptr, dtCheck, Qt::AlignCenter, 0.04},
    {"number", "SEQNO_COL", dtStr, Qt::AlignCenter, 0.11, [](const TReminderRecord& r) { return CellOf(r, rcNumber); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Number = ValueToText(v); }},
    {"date", "DATE_COL", dtDate, Qt::AlignLeft, 0.11,
     [](const TReminderRecord& r) { return TSmartValue(r.DocumentDate.Value()); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Date = ValueToDouble(v); }},
    {"amount", "AMOUNT_COL", dtStr, Qt::AlignRight, 0.09, [](const TReminderRecord& r) { return CellOf(r, rcAmount); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Amount = ValueToText(v); }, -1, false, TNumberKind::Amount},
    {"paid", "PAID_COL", dtStr, Qt::AlignRight, 0.09, [](const TReminderRecord& r) { return CellOf(r, rcPaid); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Paid = ValueToText(v); }, -1, false, TNumberKind::Amount},
    {"pending", "PENDING_COL", dtStr, Qt::AlignRight, 0.09,
     [](const TReminderRecord& r) { return CellOf(r, rcPending); }},
    {"maturity", "PAYMENTMATURITY_COL", dtDate, Qt::AlignLeft, 0.11,
     [](const TReminderRecord& r) { return TSmartValue(r.PaymentMaturity.Value()); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Maturity = ValueToDouble(v); }},
    {"delay", "DELAY_COL", dtInt, Qt::AlignRight, 0.05,
     [](const TReminderRecord& r) { return TSmartValue(static_cast<int32_t>(r.Delay())); }},
    {"interest rate", "INTERESTRATE_COL", dtStr, Qt::AlignCenter, 0.05,
     [](const TReminderRecord& r) { return CellOf(r, rcInterestRate); },
     [](TRecordEdit& e, const TSmartValue& v) { e.Rate = ValueToText(v); }, -1, false, TNumberKind::InterestRate},
    {"interest", "INTERESTAMOUNT_COL", dtStr, Qt::AlignRight, 0.09,
     [](const TReminderRecord& r) { return CellOf(r, rcInterestAmount); }},
};

// The table's shares add up to 0.69 for the eight columns of a payment reminder and 0.83 for the
// ten of a demand, so they are scaled to a total of 1.0. The date column's 0.11 thus becomes about
// 0.16 in a reminder and 0.13 in a demand.
std::vector<double> ColumnShares(int count) {
  std::vector<double> shares = kReminderRecordsTable.Shares(count);
  Geom_NormalizeDoublePrecisionSet(shares.data(), static_cast<uint32_t>(shares.size()), 1.0);
  return shares;
}

// The item's data is read as the common base class and its real type is then checked. The result
// is null for no item, for an item without data and for an object of another class, and the
// callers test for it.
TReminderRecord* ReminderRecordOf(const TSmartListItem* item) {
  return item ? dynamic_cast<TReminderRecord*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

} // namespace

TReminderRecordsFrame::TReminderRecordsFrame(QWidget* parent) : TRecordsFrame(parent) {
  setObjectName(QStringLiteral("ReminderRecordsFrame"));
  FPickMode = pmInitFromPicked;
  FPickMultiSelect = true;
  FStoreOnChange = true;
  FConfirmDeleteChecked = true;
  // The frame's buttons show the active language's texts of the frame's section when made, as its
  // sort menu does.
  const auto button = [this](const char* name) {
    QPushButton* made = MakeControl<QPushButton>(this, name);
    made->setText(SectionText(kReminderRecordsSection, name));
    return made;
  };
  BRemarks = button("BCommentEmpty");
  // The helper uses one name both for the control and for its text, so the button is made under
  // its text's key and renamed afterwards. RegisterReminderDialogs refers to it by this name.
  BRemarks->setObjectName(QStringLiteral("BRemarks"));
  BUp = button("BUp");
  BDown = button("BDown");
  BDelete = button("BDelete");
  BSort = button("BSort");
  SortMenu = MakeControl<QMenu>(this, "SortMenu");
  // Each menu entry carries its own key: a record property for a stored value, or one of the kSort
  // constants for the pending amount, the delay and the interest, which the table shows as
  // computed cells.
  const auto item = [this](const char* name, uint32_t key) {
    QAction* action = SortMenu->addAction(SectionText(kReminderRecordsSection, name));
    action->setObjectName(QString::fromLatin1(name));
    OnClick(action, TCommandKind::Acts, [this, key] { SortRecords(key); });
    return action;
  };
  popDocumentSeqNo = item("popDocumentSeqNo", REMINDERRECORD_DOCUMENT_SEQ_NO);
  popDocumentDate = item("popDocumentDate", REMINDERRECORD_DOCUMENT_DATE);
  popDocumentAmount = item("popDocumentAmount", REMINDERRECORD_TOTAL_AMOUNT);
  popPaidAmount = item("popPaidAmount", REMINDERRECORD_PAID_AMOUNT);
  popPendingAmount = item("popPendingAmount", kSortPending);
  popPaymentMaturity = item("popPaymentMaturity", REMINDERRECORD_PAYMENT_MATURITY);
  popDelay = item("popDelay", kSortDelay);
  popInterestRate = item("popInterestRate", REMINDERRECORD_INTEREST_RATE);
  popInterestAmount = item("popInterestAmount", kSortInterest);
  new TPaintMenu(SortMenu, SortMenu);

  // The second item of the base frame's layout is expected to be the row of buttons. If it is laid
  // out otherwise, the buttons are made but not placed in it.
  if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
    if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
      row->addWidget(BRemarks);
      for (QPushButton* b : {BUp, BDown, BDelete, BSort}) row->addWidget(b);
    }
  OnClick(BRemarks, TCommandKind::Acts, [this] { BRemarksClick(); });
  OnClick(BUp, TCommandKind::Acts, [this] { BUpClick(); });
  OnClick(BDown, TCommandKind::Acts, [this] { BDownClick(); });
  OnClick(BDelete, TCommandKind::Acts, [this] { BDeleteClick(); });
  OnClick(BSort, TCommandKind::Acts, [this] { BSortClick(); });
  // No records list is attached yet, so UpdateButtons has to work without a reminder.
  UpdateButtons();
}

// The reminder is reached only through the records list, so it is null until SetObjectList has
// been given one.
TReminder* TReminderRecordsFrame::Reminder() const { return FRecords ? FRecords->Reminder() : nullptr; }

TOverdueInvoicesPickWnd* TReminderRecordsFrame::PickerWnd() {
  // Looked up at the first use and then kept; a picker set beforehand is used as it is.
  if (!Picker) Picker = CatalogWindowAs<TOverdueInvoicesPickWnd>("TOverdueInvoicesPickWnd");
  return Picker;
}

TReminderRemarksWnd& TReminderRecordsFrame::Remarks() {
  // Unlike the picker, the dialog found here is not kept in the field, so RemarksWnd stays null
  // unless set from outside.
  return RemarksWnd ? *RemarksWnd : DoorWindowAs<TReminderRemarksWnd>("TReminderRemarksWnd");
}

void TReminderRecordsFrame::UpdateColumnIndexes() {
  const TReminder* reminder = Reminder();
  // Without a reminder the frame behaves as for a payment reminder: both interest columns are
  // absent, marked by -1.
  const bool demand = reminder && reminder->DocumentKind() == dkPaymentDemand;
  FInterestRateColumn = demand ? rcInterestRate : -1;
  FInterestAmountColumn = demand ? rcInterestAmount : -1;
}

void TReminderRecordsFrame::SetupColumns() {
  UpdateColumnIndexes();
  TSmartListColumns& columns = ListView()->Columns();
  columns.Clear();
  // The indexes must be up to date here, since the presence of the interest column decides between
  // ten columns and eight.
  const int count = FInterestAmountColumn >= 0 ? rcInterestAmount + 1 : rcDelay + 1;
  kReminderRecordsTable.SetUp(
      columns, [](const char* key) { return GTL_LngStr(kReminderRecordsSection, key); }, count);
  // A number typed with which the reminder's amounts or sums could not be held is refused in its cell.
  kReminderRecordsTable.HoldNumbers(columns, [this](const TSmartListItem& item, int column, const std::string& text) {
    // A row with no record behind it has nothing to check against, so its text is accepted.
    const TReminderRecord* record = ReminderRecordOf(&item);
    if (!record) return true;
    TRecordEdit edit;
    edit.HasRate = FInterestRateColumn >= 0;
    // The row's cells are gathered with the text being typed standing in for its column, so the
    // rule judges the record as it would become. The record itself is not changed.
    kReminderRecordsTable.CollectTyped(item, column, text, edit);
    return RecordEditHeld(*record, edit);
  });
  // The column exists only after SetUp, and Clear above removed any handler set earlier.
  columns[rcCheck]->OnMultiCheck = [this](void*) { MultiCheckChanged(); };
  SetColumnWidths(ColumnShares(count));
}

void TReminderRecordsFrame::ArrangeList() {
  TObjectsFrame::ArrangeList();
  // The base may arrange the list before SetupColumns has run, when there are no columns to size.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnShares(ListView()->Columns().Count()));
}

void TReminderRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // Column widths are shares of the list's width, so they are set again once the base has handled
  // the new size.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnShares(ListView()->Columns().Count()));
}

void TReminderRecordsFrame::SetObjectList(TBasicObjectList* list) {
  auto* records = dynamic_cast<TReminderRecordsList*>(list);
  // A list of another class is ignored and the current one stays. Null is let through and detaches
  // the records.
  if (list && !records) return;
  TObjectsFrame::SetObjectList(records);
  FRecords = records;
}

void TReminderRecordsFrame::ObjectToItem(TSmartListItem* item) {
  UpdateColumnIndexes();
  const TReminderRecord* record = ReminderRecordOf(item);
  if (!record) return;
  // While a cell is stored only the computed cells follow it.
  if (FInCellChange) {
    // The computed cells are those the table gives no way to store: the pending amount, the delay
    // and the interest. Typing a paid amount, for example, refreshes the pending amount beside it
    // while the typed cell is left alone.
    kReminderRecordsTable.Show(*item, *record, /*computedOnly=*/true);
    return;
  }
  // The cells take their editability first: an editor made later shows the value it is given.
  for (int column = rcNumber; column < item->CellCount(); ++column)
    if (TSmartListCell* cell = item->Cells(column)) cell->SetEditable(RecordCellEditable(*record, column));
  kReminderRecordsTable.Show(*item, *record);
}

bool TReminderRecordsFrame::ItemToObject(TSmartListItem* item, bool /*strict*/) {
  UpdateColumnIndexes();
  TReminderRecord* record = ReminderRecordOf(item);
  if (!record) return true;
  TRecordEdit edit;
  // A payment reminder has no rate cell to read, and this tells the storing rule so.
  edit.HasRate = FInterestRateColumn >= 0;
  kReminderRecordsTable.Collect(*item, edit);
  // All the typed cells are handed over together, numbers as text and dates as doubles. This
  // method always answers true, so it refuses nothing; numbers that cannot be held are stopped
  // earlier, by the check set in SetupColumns.
  StoreRecordEdit(*record, edit);
  return true;
}

TBasicDataObject* TReminderRecordsFrame::PickFromDictionary() {
  TOverdueInvoicesPickWnd* picker = PickerWnd();
  TReminder* reminder = Reminder();
  // DoBeforePick stands last so that it runs only when the picker, the records, the reminder and
  // the editor are all there.
  if (!picker || !FRecords || !reminder || !Editor || !DoBeforePick()) return nullptr;
  // The picked invoices are kept in a local for the rest of the method, because the rule below
  // works on views of them.
  const auto invoices = picker->PickInvoices(tvx::docshared::omPending, /*multiSelect=*/true, this);
  TWaitCursor wait;
  // Ends as the last record added to the list, or null when the pick added none.
  TBasicDataObject* last = nullptr;
  AddPickedInvoices(
      *Editor, *reminder, tvx::docshared::ViewsOf(invoices),
      [this](const TCustomer& buyer) {
        if (OnInvoiceCustomer) OnInvoiceCustomer(*this, buyer);
      },
      [this, &last](TReminderRecord& record) { last = AddExistingObject(&record); });
  return last;
}

void TReminderRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  UpdateButtons();
  // Only a picker already in use is reset; reloading does not look one up.
  if (Picker) Picker->SetMode(tvx::docshared::omPending);
}

void TReminderRecordsFrame::MultiCheckChanged() { UpdateButtons(); }

void TReminderRecordsFrame::UpdateButtons() {
  const TReminder* reminder = Reminder();
  // Remarks made only of blanks count as empty, so the button then offers to write remarks and not
  // to edit them.
  const bool remarks =
      reminder && reminder->Data() && !QString::fromStdString(reminder->Data()->Remarks.Value()).trimmed().isEmpty();
  BRemarks->setText(SectionText(kReminderRecordsSection, remarks ? "BCommentEdit" : "BCommentEmpty"));
  EnableRecordButtons(*this, BUp, BDown, BDelete, BSort);
  const int count = GetItemCount();
  TSmartListItems& items = ListView()->Items();
  // The colour depends on the row's position as well as its tick, so the rows are coloured again
  // after each move, sort or deletion.
  for (int i = 0; i < count; ++i) items[i]->SetColor(TickedRowColor(items[i]->Checked(), i));
  const bool demand = reminder && reminder->DocumentKind() == dkPaymentDemand;
  const uint32_t mode = reminder && reminder->VindicationData() ? reminder->VindicationData()->InterestMode.Value() : 0;
  // Sorting by rate is offered only in a demand whose interest mode is not statutory, while
  // sorting by interest amount needs only a demand. A missing reminder disables both.
  popInterestRate->setEnabled(demand && mode != imStatutory);
  popInterestAmount->setEnabled(demand);
}

void TReminderRecordsFrame::SortRecords(uint32_t key) {
  if (!FRecords) return;
  TWaitCursor wait;
  // The rule is called by its full name, as this method's own name would hide it. Typed cells are
  // stored before sorting. With the first of three rows ticked and the order 2, 0, 1, the values
  // from place 0 land in the second row, and the tick moves there with them.
  SortTickedRecords(*this, [this, key] { return tvx::vindication::SortRecords(*FRecords, key); });
  UpdateButtons();
}

bool TReminderRecordsFrame::IsCellEditing() const {
  const QWidget* focused = QApplication::focusWidget();
  // Focus on the list itself is not editing; it has to be on a widget inside the list.
  return focused && focused != ListView() && ListView()->isAncestorOf(focused);
}

void TReminderRecordsFrame::BRemarksClick() {
  TReminder* reminder = Reminder();
  if (!reminder || !reminder->Data()) return;
  TReminderRemarksWnd& remarks = Remarks();
  // The dialog may be reused, so it is given this reminder's text before each showing.
  remarks.SetRemarks(reminder->Data()->Remarks.Value());
  int answer = mrCancel;
  {
    // The popup parent is held only while the dialog is open, hence the inner block.
    TPopupParent popup(&remarks, this);
    answer = remarks.ShowModal();
  }
  // Any answer but OK leaves the stored remarks as they were.
  if (answer == mrOk) reminder->Data()->Remarks.SetValue(remarks.GetRemarks());
  UpdateButtons();
}

void TReminderRecordsFrame::BUpClick() {
  TWaitCursor wait;
  MoveCheckedItemUp();
  // The moved row may now be the first, in which case the up button has to go off.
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
  // Remarks() asks the door for the dialog by this same name, so the two strings must match.
  RegisterDoorWindow("TReminderRemarksWnd", [] { return new TReminderRemarksWnd(); },
                     {.DocumentKind = Qmdataspace::dkPaymentReminder, .Button = "BRemarks"});
}
