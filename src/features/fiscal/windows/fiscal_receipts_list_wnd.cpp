// The fiscal receipts list.
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/regular_invoice.h"
#include "core/docrules/document_defaults.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "features/documents/windows/document_factory.h"
#include "features/fiscal/windows/fiscal_receipt_presenter.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/check_cell.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/products_filter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::lists;
using namespace Qmdataspace;

// The destructor sets it back to null if it points at the window being destroyed, so another list
// window's end leaves it alone.
TFiscalReceiptsListWnd* FiscalReceiptsListWnd = nullptr;
// Shared by all windows of this class and not reset when one closes, so the hint in BMenuClick
// comes at the second click of the run, not of the window.
int TFiscalReceiptsListWnd::FMenuClicks = 0;

namespace {

constexpr const char* kSection = "FISCALRECEIPTSLISTWND";

// The shown columns with their shares of the list's width.
constexpr uint32_t kShownColumns = 7;
// One share for each of the seven shown columns, adding up to 1: in a list 800 wide the second
// column gets 160. A column added to kShownColumns needs its share here, with the others reduced.
const std::vector<double> kColumnWidths{0.1, 0.2, 0.15, 0.15, 0.15, 0.1, 0.15};

// Null when no row is selected or the result lacks the column, so callers have to check it before
// reading a value. It looks at the first selected row.
const TSelectField* SelectedField(const TSelectResultFrame& frame, uint32_t column) {
  const TSelectRecord* record = frame.GetSelectedRecord(0);
  return record ? record->FieldBySymbol(column) : nullptr;
}

// Ends the load for editing on every way out.
class TUnlock {
public:
  // Make it after the load for editing has succeeded, and declare the object before it: the
  // reference must still be valid when the destructor runs, and locals are destroyed in reverse
  // order.
  explicit TUnlock(const TBasicDataObject& object) : FObject(object) {}
  // Nothing may leave a destructor: an exception escaping here would end the program, all the more
  // when the guard is being unwound by another one.
  ~TUnlock() {
    try {
      UnlockObject(FObject);
    } catch (...) {
      // A lock the server no longer holds ends anyway.
    }
  }
  // A copy would end the same lock twice.
  TUnlock(const TUnlock&) = delete;
  TUnlock& operator=(const TUnlock&) = delete;

private:
  const TBasicDataObject& FObject;
};

// The receipts' columns, the printed mark drawn as a check box and the number with its leading zeros.
void SetUpReceiptsFrame(TSelectResultFrame& frame) {
  // The id is the row's key for GetSelectedId and SelectRowById, though it isn't shown.
  frame.FIdColumn = frcId;
  frame.FShowIdColumn = false;
  // Hidden, but kept in the result: MakeFilters attaches the period filter to the date of issue
  // and the product search to the products, and both need the values there.
  for (uint32_t column : {frcId, frcProducts, frcDateOfIssue}) frame.FHiddenColumns.Include(column);
  frame.FillColumnData(2, kShownColumns);
  frame.SetColumnWidths(kColumnWidths);
  frame.FLocalSort = true;
  // Amounts right, numbers, dates and marks centred, as every list aligns its columns.
  frame.FAutoAlign = true;
  SetListFontNavy(frame);
  frame.SetDrawCellEvent([](TSelectResultFrame& f, const TSelectField* field, const std::string&, QPainter& painter,
                            const QRect& rect, QStyle::State state, bool& defaultDrawing) {
    // Cells of other columns, and cells without a field, are left to the frame's own drawing.
    if (!field || field->Symbol() != frcPrinted) {
      defaultDrawing = true;
      return;
    }
    defaultDrawing = false;
    // With the default drawing off nobody else paints the background, so a selected row's
    // highlight has to be filled in here before the box goes over it. The box is drawn with 1 for
    // a printed receipt and -1 for one that isn't.
    if (state & QStyle::State_Selected) painter.fillRect(rect, f.List->palette().highlight());
    DrawCenteredCheckBox(painter, rect, field->AsBoolean() ? 1 : -1);
  });
  // The receipt number shows with its leading zeros (42 as 000042).
  frame.OnFormatCell = [](const TSelectResult& result, uint32_t row, uint32_t column, bool& format) {
    // The column given is a position in the result, while frcNumber is a symbol, so the symbol is
    // turned into its position first. If the result has no such column the index is negative and
    // matches no position.
    if (result.IndexOfColumn(frcNumber) != static_cast<int32_t>(column)) return;
    TSelectRecord* record = result.RecordAt(row);
    TSelectField* field = record ? record->FieldAt(column) : nullptr;
    if (!field) return;
    // Changes the text shown and not the value, so that the field still holds the plain number.
    // Clearing the format flag then keeps the frame from formatting the cell again over it.
    field->SetDisplay(tvx::fiscalwindows::PaddedReceiptNumber(field->AsInteger()));
    format = false;
  };
}

// The search offers the text columns of a list by itself; the receipts' columns are a number and
// the select's own texts, so the receipt number (as shown, with its zeros), the payment mode and
// the drawn invoice's number are offered after them.
void OfferSearchColumns(TSelectResultFrame& frame, TListSearchFrame& search) {
  // The handler set before is captured first and called first, so its columns keep their place and
  // this one extends it instead of replacing it. The search frame is held by reference and must
  // exist whenever the handler is called.
  frame.OnFillSearchColumns = [fill = frame.OnFillSearchColumns, &search](const TSelectResult& result,
                                                                          const TColumnSet& excluded) {
    if (fill) fill(result, excluded);
    for (const uint32_t column : {frcNumber, frcPaymentMode, frcInvoice}) {
      const int32_t index = result.IndexOfColumn(column);
      // Passes over columns that are missing from the result, excluded by the caller or already
      // offered, so a column is not listed twice.
      if (index < 0 || excluded.Contains(column) || search.HasColumn(column)) continue;
      search.AddColumn(column, result.ColumnAlias(static_cast<uint32_t>(index)));
    }
  };
}

// The context menu: open, clone, the documents drawn from the receipt, select all and delete.
void MakeReceiptsPopupMenu(TFiscalReceiptsListWnd& w) {
  w.PopupMenu = MakeListPopupMenu(w, {w.AOpen, w.AClone});
  w.popDrawInvoice = MakeControl<QMenu>(w.PopupMenu, "popDrawInvoice");
  w.popDrawInvoice->addActions({w.ADrawVATInvoice, w.ADrawVATMPInvoice, w.ADrawProforma});
  w.popDrawInvoice->addSeparator();
  w.popDrawInvoice->addAction(w.ADrawGDN);
  // Goes in before the action at index 2, that is right after open and clone. If the menu has no
  // third action, value() gives null and Qt appends the submenu at the end.
  w.PopupMenu->insertMenu(w.PopupMenu->actions().value(2), w.popDrawInvoice);
  w.PopupMenu->addSeparator();
  w.PopupMenu->addActions({w.ASelectAll, w.ADelete});
  AttachPopupMenu(w, w.PopupMenu);
}

} // namespace

