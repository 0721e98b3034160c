// The customer picker.
#include "features/customers/windows/customers_pick_wnd.h"

#include "core/base/settings.h"
#include "core/base/wait_cursor.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/customer_columns.h"
#include "features/customers/rules/customers_list_logic.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::lists;

namespace {

using TSearchBox = TFilterFrameOf<TListAutoSearchFilterWnd>;

// Lets the user pick one saved customer, searching by the single column the caller names.
// PickOneCustomer takes the window from the catalog, sets the search column, fills the list and
// returns the picked id or nothing. RunQuery resets the three search boxes, shows the one asked
// for and applies the column view before the base query. The columns listed here each need a box
// in SearchBox, whose result is used unchecked for them.
constexpr uint32_t kSearchColumns[] = {CUSTOMER_NAME, CUSTOMER_NIP, CUSTOMER_PESEL};

TSearchBox* MakeSearchBox(QWidget* parent, const char* name) {
  auto* box = new TSearchBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

} // namespace

// Shared by the list and the picker, so that one setting drives both. It sets only the widths and
// the parameter; the rows change when the caller next runs the query.
void ApplyCustomersView(TSelectQuery& query, TSelectResultFrame& frame) {
  const tvx::customers::TCustomersViewQuery view = tvx::customers::CustomersViewQuery(Settings().CustomersListView());
  frame.SetColumnWidths(view.Widths);
  const std::vector<std::string> parameters{view.Parameter};
  query.SetParameters(&parameters);
}

TCustomersPickWnd::TCustomersPickWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  SetFormDesign(this, "CustomersPickWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  setMinimumSize(620, 400);
  APick = MakeListActionOf(*this, "APick");
  SetupActions();
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TCustomerWnd");
  ObjectType = otCustomer;
  Query->SetObjectType(kCustomersPickSelect);
  SelectResultFrame->FIdColumn = CUSTOMER_ID;
  SelectResultFrame->FShowIdColumn = false;
  SelectResultFrame->FLocalSort = true;
  SetListFontNavy(*SelectResultFrame);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  NameFilter = MakeSearchBox(Panel1, "NameFilter");
  NIPFilter = MakeSearchBox(Panel1, "NIPFilter");
  PESELFilter = MakeSearchBox(Panel1, "PESELFilter");
  BView = MakeControl<QPushButton>(Panel1, "BView");
  auto* top = new QHBoxLayout(Panel1);
  top->setContentsMargins(0, 0, 0, 0);
  for (TSearchBox* box : {NameFilter, NIPFilter, PESELFilter}) top->addWidget(box);
  // The stretch takes up the free room, which keeps the shown box at the left and BView at the
  // right.
  top->addStretch(1);
  top->addWidget(BView);
  // Attached once for all three columns, after the boxes exist; RunQuery later decides which of
  // them shows and filters.
  for (uint32_t column : kSearchColumns)
    SelectResultFrame->AttachFilter(column, fkText, SearchBox(column)->GetFilterWnd(), 0);

  Panel2 =
      MakePickBar(*this, {Into<&TCustomersPickWnd::BPick>, "BPick"}, {Into<&TCustomersPickWnd::BCancel>, "BCancel"});
  LayOutPickWindow(*this, Panel1, Panel2, {620, 400});
  // Starting widths for a window that has run no query yet; ApplyView replaces them with those of
  // the saved view.
  SelectResultFrame->SetColumnWidths(tvx::customers::CustomersViewQuery(tvx::customers::clvExtended).Widths);
  OnClick(BView, TCommandKind::Acts, [this] { BViewClick(); });
}

TSearchBox* TCustomersPickWnd::SearchBox(uint32_t column) const {
  switch (column) {
  case CUSTOMER_NAME: return NameFilter;
  case CUSTOMER_NIP: return NIPFilter;
  case CUSTOMER_PESEL: return PESELFilter;
  // Reached for 0 and any other column without a box; RunQuery and FormShow then show and focus
  // none.
  default: return nullptr;
  }
}

void TCustomersPickWnd::RunQuery() {
  for (uint32_t column : kSearchColumns) {
    // Clears what the last search left behind. Otherwise an old NIP text could go on filtering
    // from a hidden box when the next caller searches by name.
    SetFilter(column, "", false);
    SearchBox(column)->hide();
  }
  if (TSearchBox* box = SearchBox(FSearchColumn)) {
    box->show();
    SetFilter(FSearchColumn, "", true);
  }
  // Comes before the base query, which is run with the parameter set here.
  ApplyView();
  TObjectListBaseWnd::RunQuery();
}

void TCustomersPickWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  // The search boxes' descriptions are the columns' captions, which a refill puts back.
  if (Query->FResult.ColumnCount() > 0) RefillList();
}

void TCustomersPickWnd::ApplyView() { ApplyCustomersView(*Query, *SelectResultFrame); }

void TCustomersPickWnd::FormShow() {
  TObjectListBaseWnd::FormShow();
  // The focus goes to the box RunQuery has shown, so the user can type at once; a hidden box could
  // not take it.
  if (TSearchBox* box = SearchBox(FSearchColumn)) box->GetFilterWnd()->EValue->setFocus(Qt::OtherFocusReason);
}

void TCustomersPickWnd::BViewClick() {
  // Ends here on Cancel or an unchanged view, so the rows are fetched again only when the column
  // set differs.
  if (!RunCustomersViewDialog(BView)) return;
  TWaitCursor wait;
  ApplyView();
  RefreshList();
}

std::optional<uint32_t> PickOneCustomer(uint32_t searchColumn, QWidget* parent) {
  auto* picker = CatalogWindowAs<TCustomersPickWnd>("TCustomersPickWnd");
  if (!picker) return std::nullopt;
  // Has to precede RunQuery; otherwise the box of the previous caller's column would be shown.
  picker->FSearchColumn = searchColumn;
  // With a single row selectable, the id at index 0 below is the whole answer.
  picker->SelectResultFrame->SetMultiSelect(false);
  picker->RunQuery();
  picker->RefillList();
  TPopupParent popup(picker, parent);
  // OK without a selected row counts as no pick, the same as Cancel.
  if (picker->ShowModal() != mrOk || picker->SelectResultFrame->GetSelectedCount() == 0) return std::nullopt;
  return picker->SelectResultFrame->GetSelectedId(0);
}
