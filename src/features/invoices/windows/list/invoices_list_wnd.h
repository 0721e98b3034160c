// TInvoicesListWnd: the list of issued invoice-family documents, one kind at a time or all
// together, with its filters, sums, colours, new documents and document operations.
#pragma once

#include "core/objects/cols_range.h"
#include "core/objects/document_kind.h"
#include "features/invoices/rules/invoices_list_rules.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class QMenu;
class QPainter;
class TSelectField;
class TSelectResult;
class QPushButton;
class TInvoiceTypeFrame;
class TListFilterWnd;
class TProductsFilterWnd;
class TListPeriodFilterWnd;
class TPanelPeriodFilterWnd;
class TListSearchFrame;

namespace tvx::invoiceslist {
struct TBatchRequest;
struct TListedRef;
} // namespace tvx::invoiceslist

class TInvoicesListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  explicit TInvoicesListWnd(QWidget* owner = nullptr);
  ~TInvoicesListWnd() override;

  void OnShellLoaded() override;
  void OpenSelectedObject() override;
  void DeleteSelectedObjects() override;
  void UpdateActions() override;
  void RefillList() override;
  void SelectionChanged() override;

  virtual void CollectSumBannedValues();
  void PrepareQuery() override;
  virtual void OnDocumentKindChanged();
  virtual void SelectDocumentWnd();
  virtual void LocateDocument(Qmdataspace::TDocumentKind kind, uint32_t id);
  virtual void CloneSelected(bool duplicate, bool withPaymentDocuments);
  virtual void UpdateWindowCaption();
  virtual bool HaveSameCurrency(bool selectedOnly) const;
  virtual void CorrectSelected(bool toZero);
  // The batch output: through the print or save dialog, or the selected rows with a marking (the
  // copies mode: 1 original, 2 copy, 0 original and copies).
  virtual void PrintDocuments(bool toPdf);
  virtual void PrintSelectedWithMarking(int marking, bool toPdf);
  void NewDocument(Qmdataspace::TDocumentKind kind);
  void DeleteSelectedDocuments(bool withPaymentDocuments);
  void ACloneWithSlipsExecute();
  void AMakeFullyPaidExecute();
  // A goods dispatched note drawn from the one selected sale document.
  void ADrawGDNExecute();

  // The cells of the list reports' summary row, one for each chosen shown column of the result in
  // result order (as the report's rows have them): a currency column's sum over the reported rows
  // (a number met on several rows counting as the sums of the list count it), with 2 decimals and
  // the user's digit grouping; any other column empty. False, with no cells, when the reported
  // rows carry more than one currency.
  bool SummaryRowCells(bool selectedOnly, const TColumnSet& chosen, std::vector<std::string>& cells);
  // The base's preparation, then the report title of the kind shown; the dialog is remembered for
  // the summary row of this one export.
  void PrepareExportWnd(TExportReportBaseWnd& dialog) override;
  // The summary row's cells appended to the lines when the export dialog asks for an amount
  // summary and the reported rows carry one currency; true when they were.
  bool AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                          TTableScriptType form) override;

  // The kind shown (dkNone all kinds).
  Qmdataspace::TDocumentKind ListKind() const;
  // The listed document of a record: its type, id and kind.
  tvx::invoiceslist::TListedRef RefOf(const TSelectRecord& record) const;
  // The kind whose window the last SelectDocumentWnd chose (dkNone none).
  Qmdataspace::TDocumentKind EditWindowKind() const { return FEditWindowKind; }

  TInvoiceTypeFrame* InvoiceTypeFrame;
  TProductsFilterWnd* ProductsFilter;
  QPushButton* BPayments;
  QPushButton* BClose;
  QPushButton* BMenu;
  QPushButton* BNew;
  TListSearchFrame* SearchPanel;
  QMenu* PopupMenu;
  QMenu* PopupNew;
  QAction* AClone = nullptr;
  QAction* ACloneWithSlips = nullptr;
  QAction* ACorrect = nullptr;
  QAction* ANullify = nullptr;
  QAction* ADuplicate = nullptr;
  QAction* AMakeFullyPaid = nullptr;
  QAction* ADrawGDN = nullptr;
  QAction* ADeleteWithSlips = nullptr;
  // The batch output actions: original, copy, both, chosen.
  std::vector<QAction*> PrintDocumentActions;
  std::vector<QAction*> SaveDocumentActions;
  std::vector<QAction*> NewDocumentActions;
  uint32_t FDocumentCount = 0;
  bool FPrinting = false;
  // The dialog of the export in progress (not owned), from PrepareExportWnd to the summary row.
  TExportReportBaseWnd* FExportWnd = nullptr;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

protected:
  bool CloseQuery() override;
  void FormClose(TCloseAction& action) override;

private:
  void DrawListRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
                   QStyle::State state);
  void GetRowTexts(const TSelectResult& result, uint32_t row, uint32_t column, bool& format);
  std::vector<const TSelectRecord*> SelectedRecords() const;
  std::vector<const TSelectRecord*> VisibleRecords() const;
  void MakeOwnActions();
  void MakeOutputActions();
  void MakeFilters();
  void MakeMenus();
  void ConnectFrameEvents();
  void RunBatch(const tvx::invoiceslist::TBatchRequest& request);
  // The signature window's choices into the request; false when the run is not to start.
  bool AskSignature(tvx::invoiceslist::TBatchRequest& request);
  // The fields of the rows the sums leave out of those entering them.
  void NoteLeftOut(const std::vector<const TSelectRecord*>& entering);
  // The list options dialog; after OK the list follows the payment settings.
  void BPaymentsClick();

  tvx::invoiceslist::TSumGroups FSumBanned;
  bool FSumBannedCurrent = false;                   // made over the rows as they are since they last changed
  std::unordered_set<const TSelectField*> FLeftOut; // the fields of the rows the sums leave out
  Qmdataspace::TDocumentKind FEditWindowKind = Qmdataspace::dkNone;
};

// The list window of the window manager, null until first opened.
extern TInvoicesListWnd* InvoicesListWnd;
// Opens the list through the window manager in its view mode.
void ShowInvoicesList();
// Registers the window's class "TInvoicesListWnd" in the window catalog.
void RegisterInvoicesListWnd();
