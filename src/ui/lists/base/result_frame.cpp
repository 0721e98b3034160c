// The result frame's widgets: the table model over the visible rows, header filter buttons,
// the sum strip and the resize timer.
#include "ui/lists/base/result_frame.h"

#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/elided_text.h"
#include "ui/lists/filters/header_multifilter_button.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>

namespace {

// The frame of a sum's label, a sunken panel of one line.
constexpr int kSumFrameWidth = 1;

} // namespace

namespace {

// A cell's UTF-8 text as the view draws it.
QString CellQText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

// Hands out the ready texts of the visible rows.
class TResultTableModel : public QAbstractTableModel {
public:
  explicit TResultTableModel(TSelectResultFrame* frame) : QAbstractTableModel(frame), FFrame(frame) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || FFrame->FBusy ? 0 : FFrame->GetVisibleRowCount();
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : FFrame->GetVisibleColumnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= FFrame->GetVisibleRowCount()) return {};
    if (role == Qt::DisplayRole) return CellQText(FFrame->CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Alignment(index.column()));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return FFrame->HeaderCaption(section);
    // A caption of several words may take two lines rather than widen its column.
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    return {};
  }
  Qt::Alignment Alignment(int column) const {
    const auto& a = FFrame->FAlignments;
    const uint8_t value =
        column < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(column)] : static_cast<uint8_t>(caLeft);
    const Qt::Alignment h = value == caRight    ? Qt::Alignment(Qt::AlignRight)
                            : value == caCenter ? Qt::Alignment(Qt::AlignHCenter)
                                                : Qt::Alignment(Qt::AlignLeft);
    return h | Qt::AlignVCenter;
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

private:
  TSelectResultFrame* FFrame;
};

// A sum under its column: the whole sum, or the sum cut with the ellipsis at the side that is cut
// when the column is narrower, never a part of it that reads as a smaller sum.
class TSumLabel : public QLabel {
public:
  explicit TSumLabel(QWidget* parent) : QLabel(parent) {}

  // The sum with the alignment it is shown with.
  void SetSum(const QString& sum, Qt::Alignment alignment) {
    FSum = sum;
    setAlignment(alignment);
    ShowFitting();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    ShowFitting();
  }

private:
  // The room a framed label leaves its text: its contents less the indent of half an "x" that it
  // keeps from the frame at the side the text is aligned to.
  int TextRoom() const {
    const int indentation = indent() >= 0      ? indent()
                            : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                               : 0;
    return contentsRect().width() - 2 * margin() - indentation;
  }
  void ShowFitting() { setText(tvx::kit::ElidedToWidth(fontMetrics(), FSum, alignment(), TextRoom())); }

  QString FSum;
};

// Draws the cells: the frame's OnDrawCell first when set, the default drawing unless it declines.
// A text too wide for its cell is cut with the ellipsis at the side that is cut.
class TResultCellDelegate : public QStyledItemDelegate {
public:
  explicit TResultCellDelegate(TSelectResultFrame* frame) : QStyledItemDelegate(frame), FFrame(frame) {}

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = tvx::kit::ElideModeFor(option->displayAlignment);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (FFrame->OnDrawCell && index.row() < FFrame->GetVisibleRowCount()) {
      const std::string text(FFrame->CellText(index.row(), index.column()));
      const TSelectRecord* record = FFrame->GetVisibleRecord(index.row());
      const TSelectField* field = record->FieldBySymbol(FFrame->GetColumnField(index.column()));
      bool defaultDrawing = false;
      painter->save();
      FFrame->OnDrawCell(*FFrame, field, text, *painter, option.rect, option.state, defaultDrawing);
      painter->restore();
      if (!defaultDrawing) return;
    }
    QStyledItemDelegate::paint(painter, option, index);
  }

private:
  TSelectResultFrame* FFrame;
};

