// The notes list window of a kind.
#include "features/documents/windows/notes_list_wnd.h"

#include "core/base/settings.h"
#include "core/network/client.h"
#include "core/objects/select_query.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/prompter.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using tvx::docshared::TNotesListKind;

// Shows the stored notes of one kind in a filtered list and leaves what differs between kinds to
// the data and functions of FKind. The constructor only keeps a reference to the kind, which must
// outlive the window; MakeForm then makes actions, bar, menus and hooks, and has to run before
// OnShellLoaded uses them. PrepareQuery sets up the select and its columns for the period, while
// row and selection changes lead to UpdateCaption and UpdateActions. Quick prints and the advanced
// print gather ids in their own ways and meet in OutputNotes.
TNotesListWnd::TNotesListWnd(const TNotesListKind& kind, QWidget* owner) : TDocumentListWnd(owner), FKind(kind) {}

// The order matters: the actions come first because the menus and the final UpdateActions use them
// through their members, and the filters and bar must exist before the layout takes them in.
void TNotesListWnd::MakeForm() {
  using W = TNotesListWnd;
  const TNotesListKind& kind = FKind;
  SetFormDesign(this, kind.FormName);
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = kind.ObjectType;
  Query->SetObjectType(kind.Select);

  const TOwnListActionRow<W> own[] = {
      {&W::AClone, "AClone", TCommandKind::Outputs, [](W& w) { w.ACloneExecute(); }},
      {&W::AMakeFullyPaid, "AMakeFullyPaid", TCommandKind::Stores, [](W& w) { w.AMakeFullyPaidExecute(); }},
  };
  MakeOwnListActions(*this, own);
  // Each quick print is bound through its member pointer, so a kind gets just the actions in its
  // table. The lambda copies the headers value and does not depend on the loop variable.
  for (const tvx::docshared::TNotesQuickPrint& print : kind.QuickPrints) {
    const TOwnListActionRow<W> quick[] = {{print.Member, print.Name, TCommandKind::Outputs,
                                           [headers = print.Headers](W& w) { w.PrintSelectedNotes(headers); }}};
    MakeOwnListActions(*this, quick);
  }
  const TOwnListActionRow<W> advanced[] = {{&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", TCommandKind::Outputs,
                                            [](W& w) { w.AAdvancedPrintDocsExecute(); }}};
  MakeOwnListActions(*this, advanced);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The id, the payment switch (and the kind's hidden columns) hidden, the amounts without header
  // filters.
  SetUpNotesFrame(frame, kind.IdColumn, kind.HiddenColumns, kind.PlainColumns);
  MakeFilters();
  QWidget* bar =
      MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BPayments>, "BPayments"}, {Into<&W::BMenu>, "BMenu"}},
                  {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  // PopupMenu is read through this at the press, so the handler can be connected before MakeMenus
  // has made the menu. The press counter belongs to the kind, not the window, and goes on counting
  // when the list is opened again.
  OnClick(BMenu, TCommandKind::Acts, [this] { PopupListMenu(*this, *FKind.MenuClicks, BMenu, PopupMenu); });
  OnClick(BNew, TCommandKind::Acts, [this] { RunShowingError([this] { BNewClick(); }); });
  OnClick(BPayments, TCommandKind::Acts, [this] { BPaymentsClick(); });
  MakeMenus();

  frame.OnRowsChanged = [this] { UpdateCaption(); };
  frame.OnFormatCell = &ShowEmptyDueDateAsNotApplicable;
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string& text,
                                QPainter& painter, const QRect& rect, QStyle::State state, bool& defaultDrawing) {
    // DrawRow paints the whole cell, so the frame's own drawing is switched off; otherwise it
    // would paint the cell as well.
    defaultDrawing = false;
    DrawRow(field, text, painter, rect, state);
  });
  // Months: quarters by the taxation period are the invoices and payment documents lists' choice.
  ShowDocumentPeriods(*this);

  LayOutDocumentList(*this, *this, bar, {900, 520});
  // Last, as it reads the actions, the button BNew and the rows of the finished form.
  UpdateActions();
}

// The frame's hooks capture this. They are cleared while the members still exist, so a late row
// change during the base classes' destruction cannot call into a window that is half gone.
TNotesListWnd::~TNotesListWnd() { ClearListHooks(*this); }

void TNotesListWnd::MakeFilters() {
  MakeFiltersPanel(*this, *this);
  TextFilters = MakeDocumentFilterRow(*this, *this, {}, FKind.Filters, {nullptr, {}}).Filters;
}

std::vector<QAction*> TNotesListWnd::QuickPrintActions() const {
  std::vector<QAction*> actions;
  // Goes by the kind's table, so the print members a kind leaves null are not in the result. The
  // listed ones are set by MakeForm's loop, which has to run before this is called.
  for (const tvx::docshared::TNotesQuickPrint& print : FKind.QuickPrints) actions.push_back(this->*print.Member);
  return actions;
}

