// List and pick windows from tables: actions with design captions, the bars, the popup menu and
// the two layouts.
#include "ui/lists/base/list_form.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "ui/kit/base_form.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using namespace tvx::kit;

namespace tvx::lists {

namespace {

// Builds list and pick windows from table rows, and sets up and reads the pair of period filters a
// list has. The window must already hold its SelectResultFrame. The actions are made first,
// because the bars and the popup menu take them from the window's members; MakeListBar then makes
// the search frame that LayOutListWindow passes to the side panel, so the layout comes last.
// Nothing is kept here between calls: the results live in the window's members and under Qt
// parents. Where a period function must choose between the two filters, XDI().Mode decides.
QWidget* MakeBarPanel(TObjectListBaseWnd& window) {
  auto* bar = new QWidget(&window);
  bar->setObjectName(QStringLiteral("Panel2"));
  return bar;
}

// The row's action is read from the window's member now, as the bar is made, so it must exist by
// then and must not be replaced later.
QWidget* MakeBarButton(TObjectListBaseWnd& window, QWidget* bar, const TListControlRow& row) {
  QWidget* button = row.Make(window, bar);
  SetDesign(&window, button, row.Name, row.Name);
  // Null for a control of another class: it still gets its name and design, but Triggers and
  // Closes have no effect on it.
  auto* push = qobject_cast<QPushButton*>(button);
  if (push && row.Triggers) OnClickRuns(push, window.*row.Triggers);
  if (push && row.Closes) OnClick(push, TCommandKind::Acts, [&window] { window.close(); });
  return button;
}

} // namespace

void SetListFontNavy(TSelectResultFrame& frame) {
  // Changes a copy of the list's palette, so its other colour roles stay; without a colour group,
  // setColor covers the active, inactive and disabled states alike.
  QPalette palette = frame.List->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  frame.List->setPalette(palette);
}

// The two column lists are added to the frame's sets, so columns included earlier stay in them.
void SetUpNotesFrame(TSelectResultFrame& frame, uint32_t idColumn, const std::vector<uint32_t>& hidden,
                     const std::vector<uint32_t>& withoutHeaderFilter) {
  frame.FIdColumn = idColumn;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  for (const uint32_t column : hidden) frame.FHiddenColumns.Include(column);
  for (const uint32_t column : withoutHeaderFilter) frame.FNoHeaderFilter.Include(column);
  SetListFontNavy(frame);
}

// Changes the record's field itself as the cell is formatted. A second pass over the same cell
// finds the value already empty and ends in the same result.
void ShowEmptyDueDateAsNotApplicable(const TSelectResult& result, uint32_t row, uint32_t column, bool& format) {
  TSelectRecord* record = result.RecordAt(row);
  TSelectField* field = record ? record->FieldAt(column) : nullptr;
  // The null check stands first, as a row without a record or field ends here. The column is
  // matched by its symbol, not by its number.
  if (!field || result.ColumnSymbol(column) != PAYMENTTERMS_DATE) return;
  const std::string_view date = field->Value();
  // Three spellings count as no date: "", "0000-00-00" and "1899-12-30". A value such as
  // "2024-05-10" returns here with the field and `format` untouched.
  if (!date.empty() && date != "0000-00-00" && date != "1899-12-30") return;
  field->SetValue({});
  field->SetDisplay(GTL_LngStr("PAYMENTS", "NotApplicable"));
  format = false;
}

// The reports come after the given rows, so a row naming one of the five report members is
// replaced in turn by the standard report. Call it before the bars and menus are made, since they
// would hold on to an action deleted here.
void MakeListActions(TObjectListBaseWnd& window, std::initializer_list<TListActionRow> rows) {
  using W = TObjectListBaseWnd;
  static constexpr TListActionRow kReports[] = {
      {&W::APrint, "APrint"}, {&W::AHtml, "AHtml"}, {&W::ACsv, "ACsv"}, {&W::AXls, "AXls"}, {&W::APdf, "APdf"}};
  // A window's own action takes the place of the standard one made before it, which goes: kept, it
  // would still hold its key (Del, Ctrl+A) in the window beside the new one, and the key would
  // reach neither.
  const auto make = [&window](const TListActionRow& row) {
    // The new action is made and stored before the old one is deleted, so the member does not
    // point at a deleted action. On the first call the old one is null, which delete accepts; the
    // member must therefore start as null.
    delete std::exchange(window.*row.Member, MakeListActionOf(window, row.Name));
  };
  for (const TListActionRow& row : rows) make(row);
  for (const TListActionRow& row : kReports) make(row);
  // Comes after the last replacement: a handler bound to an action that is then deleted would be
  // lost with it.
  window.SetupActions();
}

// Only answers the action; storing it in a member of the window is left to the caller.
QAction* MakeListActionOf(TObjectListBaseWnd& window, const char* name) {
  return MakeListAction(window.ActionList, name);
}

// The handler is moved into the connection and runs inside RunShowingError, because an exception
// must not leave a handler that Qt calls.
QAction* MakeListActionOf(TObjectListBaseWnd& window, const char* name, tvx::kit::TCommandKind kind,
                          std::function<void()> run) {
  QAction* action = MakeListActionOf(window, name);
  OnClick(action, kind, [run = std::move(run)] { RunShowingError(run); });
  return action;
}

// Besides answering the bar it sets window.SearchFrame and attaches the search to the list. The
// buttons of both sides are made first and laid out later, as the search goes between them.
QWidget* MakeListBar(TObjectListBaseWnd& window, std::initializer_list<TListControlRow> left,
                     std::initializer_list<TListControlRow> right) {
  QWidget* bar = MakeBarPanel(window);
  std::vector<QWidget*> leftButtons, rightButtons;
  for (const TListControlRow& row : left) leftButtons.push_back(MakeBarButton(window, bar, row));
  for (const TListControlRow& row : right) rightButtons.push_back(MakeBarButton(window, bar, row));
  auto* search = new TListSearchFrame(bar);
  search->setObjectName(QStringLiteral("SearchPanel"));
  window.SearchFrame = search;
  window.SelectResultFrame->AttachSearch(search, /*autoColumns=*/true);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* button : leftButtons) layout->addWidget(button);
  // The one stretched item: the search takes the spare width and thereby pushes the right buttons
  // to the edge.
  layout->addWidget(search, 1);
  for (QWidget* button : rightButtons) layout->addWidget(button);
  return bar;
}

