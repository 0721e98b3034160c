// The interest note's records frame and remarks dialog.
#include "features/vindication/windows/interest_note_records_frame.h"

#include "core/base/colors.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/date_time.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/interest_note.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/records_table.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/records_frame_buttons.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/lists/base/dictionary_memo_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QColor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// The phrases of the notes' remarks.
constexpr uint32_t kInterestNoteRemarksDictionary = 3;

using TRecordsTable = tvx::docshared::TRecordsTable<TInterestNoteRecord, TInterestRecordEdit>;

// Builds the cells of the whole record and keeps one, so the column must be an index that
// InterestRecordCells fills.
TSmartValue CellOf(const TInterestNoteRecord& record, int column) { return InterestRecordCells(record)[column]; }
// Rounding down drops the fraction, which is the time of day: 45000.75 becomes 45000.
TDateTime DateValue(const TSmartValue& value) { return std::floor(ValueToDouble(value)); }

// The note's records, column by column.
const TRecordsTable kRecordsTable{
    {"tick", InterestRecordColumnKey(irCheck), dtCheck, Qt::AlignCenter, InterestRecordColumnWidth(irCheck), nullptr,
     nullptr, 0},
    {"number", InterestRecordColumnKey(irNumber), dtStr, Qt::AlignCenter, InterestRecordColumnWidth(irNumber),
     [](const TInterestNoteRecord& r) { return CellOf(r, irNumber); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.Number = ValueToText(v); }, 0},
    {"date", InterestRecordColumnKey(irDate), dtDate, Qt::AlignCenter, InterestRecordColumnWidth(irDate),
     [](const TInterestNoteRecord& r) { return TSmartValue(static_cast<double>(r.DocumentDate.Value())); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.Date = DateValue(v); }, 0, true},
    {"amount paid", InterestRecordColumnKey(irAmount), dtStr, Qt::AlignRight, InterestRecordColumnWidth(irAmount),
     [](const TInterestNoteRecord& r) { return CellOf(r, irAmount); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.Amount = ValueToText(v); }, 2, false, TNumberKind::Amount},
    {"maturity", InterestRecordColumnKey(irMaturity), dtDate, Qt::AlignCenter, InterestRecordColumnWidth(irMaturity),
     [](const TInterestNoteRecord& r) { return TSmartValue(static_cast<double>(r.PaymentMaturity.Value())); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.Maturity = DateValue(v); }, 0, true},
    {"payment date", InterestRecordColumnKey(irPaymentDate), dtDate, Qt::AlignCenter,
     InterestRecordColumnWidth(irPaymentDate),
     [](const TInterestNoteRecord& r) { return TSmartValue(static_cast<double>(r.PaymentDate.Value())); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.PaymentDate = DateValue(v); }, 0, true},
    {"delay", InterestRecordColumnKey(irDelay), dtInt, Qt::AlignCenter, InterestRecordColumnWidth(irDelay),
     [](const TInterestNoteRecord& r) { return TSmartValue(static_cast<int32_t>(r.Delay())); }, nullptr, 0},
    {"interest rate", InterestRecordColumnKey(irInterestRate), dtStr, Qt::AlignCenter,
     InterestRecordColumnWidth(irInterestRate), [](const TInterestNoteRecord& r) { return CellOf(r, irInterestRate); },
     [](TInterestRecordEdit& e, const TSmartValue& v) { e.Rate = ValueToText(v); }, 4, false,
     TNumberKind::InterestRate},
    {"interest", InterestRecordColumnKey(irInterestAmount), dtStr, Qt::AlignRight,
     InterestRecordColumnWidth(irInterestAmount),
     [](const TInterestNoteRecord& r) { return CellOf(r, irInterestAmount); }, nullptr, 2},
};

// The frame's text of the key: the active language's, else the design text.
std::string SectionText(const char* key) { return tvx::LanguageText(kInterestNoteRecordsSection, key); }

// Widths are handed over as the table's shares, so they are set again whenever the frame changes
// size.
std::vector<double> ColumnWidths() { return kRecordsTable.Shares(); }

// Goes through TBasicDataObject before the downcast to the record. Neither cast is checked at run
// time, so the rows may carry interest note records only; SetObjectList keeps other lists out. A
// null row, or a row without data, gives null, and the callers test for that.
TInterestNoteRecord* RecordOf(const TSmartListItem* item) {
  return item ? static_cast<TInterestNoteRecord*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

} // namespace

TInterestNoteRemarksWnd::TInterestNoteRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "InterestNoteRemarksWnd");
  SetDictionaryTag(1);
  SetDictionaryKind(kInterestNoteRemarksDictionary);
}

