// The accounting notes list window.
#include "docs/other/accounting/accounting_notes_list_wnd.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "basics/date_time.h"
#include "data/accounting_note.h"
#include "data/document_kinds.h"
#include "docs/factory/document_factory.h"
#include "docs/other/accounting/accounting_note_rules.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/list_form.h"
#include "gui/lists/core/result_frame.h"
#include "gui/lists/core/xdi.h"
#include "gui/lists/filters/filter_frames.h"
#include "gui/lists/filters/list_filter.h"
#include "gui/lists/filters/period_filter_wnd.h"
#include "gui/lists/filters/products_filter.h"
#include "gui/lists/filters/text_filter_wnd.h"
#include "network/client.h"
#include "objects/object_requests.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/select_ids.h"
#include "objects/select_query.h"
#include "objects/select_result.h"
#include "print/generators/generator_helpers.h"
#include "print/windows/print_docs_dialogs.h"
#include "queries/document_columns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::accounting;
using namespace Queries;

// Lists the accounting notes and runs the commands on them: open, clone, mark as paid, print,
// delete. SetQueryParams passes the period and the payment setting to Query and fits the columns,
// so it has to run before the list is queried again. Commands collect ids through ListedIds, then
// refresh the list or locate the new note. Two period filters exist, and the XDI mode decides
// which one counts, so code touching the period must make the same choice. DrawRow paints the
// cells itself. This global holds the window that the catalog hands out again.
TAccountingNotesListWnd* AccountingNotesListWnd = nullptr;
// Static, so the count is shared by all windows of this class and goes on after one is closed and
// another opened.
int TAccountingNotesListWnd::FMenuClicks = 0;

namespace {

// Gives a pointer, and callers test it for null before reading, since a record need not hold the
// column.
const TSelectField* FieldOf(const TSelectRecord& record, uint32_t column) { return record.FieldBySymbol(column); }

} // namespace

// The order of the steps matters: the actions must exist before MakeMenus puts them into the popup
// menu, and MakeFilters must have built both filter panels before LayOutListWindow places them.
TAccountingNotesListWnd::TAccountingNotesListWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  using W = TAccountingNotesListWnd;
  SetFormDesign(this, "AccountingNotesListWnd", DesignText(this, "AccountingNotesListWnd"));
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = otAccountingNote;
  Query->SetObjectType(ToNumber(siAccountingNotesList));

  // The object name in each row doubles as the text key that OnShellLoaded looks up, so renaming
  // one loses its translation. The print rows pass the headers code: 1 original, 2 copy, 3 both.
  const TOwnListActionRow<W> own[] = {
      {&W::AClone, "AClone", [](W& w) { w.ACloneExecute(); }},
      {&W::AMakeFullyPaid, "AMakeFullyPaid", [](W& w) { w.AMakeFullyPaidExecute(); }},
      {&W::APrintOriginal, "APrintOriginal", [](W& w) { w.PrintSelectedNotes(1); }},
      {&W::APrintCopy, "APrintCopy", [](W& w) { w.PrintSelectedNotes(2); }},
      {&W::APrintBoth, "APrintBoth", [](W& w) { w.PrintSelectedNotes(3); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", [](W& w) { w.AAdvancedPrintDocsExecute(); }},
  };
  MakeOwnListActions(*this, own);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The id, the payment switch and the titles hidden, the amounts without header filters.
  SetUpNotesFrame(frame, ACCOUNTINGNOTE_ID,
                  {ACCOUNTINGNOTE_ID, ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, ACCOUNTINGNOTERECORD_TITLE},
                  {CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE, ACCOUNTINGNOTE_DEBITED, ACCOUNTINGNOTE_CREDITED,
                   ACCOUNTINGNOTE_PAID_AMOUNT, ACCOUNTINGNOTE_REMAINING_AMOUNT});
  MakeFilters();
  QWidget* bar =
      MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BPayments>, "BPayments"}, {Into<&W::BMenu>, "BMenu"}},
                  {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  OnClick(BMenu, [this] { BMenuClick(); });
  OnClick(BNew, [this] { RunShowingError([this] { BNewClick(); }); });
  OnClick(BPayments, [this] { BPaymentsClick(); });
  MakeMenus();

  frame.OnRowsChanged = [this] { UpdateCaption(); };
  frame.OnFormatCell = &ShowEmptyDueDateAsNotApplicable;
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string& text,
                                QPainter& painter, const QRect& rect, QStyle::State state, bool& defaultDrawing) {
    // DrawRow draws the text itself; with default drawing left on, the cell would be painted a
    // second time.
    defaultDrawing = false;
    DrawRow(field, text, painter, rect, state);
  });
  ShowTaxationPeriods(*PeriodFilter, *AdvancedPeriodFilter);

  LayOutListWindow(*this, FiltersPanel, bar, {900, 520}, AdvancedFiltersPanel);
  AdvancedFiltersPanel->setVisible(XDI().Mode == xmMDI);
  UpdateActions();
}

