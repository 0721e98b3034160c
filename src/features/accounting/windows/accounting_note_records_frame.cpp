// The accounting note's records grid.
#include "features/accounting/windows/accounting_note_records_frame.h"

#include "core/base/colors.h"
#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/accounting_note.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "features/documents/windows/records_table.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/window_catalog.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using tvx::accounting::kRecordsSection;

namespace {

// The note's items, column by column: what is typed goes straight into the record; an amount cell
// takes an amount or refuses the text.
const tvx::docshared::TRecordsTable<TAccountingNoteRecord> kRecordsTable{
    {"title", "TITLE_COL", dtStr, Qt::AlignLeft, 0.7,
     [](const TAccountingNoteRecord& r) { return TSmartValue(r.Title.Value()); },
     // One line of at most the title's length.
     [](TAccountingNoteRecord& r, const TSmartValue& v) { r.Title.SetAsText(ValueToText(v)); }},
    {"debit", "DEBIT_COL", dtStr, Qt::AlignRight, 0.15,
     [](const TAccountingNoteRecord& r) { return TSmartValue(tvx::accounting::RecordAmountText(r.Debit.Value())); },
     [](TAccountingNoteRecord& r, const TSmartValue& v) {
       // The cell's value becomes text, the text an amount, and the amount goes through
       // RecordAmount before the record takes it; RecordAmountText is the way back for display.
       r.Debit.SetValue(tvx::accounting::RecordAmount(TypedAmountOf(TNumberKind::Amount, ValueToText(v))));
     },
     -1, false, TNumberKind::Amount},
    {"credit", "CREDIT_COL", dtStr, Qt::AlignRight, 0.15,
     [](const TAccountingNoteRecord& r) { return TSmartValue(tvx::accounting::RecordAmountText(r.Credit.Value())); },
     [](TAccountingNoteRecord& r, const TSmartValue& v) {
       r.Credit.SetValue(tvx::accounting::RecordAmount(TypedAmountOf(TNumberKind::Amount, ValueToText(v))));
     },
     -1, false, TNumberKind::Amount},
};
// The shares are 0.7, 0.15 and 0.15, together the whole width. They are read from kRecordsTable,
// which must stay defined above this line, since objects of one source file are initialised in
// order of definition.
const std::vector<double> kColumnWidths = kRecordsTable.Shares();

// The cast is unchecked: each row's Data must point to a TAccountingNoteRecord or be null. A null
// item gives null, so callers test only the result.
TAccountingNoteRecord* RecordOf(const TSmartListItem* item) {
  return item ? static_cast<TAccountingNoteRecord*>(item->Data) : nullptr;
}

} // namespace

