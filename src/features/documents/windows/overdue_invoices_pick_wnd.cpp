// The overdue invoices picker.
#include "features/documents/windows/overdue_invoices_pick_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/network/client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

using namespace tvx::kit;
using namespace tvx::lists;
using namespace Queries;

// Shows a modal list of invoices and returns the picked ones loaded in full. PickInvoices sets the
// mode, runs the query, refills the rows and then opens the window. The period, the mode and the
// check box go into the query parameters, so a change of period or a click on the box queries
// again; the customer and currency filters are attached to the result frame and narrow rows
// already fetched. The registered factory keeps one window in this pointer, so a filter stays set
// from one pick to the next.
TOverdueInvoicesPickWnd* OverdueInvoicesPickWnd = nullptr;

namespace tvx::docshared {

// At most one status flag is "1": omPaidLate with the box checked ends in "0", "1", and an
// unchecked box ends in "0", "0" for either mode.
std::vector<std::string> OverdueQueryParams(uint8_t mode, bool filterByStatus, const std::string& from,
                                            const std::string& to) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {"", from, to, "1", flag(filterByStatus && mode == omPending), flag(filterByStatus && mode == omPaidLate)};
}

// Shares of the list's width in the order of the visible columns, adding up to 1. The constructor
// also takes the number of columns from this list, so a new visible column needs its own entry
// here.
const std::vector<double>& OverdueColumnWidths() {
  // Number, issue date, purchaser, payment state, due date, gross, payment date, paid, to pay,
  // currency, fiscal receipt.
  static const std::vector<double> widths = {0.11, 0.09, 0.17, 0.09, 0.09, 0.09, 0.09, 0.09, 0.09, 0.05, 0.04};
  return widths;
}

} // namespace tvx::docshared

using namespace tvx::docshared;

namespace {

constexpr const char* kOverdueInvoicesPickSection = "OVERDUEINVOICESPICKWND";

void DrawCentred(QPainter& painter, const QRect& rect, const QString& text) {
  // Two pixels stay free on each side, and the text is cut to what is left: a cell 90 wide leaves
  // 86.
  const QRect inner = rect.adjusted(2, 0, -2, 0);
  painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}

// The overdue rows are drawn in their own colours; the empty rows below them as usual.
void DrawOverdueCell(TSelectResultFrame& sender, const TSelectField* field, const std::string&, QPainter& painter,
                     const QRect& rect, QStyle::State state, bool& defaultDrawing) {
  // The event names no row, so the row is found from the middle of the cell's rectangle.
  const QModelIndex index = sender.List->indexAt(rect.center());
  // Below the last record there is nothing for GetVisibleRecord to return, so such cells stop
  // here.
  if (!index.isValid() || index.row() >= sender.GetVisibleRowCount()) {
    defaultDrawing = true;
    return;
  }
  const QPalette& colours = sender.List->palette();
  const bool selected = state & QStyle::State_Selected;
  // Background and pen are set before the call below, because the cells it paints itself only add
  // text in the current pen.
  if (selected) painter.fillRect(rect, colours.highlight());
  painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
  defaultDrawing = DrawOverdueRow(*sender.GetVisibleRecord(index.row()), field, painter, rect);
}

} // namespace

