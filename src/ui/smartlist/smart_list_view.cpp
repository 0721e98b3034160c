// TSmartListView with its items, columns, header and user actions: the data model, stacking,
// scrolling, the grid's keyboard and the mouse wheel.
#include "ui/smartlist/smart_list_view.h"

#include "ui/kit/cell_typing.h"
#include "ui/smartlist/smart_list_editors.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Runs a scrolling list whose rows are stacked one under another, with the column header in a
// separate widget above them. A width set on a column travels to its header section and on to the
// rows, a header drag travels the other way, and FSyncing keeps the two from answering each other.
// ArrangeBars stacks the visible rows and sizes their host, then ArrangeBoards fits the scroll
// area and header to the frame. In grid mode keys and wheel steps become a search for a cell,
// which GoTo then selects or focuses.
constexpr int kHeaderHeight = 25;

template <class T>
int IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* object) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == object) return static_cast<int>(i);
  return -1;
}

QIcon Glyph(const std::function<void(QPainter&)>& draw) {
  QPixmap normal(14, 14);
  normal.fill(Qt::transparent);
  {
    // The painter ends with this block, so it has let go of the pixmap before the icon takes it.
    QPainter p(&normal);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
  }
  return QIcon(normal);
}

} // namespace

const std::vector<QIcon>& SmartListButtonImages() {
  // Drawn at the first call and kept, since a QPixmap needs the application object. The positions
  // are 0 up, 1 down, 2 cross and 3 dots.
  static const std::vector<QIcon> images = [] {
    std::vector<QIcon> list;
    const QPolygon up({QPoint(7, 3), QPoint(12, 10), QPoint(2, 10)});
    const QPolygon down({QPoint(2, 4), QPoint(12, 4), QPoint(7, 11)});
    list.push_back(Glyph([&](QPainter& p) {
      p.setBrush(Qt::black);
      p.drawPolygon(up);
    }));
    list.push_back(Glyph([&](QPainter& p) {
      p.setBrush(Qt::black);
      p.drawPolygon(down);
    }));
    list.push_back(Glyph([](QPainter& p) {
      p.setPen(QPen(Qt::red, 2.5));
      p.drawLine(3, 3, 11, 11);
      p.drawLine(11, 3, 3, 11);
    }));
    list.push_back(Glyph([](QPainter& p) {
      p.setBrush(Qt::black);
      for (int x : {2, 6, 10}) p.drawRect(x, 9, 2, 2);
    }));
    return list;
  }();
  return images;
}

// ---- user actions

TSmartListUserAction* TSmartListUserActions::Add() {
  FItems.push_back(std::make_unique<TSmartListUserAction>());
  return FItems.back().get();
}

