// The products list.
#include "features/products/windows/products_list_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/product_columns.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/windows/products_pick_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/check_cell.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace tvx::kit;
using namespace tvx::lists;
using tvx::products::TProductDocumentAction;

// Shows the saved products under three tabs and makes documents from the selected ones. A user's
// tab change runs the query: before the run the tab's index chooses parameters and columns, and
// after it the rows get their display texts. The window's own tab changes go through SelectTab,
// which raises a flag so that they run nothing and leave the run to the caller. Deleting and
// issuing collect the selected ids, call the product rules and show a failure as an error.
// ShowProductsList is the way in; it hands a window not yet built its first tab through gFirstTab.
TProductsListWnd* ProductsListWnd = nullptr;
int TProductsListWnd::FMenuClicks = 0;

namespace {

constexpr const char* kProductsListSection = "PRODUCTSLISTWND";
// In the order of the tabs: a key's position is the tab's index, from which the query is chosen.
// Reordering the keys alone would put the texts over the wrong rows.
constexpr const char* kTabKeys[] = {"RBAllProducts", "RBStockManagedProducts", "RBNonStockManagedProducts"};
// The tab the next list made by the window manager starts on (then the first again).
int gFirstTab = 0;

// Draws the fiscal column's check, checked for a fiscal product and half-checked otherwise.
void DrawFiscalCheck(TSelectResultFrame& frame, const TSelectField* field, QPainter& painter, const QRect& rect,
                     QStyle::State state, bool& defaultDrawing) {
  if (!field || field->Symbol() != PRODUCT_FISCAL) {
    defaultDrawing = true;
    return;
  }
  // The check is drawn over the highlight, so the background has to be filled first.
  if (state & QStyle::State_Selected) painter.fillRect(rect, frame.List->palette().highlight());
  tvx::lists::DrawCenteredCheckBox(painter, rect, field->AsBoolean() ? 1 : -1);
}

} // namespace

