// TProductsGridModel: the table model of the item grid, showing the grid's rows and cells with
// their editability and colours, and handing typed texts back to the grid's rules.
#pragma once

#include "features/invoices/rules/products_grid.h"

#include <QAbstractTableModel>

#include <functional>

class TProductsGridModel : public QAbstractTableModel, public tvx::grid::TGridView {
  Q_OBJECT

public:
  TProductsGridModel(tvx::grid::TProductsGrid& grid, QObject* parent = nullptr);
  ~TProductsGridModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // An edit is the user's text: the grid stores and recalculates it and ends the edit.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The grid's own notices the frame reacts to.
  std::function<void()> OnSummaryChanged;
  std::function<void()> OnInterfaceChanged;
  std::function<void()> OnSelectionMoved;

private:
  void GridResetting() override;
  void GridReset() override;
  void RowsInserting(int first, int last) override;
  void RowsInserted() override;
  void RowsRemoving(int first, int last) override;
  void RowsRemoved() override;
  void RowsChanged(int first, int last) override;
  void SummaryChanged() override;
  void InterfaceChanged() override;
  void SelectionMoved() override;

  tvx::grid::TProductsGrid& FGrid;
  // Rows announced by a reset, an insert or a removal in progress are not reported as changed.
  int FStructureChanges = 0;
};
