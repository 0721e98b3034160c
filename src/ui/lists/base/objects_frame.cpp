// TObjectsFrame: rows kept in step with the object list, adding, picking, deleting, moving,
// checking and writing cell changes back.
#include "ui/lists/base/objects_frame.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/dictionary.h"
#include "core/objects/object_list.h"
#include "core/objects/object_requests.h"
#include "ui/kit/base_form.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/result_rows.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

// Shows the objects of FObjectList as rows and carries edits both ways: ObjectToItem fills a row,
// ItemToObject stores it. A row's Data points at its object without owning it; ownership lies with
// the list once Add has taken the object. FUpdating is raised while the frame itself changes rows,
// so the view's events are not mistaken for the user's edits. New, existing and picked objects all
// end in ShowAdded, and the Do... methods ask or tell the optional handlers at fixed points along
// the way.
constexpr const char* kObjectsFrameSection = "OBJECTSFRAME";
constexpr int kSmallFontDots = 960;

// Sets a flag for a scope and puts its earlier value back, also when the scope throws.
class TFlagScope {
public:
  explicit TFlagScope(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
  // Restoring the old value and not plain false lets scopes nest: LoadItems holds the flag while
  // each AddItem sets it again, and it must stay true after the inner scope ends.
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  // A reference, so the flag has to outlive the scope object.
  bool& FFlag;
  bool FOld;
};

// Data is an untyped pointer, so it has to be stored as a TBasicDataObject pointer, as AddItem
// does, for this cast to give the right address. A missing row and a row without an object both
// give null.
TBasicDataObject* ObjectOf(const TSmartListItem* item) {
  return item ? static_cast<TBasicDataObject*>(item->Data) : nullptr;
}

// The row forgets its object first, then the list marks it deleted: an inserted object is freed
// by the list at once.
void ForgetAndMarkDeleted(TSmartListItem* item, TBasicObjectList* list) {
  TBasicDataObject* obj = ObjectOf(item);
  item->Data = nullptr;
  if (obj && list) list->MarkDeleted(obj);
}

} // namespace

TObjectsFrame::TObjectsFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ObjectsFrame"));
  resize(430, 180);
  setFocusPolicy(Qt::StrongFocus);

  FListView = new TSmartListView(this);
  FListView->setObjectName(QStringLiteral("ListView"));
  QFont font(QStringLiteral("Arial"));
  // The point size shrinks as the resolution grows, which keeps the letters about the same height
  // in pixels: 960 / 96 is 10 points, 960 / 120 is 8. The inner max avoids a division by zero, the
  // outer one a size of 0, which Qt doesn't accept.
  font.setPointSize(std::max(1, kSmallFontDots / std::max(1, logicalDpiY())));
  FListView->setFont(font);
  QPalette palette = FListView->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  FListView->setPalette(palette);
  FListView->ButtonImages = &SmartListButtonImages();
  FListView->OnItemDelete = [this](TSmartListItems* sender, TSmartListItem* item, bool& allow) {
    ItemDeleting(sender, item, allow);
  };
  FListView->OnValueChanged = [this](TSmartListView* sender, TSmartListItem* item, int column) {
    CellChanged(sender, item, column);
  };
  // A cell stored as it is typed shows its object's value in the object's own form once its edit
  // ended ("1000" typed shows as the object's amount "1 000,00").
  FListView->OnCellEditEnded = [this](TSmartListView*, TSmartListItem* item, int) {
    // Without FStoreOnChange the typed text is not yet in the object, and refilling the row would
    // wipe it out.
    if (!FStoreOnChange || FUpdating || !ObjectOf(item)) return;
    TFlagScope updating(FUpdating);
    ObjectToItem(item);
  };

  // The captions are the frame's own (section "OBJECTSFRAME", the section of this class while its
  // constructor runs), not design texts of the window that holds the frame.
  BAdd = tvx::kit::MakeControl<QPushButton>(this, "BAdd");
  BAdd->setMinimumSize(97, 27);
  SBPick = tvx::kit::MakeControl<QToolButton>(this, "SBPick");
  SBPick->setMinimumSize(127, 27);
  SBPick->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SBPick->setIcon(SmartListButtonImages()[3]);
  QFont buttonFont(QStringLiteral("Arial"));
  buttonFont.setPixelSize(13);
  BAdd->setFont(buttonFont);
  SBPick->setFont(buttonFont);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // With the minimum height of 27 the integer division gives a gap of 6 pixels.
  layout->setSpacing(BAdd->minimumHeight() / 4);
  layout->addWidget(FListView, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BAdd);
  buttons->addWidget(SBPick);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The captions of the active language's section; a derived frame may set its own.
  const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
  // The object names BAdd and SBPick double as the text keys. A missing or empty text leaves the
  // button's caption as it was. The casts give both list elements one common type.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(BAdd), static_cast<QAbstractButton*>(SBPick)})
    if (const auto text = lookup(kObjectsFrameSection, button->objectName().toStdString()); text && !text->empty())
      button->setText(QString::fromStdString(*text));

  tvx::kit::OnClick(BAdd, tvx::kit::TCommandKind::Acts, [this] { NewObject(); });
  tvx::kit::OnClick(SBPick, tvx::kit::TCommandKind::Acts, [this] { PickFromDictionary(); });
}

