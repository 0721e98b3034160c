// The products picker and its range frame.
#include "features/products/windows/products_pick_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/product_columns.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/rules/products_picker.h"
#include "features/products/windows/stock_warning_wnds.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::lists;

namespace {

using TSearchBox = TFilterFrameOf<TListAutoSearchFilterWnd>;

// Shows the warning modally above the picker.
template <class Warning>
void ShowWarning(const char* className, QWidget* picker) {
  // If the catalog gives no window, nothing is shown. FormActivate has set FWarned by then, so the
  // lookup is not tried again until the next showing.
  auto* warning = CatalogWindowAs<Warning>(className);
  if (!warning) return;
  // A local object, so it covers the whole modal run and ends when the function returns.
  TPopupParent popup(warning, picker);
  warning->ShowModal();
}

} // namespace

TProductsRangeFrame::TProductsRangeFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ProductsRangeFrame"));
  CBRange = MakeControl<QComboBox>(this, "CBRange");
  // Index 0 stands for range 1, so a new frame starts on all products. This runs before the signal
  // is connected.
  CBRange->setCurrentIndex(0);
  QPalette palette = CBRange->palette();
  // The closed combo is drawn with Text or ButtonText depending on the style, so both get the same
  // colour.
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  CBRange->setPalette(palette);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBRange);
  setFocusProxy(CBRange);
  // activated comes from the user's choice and not from setCurrentIndex, which is what keeps
  // SetRange silent. It also fires when the user picks the item that is already current.
  connect(CBRange, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (FOnRangeChange) FOnRangeChange(this);
  });
}

int32_t TProductsRangeFrame::GetRange() const {
  // The combo's index is zero-based and ranges start at 1: index 1 gives range 2, and index -1, no
  // item, gives 0.
  const int index = CBRange->currentIndex();
  return index >= 0 && index <= 2 ? index + 1 : 0;
}

void TProductsRangeFrame::SetRange(int32_t range) {
  // A 0 from GetRange passed back here is ignored, so the combo keeps its current item and is not
  // cleared.
  if (range < prAll || range > prWithoutStock) return;
  CBRange->setCurrentIndex(range - 1);
}

void TProductsRangeFrame::SetEnabled(bool enabled) {
  // The frame's own enabled state has to change along with the combo's, because IsRangeLocked
  // reads the frame.
  setEnabled(enabled);
  CBRange->setEnabled(enabled);
}

TProductsPickWnd::TProductsPickWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  SetFormDesign(this, "ProductsPickWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  SetFormPosition(TPosition::poDesktopCenter);
  APick = MakeListActionOf(*this, "APick");
  SetupActions();
  ObjectType = otProduct;
  Query->SetObjectType(sqProductPicker);
  // The query is set up at the start of a run, so the kind, range and fiscal mode that count are
  // those held at that moment.
  Query->OnBeforeRun = [this](TSelectQuery&) { BeforeRunQuery(); };
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = PRODUCT_ID;
  // The id column is hidden from the user, but CatalogProductsPicker still reads PRODUCT_ID from
  // the selected records.
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.SetMultiSelect(true);
  SetListFontNavy(frame);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  LRange = MakeControl<QLabel>(Panel1, "LRange");
  NameFilter = new TSearchBox(Panel1);
  NameFilter->setObjectName(QStringLiteral("NameFilter"));
  ProductsRangeFrame = new TProductsRangeFrame(Panel1);
  auto* top = new QHBoxLayout(Panel1);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(NameFilter, 1);
  top->addWidget(LRange);
  top->addWidget(ProductsRangeFrame);
  frame.AttachFilter(PRODUCT_NAME, fkText, NameFilter->GetFilterWnd(), 0);
  // The callback captures this. The frame is a descendant of the window through Panel1, so it does
  // not outlive the object it calls.
  ProductsRangeFrame->FOnRangeChange = [this](TProductsRangeFrame*) { OnRangeChanged(); };

  Panel2 = MakePickBar(*this, {Into<&TProductsPickWnd::BPick>, "BPick"}, {Into<&TProductsPickWnd::BCancel>, "BCancel"});
  LayOutPickWindow(*this, Panel1, Panel2, {680, 420});
}

void TProductsPickWnd::RunQuery() {
  // Clears the name filter before the base runs the query, so a search typed in an earlier showing
  // does not narrow the new list.
  SetFilter(PRODUCT_NAME, "", true);
  TObjectListBaseWnd::RunQuery();
}

void ApplyProductsQuery(const tvx::products::TProductsQuery& query, TSelectQuery& target, TSelectResultFrame& frame) {
  target.SetObjectType(query.SelectId);
  target.SetParameters(&query.Parameters);
  // The set starts empty for each call, so it holds just the columns this query names, not those
  // of a previous document kind.
  TColumnSet shown;
  for (uint32_t column : query.ShownColumns) shown.Include(column);
  frame.SetVisibleColumns(shown);
  frame.SetColumnWidths(query.Widths);
}

