// The currencies list.
#include "masterdata/currencies/currencies_list_wnd.h"

#include "gui/kit/core/control_events.h"
#include "gui/kit/core/control_texts.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/result_frame.h"
#include "gui/lists/core/side_panel_frame.h"
#include "gui/lists/core/xdi.h"
#include "gui/lists/filters/list_search_frame.h"
#include "masterdata/currencies/currencies_list_logic.h"
#include "masterdata/currencies/update_currency_rates_wnd.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/select_query.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::currencies;

// Shows the currencies in a searchable list and lets the user edit one, download rates for a day
// or restore the defaults. The constructor builds the actions first, then the list, the bottom
// panel and the menu that share them. Both bulk operations end in CurrenciesChanged when they
// report a change, which refreshes the list and the caches and announces the stored change.
// Editing one currency goes through the base window and then reloads the caches. The caption
// follows the row counts.
TCurrenciesListWnd* CurrenciesListWnd = nullptr;
// Static, so the clicks are counted across the whole program run, not per window.
int TCurrenciesListWnd::FMenuClicks = 0;

TCurrenciesListWnd::TCurrenciesListWnd(QWidget* owner) : TObjectListBaseWnd(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "CurrenciesListWnd", QStringLiteral("Waluty"));
  // Pairs each action member of the base class with its name and caption, so one loop can create
  // them all through pointers to members.
  struct TStandard {
    QAction* TObjectListBaseWnd::*Member;
    const char* Name;
    const char* Caption;
  };
  const TStandard standard[] = {
      {&TObjectListBaseWnd::AOpen, "AOpen", "Edytuj..."},
      {&TObjectListBaseWnd::ASelectAll, "ASelectAll", "Zaznacz wszystko"},
      {&TObjectListBaseWnd::APrint, "APrint", "Drukuj..."},
      {&TObjectListBaseWnd::AHtml, "AHtml", "HTML..."},
      {&TObjectListBaseWnd::ACsv, "ACsv", "CSV..."},
      {&TObjectListBaseWnd::AXls, "AXls", "XLS..."},
      {&TObjectListBaseWnd::APdf, "APdf", "PDF..."},
  };
  for (const TStandard& s : standard)
    this->*s.Member = MakeListAction(ActionList, s.Name, QString::fromUtf8(s.Caption));
  // Runs after the loop, when the standard action members are set. The two actions made next are
  // wired by this constructor itself.
  SetupActions();
  AUpdate = MakeListAction(ActionList, "AUpdate", QStringLiteral("Aktualizuj kursy walut..."));
  ARestore = MakeListAction(ActionList, "ARestore", QStringLiteral("Przywróć domyślne..."));
  OnClick(AUpdate, [this] { AUpdateExecute(); });
  OnClick(ARestore, [this] { ARestoreExecute(); });
  // The editor is looked up under the name that RegisterCurrencyWindows uses, so that registration
  // has to run before this window is built.
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TCurrencyWnd");
  ObjectType = otCurrency;
  Query->SetObjectType(kCurrenciesListSelect);

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = CURRENCY_ID;
  // The id column stays in the result to identify the rows but is not shown to the user.
  frame.FShowIdColumn = false;
  frame.FNoHeaderFilter.Include(CURRENCY_CURRENT_RATE);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.SetColumnWidths({0.32, 0.32, 0.1, 0.1, 0.15});
  QPalette palette = frame.List->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  frame.List->setPalette(palette);

  auto* bottomPanel = new QWidget(this);
  bottomPanel->setObjectName(QStringLiteral("Panel2"));
  BMenu = MakeControl<QPushButton>(bottomPanel, "BMenu", QStringLiteral("Menu..."));
  BUpdate = MakeControl<QPushButton>(bottomPanel, "BUpdate", QStringLiteral("NBP..."));
  BClose = MakeControl<QPushButton>(bottomPanel, "BClose", QStringLiteral("Zamknij"));
  SearchPanel = new TListSearchFrame(bottomPanel);
  SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
  SearchFrame = SearchPanel;
  frame.AttachSearch(SearchPanel, /*autoColumns=*/true);
  auto* bottom = new QHBoxLayout(bottomPanel);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(BMenu);
  bottom->addWidget(BUpdate);
  bottom->addWidget(SearchPanel, 1);
  bottom->addWidget(BClose);
  OnClick(BMenu, [this] { BMenuClick(); });
  // Calls the same method as the AUpdate menu action, so the button and the menu cannot drift
  // apart.
  OnClick(BUpdate, [this] { AUpdateExecute(); });
  OnClick(BClose, [this] { close(); });

  PopupMenu = MakeControl<QMenu>(this, "PopupMenu");
  PopupMenu->addActions({AOpen, ASelectAll});
  PopupMenu->addSeparator();
  PopupMenu->addAction(APrint);
  QMenu* saveAs = MakeControl<QMenu>(PopupMenu, "popSaveReportAs", QStringLiteral("Zapisz zestawienie jako"));
  saveAs->addActions({APdf, AHtml, AXls, ACsv});
  PopupMenu->addMenu(saveAs);
  PopupMenu->addSeparator();
  PopupMenu->addActions({ARestore, AUpdate});
  new TPaintMenu(PopupMenu, PopupMenu);
  // With this policy Qt emits a signal instead of handling the menu itself. The signal's point is
  // relative to the frame, hence the mapping to screen coordinates in the handler.
  frame.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&frame, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(SelectResultFrame->mapToGlobal(at)); });

  SidePanel = new TObjListSidePanelFrame(this);
  SidePanel->setObjectName(QStringLiteral("SidePanelFrame"));
  SidePanel->SearchFrame = SearchPanel;
  // This list has no filter panel; the side panel works with the search and the result frame only.
  SidePanel->FilterPanel = nullptr;
  SidePanel->ResultFrame = SelectResultFrame;
  frame.OnRowsChanged = [this] { UpdateCaption(); };

  auto* areas = new QVBoxLayout;
  areas->setContentsMargins(0, 0, 0, 0);
  areas->addWidget(SelectResultFrame, 1);
  areas->addWidget(bottomPanel);
  auto* body = new QHBoxLayout(this);
  body->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  body->addWidget(SidePanel);
  body->addLayout(areas, 1);
  SetClientSize(640, 420);
}

void TCurrenciesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  // The object name serves as the lookup key. An action without a text in the active language
  // keeps the Polish caption from the constructor.
  for (QAction* action : {AUpdate, ARestore})
    if (auto text = lookup(kCurrenciesListSection, action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  UpdateCaption();
}

void TCurrenciesListWnd::UpdateCaption() {
  // Passes two counts: all records of the query and the rows now visible. They differ while a
  // search narrows the list, for example 30 records with 4 visible.
  SetWindowCaption(QString::fromStdString(
      CurrenciesListCaption(static_cast<int>(Query->FResult.RecordCount()), SelectResultFrame->GetVisibleRowCount())));
}

void TCurrenciesListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  // Overrides the base state: editing needs exactly one selected row, so none or three selected
  // rows disable it. The pointer is tested in case the action has not been made yet.
  if (AOpen) AOpen->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TCurrenciesListWnd::OpenSelectedObject() {
  TObjectListBaseWnd::OpenSelectedObject();
  // Runs after the base call whatever its outcome, so the caches are also reloaded when nothing
  // was edited.
  ReloadCurrencyCaches();
}

// Follow-up shared by the rates update and the restore. The list and the caches are renewed before
// the change is announced, so listeners meet current data.
void TCurrenciesListWnd::CurrenciesChanged() {
  RefreshList();
  ReloadCurrencyCaches();
  StoreChanged();
}

void TCurrenciesListWnd::AUpdateExecute() {
  const std::optional<TDateTime> date = AskRatesDate();
  // No date means the question was cancelled, and nothing is downloaded or refreshed.
  if (!date) return;
  if (UpdateExchangeRates(*date, *FPrompter)) CurrenciesChanged();
}

void TCurrenciesListWnd::ARestoreExecute() {
  if (RestoreDefaultCurrencies(*FPrompter)) CurrenciesChanged();
}

void TCurrenciesListWnd::BMenuClick() {
  // The first click opens the menu, the second shows the hint in its place, and from the third on
  // the menu opens again.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

void ShowCurrenciesList() { XDI().ShowForm(&CurrenciesListWnd, 0); }