// The report actions are read from the window here, so MakeListActions must have run. As null
// stands for a separator, an action member not yet made would show as a line rather than fail.
QMenu* MakeListPopupMenu(TObjectListBaseWnd& window, std::initializer_list<QAction*> first) {
  auto* menu = MakeControl<QMenu>(&window, "PopupMenu");
  for (QAction* action : first) {
    if (action)
      menu->addAction(action);
    else
      menu->addSeparator();
  }
  // Harmless when `first` is empty or ends in a separator: by default QMenu hides a leading
  // separator and merges neighbouring ones.
  menu->addSeparator();
  menu->addAction(window.APrint);
  auto* saveAs = MakeControl<QMenu>(menu, "popSaveReportAs");
  saveAs->addActions({window.APdf, window.AHtml, window.AXls, window.ACsv});
  menu->addMenu(saveAs);
  return menu;
}

// Meant for one call per window, as a second would add another connection and open the menu again
// at each request.
void AttachPopupMenu(TObjectListBaseWnd& window, QMenu* menu) {
  new TPaintMenu(menu, menu);
  TSelectResultFrame& frame = *window.SelectResultFrame;
  // Without this policy Qt does not emit customContextMenuRequested.
  frame.setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal gives the point in the frame's coordinates while popup() takes screen ones. The
  // window as context ends the connection when it goes.
  QObject::connect(&frame, &QWidget::customContextMenuRequested, &window,
                   [&frame, menu](const QPoint& at) { menu->popup(frame.mapToGlobal(at)); });
}

