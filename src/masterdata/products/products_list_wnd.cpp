// The products list.
#include "masterdata/products/products_list_wnd.h"

#include "base/wait_cursor.h"
#include "data/document_kinds.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/check_cell.h"
#include "gui/lists/core/result_frame.h"
#include "gui/lists/core/side_panel_frame.h"
#include "gui/lists/core/xdi.h"
#include "gui/lists/filters/list_search_frame.h"
#include "masterdata/customers/customers_pick_wnd.h"
#include "masterdata/products/products_list_logic.h"
#include "masterdata/products/products_pick_wnd.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/select_query.h"
#include "queries/product_columns.h"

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
using tvx::products::TProductDocumentAction;

// Builds the products list window and carries out its commands: filtering by tab, deleting, and
// making documents from the selected rows. A tab change refreshes the list; when the query runs,
// BeforeRunQuery takes its conditions from the current tab and AfterRunQuery formats the rows,
// while the frame's row event updates the caption. Commands read the selection from the result
// frame at the moment they run. ShowProductsList is the entry point and chooses the starting tab,
// either through gFirstTab for a window still to be made or directly on the existing one.
TProductsListWnd* ProductsListWnd = nullptr;
// Static, so the clicks are counted over all instances of the window and a reopened list does not
// start again from zero.
int TProductsListWnd::FMenuClicks = 0;

namespace {

constexpr const char* kSection = "PRODUCTSLISTWND";
// Indexed by tab, in parallel with the captions below. The same order is assumed by
// ProductsListQuery, which gets the tab index, and by ShowProductsList, whose range is the tab
// index plus one.
constexpr const char* kTabKeys[] = {"RBAllProducts", "RBStockManagedProducts", "RBNonStockManagedProducts"};
constexpr const char* kTabDesignCaptions[] = {"WSZYSTKIE PRODUKTY", "TYLKO MAGAZYNOWE", "TYLKO NIEMAGAZYNOWE"};
// The tab the next list made by the window manager starts on (then the first again).
int gFirstTab = 0;

// Draws the fiscal column's check, checked for a fiscal product and half-checked otherwise.
void DrawFiscalCheck(TSelectResultFrame& frame, const TSelectField* field, QPainter& painter, const QRect& rect,
                     QStyle::State state, bool& defaultDrawing) {
  // Other columns and missing fields go back to the frame's own drawing.
  if (!field || field->Symbol() != PRODUCT_FISCAL) {
    defaultDrawing = true;
    return;
  }
  // The cell is painted here instead of by the default drawing, so the highlight of a selected row
  // has to be filled in before the check goes on top.
  if (state & QStyle::State_Selected) painter.fillRect(rect, frame.List->palette().highlight());
  tvx::lists::DrawCenteredCheckBox(painter, rect, field->AsBoolean() ? 1 : -1);
}

} // namespace

