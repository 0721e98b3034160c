// The document lists' and pickers' shared parts: the filter row, the period parameters, the
// payment options, the documents submenus, the texts, the hooks and the picker's frame and bar.
#include "ui/lists/base/document_list_form.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/wait_cursor.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/base_form.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/elided_text.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_filter_base_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/products_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <cmath>

using namespace tvx::kit;

namespace tvx::lists {

namespace {

// A text filter's frame of the kind, named, in the row; answers the frame and sets the filter.
QWidget* MakeTextFilterFrame(QWidget* row, const TTextFilterRow& text, TListFilterWnd*& filter) {
  QWidget* frame = nullptr;
  // Both kinds hand out the same filter type, so the caller can attach either one to its column
  // without knowing which frame it got.
  if (text.Kind == TTextFilterKind::Products) {
    auto* products = new TProductsFilterFrame(row);
    filter = products->GetFilterWnd();
    frame = products;
  } else {
    auto* names = new TListFilterFrame(row);
    filter = names->GetFilterWnd();
    frame = names;
  }
  frame->setObjectName(QString::fromLatin1(text.Frame));
  return frame;
}

} // namespace

// A null Prompter means the default one, so callers can use the answer without a check.
IPrompter& TDocumentListParts::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

QWidget* MakeFiltersPanel(TObjectListBaseWnd& window, TDocumentListParts& filters) {
  // The window owns the panel as its Qt parent. It has no layout yet; MakeDocumentFilterRow adds
  // it, so this call must come first.
  filters.FiltersPanel = new QWidget(&window);
  filters.FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  return filters.FiltersPanel;
}

TFilterRowParts MakeDocumentFilterRow(TObjectListBaseWnd& window, TDocumentListParts& filters,
                                      std::initializer_list<QWidget*> leading, const std::vector<TTextFilterRow>& rows,
                                      const TFilterRowOptions& options) {
  QWidget* row = filters.FiltersPanel;
  // The work goes in three steps: the controls are made, then laid out, then the filters are
  // attached to the columns. Panels and Filters get one entry per text row, in the order of
  // `rows`, and the later loops rely on that to match them by position.
  TFilterRowParts parts;
  filters.PeriodFilter = new TListPeriodFilterWnd(row);
  filters.PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  parts.PeriodPanel = NamedFilterPanel(row, "PeriodFilterPanel", filters.PeriodFilter);
  for (const TTextFilterRow& text : rows) {
    TListFilterWnd* filter = nullptr;
    QWidget* frame = MakeTextFilterFrame(row, text, filter);
    parts.Panels.push_back(NamedFilterPanel(row, text.Panel, frame));
    parts.Filters.push_back(filter);
  }
  // The check is needed because calling an empty std::function throws. Without a trailing control
  // the layout simply ends with the text filters.
  QWidget* trailing = options.Trailing ? options.Trailing(row) : nullptr;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : leading) layout->addWidget(control);
  layout->addWidget(parts.PeriodPanel);
  std::size_t i = 0;
  for (const TTextFilterRow& text : rows) layout->addWidget(parts.Panels[i++], text.Stretch);
  if (trailing) layout->addWidget(trailing, 0, Qt::AlignBottom);
  window.FilterPanel = row;

  // Made in both window modes, since ShowDocumentPeriods, SetPeriodRange and BindPeriodFilters
  // dereference both period filters. It must also precede the attaching below, which uses the
  // advanced filter in the MDI view.
  filters.AdvancedFiltersPanel = MakeAdvancedPeriodPanel(&window, filters.AdvancedPeriodFilter);