TSelectResultFrame::TSelectResultFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SelectResultFrame"));
  FWholeColumns.Include(BASICDOCUMENTDATA_SERIAL_NO);
  List = new QTableView(this);
  List->setObjectName(QStringLiteral("List"));
  FModel = new TResultTableModel(this);
  List->setModel(FModel);
  List->setItemDelegate(new TResultCellDelegate(this));
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setWordWrap(false);
  List->setTextElideMode(Qt::ElideRight);
  List->verticalHeader()->hide();
  List->verticalHeader()->setDefaultSectionSize(QFontMetrics(List->font()).height() + 4);
  List->horizontalHeader()->setHighlightSections(false);
  List->horizontalHeader()->setSectionsClickable(true);
  // Room for a caption on two lines.
  List->horizontalHeader()->setMinimumHeight(2 * QFontMetrics(List->horizontalHeader()->font()).lineSpacing() + 8);
  List->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  SumPanel = new QWidget(this);
  SumPanel->setObjectName(QStringLiteral("SumPanel"));
  SumPanel->setFixedHeight(24);
  SumPanel->hide();
  ResizeTimer = new QTimer(this);
  ResizeTimer->setObjectName(QStringLiteral("ResizeTimer"));
  ResizeTimer->setInterval(400);
  ResizeTimer->setSingleShot(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(List, 1);
  layout->addWidget(SumPanel);

  connect(ResizeTimer, &QTimer::timeout, this, [this] { ResizeTimerTimer(); });
  connect(List->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ViewSelectionToRows(); });
  connect(List->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { SortByColumn(GetColumnField(section)); });
  connect(List, &QTableView::doubleClicked, this, [this] {
    if (OnDefaultAction && GetSelectedCount() > 0) OnDefaultAction();
  });
  connect(List, &QTableView::clicked, this, [this] {
    if (OnListClick) OnListClick();
  });
  QHeaderView* header = List->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, [this] {
    PositionHeaderFilters();
    LayoutSumCells();
  });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { PositionHeaderFilters(); });
  connect(List->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    PositionHeaderFilters();
    LayoutSumCells();
  });
  List->installEventFilter(this);
}

TSelectResultFrame::~TSelectResultFrame() {
  // The list and the header buttons go first: they show panels and rows that the row logic
  // frees after this body, and their last signals must not reach it.
  disconnect(List->horizontalHeader(), nullptr, this, nullptr);
  disconnect(List->horizontalScrollBar(), nullptr, this, nullptr);
  disconnect(List->selectionModel(), nullptr, this, nullptr);
  FButtons.clear();
  delete List;
  List = nullptr;
}

void TSelectResultFrame::AttachSearch(TListSearchFrame* frame, bool autoColumns) {
  TSelectResultRows::AttachSearch(frame, autoColumns);
  if (frame) frame->FSearch = &Search();
  OnFillSearchColumns = [frame](const TSelectResult& result, const TColumnSet& excluded) {
    if (frame) frame->FillColumns(result, excluded);
  };
  OnResetFound = [frame] {
    if (frame) frame->ResetFound();
  };
}

QString TSelectResultFrame::HeaderCaption(int column) const {
  const uint32_t id = GetColumnField(column);
  const TSelectResult* result = FQuery ? &FQuery->FResult : nullptr;
  QString caption = result
                        ? QString::fromStdString(result->ColumnAlias(static_cast<uint32_t>(result->IndexOfColumn(id))))
                        : QString();
  if (!FindHeaderFilter(id)) return caption;
  // Room for the filter button at the left edge of the header.
  const int space = std::max(1, QFontMetrics(List->horizontalHeader()->font()).horizontalAdvance(QLatin1Char(' ')));
  int spaces = 16 / space;
  if (logicalDpiX() > 100) --spaces;
  return QString(std::max(spaces, 0), QLatin1Char(' ')) + caption;
}

void TSelectResultFrame::ViewRowsReset() {
  FSyncing = true;
  FModel->Reset();
  FSyncing = false;
  if (!FRefilling) {
    if (FFitPending)
      AutoSizeColumns();
    else
      WidenCutColumns();
  }
  ViewSelectionChanged();
}

void TSelectResultFrame::ViewColumnsBuilt() {
  const int count = GetVisibleColumnCount();
  std::vector<int> noted;
  for (int c = 0; c < List->horizontalHeader()->count(); ++c) noted.push_back(List->columnWidth(c));
  FModel->Reset();
  if (static_cast<int>(noted.size()) == count) {
    for (int c = 0; c < count; ++c) List->setColumnWidth(c, noted[static_cast<std::size_t>(c)]);
  } else {
    // New columns get their first widths once their rows are there to be measured.
    FFitPending = true;
  }
}