TAccountingNoteRecordsFrame::TAccountingNoteRecordsFrame(QWidget* parent) : TRecordsFrame(parent) {
  setObjectName(QStringLiteral("AccountingNoteRecordsFrame"));
  FStoreOnChange = true;
  SBPick->hide();
  const auto button = [this](const char* name) { return tvx::kit::MakeControl<QPushButton>(this, name); };
  BSort = button("BSort");
  BUp = button("BUp");
  BDown = button("BDown");
  BDelete = button("BDelete");
  BRemarks = button("BRemarks");
  BRemarks->setText(tvx::kit::DesignText(kRecordsSection, "BCommentEmpty"));
  LAmounts = tvx::kit::MakeControl<QLabel>(this, "LAmounts");
  LAmounts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BAdd->setText(tvx::kit::DesignText(kRecordsSection, "BAdd"));
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The inherited layout must hold the button row as its second entry; if that entry is no
  // horizontal row, the buttons are created but not placed in it.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
    // The row ends with a stretch: the buttons go before it, the remarks and sums after.
    const int stretch = row->count() - 1;
    // With three entries in the row the stretch is at 2: the four buttons take 2 to 5, the stretch
    // moves to 6 and the remarks button lands at 7.
    int at = stretch;
    for (QPushButton* b : {BSort, BUp, BDown, BDelete}) row->insertWidget(at++, b);
    row->addWidget(BRemarks);
  }
  layout->addWidget(LAmounts);

  TSmartListView* list = ListView();
  list->SetNavigationMode(nmGrid);
  list->OnSelectionChanged = [this](void*) { ListSelectionChanged(); };
  list->OnWantToExit = [this](void*) { ListWantToExit(); };
  list->OnWantNewItem = [this](void*) { ListWantNewItem(); };
  list->OnEndEditing = [this](void*) { ListEndEditing(); };

  tvx::kit::OnClick(BSort, tvx::kit::TCommandKind::Acts, [this] { SortRecords(); });
  tvx::kit::OnClick(BUp, tvx::kit::TCommandKind::Acts, [this] { BUpClick(); });
  tvx::kit::OnClick(BDown, tvx::kit::TCommandKind::Acts, [this] { BDownClick(); });
  tvx::kit::OnClick(BDelete, tvx::kit::TCommandKind::Acts, [this] { BDeleteClick(); });
  tvx::kit::OnClick(BRemarks, tvx::kit::TCommandKind::Acts, [this] { BRemarksClick(); });
  // No list is set yet, so this first call disables the record buttons and empties the sums line.
  UpdateButtons();
}

TAccountingNote* TAccountingNoteRecordsFrame::Note() const { return FRecords ? FRecords->AccountingNote() : nullptr; }

// Sets up the columns, then their amount check, then their widths. The check works on a trial copy
// of the record, so a refused text never reaches the note.
void TAccountingNoteRecordsFrame::SetupColumns() {
  TSmartListColumns& columns = ListView()->Columns();
  kRecordsTable.SetUp(columns, [](const char* key) { return GTL_LngStr(kRecordsSection, key); });
  // An amount typed with which the note's totals or balance could not be held is refused in its cell.
  kRecordsTable.HoldNumbers(columns, [](const TSmartListItem& item, int column, const std::string& text) {
    const TAccountingNoteRecord* record = RecordOf(&item);
    // A row without a record has no sums to check, so its text is let through.
    if (!record) return true;
    TAccountingNoteRecord typed;
    // Everything is copied, not just changed fields, because the check needs the row's other
    // amount too: typing a debit must be judged together with the credit already there.
    typed.CopyProperties(*record, /*onlyChanged=*/false, /*withLinks=*/true);
    kRecordsTable.CollectTyped(item, column, text, typed);
    // The stored record is passed beside the trial one so that the check can tell which item of
    // the note the typed values stand for.
    return tvx::accounting::NoteSumsFitWith(*record, typed);
  });
  SetColumnWidths(kColumnWidths);
}

void TAccountingNoteRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // A resize can arrive before SetupColumns has run; there are no columns to size then.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(kColumnWidths);
}

void TAccountingNoteRecordsFrame::SetObjectList(TBasicObjectList* list) {
  // A list of another type is ignored and the present one stays. Null passes this test and
  // detaches the frame.
  if (list && !dynamic_cast<TAccountingNoteRecordsList*>(list)) return;
  // FRecords changes before the base call, so Note() already answers for the new list while the
  // base takes it.
  FRecords = static_cast<TAccountingNoteRecordsList*>(list);
  TObjectsFrame::SetObjectList(list);
  if (!list) {
    // While FUpdating is set ListEndEditing returns at once, so an edit ended by clearing the rows
    // is not stored into a record.
    FUpdating = true;
    ListView()->Items().Clear();
    FUpdating = false;
  }
}

void TAccountingNoteRecordsFrame::ObjectToItem(TSmartListItem* item) {
  const TAccountingNoteRecord* record = RecordOf(item);
  // While a typed cell is stored it keeps the text as typed; the end of the edit reformats it.
  if (!record || FInCellChange) return;
  kRecordsTable.Show(*item, *record);
}

