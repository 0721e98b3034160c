// TStockItemEventsListWnd: the stock history of one stock item by period, with open (a stored
// event's description), print and export; events are neither added nor deleted here.
#pragma once

#include "features/documents/windows/period_filter_ex.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <string>

class QMenu;
class QPushButton;

class TStockItemEventsListWnd : public TObjectListBaseWndEx {
  Q_OBJECT

public:
  explicit TStockItemEventsListWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  bool IsPickMode() const override { return false; }
  void UpdateActions() override;
  void AddObject() override {}
  void AddExternalObject() override {}
  void DeleteSelectedObjects() override {}
  virtual void BeforeRunQuery();
  virtual void OnPeriodTypeChanged();
  virtual void OnPeriodChanged();
  virtual void UpdateCaption();

  // Set by the caller before each use.
  uint32_t FStockItemId = 0;
  std::string FProductName;

  QWidget* Panel1;
  TListPeriodFilterExFrame* PeriodFilter;
  QWidget* Panel2;
  QPushButton* BClose;
  QPushButton* Button1;
  QPushButton* BSave;
  QPushButton* Button2;
  QMenu* SaveMenu;

private:
  bool FRunning = false; // the query's own changes of the period filter run nothing
};