void TSmartListUserActions::Delete(TSmartListUserAction* action) {
  const int index = IndexIn(FItems, action);
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

// ---- columns

TSmartListColumn::~TSmartListColumn() { delete FCheckBox; }

// Searched on each call, not stored, so it stays right when a column before this one is deleted.
int TSmartListColumn::Index() const { return FColumns->GetColumnIndex(this); }

void TSmartListColumn::SetCaption(const std::string& caption) {
  // A check column's header section carries the check box, so its caption stays empty.
  if (FDataType == dtCheck) return;
  FCaption = caption;
  FColumns->SyncSection(Index());
}

void TSmartListColumn::SetWidth(int width) {
  FWidth = width;
  // SyncSection reads FWidth, so the width is set first. It also mutes the header's resize signal,
  // which is why the rows are told of the new width here and not by OnHeaderResize.
  FColumns->SyncSection(Index());
  PositionCheckBox();
  FColumns->FList->DoArrangementChanged();
}

void TSmartListColumn::SetAlignment(Qt::Alignment alignment) {
  FAlignment = alignment;
  FColumns->SyncSection(Index());
  FColumns->FList->DoArrangementChanged();
}

TInputKind TSmartListColumn::InputKind() const {
  if (!Editable || EditMode == emComboList || EditMode == emCheckBox) return TInputKind::None;
  // NumberKind outranks the data type: a dtStr column that has one takes number input.
  if (NumberKind != TNumberKind::None) return TInputKind::Number;
  switch (FDataType) {
  case dtStr:
  case dtText: return TInputKind::FreeText;
  case dtInt: return EditMode == emCombo ? TInputKind::None : TInputKind::Number;
  case dtFloat:
  case dtCurr: return TInputKind::Number;
  case dtDateTime:
  case dtDate: return TInputKind::Date;
  case dtBool:
  case dtBitSet:
  case dtTime:
  case dtActions:
  case dtCheck: return TInputKind::None;
  }
  return TInputKind::None;
}

void TSmartListColumn::SetDataType(TDataType type) {
  FDataType = type;
  if (type == dtBitSet) {
    // A bit set is not typed but chosen in a dialog. These three settings stay in place if the
    // type changes again.
    Editable = false;
    EditDialog = &SmartListMultiSelWnd();
    EditButtonPicture = 3;
  }
  if (type == dtCheck) FCaption.clear();
  FColumns->SyncSection(Index());
  SetupCheckBox();
}

int TSmartListColumn::Left() const {
  int left = 0;
  for (int i = 0; i < Index(); ++i) left += FColumns->Columns(i)->Width();
  return left;
}

bool TSmartListColumn::IsInView() const {
  const QScrollArea* board = FColumns->FList->BarBoard();
  const int position = board->horizontalScrollBar()->value();
  // The whole column must fit. With the bar at 100 and a viewport of 200, a column from 130 to 180
  // is in view and one from 280 to 330 is not.
  return Left() >= position && Left() + FWidth <= board->viewport()->width() + position;
}

void TSmartListColumn::ScrollIntoView() {
  if (IsInView()) return;
  QScrollBar* bar = FColumns->FList->BarBoard()->horizontalScrollBar();
  // Scrolls no further than needed: a column cut off on the left gets its left edge aligned,
  // otherwise its right edge, so 280 to 330 in a viewport of 200 sets the bar to 130.
  if (Left() < bar->value())
    bar->setValue(Left());
  else
    bar->setValue(Left() + FWidth - FColumns->FList->BarBoard()->viewport()->width());
}

// The column list owns this object, so the call destroys it and nothing may touch the column
// afterwards.
void TSmartListColumn::Delete() { FColumns->Delete(this); }

void TSmartListColumn::SetupCheckBox() {
  // The old box goes first, so a repeated call leaves one box at most, and a call after a change
  // to another data type leaves none.
  delete FCheckBox;
  FCheckBox = nullptr;
  TSmartListView* list = FColumns->FList;
  if (FDataType != dtCheck || !list->AllowMultiCheck() || !FColumns->FHeader) return;
  FCheckBox = new QCheckBox(FColumns->FHeader);
  FCheckBox->setObjectName(QStringLiteral("HeaderCheckBox"));
  // Unlike toggled, clicked is not raised by setChecked. With the box as context object, the
  // connection ends when the box is deleted.
  QObject::connect(FCheckBox, &QCheckBox::clicked, FCheckBox, [this] { OnCheckBoxClick(); });
  FCheckBox->show();
  PositionCheckBox();
  DoCheckChanged();
}

void TSmartListColumn::PositionCheckBox() {
  if (!FCheckBox || !FColumns->FHeader) return;
  const int size = FCheckBox->sizeHint().height();
  FCheckBox->resize(size, size);
  const int sectionLeft = FColumns->FHeader->sectionViewportPosition(Index());
  // Centres the box: a width of 40 and a box of 16 give an offset of 12. A section narrower than
  // the box gives 0.
  FCheckBox->move(sectionLeft + std::max(0, (FWidth - size) / 2), std::max(0, (kHeaderHeight - size) / 2));
}

void TSmartListColumn::DoCheckChanged() {
  if (!FCheckBox) return;
  const TSmartListItems& items = FColumns->FList->Items();
  // An empty list leaves the box unchecked; otherwise a single unchecked row clears it and ends
  // the loop.
  bool all = items.Count() > 0;
  for (int i = 0; i < items.Count() && all; ++i) all = ValueToBool(items[i]->Values(Index()));
  FClearingCheckBox = true;
  FCheckBox->setChecked(all);
  FClearingCheckBox = false;
}

void TSmartListColumn::OnCheckBoxClick() {
  if (FClearingCheckBox) return;
  const bool state = FCheckBox->isChecked();
  TSmartListItems& items = FColumns->FList->Items();
  const int index = Index();
  for (int i = 0; i < items.Count(); ++i) {
    // Values are written straight into each row, hidden ones included, and OnMultiCheck follows
    // once at the end instead of per row.
    items[i]->FValues[static_cast<std::size_t>(index)] = state;
    items[i]->Cells(index)->SetCheckSilently(state);
  }
  if (OnMultiCheck) OnMultiCheck(this);
}

// Runs while the view's own FColumns is still unset, so SetupHeader must not go through the view
// to reach the columns.
TSmartListColumns::TSmartListColumns(TSmartListView* list) : FList(list) { SetupHeader(); }

// The columns go while the header that parents their check boxes still exists. Each column deletes
// its box, and Qt then takes it off the header, so it is not deleted a second time with the view's
// child widgets.
TSmartListColumns::~TSmartListColumns() { FColumns.clear(); }

TSmartListColumn* TSmartListColumns::Add() {
  FColumns.push_back(std::make_unique<TSmartListColumn>(this));
  const int index = Count() - 1;
  if (FHeaderModel) {
    // A resize signal raised while the header gains its section is ignored, so a default section
    // size cannot overwrite the column's FWidth.
    FSyncing = true;
    FHeaderModel->setColumnCount(Count());
    FSyncing = false;
    SyncSection(index);
  }
  TSmartListItems& items = FList->Items();
  for (int i = 0; i < items.Count(); ++i) items[i]->DoColumnAdded(index);
  FList->ArrangeBoards();
  return FColumns.back().get();
}

void TSmartListColumns::Delete(TSmartListColumn* column) {
  const int index = GetColumnIndex(column);
  if (index < 0) return;
  TSmartListItems& items = FList->Items();
  // The rows drop their cells first, while the column still exists; the erase below destroys it
  // and shifts the later indexes.
  for (int i = 0; i < items.Count(); ++i) items[i]->DoColumnDeleted(index);
  FColumns.erase(FColumns.begin() + index);
  if (FHeaderModel) {
    FSyncing = true;
    FHeaderModel->removeColumn(index);
    FSyncing = false;
    for (auto& c : FColumns) c->PositionCheckBox();
  }
  FList->ArrangeBoards();
}

void TSmartListColumns::Clear() {
  FList->Items().Clear();
  FColumns.clear();
  if (FHeaderModel) {
    FSyncing = true;
    FHeaderModel->setColumnCount(0);
    FSyncing = false;
  }
  FList->ArrangeBoards();
}

int TSmartListColumns::TotalWidth() const {
  int total = 0;
  for (const auto& c : FColumns) total += c->Width();
  return total;
}

int TSmartListColumns::GetColumnIndex(const TSmartListColumn* column) const { return IndexIn(FColumns, column); }

int TSmartListColumns::HeaderHeight() const { return FHeader ? FHeader->height() : 0; }

TSmartListColumn* TSmartListColumns::CheckColumn() const {
  for (const auto& c : FColumns)
    if (c->DataType() == dtCheck) return c.get();
  return nullptr;
}

void TSmartListColumns::SetupHeader() {
  if (FList->ShowColumnHeaders() && !FHeader) {
    FHeaderBoard = new QWidget(FList);
    FHeaderBoard->setObjectName(QStringLiteral("HeaderBoard"));
    FHeaderBoard->setAutoFillBackground(true);
    FHeader = new QHeaderView(Qt::Horizontal, FHeaderBoard);
    FHeader->setObjectName(QStringLiteral("Header"));
    FHeaderModel = new QStandardItemModel(0, Count(), FHeader);
    FHeader->setModel(FHeaderModel);
    FHeader->setStretchLastSection(false);
    // Without this the style's minimum would widen narrow sections, and the header would no longer
    // line up with the cells.
    FHeader->setMinimumSectionSize(0);
    FHeader->setSectionsClickable(FList->ColumnClick());
    FHeader->setHighlightSections(false);
    FHeader->setGeometry(0, 0, FList->width(), kHeaderHeight);
    FHeaderBoard->resize(FList->width(), kHeaderHeight);
    QObject::connect(FHeader, &QHeaderView::sectionResized, FHeader,
                     [this](int section, int, int newSize) { OnHeaderResize(section, newSize); });
    QObject::connect(FHeader, &QHeaderView::sectionClicked, FHeader, [this](int section) {
      if (FList->ColumnClick() && FList->OnColumnClick && section >= 0 && section < Count())
        FList->OnColumnClick(FList, Columns(section));
    });
    for (int i = 0; i < Count(); ++i) {
      SyncSection(i);
      Columns(i)->SetupCheckBox();
    }
    // A child made after its parent was shown stays hidden until told otherwise. If the list has
    // no parent yet, ArrangeBoards shows the board later.
    if (FList->parentWidget()) FHeaderBoard->show();
    return;
  }
  if (!FList->ShowColumnHeaders() && FHeader) {
    for (auto& c : FColumns) {
      // The boxes are children of the header, so deleting the board would take them along and
      // leave FCheckBox dangling. The header and its model do go with the board, hence the cleared
      // pointers below.
      delete c->FCheckBox;
      c->FCheckBox = nullptr;
    }
    delete FHeaderBoard;
    FHeaderBoard = nullptr;
    FHeader = nullptr;
    FHeaderModel = nullptr;
  }
}

void TSmartListColumns::SyncSection(int index) {
  // Without a header the column simply keeps its settings; SetupHeader copies them over for each
  // column when it makes one.
  if (!FHeaderModel || index < 0 || index >= Count()) return;
  const TSmartListColumn* column = Columns(index);
  FSyncing = true;
  FHeaderModel->setHeaderData(index, Qt::Horizontal, QString::fromStdString(column->Caption()));
  FHeaderModel->setHeaderData(index, Qt::Horizontal, QVariant::fromValue(column->Alignment() | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
  FHeader->resizeSection(index, column->Width());
  FSyncing = false;
}

void TSmartListColumns::OnHeaderResize(int section, int newSize) {
  // Changes made under FSyncing stop here. FWidth is written directly, not through SetWidth, so
  // that the size is not sent back to the header it came from.
  if (FSyncing || section < 0 || section >= Count()) return;
  Columns(section)->FWidth = newSize;
  for (auto& c : FColumns) c->PositionCheckBox();
  FList->DoArrangementChanged();
}

// ---- the view

TSmartListView::TSmartListView(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  FItems = std::make_unique<TSmartListItems>(this);
  FBarBoard = new QScrollArea(this);
  FBarBoard->setObjectName(QStringLiteral("BarBoard"));
  FBarBoard->setFrameShape(QFrame::NoFrame);
  FBarBoard->setWidgetResizable(false);
  FBarBoard->setFocusPolicy(Qt::NoFocus);
  FBarBoard->setBackgroundRole(QPalette::Base);
  FRowsHost = new QWidget;
  FRowsHost->setObjectName(QStringLiteral("Rows"));
  FRowsHost->setBackgroundRole(QPalette::Base);
  FRowsHost->setAutoFillBackground(true);
  FBarBoard->setWidget(FRowsHost);
  FBarBoard->viewport()->installEventFilter(this);
  FColumns = std::make_unique<TSmartListColumns>(this);
  // Connected only now that FColumns exists, as DoScrolled reads its header board.
  connect(FBarBoard->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { DoScrolled(); });
  connect(FBarBoard->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { DoScrolled(); });
  connect(qApp, &QApplication::focusChanged, this, &TSmartListView::OnFocusChanged);
  ArrangeBoards();
}

TSmartListView::~TSmartListView() {
  // Destroying a focused cell control can make the application report a focus change, which must
  // not reach OnFocusChanged while the rows are going away.
  disconnect(qApp, nullptr, this, nullptr);
  FItems->FItems.clear();
}

// The size is 27 pixels at 120 dpi and scales from there: 96 dpi gives 21.6, rounded to 22.
int TSmartListView::ButtonSize() const { return static_cast<int>(std::floor(logicalDpiY() * 27.0 / 120.0 + 0.5)); }

void TSmartListView::SetShowColumnHeaders(bool show) {
  if (FShowColumnHeaders == show) return;
  FShowColumnHeaders = show;
  FColumns->SetupHeader();
  if (AutoArrange) ArrangeBars();
  ArrangeBoards();
}

void TSmartListView::SetNavigationMode(TNavigationMode mode) {
  if (FNavigationMode == mode) return;
  // The selection is dropped while the old mode still holds. Each cell is then asked for its
  // control again and given its value, as the mode decides how it is shown.
  FItems->ClearSelection();
  FNavigationMode = mode;
  for (int i = 0; i < FItems->Count(); ++i) {
    TSmartListBar* bar = FItems->Items(i)->Bar();
    for (int c = 0; c < bar->GetCellCount(); ++c) {
      bar->GetCell(c)->CreateControl();
      bar->GetCell(c)->DoValueChanged();
    }
    bar->DoArrangementChanged();
  }
  if (AutoArrange) ArrangeBars();
}

void TSmartListView::SetAllowMultiCheck(bool allow) {
  FAllowMultiCheck = allow;
  if (TSmartListColumn* check = FColumns->CheckColumn()) check->SetupCheckBox();
}

void TSmartListView::SetColumnClick(bool click) {
  FColumnClick = click;
  if (FColumns->FHeader) FColumns->FHeader->setSectionsClickable(click);
}

void TSmartListView::SetItemCursor(Qt::CursorShape cursor) {
  FItemCursor = cursor;
  for (int i = 0; i < FItems->Count(); ++i) FItems->Items(i)->Bar()->setCursor(cursor);
}

bool TSmartListView::Editing() const { return FItems->EditedCell() != nullptr; }

int TSmartListView::ItemsPerPage() const {
  if (FItems->Count() == 0) return -1;
  const int height = FItems->Items(0)->Height();
  if (height <= 0) return -1;
  // The first row's height stands for all rows, and a partly visible row does not count: 300 over
  // 24 gives 12. The -1 above means there is nothing to measure, and the paging keys test for it.
  return FBarBoard->viewport()->height() / height;
}

int TSmartListView::VirtualClientWidth() const { return std::max(contentsRect().width(), FRowsHost->width()); }

int TSmartListView::VirtualClientHeight() const { return std::max(contentsRect().height(), FRowsHost->height()); }

void TSmartListView::Clear() { FItems->Clear(); }

void TSmartListView::Sort() {
  if (!OnCompare) return;
  auto& list = FItems->FItems;
  // The handler sets compare below 0 when the first row belongs before the second. Left at 0, the
  // rows count as equal and the stable sort keeps their order.
  std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
    int compare = 0;
    OnCompare(this, a.get(), b.get(), compare);
    return compare < 0;
  });
  ArrangeBars();
}

void TSmartListView::BeginUpdate() {
  // A flag and not a counter: after two BeginUpdate calls the first EndUpdate already ends the
  // update.
  FUnderUpdate = true;
  FBarBoard->setUpdatesEnabled(false);
  if (FColumns->FHeaderBoard) FColumns->FHeaderBoard->setUpdatesEnabled(false);
}

void TSmartListView::EndUpdate() {
  FBarBoard->setUpdatesEnabled(true);
  if (FColumns->FHeaderBoard) FColumns->FHeaderBoard->setUpdatesEnabled(true);
  FUnderUpdate = false;
  update();
  FRowsHost->update();
  for (int i = 0; i < FItems->Count(); ++i) FItems->Items(i)->Bar()->update();
  DoScrolled();
}

void TSmartListView::Arrange() {
  for (int i = 0; i < FItems->Count(); ++i) FItems->Items(i)->Bar()->update();
  ArrangeBoards();
  ArrangeBars();
}

void TSmartListView::ArrangeBars() {
  int y = 0;
  const int width = FColumns->TotalWidth();
  for (const auto& item : FItems->FItems) {
    TSmartListBar* bar = item->Bar();
    // A hidden row takes no height, so with rows of 20 and the middle one hidden the third sits at
    // 20 and the host is 40 high.
    if (!item->Visible()) {
      bar->hide();
      continue;
    }
    bar->move(0, y);
    // isHidden asks for the bar's own state; isVisible would also be false while the list itself
    // is not on screen.
    if (bar->isHidden()) bar->show();
    y += bar->height();
  }
  FRowsHost->resize(width, y);
  ArrangeBoards();
}

void TSmartListView::ArrangeBoards() {
  const QRect client = contentsRect();
  const int header = FColumns->HeaderHeight();
  FBarBoard->setGeometry(client.x(), client.y() + header, client.width(), std::max(0, client.height() - header));
  if (QWidget* board = FColumns->FHeaderBoard) {
    const int width = std::max(VirtualClientWidth(), FColumns->TotalWidth());
    // The board is shifted by the scroll position so that sections stay above their cells. With a
    // client width of 300, columns of 500 and the bar at 120, it runs from -120 to 380 and still
    // covers the frame.
    board->setGeometry(client.x() - FBarBoard->horizontalScrollBar()->value(), client.y(), width, kHeaderHeight);
    FColumns->FHeader->setGeometry(0, 0, width, kHeaderHeight);
    if (parentWidget() && board->isHidden()) board->show();
  }
}

void TSmartListView::DoScrolled() {
  if (QWidget* board = FColumns->FHeaderBoard)
    board->move(contentsRect().x() - FBarBoard->horizontalScrollBar()->value(), contentsRect().y());
  if (OnScrolled) OnScrolled(this);
}

void TSmartListView::DoArrangementChanged() {
  for (int i = 0; i < FItems->Count(); ++i) FItems->Items(i)->Bar()->DoArrangementChanged();
  // With AutoArrange off the rows hear of the change but are not restacked here; Arrange does that
  // on request.
  if (AutoArrange) ArrangeBars();
  ArrangeBoards();
}

void TSmartListView::DoValueChangedEvent(TSmartListItem* item, int column) {
  if (OnValueChanged) OnValueChanged(this, item, column);
}

void TSmartListView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  ArrangeBoards();
  ArrangeBars();
}

