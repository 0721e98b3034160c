// The currencies list.
#include "features/currencies/windows/currencies_list_wnd.h"

#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "features/currencies/rules/currencies_list_logic.h"
#include "features/currencies/windows/rates_download.h"
#include "features/currencies/windows/update_currency_rates_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::currencies;

// Shows the stored currencies in a list and runs the two commands that change many of them at
// once: the download of new rates and the restore of the default table. The constructor wires
// actions, buttons and popup menu to the same handlers and sets up the query and the result
// columns. A successful command ends in CurrenciesChanged, which brings the list, the cached
// currencies and the rest of the program up to date.
TCurrenciesListWnd* CurrenciesListWnd = nullptr;
// Static, so the count goes on when the window is closed and made again.
int TCurrenciesListWnd::FMenuClicks = 0;

TCurrenciesListWnd::TCurrenciesListWnd(QWidget* owner) : TObjectListBaseWnd(owner), FPrompter(&DefaultPrompter()) {
  using W = TCurrenciesListWnd;
  SetFormDesign(this, "CurrenciesListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ASelectAll, "ASelectAll"}});
  AUpdate = MakeListActionOf(*this, "AUpdate");
  ARestore = MakeListActionOf(*this, "ARestore");
  // Both commands are registered as storing ones, as they write to the currencies.
  OnClick(AUpdate, TCommandKind::Stores, [this] { AUpdateExecute(); });
  OnClick(ARestore, TCommandKind::Stores, [this] { ARestoreExecute(); });
  // The editor is taken from the window catalog by its class name, so that class has to be
  // registered before this list is made.
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TCurrencyWnd");
  ObjectType = otCurrency;
  Query->SetObjectType(ToNumber(siCurrenciesList));

  TSelectResultFrame& frame = *SelectResultFrame;
  // The id column identifies the rows but is kept out of the user's sight by the next setting.
  frame.FIdColumn = CURRENCY_ID;
  frame.FShowIdColumn = false;
  frame.FNoHeaderFilter.Include(CURRENCY_CURRENT_RATE);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.SetColumnWidths({0.32, 0.32, 0.1, 0.1, 0.15});
  SetListFontNavy(frame);

  QWidget* bar = MakeListBar(*this, {{Into<&W::BMenu>, "BMenu"}, {Into<&W::BUpdate>, "BUpdate"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  SearchPanel = SearchFrame;
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });
  // The button and the menu action share one handler, so both ways of starting the update behave
  // alike.
  OnClick(BUpdate, TCommandKind::Stores, [this] { AUpdateExecute(); });

  // The menu takes the actions made above, so it has to be built after them.
  PopupMenu = MakeListPopupMenu(*this, {AOpen, ASelectAll});
  PopupMenu->addSeparator();
  PopupMenu->addActions({ARestore, AUpdate});
  AttachPopupMenu(*this, PopupMenu);

  // The caption shows row counts, so it is renewed whenever the rows change.
  frame.OnRowsChanged = [this] { UpdateCaption(); };
  LayOutListWindow(*this, nullptr, bar, {640, 420});
}

void TCurrenciesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  // The object names AUpdate and ARestore serve as the language keys. An action whose key is
  // missing keeps the text it has.
  for (QAction* action : {AUpdate, ARestore})
    if (auto text = lookup(kCurrenciesListSection, action->objectName().toStdString()))
      action->setText(QString::fromStdString(*text));
  UpdateCaption();
}

void TCurrenciesListWnd::UpdateCaption() {
  // Passes both the number of records the query found and the number of rows now visible, which
  // can differ while the list is filtered.
  SetWindowCaption(QString::fromStdString(
      CurrenciesListCaption(static_cast<int>(Query->FResult.RecordCount()), SelectResultFrame->GetVisibleRowCount())));
}

void TCurrenciesListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  // Runs after the base has set its states, so this rule has the last word: opening needs exactly
  // one selected row, not none and not several.
  if (AOpen) AOpen->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TCurrenciesListWnd::OpenSelectedObject() {
  TObjectListBaseWnd::OpenSelectedObject();
  // The editor may have changed the currency, so the caches are reloaded after each opening,
  // without asking whether anything was saved.
  ReloadCurrencyCaches();
}

void TCurrenciesListWnd::CurrenciesChanged() {
  RefreshList();
  ReloadCurrencyCaches();
  StoreChanged();
}

void TCurrenciesListWnd::AUpdateExecute() {
  // No date means that the user gave up the question; nothing is downloaded then.
  const std::optional<TDateTime> date = AskRatesDate();
  if (!date) return;
  bool updated = false;
  {
    // The block ends the download object's life before the list is refreshed; the result is kept
    // outside it for that reason.
    tvx::currencies::TRatesDownload download(this);
    updated = UpdateExchangeRates(*date, download.Telling(*FPrompter));
  }
  if (updated) CurrenciesChanged();
}

void TCurrenciesListWnd::ARestoreExecute() {
  // The list and caches are renewed just when the restore reports success, so a declined or failed
  // one costs no reload.
  if (RestoreDefaultCurrencies(*FPrompter)) CurrenciesChanged();
}

void TCurrenciesListWnd::BMenuClick() {
  // The count is raised before the test: the first click opens the menu, the second shows the hint
  // about context menus instead, and the third and later ones open the menu again.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// Passes the address of the global pointer, so that ShowForm works on the variable itself and not
// on a copy of its value.
void ShowCurrenciesList() { XDI().ShowForm(&CurrenciesListWnd, 0); }
