// TSelectResultFrame: the result frame every list window embeds: a table view over the visible
// rows, header value filter buttons, the sum strip under the list, debounced column rescaling.
#pragma once

#include "ui/lists/base/result_rows.h"

#include <QSize>
#include <QStyle>
#include <QWidget>

#include <map>

class QLabel;
class QPainter;
class QTableView;
class QTimer;
class TListHeaderMultifilterWnd;
class TListSearchFrame;
class TResultTableModel;
class TSumLabel;

class TSelectResultFrame : public QWidget, public TSelectResultRows {
  Q_OBJECT

public:
  explicit TSelectResultFrame(QWidget* parent = nullptr);
  ~TSelectResultFrame() override;

  // The column widths as fractions of the usable width (stored first) and back.
  std::vector<double> GetColumnWidths();
  void StoreColumnWidths();
  // The first widths of the columns: the remembered fractions of the usable width (equal shares
  // without them), every column at least as wide as its caption and the cells of its first rows need.
  void AutoSizeColumns();
  std::vector<TColumnNeed> ColumnNeeds();
  // Widens every number, date and amount column that its cells or sums no longer fit, as after a
  // refill with larger amounts, keeping the other columns' widths while there is room beside them.
  void WidenCutColumns();
  void StopResizeTimer();
  int UsableWidth() const;
  void PositionHeaderFilters();
  void LayoutSumCells();
  TListHeaderMultifilterWnd* HeaderButton(uint32_t columnId) const;
  // Connects the search frame: it searches the visible rows, and with autoColumns its columns
  // are refilled after every refill.
  void AttachSearch(TListSearchFrame* frame, bool autoColumns);
  // Whether several rows may be selected at once (the default).
  bool GetMultiSelect() const;
  void SetMultiSelect(bool multiSelect);

  QTableView* List;
  QWidget* SumPanel;
  QTimer* ResizeTimer;
  std::function<void()> OnListClick;
  // Draws a cell itself (field null for a row without the column); setting defaultDrawing asks
  // for the default drawing as well.
  using TDrawCellEvent =
      std::function<void(TSelectResultFrame& frame, const TSelectField* field, const std::string& text,
                         QPainter& painter, const QRect& rect, QStyle::State state, bool& defaultDrawing)>;
  TDrawCellEvent OnDrawCell;
  void SetDrawCellEvent(TDrawCellEvent event) { OnDrawCell = std::move(event); }

protected:
  void ViewRowsReset() override;
  void ViewColumnsBuilt() override;
  void ViewSelectionChanged() override;
  void ViewScrollTo(int row) override;
  void ViewSumsChanged() override;
  void ViewFocusList() override;
  void ViewHeaderFiltersChanged() override;
  void ViewHeaderFilterDestroyed(TListHeaderMultifilter* panel) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ViewSelectionToRows();
  void ResizeTimerTimer();
  QString HeaderCaption(int column) const;
  // A sum as its label shows it: a blank at the side the text is aligned to.
  static QString SumLabelText(const std::string& sum, Qt::Alignment alignment);

  TResultTableModel* FModel;
  std::map<TListHeaderMultifilter*, TListHeaderMultifilterWnd*> FButtons;
  std::vector<TSumLabel*> FSumLabels;
  bool FSyncing = false;
  bool FResizePending = false;
  bool FFitPending = false;
  int FOldWidth = 0;
  QSize FKnownSize;
  friend class TResultTableModel;
};