void TSmartListView::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  if (FColumns->FHeader) FColumns->FHeader->setFont(font());
  for (int i = 0; i < FItems->Count(); ++i) {
    TSmartListBar* bar = FItems->Items(i)->Bar();
    bar->setFont(font());
    for (int c = 0; c < bar->GetCellCount(); ++c)
      if (QWidget* control = bar->GetCell(c)->Control()) control->setFont(font());
    // The height has to follow the new font before ArrangeBars stacks the rows by it.
    bar->CalculateHeight();
    bar->DoArrangementChanged();
  }
  if (AutoArrange) ArrangeBars();
}

void TSmartListView::SetFocus() {
  if (FNavigationMode == nmControls) {
    for (int i = 0; i < FItems->Count(); ++i) {
      TSmartListItem* item = FItems->Items(i);
      if (item->Visible() && item->Enabled()) {
        item->SetFocus();
        return;
      }
    }
    return;
  }
  // An existing selection is kept, and the list just takes the keyboard focus. Otherwise the rows
  // are searched from the top, left to right, for an editable cell; if none qualifies, the focus
  // stays where it was.
  if (!FItems->SelectedCell() && !FItems->Focused() && FItems->Count() > 0 && FColumns->Count() > 0) {
    for (int i = 0; i < FItems->Count(); ++i) {
      TSmartListItem* item = FItems->Items(i);
      if (!item->Visible() || !item->Enabled()) continue;
      for (int c = 0; c < item->CellCount(); ++c) {
        TSmartListCell* cell = item->Cells(c);
        if (!cell->Editable()) continue;
        if (cell->CanSelect()) {
          cell->Select();
          QWidget::setFocus(Qt::OtherFocusReason);
          return;
        }
        if (cell->KeepsControl()) {
          cell->SetFocus();
          return;
        }
      }
    }
    return;
  }
  QWidget::setFocus(Qt::OtherFocusReason);
}