// Copies a row's cells into its record. False means the row has no record and nothing was stored;
// the second argument is not used.
bool TAccountingNoteRecordsFrame::ItemToObject(TSmartListItem* item, bool) {
  TAccountingNoteRecord* record = RecordOf(item);
  if (!record) return false;
  kRecordsTable.Collect(*item, *record);
  return true;
}

void TAccountingNoteRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  TSmartListItems& items = ListView()->Items();
  // Selecting the first row before UpdateButtons lets the move and delete buttons start in the
  // right state.
  if (items.Count() > 0) items.Select(items[0], kTitleColumn);
  UpdateButtons();
}

void TAccountingNoteRecordsFrame::ListSelectionChanged() { UpdateButtons(); }

void TAccountingNoteRecordsFrame::ListWantToExit() { BAdd->setFocus(); }

// Stores the finished edit and shows the row again from its record, so that the typed text gives
// way to the record's own form of it.
void TAccountingNoteRecordsFrame::ListEndEditing() {
  TSmartListCell* cell = ListView()->Items().LastEditedCell();
  TSmartListItem* item = cell ? cell->Item() : nullptr;
  if (!item || FUpdating) return;
  {
    // The flag blocks a nested end of edit while the row is rewritten, and the rollback restores
    // its earlier value even if storing throws.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    ItemToObject(item, false);
    ObjectToItem(item);
  }
  UpdateButtons();
}

// The new record comes first, then the buttons and sums that count it, and last the rows are shown
// again from their records.
void TAccountingNoteRecordsFrame::ListWantNewItem() {
  TWaitCursor wait;
  NewObject();
  UpdateButtons();
  RefreshAllItems();
}

// Works back from the last row and stops at the first one that is not empty. Of the rows A, empty,
// B, empty, empty the last two go and the empty one in the middle stays.
int TAccountingNoteRecordsFrame::DropEmptyLastRecords() {
  TSmartListItems& items = ListView()->Items();
  int dropped = 0;
  while (items.Count() > 1) {
    TSmartListItem* last = items[items.Count() - 1];
    const TAccountingNoteRecord* record = RecordOf(last);
    if (!record || !tvx::accounting::IsEmptyRecord(*record)) break;
    const int before = items.Count();
    items.Delete(last);
    // If the list kept the row, the count has not changed; without this stop the loop would try
    // the same row for ever.
    if (items.Count() == before) break;
    ++dropped;
  }
  if (dropped > 0) {
    // The selection may have been on a dropped row; it then moves to the new last row.
    if (!items.SelectedCell() && items.Count() > 0) items.Select(items[items.Count() - 1], kTitleColumn);
    UpdateButtons();
  }
  return dropped;
}

int TAccountingNoteRecordsFrame::RefreshAllItems() {
  const QScopedValueRollback<bool> updating(FUpdating, true);
  TSmartListItems& items = ListView()->Items();
  for (int i = 0; i < items.Count(); ++i) ObjectToItem(items[i]);
  return items.Count();
}

// Brings all that depends on the records into line: the remarks caption, the enabled buttons, the
// row colours and the sums. Whatever changes the rows or amounts has to call it afterwards.
void TAccountingNoteRecordsFrame::UpdateButtons() {
  const TAccountingNote* note = Note();
  const bool remarks = note && note->Data() && !note->Data()->Remarks.Value().empty();
  BRemarks->setText(QString::fromStdString(GTL_LngStr(kRecordsSection, remarks ? "BCommentEdit" : "BCommentEmpty")));
  TSmartListItems& items = ListView()->Items();
  const int count = items.Count();
  const TSmartListItem* selected = items.Selected();
  // With no selection the index is -1, which turns off Up, Down and Delete alike. In three rows
  // with the last selected, the index is 2: Up is on, while Down is off because 2 is not below 2.
  const int index = selected ? selected->Index() : -1;
  BUp->setEnabled(FRecords && index > 0);
  BDown->setEnabled(FRecords && index >= 0 && index < count - 1);
  BDelete->setEnabled(FRecords && index >= 0);
  BSort->setEnabled(FRecords && count > 1);
  BAdd->setEnabled(FRecords != nullptr);
  // The colour follows the row's position, not its record, so the bands are redone after each
  // move, sort or deletion.
  for (int i = 0; i < count; ++i) items[i]->SetColor(BandedRowColor(i, 2));
  LAmounts->setText(note ? QString::fromStdString(tvx::accounting::AmountsLine(*note)) : QString());
}

