// The smart list's items collection and items: adding, deleting, moving, checking, selecting and
// storing values.
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>

#include <algorithm>

// ---- an item

TSmartListItem::TSmartListItem(TSmartListItems* items) : FItems(items) {
  // Only the values are made here. The bar and its cells come later, in TSmartListItems::Add, so
  // Cells() can't be used yet.
  TSmartListView* list = items->List();
  FValues.resize(static_cast<std::size_t>(list->Columns().Count()));
  if (TSmartListColumn* check = list->Columns().CheckColumn())
    FValues[static_cast<std::size_t>(check->Index())] = false;
}

// The bar owns the cells, so they go with it.
TSmartListItem::~TSmartListItem() { delete FBar; }

// Stores a value set from code, refreshes the cell and raises the events; a column out of range is
// ignored. An equal value is skipped only while the cell's own control has the focus. Otherwise
// setting the same value again still raises the change event.
void TSmartListItem::SetValues(int column, const TSmartValue& value) {
  if (column < 0 || column >= static_cast<int>(FValues.size())) return;
  TSmartListCell* cell = Cells(column);
  auto& stored = FValues[static_cast<std::size_t>(column)];
  if (stored == value && cell->Control() && cell->Control()->hasFocus()) return;
  // Stored before ApplySingleCheck, which reads the value back, and before the events, so that
  // handlers see the new state.
  stored = value;
  ApplySingleCheck(column);
  cell->DoValueChanged();
  TSmartListColumn* col = FItems->List()->Columns().Columns(column);
  if (col->DataType() == dtCheck) col->DoCheckChanged();
  FItems->List()->DoValueChangedEvent(this, column);
}

// Stores and reports like SetValues but does not call back into the cell, nor the column's
// DoCheckChanged.
void TSmartListItem::DoValueChanged(const TSmartValue& value, int column) {
  if (column < 0 || column >= static_cast<int>(FValues.size())) return;
  FValues[static_cast<std::size_t>(column)] = value;
  ApplySingleCheck(column);
  FItems->List()->DoValueChangedEvent(this, column);
}

// Keeps at most one row checked when multi-check is off: checking row 2 while row 0 is checked
// clears row 0. Unchecking returns early, so no row at all may be checked. The other rows are
// cleared directly, without a change event for them.
void TSmartListItem::ApplySingleCheck(int column) {
  TSmartListView* list = FItems->List();
  if (list->AllowMultiCheck() || list->Columns().Columns(column)->DataType() != dtCheck) return;
  if (!ValueToBool(Values(column))) return;
  for (int i = 0; i < FItems->Count(); ++i) {
    TSmartListItem* other = FItems->Items(i);
    if (other == this) continue;
    other->FValues[static_cast<std::size_t>(column)] = false;
    other->Cells(column)->SetCheckSilently(false);
  }
}

bool TSmartListItem::Checked() const {
  const TSmartListColumn* check = FItems->List()->Columns().CheckColumn();
  return check && ValueToBool(Values(check->Index()));
}

// Goes through SetValues, so the single-check rule and the events apply; without a check column it
// does nothing.
void TSmartListItem::SetChecked(bool checked) {
  if (const TSmartListColumn* check = FItems->List()->Columns().CheckColumn()) SetValues(check->Index(), checked);
}

void TSmartListItem::SetVisible(bool visible) {
  if (FVisible == visible) return;
  FVisible = visible;
  FBar->setVisible(visible);
  if (FItems->List()->AutoArrange) FItems->List()->ArrangeBars();
}

// Qt reports a widget as disabled when a parent is, so in a disabled list every row counts as
// disabled.
bool TSmartListItem::Enabled() const { return FBar->isEnabled(); }

void TSmartListItem::SetEnabled(bool enabled) {
  FBar->setEnabled(enabled);
  FBar->update();
}

void TSmartListItem::SetColor(const QColor& color) {
  for (int c = 0; c < CellCount(); ++c) Cells(c)->SetColor(color);
}

int TSmartListItem::Index() const { return FItems->GetItemIndex(this); }

// The bar's place less the scroll position: a bar at 220 with the list scrolled by 200 gives 20.
// Negative means it starts above the visible part.
int TSmartListItem::Top() const { return FBar->y() - FItems->List()->BarBoard()->verticalScrollBar()->value(); }

