// TInterestNotesListWnd: the list of the stored interest notes of a period with the recipient
// filter, the payment columns and overdue rows, new and cloned notes, notes marked fully paid,
// and the notes printed as documents.
#pragma once

#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <memory>
#include <vector>

class QMenu;
class QPainter;
class QPushButton;
class TSelectField;

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

class TInterestNotesListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  explicit TInterestNotesListWnd(QWidget* owner = nullptr);
  ~TInterestNotesListWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void SelectionChanged() override;

  virtual void UpdateCaption();
  // The select's parameters, the columns shown and their widths, the date range of the periods.
  void PrepareQuery() override;
  void APrintDocsExecute();
  void AAdvancedPrintDocsExecute();
  void AMakeFullyPaidExecute();
  void ACloneExecute();
  void BNewClick();
  void BPaymentsClick();

  // The ids of the notes of the selected rows (or of all visible rows), in list order.
  std::vector<uint32_t> ListedIds(bool selectedOnly) const;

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
  void MakeFilters();
  void MakeMenus();
  void OutputNotes(const std::vector<uint32_t>& ids);
  void DrawRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
               QStyle::State state);
};

// The list window of the window manager, null until first opened.
extern TInterestNotesListWnd* InterestNotesListWnd;
// Registers the window's class "TInterestNotesListWnd" in the window catalog.
void RegisterInterestNotesListWnd();