TProductsListWnd::TProductsListWnd(QWidget* owner) : TObjectListBaseWnd(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "ProductsListWnd", QStringLiteral("Zapisane produkty"));
  struct TStandard {
    QAction* TObjectListBaseWnd::*Member;
    const char* Name;
    const char* Caption;
  };
  // Pairs each action member of the base class with its object name and design caption, so that
  // the loop below can create and assign them through member pointers.
  const TStandard standard[] = {
      {&TObjectListBaseWnd::AOpen, "AOpen", "Edytuj..."},
      {&TObjectListBaseWnd::AAdd, "AAdd", "Dodaj..."},
      {&TObjectListBaseWnd::ADelete, "ADelete", "Usuń"},
      {&TObjectListBaseWnd::ASelectAll, "ASelectAll", "Zaznacz wszystko"},
      {&TObjectListBaseWnd::APrint, "APrint", "Drukuj..."},
      {&TObjectListBaseWnd::AHtml, "AHtml", "HTML..."},
      {&TObjectListBaseWnd::ACsv, "ACsv", "CSV..."},
      {&TObjectListBaseWnd::AXls, "AXls", "XLS..."},
      {&TObjectListBaseWnd::APdf, "APdf", "PDF..."},
  };
  for (const TStandard& s : standard)
    this->*s.Member = MakeListAction(ActionList, s.Name, QString::fromUtf8(s.Caption));
  ASelectAll->setShortcut(QKeySequence::SelectAll);
  SetupActions();
  // The edit window is found by its catalog name, so RegisterProductWindows must have run before
  // the first list is made.
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TProductWnd");
  ObjectType = otProduct;
  Query->SetObjectType(sqProducts);
  // The hooks run around each execution of the query, so a refresh started from anywhere gets the
  // current tab's conditions and formatted rows.
  Query->OnBeforeRun = [this](TSelectQuery&) { BeforeRunQuery(); };
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = PRODUCT_ID;
  frame.FShowIdColumn = false;
  // These columns hold prices and quantities; they are excluded from the filters in the header.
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
  for (const char* caption : kTabDesignCaptions) TabControl->addTab(QString::fromUtf8(caption));
  TabControl->setExpanding(true);
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(TabControl, 1);
  FilterPanel = FiltersPanel;
  // Connected only after the tabs are added: adding the first tab to an empty QTabBar already
  // emits currentChanged, which would start a refresh in a half-built window.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int) { RBAllProductsClick(); });

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  BAdd = MakeControl<QPushButton>(Panel2, "BAdd", QStringLiteral("Dodaj..."));
  BMenu = MakeControl<QPushButton>(Panel2, "BMenu", QStringLiteral("Menu..."));
  BClose = MakeControl<QPushButton>(Panel2, "BClose", QStringLiteral("Zamknij"));
  SearchPanel = new TListSearchFrame(Panel2);
  SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
  SearchFrame = SearchPanel;
  frame.AttachSearch(SearchPanel, /*autoColumns=*/true);
  auto* bottom = new QHBoxLayout(Panel2);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(BAdd);
  bottom->addWidget(BMenu);
  bottom->addWidget(SearchPanel, 1);
  bottom->addWidget(BClose);
  // The button triggers the action instead of calling a method, so it does nothing while AAdd is
  // disabled.
  connect(BAdd, &QPushButton::clicked, AAdd, &QAction::trigger);
  OnClick(BMenu, [this] { BMenuClick(); });
  OnClick(BClose, [this] { close(); });
  SetCancelButton(BClose);

  PopupMenu = MakeControl<QMenu>(this, "PopupMenu");
  PopupMenu->addActions({AOpen, AAdd, ADelete, ASelectAll});
  PopupMenu->addSeparator();
  PopupMenu->addAction(APrint);
  QMenu* saveAs = MakeControl<QMenu>(PopupMenu, "popSaveReportAs", QStringLiteral("Zapisz zestawienie jako"));
  saveAs->addActions({APdf, AHtml, AXls, ACsv});
  PopupMenu->addMenu(saveAs);
  PopupMenu->addSeparator();
  popIssue = MakeControl<QMenu>(PopupMenu, "popIssue", QStringLiteral("Wystaw"));
  // One action is made for each entry of the table, in table order. UpdateActions depends on this
  // when it pairs DocumentActions[i] with the entry at i.
  for (const TProductDocumentAction& a : tvx::products::ProductDocumentActions()) {
    QAction* action = MakeListAction(ActionList, a.Name, QString::fromUtf8(a.DesignCaption));
    if (a.Kind == tvx::products::kFiscalReceiptKind) {
      OnClick(action, [this] { ANewFiscalReceiptExecute(); });
    } else {
      // The kind is copied for the lambda, which outlives the loop's reference to the table entry.
      const uint32_t kind = a.Kind;
      OnClick(action, [this, kind] { NewDocumentFromSelected(kind); });
    }
    DocumentActions.push_back(action);
  }
  // The submenu's groups: sale documents, the fiscal receipt, other invoices, goods notes.
  const int groupEnds[] = {5, 6, 8};
  // Counts from 1, so a separator follows the fifth, sixth and eighth action: the groups are 1 to
  // 5, 6 alone, 7 and 8, then the rest. Inserting an entry in the table shifts these ends, and
  // groupEnds must be changed with it.
  int index = 0;
  for (QAction* action : DocumentActions) {
    popIssue->addAction(action);
    ++index;
    if (std::find(std::begin(groupEnds), std::end(groupEnds), index) != std::end(groupEnds)) popIssue->addSeparator();
  }
  PopupMenu->addMenu(popIssue);
  new TPaintMenu(PopupMenu, PopupMenu);
  frame.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&frame, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(SelectResultFrame->mapToGlobal(at)); });

  SidePanel = new TObjListSidePanelFrame(this);
  SidePanel->setObjectName(QStringLiteral("SidePanelFrame"));
  SidePanel->SearchFrame = SearchPanel;
  SidePanel->FilterPanel = FiltersPanel;
  SidePanel->ResultFrame = SelectResultFrame;
  // Local filtering can change the visible rows without a new query, so the caption follows the
  // frame's event and not only the query.
  frame.OnRowsChanged = [this] { UpdateCaption(); };

  auto* areas = new QVBoxLayout;
  areas->setContentsMargins(0, 0, 0, 0);
  areas->addWidget(FiltersPanel);
  areas->addWidget(SelectResultFrame, 1);
  areas->addWidget(Panel2);
  auto* body = new QHBoxLayout(this);
  body->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  body->addWidget(SidePanel);
  body->addLayout(areas, 1);
  SetClientSize(760, 480);
  // Takes the requested tab and resets it to 0 in one step, so the request serves a single window.
  // SelectTab keeps this from starting a refresh.
  SelectTab(std::exchange(gFirstTab, 0));
}