int TSmartListItem::Height() const { return FBar->height(); }

int TSmartListItem::Left() const { return FBar->x() - FItems->List()->BarBoard()->horizontalScrollBar()->value(); }

int TSmartListItem::CellCount() const { return FBar->GetCellCount(); }

TSmartListCell* TSmartListItem::Cells(int index) const { return FBar->GetCell(index); }

TSmartListCell* TSmartListItem::FocusedCell() const {
  for (int c = 0; c < CellCount(); ++c)
    if (Cells(c)->Focused()) return Cells(c);
  return nullptr;
}

// The focus may be on the bar itself or on any control inside it.
bool TSmartListItem::Focused() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == FBar || FBar->isAncestorOf(focus));
}

// The whole row has to fit, so one taller than the viewport is never in view.
bool TSmartListItem::IsInView() const {
  return Top() >= 0 && Top() + Height() <= FItems->List()->BarBoard()->viewport()->height();
}

// Unless a handler refuses, this item is destroyed by the time the call returns; the caller must
// not touch it afterwards.
void TSmartListItem::Delete() { FItems->Delete(this); }
void TSmartListItem::Up() { FItems->Up(this); }
void TSmartListItem::Down() { FItems->Down(this); }
void TSmartListItem::Select(int column) { FItems->Select(this, column); }
bool TSmartListItem::IsSelected() const { return FItems->Selected() == this; }

// Takes the first cell that is editable and can have the focus; if there is none, the focus stays
// where it is.
void TSmartListItem::SetFocus() {
  for (int c = 0; c < CellCount(); ++c) {
    TSmartListCell* cell = Cells(c);
    if (cell->Column()->Editable && cell->CanFocus()) {
      cell->SetFocus();
      return;
    }
  }
}

void TSmartListItem::SetFocus(int column) {
  if (!FVisible || !Enabled() || column < 0 || column >= CellCount()) return;
  Cells(column)->SetFocus();
}

// Scrolls no further than needed. With a viewport of 100 and a row 20 high at 95, it moves by 95 +
// 20 - 100 = 15, which puts the row at the bottom edge. A row at -30 moves the list back by 30, to
// the top edge.
void TSmartListItem::ScrollIntoView() {
  if (IsInView()) return;
  QScrollBar* bar = FItems->List()->BarBoard()->verticalScrollBar();
  const int position = bar->value();
  if (Top() < 0)
    bar->setValue(position + Top());
  else
    bar->setValue(position + Top() + Height() - FItems->List()->BarBoard()->viewport()->height());
}

void TSmartListItem::Repaint() { FBar->update(); }

// Values and cells are parallel arrays indexed by column, so both get a slot at the same index.
// The column must already be in the list, as the new cell is built from it.
void TSmartListItem::DoColumnAdded(int index) {
  FValues.emplace(FValues.begin() + index);
  FBar->FCells.insert(FBar->FCells.begin() + index,
                      std::make_unique<TSmartListCell>(FBar, FItems->List()->Columns().Columns(index)));
  FBar->CalculateHeight();
  FBar->DoArrangementChanged();
}

void TSmartListItem::DoColumnDeleted(int index) {
  TSmartListCell* cell = Cells(index);
  // The pointers to the cell are dropped before the erase below destroys it. The selection handler
  // runs with the selection already empty.
  if (FSelectedCell == cell) {
    FSelectedCell = nullptr;
    if (FItems->FSelected == this) FItems->FSelected = nullptr;
    if (FItems->List()->OnSelectionChanged) FItems->List()->OnSelectionChanged(FItems->List());
  }
  if (FItems->FLastEditedCell == cell) FItems->FLastEditedCell = nullptr;
  FValues.erase(FValues.begin() + index);
  FBar->FCells.erase(FBar->FCells.begin() + index);
  FBar->CalculateHeight();
  FBar->DoArrangementChanged();
}

// ---- the items

TSmartListItems::~TSmartListItems() { FItems.clear(); }

// Compares addresses only and gives -1 for null or an item not in the list, so callers also use it
// as a membership check.
int TSmartListItems::GetItemIndex(const TSmartListItem* item) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == item) return static_cast<int>(i);
  return -1;
}

