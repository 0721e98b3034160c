// The read-only object table of the payments windows and its list view.
#include "features/documents/windows/object_rows_model.h"

#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>

#include <algorithm>

namespace tvx::payments {

// Feeds a Qt table from cell texts that the callback makes once for each object, so painting reads
// stored strings and not the objects. SetObjects, AddObject and FillRow build rows through MakeRow
// and announce each change to the views; an object changed later keeps its old texts until its row
// is filled again. The rows hold plain pointers that the model doesn't delete, and FillRow reads
// through them, so the objects must outlive their rows. MakeObjectList sizes a view from the same
// column list, and LoadListCaptions supplies the header.
TObjectRowsModel::TObjectRowsModel(std::vector<TListColumn> columns, TCells cells, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(columns)), FCells(std::move(cells)) {}

// A valid parent is a cell, and cells have no children; a count other than 0 there would make the
// table look like a tree.
int TObjectRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TObjectRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TObjectRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(FColumns[static_cast<std::size_t>(index.column())].Alignment | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const std::vector<std::string>& cells = FRows[static_cast<std::size_t>(index.row())].Cells;
  const auto column = static_cast<std::size_t>(index.column());
  return column < cells.size() ? QString::fromStdString(cells[column]) : QString();
}

QVariant TObjectRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(FColumns[static_cast<std::size_t>(section)].Alignment | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // Captions may be fewer than columns: with 5 columns and 3 captions, sections 3 and 4 get an
  // empty text.
  return section < FCaptions.size() ? FCaptions[section] : QString();
}

TObjectRowsModel::TRow TObjectRowsModel::MakeRow(TBasicDataObject* object) const {
  TRow row{object, FCells(*object)};
  // The callback may return too few or too many texts. With 5 columns, 3 texts gain two empty
  // cells and 7 lose the last two.
  row.Cells.resize(FColumns.size());
  return row;
}

void TObjectRowsModel::SetObjects(const std::vector<TBasicDataObject*>& objects) {
  beginResetModel();
  FRows.clear();
  for (TBasicDataObject* object : objects) FRows.push_back(MakeRow(object));
  endResetModel();
}

int TObjectRowsModel::AddObject(TBasicDataObject* object) {
  // The count before the append is the new row's index: with 4 rows, row 4 is announced, and that
  // must happen before FRows grows.
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  FRows.push_back(MakeRow(object));
  endInsertRows();
  return row;
}

void TObjectRowsModel::FillRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  TRow& r = FRows[static_cast<std::size_t>(row)];
  // The new row is complete before the assignment, so r.Object is read before it is overwritten.
  r = MakeRow(r.Object);
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

TBasicDataObject* TObjectRowsModel::Object(int row) const {
  return row >= 0 && row < rowCount() ? FRows[static_cast<std::size_t>(row)].Object : nullptr;
}

void TObjectRowsModel::SetCaptions(const QStringList& captions) {
  FCaptions = captions;
  // Without columns the last section would be -1, which is no valid range to announce.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QTableView* MakeObjectList(QWidget* parent, const char* name, TObjectRowsModel* model) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setShowGrid(true);
  view->setSortingEnabled(false);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->horizontalHeader()->setSectionsClickable(false);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setStretchLastSection(true);
  QPalette palette = view->palette();
  // The inactive colours are copied from the active ones, or the selection could change its look
  // when another window takes the focus.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  view->setPalette(palette);
  // Widths can be set only now, because the header has sections only once the model is attached.
  for (std::size_t i = 0; i < model->Columns().size(); ++i)
    view->setColumnWidth(static_cast<int>(i), model->Columns()[i].Width);
  return view;
}

std::vector<int> SelectedRows(const QTableView* view) {
  std::vector<int> rows;
  if (!view->selectionModel()) return rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model doesn't promise row order: picking row 5 and then row 2 must still give 2,
  // 5.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void LoadListCaptions(TObjectRowsModel& model, const std::string& section, const std::string& key) {
  if (auto text = tvx::kit::ActiveLanguageLookup()(section, key))
    model.SetCaptions(tvx::kit::SplitTextList(QString::fromStdString(*text)));
}

} // namespace tvx::payments
