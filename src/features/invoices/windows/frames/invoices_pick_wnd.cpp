// The invoices picker.
#include "features/invoices/windows/frames/invoices_pick_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "features/documents/windows/period_filter_ex.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::docshared;
using namespace Queries;

namespace {

// The list of every invoice-family table.
constexpr uint32_t kHiddenColumns[] = {LISTED_OBJECT_TYPE, BASICDOCUMENTDATA_DOCUMENT_TYPE, REGULARINVOICE_PRODUCTS,
                                       BASICDOCUMENTDATA_DUPLICATE};
// The visible columns: number, issue date, purchaser, net, VAT, gross, currency, fiscal receipt.
const std::vector<double> kWidths = {0.14, 0.14, 0.24, 0.12, 0.12, 0.12, 0.06, 0.06};

} // namespace

// Walks the table of known kinds and not the bits, so the numbers come in the table's order and a
// bit without a kind is passed over. The set 6 gives "1;2". A set made up only of unknown bits
// gives the empty text, the same as 0.
std::vector<std::string> InvoicesPickParameters(uint32_t kinds, const std::string& periodFrom,
                                                const std::string& periodTo) {
  std::string list;
  for (Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds) {
    if (!(kinds & DocumentKindBit(kind))) continue;
    if (!list.empty()) list += ';';
    list += std::to_string(ToNumber(kind));
  }
  return {list, periodFrom, periodTo, "0"};
}

// Sets up the base list as a picker: the action and the query's object type first, then the
// columns and cell drawing, and last the filters and the callback for a change of period.
TInvoicesPickWnd::TInvoicesPickWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  SetFormDesign(this, "InvoicesPickWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  APick = tvx::lists::MakeListActionOf(*this, "APick");
  SetupActions();
  Query->SetObjectType(ToNumber(siAllInvoices));

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FHeaderFiltersOn = true;
  // BASICINVOICE_ID is the column whose value PickStored later returns as the id of the row. The
  // eight widths are shares of the whole and add up to 1.
  tvx::lists::SetUpPickFrame(frame, BASICINVOICE_ID, kHiddenColumns, kWidths);
  // Passes on to the virtual DrawListRow, so a derived window can change the drawing without
  // setting the event again. The frame and the text in the event are not needed there.
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string&, QPainter& painter,
                                const QRect& rect, QStyle::State state,
                                bool& defaultDrawing) { DrawListRow(field, painter, rect, state, defaultDrawing); });

  MakeDocumentPicker(*this, *this, [this] { OnPeriodChanged(); }, {760, 420});
  UpdateActions();
}

// The hooks hold this window's pointer, so they are cleared before the window's parts are taken
// down.
TInvoicesPickWnd::~TInvoicesPickWnd() { tvx::lists::ClearListHooks(*this); }

// Hands the kinds and the chosen period to the query, and the dates of the stored invoices to the
// period filter. Both RunQuery and OnPeriodChanged go through here, so the parameters follow the
// controls at each run.
void TInvoicesPickWnd::PrepareQuery() {
  TListPeriodFilterExWnd& period = PeriodFilterWnd();
  const std::vector<std::string> params =
      InvoicesPickParameters(FDocumentKinds, period.GetValue(0), period.GetValue(1));
  Query->SetParameters(&params);
  // The range comes from the client and not from the rows. Taken from the rows, it would shrink to
  // the month chosen and leave no other month to go to.
  const Network::TDateRange range = Network::Client().InvoicesDateRange();
  period.FRangeFrom = range.First;
  period.FRangeTo = range.Last;
}

// The order is fixed: parameters first, then the selection is cleared while its rows still exist,
// and only then does the base class replace the result.
void TInvoicesPickWnd::RunQuery() {
  TWaitCursor wait;
  PrepareQuery();
  // The rows point into the result the query replaces; the refill must not meet a selection.
  SelectResultFrame->ClearSelection();
  TObjectListBaseWnd::RunQuery();
}

// Before the first query the result has no columns, and there is nothing to refill.
void TInvoicesPickWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  // The filters' descriptions are the columns' captions, which a refill puts back.
  if (Query->FResult.ColumnCount() > 0) RefillList();
}

void TInvoicesPickWnd::OnPeriodTypeChanged() { OnPeriodChanged(); }

// Passes the preparation as a callback, so the refresh uses the period as it stands after the
// change.
void TInvoicesPickWnd::OnPeriodChanged() {
  tvx::lists::RefreshPrepared(*this, [this] { PrepareQuery(); });
}

void TInvoicesPickWnd::DrawListRow(const TSelectField* field, QPainter& painter, const QRect& rect, QStyle::State state,
                                   bool& defaultDrawing) {
  // A missing field counts as an ordinary cell and is left to the default drawing.
  defaultDrawing = !field || field->Symbol() != BASICINVOICE_FISCAL_RECEIPT;
  if (defaultDrawing) return;
  // With the default drawing off, nothing else paints the background of a selected row in this
  // cell.
  if (state & QStyle::State_Selected) painter.fillRect(rect, SelectResultFrame->List->palette().highlight());
  const QRect box =
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(ProgressCheckWidth(), ProgressCheckHeight()), rect);
  // The box takes 1 for checked and -1 for unchecked.
  DrawProgressCheck(painter, box.left(), box.top(), field->AsBoolean() ? 1 : -1);
}

// Runs the query anew at each call, so the list matches the kinds just asked for and starts
// without a selection from the last use.
std::optional<TPickedDocument> TInvoicesPickWnd::PickStored(uint32_t kinds, QWidget* parent) {
  FDocumentKinds = kinds;
  RunQuery();
  RefillList();
  // Stays in scope through ShowModal, which returns only when the window is closed.
  TPopupParent popup(this, parent);
  if (ShowModal() != mrOk) return std::nullopt;
  TSelectResultFrame& frame = *SelectResultFrame;
  // A close with OK but without a selected row counts as no pick, and the record below is read
  // only when there is one.
  if (frame.GetSelectedCount() == 0) return std::nullopt;
  // A row without the kind column still gives its id, with dkNone as the kind.
  const TSelectField* kind = frame.GetSelectedRecord(0)->FieldBySymbol(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  return TPickedDocument{kind ? Qmdataspace::DocumentKindOf(kind->AsUnsigned()) : Qmdataspace::dkNone,
                         frame.GetSelectedId(0)};
}

// Uses the window held by the catalog, so nothing is deleted here. A caller cannot tell a window
// missing from the catalog from Cancel, as both give no value.
std::optional<TPickedDocument> PickStoredInvoice(uint32_t kinds, QWidget* parent) {
  auto* picker = CatalogWindowAs<TInvoicesPickWnd>("TInvoicesPickWnd");
  if (!picker) return std::nullopt;
  return picker->PickStored(kinds, parent);
}