// Returns true to leave the cell to the standard drawing and false when it has painted the cell
// itself. A null field is left to the standard drawing.
bool DrawOverdueRow(const TSelectRecord& record, const TSelectField* field, QPainter& painter, const QRect& rect) {
  if (!field) return true;
  const uint32_t column = field->Symbol();
  if (column == BASICINVOICE_FISCAL_RECEIPT) {
    DrawCentred(painter, rect, field->AsBoolean() ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
    return false;
  }
  if (column == BASICINVOICE_PAID_AMOUNT || column == BASICINVOICE_REMAINING_AMOUNT) {
    // This column is hidden in the list but still present in the record. If the record lacks it,
    // the amount is drawn as usual; only an explicit "no" turns it into a dash.
    const TSelectField* kept = record.FieldBySymbol(BASICINVOICEDATA_STORE_PAYMENT_INFORMATION);
    if (kept && !kept->AsBoolean()) {
      DrawCentred(painter, rect, QStringLiteral("-"));
      return false;
    }
  }
  return true;
}

TOverdueInvoicesPickWnd::TOverdueInvoicesPickWnd(QWidget* owner) : TObjectListBaseWndEx(owner) {
  SetFormDesign(this, "OverdueInvoicesPickWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  Query->SetObjectType(ToNumber(siAllInvoices));

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = BASICINVOICE_ID;
  frame.FShowIdColumn = false;
  // Hidden columns still arrive with each record: PickInvoices reads the listed object type, and
  // DrawOverdueRow reads whether payments are tracked. Dropping them from the result would break
  // both.
  for (uint32_t column :
       {uint32_t{LISTED_OBJECT_TYPE}, uint32_t{BASICDOCUMENTDATA_DOCUMENT_TYPE}, uint32_t{REGULARINVOICE_PRODUCTS},
        uint32_t{BASICDOCUMENTDATA_DUPLICATE}, uint32_t{BASICINVOICEDATA_STORE_PAYMENT_INFORMATION},
        uint32_t{BASICINVOICE_NET_VALUE}, uint32_t{BASICINVOICE_TAX_AMOUNT}})
    frame.FHiddenColumns.Include(column);
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FHeaderFiltersOn = true;
  frame.FillColumnData(2, static_cast<int>(OverdueColumnWidths().size()));
  frame.SetColumnWidths(OverdueColumnWidths());
  SetListFontNavy(frame);
  frame.SetDrawCellEvent(&DrawOverdueCell);

  // Must come before the lines below, which use the Panel1 and CBFilterByStatus made there.
  MakeFilters();

  Panel2 = MakePickBar(*this, {Into<&TOverdueInvoicesPickWnd::BPick>, "BPick"},
                       {Into<&TOverdueInvoicesPickWnd::BCancel>, "BCancel"}, /*followPick=*/false);
  // Connected after MakeFilters has checked the box, so that first check doesn't start a query.
  OnClick(CBFilterByStatus, [this] { CBFilterByStatusClick(); });
  LayOutPickWindow(*this, Panel1, Panel2, {860, 460});
  UpdateActions();
}

// The filters above the list: the period, the customer, the currency and the overdue switch.
void TOverdueInvoicesPickWnd::MakeFilters() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  PeriodFilter = new TListPeriodFilterWnd(Panel1);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  auto* customerFrame = new TListFilterFrame(Panel1);
  customerFrame->setObjectName(QStringLiteral("CustomerFilter"));
  CustomerFilter = customerFrame->GetFilterWnd();
  auto* currencyFrame = new TListFilterFrame(Panel1);
  currencyFrame->setObjectName(QStringLiteral("CurrencyFilter"));
  CurrencyFilter = currencyFrame->GetFilterWnd();
  CBFilterByStatus = MakeControl<QCheckBox>(Panel1, "CBFilterByStatus");
  CBFilterByStatus->setChecked(true);
  auto* filters = new QHBoxLayout(Panel1);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(PeriodFilter);
  filters->addWidget(customerFrame, 2);
  filters->addWidget(currencyFrame, 1);
  filters->addWidget(CBFilterByStatus, 0, Qt::AlignBottom);

  SelectResultFrame->AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, PeriodFilter, fgAll);
  PeriodFilter->FFromColumn = false;
  PeriodFilter->SetActive(true);
  PeriodFilter->SetIncludeCurrentMonth(true);
  PeriodFilter->SetIncludeAll(true);
  PeriodFilter->RefreshPeriods();
  // On every period: the invoices overdue or paid late of a recipient are offered whatever their month.
  PeriodFilter->SelectAllPeriods();
  // The handlers are set only after the periods are filled and one is chosen; set earlier, they
  // could start a query in the middle of construction.
  PeriodFilter->FOnPeriodTypeChange = [this](TListFilterPanel&) { OnPeriodTypeChanged(); };
  PeriodFilter->FOnChange = [this](TListFilterPanel&) { OnPeriodChanged(); };
  SelectResultFrame->AttachFilter(CUSTOMER_NAME, fkText, CustomerFilter, fgAll);
  CustomerFilter->SetFreeTextMode(true);
  SelectResultFrame->AttachFilter(CURRENCY_ISO, fkText, CurrencyFilter, fgAll);
}

TOverdueInvoicesPickWnd::~TOverdueInvoicesPickWnd() {
  // The frame outlives this destructor's body, so its drawing callback is dropped before the rest
  // of the window is taken down.
  SelectResultFrame->OnDrawCell = nullptr;
  // Only the shared window clears the pointer. A window made separately, as the tests do, leaves
  // it alone.
  if (OverdueInvoicesPickWnd == this) OverdueInvoicesPickWnd = nullptr;
}

void TOverdueInvoicesPickWnd::OnShellLoaded() {
  TObjectListBaseWndEx::OnShellLoaded();
  // The caption is applied again after the base class has loaded, so the box ends up with the text
  // of the mode.
  UpdateActions();
}

void TOverdueInvoicesPickWnd::UpdateActions() {
  // Only the check box's caption follows the mode; the pick closes the window with a row selected.
  if (!CBFilterByStatus) return;
  // Every mode other than omPending takes the paid-late caption.
  const char* key = FMode != omPending ? "PaidLateMode" : "PendingMode";
  const std::string text = GTL_LngStr(kOverdueInvoicesPickSection, key);
  // A missing text leaves the present caption in place instead of an empty box.
  if (!text.empty()) CBFilterByStatus->setText(QString::fromStdString(text));
}

void TOverdueInvoicesPickWnd::PrepareQuery() {
  const std::vector<std::string> period = ActivePeriodValues(*PeriodFilter);
  const std::vector<std::string> params =
      OverdueQueryParams(FMode, CBFilterByStatus->isChecked(), period[0], period[1]);
  Query->SetParameters(&params);
  // The period filter is given the date range of the client's invoices anew each time a query is
  // prepared.
  const Network::TDateRange range = Network::Client().InvoicesDateRange();
  PeriodFilter->FRangeFrom = range.First;
  PeriodFilter->FRangeTo = range.Last;
}