void TSelectResultFrame::ViewSelectionChanged() {
  if (FSyncing) return;
  FSyncing = true;
  QItemSelection selection;
  const int last = std::max(GetVisibleColumnCount() - 1, 0);
  // One range for each run of selected rows: a whole selected list is one range, not one a row.
  const int count = GetVisibleRowCount();
  for (int r = 0; r < count; ++r) {
    if (!IsRowSelected(r)) continue;
    const int first = r;
    while (r + 1 < count && IsRowSelected(r + 1)) ++r;
    selection.select(FModel->index(first, 0), FModel->index(r, last));
  }
  List->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (FocusedRow() >= 0 && FocusedRow() < GetVisibleRowCount())
    List->selectionModel()->setCurrentIndex(FModel->index(FocusedRow(), 0), QItemSelectionModel::NoUpdate);
  FSyncing = false;
}

void TSelectResultFrame::ViewSelectionToRows() {
  if (FSyncing) return;
  FSyncing = true;
  std::vector<int> rows;
  for (const QModelIndex& index : List->selectionModel()->selectedRows()) rows.push_back(index.row());
  SetSelectionFromView(rows, List->selectionModel()->currentIndex().row());
  FSyncing = false;
}

void TSelectResultFrame::ViewScrollTo(int row) {
  if (row >= 0 && row < GetVisibleRowCount()) List->scrollTo(FModel->index(row, 0));
}

void TSelectResultFrame::ViewFocusList() {
  if (List->isEnabled()) List->setFocus(Qt::OtherFocusReason);
}

void TSelectResultFrame::ViewHeaderFiltersChanged() {
  QWidget* header = List->horizontalHeader()->viewport();
  for (int i = 0; i < GetHeaderFilterCount(); ++i) {
    auto* panel = static_cast<TListHeaderMultifilter*>(GetHeaderFilter(i)->FPanel);
    if (FButtons.count(panel)) continue;
    auto* button = new TListHeaderMultifilterWnd(panel, header);
    button->setObjectName(QStringLiteral("HeaderFilter%1").arg(GetHeaderFilter(i)->FColumnId));
    FButtons[panel] = button;
  }
  PositionHeaderFilters();
}

void TSelectResultFrame::ViewHeaderFilterDestroyed(TListHeaderMultifilter* panel) {
  const auto it = FButtons.find(panel);
  if (it == FButtons.end()) return;
  delete it->second;
  FButtons.erase(it);
}

TListHeaderMultifilterWnd* TSelectResultFrame::HeaderButton(uint32_t columnId) const {
  const TListFilter* filter = FindHeaderFilter(columnId);
  if (!filter) return nullptr;
  const auto it = FButtons.find(static_cast<TListHeaderMultifilter*>(filter->FPanel));
  return it == FButtons.end() ? nullptr : it->second;
}

void TSelectResultFrame::PositionHeaderFilters() {
  if (!FHeaderFiltersOn || FRefilling) return;
  QHeaderView* header = List->horizontalHeader();
  for (auto& [panel, button] : FButtons) button->hide();
  for (int c = 0; c < GetVisibleColumnCount(); ++c) {
    TListHeaderMultifilterWnd* button = HeaderButton(GetColumnField(c));
    if (!button) continue;
    button->move(header->sectionViewportPosition(c) + 1, (header->height() - button->height()) / 2);
    button->show();
  }
}

void TSelectResultFrame::ViewSumsChanged() {
  const auto& cells = SumCells();
  bool same = cells.size() == FSumLabels.size();
  for (std::size_t i = 0; same && i < cells.size(); ++i)
    same = FSumLabels[i]->objectName() == QStringLiteral("Sum%1").arg(cells[i].ColumnId);
  if (!same) {
    for (TSumLabel* label : FSumLabels) delete label;
    FSumLabels.clear();
    for (const TSumCell& cell : cells) {
      auto* label = new TSumLabel(SumPanel);
      label->setObjectName(QStringLiteral("Sum%1").arg(cell.ColumnId));
      QFont bold = List->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setFrameShape(QFrame::Panel);
      label->setFrameShadow(QFrame::Sunken);
      label->setLineWidth(kSumFrameWidth);
      FSumLabels.push_back(label);
    }
  }
  LayoutSumCells();
}