bool TAccountingNoteRecordsFrame::IsListFocused() const {
  const QWidget* focused = QApplication::focusWidget();
  // A cell being edited gives the focus to an editor inside the list, so the list's descendants
  // count as well.
  return focused && (focused == ListView() || ListView()->isAncestorOf(focused));
}

void TAccountingNoteRecordsFrame::SortRecords() {
  TWaitCursor wait;
  // The order is taken from the records' titles, so whatever is still only in the cells has to be
  // stored first.
  StoreAllItems(false);
  TSmartListItems& items = ListView()->Items();
  const auto title = [](const TSmartListItem* item) {
    const TAccountingNoteRecord* record = RecordOf(item);
    return record ? record->Title.Value() : std::string();
  };
  ListView()->BeginUpdate();
  // Each pass leaves the smallest remaining title in row i. The items are fetched by index again
  // for each comparison, as a swap changes what stands there. Equal titles are not swapped with
  // each other but may still change order: B1, B2, A becomes A, B2, B1.
  for (int i = 0; i < items.Count(); ++i)
    for (int j = i + 1; j < items.Count(); ++j)
      if (CompareTextsLocale(title(items[i]), title(items[j])) > 0) SwapItems(items[i], items[j]);
  ListView()->EndUpdate();
  UpdateButtons();
}

void TAccountingNoteRecordsFrame::BUpClick() {
  MoveSelectedItemUp();
  UpdateButtons();
}

void TAccountingNoteRecordsFrame::BDownClick() {
  MoveSelectedItemDown();
  UpdateButtons();
}

void TAccountingNoteRecordsFrame::BDeleteClick() {
  if (!ListView()->Items().Selected()) return;
  tvx::IPrompter& prompter = Prompter ? *Prompter : tvx::kit::DefaultPrompter();
  // The rule gets the current count and the prompter, so it can refuse the deletion and tell the
  // user itself; nothing has been changed by then.
  if (!tvx::accounting::MayDeleteRecord(static_cast<uint32_t>(GetItemCount()), prompter)) return;
  DeleteSelected();
  UpdateButtons();
}

// Looks the dialog up on first use and keeps the pointer. One set beforehand wins, and the result
// can be null if the catalog gives none.
TAccountingNoteRemarksWnd* TAccountingNoteRecordsFrame::Remarks() {
  if (!RemarksWnd) RemarksWnd = tvx::kit::CatalogWindowAs<TAccountingNoteRemarksWnd>("TAccountingNoteRemarksWnd");
  return RemarksWnd;
}

void TAccountingNoteRecordsFrame::BRemarksClick() {
  TAccountingNote* note = Note();
  TAccountingNoteRemarksWnd* dialog = Remarks();
  if (!note || !note->Data() || !dialog) return;
  dialog->SetRemarks(note->Data()->Remarks.Value());
  int result = mrCancel;
  {
    // The dialog has this window as its popup parent only for the modal call; the inner block ends
    // that before the result is handled.
    TPopupParent popup(dialog, window());
    result = dialog->ShowModal();
  }
  // Any other result leaves the note's remarks as they were.
  if (result == mrOk) {
    // Cut to the remarks' length on a character's boundary.
    note->Data()->Remarks.SetAsText(dialog->GetRemarks());
  }
  // The button's caption tells whether there are remarks, so it is chosen again after the dialog.
  UpdateButtons();
}