void TOverdueInvoicesPickWnd::RunQuery() {
  TWaitCursor wait;
  // The parameters must be in place before the base class runs the query, or it would use the
  // previous period and status.
  PrepareQuery();
  // The rows point into the result that the query replaces.
  SelectResultFrame->ClearSelection();
  TObjectListBaseWndEx::RunQuery();
}

// Changes the user makes to the period or the check box end here, so the refresh works with both
// as they stand now.
void TOverdueInvoicesPickWnd::Requery() {
  TWaitCursor wait;
  PrepareQuery();
  RefreshList();
}

// The mode is set first because PrepareQuery reads it. The result is empty when the window is
// cancelled, and the caller owns the invoices returned.
std::vector<std::unique_ptr<Qmdataspace::TBasicInvoice>>
TOverdueInvoicesPickWnd::PickInvoices(uint8_t mode, bool multiSelect, QWidget* parent) {
  SetMode(mode);
  RunQuery();
  RefillList();
  SelectResultFrame->SetMultiSelect(multiSelect);
  int answer = mrCancel;
  {
    // The block ends the popup link to the parent as soon as the window closes, before the loading
    // starts.
    TPopupParent popup(this, parent);
    answer = ShowModal();
  }
  if (answer != mrOk) return {};
  // Each row names its own invoice type.
  std::vector<std::pair<TObjectType, uint32_t>> rows;
  // Types and ids are copied out first, so the loading below no longer depends on the frame's
  // selection. A row without a type is left out.
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) {
    const TSelectRecord* row = SelectResultFrame->GetSelectedRecord(i);
    const TSelectField* type = row ? row->FieldBySymbol(LISTED_OBJECT_TYPE) : nullptr;
    if (type) rows.emplace_back(ObjectTypeOf(type->AsUnsigned()), SelectResultFrame->GetSelectedId(i));
  }
  TWaitCursor wait;
  std::vector<std::unique_ptr<Qmdataspace::TBasicInvoice>> invoices;
  for (const auto& [type, id] : rows) {
    std::unique_ptr<TBasicDataObject> picked = CreateDataObject(type, /*withoutParts=*/false);
    // Checked before loading, so no request is spent on an object that isn't an invoice; it also
    // makes the static cast below valid. Three rows with one such object give two invoices.
    if (!dynamic_cast<Qmdataspace::TBasicInvoice*>(picked.get())) continue;
    picked->SetId(id);
    LoadObject(*picked);
    invoices.emplace_back(static_cast<Qmdataspace::TBasicInvoice*>(picked.release()));
  }
  return invoices;
}

void TOverdueInvoicesPickWnd::OnPeriodTypeChanged() { Requery(); }
void TOverdueInvoicesPickWnd::OnPeriodChanged() { Requery(); }
void TOverdueInvoicesPickWnd::CBFilterByStatusClick() { Requery(); }

// Runs the change with the customer filter's handler taken off, so code can set the filter without
// the reaction that a user's change would cause.
template <class F>
void TOverdueInvoicesPickWnd::WithoutCustomerEvents(F change) {
  TListFilterPanel::TChangeEvent held = std::move(CustomerFilter->FOnChange);
  // Cleared explicitly, because a moved-from function object isn't certain to be empty.
  CustomerFilter->FOnChange = nullptr;
  // The destructor puts the handler back even if the change throws. It refers to the local above,
  // which is declared earlier and so is still alive at that point.
  struct TRestore {
    TListFilterWnd* Filter;
    TListFilterPanel::TChangeEvent& Held;
    ~TRestore() { Filter->FOnChange = std::move(Held); }
  } restore{CustomerFilter, held};
  change();
}

// Sets the filter without refilling the list, so the name takes effect at the next RefillList,
// which PickInvoices calls itself.
void TOverdueInvoicesPickWnd::SetCustomerFilter(const std::string& name) {
  const std::string trimmed(TrimAsciiBlanks(name));
  if (trimmed.empty()) return ClearCustomerFilter();
  // The same name returns before SetActive, so a filter the user switched off stays off; a
  // different name switches it on again.
  if (CustomerFilter->GetValue(0) == trimmed) return;
  WithoutCustomerEvents([&] {
    CustomerFilter->SelectValue(trimmed);
    CustomerFilter->SetActive(true);
  });
}

void TOverdueInvoicesPickWnd::ClearCustomerFilter() {
  WithoutCustomerEvents([&] {
    // The value is emptied as well as switched off, so the same customer set again later no longer
    // matches the stored name and the filter becomes active.
    CustomerFilter->SelectValue("");
    CustomerFilter->SetActive(false);
  });
}

void RegisterOverdueInvoicesPickWnd() {
  RegisterWindowClass("TOverdueInvoicesPickWnd", [] {
    // Made on first request and handed out again after that; once the window is destroyed the
    // pointer is null, and the next request makes a new one.
    if (!OverdueInvoicesPickWnd) OverdueInvoicesPickWnd = new TOverdueInvoicesPickWnd();
    return static_cast<QWidget*>(OverdueInvoicesPickWnd);
  });
}