// The order matters: the frame's columns, then the filters on them, the button bar, the menu made
// of the actions, and the layout of the finished panels. The hint and the prompter start with the
// program's defaults and can be replaced.
TFiscalReceiptsListWnd::TFiscalReceiptsListWnd(QWidget* owner)
    : TObjectListBaseWnd(owner), ShowMenuHint([] { ShowContextMenusHint(); }), FPrompter(&DefaultPrompter()) {
  using W = TFiscalReceiptsListWnd;
  SetFormDesign(this, "FiscalReceiptsListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  // May be null when the program has no window for receipts; ANewFiscalReceiptExecute asks again
  // before each use.
  EditWnd = tvx::kit::AppServices().DocumentWindow(dkFiscalReceipt);
  ObjectType = otFiscalReceipt;
  Query->SetObjectType(ToNumber(siFiscalReceiptsList));

  FiscalReceiptsActionList = new QObject(this);
  FiscalReceiptsActionList->setObjectName(QStringLiteral("FiscalReceiptsActionList"));
  // The name serves twice: it is the object name, and OnShellLoaded uses that as the key of the
  // action's text.
  const auto action = [this](const char* name) { return MakeListAction(FiscalReceiptsActionList, name); };
  ANewFiscalReceipt = action("ANewFiscalReceipt");
  AClone = action("AClone");
  ADrawVATInvoice = action("ADrawVATInvoice");
  ADrawVATMPInvoice = action("ADrawVATMPInvoice");
  ADrawProforma = action("ADrawProforma");
  ADrawGDN = action("ADrawGDN");
  OnClick(ANewFiscalReceipt, TCommandKind::Acts, [this] { ANewFiscalReceiptExecute(); });
  OnClick(AClone, TCommandKind::Outputs, [this] { ACloneExecute(); });
  OnClick(ADrawVATInvoice, TCommandKind::Outputs, [this] { DrawInvoiceFromReceipt(dkVatInvoice); });
  OnClick(ADrawVATMPInvoice, TCommandKind::Outputs, [this] { DrawInvoiceFromReceipt(dkVatInvoiceMP); });
  OnClick(ADrawProforma, TCommandKind::Outputs, [this] { DrawInvoiceFromReceipt(dkProFormaInvoice); });
  OnClick(ADrawGDN, TCommandKind::Outputs, [this] { ADrawGDNExecute(); });

  TSelectResultFrame& frame = *SelectResultFrame;
  SetUpReceiptsFrame(frame);
  MakeFilters();

  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  Panel2 = bar;
  OfferSearchColumns(frame, *SearchFrame);
  OnClick(BNew, TCommandKind::Acts, [this] { ANewFiscalReceiptExecute(); });
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });

  MakeReceiptsPopupMenu(*this);
  // Filtering changes the number of visible rows without a new query, so the caption follows the
  // rows and not the query.
  frame.OnRowsChanged = [this] { UpdateListCaption(); };
  LayOutListWindow(*this, FiltersPanel, bar, {900, 480}, AdvancedFiltersPanel);
  // In MDI mode the advanced period panel takes the place of the plain period filter, which
  // MakeFilters hides there.
  AdvancedFiltersPanel->setVisible(XDI().Mode == xmMDI);
  PeriodFilter->FFromColumn = false;
  AdvancedPeriodFilter->FFromColumn = false;
  // The list of periods is filled before one is selected from it.
  PeriodFilter->RefreshPeriods();
  PeriodFilter->SelectCurrentPeriod();
  // Comes last, as it works with popDrawInvoice and the actions, which have to exist by then.
  UpdateActions();
}