void TProductsPickWnd::BeforeRunQuery() {
  // GetRange reads the combo here, so both a range set by the caller and one chosen by the user
  // reach the query by the same path.
  ApplyProductsQuery(tvx::products::ProductsPickQuery(FDocumentKind, GetRange(), FFiscalOnly), *Query,
                     *SelectResultFrame);
}

// Changes the result's rows in place. In CatalogProductsPicker this happens inside RunQuery,
// before RefillList.
void TProductsPickWnd::AfterRunQuery() { tvx::products::FormatProductRows(Query->FResult); }

void TProductsPickWnd::OnRangeChanged() {
  // The choice is filed under the current document kind: picking 3 for one kind leaves what the
  // others remember. It must be the kind set for this showing, so FDocumentKind is assigned before
  // the picker opens.
  if (!IsRangeLocked()) FUserRanges[FDocumentKind] = GetRange();
  // Stays in force until the method returns, so it spans the refresh.
  TWaitCursor wait;
  RefreshList();
}

void TProductsPickWnd::SetRange(int32_t range) { ProductsRangeFrame->SetRange(range); }
int32_t TProductsPickWnd::GetRange() const { return ProductsRangeFrame->GetRange(); }
void TProductsPickWnd::LockRange(bool locked) { ProductsRangeFrame->SetEnabled(!locked); }
// The lock has no flag of its own: the frame's enabled state is the only record of it.
bool TProductsPickWnd::IsRangeLocked() const { return !ProductsRangeFrame->isEnabled(); }

int32_t TProductsPickWnd::UserRange(Qmdataspace::TDocumentKind kind) const {
  // find is used because operator[] would add an entry for a kind that was merely asked about, and
  // cannot be called in a const method.
  const auto it = FUserRanges.find(kind);
  return it != FUserRanges.end() ? it->second : prAll;
}

void TProductsPickWnd::FormShow() {
  TObjectListBaseWnd::FormShow();
  // Starts a new showing, in which FormActivate may warn once more.
  FWarned = false;
  NameFilter->GetFilterWnd()->EValue->setFocus(Qt::OtherFocusReason);
}

void TProductsPickWnd::changeEvent(QEvent* event) {
  TObjectListBaseWnd::changeEvent(event);
  // The zero timer lets Qt finish the activation before a modal warning can open. With this as its
  // context, the call is dropped if the window is destroyed first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

// The original showed the warning on every activation, and closing it activates the picker
// again: one warning per showing.
void TProductsPickWnd::FormActivate() {
  // Visibility is tested again because the picker may have been closed between the activation and
  // the timer.
  if (FWarned || !isVisible() || Query->FResult.RecordCount() > 0) return;
  // The fiscal warning comes first, so a fiscal-only request with a locked stock range shows just
  // this one.
  if (FFiscalOnly) {
    // Set before the modal call, since closing the warning activates the picker again and would
    // otherwise open a second one.
    FWarned = true;
    ShowWarning<TFiscalProductsOnlyWarningWnd>("TFiscalProductsOnlyWarningWnd", this);
  } else if (GetRange() == prWithStock && IsRangeLocked()) {
    // An empty list under a range the user may change gives no warning and leaves FWarned false,
    // so a later activation checks again.
    FWarned = true;
    ShowWarning<TStockManagedProductsOnlyWarningWnd>("TStockManagedProductsOnlyWarningWnd", this);
  }
}

tvx::products::TProductsPicker CatalogProductsPicker() {
  return [](const tvx::products::TPickRequest& request) -> std::optional<std::vector<tvx::products::TPickedProduct>> {
    auto* picker = CatalogWindowAs<TProductsPickWnd>("TProductsPickWnd");
    if (!picker) return std::nullopt;
    // The kind, range, lock and fiscal mode must be in place before RunQuery, because
    // BeforeRunQuery builds the select from them. The window is reused between calls, so they are
    // set anew for each request.
    picker->FDocumentKind = request.DocumentKind;
    picker->SetRange(request.StockManagedOnly ? prWithStock : picker->UserRange(request.DocumentKind));
    // StockManagedOnly forces range 2 and locks it. With RangeEnabled false alone, the range
    // remembered for the kind is shown, but locked.
    picker->LockRange(request.StockManagedOnly || !request.RangeEnabled);
    picker->FFiscalOnly = request.FiscalOnly;
    picker->RunQuery();
    picker->RefillList();
    // No value means a cancelled or unavailable picker, whereas OK with no row selected returns an
    // empty vector.
    if (picker->ShowModal() != mrOk) return std::nullopt;
    std::vector<tvx::products::TPickedProduct> picked;
    TSelectResultFrame& frame = *picker->SelectResultFrame;
    for (int i = 0; i < frame.GetSelectedCount(); ++i) {
      const TSelectRecord* record = frame.GetSelectedRecord(i);
      const TSelectField* id = record->FieldBySymbol(PRODUCT_ID);
      const TSelectField* item = record->FieldBySymbol(PRODUCT_STOCK_MANAGED);
      // A record without one of the two fields yields 0 for that id, and the row is still
      // returned.
      picked.push_back({id ? id->AsUnsigned() : 0, item ? item->AsUnsigned() : 0});
    }
    return picked;
  };
}