  TSelectResultFrame& frame = *window.SelectResultFrame;
  // The issue date is attached to one period filter only, the one the user can see, so a hidden
  // filter cannot narrow the list. ShownPeriodFilter chooses by the same mode and has to stay in
  // step with this.
  if (XDI().Mode == xmMDI) {
    for (const uint32_t column : options.MdiWithoutHeaderFilter) frame.FNoHeaderFilter.Include(column);
    frame.AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, filters.AdvancedPeriodFilter, 0);
    parts.PeriodPanel->hide();
  } else {
    frame.AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, filters.PeriodFilter, 0);
    filters.PeriodFilter->SetActive(true);
    filters.PeriodFilter->SetIncludeCurrentMonth(true);
    filters.PeriodFilter->SetIncludeAll(true);
  }
  // The layout loop left the index at the number of rows; without the reset the next loop would
  // read past the end of Filters.
  i = 0;
  // The text filters' panels stay in the advanced view too: their columns are hidden or have no
  // header filter there, so the panel is the only way to them.
  for (const TTextFilterRow& text : rows) frame.AttachFilter(text.Column, fkText, parts.Filters[i++], 0);
  for (TListFilterWnd* filter : parts.Filters) filter->SetFreeTextMode(true);
  // Without text rows the customer filter keeps its earlier value, null by default, so lists
  // without one must check it before use.
  if (!parts.Filters.empty()) filters.CustomerFilter = parts.Filters.front();
  return parts;
}

void LayOutDocumentList(TObjectListBaseWnd& window, const TDocumentListParts& filters, QWidget* bar, QSize clientSize) {
  LayOutListWindow(window, filters.FiltersPanel, bar, clientSize, filters.AdvancedFiltersPanel);
  // The panel takes part in the layout in either mode and is merely hidden outside the MDI view.
  filters.AdvancedFiltersPanel->setVisible(XDI().Mode == xmMDI);
}

void ShowDocumentPeriods(TDocumentListParts& filters) {
  // Both flags are cleared before the periods are refreshed, and the current period is chosen
  // last, from the refreshed periods.
  filters.PeriodFilter->FFromColumn = false;
  filters.AdvancedPeriodFilter->FFromColumn = false;
  filters.PeriodFilter->RefreshPeriods();
  filters.PeriodFilter->SelectCurrentPeriod();
}

const TListFilterBaseFrame& ShownPeriodFilter(const TDocumentListParts& filters) {
  // Both filters are dereferenced without a check, so the filter row must have been made before
  // this is called.
  if (XDI().Mode == xmMDI) return *filters.AdvancedPeriodFilter;
  return *filters.PeriodFilter;
}

std::vector<std::string> PeriodParameters(const TDocumentListParts& filters) {
  // Reading the shown filter keeps the select's dates equal to what the user sees; the other
  // filter may hold another period.
  return ActivePeriodValues(ShownPeriodFilter(filters));
}

void SetPeriodRange(TDocumentListParts& filters, TDateTime first, TDateTime last) {
  // This is no recursion: the arguments select the overload that takes the two filters themselves.
  SetPeriodRange(*filters.PeriodFilter, *filters.AdvancedPeriodFilter, first, last);
}

void BindPeriodFilters(TDocumentListParts& filters, const std::function<void()>& changed) {
  // Again the overload for the single filters; it also gets the advanced panel.
  BindPeriodFilters(*filters.PeriodFilter, *filters.AdvancedPeriodFilter, *filters.AdvancedFiltersPanel, changed);
}

void RefreshPrepared(TObjectListBaseWnd& window, const std::function<void()>& prepare) {
  // The cursor object lives to the end of the function, so it covers both steps. The parameters
  // must be prepared before the refresh, or the list would be read with the old ones.
  TWaitCursor wait;
  prepare();
  window.RefreshList();
}

bool AskPaymentOptions(TObjectListBaseWnd& window, QPushButton& button) {
  auto* options = CatalogWindowAs<TBaseForm>("TInvoicesListPaymentsWnd");
  // A catalog without such a window counts as options not accepted, so the caller goes on as after
  // a cancel.
  if (!options) return false;
  TPopupParent parent(options, &window);
  // It opens at the button, wherever the last one was.
  options->SetKeepsPlace(false);
  // The window made first, so that its frame is known.
  const QPoint topRight = button.mapToGlobal(QPoint(button.width(), 0));
  options->winId();
  // The left edge is found by going back from the button's right edge: with that edge at 900 and a
  // frame 300 wide, the window opens at 600.
  options->move(topRight.x() - options->frameGeometry().width(), topRight.y());
  return options->ShowModal() == mrOk;
}

