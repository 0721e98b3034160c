// The stock history window.
#include "features/products/windows/stock_item_events_list_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/network/client.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/product_columns.h"
#include "core/queries/select_columns.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/windows/products_pick_wnd.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using namespace tvx::kit;

namespace {

// These are the two columns DrawStockEventCell paints itself; the cells of other columns go back
// to the list's own drawing.
bool IsQuantityColumn(uint32_t column) {
  return column == STOCKITEMEVENT_QUANTITY_CHANGE || column == STOCKITEMEVENT_UPDATED_QUANTITY;
}

// The quantity columns in the colour of their value's sign; selected rows of the focused list keep
// the list's colours.
void DrawStockEventCell(TSelectResultFrame& f, const TSelectField* field, const std::string& text, QPainter& painter,
                        const QRect& rect, QStyle::State state, bool& defaultDrawing) {
  // Focus counts as well as selection: a selected row in a list without focus still shows the sign
  // colours, over the inactive highlight filled in below.
  const bool focusedSelection = (state & QStyle::State_Selected) && f.List->hasFocus();
  // The null test comes first because the symbol is read from the field in the same condition.
  if (!field || !IsQuantityColumn(field->Symbol()) || focusedSelection) {
    defaultDrawing = true;
    return;
  }
  if (state & QStyle::State_Selected)
    painter.fillRect(rect, f.List->palette().color(QPalette::Inactive, QPalette::Highlight));
  // The colour follows the field's raw value, while the text drawn below is the already formatted
  // string, so number formatting has no effect on the colour.
  const tvx::products::TRgb color = tvx::products::StockValueColor(field->Value());
  painter.setPen(QColor(color.R, color.G, color.B));
  painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text));
}

// The save button's menu: the list's PDF, HTML, XLS and CSV outputs.
QMenu* MakeSaveMenu(TStockItemEventsListWnd& w) {
  auto* menu = MakeControl<QMenu>(&w, "SaveMenu");
  const std::pair<const char*, QAction*> saveItems[] = {
      {"PDF1", w.APdf}, {"HTML1", w.AHtml}, {"XLS1", w.AXls}, {"CSV1", w.ACsv}};
  // Each entry takes its action's text here, at construction, and a click runs the list's own
  // action, so the export code stays in one place.
  for (const auto& [name, action] : saveItems) {
    QAction* item = menu->addAction(action->text());
    item->setObjectName(QString::fromLatin1(name));
    OnClickRuns(item, action);
  }
  return menu;
}

} // namespace

// Builds the window before any stock item is known: the caller sets FStockItemId and FProductName
// later, so whatever depends on them is worked out in BeforeRunQuery and UpdateCaption and not
// here.
TStockItemEventsListWnd::TStockItemEventsListWnd(QWidget* owner) : TObjectListBaseWndEx(owner) {
  SetFormDesign(this, "StockItemEventsListWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TStockItemEventWnd");
  ObjectType = otStockItemEvent;
  Query->SetObjectType(sqStockItemEvents);
  // The hook rebuilds the query before a run, so a changed stock item or period takes effect
  // without anyone else touching the query.
  Query->OnBeforeRun = [this](TSelectQuery&) { BeforeRunQuery(); };

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = Queries::STOCKITEMEVENT_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = false;
  frame.FAutoAlign = true;
  SetListFontNavy(frame);
  // Item 0 with no period bounds only sets up the query and the frame at this stage;
  // BeforeRunQuery applies the query again with the real item and period.
  ApplyProductsQuery(tvx::products::StockEventsQuery(0, {}, {}), *Query, frame);
  frame.SetDrawCellEvent(&DrawStockEventCell);
  // The window is used again for other stock items, so the caption is renewed when the rows change
  // and not only when the texts are loaded.
  frame.OnRowsChanged = [this] { UpdateCaption(); };

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  PeriodFilter = new TListPeriodFilterExFrame(Panel1);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  auto* top = new QHBoxLayout(Panel1);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(PeriodFilter);
  top->addStretch(1);
  TListPeriodFilterExWnd& filter = *PeriodFilter->GetFilterWnd();
  SetUpDocumentPeriodFilter(frame, STOCKITEMEVENT_TIME, filter);
  // Both callbacks end in OnPeriodChanged, which ignores them while BeforeRunQuery is itself
  // adjusting the filter.
  filter.FOnChange = [this](TListFilterPanel&) { OnPeriodChanged(); };
  filter.FOnPeriodTypeChange = [this](TListFilterPanel&) { OnPeriodTypeChanged(); };

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Button1 = MakeControl<QPushButton>(Panel2, "Button1");
  BSave = MakeControl<QPushButton>(Panel2, "BSave");
  Button2 = MakeControl<QPushButton>(Panel2, "Button2");
  BClose = MakeControl<QPushButton>(Panel2, "BClose");
  auto* bottom = new QHBoxLayout(Panel2);
  bottom->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {Button1, BSave, Button2}) bottom->addWidget(b);
  bottom->addStretch(1);
  bottom->addWidget(BClose);
  OnClickRuns(Button1, AOpen);
  // The button follows the enabled state of AOpen through its changed signal, so code that enables
  // or disables opening only has to deal with the action.
  connect(AOpen, &QAction::changed, Button1, [this] { Button1->setEnabled(AOpen->isEnabled()); });
  OnClickRuns(Button2, APrint);
  SaveMenu = MakeSaveMenu(*this);
  OnClick(BSave, TCommandKind::Acts, [this] { PopupAtControl(BSave, SaveMenu); });
  OnClick(BClose, TCommandKind::Acts, [this] { close(); });
  SetCancelButton(BClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(Panel1);
  layout->addWidget(SelectResultFrame, 1);
  layout->addWidget(Panel2);
  SetClientSize(640, 420);
}