TObjectsFrame::~TObjectsFrame() {
  // The rows go before the events they would raise can reach a half-destroyed frame.
  FListView->OnItemDelete = nullptr;
  FListView->OnValueChanged = nullptr;
  FListView->OnCellEditEnded = nullptr;
}

// The frame takes the focus by keyboard or click and hands it on to the list, unless the list is
// disabled or hidden and so can't use it.
void TObjectsFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (FListView->isEnabled() && FListView->isVisible()) FListView->SetFocus();
}

void TObjectsFrame::SetEnabled(bool enabled) {
  BAdd->setEnabled(enabled);
  SBPick->setEnabled(enabled);
  FListView->setEnabled(enabled);
}

// ---- columns and dictionaries

void TObjectsFrame::SetColumnWidths(const std::vector<double>& fractions) {
  TSmartListColumns& columns = FListView->Columns();
  // With fewer fractions than columns nothing is changed; extra fractions are ignored.
  if (static_cast<int>(fractions.size()) < columns.Count()) return;
  // Room for a vertical scroll bar is set aside, so the columns still fit when one appears.
  const int usable = FListView->contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Each column its share, but never narrower than its head: a short share ("Odsetki %") takes
  // its head's width from the columns with room to spare. Where the heads together are wider
  // than the list (a frame not laid out yet, a narrow window), the plain shares keep every column
  // in sight.
  QHeaderView* header = columns.Header();
  std::vector<int> shares;
  std::vector<TColumnNeed> needs;
  int heads = 0;
  for (int i = 0; i < columns.Count(); ++i) {
    // Shares are rounded down, so their sum may be a little less than the usable width. With 401
    // pixels and fractions 0.5, 0.25 and 0.25 the shares are 200, 100 and 100.
    shares.push_back(static_cast<int>(std::floor(usable * fractions[static_cast<std::size_t>(i)])));
    TColumnNeed need;
    // A column without a header section keeps the default need, and a negative size hint counts as
    // 0.
    if (header && i < header->count()) need.Caption = std::max(header->sectionSizeHint(i), 0);
    heads += need.Caption;
    needs.push_back(need);
  }
  const int total = std::accumulate(shares.begin(), shares.end(), 0);
  // Continuing with shares of 200, 100 and 100: heads of 90, 130 and 60 add up to 280, which fits
  // in 400, so the widths are fitted to the heads. Heads adding up to 450 would leave the plain
  // shares.
  const std::vector<int> widths = heads <= total ? FitColumnWidths(shares, needs, total) : shares;
  for (int i = 0; i < columns.Count(); ++i) columns[i]->SetWidth(widths[static_cast<std::size_t>(i)]);
}

void TObjectsFrame::SetColumnAlignments(const std::vector<Qt::Alignment>& alignments) {
  TSmartListColumns& columns = FListView->Columns();
  if (static_cast<int>(alignments.size()) < columns.Count()) return;
  for (int i = 0; i < columns.Count(); ++i) columns[i]->SetAlignment(alignments[static_cast<std::size_t>(i)]);
}

