// TObjectRowsModel: a read-only table of data objects, one a row, whose cells are texts made when
// the row is filled; and the list view the payments windows show it in.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QTableView;
class QWidget;
class TBasicDataObject;

namespace tvx::payments {

struct TListColumn {
  int Width = 100;
  Qt::Alignment Alignment = Qt::AlignLeft;
};

class TObjectRowsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // The texts of a row's cells, one for each column.
  using TCells = std::function<std::vector<std::string>(const TBasicDataObject& object)>;

  TObjectRowsModel(std::vector<TListColumn> columns, TCells cells, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The rows of the objects, in order, each filled (in one reset of the view).
  void SetObjects(const std::vector<TBasicDataObject*>& objects);
  // A row appended for the object, filled; its index.
  int AddObject(TBasicDataObject* object);
  // The row's cells made again from its object.
  void FillRow(int row);
  void Clear() { SetObjects({}); }
  // Null outside the rows.
  TBasicDataObject* Object(int row) const;
  const std::vector<TListColumn>& Columns() const { return FColumns; }
  // Captions from the first items of the list; missing ones stay empty.
  void SetCaptions(const QStringList& captions);

private:
  struct TRow {
    TBasicDataObject* Object;
    std::vector<std::string> Cells;
  };
  TRow MakeRow(TBasicDataObject* object) const;

  std::vector<TListColumn> FColumns;
  TCells FCells;
  std::vector<TRow> FRows;
  QStringList FCaptions;
};

// A list view over the model, named: whole rows selected, several at once, read-only, grid lines,
// no sorting, the selection shown also without the focus, the columns' widths.
QTableView* MakeObjectList(QWidget* parent, const char* name, TObjectRowsModel* model);
// The selected rows of the view, in row order.
std::vector<int> SelectedRows(const QTableView* view);
// The ";"-separated captions of the key in the section (with its included sections) of the
// active GUI language given to the model; an absent key changes nothing.
void LoadListCaptions(TObjectRowsModel& model, const std::string& section, const std::string& key);

} // namespace tvx::payments
