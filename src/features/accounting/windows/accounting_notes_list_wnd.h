// TAccountingNotesListWnd: the list of the stored accounting notes of a period with the
// recipient and title filters, the payment columns and overdue rows, new and cloned notes, notes
// marked fully paid, and the notes printed as originals, copies or both.
#pragma once

#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class TProductsFilterWnd;
class TSelectField;

class TAccountingNotesListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  explicit TAccountingNotesListWnd(QWidget* owner = nullptr);
  ~TAccountingNotesListWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void SelectionChanged() override;

  virtual void UpdateCaption();
  // The select's parameters, the columns shown and their widths, the date range of the periods.
  void PrepareQuery() override;
  // Prints the notes of the selected rows with the headers (1 original, 2 copy, 3 both).
  virtual void PrintSelectedNotes(int32_t headers);
  void AAdvancedPrintDocsExecute();
  void AMakeFullyPaidExecute();
  void ACloneExecute();
  void BNewClick();
  void BPaymentsClick();

  // The ids of the notes of the selected rows (or of all visible rows), in list order.
  std::vector<uint32_t> ListedIds(bool selectedOnly) const;

  TProductsFilterWnd* TitleFilter;
  QPushButton* BNew = nullptr;
  QPushButton* BPayments = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* popPrintDocuments;
  QAction* AClone = nullptr;
  QAction* AMakeFullyPaid = nullptr;
  QAction* APrintOriginal = nullptr;
  QAction* APrintCopy = nullptr;
  QAction* APrintBoth = nullptr;
  QAction* AAdvancedPrintDocs = nullptr;
  uint32_t FTotalCount = 0;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void MakeFilters();
  void MakeMenus();
  void OutputNotes(const std::vector<uint32_t>& ids, int32_t headers);
  void DrawRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
               QStyle::State state);
};

// The list window of the window manager, null until first opened.
extern TAccountingNotesListWnd* AccountingNotesListWnd;
// Registers the window's class "TAccountingNotesListWnd" in the window catalog.
void RegisterAccountingNotesListWnd();