QWidget* TSmartListView::FindNextToFocus(QWidget* control) {
  QWidget* parent = control->parentWidget();
  if (!parent || !(control->focusPolicy() & Qt::TabFocus)) return nullptr;
  std::vector<QWidget*> siblings;
  bool after = false;
  QWidget* next = nullptr;
  // Goes by the order of the parent's children, not by the window's focus chain, and wraps round:
  // among A, list, B the answer is B, and when the list comes last it is A.
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (w == control) {
      after = true;
      continue;
    }
    if (w->isWindow() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(parent)) continue;
    siblings.push_back(w);
    if (after && !next) next = w;
  }
  if (next) return next;
  return siblings.empty() ? nullptr : siblings.front();
}

void TSmartListView::Defocus() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  if (QWidget* next = FindNextToFocus(this)) {
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  if (QWidget* grand = parent->parentWidget(); grand && grand->focusPolicy() != Qt::NoFocus) grand->setFocus();
}

namespace {

bool SkippedKind(TDataType kind) { return kind == dtActions || kind == dtDate || kind == dtTime || kind == dtDateTime; }

} // namespace

TSmartListCell* TSmartListView::FindNextEditableRightwards(const TSmartListCell* cell) const {
  TSmartListItem* item = cell->Item();
  for (int c = cell->Index() + 1; c < item->CellCount(); ++c) {
    TSmartListCell* next = item->Cells(c);
    if (!SkippedKind(next->Column()->DataType()) && next->EditMode() != emDateTime && next->Editable()) return next;
  }
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextInTabOrder(const TSmartListCell* cell) const {
  TSmartListItem* item = cell->Item();
  for (int c = cell->Index() + 1; c < item->CellCount(); ++c) {
    TSmartListCell* next = item->Cells(c);
    // Date and time cells count here, unlike in FindNextEditableRightwards, but the cell must be
    // able to take the selection or the focus.
    if (next->Column()->DataType() != dtActions && next->Editable() && (next->CanSelect() || next->CanFocus()))
      return next;
  }
  return nullptr;
}

bool TSmartListView::StopsShiftTab(const TSmartListCell* cell) const {
  const TDataType kind = cell->Column()->DataType();
  // Grid mode leaves out the same kinds and edit modes as FindNextEditableRightwards, so that
  // Shift+Tab goes back over the stops of Tab.
  const bool stops =
      FNavigationMode == nmGrid ? !SkippedKind(kind) && cell->EditMode() != emDateTime : kind != dtActions;
  return stops && cell->Editable() && (cell->CanSelect() || cell->CanFocus());
}

TSmartListCell* TSmartListView::FindPreviousInTabOrder(const TSmartListCell* cell) const {
  TSmartListItem* item = cell->Item();
  for (int c = cell->Index() - 1; c >= 0; --c)
    if (TSmartListCell* previous = item->Cells(c); StopsShiftTab(previous)) return previous;
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableLeftwards(const TSmartListCell* cell) const {
  TSmartListItem* item = cell->Item();
  for (int c = cell->Index() - 1; c >= 0; --c) {
    TSmartListCell* next = item->Cells(c);
    // Date and time kinds are passed over here by their edit mode alone, not by SkippedKind as in
    // the search to the right.
    if (next->Column()->DataType() != dtActions && next->EditMode() != emDateTime && next->Editable()) return next;
  }
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableUpwards(const TSmartListCell* cell) const {
  const int column = cell->Index();
  // Stays in the column and passes over rows whose cell there is not editable. At the top the
  // result is null, which GoTo takes as staying put.
  for (int i = cell->Item()->Index() - 1; i >= 0; --i)
    if (FItems->Items(i)->Cells(column)->Editable()) return FItems->Items(i)->Cells(column);
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableDownwards(const TSmartListCell* cell) const {
  const int column = cell->Index();
  for (int i = cell->Item()->Index() + 1; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Cells(column)->Editable()) return FItems->Items(i)->Cells(column);
  return nullptr;
}

void TSmartListView::GoTo(TSmartListCell* cell, bool scroll) {
  // Callers hand in search results unchecked, so null has to mean no move.
  if (!cell) return;
  if (cell->CanSelect()) {
    cell->Select();
    // A selected cell does not hold the keyboard focus; the list does, so that the next key
    // reaches keyPressEvent.
    QWidget::setFocus(Qt::OtherFocusReason);
  } else {
    cell->SetFocus();
  }
  if (scroll) cell->ScrollIntoView();
}

void TSmartListView::TabForward(void* sender, TSmartListCell* from) {
  if (TSmartListCell* next = FindNextEditableRightwards(from)) {
    GoTo(next, /*scroll=*/false);
    return;
  }
  const int row = from->Item()->Index();
  if (row + 1 < FItems->Count()) {
    TSmartListCell* first = FItems->Items(row + 1)->Cells(0);
    // The first cell is tested by itself, since the search begins to the right of the cell it is
    // given.
    GoTo(first->CanSelect() || first->CanFocus() ? first : FindNextEditableRightwards(first), /*scroll=*/false);
    return;
  }
  // Past the last row the first handler that is set takes over and the rest are not tried; Defocus
  // comes last and needs AutoDefocus.
  if (OnWantNewItem) {
    OnWantNewItem(sender);
    return;
  }
  if (OnWantToExit) {
    OnWantToExit(sender);
    return;
  }
  if (AutoDefocus) Defocus();
}

void TSmartListView::TabBackward(TSmartListCell* from) {
  if (TSmartListCell* previous = FindPreviousInTabOrder(from)) {
    GoTo(previous, /*scroll=*/true);
    return;
  }
  // Goes on upwards through rows without a stop until one has one. A row without cells is skipped,
  // as its last index would be -1.
  for (int row = from->Item()->Index() - 1; row >= 0; --row) {
    TSmartListItem* above = FItems->Items(row);
    if (above->CellCount() == 0) continue;
    TSmartListCell* last = above->Cells(above->CellCount() - 1);
    if (TSmartListCell* target = StopsShiftTab(last) ? last : FindPreviousInTabOrder(last)) {
      GoTo(target, /*scroll=*/true);
      return;
    }
  }
  if (AutoDefocus) DefocusBackwards();
}

void TSmartListView::DefocusBackwards() {
  // The control before the list in the window's focus chain, as Shift+Tab goes between controls.
  QWidget* top = window();
  // The chain is a ring, so coming back to this list ends the search. The list's own descendants
  // are passed over, or the focus would land in the list again.
  for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
    if (isAncestorOf(w) || w->window() != top || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
        !w->isVisible())
      continue;
    w->setFocus(Qt::BacktabFocusReason);
    return;
  }
}

void TSmartListView::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  TSmartListCell* selected = FItems->SelectedCell();
  // Without a selected cell no key does anything here, though keyPressEvent still accepts the
  // event.
  if (!selected) return;
  TSmartListItem* item = selected->Item();
  const bool ctrl = modifiers & Qt::ControlModifier;
  const auto firstOf = [this](TSmartListItem* row) {
    TSmartListCell* first = row->Cells(0);
    return first->CanSelect() || first->CanFocus() ? first : FindNextEditableRightwards(first);
  };
  const auto lastOf = [this](TSmartListItem* row) {
    TSmartListCell* last = row->Cells(row->CellCount() - 1);
    return last->CanSelect() || last->CanFocus() ? last : FindNextEditableLeftwards(last);
  };
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter: selected->StartEditing(); return;
  case Qt::Key_F2:
    // F2 edits keeping the text, the caret at its end.
    if (selected->StartEditing())
      if (QLineEdit* edit = tvx::kit::CellLineEdit(selected->Control())) tvx::kit::StartCaretEdit(*edit);
    return;
  case Qt::Key_Right: GoTo(FindNextEditableRightwards(selected), true); return;
  case Qt::Key_Left: GoTo(FindNextEditableLeftwards(selected), true); return;
  case Qt::Key_Down: GoTo(FindNextEditableDownwards(selected), true); return;
  case Qt::Key_Up: GoTo(FindNextEditableUpwards(selected), true); return;
  case Qt::Key_Home:
    // With Ctrl the row changes to the first one; without it the key acts only when an editable
    // cell lies further left.
    if (ctrl)
      GoTo(firstOf(FItems->Items(0)), true);
    else if (FindNextEditableLeftwards(selected))
      GoTo(firstOf(item), true);
    return;
  case Qt::Key_End:
    if (ctrl)
      GoTo(lastOf(FItems->Items(FItems->Count() - 1)), true);
    else if (FindNextEditableRightwards(selected))
      GoTo(lastOf(item), true);
    return;
  case Qt::Key_PageDown:
  case Qt::Key_PageUp: {
    const int perPage = ItemsPerPage();
    if (perPage == -1) return;
    const int row = item->Index();
    const bool down = key == Qt::Key_PageDown;
    if (down ? row == FItems->Count() - 1 : row == 0) return;
    // The target is held within the list: from row 5 of 15 with 12 per page, Page Down goes to
    // min(17, 14) = 14 and Page Up to max(-7, 0) = 0.
    const int target = down ? (ctrl ? FItems->Count() - 1 : std::min(row + perPage, FItems->Count() - 1))
                            : (ctrl ? 0 : std::max(row - perPage, 0));
    TSmartListCell* cell = FItems->Items(target)->Cells(selected->Index());
    // When the same column offers no stop in the target row, the nearest one to the left is taken,
    // then one to the right.
    if (!cell->CanSelect() && !cell->CanFocus()) {
      TSmartListCell* other = FindNextEditableLeftwards(cell);
      cell = other ? other : FindNextEditableRightwards(cell);
    }
    GoTo(cell, true);
    return;
  }
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    if (ctrl) {
      if (OnWantToExit) OnWantToExit(this);
      return;
    }
    // Shift+Tab normally arrives as Key_Backtab; the modifier test covers a Key_Tab that carries
    // Shift.
    if (key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier))
      TabBackward(selected);
    else
      TabForward(this, selected);
    return;
  default: return;
  }
}