TSmartListItem* TSmartListItems::Add() {
  auto owned = std::make_unique<TSmartListItem>(this);
  TSmartListItem* item = owned.get();
  // The bar is built from the item, so the item has to exist first.
  item->FBar = new TSmartListBar(item, FList->RowsHost());
  item->FBar->setCursor(FList->ItemCursor());
  // Listed before ArrangeBars, so that the new row is among those it can place.
  FItems.push_back(std::move(owned));
  item->FBar->show();
  if (FList->AutoArrange) FList->ArrangeBars();
  if (TSmartListColumn* check = FList->Columns().CheckColumn()) {
    // Set silently, so adding a row raises no value change; the column is then told that its
    // checks may differ.
    item->Cells(check->Index())->SetCheckSilently(false);
    check->DoCheckChanged();
  }
  return item;
}

// Clears the selected, hovered and last edited pointers to the item, then erases it, which
// destroys it. It neither asks OnItemDelete nor arranges anything; callers finish with
// AfterDelete.
void TSmartListItems::FreeItem(TSmartListItem* item) {
  if (FSelected == item) {
    FSelected = nullptr;
    item->FSelectedCell = nullptr;
    if (FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
  }
  if (FHovering == item) FHovering = nullptr;
  if (FLastEditedCell && FLastEditedCell->Item() == item) FLastEditedCell = nullptr;
  // Looked up after the selection handler has run, so the index is current.
  const int index = GetItemIndex(item);
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

// Kept apart from FreeItem so that deleting many rows arranges the list and raises OnItemDeleted
// once.
void TSmartListItems::AfterDelete() {
  if (FList->AutoArrange) FList->ArrangeBars();
  FList->ArrangeBoards();
  if (TSmartListColumn* check = FList->Columns().CheckColumn()) check->DoCheckChanged();
  if (OnItemDeleted) OnItemDeleted(this);
}

// The one deletion that OnItemDelete can refuse; DeleteChecked, DeleteSelected and Clear do not
// ask it.
void TSmartListItems::Delete(TSmartListItem* item) {
  if (GetItemIndex(item) < 0) return;
  bool allow = true;
  if (FList->OnItemDelete) FList->OnItemDelete(this, item, allow);
  if (!allow) return;
  FreeItem(item);
  AfterDelete();
}

void TSmartListItems::DeleteChecked() {
  // Gathered first, because FreeItem erases from FItems and would break a loop running over it.
  std::vector<TSmartListItem*> checked;
  for (const auto& item : FItems)
    if (item->Checked()) checked.push_back(item.get());
  for (TSmartListItem* item : checked) FreeItem(item);
  AfterDelete();
}

void TSmartListItems::DeleteSelected() {
  if (FSelected) FreeItem(FSelected);
  AfterDelete();
}

void TSmartListItems::Clear() {
  // The selection is dropped and reported while the rows still exist; the other pointers are
  // cleared before the rows go.
  if (FSelected) {
    FSelected->FSelectedCell = nullptr;
    FSelected = nullptr;
    if (FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
  }
  FHovering = nullptr;
  FLastEditedCell = nullptr;
  FItems.clear();
  if (FList->AutoArrange) FList->ArrangeBars();
  FList->ArrangeBoards();
  if (TSmartListColumn* check = FList->Columns().CheckColumn()) check->DoCheckChanged();
}

// The handler gets 1 for up and -1 for down and may refuse. The top row and an item not in the
// list are ignored.
void TSmartListItems::Up(TSmartListItem* item) {
  const int index = GetItemIndex(item);
  if (index <= 0) return;
  bool allow = true;
  if (FList->OnItemMove) FList->OnItemMove(this, item, 1, allow);
  if (!allow) return;
  // Only the owning pointers change places, so pointers to the items stay valid while their
  // indexes change.
  std::swap(FItems[static_cast<std::size_t>(index)], FItems[static_cast<std::size_t>(index - 1)]);
  if (FList->AutoArrange) FList->ArrangeBars();
}

void TSmartListItems::Down(TSmartListItem* item) {
  const int index = GetItemIndex(item);
  if (index < 0 || index >= Count() - 1) return;
  bool allow = true;
  if (FList->OnItemMove) FList->OnItemMove(this, item, -1, allow);
  if (!allow) return;
  std::swap(FItems[static_cast<std::size_t>(index)], FItems[static_cast<std::size_t>(index + 1)]);
  if (FList->AutoArrange) FList->ArrangeBars();
}

// Exchanges two rows without asking OnItemMove. Visible bars trade their vertical places directly,
// so with bars at 0 and 44 the first goes to 44 and the second to 0; ArrangeBars is not called.
void TSmartListItems::Swap(TSmartListItem* a, TSmartListItem* b) {
  const int ia = GetItemIndex(a), ib = GetItemIndex(b);
  if (ia < 0 || ib < 0 || ia == ib) return;
  std::swap(FItems[static_cast<std::size_t>(ia)], FItems[static_cast<std::size_t>(ib)]);
  if (a->Visible() && b->Visible()) {
    const int top = a->FBar->y();
    a->FBar->move(a->FBar->x(), b->FBar->y());
    b->FBar->move(b->FBar->x(), top);
  }
}

void TSmartListItems::Select(TSmartListItem* item, int column) {
  if (!item || column < 0 || column >= item->CellCount()) return;
  TSmartListCell* cell = item->Cells(column);
  if (!cell->CanSelect()) return;
  TSmartListCell* previous = SelectedCell();
  // The edit is ended while its cell is still the selected one.
  if (previous) previous->EndEditing();
  // The selection is held in two places, FSelected and that row's FSelectedCell. The old one is
  // cleared before the new is set, which matters when both cells are in the same row.
  if (FSelected) FSelected->FSelectedCell = nullptr;
  FSelected = item;
  item->FSelectedCell = cell;
  if (previous) previous->Repaint();
  cell->Repaint();
  // Selecting the same cell again ends its edit but is not reported as a change.
  if (previous != cell && FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}

// Works in grid mode only, and reports only if a cell was selected.
void TSmartListItems::ClearSelection() {
  if (FList->NavigationMode() != nmGrid) return;
  TSmartListCell* previous = SelectedCell();
  if (previous) previous->EndEditing();
  if (FSelected) FSelected->FSelectedCell = nullptr;
  FSelected = nullptr;
  if (!previous) return;
  previous->Repaint();
  if (FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}

TSmartListItem* TSmartListItems::Focused() const {
  for (const auto& item : FItems)
    if (item->Focused()) return item.get();
  return nullptr;
}

TSmartListCell* TSmartListItems::SelectedCell() const { return FSelected ? FSelected->FSelectedCell : nullptr; }

TSmartListCell* TSmartListItems::EditedCell() const {
  if (FList->NavigationMode() == nmGrid) {
    // In a grid the selected cell alone decides; the rows' focus is looked at only when nothing is
    // selected and controls are allowed there.
    if (TSmartListCell* selected = SelectedCell()) return selected->Editing() ? selected : nullptr;
    if (!FList->AllowControlsInGrid) return nullptr;
  }
  for (const auto& item : FItems)
    if (item->FBar->hasFocus()) return item->FocusedCell();
  return nullptr;
}

int TSmartListItems::CheckedCount() const {
  return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& i) { return i->Checked(); }));
}

TSmartListItem* TSmartListItems::Checked() const { return GetCheckedItems(0); }

TSmartListItem* TSmartListItems::GetCheckedItems(int index) const {
  int seen = 0;
  // The counter moves only on checked rows: with rows 0, 2 and 3 checked, index 1 gives row 2. An
  // index past the last checked row gives null.
  for (const auto& item : FItems)
    if (item->Checked() && seen++ == index) return item.get();
  return nullptr;
}

int TSmartListItems::EnabledCount() const {
  return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& i) { return i->Enabled(); }));
}

int TSmartListItems::VisibleCount() const {
  return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& i) { return i->Visible(); }));
}

// Not to be worked out from the two counts above: of three rows, one disabled and one hidden leave
// two if it is the same row, otherwise one.
int TSmartListItems::EnabledAndVisibleCount() const {
  return static_cast<int>(
      std::count_if(FItems.begin(), FItems.end(), [](const auto& i) { return i->Enabled() && i->Visible(); }));
}