// The row and drawing handlers capture this window, so they are detached before its own part is
// gone and the frame could still call them. The global is cleared only if it points here; after
// that the catalog factory builds a new window instead of returning a dead one.
TAccountingNotesListWnd::~TAccountingNotesListWnd() {
  SelectResultFrame->OnRowsChanged = nullptr;
  SelectResultFrame->OnFormatCell = nullptr;
  SelectResultFrame->OnDrawCell = nullptr;
  if (AccountingNotesListWnd == this) AccountingNotesListWnd = nullptr;
}

IPrompter& TAccountingNotesListWnd::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

// Builds both period filters in either mode but attaches just one to the date of issue, so the two
// can never narrow the list at the same time.
void TAccountingNotesListWnd::MakeFilters() {
  FiltersPanel = new QWidget(this);
  FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  PeriodFilter = new TListPeriodFilterWnd(FiltersPanel);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  QWidget* periodPanel = NamedFilterPanel(FiltersPanel, "PeriodFilterPanel", PeriodFilter);
  auto* customerFrame = new TListFilterFrame(FiltersPanel);
  customerFrame->setObjectName(QStringLiteral("CustomerFilter"));
  CustomerFilter = customerFrame->GetFilterWnd();
  QWidget* customerPanel = NamedFilterPanel(FiltersPanel, "CustomerFilterPanel", customerFrame);
  auto* titleFrame = new TProductsFilterFrame(FiltersPanel);
  titleFrame->setObjectName(QStringLiteral("TitleFilter"));
  TitleFilter = titleFrame->GetFilterWnd();
  QWidget* titlePanel = NamedFilterPanel(FiltersPanel, "TitleFilterPanel", titleFrame);
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(periodPanel);
  // The stretch factors share the width left beside the period panel: of 400 pixels, the customer
  // filter gets about 220 and the title filter about 180.
  filters->addWidget(customerPanel, 11);
  filters->addWidget(titlePanel, 9);
  FilterPanel = FiltersPanel;

  AdvancedFiltersPanel = MakeAdvancedPeriodPanel(this, DesignText(this, "LIssueDate"), AdvancedPeriodFilter);

  // SetQueryParams repeats this mode test when it reads the dates; if the two disagreed, the query
  // would use a period the user cannot see.
  if (XDI().Mode == xmMDI) {
    SelectResultFrame->AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, AdvancedPeriodFilter, 0);
    periodPanel->hide();
  } else {
    SelectResultFrame->AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, PeriodFilter, 0);
    PeriodFilter->SetActive(true);
    PeriodFilter->SetIncludeCurrentMonth(true);
  }
  SelectResultFrame->AttachFilter(CUSTOMER_NAME, fkText, CustomerFilter, 0);
  // Works on a column the constructor hides, so the title column must stay in the result even
  // though it is not shown.
  SelectResultFrame->AttachFilter(ACCOUNTINGNOTERECORD_TITLE, fkText, TitleFilter, 0);
  CustomerFilter->SetFreeTextMode(true);
  TitleFilter->SetFreeTextMode(true);
}