bool TSmartListView::event(QEvent* event) {
  // In grid mode Tab belongs to the list's navigation, not to the window's focus chain.
  if (event->type() == QEvent::KeyPress && FNavigationMode == nmGrid) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Called directly, since QWidget::event would spend the key on moving the focus before
      // keyPressEvent saw it.
      keyPressEvent(key);
      return true;
    }
  }
  return QFrame::event(event);
}

void TSmartListView::keyPressEvent(QKeyEvent* event) {
  if (FNavigationMode != nmGrid) {
    // Enter is the list's key: it never goes on to the window's default button.
    if (tvx::kit::IsEnterKey(*event)) {
      event->accept();
      return;
    }
    QFrame::keyPressEvent(event);
    return;
  }
  TSmartListCell* selected = FItems->SelectedCell();
  // Tested before GridKeyDown, so that a typed character opens the cell's editor instead of being
  // looked up as a navigation key.
  if (selected && !selected->Editing() && tvx::kit::CellKeyOf(*event) == tvx::kit::TCellKey::ckTypeOver) {
    TypedInGrid(event->text());
    event->accept();
    return;
  }
  GridKeyDown(event->key(), event->modifiers());
  event->accept();
}

void TSmartListView::TypedInGrid(const QString& text) {
  TSmartListCell* selected = FItems->SelectedCell();
  // keyPressEvent has made sure that a cell is selected. If the cell refuses to edit, the
  // character is dropped; an editor that is no QLineEdit opens without it.
  if (!selected->StartEditing()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(selected->Control())) tvx::kit::StartTypedEdit(*edit, text);
}

