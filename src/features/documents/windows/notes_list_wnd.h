// TNotesListWnd: the list of the stored notes of one kind (accounting notes, interest notes) of a
// period with the kind's text filters, the payment columns and overdue rows, new and cloned notes,
// notes marked fully paid, and the notes printed by the kind's quick prints or the advanced print
// dialog. A kind is a TNotesListKind: its form, select, columns, filters, prints and the rules and
// outputs of its feature; the feature's window class makes the window with it.
#pragma once

#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPainter;
class QPushButton;
class TListFilterWnd;
class TSelectField;
class TNotesListWnd;

namespace Network {
struct TDateRange;
} // namespace Network

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::docshared {

// A quick print of the list's documents submenu: its action and the headers it prints with (the
// kind's own count: 1 original, 2 copy, 3 both for accounting notes; 0 where a kind has none).
struct TNotesQuickPrint {
  QAction* TNotesListWnd::*Member;
  const char* Name;
  int32_t Headers = 0;
};

// What the advanced print dialog chose: the selected rows only or all visible ones, the headers.
struct TNotesPrintChoice {
  bool SelectedOnly = false;
  int32_t Headers = 0;
};

struct TNotesListKind {
  const char* FormName; // the form's design and object name
  const char* Section;  // the language section of the list's actions
  TObjectType ObjectType;
  uint32_t Select;                 // the list's select
  Qmdataspace::TDocumentKind Kind; // the kind of the window that edits the notes
  uint32_t IdColumn;
  std::vector<uint32_t> HiddenColumns; // hidden, with the id
  std::vector<uint32_t> PlainColumns;  // without header filters
  std::vector<tvx::lists::TTextFilterRow> Filters;
  std::vector<TNotesQuickPrint> QuickPrints;
  // Without a selection the quick prints print every visible row (and are enabled while there is
  // one); otherwise they print the selected rows and wait for a selection.
  bool QuickPrintsAllWithoutSelection = false;
  tvx::lists::TNotesRowColumns RowColumns;
  tvx::lists::TNoteOverdue Overdue;
  // The presses of "Menu..." in this run of the kind's list (the second shows the context-menus hint).
  int* MenuClicks;
  std::function<uint32_t(bool showPaymentTerms)> ColumnCount;
  std::function<std::vector<double>(bool showPaymentTerms)> ColumnWidths;
  // The first and last issue dates of the stored notes, the range of the periods.
  std::function<Network::TDateRange()> DateRange;
  // The number of stored notes and the window's caption of it with the visible rows.
  std::function<int()> StoredCount;
  std::function<std::string(uint32_t total, uint32_t visible)> Caption;
  // A new note, and a clone of the note of an id, in the note window; the stored id, 0 when none.
  std::function<uint32_t(QWidget* parent)> New;
  std::function<uint32_t(uint32_t id, QWidget* parent)> Clone;
  std::function<bool(const std::vector<uint32_t>& ids, tvx::IPrompter& prompter)> MakeFullyPaid;
  // The advanced print dialog over the window; nothing when it was cancelled.
  std::function<std::optional<TNotesPrintChoice>(QWidget& window)> AskPrint;
  // Prints the notes of the ids with the headers; answers how many were skipped as incomplete.
  std::function<int(const std::vector<uint32_t>& ids, int32_t headers, tvx::IPrompter& prompter)> Output;
};

} // namespace tvx::docshared

class TNotesListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  // The window of the kind, empty until MakeForm.
  TNotesListWnd(const tvx::docshared::TNotesListKind& kind, QWidget* owner);
  ~TNotesListWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void SelectionChanged() override;

  virtual void UpdateCaption();
  // The select's parameters, the columns shown and their widths, the date range of the periods.
  void PrepareQuery() override;
  // Prints the notes of the selected rows with the headers (a kind that prints every visible row
  // without a selection: those).
  virtual void PrintSelectedNotes(int32_t headers);
  // The quick print of a kind without headers.
  void APrintDocsExecute();
  void AAdvancedPrintDocsExecute();
  void AMakeFullyPaidExecute();
  void ACloneExecute();
  void BNewClick();
  void BPaymentsClick();

  // The ids of the notes of the selected rows (or of all visible rows), in list order.
  std::vector<uint32_t> ListedIds(bool selectedOnly) const;

  // The kind's text filters in its order.
  std::vector<TListFilterWnd*> TextFilters;
  QPushButton* BNew = nullptr;
  QPushButton* BPayments = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* popPrintDocuments;
  QAction* AClone = nullptr;
  QAction* AMakeFullyPaid = nullptr;
  // The quick prints; those the kind does not have stay null.
  QAction* APrintOriginal = nullptr;
  QAction* APrintCopy = nullptr;
  QAction* APrintBoth = nullptr;
  QAction* APrintDocs = nullptr;
  QAction* AAdvancedPrintDocs = nullptr;
  uint32_t FTotalCount = 0;
  // Notes skipped by the last batch output.
  int FIncompleteCount = 0;

protected:
  // Makes the window's controls, actions and menus: called by the constructor of the kind's window
  // class, whose name names the section of the design texts the controls are made with.
  void MakeForm();

private:
  void MakeFilters();
  void MakeMenus();
  std::vector<QAction*> QuickPrintActions() const;
  void OutputNotes(const std::vector<uint32_t>& ids, int32_t headers);
  void DrawRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
               QStyle::State state);

  const tvx::docshared::TNotesListKind& FKind;
};