// The target is emptied first, so loading again replaces the entries and doesn't double them.
void TObjectsFrame::LoadDictionary(TSmartListDictionary& target, const TDictionary& source) {
  target.Clear();
  for (uint32_t i = 0; i < source.Count(); ++i) {
    const TDictionaryItem* entry = source.DictItemAt(i);
    target.Add(static_cast<int32_t>(entry->Id()), entry->FText);
  }
}

// ---- events

bool TObjectsFrame::DoCanCreate() {
  bool allow = true;
  if (FOnCanCreate) FOnCanCreate(*this, allow);
  return allow;
}

bool TObjectsFrame::DoBeforePick() {
  bool allow = true;
  if (FOnBeforePick) FOnBeforePick(*this, allow);
  return allow;
}

bool TObjectsFrame::DoNewObject(TBasicDataObject* obj) {
  bool allow = true;
  if (FOnNewObject) FOnNewObject(*this, obj, allow);
  return allow;
}

bool TObjectsFrame::DoAcceptExistingObject(TBasicDataObject* obj) {
  bool accept = true;
  if (FOnAcceptExistingObject) FOnAcceptExistingObject(*this, obj, accept);
  return accept;
}

// The handler's flag has the opposite sense here: it sets reject to true to refuse, so the result
// is turned round.
bool TObjectsFrame::DoAcceptPickedObject(TBasicDataObject* obj) {
  bool reject = false;
  if (FOnAcceptPickedObject) FOnAcceptPickedObject(*this, obj, reject);
  return !reject;
}

void TObjectsFrame::DoInitPickedObject(TBasicDataObject* obj) {
  if (FOnInitPickedObject) FOnInitPickedObject(*this, obj);
}

bool TObjectsFrame::DoCanDeleteObject(TBasicDataObject* obj) {
  bool allow = true;
  if (FOnCanDeleteObject) FOnCanDeleteObject(*this, obj, allow);
  return allow;
}

bool TObjectsFrame::DoCanSwap(TBasicDataObject* a, TBasicDataObject* b) {
  bool allow = true;
  if (FOnCanSwap) FOnCanSwap(*this, a, b, allow);
  return allow;
}

void TObjectsFrame::DoSwapped(TBasicDataObject* a, TBasicDataObject* b) {
  if (FOnSwapped) FOnSwapped(*this, a, b);
}

void TObjectsFrame::DoObjectAdded(TBasicDataObject* obj) {
  if (FOnObjectAdded) FOnObjectAdded(*this, obj);
}

// Stays silent while FUpdating is set, because the frame is then writing cells itself.
void TObjectsFrame::DoObjectChanged(TBasicDataObject* obj, int column) {
  if (!FUpdating && FOnObjectChanged) FOnObjectChanged(*this, obj, column);
}

void TObjectsFrame::DoObjectsChanged() {
  if (FOnObjectsChanged) FOnObjectsChanged(*this);
}

QWidget* TObjectsFrame::GetOwnerForm() const { return TBaseForm::FindParentForm(this); }

// ---- rows

int TObjectsFrame::GetItemCount() const { return FListView->Count(); }
int TObjectsFrame::GetCheckedCount() const { return FListView->Items().CheckedCount(); }
void TObjectsFrame::ArrangeList() { FListView->Arrange(); }

// Makes the row only; the object is not put into FObjectList here. The flag keeps the filling of
// the cells from being handled as an edit.
TSmartListItem* TObjectsFrame::AddItem(TBasicDataObject* obj) {
  TFlagScope updating(FUpdating);
  TSmartListItem* item = FListView->Items().Add();
  item->Data = obj;
  ObjectToItem(item);
  return item;
}

// Appends to the rows already present, so callers that want a fresh list clear it first. Objects
// marked deleted stay in FObjectList but get no row.
void TObjectsFrame::LoadItems() {
  if (!FObjectList) return;
  TFlagScope updating(FUpdating);
  for (uint32_t i = 0; i < FObjectList->Count(); ++i) {
    TBasicDataObject* obj = FObjectList->ItemAt(i);
    if (!obj->Deleted() && IsObjectShown(obj)) AddItem(obj);
  }
}