void TSmartListView::wheelEvent(QWheelEvent* event) {
  QApplication::sendEvent(FBarBoard->verticalScrollBar(), event);
  HandleWheelStep(event->angleDelta().y(), static_cast<qint64>(event->timestamp()));
  event->accept();
}

bool TSmartListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FBarBoard->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    QApplication::sendEvent(FBarBoard->verticalScrollBar(), wheel);
    HandleWheelStep(wheel->angleDelta().y(), static_cast<qint64>(wheel->timestamp()));
    // The scroll bar has already had the event, so it stops here; passing it on would let the
    // scroll area scroll a second time.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TSmartListView::HandleWheelStep(int delta, qint64 timestamp) {
  TSmartListCell* selected = FItems->SelectedCell();
  if (FNavigationMode != nmGrid || !selected || delta == 0) return;
  // Steps less than 50 ms after the last accepted one are ignored, and ignored steps do not
  // restart the wait: of 1000, 1030 and 1060, the first and third move the selection. A negative
  // FLastWheelTime means there was no step yet.
  if (FLastWheelTime >= 0 && timestamp - FLastWheelTime < 50) return;
  GoTo(delta < 0 ? FindNextEditableDownwards(selected) : FindNextEditableUpwards(selected), true);
  FLastWheelTime = timestamp;
}

void TSmartListView::OnFocusChanged(QWidget* /*old*/, QWidget* now) {
  if (FNavigationMode != nmGrid) return;
  // Focus moving within the list, such as into a cell's editor, keeps the edit open. A null now
  // means no widget of the application has the focus and counts as leaving.
  if (now && (now == this || isAncestorOf(now))) return;
  TSmartListCell* selected = FItems->SelectedCell();
  if (!selected || selected->WaitsForButton(now)) return;
  selected->EndEditing();
}