void RegisterInterestNoteRemarksWnd() {
  // BRemarksClick asks the door for this same class name and casts the result to this type, so the
  // name and the class made here must stay in step.
  RegisterDoorWindow("TInterestNoteRemarksWnd", [] { return static_cast<QWidget*>(new TInterestNoteRemarksWnd()); },
                     {.DocumentKind = Qmdataspace::dkInterestNote, .Button = "BRemarks"});
}

TInterestNoteRecordsFrame::TInterestNoteRecordsFrame(QWidget* parent) : TRecordsFrame(parent) {
  setObjectName(QStringLiteral("InterestNoteRecordsFrame"));
  FPickMode = pmObjectsFromPicked;
  FPickMultiSelect = true;
  FStoreOnChange = true;
  FConfirmDeleteChecked = true;
  // The buttons get the frame as parent, so Qt deletes them with it. Their object names double as
  // the keys of their language texts further down.
  BSort = MakeControl<QPushButton>(this, "BSort");
  BUp = MakeControl<QPushButton>(this, "BUp");
  BDown = MakeControl<QPushButton>(this, "BDown");
  BDelete = MakeControl<QPushButton>(this, "BDelete");
  BRemarks = MakeControl<QPushButton>(this, "BRemarks");
  // Relies on the base constructor having installed a vertical layout with at least two items; the
  // one at index 1 is expected to be the button row.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // When that item is not a horizontal layout, the buttons exist but are not put into a row.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
    for (QPushButton* button : {BSort, BUp, BDown, BDelete}) row->addWidget(button);
    // The stretch takes up the spare width, which pushes the remarks button to the far end of the
    // row, away from the record buttons.
    row->addStretch(1);
    row->addWidget(BRemarks);
  }

  SortMenu = new QMenu(this);
  SortMenu->setObjectName(QStringLiteral("SortMenu"));
  // Name is both the text key and the action's object name, and Key is what SortRecords receives.
  // Delay and interest amount use kSort keys instead of property ids; these are also columns that
  // have no setter in kRecordsTable.
  const struct {
    const char* Name;
    uint32_t Key;
  } items[] = {{"popDocumentSeqNo", INTERESTNOTERECORD_DOCUMENT_SEQ_NO},
               {"popDocumentDate", INTERESTNOTERECORD_DOCUMENT_DATE},
               {"popPaidAmount", INTERESTNOTERECORD_AMOUNT},
               {"popPaymentMaturity", INTERESTNOTERECORD_PAYMENT_MATURITY},
               {"popPaymentDate", INTERESTNOTERECORD_PAYMENT_DATE},
               {"popDelay", kSortInterestDelay},
               {"popInterestRate", INTERESTNOTERECORD_INTEREST_RATE},
               {"popInterestAmount", kSortInterestAmount}};
  for (const auto& item : items) {
    QAction* action = SortMenu->addAction(QString::fromStdString(SectionText(item.Name)));
    // UpdateButtons finds "popInterestRate" by this object name, so renaming an entry has to be
    // matched there.
    action->setObjectName(QString::fromLatin1(item.Name));
    // The key is copied into the handler. Capturing item itself would leave a reference to the
    // local array, which is gone once the constructor returns.
    OnClick(action, TCommandKind::Acts, [this, key = item.Key] { SortRecords(key); });
  }
  const TTextLookup lookup = ActiveLanguageLookup();
  // A caption is replaced only when the language has a text that is not empty; otherwise the
  // button keeps what it has. BRemarks is left out because UpdateButtons chooses its caption from
  // the note's remarks.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(SBPick), static_cast<QAbstractButton*>(BAdd),
                                  static_cast<QAbstractButton*>(BSort), static_cast<QAbstractButton*>(BUp),
                                  static_cast<QAbstractButton*>(BDown), static_cast<QAbstractButton*>(BDelete)})
    if (const auto found = lookup(kInterestNoteRecordsSection, button->objectName().toStdString());
        found && !found->empty())
      button->setText(QString::fromStdString(*found));
  if (const auto found = lookup("OBJECTSFRAME", "DeleteCheckedConfirm")) FDeleteCheckedConfirm = *found;

  OnClick(BSort, TCommandKind::Acts, [this] { BSortClick(); });
  OnClick(BUp, TCommandKind::Acts, [this] { BUpClick(); });
  OnClick(BDown, TCommandKind::Acts, [this] { BDownClick(); });
  OnClick(BDelete, TCommandKind::Acts, [this] { BDeleteClick(); });
  OnClick(BRemarks, TCommandKind::Acts, [this] { BRemarksClick(); });
  // PickFromDictionary and Reload get the picker back through PickWindow() and a dynamic_cast, so
  // a picker of another type would stop picking without a message.
  SetPickWindow(CatalogWindowAs<TOverdueInvoicesPickWnd>("TOverdueInvoicesPickWnd"));
  // No list is set yet, so Note() is null here and the remarks button starts with its caption for
  // empty remarks.
  UpdateButtons();
}