void TAccountingNotesListWnd::MakeMenus() {
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, AMakeFullyPaid, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeControl<QMenu>(PopupMenu, "popPrintDocuments", DesignText(this, "popPrintDocuments"));
  popPrintDocuments->addActions({APrintOriginal, APrintCopy, APrintBoth});
  popPrintDocuments->addSeparator();
  popPrintDocuments->addAction(AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

// Replaces the texts given at construction with those of the active language, looked up by object
// name. A key without a translation leaves the existing text in place.
void TAccountingNotesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  for (QAction* action :
       {AClone, AMakeFullyPaid, APrintOriginal, APrintCopy, APrintBoth, AAdvancedPrintDocs, AOpen, ADelete, ASelectAll})
    if (auto text = lookup(kListSection, action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  if (auto caption = lookup(kListSection, "popPrintDocuments"))
    popPrintDocuments->setTitle(QString::fromStdString(*caption));
  UpdateCaption();
}

void TAccountingNotesListWnd::SetQueryParams() {
  const bool payments = Settings().ShowPaymentTerms();
  const bool mdi = XDI().Mode == xmMDI;
  // The parameters go by position: the period's two values, then "1" or "0" for the payment terms.
  // The same payments flag sets the column widths and count below, so the query and the columns
  // stay in step.
  const std::vector<std::string> params{mdi ? AdvancedPeriodFilter->GetValue(0) : PeriodFilter->GetValue(0),
                                        mdi ? AdvancedPeriodFilter->GetValue(1) : PeriodFilter->GetValue(1),
                                        payments ? "1" : "0"};
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetColumnWidths(ListColumnWidths(payments));
  frame.FillColumnData(2, static_cast<int>(ListColumnCount(payments)));
  // Both filters get the range of dates, including the one not in use in this mode.
  const Network::TDateRange range = Network::Client().AccountingNotesDateRange();
  tvx::lists::SetPeriodRange(*PeriodFilter, *AdvancedPeriodFilter, range.First, range.Last);
}

// The parameters are set first; otherwise the base class would query with the period and payment
// setting of the previous run.
void TAccountingNotesListWnd::RunQuery() {
  SetQueryParams();
  TObjectListBaseWnd::RunQuery();
}

void TAccountingNotesListWnd::ApplyXDIMode() {
  TObjectListBaseWnd::ApplyXDIMode();
  BindPeriodFilters(*PeriodFilter, *AdvancedPeriodFilter, *AdvancedFiltersPanel, [this] { PeriodChanged(); });
}

// Called by the bound period filters; the new period has to be in Query before the list refreshes.
void TAccountingNotesListWnd::PeriodChanged() {
  TWaitCursor wait;
  SetQueryParams();
  RefreshList();
}

void TAccountingNotesListWnd::UpdateCaption() {
  // A negative count is raised to 0 before the cast, as -1 would show up as 4294967295. The
  // caption takes this total first and the visible rows second, for example 120 and 15 when a
  // filter is on.
  FTotalCount = static_cast<uint32_t>(std::max(Network::Client().CountAccountingNotes(), 0));
  SetWindowCaption(QString::fromStdString(GTL_LngStr(
      kListSection, "Caption",
      GTL_StrArgsA(std::to_string(FTotalCount), std::to_string(SelectResultFrame->GetVisibleRowCount())), 2)));
}

void TAccountingNotesListWnd::SelectionChanged() { UpdateActions(); }

// Opening and cloning need exactly one selected row and an edit window. Marking as paid and the
// quick prints take one or more rows. Advanced printing needs only visible rows, because its
// dialog can print the whole list.
void TAccountingNotesListWnd::UpdateActions() {
  EditWnd = AppServices().DocumentWindow(dkAccountingNote);
  TObjectListBaseWnd::UpdateActions();
  if (!AAdvancedPrintDocs) return; // still being built
  const int selected = SelectResultFrame->GetSelectedCount();
  AOpen->setEnabled(selected == 1 && EditWnd != nullptr);
  AClone->setEnabled(selected == 1 && EditWnd != nullptr);
  AMakeFullyPaid->setEnabled(selected > 0);
  // The quick prints print the selected rows: without a selection there is nothing to print.
  for (QAction* action : {APrintOriginal, APrintCopy, APrintBoth}) action->setEnabled(selected > 0);
  AAdvancedPrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  // Has its own null test because the constructor makes the actions before the button bar, so the
  // actions can exist while this button does not.
  if (BNew) BNew->setEnabled(AppServices().HasDocumentWindow(dkAccountingNote));
}

// Walks the visible rows in list order, so notes removed by a filter are left out even when all
// are asked for. A row without an id field is skipped, and the result may be empty.
std::vector<uint32_t> TAccountingNotesListWnd::ListedIds(bool selectedOnly) const {
  std::vector<uint32_t> ids;
  const TSelectResultFrame& frame = *SelectResultFrame;
  for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
    if (selectedOnly && !frame.IsRowSelected(i)) continue;
    const TSelectField* id = FieldOf(*frame.GetVisibleRecord(i), ACCOUNTINGNOTE_ID);
    if (id) ids.push_back(id->AsUnsigned());
  }
  return ids;
}

void TAccountingNotesListWnd::Locate(uint32_t id) {
  // The old result is dropped because a note made a moment ago is not among the rows already
  // loaded and could not be selected.
  SelectResultFrame->Reload(/*keepResult=*/false);
  SelectResultFrame->SelectRowById(id);
  UpdateActions();
}

void TAccountingNotesListWnd::BNewClick() {
  const uint32_t id = tvx::factory::NewAccountingNote(nullptr, this);
  // An id of 0 means no note came out of it; the list and its selection then stay as they were.
  if (id != 0) Locate(id);
}

void TAccountingNotesListWnd::ACloneExecute() {
  const std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  // Checks the count again, since the action's enabling counts selected rows while ListedIds
  // counts the ids it could read.
  if (ids.size() != 1) return;
  const uint32_t id = tvx::factory::CloneAccountingNoteById(ids.front(), this);
  if (id != 0) Locate(id);
}

void TAccountingNotesListWnd::AMakeFullyPaidExecute() {
  const std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  TWaitCursor wait;
  // The list is refreshed only when the call reports true; otherwise the rows stay untouched.
  if (MakeNotesFullyPaid(ids, Prompt())) RefreshList();
}

void TAccountingNotesListWnd::PrintSelectedNotes(int32_t headers) { OutputNotes(ListedIds(true), headers); }

void TAccountingNotesListWnd::AAdvancedPrintDocsExecute() {
  TPrintAccountingNotesWnd& dialog = PrintAccountingNotesWnd();
  TPopupParent popup(&dialog, this);
  if (dialog.ShowModal() != mrOk) return;
  // With 40 rows listed and 3 selected, the dialog's choice decides between printing 3 notes and
  // all 40.
  OutputNotes(ListedIds(dialog.IsSelectedOnly()), dialog.GetHeaders());
}

// Loads every note first, then generates and prints. Nothing happens for an empty list or when the
// paper size check fails.
void TAccountingNotesListWnd::OutputNotes(const std::vector<uint32_t>& ids, int32_t headers) {
  if (ids.empty() || !CheckAccountingNotePaperSize()) return;
  TWaitCursor wait;
  // The first vector owns the notes and the second lends plain pointers to the generator. Moving a
  // unique_ptr does not move the note it holds, so a pointer taken before the move stays valid;
  // the owners must live until the output is done.
  std::vector<std::unique_ptr<TAccountingNote>> loaded;
  std::vector<const TAccountingNote*> notes;
  for (const uint32_t id : ids) {
    auto note = std::make_unique<TAccountingNote>();
    note->SetId(id);
    LoadObject(*note);
    notes.push_back(note.get());
    loaded.push_back(std::move(note));
  }
  bool failed = false;
  // Qualified because the member function of the same name would otherwise hide the free one.
  tvx::accounting::OutputNotes(
      notes, headers,
      [&failed](const std::vector<std::string>& markup, const std::string&) {
        // After the first failure the remaining documents are not sent to the printer, and the
        // user gets one message at the end instead of one for each.
        if (!failed && !DocumentPrinting().Print(markup)) failed = true;
      },
      Prompt());
  if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
}

void TAccountingNotesListWnd::BPaymentsClick() {
  auto* options = CatalogWindowAs<TBaseForm>("TInvoicesListPaymentsWnd");
  if (!options) return;
  TPopupParent parent(options, this);
  const QPoint topRight = BPayments->mapToGlobal(QPoint(BPayments->width(), 0));
  // Asking for the id creates the native window, so that there is one before its frame is measured
  // on the next line.
  options->winId();
  // Lines up the right edges: with the button ending at 800 and a frame 300 wide, the window
  // starts at 500.
  options->move(topRight.x() - options->frameGeometry().width(), topRight.y());
  if (options->ShowModal() != mrOk) return;
  TWaitCursor busy;
  // Reads the payment setting again after the dialog, so that the parameters and the columns
  // follow what was chosen there.
  SetQueryParams();
  RefreshList();
}

void TAccountingNotesListWnd::DrawRow(const TSelectField* field, const std::string& text, QPainter& painter,
                                      const QRect& rect, QStyle::State state) {
  QTableView& list = *SelectResultFrame->List;
  const bool selected = state & QStyle::State_Selected;
  const QPalette& palette = list.palette();
  // A selected row keeps the highlight colour only while the list has focus; without focus it gets
  // the plain base colour. Unselected cells are not filled here.
  if (selected) painter.fillRect(rect, list.hasFocus() ? palette.highlight() : palette.base());
  // The event passes a rectangle but no row, so the row is found from its centre. The bounds test
  // that follows protects GetVisibleRecord from an index past the visible rows.
  const QModelIndex index = list.indexAt(rect.center());
  if (!field || !index.isValid() || index.row() >= SelectResultFrame->GetVisibleRowCount()) return;
  const TSelectRecord& record = *SelectResultFrame->GetVisibleRecord(index.row());
  const TSelectField* stored = FieldOf(record, ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION);
  const TSelectField* maturity = FieldOf(record, PAYMENTTERMS_DATE);
  const TSelectField* remaining = FieldOf(record, ACCOUNTINGNOTE_REMAINING_AMOUNT);
  const bool storesPayments = stored && stored->AsBoolean();
  bool overdue = false;
  // Selected rows skip the test, so they keep their selection colours. All three columns must be
  // present, and floor drops the time of day: 45000.75 becomes 45000, a whole day to compare with
  // the due date.
  if (!selected && Settings().HilightOverdue() && stored && maturity && remaining)
    overdue = IsOverdue(storesPayments, Currency(static_cast<long double>(remaining->AsFloat())), maturity->AsDate(),
                        Settings().PaymentOverdue(), std::floor(KitNow()));
  QColor color = selected && list.hasFocus() ? palette.highlightedText().color() : QColor(0, 0, 128);
  if (overdue) color = Qt::red;
  painter.setPen(color);
  const uint32_t column = field->Symbol();
  QString shown = QString::fromStdString(text);
  Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;
  // A note that does not store payments shows a centred dash in these columns, not an amount that
  // would look like a real balance. If the switch column itself is missing, the value is shown as
  // it is.
  if (stored && !storesPayments &&
      (column == ACCOUNTINGNOTE_PAID_AMOUNT || column == ACCOUNTINGNOTE_REMAINING_AMOUNT || column == PAYMENT_DATE)) {
    shown = QStringLiteral("-");
    alignment = Qt::AlignCenter;
  } else if (field->ColumnType() == ctCurrency || field->ColumnType() == ctDouble) {
    alignment = Qt::AlignVCenter | Qt::AlignRight;
  }
  // Leaves 3 pixels on each side, so a cell 100 wide gives the text 94; longer text is cut with an
  // ellipsis.
  const QRect inner = rect.adjusted(3, 0, -3, 0);
  painter.drawText(inner, static_cast<int>(alignment),
                   painter.fontMetrics().elidedText(shown, Qt::ElideRight, inner.width()));
}

void TAccountingNotesListWnd::BMenuClick() {
  // The count rises before the test: the first click opens the menu, the second shows only the
  // hint, and the third and later ones open the menu again.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// Reuses the living window, so asking the catalog twice gives the same one; the destructor's reset
// of the global makes the next request build a new one.
void RegisterAccountingNotesListWnd() {
  RegisterWindowClass("TAccountingNotesListWnd", [] {
    if (!AccountingNotesListWnd) AccountingNotesListWnd = new TAccountingNotesListWnd();
    return static_cast<QWidget*>(AccountingNotesListWnd);
  });
}