TFiscalReceiptsListWnd::~TFiscalReceiptsListWnd() {
  // The rows handler captures this window, so the handlers are dropped here, before the members
  // go; a late change of rows could otherwise call into a half-destroyed window.
  SelectResultFrame->OnRowsChanged = nullptr;
  SelectResultFrame->OnFormatCell = nullptr;
  SelectResultFrame->OnDrawCell = nullptr;
  if (FiscalReceiptsListWnd == this) FiscalReceiptsListWnd = nullptr;
}

// Makes both period filters in either mode, since the constructor and the period binding use the
// two of them, but attaches one to the date of issue. The products filter is attached in both
// modes.
void TFiscalReceiptsListWnd::MakeFilters() {
  FiltersPanel = new QWidget(this);
  FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  PeriodFilter = new TListPeriodFilterWnd(FiltersPanel);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  PeriodFilterPanel = NamedFilterPanel(FiltersPanel, "PeriodFilterPanel", PeriodFilter);
  auto* productsFrame = new TProductsFilterFrame(FiltersPanel);
  productsFrame->setObjectName(QStringLiteral("ProductsFilter"));
  ProductsFilter = productsFrame->GetFilterWnd();
  ProductFilterPanel = NamedFilterPanel(FiltersPanel, "ProductFilterPanel", productsFrame);
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(PeriodFilterPanel);
  filters->addWidget(ProductFilterPanel, 1);
  // The same panel under the base's name for it.
  FilterPanel = FiltersPanel;

  AdvancedFiltersPanel = MakeAdvancedPeriodPanel(this, AdvancedPeriodFilter);

  // In MDI mode the date, gross value and tax columns get no filter in their headers, and the
  // advanced filter decides the period.
  if (XDI().Mode == xmMDI) {
    for (uint32_t column : {frcDateTime, frcGrossValue, frcTaxAmount})
      SelectResultFrame->FNoHeaderFilter.Include(column);
    SelectResultFrame->AttachFilter(frcDateOfIssue, fkDateRange, AdvancedPeriodFilter, 0);
    PeriodFilterPanel->hide();
  } else {
    // Outside MDI mode the plain filter is active and attached instead, and offers the current
    // month and all receipts among its periods.
    PeriodFilter->SetActive(true);
    PeriodFilter->SetIncludeCurrentMonth(true);
    PeriodFilter->SetIncludeAll(true);
    SelectResultFrame->AttachFilter(frcDateOfIssue, fkDateRange, PeriodFilter, 0);
  }
  // The column is hidden, so the text is searched for in the products of a receipt although the
  // list does not show them.
  SelectResultFrame->AttachFilter(frcProducts, fkText, ProductsFilter, 0);
  ProductsFilter->SetFreeTextMode(true);
}