// The note is reached through the records list, so it is null until SetObjectList has taken one
// and again after it is given null.
TInterestNote* TInterestNoteRecordsFrame::Note() const { return FRecords ? FRecords->InterestNote() : nullptr; }

void TInterestNoteRecordsFrame::SetupColumns() {
  TSmartListColumns& columns = ListView()->Columns();
  kRecordsTable.SetUp(columns, SectionText);
  // A number typed with which the note's interest could not be held is refused in its cell.
  kRecordsTable.HoldNumbers(columns, [](const TSmartListItem& item, int column, const std::string& text) {
    // A row without a record has nothing to check against, so its text is accepted.
    const TInterestNoteRecord* record = RecordOf(&item);
    if (!record) return true;
    // The check works on a scratch edit: the row's values are collected with the typed text in
    // place of the given column, and the edit is tested as a whole against the record. Nothing is
    // written to the record, so a refused number leaves it as it was.
    TInterestRecordEdit edit;
    kRecordsTable.CollectTyped(item, column, text, edit);
    return InterestRecordEditHeld(*record, edit);
  });
  // Ticks decide which record buttons are enabled and how rows are coloured, so each change of
  // ticks leads to UpdateButtons. This must follow SetUp, which makes the column.
  columns[irCheck]->OnMultiCheck = [this](void*) { MultiCheckChanged(); };
  SetColumnWidths(ColumnWidths());
}

void TInterestNoteRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // A resize can arrive before SetupColumns has run; with no columns there is nothing to size.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnWidths());
}

// Null is a valid argument and detaches the frame from its note. FRecords is set before the base
// call, so code that the base runs already sees the new list through Note().
void TInterestNoteRecordsFrame::SetObjectList(TBasicObjectList* list) {
  auto* records = dynamic_cast<TInterestNoteRecordsList*>(list);
  // A list of the wrong kind is ignored and the previous list stays in place. The type test
  // protects the unchecked cast in RecordOf.
  if (list && (!records || list->ObjectType() != otInterestNoteRecord)) return;
  FRecords = records;
  TObjectsFrame::SetObjectList(list);
}

void TInterestNoteRecordsFrame::ObjectToItem(TSmartListItem* item) {
  // While a cell is being stored, rewriting its row would disturb the edit in progress;
  // ItemToObject refreshes the computed cells itself in that case.
  if (FInCellChange) return;
  const TInterestNoteRecord* record = RecordOf(item);
  if (!record) return;
  kRecordsTable.Show(*item, *record);
  // Whether number and rate can be edited depends on the record, not just on the column, so it is
  // set again each time the row is shown.
  if (item->Cells(irNumber)) item->Cells(irNumber)->SetEditable(InterestRecordCellEditable(*record, irNumber));
  if (item->Cells(irInterestRate))
    item->Cells(irInterestRate)->SetEditable(InterestRecordCellEditable(*record, irInterestRate));
}

bool TInterestNoteRecordsFrame::ItemToObject(TSmartListItem* item, bool) {
  TInterestNoteRecord* record = RecordOf(item);
  // A row without a record counts as stored, so it does not hold up the storing of the other rows.
  if (!record) return true;
  TInterestRecordEdit edit;
  // The row's values are gathered into one edit and stored by the rule in a single call, so the
  // rule sees all of them together. Delay and interest have no setter in the table and therefore
  // never go from the row to the record.
  kRecordsTable.Collect(*item, edit);
  StoreInterestRecordEdit(*record, edit);
  // The row is not made again while its cell is stored: the computed cells follow here.
  if (FInCellChange) kRecordsTable.Show(*item, *record, /*computedOnly=*/true);
  return true;
}