// The order of the steps matters. The actions come first because the bar and the popup menu take
// them, the popup exists before the issue submenu that hangs on it, and the first tab is chosen
// last.
TProductsListWnd::TProductsListWnd(QWidget* owner) : TObjectListBaseWnd(owner), FPrompter(&DefaultPrompter()) {
  using W = TProductsListWnd;
  SetFormDesign(this, "ProductsListWnd");
  MakeListActions(*this,
                  {{&W::AOpen, "AOpen"}, {&W::AAdd, "AAdd"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ASelectAll->setShortcut(QKeySequence::SelectAll);
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TProductWnd");
  ObjectType = otProduct;
  Query->SetObjectType(sqProducts);
  Query->OnBeforeRun = [this](TSelectQuery&) { BeforeRunQuery(); };
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };

  TSelectResultFrame& frame = *SelectResultFrame;
  // Rows are found and selected by the product's id, so the column stays in the result although it
  // is not shown.
  frame.FIdColumn = PRODUCT_ID;
  frame.FShowIdColumn = false;
  for (uint32_t column : {uint32_t{PRODUCT_NET_PRICE}, uint32_t{PRODUCT_GROSS_PRICE}, uint32_t{PRODUCT_STOCK_QUANTITY}})
    frame.FNoHeaderFilter.Include(column);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  SetListFontNavy(frame);
  frame.SetDrawCellEvent([](TSelectResultFrame& f, const TSelectField* field, const std::string&, QPainter& painter,
                            const QRect& rect, QStyle::State state,
                            bool& defaultDrawing) { DrawFiscalCheck(f, field, painter, rect, state, defaultDrawing); });

  FiltersPanel = new QWidget(this);
  FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  TabControl = MakeControl<QTabBar>(FiltersPanel, "TabControl");
  for (const char* key : kTabKeys) TabControl->addTab(DesignText(kProductsListSection, key));
  TabControl->setExpanding(true);
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(TabControl, 1);
  FilterPanel = FiltersPanel;
  // Connected only after the tabs are added: QTabBar makes the first added tab current and signals
  // it, which would otherwise run the query on a half-built window.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int) { RBAllProductsClick(); });

  QWidget* bar = MakeListBar(*this, {{Into<&W::BAdd>, "BAdd", &W::AAdd}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  SearchPanel = SearchFrame;
  Panel2 = bar;
  // The bar gives this button no action, unlike BAdd, so its click is connected here.
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });
  SetCancelButton(BClose);

  PopupMenu = MakeListPopupMenu(*this, {AOpen, AAdd, ADelete, ASelectAll});
  PopupMenu->addSeparator();
  // Needs PopupMenu as the parent of the submenu. Until this call popIssue is null, which is how
  // UpdateActions knows to stop early.
  MakeIssueMenu();
  PopupMenu->addMenu(popIssue);
  AttachPopupMenu(*this, PopupMenu);

  SelectResultFrame->OnRowsChanged = [this] { UpdateCaption(); };
  LayOutListWindow(*this, FiltersPanel, bar, {760, 480});
  // The exchange takes the tab and puts 0 back, so a later window made without a request starts on
  // the first tab. SelectTab keeps the change from running the query before the window is ready.
  SelectTab(std::exchange(gFirstTab, 0));
}

// The submenu issuing a document of the selected products, its groups separated: sale
// documents, the fiscal receipt, other invoices, goods notes.
void TProductsListWnd::MakeIssueMenu() {
  popIssue = MakeControl<QMenu>(PopupMenu, "popIssue");
  for (const TProductDocumentAction& a : tvx::products::ProductDocumentActions()) {
    QAction* action = MakeListAction(ActionList, a.Name);
    // The fiscal receipt has its own handler because each selected row must be checked first; the
    // other kinds share one.
    if (a.Kind == Qmdataspace::dkFiscalReceipt) {
      OnClick(action, TCommandKind::Acts, [this] { ANewFiscalReceiptExecute(); });
    } else {
      // Copied because the handler runs long after the loop, when the entry it came from may be
      // gone.
      const Qmdataspace::TDocumentKind kind = a.Kind;
      OnClick(action, TCommandKind::Outputs, [this, kind] { NewDocumentFromSelected(kind); });
    }
    // Each entry adds one action, so position i here is entry i of ProductDocumentActions().
    // UpdateActions finds an action's kind by that position.
    DocumentActions.push_back(action);
  }
  // A separator follows the 5th, 6th and 8th action, which makes groups of five, one and two with
  // the rest after them. The numbers depend on the order of ProductDocumentActions(), so an entry
  // added there may shift them.
  const int groupEnds[] = {5, 6, 8};
  int index = 0;
  for (QAction* action : DocumentActions) {
    popIssue->addAction(action);
    ++index;
    if (std::find(std::begin(groupEnds), std::end(groupEnds), index) != std::end(groupEnds)) popIssue->addSeparator();
  }
}

void TProductsListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  // The lookup gives nothing for a key it does not have, and the control then keeps the text it
  // had.
  const TTextLookup lookup = ActiveLanguageLookup();
  for (QAction* action : DocumentActions)
    if (auto text = lookup("CONTEXTINVOICES", action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  for (int tab = 0; tab < TabControl->count(); ++tab)
    if (auto text = lookup(kProductsListSection, kTabKeys[tab]))
      TabControl->setTabText(tab, QString::fromStdString(*text));
  UpdateCaption();
}

void TProductsListWnd::ApplyXDIMode() {
  TObjectListBaseWnd::ApplyXDIMode();
  // Comes after the base class, so the tabs are visible whatever the mode did to the panel.
  FiltersPanel->show();
}

void TProductsListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  if (!popIssue) return; // still being built
  const int selected = SelectResultFrame->GetSelectedCount();
  AOpen->setEnabled(selected == 1);
  popIssue->setEnabled(selected >= 1);
  // A kind without a window has nothing to show its new document in.
  const tvx::kit::TAppServices& program = tvx::kit::AppServices();
  const auto actions = tvx::products::ProductDocumentActions();
  // Bounded by the actions made so far, so a call that comes while MakeIssueMenu is still adding
  // them stays in range.
  for (std::size_t i = 0; i < DocumentActions.size(); ++i)
    DocumentActions[i]->setEnabled(selected >= 1 && program.HasDocumentWindow(actions[i].Kind));
}

void TProductsListWnd::UpdateCaption() {
  SetWindowCaption(QString::fromStdString(tvx::products::ProductsListCaption(
      static_cast<int>(Query->FResult.RecordCount()), SelectResultFrame->GetVisibleRowCount())));
}

void TProductsListWnd::BeforeRunQuery() {
  // The tab is read at each run and not kept, so a run takes the current tab whoever started it.
  ApplyProductsQuery(tvx::products::ProductsListQuery(TabControl->currentIndex()), *Query, *SelectResultFrame);
}

void TProductsListWnd::AfterRunQuery() { tvx::products::FormatProductRows(Query->FResult); }

// Moves the tab without a run: setCurrentIndex signals the change at once, and the handler sees
// the flag and returns. The flag is lowered on both ways out, because if it stayed up the user's
// own tab clicks would do nothing.
void TProductsListWnd::SelectTab(int tab) {
  FTabChanging = true;
  try {
    TabControl->setCurrentIndex(tab);
  } catch (...) {
    FTabChanging = false;
    throw;
  }
  FTabChanging = false;
}

void TProductsListWnd::ShowAllProducts() { SelectTab(0); }
void TProductsListWnd::ShowStockManagedProducts() { SelectTab(1); }
void TProductsListWnd::ShowNonStockManagedProducts() { SelectTab(2); }

void TProductsListWnd::RBAllProductsClick() {
  if (FTabChanging) return;
  TWaitCursor wait;
  RefreshList();
}

void TProductsListWnd::BMenuClick() {
  // The count is shared by all products lists. The second press shows the hint in place of the
  // menu; the first, the third and later ones open the menu.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// Keeps the order in which the frame numbers its selected rows, which is also the order of a new
// document's lines. Empty when nothing is selected.
std::vector<uint32_t> TProductsListWnd::SelectedIds() const {
  std::vector<uint32_t> ids;
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) ids.push_back(SelectResultFrame->GetSelectedId(i));
  return ids;
}

void TProductsListWnd::DeleteSelectedObjects() {
  // The server is asked: a row read before stock management was turned on says nothing.
  uint32_t stockManaged = 0;
  // False means the question failed and the error has been shown. Whether a product has stock is
  // then unknown, so nothing is deleted.
  if (!RunShowingError(
          [this, &stockManaged] { stockManaged = tvx::products::FirstStockManagedProduct(SelectedIds()); }))
    return;
  // Zero means that none of the products is stock-managed. A single one that is refuses the whole
  // selection, not just its own row.
  if (stockManaged != 0) {
    FPrompter->Error(kProductsListSection, "ErrorCantDeleteStockManaged");
    return;
  }
  RunShowingError([this] { TObjectListBaseWnd::DeleteSelectedObjects(); });
}

uint32_t TProductsListWnd::NewDocumentOfSelected(Qmdataspace::TDocumentKind kind) {
  // Stays 0 when the call below throws, so a failure reads the same as no stored document.
  uint32_t stored = 0;
  // A product deleted since the rows were read fails to load: no document is made.
  RunShowingError(
      [this, kind, &stored] { stored = tvx::products::NewDocumentFromProducts(kind, SelectedIds(), this); });
  return stored;
}

void TProductsListWnd::NewDocumentFromSelected(Qmdataspace::TDocumentKind kind) {
  if (SelectResultFrame->GetSelectedCount() == 0) return;
  // This list and those open beside it follow what the save changed once the command is over.
  NewDocumentOfSelected(kind);
}

void TProductsListWnd::ANewFiscalReceiptExecute() {
  // A negative index means the result has no fiscal column. No row could then be judged, so the
  // command does nothing.
  if (SelectResultFrame->GetSelectedCount() == 0 || Query->FResult.IndexOfColumn(PRODUCT_FISCAL) < 0) return;
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) {
    const TSelectField* fiscal = SelectResultFrame->GetSelectedRecord(i)->FieldBySymbol(PRODUCT_FISCAL);
    // A missing field counts as not fiscal. The first such row stops the whole receipt, and the
    // rows are judged as last read, without asking the server.
    if (!fiscal || !fiscal->AsBoolean()) {
      FPrompter->Error(kProductsListSection, "ErrorNonFiscalProductsSelected");
      return;
    }
  }
  NewDocumentOfSelected(Qmdataspace::dkFiscalReceipt);
}

void ShowProductsList(int range) {
  // Ranges count from 1 and tabs from 0, so range 2 gives tab 1. A range outside 1 to 3, such as
  // 7, gives tab 0.
  const int tab = range >= 1 && range <= 3 ? range - 1 : 0;
  if (!ProductsListWnd) {
    // There is no window to move yet; its constructor takes the tab from here when ShowForm makes
    // it.
    gFirstTab = tab;
  } else if (XDI().Mode == xmModal) {
    using TShow = void (TProductsListWnd::*)();
    // Indexed by the tab, which the line above has kept within 0 to 2. The methods are virtual, so
    // a call through these pointers still reaches an override.
    constexpr TShow kShow[] = {&TProductsListWnd::ShowAllProducts, &TProductsListWnd::ShowStockManagedProducts,
                               &TProductsListWnd::ShowNonStockManagedProducts};
    (ProductsListWnd->*kShow[tab])();
  }
  XDI().ShowForm(&ProductsListWnd, range);
}