void TNotesListWnd::MakeMenus() {
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, AMakeFullyPaid, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeDocumentsMenu(PopupMenu, "popPrintDocuments", QuickPrintActions(), AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

void TNotesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  // Gathered at run time because the number of quick prints depends on the kind.
  std::vector<QAction*> actions{AClone, AMakeFullyPaid};
  for (QAction* action : QuickPrintActions()) actions.push_back(action);
  actions.insert(actions.end(), {AAdvancedPrintDocs, AOpen, ADelete, ASelectAll});
  TranslateListTexts(ActiveLanguageLookup(), FKind.Section, actions, {popPrintDocuments});
  UpdateCaption();
}

void TNotesListWnd::PrepareQuery() {
  // Read once for the parameter, the widths and the column count: they must agree, or the columns
  // shown would not match what the select was asked for.
  const bool payments = Settings().ShowPaymentTerms();
  std::vector<std::string> params = PeriodParameters(*this);
  // The payment switch follows the period's parameters; the order is part of the call to the
  // select.
  params.push_back(payments ? "1" : "0");
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetColumnWidths(FKind.ColumnWidths(payments));
  frame.FillColumnData(2, static_cast<int>(FKind.ColumnCount(payments)));
  const Network::TDateRange range = FKind.DateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

void TNotesListWnd::UpdateCaption() {
  // A negative stored count is shown as 0; cast directly, -1 would become 4294967295.
  FTotalCount = static_cast<uint32_t>(std::max(FKind.StoredCount(), 0));
  SetWindowCaption(QString::fromStdString(
      FKind.Caption(FTotalCount, static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount()))));
}

void TNotesListWnd::SelectionChanged() { UpdateActions(); }

void TNotesListWnd::UpdateActions() {
  // A negative answer ends the update here and leaves the kind's own actions as they were.
  const int selected =
      UpdateDocumentActions(*this, AppServices().DocumentWindow(FKind.Kind), AClone, AAdvancedPrintDocs);
  if (selected < 0) return;
  AMakeFullyPaid->setEnabled(selected > 0);
  // The quick prints print the selected rows: without a selection there is nothing to print,
  // unless the kind prints the visible rows then.
  const bool printable =
      FKind.QuickPrintsAllWithoutSelection ? SelectResultFrame->GetVisibleRowCount() > 0 : selected > 0;
  // With no selection and 12 visible rows, the quick prints are enabled for a kind with
  // QuickPrintsAllWithoutSelection and disabled for the others.
  for (QAction* action : QuickPrintActions()) action->setEnabled(printable);
  // Needs visible rows but no selection, since the dialog can choose all visible notes.
  AAdvancedPrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  // BNew is null until MakeForm has made the bar.
  if (BNew) BNew->setEnabled(AppServices().HasDocumentWindow(FKind.Kind));
}

std::vector<uint32_t> TNotesListWnd::ListedIds(bool selectedOnly) const {
  return tvx::lists::ListedIds(*SelectResultFrame, FKind.IdColumn, selectedOnly);
}

void TNotesListWnd::BNewClick() {
  // New answers the id of the stored note, or 0 when none was stored, and the helper receives that
  // answer.
  NewDocumentSelecting(*this, [this] { return FKind.New(this); });
}

void TNotesListWnd::ACloneExecute() {
  CloneSelectedSelecting(*this, FKind.IdColumn, [this](uint32_t id) { return FKind.Clone(id, this); });
}

void TNotesListWnd::AMakeFullyPaidExecute() {
  MarkSelectedFullyPaid(*this, FKind.IdColumn,
                        [this](const std::vector<uint32_t>& ids) { return FKind.MakeFullyPaid(ids, Prompt()); });
}

void TNotesListWnd::PrintSelectedNotes(int32_t headers) {
  // With 3 of 10 visible rows selected, 3 ids are printed. With none selected, a kind with
  // QuickPrintsAllWithoutSelection prints all 10, and for another kind the list stays empty and
  // OutputNotes prints nothing.
  std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  // Without a selection every visible row, where the kind prints so.
  if (ids.empty() && FKind.QuickPrintsAllWithoutSelection) ids = ListedIds(/*selectedOnly=*/false);
  OutputNotes(ids, headers);
}

void TNotesListWnd::APrintDocsExecute() { PrintSelectedNotes(0); }

void TNotesListWnd::AAdvancedPrintDocsExecute() {
  const std::optional<tvx::docshared::TNotesPrintChoice> choice = FKind.AskPrint(*this);
  // Cancelling returns before OutputNotes, so FIncompleteCount still tells of the output before.
  if (!choice) return;
  // The rows are read after the dialog has closed, by its choice of selected or visible ones.
  OutputNotes(ListedIds(choice->SelectedOnly), choice->Headers);
}

void TNotesListWnd::OutputNotes(const std::vector<uint32_t>& ids, int32_t headers) {
  // Reset before the empty check, so a call without ids leaves 0 and not the count of an earlier
  // batch.
  FIncompleteCount = 0;
  if (ids.empty()) return;
  FIncompleteCount = FKind.Output(ids, headers, Prompt());
}

void TNotesListWnd::BPaymentsClick() {
  // The payment switch is both a parameter of the select and the choice of columns in
  // PrepareQuery, so accepted options go on to PeriodChanged; otherwise the list stays as it is.
  if (AskPaymentOptions(*this, *BPayments)) PeriodChanged();
}

void TNotesListWnd::DrawRow(const TSelectField* field, const std::string& text, QPainter& painter, const QRect& rect,
                            QStyle::State state) {
  DrawNotesRow(*SelectResultFrame, field, text, painter, rect, state, FKind.RowColumns, FKind.Overdue);
}