// Null brings the default prompter back, so FPrompter is not null and Prompter() can be used
// without a check.
void TFiscalReceiptsListWnd::SetPrompter(tvx::IPrompter* prompter) {
  FPrompter = prompter ? prompter : &DefaultPrompter();
}

void TFiscalReceiptsListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  for (QAction* a : {AClone, ANewFiscalReceipt, ADrawVATInvoice, ADrawVATMPInvoice, ADrawProforma, ADrawGDN}) {
    // An action without a translation keeps the text it has, so a gap in the language file does
    // not blank a menu entry.
    const std::string text = GTL_LngStr(kSection, a->objectName().toStdString());
    if (!text.empty()) a->setText(QString::fromStdString(text));
  }
  UpdateListCaption();
}

void TFiscalReceiptsListWnd::ApplyXDIMode() {
  TObjectListBaseWnd::ApplyXDIMode();
  // Both filters report a change to PeriodChanged, so the list reloads the same way whichever one
  // the mode shows.
  BindPeriodFilters(*PeriodFilter, *AdvancedPeriodFilter, *AdvancedFiltersPanel, [this] { PeriodChanged(); });
}

void TFiscalReceiptsListWnd::PeriodChanged() {
  TWaitCursor wait;
  // The new dates must be in the query before the list is refreshed, or it would load the previous
  // period again.
  SetQueryDates();
  RefreshList();
}

void TFiscalReceiptsListWnd::SetQueryDates() {
  // Has to choose as MakeFilters does: the advanced filter in MDI mode, the plain one otherwise.
  // If the two differed, the query would load one period and the frame would filter by another.
  const TListFilterBaseFrame* filter =
      XDI().Mode == xmMDI ? static_cast<const TListFilterBaseFrame*>(AdvancedPeriodFilter) : PeriodFilter;
  const std::vector<std::string> params = ActivePeriodValues(*filter);
  Query->SetParameters(&params);
  // Both filters learn the first and last dates of the receipts, whichever filter is in use.
  const Network::TDateRange range = Network::Client().FiscalReceiptsDateRange();
  tvx::lists::SetPeriodRange(*PeriodFilter, *AdvancedPeriodFilter, range.First, range.Last);
}

void TFiscalReceiptsListWnd::RunQuery() {
  SetQueryDates();
  TObjectListBaseWnd::RunQuery();
  // Zero means no sort column yet, so a first run sorts by receipt number, while a sort the user
  // chose survives later runs. It follows the base's query, as the rows have to be there to be
  // sorted.
  if (SelectResultFrame->FSortColumn == 0) SelectResultFrame->SortByColumn(frcNumber);
}

