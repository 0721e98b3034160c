// The customers list.
#include "features/customers/windows/customers_list_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/customer_columns.h"
#include "features/customers/rules/customers_list_logic.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/multifilter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::lists;
using tvx::customers::TNewDocumentAction;

// Shows the saved customers with filters, a caption that counts rows, and a menu that issues
// documents for the selected customer. The constructor builds the filters, the button bar and the
// menus, then links them by callbacks. Each query first takes the column view from the settings,
// and changed rows update the caption. The selection decides which actions are enabled, and the
// window mode decides which filter panels are seen.
TCustomersListWnd* CustomersListWnd = nullptr;
int TCustomersListWnd::FMenuClicks = 0;

namespace {

// A filter panel in its own named panel (the panel is what the window shows and hides).
template <class Frame>
QWidget* MakeFilterPanel(QWidget* parent, const char* panelName, const char* frameName, Frame*& frame) {
  // Hands back two objects: the panel as the result and the frame through the reference. Qt's
  // parent links own both, so the caller deletes neither.
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(panelName));
  frame = new Frame(panel);
  frame->setObjectName(QString::fromLatin1(frameName));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  return panel;
}

} // namespace

TCustomersListWnd::TCustomersListWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  using W = TCustomersListWnd;
  SetFormDesign(this, "CustomersListWnd");
  MakeListActions(*this,
                  {{&W::AOpen, "AOpen"}, {&W::AAdd, "AAdd"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TCustomerWnd");
  ObjectType = otCustomer;
  Query->SetObjectType(kCustomersListSelect);

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = CUSTOMER_ID;
  frame.FShowIdColumn = false;
  TColumnSet shown;
  for (uint32_t column : tvx::customers::CustomersListShownColumns()) shown.Include(column);
  frame.SetVisibleColumns(shown);
  // Leaves the address without a filter in its column header; its filter is the panel above the
  // list, which stays in both window modes.
  frame.FNoHeaderFilter.Include(CUSTOMER_ADDRESS);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  SetListFontNavy(frame);
  // Has to run before the lines below that use its results: BView gets its click handler and
  // FiltersPanel goes into the window's layout.
  MakeFilters();

  QWidget* bar = MakeListBar(*this, {{Into<&W::BAdd>, "BAdd", &W::AAdd}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  SearchPanel = SearchFrame;
  Panel2 = bar;
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });
  OnClick(BView, TCommandKind::Acts, [this] { BViewClick(); });

  PopupMenu = MakeListPopupMenu(*this, {AOpen, AAdd, ADelete, ASelectAll});
  popIssue = MakeControl<QMenu>(PopupMenu, "popIssue");
  for (const TNewDocumentAction& a : tvx::customers::NewDocumentActions()) {
    QAction* action = MakeListAction(ActionList, a.Name);
    // The handler keeps a reference to the table's entry, so NewDocumentActions() has to return a
    // table that outlives the window; a temporary one would leave the reference dangling.
    OnClick(action, TCommandKind::Acts, [this, &a] { NewDocumentForCustomer(a); });
    popIssue->addAction(action);
    NewDocumentActions.push_back(action);
  }
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popIssue);
  AttachPopupMenu(*this, PopupMenu);

  // Filtering changes the visible count without a new query, so the caption follows the frame's
  // rows and not RunQuery.
  frame.OnRowsChanged = [this] { UpdateCaption(); };
  LayOutListWindow(*this, FiltersPanel, bar, {760, 480});
  // Gives the columns their widths before the first query; RunQuery applies the view again, as the
  // setting may have changed by then.
  ApplyView();
}

// The filters above the list: name, address and NIP, and the view button.
void TCustomersListWnd::MakeFilters() {
  FiltersPanel = new QWidget(this);
  FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  TListMultifilterFrame* nameFrame = nullptr;
  TListFilterFrame* addressFrame = nullptr;
  TListMultifilterFrame* nipFrame = nullptr;
  NameFilterPanel = MakeFilterPanel(FiltersPanel, "NameFilterPanel", "NameFilter", nameFrame);
  AddressFilterPanel = MakeFilterPanel(FiltersPanel, "AddressFilterPanel", "AddressFilter", addressFrame);
  NipFilterPanel = MakeFilterPanel(FiltersPanel, "NipFilterPanel", "NipFilter", nipFrame);
  NameFilter = nameFrame->GetFilterWnd();
  AddressFilter = addressFrame->GetFilterWnd();
  NipFilter = nipFrame->GetFilterWnd();
  BView = MakeControl<QPushButton>(FiltersPanel, "BView");
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  for (QWidget* panel : {NameFilterPanel, AddressFilterPanel, NipFilterPanel}) filters->addWidget(panel, 1);
  filters->addWidget(BView, 0, Qt::AlignBottom);
  // The mode is read once here, so the attached filters stay those of the mode in which the window
  // was built.
  const std::vector<uint32_t> filtered = tvx::customers::CustomersListFilterColumns(XDI().Mode);
  const auto panelOf = [this](uint32_t column) -> TListFilterPanel* {
    if (column == CUSTOMER_NAME) return NameFilter;
    if (column == CUSTOMER_NIP) return NipFilter;
    // Every column other than the name and the NIP lands here, so a further filter column needs
    // its own branch or it would share the address box.
    return AddressFilter;
  };
  for (uint32_t column : filtered) SelectResultFrame->AttachFilter(column, fkText, panelOf(column), 0);
  // The advanced view filters the name and the tax id in the columns' headers.
  if (XDI().Mode == xmMDI)
    for (QWidget* panel : {NameFilterPanel, NipFilterPanel}) panel->hide();
  AddressFilter->SetFreeTextMode(true);
  FilterPanel = FiltersPanel;
}

// Puts the active language's texts on the new-document actions, looked up by object name. An
// action without an entry keeps the text it has.
void TCustomersListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  for (QAction* action : NewDocumentActions)
    if (auto text = lookup("CONTEXTINVOICES", action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  // The filter panels' descriptions are the columns' captions, which a refill puts back.
  if (Query->FResult.ColumnCount() > 0) RefillList();
  // Needed apart from the refill, which is skipped while no query has brought any columns.
  UpdateCaption();
}

void TCustomersListWnd::UpdateCaption() {
  SetWindowCaption(QString::fromStdString(tvx::customers::CustomersListCaption(
      static_cast<int>(Query->FResult.RecordCount()), SelectResultFrame->GetVisibleRowCount())));
}

void TCustomersListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  // Relies on the null initializer of popIssue in the header. The constructor sets AOpen and the
  // filter panels before popIssue, so once it is set the pointers used below are set too.
  if (!popIssue) return; // still being built
  // A document is issued for one customer, so both no row and two rows turn off opening and all
  // the new-document actions.
  const bool one = SelectResultFrame->GetSelectedCount() == 1;
  AOpen->setEnabled(one);
  popIssue->setEnabled(one);
  for (QAction* action : NewDocumentActions) action->setEnabled(one);
  const bool modal = XDI().Mode == xmModal;
  NameFilterPanel->setVisible(modal);
  NipFilterPanel->setVisible(modal);
}

// The view goes first because it sets the parameter the base query is run with. Reading the
// setting each time also picks up a view that was changed from the picker.
void TCustomersListWnd::RunQuery() {
  ApplyView();
  TObjectListBaseWnd::RunQuery();
}

void TCustomersListWnd::ApplyView() { ApplyCustomersView(*Query, *SelectResultFrame); }

void TCustomersListWnd::NewDocumentForCustomer(const TNewDocumentAction& action) {
  // Repeats the test of UpdateActions for callers that do not come through an enabled action;
  // reading id 0 below needs a selected row.
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const uint32_t id = SelectResultFrame->GetSelectedId(0);
  tvx::customers::IssueNewDocument(action, id, this);
}

void TCustomersListWnd::BMenuClick() {
  // Counts before comparing, so the second press shows the hint and opens no menu. The counter is
  // static, so reopening the window does not start it over.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

void TCustomersListWnd::BViewClick() {
  // False covers Cancel as well as OK on the unchanged view, so neither costs a new query.
  if (!RunCustomersViewDialog(BView)) return;
  TWaitCursor wait;
  ApplyView();
  RefreshList();
}

// Passes the address of the global pointer, so that the window manager can fill it when it first
// opens the list.
void ShowCustomersList() { XDI().ShowForm(&CustomersListWnd, 0); }