void LayOutListWindow(TObjectListBaseWnd& window, QWidget* filters, QWidget* bar, QSize clientSize, QWidget* beside) {
  auto* side = new TObjListSidePanelFrame(&window);
  side->setObjectName(QStringLiteral("SidePanelFrame"));
  // Copied at this moment, so MakeListBar must have set the window's search frame before the
  // layout.
  side->SearchFrame = window.SearchFrame;
  side->FilterPanel = filters;
  side->ResultFrame = window.SelectResultFrame;
  window.SidePanel = side;

  auto* areas = new QVBoxLayout;
  areas->setContentsMargins(0, 0, 0, 0);
  if (filters) areas->addWidget(filters);
  areas->addWidget(window.SelectResultFrame, 1);
  areas->addWidget(bar);
  // Given the window as parent, it becomes the window's layout, so the window must not have one
  // yet. `areas` gets its owner from addLayout below.
  auto* body = new QHBoxLayout(&window);
  body->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  body->addWidget(side);
  if (beside) body->addWidget(beside);
  // The areas alone stretch: when the window widens, the list gains the width and the side panels
  // do not.
  body->addLayout(areas, 1);
  window.SetClientSize(clientSize.width(), clientSize.height());
}

// Both rows must make a QPushButton, as the casts are unchecked. The pick action is connected
// here, so the pick row needs no Triggers of its own; naming the action there would connect it
// twice.
QWidget* MakePickBar(TObjectListBaseWnd& window, TListControlRow pick, TListControlRow cancel, bool followPick) {
  QWidget* bar = MakeBarPanel(window);
  auto* pickButton = static_cast<QPushButton*>(MakeBarButton(window, bar, pick));
  auto* cancelButton = static_cast<QPushButton*>(MakeBarButton(window, bar, cancel));
  window.SetButtonModalResult(cancelButton, mrCancel);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  layout->addWidget(pickButton);
  layout->addWidget(cancelButton);
  OnClickRuns(pickButton, window.APick);
  QAction* action = window.APick;
  // QAction::changed comes for a new text or icon too, and the handler just copies the enabled
  // state again. This connection acts from the next change on, not at once.
  if (followPick)
    QObject::connect(action, &QAction::changed, pickButton,
                     [pickButton, action] { pickButton->setEnabled(action->isEnabled()); });
  window.SetCancelButton(cancelButton);
  return bar;
}

// The list alone stretches, so added height goes to its rows. As in the list window, no layout may
// be set before.
void LayOutPickWindow(TObjectListBaseWnd& window, QWidget* search, QWidget* bar, QSize clientSize) {
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(search);
  layout->addWidget(window.SelectResultFrame, 1);
  layout->addWidget(bar);
  window.SetClientSize(clientSize.width(), clientSize.height());
}

} // namespace tvx::lists

// A setting of 2 gives quarters and 1 gives months; with another value the filter keeps its period
// type, and the rest still runs.
void tvx::lists::ShowTaxationPeriods(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced) {
  if (Settings().TaxationPeriod() == 2)
    filter.SetPeriodType(TPeriodType::Quarters);
  else if (Settings().TaxationPeriod() == 1)
    filter.SetPeriodType(TPeriodType::Months);
  filter.FFromColumn = false;
  advanced.FFromColumn = false;
  // Follows the type and FFromColumn, so the periods are rebuilt with both in force, and the
  // current one is then chosen from the new set.
  filter.RefreshPeriods();
  filter.SelectCurrentPeriod();
}

// Any setting but 2 answers the current month, even one for which ShowTaxationPeriods leaves the
// type alone. The result fits the `kind` of OpenOnTodaysPeriod.
uint8_t tvx::lists::TaxationPeriodKind() {
  return Settings().TaxationPeriod() == 2 ? static_cast<uint8_t>(pkCurrentQuarter)
                                          : static_cast<uint8_t>(pkCurrentMonth);
}