// Replaces the design captions with those of the active language. A text missing from the language
// leaves the design caption in place, and the window caption is rebuilt last. The document actions
// are looked up by object name in a section of their own, not in the list's.
void TProductsListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  for (QAction* action : DocumentActions)
    if (auto text = lookup("CONTEXTINVOICES", action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  // Uses the tab number as an index into kTabKeys, so a new tab needs an entry there as well as a
  // caption.
  for (int tab = 0; tab < TabControl->count(); ++tab)
    if (auto text = lookup(kSection, kTabKeys[tab])) TabControl->setTabText(tab, QString::fromStdString(*text));
  UpdateCaption();
}

// The panel is shown after the base class has applied the mode, so the tabs stay available
// whatever the base class did with the filter panel.
void TProductsListWnd::ApplyXDIMode() {
  TObjectListBaseWnd::ApplyXDIMode();
  FiltersPanel->show();
}

// Editing needs exactly one selected row, while issuing a document accepts one or more.
void TProductsListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  if (!popIssue) return; // still being built
  const int selected = SelectResultFrame->GetSelectedCount();
  AOpen->setEnabled(selected == 1);
  popIssue->setEnabled(selected >= 1);
  // A kind without a window has nothing to show its new document in.
  const tvx::kit::TAppServices& program = tvx::kit::AppServices();
  const auto actions = tvx::products::ProductDocumentActions();
  // The index is shared with the action table: entry i supplies the kind of DocumentActions[i].
  // With two rows selected, an action is enabled only if its kind has a document window.
  for (std::size_t i = 0; i < DocumentActions.size(); ++i)
    DocumentActions[i]->setEnabled(selected >= 1 && program.HasDocumentWindow(actions[i].Kind));
}

// Gives the caption both the rows read by the query and the rows left visible, so the two numbers
// can differ while a local filter is on.
void TProductsListWnd::UpdateCaption() {
  SetWindowCaption(QString::fromStdString(tvx::products::ProductsListCaption(
      static_cast<int>(Query->FResult.RecordCount()), SelectResultFrame->GetVisibleRowCount())));
}

// Derives the query from the current tab on every run; nothing else has to be updated when the tab
// changes.
void TProductsListWnd::BeforeRunQuery() {
  ApplyProductsQuery(tvx::products::ProductsListQuery(TabControl->currentIndex()), *Query, *SelectResultFrame);
}

void TProductsListWnd::AfterRunQuery() {
  tvx::products::FormatProductRows(Query->FResult, tvx::products::TStockText::stQuantityText);
}

// Changes the tab without a refresh: currentChanged is emitted inside setCurrentIndex, and
// RBAllProductsClick returns at once while the flag is up. The flag is lowered on an exception
// too, since otherwise later clicks on the tabs would be ignored.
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

// Handles a change to any of the tabs, despite its name. The new index is not needed here because
// BeforeRunQuery reads it from the control.
void TProductsListWnd::RBAllProductsClick() {
  if (FTabChanging) return;
  TWaitCursor wait;
  RefreshList();
}