std::vector<uint32_t> ListedIds(const TSelectResultFrame& frame, uint32_t idColumn, bool selectedOnly) {
  std::vector<uint32_t> ids;
  // Rows are numbered as they are shown, so the answer follows the current sorting and filtering.
  // With rows 0 and 2 selected, holding ids 14 and 9, it is {14, 9}.
  for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
    if (selectedOnly && !frame.IsRowSelected(i)) continue;
    // A record without the id column is skipped, so there may be fewer ids than rows.
    if (const TSelectField* id = frame.GetVisibleRecord(i)->FieldBySymbol(idColumn)) ids.push_back(id->AsUnsigned());
  }
  return ids;
}

void ReloadSelecting(TObjectListBaseWnd& window, uint32_t id) {
  // The window's own run prepares the select again, with the range of dates the new document may
  // have widened, so that its period is offered.
  window.RunQuery();
  window.SelectResultFrame->Reload(/*keepResult=*/true);
  // A new document has no row until the reload, so selecting comes after it; the actions are
  // updated last because they depend on the selection.
  window.SelectResultFrame->SelectRowById(id);
  window.UpdateActions();
}

void NewDocumentSelecting(TObjectListBaseWnd& window, const std::function<uint32_t()>& make) {
  // With id 0 nothing was made, so the list is not reloaded and the user's selection stays as it
  // was.
  if (const uint32_t id = make(); id != 0) ReloadSelecting(window, id);
}

void CloneSelectedSelecting(TObjectListBaseWnd& window, uint32_t idColumn,
                            const std::function<uint32_t(uint32_t id)>& clone) {
  const std::vector<uint32_t> ids = ListedIds(*window.SelectResultFrame, idColumn, /*selectedOnly=*/true);
  // No selection and a selection of several rows both end here, before `clone` is called. The test
  // counts ids, so a selected row without an id does not count either.
  if (ids.size() != 1) return;
  if (const uint32_t id = clone(ids.front()); id != 0) ReloadSelecting(window, id);
}

void MarkSelectedFullyPaid(TObjectListBaseWnd& window, uint32_t idColumn,
                           const std::function<bool(const std::vector<uint32_t>& ids)>& mark) {
  const std::vector<uint32_t> ids = ListedIds(*window.SelectResultFrame, idColumn, /*selectedOnly=*/true);
  TWaitCursor wait;
  // `mark` is called even when nothing is selected, with an empty list, and must cope with that.
  // When it answers false the list is left as it is.
  if (mark(ids)) window.RefreshList();
}

int UpdateDocumentActions(TObjectListBaseWnd& window, TObjectBaseWnd* editor, QAction* clone, const QAction* last) {
  // Set first because the enabling below reads it; a null editor switches off both opening and
  // cloning.
  window.EditWnd = editor;
  // The qualified name runs the base's version directly. A virtual call would come back to a
  // window's override, which would recurse endlessly if that override calls this function.
  window.TObjectListBaseWnd::UpdateActions();
  // While the window is being built `clone` may not exist yet, so nothing below may run. The
  // answer -1 differs from 0, which means a finished window with no selected row.
  if (!last) return -1;
  const int selected = window.SelectResultFrame->GetSelectedCount();
  // This replaces the state the base gave the open action: two selected rows disable it even with
  // an editor.
  window.AOpen->setEnabled(selected == 1 && window.EditWnd != nullptr);
  clone->setEnabled(selected == 1 && window.EditWnd != nullptr);
  return selected;
}

void OpenSelectedInChosen(TObjectListBaseWnd& window, const std::function<void()>& choose) {
  // Checked before `choose` runs, so that no editor is chosen when there is nothing to open.
  if (window.SelectResultFrame->GetSelectedCount() == 0) return;
  choose();
  // `choose` passes its choice on through EditWnd, and a null there means that no window suits the
  // document.
  if (!window.EditWnd) return;
  // Qualified for the same reason as in UpdateDocumentActions: an override that leads here must
  // not be entered again.
  window.TObjectListBaseWnd::OpenSelectedObject();
}