TBasicDataObject* TInterestNoteRecordsFrame::PickFromDictionary() {
  auto* picker = dynamic_cast<TOverdueInvoicesPickWnd*>(PickWindow());
  TInterestNote* note = Note();
  // DoBeforePick stands last because it has effects: it leads to FOnBeforePick, where the note
  // window stores its controls and sets the picker's filter. It runs only when all else needed for
  // a pick is present, and it can still refuse the pick.
  if (!picker || !FRecords || !note || !Editor || !DoBeforePick()) return nullptr;
  const auto invoices = picker->PickInvoices(tvx::docshared::omPaidLate, FPickMultiSelect, this);
  if (invoices.empty()) return nullptr;
  TWaitCursor wait;
  // Values still held in the rows go into the records first, so that the Reload below shows them
  // and not older ones.
  StoreAllItems(false);
  // Overwritten for each record added, so after three additions it points to the third. It stays
  // null if the rule adds none, though the frame is still reloaded and the change reported.
  TBasicDataObject* last = nullptr;
  AddPickedInvoicesToNote(
      *Editor, *note, tvx::docshared::ViewsOf(invoices),
      [this](const TCustomer& buyer) {
        if (FOnDocumentRecordsAdded) FOnDocumentRecordsAdded(*this, buyer);
      },
      [&last](TInterestNoteRecord& record) { last = &record; });
  Reload();
  DoObjectsChanged();
  return last;
}

void TInterestNoteRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  UpdateButtons();
  // The picker comes from the window catalog and may be used elsewhere in another mode, so
  // paid-late is set again on each reload.
  if (auto* picker = dynamic_cast<TOverdueInvoicesPickWnd*>(PickWindow())) picker->SetMode(tvx::docshared::omPaidLate);
}

void TInterestNoteRecordsFrame::MultiCheckChanged() { UpdateButtons(); }

void TInterestNoteRecordsFrame::UpdateButtons() {
  const TInterestNote* note = Note();
  // Without a note or its data the remarks count as empty, which lets this method run on a frame
  // that has no list.
  const bool remarks = note && note->Data() && !note->Data()->Remarks.IsBlank();
  const TTextLookup lookup = ActiveLanguageLookup();
  const char* key = remarks ? "BCommentEdit" : "BCommentEmpty";
  const auto caption = lookup(kInterestNoteRecordsSection, key);
  // Takes the active language's caption and falls back to the built-in Polish one when that is
  // absent or empty. The variant with dots shows that there are remarks to read.
  BRemarks->setText(caption && !caption->empty() ? QString::fromStdString(*caption)
                                                 : (remarks ? QStringLiteral("Uwagi (...)") : QStringLiteral("Uwagi")));
  EnableRecordButtons(*this, BUp, BDown, BDelete, BSort);
  const int count = GetItemCount();
  TSmartListItems& items = ListView()->Items();
  // With the statutory interest mode the menu entry for sorting by rate is disabled; a note
  // without vindication data leaves it enabled.
  const bool statutory =
      note && note->VindicationData() && note->VindicationData()->InterestMode.Value() == imStatutory;
  if (QAction* rate = SortMenu->findChild<QAction*>(QStringLiteral("popInterestRate"))) rate->setEnabled(!statutory);
  // Colour depends on both the tick and the row's position, so all rows are coloured again after a
  // move, a sort or a deletion.
  for (int i = 0; i < count; ++i) items[i]->SetColor(TickedRowColor(items[i]->Checked(), i));
}

void TInterestNoteRecordsFrame::SortRecords(uint32_t key) {
  if (!FRecords) return;
  TWaitCursor wait;
  // The sort itself is passed as a callback, so the helper can act on the frame's ticked rows
  // around it. FRecords was checked above and must not be null here.
  SortTickedRecords(*this, [this, key] { return SortInterestRecords(*FRecords, key); });
  UpdateButtons();
  // Reports the new order through FOnObjectsChanged, which the note window answers by renewing its
  // summary.
  DoObjectsChanged();
}

void TInterestNoteRecordsFrame::BSortClick() { PopupAtControl(BSort, SortMenu); }

void TInterestNoteRecordsFrame::BUpClick() {
  MoveCheckedItemUp();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::BDownClick() {
  MoveCheckedItemDown();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::BDeleteClick() {
  DeleteChecked();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::BRemarksClick() {
  TInterestNote* note = Note();
  if (!note || !note->Data()) return;
  auto* remarks = &DoorWindowAs<TInterestNoteRemarksWnd>("TInterestNoteRemarksWnd");
  // The door hands out a shared dialog that may still hold another note's text, so the remarks are
  // loaded before each showing.
  remarks->SetRemarks(note->Data()->Remarks.Value());
  TPopupParent popup(remarks, this);
  // Only OK writes back. After any other result the note keeps its remarks and the phrase
  // dictionary is not saved.
  if (remarks->ShowModal() == mrOk) {
    note->Data()->Remarks.SetValue(remarks->GetRemarks());
    if (remarks->IsDictionaryModified()) remarks->DictFrame->SaveDictionary();
  }
  // Picks the caption again, since the remarks may have gone from empty to filled or back.
  UpdateButtons();
}
