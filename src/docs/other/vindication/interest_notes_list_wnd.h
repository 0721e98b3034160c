// TInterestNotesListWnd: the list of the stored interest notes of a period with the recipient
// filter, the payment columns and overdue rows, new and cloned notes, notes marked fully paid,
// and the notes printed as documents.
#pragma once

#include "gui/lists/core/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <memory>
#include <vector>

class QMenu;
class QPainter;
class QPushButton;
class TListFilterWnd;
class TListPeriodFilterWnd;
class TPanelPeriodFilterWnd;
class TSelectField;

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

namespace tvx::kit {
class IPrompter;
} // namespace tvx::kit

class TInterestNotesListWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TInterestNotesListWnd(QWidget* owner = nullptr);
  ~TInterestNotesListWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void RunQuery() override;
  void ApplyXDIMode() override;
  void SelectionChanged() override;

  virtual void UpdateCaption();
  // The select's parameters, the columns shown and their widths, the date range of the periods.
  virtual void SetQueryParams();
  virtual void PeriodChanged();
  void APrintDocsExecute();
  void AAdvancedPrintDocsExecute();
  void AMakeFullyPaidExecute();
  void ACloneExecute();
  void BNewClick();
  void BPaymentsClick();

  // The ids of the notes of the selected rows (or of all visible rows), in list order.
  std::vector<uint32_t> ListedIds(bool selectedOnly) const;

  // The questions and warnings of the list; the kit's boxes unless a test sets another.
  tvx::kit::IPrompter* Prompter = nullptr;

  QWidget* FiltersPanel;
  TListPeriodFilterWnd* PeriodFilter;
  TPanelPeriodFilterWnd* AdvancedPeriodFilter;
  QWidget* AdvancedFiltersPanel;
  TListFilterWnd* CustomerFilter;
  QPushButton* BNew = nullptr;
  QPushButton* BPayments = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* popPrintDocuments;
  QAction* AClone = nullptr;
  QAction* AMakeFullyPaid = nullptr;
  QAction* APrintDocs = nullptr;
  QAction* AAdvancedPrintDocs = nullptr;
  uint32_t FTotalCount = 0;
  // Notes skipped by the last batch output.
  int FIncompleteCount = 0;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  tvx::kit::IPrompter& Prompt() const;
  void MakeFilters();
  void MakeMenus();
  void BMenuClick();
  void OutputNotes(const std::vector<uint32_t>& ids);
  void DrawRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
               QStyle::State state);
  // Reloads the rows and selects the note's.
  void Locate(uint32_t id);
};

// The list window of the window manager, null until first opened.
extern TInterestNotesListWnd* InterestNotesListWnd;
// Registers the window's class "TInterestNotesListWnd" in the window catalog.
void RegisterInterestNotesListWnd();
