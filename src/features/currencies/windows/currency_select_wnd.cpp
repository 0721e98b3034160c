// The currency picker.
#include "features/currencies/windows/currency_select_wnd.h"

#include "core/data/cached_tables.h"
#include "features/currencies/rules/currency_select_logic.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace tvx::kit;
using namespace tvx::currencies;

namespace {

constexpr int kIdRole = Qt::UserRole;

} // namespace

TCurrencySelectWnd::TCurrencySelectWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "CurrencySelectWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  SetFormPosition(TPosition::poDesktopCenter);
  CBRange = MakeControl<QComboBox>(this, "CBRange");
  List = MakeControl<QTreeWidget>(this, "List");
  List->setRootIsDecorated(false);
  List->setAllColumnsShowFocus(true);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->header()->setSectionsClickable(true);
  // Carries no modal result of its own: BSelectClick closes the window with mrOk, and only when a
  // row is selected.
  BSelect = MakeButton(this, this, "BSelect", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBRange);
  layout->addWidget(List, 1);
  layout->addLayout(ButtonRow({}, {BSelect, BCancel}));
  SetClientSize(360, 420);
  // The columns share what the margins and the scroll bar leave. 66 and 33 percent, rounded down,
  // stay just under the full width: 330 pixels give 217 and 108, together 325, so no horizontal
  // scroll bar is needed.
  const int width = 360 - 2 * kDialogMargin - List->verticalScrollBar()->sizeHint().width();
  List->setColumnWidth(0, width * 66 / 100);
  List->setColumnWidth(1, width * 33 / 100);
  SetDefaultButton(BSelect);
  SetCancelButton(BCancel);
  // The activated signal comes from the user's choice alone, so setting the index in FormShow does
  // not refill the list; FormShow does that itself.
  connect(CBRange, &QComboBox::activated, this, [this] { Refill(); });
  connect(List->header(), &QHeaderView::sectionClicked, this, [this](int column) { ListColumnClick(column); });
  connect(List, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateSelectButton(); });
  connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { BSelectClick(); });
  OnClick(BSelect, TCommandKind::Stores, [this] { BSelectClick(); });
}

// Call before the window is shown: FormShow takes both the range and the row to select from this
// id. An unknown id becomes 0.
void TCurrencySelectWnd::SetCurrencyId(uint32_t id) { FCurrencyId = IsValidCurrencyId(id) ? id : 0; }

uint32_t TCurrencySelectWnd::RowCurrencyId(const QTreeWidgetItem& item) { return item.data(0, kIdRole).toUInt(); }

void TCurrencySelectWnd::FormShow() {
  CBRange->setCurrentIndex(RangeOfCurrency(FCurrencyId));
  Refill();
  List->setFocus();
}

// Rebuilds the rows for the chosen range and sort column and selects the row of FCurrencyId. If
// the range does not hold that currency, nothing is selected and BSelect ends up disabled.
void TCurrencySelectWnd::Refill() {
  List->setUpdatesEnabled(false);
  List->clear();
  // With no range chosen the index is -1, which the clamp turns into 0.
  const auto range = static_cast<TCurrencyRange>(std::clamp(CBRange->currentIndex(), 0, 2));
  QTreeWidgetItem* current = nullptr;
  for (const TCurrencyRow& row : CurrencyRows(range, FSortColumn == 1 ? csIsoCode : csName)) {
    auto* item = new QTreeWidgetItem(List);
    FillItem(*item, row.Id);
    if (row.Id == FCurrencyId) current = item;
  }
  List->setUpdatesEnabled(true);
  if (current) {
    List->setCurrentItem(current);
    current->setSelected(true);
    List->scrollToItem(current);
  }
  UpdateSelectButton();
}

void TCurrencySelectWnd::FillItem(QTreeWidgetItem& item, uint32_t currencyId) {
  const Qmdataspace::TCurrency* currency = Qmdataspace::FindCurrency(currencyId);
  // Such a row stays blank, and RowCurrencyId reads 0 from it.
  if (!currency) return;
  item.setText(0, QString::fromStdString(CurrencyNameInGui(*currency)));
  item.setText(1, QString::fromStdString(currency->Iso.Value()));
  for (int column = 2; column < List->columnCount(); ++column) item.setText(column, QString());
  item.setData(0, kIdRole, currencyId);
}

void TCurrencySelectWnd::UpdateSelectButton() { BSelect->setEnabled(!List->selectedItems().isEmpty()); }

void TCurrencySelectWnd::ListColumnClick(int column) {
  if (column == FSortColumn || column < 0 || column > 1) return;
  FSortColumn = column;
  const QList<QTreeWidgetItem*> selected = List->selectedItems();
  // Refill selects by FCurrencyId, so the highlighted row's id is lent to it and the entry id put
  // back. Opened on 3 with row 7 highlighted, the resorted list still highlights 7, while
  // FCurrencyId is 3 again, so cancelling changes nothing.
  const uint32_t keep = selected.isEmpty() ? FCurrencyId : RowCurrencyId(*selected.front());
  const uint32_t entry = FCurrencyId;
  FCurrencyId = keep;
  Refill();
  FCurrencyId = entry;
}

// Serves the button and the double click. The id is stored before the window closes, because the
// caller reads FCurrencyId after mrOk.
void TCurrencySelectWnd::BSelectClick() {
  const QList<QTreeWidgetItem*> selected = List->selectedItems();
  if (selected.isEmpty()) return;
  FCurrencyId = RowCurrencyId(*selected.front());
  SetModalResult(mrOk);
}