void PopupListMenu(TObjectListBaseWnd& window, int& clicks, QPushButton* button, QMenu* menu) {
  // The count goes up on every press: the first opens the menu, the second shows only the hint,
  // the third and later ones open the menu again. The caller keeps the counter, so it must outlive
  // a single press.
  if (++clicks == 2) {
    ShowContextMenusHint();
    return;
  }
  window.PopupAtControl(button, menu);
}

QMenu* MakeDocumentsMenu(QMenu* popup, const char* name, const std::vector<QAction*>& quick, QAction* last) {
  auto* menu = MakeControl<QMenu>(popup, name);
  for (QAction* action : quick) menu->addAction(action);
  // When `quick` is empty the separator comes first, and QMenu, which collapses separators by
  // default, does not show it.
  menu->addSeparator();
  menu->addAction(last);
  return menu;
}

void TranslateListTexts(const TTextLookup& lookup, const char* section, const std::vector<QAction*>& actions,
                        std::initializer_list<QMenu*> menus, bool keepOnEmpty) {
  // An empty optional means that the design text stays. That happens when the lookup finds
  // nothing, and with `keepOnEmpty` also when it finds an empty text; without that flag an empty
  // text is applied and blanks the caption.
  const auto textOf = [&](const QObject& object) {
    std::optional<std::string> text = lookup(section, object.objectName().toStdString());
    if (text && keepOnEmpty && text->empty()) text.reset();
    return text;
  };
  for (QAction* action : actions)
    if (auto text = textOf(*action)) action->setText(QString::fromStdString(*text));
  // A menu's caption is its title, so menus need a loop of their own with setTitle.
  for (QMenu* menu : menus)
    if (auto text = textOf(*menu)) menu->setTitle(QString::fromStdString(*text));
}

void ClearListHooks(TObjectListBaseWnd& window) {
  // A window that sets a further hook on its frame or query needs it added here, or that hook
  // stays set after this call.
  TSelectResultFrame& frame = *window.SelectResultFrame;
  frame.OnRowsChanged = nullptr;
  frame.OnSumsEnabled = nullptr;
  frame.OnSumField = nullptr;
  frame.OnFormatCell = nullptr;
  frame.OnDrawCell = nullptr;
  window.Query->OnBeforeRun = nullptr;
  window.Query->OnAfterRun = nullptr;
}

void DrawNotesRow(TSelectResultFrame& frame, const TSelectField* field, const std::string& text, QPainter& painter,
                  const QRect& rect, QStyle::State state, const TNotesRowColumns& columns, TNoteOverdue overdue) {
  QTableView& list = *frame.List;
  const bool selected = state & QStyle::State_Selected;
  const QPalette& palette = list.palette();
  // The background is painted before the early return below, so a selected cell gets it even when
  // there is no text to draw. In a list without focus the selection is painted in the base colour.
  if (selected) painter.fillRect(rect, list.hasFocus() ? palette.highlight() : palette.base());
  // The caller passes no row number, so the row is found from the middle of the cell's rectangle.
  const QModelIndex index = list.indexAt(rect.center());
  if (!field || !index.isValid() || index.row() >= frame.GetVisibleRowCount()) return;
  const TSelectRecord& record = *frame.GetVisibleRecord(index.row());
  // Each of these fields may be missing from the select and is then null; the conditions below
  // test them before use.
  const TSelectField* stored = record.FieldBySymbol(columns.StoresPayments);
  const TSelectField* maturity = record.FieldBySymbol(PAYMENTTERMS_DATE);
  const TSelectField* remaining = record.FieldBySymbol(columns.Remaining);
  const bool storesPayments = stored && stored->AsBoolean();
  // The null checks stand before the call that dereferences the fields, so their order matters.
  // The floor cuts the time of day from the current date: 45000.75 becomes 45000, so a due date is
  // compared with whole days. A selected row is never overdue here, which keeps red off the
  // highlight.
  const bool overdueRow = !selected && Settings().HilightOverdue() && stored && maturity && remaining &&
                          overdue(storesPayments, StrToCurrDot(remaining->Value()), // untyped: a stored amount

                                  maturity->AsDate(), Settings().PaymentOverdue(), std::floor(KitNow()));
  QColor color = selected && list.hasFocus() ? palette.highlightedText().color() : QColor(0, 0, 128);
  if (overdueRow) color = Qt::red;
  painter.setPen(color);
  const uint32_t column = field->Symbol();
  // Without the stores-payments field there is no dash and the given text is drawn. With it, a
  // note that keeps no payments shows "-" in its paid, remaining and payment date columns,
  // whatever value they hold.
  const bool dash =
      stored && !storesPayments && (column == columns.Paid || column == columns.Remaining || column == PAYMENT_DATE);
  // The dash flag is passed on as `centred` too, which overrides the right alignment that an
  // amount column would get.
  DrawCellText(painter, rect, *field, dash ? QStringLiteral("-") : QString::fromStdString(text), dash);
}