void TSelectResultFrame::LayoutSumCells() {
  if (!FShowSums) {
    SumPanel->hide();
    return;
  }
  SumPanel->setVisible(GetVisibleRowCount() > 0);
  // Placed also while the window is not shown yet (the panel is not visible then, only not hidden):
  // a window opens with its sums under their columns.
  if (SumPanel->isHidden()) return;
  QHeaderView* header = List->horizontalHeader();
  const int edge = List->frameWidth();
  const auto& cells = SumCells();
  for (std::size_t i = 0; i < cells.size() && i < FSumLabels.size(); ++i) {
    const auto at = std::find(FColumnIds.begin(), FColumnIds.end(), cells[i].ColumnId);
    if (at == FColumnIds.end()) continue;
    const int column = static_cast<int>(at - FColumnIds.begin());
    TSumLabel* label = FSumLabels[i];
    const Qt::Alignment alignment = FModel->Alignment(column);
    label->setGeometry(edge + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                       SumPanel->height());
    label->SetSum(SumLabelText(cells[i].Text, alignment), alignment);
    label->show();
  }
}

QString TSelectResultFrame::SumLabelText(const std::string& sum, Qt::Alignment alignment) {
  QString text = QString::fromStdString(sum).trimmed();
  if (alignment & Qt::AlignLeft) text = QLatin1Char(' ') + text;
  if (alignment & Qt::AlignRight) text += QLatin1Char(' ');
  return text;
}

int TSelectResultFrame::UsableWidth() const {
  return List->width() - List->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 3 * List->frameWidth();
}

void TSelectResultFrame::StoreColumnWidths() {
  const int count = GetVisibleColumnCount();
  if (count == 0) return;
  FWidthFractions.clear();
  const double usable = std::max(UsableWidth(), 1);
  for (int c = 0; c < count; ++c) FWidthFractions.push_back(List->columnWidth(c) / usable);
}

std::vector<double> TSelectResultFrame::GetColumnWidths() {
  StoreColumnWidths();
  return FWidthFractions;
}

namespace {

// The width of a caption broken into at most two lines at a blank: the narrowest of its widest
// line over the breaks, the caption on one line when it has no blank after its leading ones.
int WrappedCaptionWidth(const QString& caption, const QFontMetrics& metrics) {
  int narrowest = metrics.horizontalAdvance(caption);
  int start = 0;
  while (start < caption.size() && caption[start] == QLatin1Char(' ')) ++start;
  for (int i = start; i < caption.size(); ++i) {
    if (caption[i] != QLatin1Char(' ')) continue;
    const int widest =
        std::max(metrics.horizontalAdvance(caption.left(i)), metrics.horizontalAdvance(caption.mid(i + 1)));
    narrowest = std::min(narrowest, widest);
  }
  return narrowest;
}

} // namespace

std::vector<TColumnNeed> TSelectResultFrame::ColumnNeeds() {
  // The rows looked at: enough to meet the usual widths of a column, few enough to cost nothing.
  constexpr int kMeasuredRows = 200;
  const int count = GetVisibleColumnCount();
  const int rows = std::min(GetVisibleRowCount(), kMeasuredRows);
  QHeaderView* header = List->horizontalHeader();
  const QFontMetrics cells(List->font());
  const QFontMetrics captions(header->font());
  // The cell's text is drawn inside the focus frame's margins, with a space at its side.
  const int cellMargin = 2 * (List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List) + 1) +
                         2 * cells.horizontalAdvance(QLatin1Char(' ')) + 2;
  // A sum's label shows its text in bold inside its frame, indented from the frame as a framed
  // label is, by half an "x".
  QFont bold = List->font();
  bold.setBold(true);
  const QFontMetrics sums(bold);
  const int sumMargin = 2 * kSumFrameWidth + sums.horizontalAdvance(QLatin1Char('x')) / 2;
  const TSelectResult* result = FQuery ? &FQuery->FResult : nullptr;
  std::vector<TColumnNeed> needs(static_cast<std::size_t>(std::max(count, 0)));
  for (int c = 0; c < count; ++c) {
    TColumnNeed& need = needs[static_cast<std::size_t>(c)];
    // The header's own measure of its section (the caption on one line with the style's margins),
    // less what the caption's words beyond the widest line need: a caption of several words takes
    // two lines. The filter button's room stays with the first word.
    const QString caption = HeaderCaption(c);
    const int whole = captions.horizontalAdvance(caption);
    need.Caption = header->sectionSizeHint(c) + 2 - whole + WrappedCaptionWidth(caption, captions);
    int widest = 0;
    for (int r = 0; r < rows; ++r) widest = std::max(widest, cells.horizontalAdvance(CellQText(CellText(r, c))));
    need.Contents = widest > 0 ? widest + cellMargin : 0;
    // The sums below the column, whatever rows are selected.
    for (const std::string& sum : SumRangeTexts(GetColumnField(c)))
      need.Contents =
          std::max(need.Contents, sums.horizontalAdvance(SumLabelText(sum, FModel->Alignment(c))) + sumMargin);
    const int32_t index = result ? result->IndexOfColumn(GetColumnField(c)) : -1;
    const uint32_t type = index >= 0 ? result->ColumnType(static_cast<uint32_t>(index)) : 0;
    need.FreeText =
        (type == ctVarchar || type == ctText || type == ctSelectText) && !FWholeColumns.Contains(GetColumnField(c));
  }
  return needs;
}