namespace {

// Fills the list inside BeginUpdate with arranging off; arranges once at the end, also on failure.
template <typename Fill>
void Refill(TSmartListView& list, Fill&& fill) {
  list.BeginUpdate();
  list.AutoArrange = false;
  // Shared by the normal and the failing exit, so that BeginUpdate is matched by EndUpdate either
  // way. Arranging comes before EndUpdate, while the list is still in its update. AutoArrange ends
  // up on, whatever it was before.
  auto finish = [&list] {
    list.AutoArrange = true;
    list.Arrange();
    list.EndUpdate();
  };
  try {
    fill();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

} // namespace

// Rebuilds columns as well as rows. SetupColumns has to run before LoadItems, because the rows are
// filled into the columns it makes.
void TObjectsFrame::Reload() {
  Refill(*FListView, [this] {
    FListView->Items().Clear();
    FListView->Columns().Clear();
    SetupColumns();
    LoadItems();
  });
}

// Keeps the columns, and with them their widths and alignments, and rebuilds just the rows.
void TObjectsFrame::ReloadItems() {
  Refill(*FListView, [this] {
    FListView->Items().Clear();
    LoadItems();
  });
}

// Rewrites the existing rows from their objects; it neither adds nor removes rows, and cell text
// not yet stored is replaced.
void TObjectsFrame::RefreshItems() {
  TFlagScope updating(FUpdating);
  for (int i = 0; i < FListView->Count(); ++i) ObjectToItem(FListView->Items()[i]);
}

// Stops at the first row that can't be stored and returns false; the rows before it have already
// been written to their objects. Without a list, or with no rows, there is nothing to store and
// the result is true.
bool TObjectsFrame::StoreAllItems(bool flag) {
  if (!FObjectList) return true;
  for (int i = 0; i < FListView->Count(); ++i)
    if (!ItemToObject(FListView->Items()[i], flag)) return false;
  return true;
}

void TObjectsFrame::ClearObjects() {
  // With the flag set, ItemDeleting returns at once, so clearing the rows asks no handler and
  // marks nothing object by object. The rows go first, so none of them still points at an object
  // when the list marks them all, including those that had no row.
  TFlagScope updating(FUpdating);
  FListView->Items().Clear();
  if (FObjectList) FObjectList->MarkAllDeleted();
}

void TObjectsFrame::FocusItem(TSmartListItem* item) {
  if (!item) return;
  const TSmartListColumn* checkColumn = FListView->Columns().CheckColumn();
  // While picking, the search starts at FPickedFocusColumn if that cell exists and can be selected
  // or focused; otherwise it starts at 0. With a value of 2 and four cells, cells 2 and 3 are
  // tried; the search doesn't wrap round to the start.
  const int preferred =
      FPicking && FPickedFocusColumn >= 0 && FPickedFocusColumn < item->CellCount() &&
              (item->Cells(FPickedFocusColumn)->CanSelect() || item->Cells(FPickedFocusColumn)->CanFocus())
          ? FPickedFocusColumn
          : 0;
  for (int c = preferred; c < item->CellCount(); ++c) {
    TSmartListCell* cell = item->Cells(c);
    if (cell->Column() == checkColumn) continue;
    if (cell->CanSelect()) {
      cell->Select();
      break;
    }
    if (cell->CanFocus()) {
      cell->SetFocus();
      break;
    }
  }
  QWidget* focused = QApplication::focusWidget();
  // The focus may already be in a child of the list, such as a cell just focused above; moving it
  // to the list would take it away from that child.
  const bool listHasFocus = focused && (focused == FListView || FListView->isAncestorOf(focused));
  if (FListView->isEnabled() && FListView->isVisible() && !listHasFocus) FListView->SetFocus();
  item->ScrollIntoView();
}

void TObjectsFrame::CellChanged(TSmartListView*, TSmartListItem* item, int column) {
  if (FUpdating) return;
  if (FStoreOnChange) {
    // These scopes end with the block, before DoObjectChanged below, which would otherwise see
    // FUpdating set and not tell the handler.
    TFlagScope updating(FUpdating);
    TFlagScope inCellChange(FInCellChange);
    ItemToObject(item, false);
    // Shows the row as the object now holds it, so values that the object adjusts or that depend
    // on the edited cell are up to date.
    ObjectToItem(item);
  }
  DoObjectChanged(ObjectOf(item), column);
}

// ---- checks

bool TObjectsFrame::IsObjectChecked(const TBasicDataObject* obj) const {
  for (int i = 0; i < FListView->Count(); ++i)
    if (FListView->Items()[i]->Data == obj) return FListView->Items()[i]->Checked();
  return false;
}

bool TObjectsFrame::IsFirstChecked() const { return FListView->Count() > 0 && FListView->Items()[0]->Checked(); }

bool TObjectsFrame::IsLastChecked() const {
  return FListView->Count() > 0 && FListView->Items()[FListView->Count() - 1]->Checked();
}

TBasicDataObject* TObjectsFrame::GetCheckedObject(int index) const {
  return ObjectOf(FListView->Items().GetCheckedItems(index));
}

// ---- moving

bool TObjectsFrame::ExchangeRows(TSmartListItem* a, TSmartListItem* b) {
  TBasicDataObject* objA = ObjectOf(a);
  TBasicDataObject* objB = ObjectOf(b);
  if (!objA || !objB || !FObjectList) return false;
  // Typed cells are stored before the exchange, or refilling the rows would lose them. This comes
  // before the handler is asked, so a refused exchange still leaves the cells stored.
  ItemToObject(a, false);
  ItemToObject(b, false);
  if (!DoCanSwap(objA, objB)) return false;
  FObjectList->SwapItemValues(objA, objB);
  ObjectToItem(a);
  ObjectToItem(b);
  // The check mark follows the values to the other row. When both rows are checked or both
  // unchecked there is nothing to move.
  if (FListView->Columns().CheckColumn() && a->Checked() != b->Checked()) {
    // Unchecking first, so that a single-check list never sees two marks.
    TSmartListItem* wasChecked = a->Checked() ? a : b;
    TSmartListItem* getsCheck = wasChecked == a ? b : a;
    wasChecked->SetChecked(false);
    getsCheck->SetChecked(true);
  }
  DoSwapped(objA, objB);
  return true;
}

bool TObjectsFrame::MoveItem(TSmartListItem* item, int step) {
  if (!item) return false;
  TFlagScope updating(FUpdating);
  // The first row moved by -1 gives index -1, and the last of three moved by +1 gives 3; both are
  // out of range and the move is refused.
  const int neighbourIndex = item->Index() + step;
  if (neighbourIndex < 0 || neighbourIndex >= FListView->Count()) return false;
  TSmartListItem* neighbour = FListView->Items()[neighbourIndex];
  if (!ObjectOf(item) || !ObjectOf(neighbour)) return false;
  // The column is noted before the exchange so that the selection can be set again in the same
  // column.
  const TSmartListCell* selectedCell = item->IsSelected() ? item->SelectedCell() : nullptr;
  const int selectedColumn = selectedCell ? selectedCell->Index() : -1;
  if (!ExchangeRows(item, neighbour)) return false;
  // The neighbour row now shows the moved values, so it is the one to bring into view and, in grid
  // navigation, to select.
  neighbour->ScrollIntoView();
  if (FListView->NavigationMode() == nmGrid && selectedColumn >= 0) neighbour->Select(selectedColumn);
  return true;
}

bool TObjectsFrame::MoveItemUp(TSmartListItem* item) { return MoveItem(item, -1); }
bool TObjectsFrame::MoveItemDown(TSmartListItem* item) { return MoveItem(item, +1); }

// Works for rows at any distance and, unlike MoveItem, neither scrolls nor changes the selection.
bool TObjectsFrame::SwapItems(TSmartListItem* a, TSmartListItem* b) {
  if (!a || !b || a == b) return false;
  TFlagScope updating(FUpdating);
  return ExchangeRows(a, b);
}

// With no checked or selected row these pass null on, and MoveItem answers false.
bool TObjectsFrame::MoveCheckedItemUp() { return MoveItemUp(FListView->Items().Checked()); }
bool TObjectsFrame::MoveCheckedItemDown() { return MoveItemDown(FListView->Items().Checked()); }
bool TObjectsFrame::MoveSelectedItemUp() { return MoveItemUp(FListView->Items().Selected()); }
bool TObjectsFrame::MoveSelectedItemDown() { return MoveItemDown(FListView->Items().Selected()); }

// ---- deleting

void TObjectsFrame::ItemDeleting(TSmartListItems*, TSmartListItem* item, bool& allow) {
  if (FUpdating) return;
  if (!DoCanDeleteObject(ObjectOf(item))) {
    allow = false;
    return;
  }
  ForgetAndMarkDeleted(item, FObjectList);
  DoObjectsChanged();
}

// Without a need to ask, the answer is yes and no box appears. The frame's own text wins over the
// language text found under the key.
bool TObjectsFrame::Confirm(bool ask, const std::string& own, const char* key) const {
  if (!ask) return true;
  return ConfirmMsg(own.empty() ? GTL_LngStr(kObjectsFrameSection, key) : own);
}

// False means that the user declined; the result is true even when no row was checked.
bool TObjectsFrame::DeleteChecked() {
  if (!Confirm(FConfirmDeleteChecked, FDeleteCheckedConfirm, "DeleteCheckedConfirm")) return false;
  TSmartListItems& items = FListView->Items();
  // The loop only detaches the objects, so the indexes stay valid; the rows are removed together
  // afterwards.
  for (int i = 0; i < items.Count(); ++i)
    if (items[i]->Checked()) ForgetAndMarkDeleted(items[i], FObjectList);
  items.DeleteChecked();
  DoObjectsChanged();
  return true;
}

bool TObjectsFrame::DeleteSelected() {
  TSmartListItems& items = FListView->Items();
  TSmartListItem* selected = items.Selected();
  // Nothing selected counts as done, so no question is asked.
  if (!selected) return true;
  if (!Confirm(FConfirmDeleteSelected, FDeleteSelectedConfirm, "DeleteSelectedConfirm")) return false;
  // Row and column are read now, because the item no longer exists after DeleteSelected.
  const int row = selected->Index();
  const int column = selected->SelectedCell() ? selected->SelectedCell()->Index() : 0;
  ForgetAndMarkDeleted(selected, FObjectList);
  items.DeleteSelected();
  DoObjectsChanged();
  // The row that moved up into the gap is selected, or the new last one. Deleting row 4 of five
  // leaves four rows, and min(4, 3) selects row 3.
  if (items.Count() > 0) items.Select(items[std::min(row, items.Count() - 1)], column);
  return true;
}

// ---- adding

void TObjectsFrame::ShowAdded(TBasicDataObject* obj) {
  obj->SetInserted(true);
  TSmartListItem* item = AddItem(obj);
  FocusItem(item);
  DoObjectAdded(obj);
}

TBasicDataObject* TObjectsFrame::NewObject() {
  if (!FObjectList || !DoCanCreate()) return nullptr;
  // The pointer owns the object until the list has taken it, so a refusal by the handler or by the
  // list frees it.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(FObjectList->ObjectType(), /*withoutParts=*/false);
  if (!made || !DoNewObject(made.get())) return nullptr;
  TBasicDataObject* obj = made.get();
  FObjectList->Add(obj);
  // Add reports nothing here, so the list is asked whether it really holds the object. Ownership
  // must not be given up before that.
  if (FObjectList->IndexOf(obj) < 0) return nullptr;
  made.release(); // now a child of the list
  ShowAdded(obj);
  return obj;
}

// An object already in the list is not added twice. When null is returned the object has not been
// freed, so it remains the caller's.
TBasicDataObject* TObjectsFrame::AddExistingObject(TBasicDataObject* obj) {
  if (!obj || !FObjectList) return nullptr;
  if (FObjectList->IndexOf(obj) < 0) {
    FObjectList->Add(obj);
    if (FObjectList->IndexOf(obj) < 0) return nullptr;
  }
  ShowAdded(obj);
  return obj;
}

// Turns one picked id into the objects to add, or into none when something can't be made or the
// handler refuses. FObjectList must be set. A newly made object is handed over as a raw pointer,
// and the caller takes it into ownership unless the list already holds it.
std::vector<TBasicDataObject*> TObjectsFrame::CandidatesOfPick(TObjectType pickedType, uint32_t pickedId) {
  const TObjectType itemType = FObjectList->ObjectType();
  std::unique_ptr<TBasicDataObject> picked =
      CreateDataObject(FPickMode == pmCopyOfItemType ? itemType : pickedType, /*withoutParts=*/false);
  if (!picked) return {};
  // The id has to be set before LoadObject, which gets nothing else to find the record by. The
  // handler runs in between and can prepare the object for loading.
  picked->SetId(pickedId);
  DoInitPickedObject(picked.get());
  LoadObject(*picked);
  if (!DoAcceptPickedObject(picked.get())) return {};
  std::vector<TBasicDataObject*> candidates;
  if (FPickMode == pmObjectsFromPicked) {
    // The picked object is freed when this method returns, so the candidates must not include it
    // or anything it still owns.
    AfterObjectPicked(picked.get(), candidates);
    return candidates;
  }
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(itemType, /*withoutParts=*/false);
  if (!made) return {};
  if (FPickMode == pmCopyOfItemType)
    made->AssignAsNew(*picked, false);
  else
    InitObjectFromPick(picked.get(), made.get());
  candidates.push_back(made.release());
  return candidates;
}

// Returns the object added last, or null when the window was cancelled or nothing was accepted.
TBasicDataObject* TObjectsFrame::PickFromDictionary() {
  if (!FPickWindow || !FObjectList || !DoBeforePick()) return nullptr;
  FPickWindow->RunQuery();
  FPickWindow->RefillList();
  TSelectResultFrame* result = FPickWindow->SelectResultFrame;
  result->SetMultiSelect(FPickMultiSelect);
  TPopupParent popup(FPickWindow, this);
  if (FPickWindow->ShowModal() != mrOk) return nullptr;

  // The ids and the type are copied out of the window first, so the loop below doesn't depend on
  // its selection any more.
  std::vector<uint32_t> ids;
  for (int i = 0; i < result->GetSelectedCount(); ++i) ids.push_back(result->GetSelectedId(i));
  const TObjectType pickedType = FPickWindow->ObjectType;

  TBasicDataObject* last = nullptr;
  TWaitCursor wait;
  // Makes FocusItem start at FPickedFocusColumn for the rows added here.
  TFlagScope picking(FPicking);
  FListView->BeginUpdate();
  try {
    for (uint32_t id : ids) {
      for (TBasicDataObject* candidate : CandidatesOfPick(pickedType, id)) {
        // Owns the candidate only while it isn't in the list; one already there belongs to the
        // list and must not be freed here.
        std::unique_ptr<TBasicDataObject> owned(FObjectList->IndexOf(candidate) < 0 ? candidate : nullptr);
        if (!DoAcceptExistingObject(candidate)) {
          // A refused candidate that was already in the list is taken out again. One that was not
          // is freed by owned at the end of this round, as is one that the list doesn't accept
          // below.
          if (!owned) FObjectList->Remove(candidate);
          continue;
        }
        if (owned) {
          FObjectList->Add(candidate);
          if (FObjectList->IndexOf(candidate) < 0) continue;
          owned.release(); // now a child of the list
        }
        // Each added row is focused in turn, so the last one ends up with the focus.
        ShowAdded(candidate);
        last = candidate;
      }
    }
  } catch (...) {
    FListView->EndUpdate();
    throw;
  }
  FListView->EndUpdate();
  return last;
}

// ---- pop-up menus

void TObjectsFrame::PopupAtControl(QWidget* control, QMenu* menu) {
  if (control && menu) menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

void TObjectsFrame::PopupAtCell(QWidget* control, QMenu* menu) { PopupAtControl(control, menu); }