void DrawCellText(QPainter& painter, const QRect& rect, const TSelectField& field, const QString& shown, bool centred) {
  Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;
  // Centring is tested first and wins over the column type; otherwise currency and floating point
  // columns go to the right, and all other types, integers included, to the left.
  if (centred)
    alignment = Qt::AlignCenter;
  else if (field.ColumnType() == ctCurrency || field.ColumnType() == ctDouble)
    alignment = Qt::AlignVCenter | Qt::AlignRight;
  // Three pixels are kept free at each side, so a cell 100 wide leaves 94 for the text. The text
  // is shortened to this same width; using the full cell there would let it be cut off at the
  // edge.
  const QRect inner = rect.adjusted(3, 0, -3, 0);
  painter.drawText(inner, static_cast<int>(alignment),
                   tvx::kit::ElidedToWidth(painter.fontMetrics(), shown, alignment, inner.width()));
}

void SetUpPickFrame(TSelectResultFrame& frame, uint32_t idColumn, std::span<const uint32_t> hidden,
                    const std::vector<double>& widths) {
  // The id column is still named although it is not shown, so the frame knows which column
  // identifies a row.
  frame.FIdColumn = idColumn;
  frame.FShowIdColumn = false;
  for (const uint32_t column : hidden) frame.FHiddenColumns.Include(column);
  frame.FLocalSort = true;
  SetListFontNavy(frame);
  // The number of columns follows from the widths, so the caller's list must have one entry for
  // each column to be set up. This comes before the widths are applied to those columns.
  frame.FillColumnData(2, static_cast<int>(widths.size()));
  frame.SetColumnWidths(widths);
}

QWidget* MakeCaptionedPickBar(TObjectListBaseWnd& window, QPushButton*& pick, QPushButton*& cancel) {
  auto* bar = new QWidget(&window);
  bar->setObjectName(QStringLiteral("Panel2"));
  // Both pointers are references to the caller's variables, filled here, so the caller can use the
  // buttons as soon as the bar is returned.
  pick = MakeControl<QPushButton>(bar, "BPick");
  cancel = MakeControl<QPushButton>(bar, "BCancel");
  QHBoxLayout* buttons = ButtonRow({}, {pick, cancel});
  buttons->setContentsMargins(0, 0, 0, 0);
  bar->setLayout(buttons);
  // A local copy is taken because `pick` refers to the caller's variable; the lambda below runs
  // much later and must hold the pointer itself.
  QPushButton* button = pick;
  QAction* action = window.APick;
  tvx::kit::OnClickRuns(button, action);
  // Every change of the action passes its enabled state on to the button. The button is the
  // connection's context, so Qt drops the connection when the button is destroyed.
  QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
  // The window is the context here, so the captured reference is not used after the window has
  // gone.
  QObject::connect(cancel, &QPushButton::clicked, &window, [&window] { window.SetModalResult(mrCancel); });
  window.SetCancelButton(cancel);
  return bar;
}

} // namespace tvx::lists