// The text takes two values in this order: the count of receipts from the client, then the rows
// that pass the filters. With 120 receipts and 15 rows left, the arguments are 120 and 15. Without
// a translation the designed caption is used, with no counts.
void TFiscalReceiptsListWnd::UpdateListCaption() {
  const std::string count = std::to_string(Network::Client().CountFiscalReceipts());
  const std::string visible = std::to_string(SelectResultFrame->GetVisibleRowCount());
  std::string caption = GTL_LngStr(kSection, "Caption", GTL_StrArgsA(count, visible), 2);
  if (caption.empty()) caption = DesignText(this, "Caption").toStdString();
  SetWindowCaption(QString::fromStdString(caption));
}

void TFiscalReceiptsListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  // Cloning and drawing work on a single receipt, so none or several selected turn them off. The
  // submenu is disabled along with its actions, and the goods note also needs its window in the
  // program.
  const bool one = SelectResultFrame->GetSelectedCount() == 1;
  AClone->setEnabled(one);
  popDrawInvoice->setEnabled(one);
  for (QAction* a : {ADrawVATInvoice, ADrawVATMPInvoice, ADrawProforma}) a->setEnabled(one);
  ADrawGDN->setEnabled(one && tvx::kit::AppServices().HasDocumentWindow(dkGoodsDispatchedNote));
}

bool TFiscalReceiptsListWnd::ConfirmDelete() {
  return Prompter().Ask(kSection, "DeletePrompt", {}, /*defaultNo=*/true);
}

// Prepares the new receipt the editor opens. The window owns it through FPrepared and returns a
// plain pointer, valid until the next call or the window's end; the caller must not delete it.
// Null means that the defaults could not be set.
TBasicDataObject* TFiscalReceiptsListWnd::GetExternalObject() {
  FPrepared = std::make_unique<TFiscalReceipt>();
  // The kind is set before InitFiscalReceipt, which fills in the defaults of the document it is
  // given.
  FPrepared->Data()->DocumentType.SetValue(ToNumber(dkFiscalReceipt));
  if (!tvx::rules::InitFiscalReceipt(*FPrepared, nullptr, nullptr)) return nullptr;
  return FPrepared.get();
}

void TFiscalReceiptsListWnd::ANewFiscalReceiptExecute() {
  EditWnd = tvx::kit::AppServices().DocumentWindow(dkFiscalReceipt);
  if (!EditWnd) return;
  AddExternalObject();
}

// Zero from the factory means that no clone was stored, and the list stays as it is. Otherwise the
// list is refreshed first, because the new row has to be loaded before it can be selected by its
// id.
void TFiscalReceiptsListWnd::ACloneExecute() {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const uint32_t id = tvx::factory::CloneFiscalReceiptById(SelectResultFrame->GetSelectedId(0), this);
  if (id == 0) return;
  RefreshList();
  SelectResultFrame->SelectRowById(id);
  UpdateActions();
}