void TSelectResultFrame::AutoSizeColumns() {
  const int count = GetVisibleColumnCount();
  if (count == 0) return;
  StopResizeTimer();
  FFitPending = false;
  const int usable = UsableWidth();
  const std::vector<int> shares = AutoSizeWidths(FWidthFractions, static_cast<std::size_t>(count), usable);
  const std::vector<int> widths = FitColumnWidths(shares, ColumnNeeds(), usable);
  for (int c = 0; c < count; ++c) List->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void TSelectResultFrame::WidenCutColumns() {
  const int count = GetVisibleColumnCount();
  if (count == 0 || List->horizontalHeader()->count() != count) return;
  const std::vector<TColumnNeed> needs = ColumnNeeds();
  std::vector<int> widths;
  int missing = 0;
  for (int c = 0; c < count; ++c) {
    widths.push_back(List->columnWidth(c));
    const TColumnNeed& need = needs[static_cast<std::size_t>(c)];
    if (!need.FreeText) missing += std::max(need.Contents - widths.back(), 0);
  }
  if (missing == 0) return;
  const int total = std::accumulate(widths.begin(), widths.end(), 0);
  const int usable = UsableWidth();
  if (total + missing <= usable) {
    // Room enough beside the columns: only the cut ones grow, the others keep their widths.
    for (int c = 0; c < count; ++c) {
      const TColumnNeed& need = needs[static_cast<std::size_t>(c)];
      if (!need.FreeText && widths[static_cast<std::size_t>(c)] < need.Contents) List->setColumnWidth(c, need.Contents);
    }
    return;
  }
  const std::vector<int> fitted = FitColumnWidths(widths, needs, std::max(total, usable));
  for (int c = 0; c < count; ++c) List->setColumnWidth(c, fitted[static_cast<std::size_t>(c)]);
}

void TSelectResultFrame::StopResizeTimer() {
  ResizeTimer->stop();
  FResizePending = false;
}

void TSelectResultFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The size before is the one this frame last had, not the event's: a window resized while
  // hidden (as a sub-window of the multi-window area is while it is maximised or restored) gets
  // its new size with no old one when it shows again.
  const QSize before = FKnownSize;
  FKnownSize = event->size();
  if (!before.isValid() || event->size() == before) return;
  if (!FResizePending) {
    FOldWidth = before.width();
    FResizePending = true;
  }
  ResizeTimer->start();
}

void TSelectResultFrame::ResizeTimerTimer() {
  StopResizeTimer();
  std::vector<int> widths;
  for (int c = 0; c < GetVisibleColumnCount(); ++c) widths.push_back(List->columnWidth(c));
  const std::vector<int> scaled = RescaledWidths(widths, FOldWidth, width());
  // Scaled in proportion; no column narrower than its caption and contents need while the usable
  // width holds all needs.
  // Scaled in proportion, but never past the usable width: columns that overran the old width
  // would overrun the new one too, as far again on a wider window.
  const std::vector<TColumnNeed> needs = ColumnNeeds();
  int needed = 0;
  for (const TColumnNeed& n : needs) needed += std::max(n.Caption, n.Contents);
  const int usable = UsableWidth();
  const int scaledTotal = std::accumulate(scaled.begin(), scaled.end(), 0);
  const int total = std::min(std::max(scaledTotal, std::min(usable, needed)), std::max(usable, 0));
  const std::vector<int> fitted = FitColumnWidths(scaled, needs, total);
  for (std::size_t c = 0; c < fitted.size(); ++c) List->setColumnWidth(static_cast<int>(c), fitted[c]);
}

bool TSelectResultFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && OnDefaultAction && GetSelectedCount() > 0) {
      OnDefaultAction();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TSelectResultFrame::GetMultiSelect() const { return List->selectionMode() != QAbstractItemView::SingleSelection; }

void TSelectResultFrame::SetMultiSelect(bool multiSelect) {
  List->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}
