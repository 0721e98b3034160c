// The inventory documents picker.
#include "features/inventory/windows/inventory_pick_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "features/documents/windows/period_filter_ex.h"
#include "features/inventory/rules/inventory_list_rules.h"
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

namespace {

// The id column of the inventory selects.
constexpr uint32_t kInventoryIdColumn = 1591;
// Every column of the inventory selects but number, issue date, party, issuer and accepted.
constexpr uint32_t kHiddenColumns[] = {
    Queries::LISTED_OBJECT_TYPE, BASICDOCUMENTDATA_DOCUMENT_TYPE, 1595, 1665, 1666, 1667, 326};
// The accepted column wide enough for its caption.
const std::vector<double> kWidths = {0.16, 0.16, 0.29, 0.25, 0.14};

} // namespace

// Lets the user choose one stored inventory document in a modal list and returns its id and kind.
// The caller's kind selects the query and the period filter supplies its two parameters, both put
// in place just before each run. When a run ends, the hook set here refreshes the filter's range
// and rewrites the accepted column. The window comes from the catalog, so the kind has to be set
// before the query is run.
TInventoryDocumentsPickWnd::TInventoryDocumentsPickWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  SetFormDesign(this, "InventoryDocumentsPickWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  APick = MakeListAction(ActionList, "APick");
  SetupActions();
  // A starting select only: BeforeRunQuery replaces it once the kind has a select of its own.
  Query->SetObjectType(ToNumber(siDispatchedNotesList));
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };

  TSelectResultFrame& frame = *SelectResultFrame;
  // The five widths are shares of the list and add up to 1.00 (0.16 + 0.16 + 0.29 + 0.25 + 0.14),
  // one for each visible column; showing or hiding a column means changing them too.
  tvx::lists::SetUpPickFrame(frame, kInventoryIdColumn, kHiddenColumns, kWidths);
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string&, QPainter& painter,
                                const QRect& rect, QStyle::State state,
                                bool& defaultDrawing) { DrawListCell(field, painter, rect, state, defaultDrawing); });

  MakeDocumentPicker(*this, *this, [this] { OnPeriodChanged(); }, {720, 400});
  UpdateActions();
}

TInventoryDocumentsPickWnd::~TInventoryDocumentsPickWnd() { tvx::lists::ClearListHooks(*this); }

// A kind without a select gives 0, and the query then keeps the object type it already had. The
// parameters are positional: the period's value 0 first, then value 1.
void TInventoryDocumentsPickWnd::BeforeRunQuery() {
  if (const uint32_t select = tvx::inventory::InventorySelectOfKind(FDocumentKind); select != 0)
    Query->SetObjectType(select);
  TListPeriodFilterExWnd& period = PeriodFilterWnd();
  const std::vector<std::string> params = {period.GetValue(0), period.GetValue(1)};
  Query->SetParameters(&params);
}

// Runs from the query's OnAfterRun hook, so the range is asked for again after a run and follows
// documents added since the last one.
void TInventoryDocumentsPickWnd::AfterRunQuery() {
  // The period filter offers the periods of all stored inventory documents, as their list does.
  const Network::TDateRange range = Network::Client().InventoryDocumentsDateRange();
  TListPeriodFilterExWnd& period = PeriodFilterWnd();
  period.FRangeFrom = range.First;
  period.FRangeTo = range.Last;
  tvx::inventory::ShowAcceptedAsYesNo(Query->FResult);
}

// The select and parameters have to be in place before the base class runs the query, and the
// selection has to be gone by then.
void TInventoryDocumentsPickWnd::RunQuery() {
  TWaitCursor wait;
  BeforeRunQuery();
  // The rows point into the result the query replaces; the refill must not meet a selection.
  SelectResultFrame->ClearSelection();
  TObjectListBaseWnd::RunQuery();
}

// A result without columns means there is nothing to lay out yet, so the list is filled only when
// it has some.
void TInventoryDocumentsPickWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  if (Query->FResult.ColumnCount() > 0) RefillList();
}

void TInventoryDocumentsPickWnd::OnPeriodTypeChanged() { OnPeriodChanged(); }

// BeforeRunQuery is handed over as the preparation step, so the refresh works with the newly
// chosen period and not with the parameters of the last run.
void TInventoryDocumentsPickWnd::OnPeriodChanged() {
  tvx::lists::RefreshPrepared(*this, [this] { BeforeRunQuery(); });
}

// Takes over the accepted column only; other cells, and a cell without a field, are left to the
// default drawing.
void TInventoryDocumentsPickWnd::DrawListCell(const TSelectField* field, QPainter& painter, const QRect& rect,
                                              QStyle::State state, bool& defaultDrawing) {
  defaultDrawing = !field || field->Symbol() != INVENTORYDOCUMENTDATA_ACCEPTED;
  if (defaultDrawing) return;
  // With the default drawing off nobody else paints the selection, so the highlight is filled in
  // here, before the check mark goes on top.
  if (state & QStyle::State_Selected) painter.fillRect(rect, SelectResultFrame->List->palette().highlight());
  const QRect box =
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(ProgressCheckWidth(), ProgressCheckHeight()), rect);
  DrawProgressCheck(painter, box.left(), box.top(), field->Value() == "1" ? 1 : field->Value() == "-1" ? -1 : 0);
}

// The order matters: RunQuery reads the kind through BeforeRunQuery, and the list is refilled from
// the new result before the window appears. Nothing is returned when the catalog has no such
// window, when the dialog ends with anything but mrOk, or when it is confirmed with no row
// selected. If the row lacks the kind column the id still comes back, with dkNone as the kind,
// which CorrectFromPicked refuses when it was asked for a real kind.
std::optional<TPickedInventoryDocument> PickInventoryDocument(Qmdataspace::TDocumentKind kind, QWidget* parent) {
  auto* picker = CatalogWindowAs<TInventoryDocumentsPickWnd>("TInventoryDocumentsPickWnd");
  if (!picker) return std::nullopt;
  picker->FDocumentKind = kind;
  picker->RunQuery();
  picker->RefillList();
  TPopupParent popup(picker, parent ? parent->window() : nullptr);
  if (picker->ShowModal() != mrOk) return std::nullopt;
  TSelectResultFrame& frame = *picker->SelectResultFrame;
  if (frame.GetSelectedCount() == 0) return std::nullopt;
  const TSelectField* kindField = frame.GetSelectedRecord(0)->FieldBySymbol(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  return TPickedInventoryDocument{
      kindField ? Qmdataspace::DocumentKindOf(kindField->AsUnsigned()) : Qmdataspace::dkNone, frame.GetSelectedId(0)};
}
