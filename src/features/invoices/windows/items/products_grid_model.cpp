// The table model of the item grid.
#include "features/invoices/windows/items/products_grid_model.h"

#include "core/base/colors.h"
#include "core/base/text_lookup.h"
#include "ui/kit/number_field.h"
#include "ui/kit/qt_colors.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

using namespace tvx::grid;

namespace {

// Serves Qt's views from a TProductsGrid held by reference, keeping no rows, texts or colours of
// its own. Reads go straight to the grid, and a typed text goes from setData into the grid, which
// then applies its own rules. In the other direction the grid notifies the model as its view: each
// structure change arrives as a before and after pair, passed on as Qt's begin and end calls.
// FStructureChanges counts the pairs still open, and RowsChanged keeps quiet meanwhile. The grid
// must outlive the model, whose destructor still calls it.
QColor ColorOf(TCellColor color) {
  const QPalette palette = QApplication::palette();
  switch (color) {
  case TCellColor::Navy: return QColor(0, 0, 128);
  case TCellColor::Maroon: return QColor(128, 0, 0);
  case TCellColor::White: return QColor(255, 255, 255);
  case TCellColor::Gray: return QColor(128, 128, 128);
  case TCellColor::Red: return QColor(255, 0, 0);
  case TCellColor::BtnFace: return palette.color(QPalette::Button);
  case TCellColor::Window: return palette.color(QPalette::Base);
  case TCellColor::MenuHighlight: return palette.color(QPalette::Highlight);
  }
  // A value outside the cases gives a default QColor, which Qt treats as invalid and not as black.
  return {};
}

// The background darkened as the bands of the list are.
QColor Darkened(const QColor& color, int strength) {
  // Zero or less hands the colour back untouched, so the cast to uint32_t below only meets
  // positive strengths.
  if (strength <= 0) return color;
  return QuadToQColor(ImageLib_DarkenColor(ColorToRGBQUAD(FromQColor(color)), static_cast<uint32_t>(strength)));
}

Qt::Alignment AlignmentOf(TColumnAlign align) {
  switch (align) {
  case TColumnAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
  // Qt::AlignCenter already centres both ways, so it needs no AlignVCenter beside it.
  case TColumnAlign::Centre: return Qt::AlignCenter;
  case TColumnAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft;
}

} // namespace

TProductsGridModel::TProductsGridModel(TProductsGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), FGrid(grid) {
  FGrid.SetView(this);
}

TProductsGridModel::~TProductsGridModel() { FGrid.SetView(nullptr); }

// A valid parent asks for the children of a cell, and a table has none; only the invisible root
// has rows.
int TProductsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FGrid.RowCount(); }

int TProductsGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FGrid.ColumnCount();
}

QVariant TProductsGridModel::data(const QModelIndex& index, int role) const {
  // An index can outlive the row it was made for, so it is compared with the grid's present counts
  // before Cells is indexed.
  if (!index.isValid() || index.row() >= FGrid.RowCount() || index.column() >= FGrid.ColumnCount()) return {};
  const int row = index.row();
  const int column = index.column();
  // Selected means the grid's own current cell, not the selection model of a view.
  const bool selected = row == FGrid.SelectedRow() && column == FGrid.SelectedColumn();
  switch (role) {
  case Qt::DisplayRole:
  // Display and edit share one text, so an editor opens with exactly what the cell shows.
  case Qt::EditRole: return QString::fromStdString(FGrid.Row(row).Cells[column]);
  case Qt::TextAlignmentRole: return QVariant::fromValue(AlignmentOf(FGrid.Columns().Columns[column].Align));
  case tvx::kit::kInputKindRole: return static_cast<int>(FGrid.Columns().Columns[column].Input);
  case Qt::ForegroundRole: return ColorOf(FGrid.CellLook(row, column, selected).Font);
  case Qt::BackgroundRole: {
    const TCellLook look = FGrid.CellLook(row, column, selected);
    return Darkened(ColorOf(look.Background), look.Darken);
  }
  case Qt::FontRole: {
    // Family and size are fixed for every cell; only the weight follows CellLook.
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(FGrid.CellLook(row, column, selected).Bold);
    return font;
  }
  default: return {};
  }
}

bool TProductsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Editability is asked again here, as the grid's state may have changed since flags answered. A
  // refusal leaves the grid untouched.
  if (role != Qt::EditRole || !index.isValid() || !FGrid.IsCellEditable(index.row(), index.column())) return false;
  // The text must be in the cell before OnCellEdited runs, since that call is given only the
  // position. No dataChanged is emitted here; that happens in RowsChanged.
  FGrid.SetCellText(index.row(), index.column(), value.toString().toStdString());
  FGrid.OnCellEdited(index.row(), index.column());
  return true;
}

Qt::ItemFlags TProductsGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (FGrid.IsCellEditable(index.row(), index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant TProductsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= FGrid.ColumnCount()) return {};
  const TGridColumn& column = FGrid.Columns().Columns[section];
  if (role == Qt::DisplayRole)
    return column.CaptionKey.empty() ? QString()
                                     : QString::fromStdString(GTL_LngStr("PRODUCTSGRIDFRAME", column.CaptionKey));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(column.Align));
  return {};
}

void TProductsGridModel::GridResetting() {
  // A count and not a flag: if a second change starts inside a first, it goes 1, 2, 1, and
  // RowsChanged stays quiet until the outer one ends.
  ++FStructureChanges;
  beginResetModel();
}

void TProductsGridModel::GridReset() {
  // Views read the model again during this call, so the count drops only afterwards.
  endResetModel();
  --FStructureChanges;
}

void TProductsGridModel::RowsInserting(int first, int last) {
  ++FStructureChanges;
  // Qt needs this before the rows exist. Both ends are inclusive: three rows put in at 5 are
  // announced as 5 to 7.
  beginInsertRows(QModelIndex(), first, last);
}

void TProductsGridModel::RowsInserted() {
  endInsertRows();
  --FStructureChanges;
}

void TProductsGridModel::RowsRemoving(int first, int last) {
  ++FStructureChanges;
  // Announced while the rows are still in the grid, again with inclusive ends: 2 to 4 means three
  // rows.
  beginRemoveRows(QModelIndex(), first, last);
}

void TProductsGridModel::RowsRemoved() {
  endRemoveRows();
  --FStructureChanges;
}

void TProductsGridModel::RowsChanged(int first, int last) {
  // Without columns the last column would be -1 and the index below invalid.
  if (FStructureChanges > 0 || FGrid.ColumnCount() == 0) return;
  // Whole rows are reported with no list of roles, which tells views that texts, colours and fonts
  // may all have changed.
  emit dataChanged(index(first, 0), index(last, FGrid.ColumnCount() - 1));
}

void TProductsGridModel::SummaryChanged() {
  // Calling an empty std::function throws, so the test lets the frame leave this callback unset;
  // the two below work alike.
  if (OnSummaryChanged) OnSummaryChanged();
}

void TProductsGridModel::InterfaceChanged() {
  if (OnInterfaceChanged) OnInterfaceChanged();
}

void TProductsGridModel::SelectionMoved() {
  if (OnSelectionMoved) OnSelectionMoved();
}