void TFiscalReceiptsListWnd::BMenuClick() {
  // Click 1 opens the menu, click 2 shows the hint in its place, and click 3 and later open the
  // menu again. Without a hint function the second click does nothing.
  if (++FMenuClicks == 2) {
    if (ShowMenuHint) ShowMenuHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// Checks the selected row first, from the list's own data, so that a refusal costs no load and
// takes no lock. Then the receipt is loaded for editing, the invoice drawn in its window and the
// link written back.
void TFiscalReceiptsListWnd::DrawInvoiceFromReceipt(TDocumentKind kind) {
  TSelectResultFrame& frame = *SelectResultFrame;
  if (frame.GetSelectedCount() != 1) return;
  // With either column missing, a null field could not be told from an empty one, so the command
  // stops without a message.
  if (Query->FResult.IndexOfColumn(frcInvoice) < 0 || Query->FResult.IndexOfColumn(frcPrinted) < 0) return;
  const TSelectField* invoiceField = SelectedField(frame, frcInvoice);
  const TSelectField* printedField = SelectedField(frame, frcPrinted);
  // Any text in the invoice column means the receipt has its document already; a second link would
  // overwrite the first.
  if (invoiceField && !invoiceField->Value().empty()) {
    Prompter().Error(kSection, "ErrorInvoiceAlreadyExists");
    return;
  }
  if (!printedField || !printedField->AsBoolean()) {
    Prompter().Error(kSection, "ErrorReceiptNotPrinted");
    return;
  }
  TFiscalReceipt receipt;
  receipt.SetId(frame.GetSelectedId(0));
  LoadObject(receipt, kLoadForEditing);
  // From here each way out releases the receipt, including the early return for an invoice the
  // user did not store. The lock is held while the invoice window is open, so the link is written
  // to the record that was loaded.
  const TUnlock unlock(receipt);
  TRegularInvoice invoice;
  invoice.FillInvoiceFromFiscalReceipt(receipt);
  invoice.Data()->DocumentType.SetValue(ToNumber(kind));
  if (invoice.InvoiceData())
    invoice.InvoiceData()->StorePaymentInformation.SetValue(Settings().StorePaymentInformation());
  const uint32_t id = tvx::kit::AppServices().ShowDocumentWindow(invoice, this);
  if (id == 0) return;
  TFiscalReceiptData* data = receipt.ReceiptData();
  data->DocumentId.SetValue(id);
  // As in the receipt window, the object type is written here and not the invoice's kind, which is
  // how that window recognizes a linked regular invoice.
  data->DocumentType.SetValue(ToNumber(invoice.ObjectType()));
  TSmartColsRange columns;
  columns.Include(FISCALRECEIPTDATA_DOCUMENT_ID);
  columns.Include(FISCALRECEIPTDATA_DOCUMENT_TYPE);
  // Limits the update to the two link columns, so the rest of the receipt's part is not rewritten.
  data->SetChangedColumns(columns);
  UpdateObject(*data);
  tvx::kit::AppServices().SaveDataFile(/*silent=*/false);
  // Loads the row again so that its invoice column shows the new link, which the check at the top
  // relies on for the next click. The selection is then put back by id.
  RefreshList();
  frame.SelectRowById(receipt.Id());
}

// Draws a goods dispatched note, with other conditions than an invoice: the printed mark isn't
// checked here, and whether the receipt may have a note is decided by GoodsNoteRefusal once it is
// loaded.
void TFiscalReceiptsListWnd::ADrawGDNExecute() {
  TSelectResultFrame& frame = *SelectResultFrame;
  if (frame.GetSelectedCount() != 1 || !tvx::kit::AppServices().HasDocumentWindow(dkGoodsDispatchedNote)) return;
  const TSelectField* invoiceField = SelectedField(frame, frcInvoice);
  if (invoiceField && !invoiceField->Value().empty()) {
    Prompter().Error(kSection, "ErrorReceiptInvoiceAssociated");
    return;
  }
  TFiscalReceipt receipt;
  receipt.SetId(frame.GetSelectedId(0));
  LoadObject(receipt, kLoadForEditing);
  const TUnlock unlock(receipt);
  // The refusal is the key of the message to show, and null means that the note may be drawn. It
  // needs the loaded receipt, so it comes after the lock, which the return releases.
  if (const char* refusal = tvx::fiscalwindows::GoodsNoteRefusal(receipt)) {
    Prompter().Error(kSection, refusal);
    return;
  }
  TGoodsDispatchedNote note;
  if (!tvx::fiscalwindows::PrepareGoodsDispatchedNote(receipt, note)) return;
  // Zero means the note was not stored, so the receipt stays without a link.
  if (tvx::kit::AppServices().ShowDocumentWindow(note, this) == 0) return;
  // The user may have made the note a correction: only a dispatched note is the receipt's own.
  if (!note.Data() || DocumentKindOf(note.Data()->DocumentType.Value()) != dkGoodsDispatchedNote) return;
  // The link is written before the data file is saved, so that the file gets the note and the link
  // together.
  tvx::fiscalwindows::LinkGoodsDispatchedNote(receipt, note);
  tvx::kit::AppServices().SaveDataFile(/*silent=*/false);
  RefreshList();
  frame.SelectRowById(receipt.Id());
  UpdateActions();
}