void TProductsListWnd::BMenuClick() {
  // Only the second click shows the hint, in place of the menu. The counter keeps growing, so
  // clicks 1, 3, 4 and later open the menu.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// Copies the ids out of the frame, so the caller's work no longer depends on the selection staying
// as it was.
std::vector<uint32_t> TProductsListWnd::SelectedIds() const {
  std::vector<uint32_t> ids;
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) ids.push_back(SelectResultFrame->GetSelectedId(i));
  return ids;
}

// Refuses the whole deletion if any selected product is stock managed; nothing is deleted in part.
// The check comes first, and a failed check also ends the command, because an unanswered question
// must not count as permission.
void TProductsListWnd::DeleteSelectedObjects() {
  // The server is asked: a row read before stock management was turned on says nothing.
  uint32_t stockManaged = 0;
  if (!RunShowingError(
          [this, &stockManaged] { stockManaged = tvx::products::FirstStockManagedProduct(SelectedIds()); }))
    return;
  // Zero means that no stock-managed product was found among the ids.
  if (stockManaged != 0) {
    FPrompter->Error(kSection, "ErrorCantDeleteStockManaged");
    return;
  }
  RunShowingError([this] { TObjectListBaseWnd::DeleteSelectedObjects(); });
}

// Returns the id of the stored document. The result stays 0 when an error was shown or the
// document was not stored, so callers need only one test.
uint32_t TProductsListWnd::NewDocumentOfSelected(uint32_t kind) {
  uint32_t stored = 0;
  // A product deleted since the rows were read fails to load: no document is made.
  RunShowingError(
      [this, kind, &stored] { stored = tvx::products::NewDocumentFromProducts(kind, SelectedIds(), this); });
  return stored;
}

// Makes the document and then refreshes what it may have changed. Nothing is refreshed when no
// document was stored or when the kind is not an invoice.
void TProductsListWnd::NewDocumentFromSelected(uint32_t kind) {
  if (SelectResultFrame->GetSelectedCount() == 0) return;
  const uint32_t stored = NewDocumentOfSelected(kind);
  if (stored == 0 || !Qmdataspace::IsInvoiceKind(kind)) return;
  // In MDI mode the invoices list may be open beside this one and is the list refreshed; in the
  // other modes this list is read again.
  if (XDI().Mode == xmMDI) {
    tvx::kit::AppServices().RefreshLists({"InvoicesListWnd"});
    return;
  }
  RefreshList();
}

// Makes a fiscal receipt only if every selected product is fiscal. One product that is not stops
// the command with a message before any document is begun.
void TProductsListWnd::ANewFiscalReceiptExecute() {
  // Without the fiscal column in the result the rows cannot be checked, so the command does
  // nothing.
  if (SelectResultFrame->GetSelectedCount() == 0 || Query->FResult.IndexOfColumn(PRODUCT_FISCAL) < 0) return;
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) {
    const TSelectField* fiscal = SelectResultFrame->GetSelectedRecord(i)->FieldBySymbol(PRODUCT_FISCAL);
    // A row without the field is treated like a product that is not fiscal.
    if (!fiscal || !fiscal->AsBoolean()) {
      FPrompter->Error(kSection, "ErrorNonFiscalProductsSelected");
      return;
    }
  }
  NewDocumentOfSelected(tvx::products::kFiscalReceiptKind);
}

// Opens the list on a range: 1 all products, 2 stock managed, 3 not stock managed.
void ShowProductsList(int range) {
  // Turns the range into a tab index, for example 2 into tab 1. Values outside 1 to 3 fall back to
  // the first tab.
  const int tab = range >= 1 && range <= 3 ? range - 1 : 0;
  // With no window yet, the tab is left in gFirstTab for the constructor to pick up, so this must
  // happen before ShowForm. An existing window is switched here only in modal mode; in other modes
  // its tab is left alone and ShowForm just receives the range.
  if (!ProductsListWnd) {
    gFirstTab = tab;
  } else if (XDI().Mode == xmModal) {
    using TShow = void (TProductsListWnd::*)();
    // Indexed by tab, so the order must match that of the tabs.
    constexpr TShow kShow[] = {&TProductsListWnd::ShowAllProducts, &TProductsListWnd::ShowStockManagedProducts,
                               &TProductsListWnd::ShowNonStockManagedProducts};
    (ProductsListWnd->*kShow[tab])();
  }
  XDI().ShowForm(&ProductsListWnd, range);
}