// The base class goes first, so this window's own text for APrint is the last one set; when the
// language has no such entry, the action keeps the text it already had.
void TStockItemEventsListWnd::OnShellLoaded() {
  TObjectListBaseWndEx::OnShellLoaded();
  if (auto text = ActiveLanguageLookup()("STOCKITEMEVENTSLISTWND", "APrint"))
    APrint->setText(QString::fromStdString(*text));
  UpdateCaption();
}

// The base class sets the actions' states first and the three are then switched off, so the order
// matters. The empty AddObject, AddExternalObject and DeleteSelectedObjects overrides do nothing
// even if they are reached another way.
void TStockItemEventsListWnd::UpdateActions() {
  TObjectListBaseWndEx::UpdateActions();
  for (QAction* action : {AAdd, AAddExternal, ADelete})
    if (action) action->setEnabled(false);
}

void TStockItemEventsListWnd::BeforeRunQuery() {
  TListPeriodFilterExWnd& filter = *PeriodFilter->GetFilterWnd();
  // Refreshing the periods can fire the filter's change callbacks. Without this flag they would
  // call RefreshList from inside the query that is just being prepared.
  FRunning = true;
  TDateTime first = 0;
  TDateTime last = 0;
  // The range is asked for again on each run, since it depends on the stock item. When there is no
  // range, both ends stay 0.
  if (const std::optional<Network::TDateRange> range = Network::Client().StockEventsDateRange(FStockItemId)) {
    first = range->First;
    last = range->Last;
  }
  filter.FRangeFrom = first;
  filter.FRangeTo = last;
  filter.RefreshPeriods();
  FRunning = false;
  // The period values are read only after RefreshPeriods, so they belong to the range just set and
  // not to that of the stock item shown before.
  ApplyProductsQuery(tvx::products::StockEventsQuery(FStockItemId, filter.GetValue(0), filter.GetValue(1)), *Query,
                     *SelectResultFrame);
  // The order is set after the query has been applied, and it has to come from the query because
  // local sorting is off for this list.
  Query->SetOrderByColumn(Queries::STOCKITEMEVENT_ID);
}

void TStockItemEventsListWnd::OnPeriodTypeChanged() { OnPeriodChanged(); }

void TStockItemEventsListWnd::OnPeriodChanged() {
  // True only while BeforeRunQuery changes the filter; the query being prepared then picks up the
  // new period anyway.
  if (FRunning) return;
  TWaitCursor wait;
  RefreshList();
}

// Runs after the language texts are loaded and whenever the rows change, so a new FProductName
// shows up with the next refresh.
void TStockItemEventsListWnd::UpdateCaption() {
  SetWindowCaption(QString::fromStdString(tvx::products::StockEventsCaption(FProductName)));
}