// `kind` counts in the MDI view alone; otherwise the filter's own period type decides what is
// current. The handlers are put back at the end, so one assigned during the call would be
// overwritten.
void tvx::lists::OpenOnTodaysPeriod(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced, uint8_t kind) {
  // Quiet for the time: the list runs its query after it.
  TListFilterPanel::TChangeEvent change = std::move(filter.FOnChange);
  TListFilterPanel::TChangeEvent typeChange = std::move(filter.FOnPeriodTypeChange);
  TListFilterPanel::TChangeEvent treeChange = std::move(advanced.FOnChange);
  // Moving from a handler does not guarantee that it is left empty, so each is cleared explicitly.
  filter.FOnChange = filter.FOnPeriodTypeChange = advanced.FOnChange = nullptr;
  if (XDI().Mode == xmMDI) {
    // The tree is emptied and filled before the choice, which needs the period's entry to be
    // there.
    advanced.ClearTree();
    advanced.RefreshPeriods();
    advanced.SelectPeriodKind(kind);
  } else {
    filter.SetActive(true);
    filter.SelectCurrentPeriod();
  }
  filter.FOnChange = std::move(change);
  filter.FOnPeriodTypeChange = std::move(typeChange);
  advanced.FOnChange = std::move(treeChange);
}

// In the MDI view pkPastQuarter gives 2, pkMonth gives 1 and a kind outside the six cases gives 0.
// Elsewhere 0 cannot occur: a type other than quarters counts as months.
int tvx::lists::ChosenTaxationPeriod(const TListPeriodFilterWnd& filter, const TPanelPeriodFilterWnd& advanced) {
  if (XDI().Mode != xmMDI) return filter.FPeriodType == TPeriodType::Quarters ? 2 : 1;
  switch (advanced.GetSelectedPeriodKind()) {
  case pkMonth:
  case pkCurrentMonth:
  case pkPastMonth: return 1;
  case pkQuarter:
  case pkCurrentQuarter:
  case pkPastQuarter: return 2;
  default: return 0;
  }
}

// Stores the range in both filters whatever the mode, and refreshes neither.
void tvx::lists::SetPeriodRange(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced, TDateTime first,
                                TDateTime last) {
  filter.FRangeFrom = advanced.FRangeFrom = first;
  filter.FRangeTo = advanced.FRangeTo = last;
}

// Each handler keeps its own copy of `changed`, so the function passed in may go, but what it
// captures must outlive the filters. Both filters are bound in either mode; the mode decides only
// the panel's visibility. Calling again replaces the handlers and does not add to them.
void tvx::lists::BindPeriodFilters(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced,
                                   QWidget& advancedPanel, const std::function<void()>& changed) {
  advancedPanel.setVisible(XDI().Mode == xmMDI);
  filter.FOnChange = [changed](TListFilterPanel&) { changed(); };
  filter.FOnPeriodTypeChange = [changed](TListFilterPanel&) { changed(); };
  advanced.FOnChange = [changed](TListFilterPanel&) { changed(); };
}

// `filter` is taken from the frame, which the panel owns, so the pointer must not be used once the
// panel is gone.
QWidget* tvx::lists::MakeAdvancedPeriodPanel(QWidget* parent, TPanelPeriodFilterWnd*& filter) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("AdvancedFiltersPanel"));
  auto* frame = new TPanelPeriodFilterFrame(panel);
  frame->setObjectName(QStringLiteral("AdvancedPeriodFilter"));
  filter = frame->GetFilterWnd();
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MakeControl<QLabel>(panel, "LIssueDate"));
  layout->addWidget(frame, 1);
  return panel;
}

QWidget* tvx::lists::NamedFilterPanel(QWidget* parent, const char* name, QWidget* content, QWidget* label) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  if (label) layout->addWidget(label);
  // Done explicitly for the content; the label gets the same parent from addWidget, which moves a
  // widget under the layout's own.
  content->setParent(panel);
  layout->addWidget(content, 1);
  return panel;
}
