// The invoices list window.
#include "features/invoices/windows/list/invoices_list_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "features/invoices/rules/batch_output.h"
#include "features/invoices/rules/invoice_kinds.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "features/invoices/rules/invoices_list_query.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/products_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::invoiceslist;
using namespace Queries;

// Lists the documents of one kind, or of every kind, over a period and runs commands on the
// selected rows. The kind choice, the period and the payment options feed PrepareQuery, which sets
// the select, the columns and the object type; RefillList then adapts the filters to the result.
// RefOf turns a row into the TListedRef that the commands hand to the rules and the program's
// services. A changed selection picks the edit window and then the enabled actions. Sums share two
// states: FSumBanned, grouped from the loaded rows, and FLeftOut, the fields the present sum
// skips.
TInvoicesListWnd* InvoicesListWnd = nullptr;
// Shared by all instances and handed to PopupListMenu at each click of the menu button.
int TInvoicesListWnd::FMenuClicks = 0;

namespace {

// The new-document actions in the menu's order: name (the key of its caption), kind (dkNone a
// separator).
struct TNewAction {
  // MakeMenus recognises a separator by a null name, not by the kind.
  const char* Name;
  Qmdataspace::TDocumentKind Kind;
};
constexpr TNewAction kNewActions[] = {
    {"ANewVAT", Qmdataspace::dkVatInvoice},
    {"ANewVATMP", Qmdataspace::dkVatInvoiceMP},
    {"ANewVATRR", Qmdataspace::dkRRInvoice},
    {"ANewMargin", Qmdataspace::dkMarginInvoice},
    {"ANewReceipt", Qmdataspace::dkReceipt},
    {nullptr, Qmdataspace::dkNone},
    {"ANewCrt", Qmdataspace::dkCrtInvoice},
    {"ANewNote", Qmdataspace::dkCrtNote},
    {nullptr, Qmdataspace::dkNone},
    {"ANewDaily", Qmdataspace::dkDailyReport},
    {"ANewInternal", Qmdataspace::dkInternalInvoice},
    {nullptr, Qmdataspace::dkNone},
    {"ANewProForma", Qmdataspace::dkProFormaInvoice},
};

// The batch output actions, printing and saving: original, copy, original and copy, chosen in the
// dialog.
constexpr const char* kPrintNames[] = {"APrintOrg", "APrintCopy", "APrintCopyOrg", "APrintDoc"};
// Kept parallel to kPrintNames: MakeOutputActions goes through both with one index and takes index
// 3 as the entry that opens a dialog.
constexpr const char* kSaveNames[] = {"ASaveOrg", "ASaveCopy", "ASaveCopyOrg", "ASaveDoc"};
// The copies modes of the marking actions: original, copy, original and copies.
constexpr int kOutputMarkings[] = {1, 2, 0};

} // namespace

// The order of the steps matters: the menus list actions made earlier, and ConnectFrameEvents
// needs the kind frame and the period filters that MakeFilters creates.
TInvoicesListWnd::TInvoicesListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TInvoicesListWnd;
  SetFormDesign(this, "InvoicesListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  // The list's reports offer an amount summary; CSV and XLS keep the base's dialogs.
  PrintDialog = &PrintDocumentsReportWnd();
  HtmlDialog = &DocumentsHtmlReportWnd();
  PdfDialog = &DocumentsPdfReportWnd();

  MakeOwnActions();
  MakeOutputActions();

  TSelectResultFrame& frame = *SelectResultFrame;
  // Rows are identified by this column, which stays hidden from the user.
  frame.FIdColumn = BASICINVOICE_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  frame.FSumTypes.Include(ctCurrency);
  frame.FSumColumns.Include(0);
  SetListFontNavy(frame);

  MakeFilters();

  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  SearchPanel = SearchFrame;
  OnClick(BMenu, TCommandKind::Acts, [this] { PopupListMenu(*this, FMenuClicks, BMenu, PopupMenu); });
  // BPayments is created inside MakeFilters, so it can be connected only after that call.
  OnClick(BPayments, TCommandKind::Acts, [this] { BPaymentsClick(); });
  OnClick(BNew, TCommandKind::Acts, [this] { PopupAtControl(BNew, PopupNew); });
  MakeMenus();
  ConnectFrameEvents();
  // Wide enough for the number, the dates and every amount of the payment columns.
  LayOutDocumentList(*this, *this, bar, {1100, 560});
  // The first run with every action present; calls that come earlier return at the check for
  // ADeleteWithSlips.
  UpdateActions();
}

// The list's own actions on the documents, with their handlers.
void TInvoicesListWnd::MakeOwnActions() {
  struct TOwn {
    QAction* TInvoicesListWnd::*Member;
    const char* Name;
    std::function<void(TInvoicesListWnd&)> Handler;
  };
  // ADeleteWithSlips stays last, because UpdateActions takes its presence as the sign that the
  // actions before it exist too.
  const TOwn own[] = {
      {&TInvoicesListWnd::AClone, "AClone", [](TInvoicesListWnd& w) { w.CloneSelected(false, false); }},
      {&TInvoicesListWnd::ACloneWithSlips, "ACloneWithSlips", [](TInvoicesListWnd& w) { w.ACloneWithSlipsExecute(); }},
      {&TInvoicesListWnd::ACorrect, "ACorrect", [](TInvoicesListWnd& w) { w.CorrectSelected(false); }},
      {&TInvoicesListWnd::ANullify, "ANullify", [](TInvoicesListWnd& w) { w.CorrectSelected(true); }},
      {&TInvoicesListWnd::ADuplicate, "ADuplicate", [](TInvoicesListWnd& w) { w.CloneSelected(true, false); }},
      {&TInvoicesListWnd::AMakeFullyPaid, "AMakeFullyPaid", [](TInvoicesListWnd& w) { w.AMakeFullyPaidExecute(); }},
      {&TInvoicesListWnd::ADrawGDN, "ADrawGDN", [](TInvoicesListWnd& w) { w.ADrawGDNExecute(); }},
      {&TInvoicesListWnd::ADeleteWithSlips, "ADeleteWithSlips",
       [](TInvoicesListWnd& w) { w.DeleteSelectedDocuments(true); }},
  };
  for (const TOwn& o : own) {
    QAction* action = MakeListActionOf(*this, o.Name);
    this->*o.Member = action;
    // The handler is copied into the connection, as the table is gone when this method returns.
    OnClick(action, TCommandKind::Acts, [this, handler = o.Handler] { handler(*this); });
  }
}

// Printing and saving the documents of the selection: original, copy, both, or as chosen.
void TInvoicesListWnd::MakeOutputActions() {
  for (std::size_t i = 0; i < std::size(kPrintNames); ++i) {
    PrintDocumentActions.push_back(MakeListAction(ActionList, kPrintNames[i]));
    SaveDocumentActions.push_back(MakeListAction(ActionList, kSaveNames[i]));
    // Handles the print and the save action just added, each found at the back of its list.
    for (const bool toPdf : {false, true}) {
      QAction* action = (toPdf ? SaveDocumentActions : PrintDocumentActions).back();
      // The last entry asks in a dialog and the others carry a fixed marking: index 2, original
      // and copies, gives marking 0.
      if (i == 3) {
        OnClick(action, TCommandKind::Outputs, [this, toPdf] { PrintDocuments(toPdf); });
      } else {
        const int marking = kOutputMarkings[i];
        OnClick(action, TCommandKind::Outputs, [this, marking, toPdf] { PrintSelectedWithMarking(marking, toPdf); });
      }
    }
  }
}

// The filters above the list (kind, period, customer, products, the payments button) and the
// advanced period filter beside it in the MDI view.
void TInvoicesListWnd::MakeFilters() {
  QWidget* row = MakeFiltersPanel(*this, *this);
  InvoiceTypeFrame = new TInvoiceTypeFrame(row);
  auto* kindLabel = MakeControl<QLabel>(row, "LDocumentType");
  QWidget* kindPanel = NamedFilterPanel(row, "InvoiceTypeFilterPanel", InvoiceTypeFrame, kindLabel);
  // The side panel filters the date, the customer and the amounts in the MDI view.
  const TFilterRowParts parts = MakeDocumentFilterRow(
      *this, *this, {kindPanel},
      {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 1},
       {"ProductFilterPanel", "ProductsFilter", TTextFilterKind::Products, REGULARINVOICE_PRODUCTS, 1}},
      {[this](QWidget* filters) {
         // The button is made when the filter row calls this back, so the member is not set before
         // the row is built.
         BPayments = MakeControl<QPushButton>(filters, "BPayments");
         return static_cast<QWidget*>(BPayments);
       },
       {CUSTOMER_NAME,
        BASICDOCUMENTDATA_DATE_OF_ISSUE,
        BASICINVOICE_NET_VALUE,
        BASICINVOICE_TAX_AMOUNT,
        BASICINVOICE_GROSS_VALUE,
        DAILYREPORT_NET_VALUE,
        DAILYREPORT_TAX_AMOUNT,
        DAILYREPORT_GROSS_VALUE,
        CRTINVOICE_NET_VALUE,
        CRTINVOICE_TAX_AMOUNT,
        CRTINVOICE_GROSS_VALUE,
        MARGININVOICE_VALUE,
        RECEIPT_VALUE,
        RRINVOICE_NET_VALUE,
        RRINVOICE_TAX_AMOUNT,
        RRINVOICE_GROSS_VALUE,
        RRINVOICE_FUND_AMOUNT,
        RRINVOICE_PAYABLE_AMOUNT,
        REGULARINVOICE_NET_VALUE,
        REGULARINVOICE_TAX_AMOUNT,
        REGULARINVOICE_GROSS_VALUE,
        BASICINVOICE_PAID_AMOUNT,
        BASICINVOICE_REMAINING_AMOUNT}});
  // Index 1 is the second text filter listed above, the one of kind Products. Changing the order
  // of those entries would make this cast wrong.
  ProductsFilter = static_cast<TProductsFilterWnd*>(parts.Filters[1]);
}

// The popup menu of the list with the documents' output submenus, and the new-document menu.
void TInvoicesListWnd::MakeMenus() {
  PopupMenu =
      MakeListPopupMenu(*this, {AOpen, AClone, ACloneWithSlips, ACorrect, ANullify, ADuplicate, nullptr, AMakeFullyPaid,
                                nullptr, ADrawGDN, nullptr, ASelectAll, ADelete, ADeleteWithSlips});
  PopupMenu->addSeparator();
  // Expects four actions in the order of kPrintNames: three with a fixed marking and, behind a
  // separator, the one with a dialog. MakeOutputActions must have filled both lists before.
  const auto outputMenu = [this](const char* name, const std::vector<QAction*>& actions) {
    QMenu* menu = MakeControl<QMenu>(PopupMenu, name);
    menu->addActions({actions[0], actions[1], actions[2]});
    menu->addSeparator();
    menu->addAction(actions[3]);
    PopupMenu->addMenu(menu);
  };
  outputMenu("popPrintDocuments", PrintDocumentActions);
  outputMenu("popSaveDocuments", SaveDocumentActions);
  PopupNew = MakeControl<QMenu>(this, "PopupNew");
  for (const TNewAction& a : kNewActions) {
    if (!a.Name) {
      PopupNew->addSeparator();
      continue;
    }
    QAction* action = MakeListAction(ActionList, a.Name);
    const Qmdataspace::TDocumentKind kind = a.Kind;
    OnClick(action, TCommandKind::Acts, [this, kind] { NewDocument(kind); });
    PopupNew->addAction(action);
    // Collected so that OnShellLoaded can give these actions their translated captions.
    NewDocumentActions.push_back(action);
  }
  AttachPopupMenu(*this, PopupMenu);
  new TPaintMenu(PopupNew, PopupNew);
}

// The result frame's events: sums, row texts and drawing; the filters' first state.
void TInvoicesListWnd::ConnectFrameEvents() {
  TSelectResultFrame& frame = *SelectResultFrame;
  // The sum groups were built from the records of the former rows, so they cannot serve the new
  // ones.
  frame.OnRowsChanged = [this] {
    // The sum groups are made again when a sum first needs them.
    FSumBannedCurrent = false;
    UpdateWindowCaption();
  };
  // Decides whether sums are shown for the selection and notes in the same step which fields they
  // skip. With mixed currencies the selection is emptied first, so that NoteLeftOut clears the set
  // instead of keeping fields of an earlier one.
  frame.OnSumsEnabled = [this](bool& show) {
    std::vector<const TSelectRecord*> selected = SelectedRecords();
    show = tvx::invoiceslist::HaveSameCurrency(selected, /*selectedOnly=*/true);
    if (!show) selected.clear();
    NoteLeftOut(selected);
  };
  // Fields are compared by address, so the set fits only the records it was made from.
  frame.OnSumField = [this](const TSelectField& field, bool& include) {
    if (!FLeftOut.empty() && FLeftOut.count(&field)) include = false;
  };
  frame.OnFormatCell = [this](const TSelectResult& result, uint32_t row, uint32_t column, bool& format) {
    GetRowTexts(result, row, column, format);
  };
  // Default drawing is switched off for each cell, so whatever DrawListRow leaves out stays
  // undrawn.
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string& text,
                                QPainter& painter, const QRect& rect, QStyle::State state, bool& defaultDrawing) {
    defaultDrawing = false;
    DrawListRow(field, text, painter, rect, state);
  });

  InvoiceTypeFrame->OnChange = [this](TInvoiceTypeFrame&) { OnDocumentKindChanged(); };
  // Setting the kind does not raise OnChange, so no query runs here. A negative setting is raised
  // to 0 before the cast, since -1 would become 4294967295 as an unsigned number.
  InvoiceTypeFrame->SetDocumentKind(
      Qmdataspace::DocumentKindOf(static_cast<uint32_t>(std::max(Settings().InvoiceType(), 0))));
  tvx::lists::ShowTaxationPeriods(*PeriodFilter, *AdvancedPeriodFilter);
}

TInvoicesListWnd::~TInvoicesListWnd() { ClearListHooks(*this); }

void TInvoicesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, TaxationPeriodKind());
  const TTextLookup lookup = ActiveLanguageLookup();
  // An action keeps its present text when the active language has no entry for the key.
  const auto translate = [&lookup](QAction* action, const char* key) {
    if (auto text = lookup(kInvoicesListSection, key)) action->setText(QString::fromStdString(*text));
  };
  translate(AOpen, "AOpen");
  translate(ASelectAll, "ASelectAll");
  translate(ADelete, "ADelete");
  // The one action whose text is stored under a key other than its own name.
  translate(AClone, "AOpenAsNew");
  for (QAction* action : {ACloneWithSlips, ACorrect, ANullify, ADuplicate, AMakeFullyPaid, ADrawGDN, ADeleteWithSlips})
    translate(action, action->objectName().toLatin1().constData());
  // The object name doubles as the language key, so renaming an action also means renaming its
  // entry in the language section.
  for (QAction* action : NewDocumentActions) translate(action, action->objectName().toLatin1().constData());
  if (auto rows = lookup(kInvoicesListSection, "CBInvoiceType"))
    InvoiceTypeFrame->SetRowTexts(QString::fromStdString(*rows));
  UpdateWindowCaption();
}

// Read from the kind frame on each call, so there is no second copy to keep in step. dkNone stands
// for the list of all documents.
Qmdataspace::TDocumentKind TInvoicesListWnd::ListKind() const { return InvoiceTypeFrame->GetDocumentKind(); }

// Builds the reference from the row's fields and falls back on the list where a column is missing:
// no kind column gives the list's kind, no id column gives id 0.
TListedRef TInvoicesListWnd::RefOf(const TSelectRecord& record) const {
  TListedRef ref;
  const TSelectField* type = record.FieldBySymbol(LISTED_OBJECT_TYPE);
  const TSelectField* id = record.FieldBySymbol(BASICINVOICE_ID);
  const TSelectField* kind = record.FieldBySymbol(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  // The object type set by PrepareQuery goes first. The row's own type column counts when that is
  // otNone, as rows can then differ in type.
  ref.ObjectType =
      ObjectType != otNone ? ObjectType : ObjectTypeOf(static_cast<uint32_t>(type ? type->AsInteger() : 0));
  ref.Id = id ? id->AsUnsigned() : 0;
  ref.Kind = kind ? Qmdataspace::DocumentKindOf(kind->AsUnsigned()) : ListKind();
  return ref;
}

std::vector<const TSelectRecord*> TInvoicesListWnd::SelectedRecords() const {
  // In list order, as the sums meet them.
  std::vector<const TSelectRecord*> records;
  const TSelectResultFrame& frame = *SelectResultFrame;
  const int count = frame.GetVisibleRowCount();
  // A negative count is raised to 0 before the cast, which would otherwise ask for an enormous
  // reserve.
  records.reserve(static_cast<std::size_t>(std::max(frame.GetSelectedCount(), 0)));
  for (int i = 0; i < count; ++i)
    if (frame.IsRowSelected(i)) records.push_back(frame.GetVisibleRecord(i));
  return records;
}

std::vector<const TSelectRecord*> TInvoicesListWnd::VisibleRecords() const {
  return {SelectResultFrame->FRows.begin(), SelectResultFrame->FRows.end()};
}

// Sets what depends on the kind, the payment option and the period, so a change to one of these
// needs a new run of the query and not just a refill.
void TInvoicesListWnd::PrepareQuery() {
  // Has to return at least two strings, as both bounds are read by index in the next statement.
  const std::vector<std::string> period = PeriodParameters(*this);
  const TInvoicesListQuery query = InvoicesListQuery(ListKind(), Settings().ShowPaymentTerms(), period[0], period[1]);
  Query->SetObjectType(query.SelectId);
  Query->SetParameters(&query.Params);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FHiddenColumns = query.Hidden;
  frame.SetColumnWidths(query.Widths);
  frame.FillColumnData(2, static_cast<int>(query.Visible.size()));
  // Kept for RefOf, which uses it as the type of each row unless it is otNone.
  ObjectType = query.ObjectType;
  // Asked again with each query, so the range offered by the period filter follows documents added
  // or deleted in between.
  const Network::TDateRange range = Network::Client().InvoicesDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

// After the base has shown the rows, switches off each filter whose column is not in the result
// and gives it back its plain description. A list without a customer column, for instance,
// disables the customer filter.
void TInvoicesListWnd::RefillList() {
  TObjectListBaseWnd::RefillList();
  const TSelectResult& result = Query->FResult;
  // Panel and Widget are the same object seen through two types: one offers SetDescription, the
  // other setEnabled.
  const struct {
    TListFilterPanel* Panel;
    QWidget* Widget;
    uint32_t Column;
    const char* Key;
  } filters[] = {{PeriodFilter, PeriodFilter, BASICDOCUMENTDATA_DATE_OF_ISSUE, "PeriodFilter"},
                 {CustomerFilter, CustomerFilter, CUSTOMER_NAME, "CustomerFilter"},
                 {ProductsFilter, ProductsFilter, REGULARINVOICE_PRODUCTS, "ProductsFilter"}};
  for (const auto& f : filters) {
    const bool present = result.IndexOfColumn(f.Column) >= 0;
    f.Widget->setEnabled(present);
    if (!present) f.Panel->SetDescription(GTL_LngStr(kInvoicesListSection, f.Key));
  }
}

// The query has to run first, because RefillList reads its result, and the column widths are
// fitted last, when the new rows are in place. The wait cursor lasts until the method returns.
void TInvoicesListWnd::OnDocumentKindChanged() {
  TWaitCursor wait;
  RunQuery();
  RefillList();
  SelectResultFrame->AutoSizeColumns();
}

void TInvoicesListWnd::UpdateWindowCaption() {
  // The documents of the kind the list shows (every kind for the list of all documents).
  FDocumentCount = static_cast<uint32_t>(Network::Client().CountInvoices(ListKind()));
  // The caption receives both numbers: the count of the kind's documents asked from the client and
  // the rows now visible, which the period and the filters can make fewer.
  SetWindowCaption(QString::fromStdString(
      InvoicesListCaption(ListKind(), FDocumentCount, static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount()))));
}

// Groups the frame's whole set of rows, not just the selection, and marks the groups as current
// until OnRowsChanged clears the flag.
void TInvoicesListWnd::CollectSumBannedValues() {
  FSumBanned.Build(SumRowsOf(SelectResultFrame->FRows, ListKind()));
  FSumBannedCurrent = true;
}

bool TInvoicesListWnd::HaveSameCurrency(bool selectedOnly) const {
  // The qualified name is needed, since the plain one would find this method and not the rule.
  return tvx::invoiceslist::HaveSameCurrency(selectedOnly ? SelectedRecords() : VisibleRecords(), selectedOnly);
}

// The edit window is chosen first, so the actions are judged with the window of the new row in
// place.
void TInvoicesListWnd::SelectionChanged() {
  SelectDocumentWnd();
  UpdateActions();
}

// The first selected row decides for the whole selection. Without a selection the type stays
// otNone and the list's kind has to suffice; dkNone as the answer leaves the list without an edit
// window.
void TInvoicesListWnd::SelectDocumentWnd() {
  TObjectType objectType = otNone;
  if (SelectResultFrame->GetSelectedCount() > 0)
    if (const TSelectField* type = SelectResultFrame->GetSelectedRecord(0)->FieldBySymbol(LISTED_OBJECT_TYPE))
      objectType = ObjectTypeOf(type->AsUnsigned());
  FEditWindowKind = EditWindowKindForList(ListKind(), objectType);
  EditWnd = FEditWindowKind != Qmdataspace::dkNone ? tvx::kit::AppServices().DocumentWindow(FEditWindowKind) : nullptr;
}

void TInvoicesListWnd::OpenSelectedObject() {
  // Passes the choice of the window along, so it can be made for the row that is to be opened.
  OpenSelectedInChosen(*this, [this] { SelectDocumentWnd(); });
}

void TInvoicesListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  if (!ADeleteWithSlips) return; // still being built
  const int n = SelectResultFrame->GetSelectedCount();
  // With several rows selected the first one's kind stands for them all; with none it stays
  // dkNone.
  Qmdataspace::TDocumentKind rowKind = Qmdataspace::dkNone;
  if (n > 0)
    if (const TSelectField* kind =
            SelectResultFrame->GetSelectedRecord(0)->FieldBySymbol(BASICDOCUMENTDATA_DOCUMENT_TYPE))
      rowKind = Qmdataspace::DocumentKindOf(kind->AsUnsigned());
  const TListEnabling e = InvoicesListEnabling(n, ListKind(), rowKind, Settings().ShowPaymentTerms());
  AOpen->setEnabled(e.Open);
  AClone->setEnabled(e.Clone);
  ADuplicate->setEnabled(e.Duplicate);
  ACloneWithSlips->setEnabled(e.CloneWithSlips);
  ACorrect->setEnabled(e.Correct);
  ANullify->setEnabled(e.Nullify);
  // Without a window for goods dispatched notes there is nothing to draw one in.
  ADrawGDN->setEnabled(e.DrawGDN && tvx::kit::AppServices().HasDocumentWindow(Qmdataspace::dkGoodsDispatchedNote));
  AMakeFullyPaid->setEnabled(e.MakeFullyPaid);
  ADeleteWithSlips->setEnabled(e.DeleteWithSlips);
  // Leaves out the last pair, whose dialog can choose all rows and so needs no selection. Written
  // as i + 1 < size() because size() - 1 would wrap round on an empty list.
  for (std::size_t i = 0; i + 1 < PrintDocumentActions.size(); ++i) {
    PrintDocumentActions[i]->setEnabled(e.PrintSelected);
    SaveDocumentActions[i]->setEnabled(e.PrintSelected);
  }
}

void TInvoicesListWnd::NewDocument(Qmdataspace::TDocumentKind kind) {
  const uint32_t id = tvx::kit::AppServices().NewDocument(kind, {}, this);
  // An id of 0 means that no document was made, and the list then stays as it is.
  if (id != 0) LocateDocument(kind, id);
}

// Reloads the list so that a new document has a row, then selects it. In a list of one kind the id
// suffices, but a document of another kind is not looked for, as its id could hit a foreign row: a
// correction made from the VAT invoice list reloads that list and selects nothing.
void TInvoicesListWnd::LocateDocument(Qmdataspace::TDocumentKind kind, uint32_t id) {
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.Reload(/*keepResult=*/false);
  const Qmdataspace::TDocumentKind listKind = ListKind();
  if (listKind != Qmdataspace::dkNone) {
    if (listKind == kind) frame.SelectRowById(id);
  } else {
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
      const TSelectRecord* record = frame.GetVisibleRecord(i);
      const TListedRef ref = RefOf(*record);
      // The list of all documents can hold the same id under different kinds, so both have to
      // match.
      if (ref.Id == id && ref.Kind == kind) {
        frame.SelectRowByRecord(record);
        break;
      }
    }
  }
  UpdateActions();
}

// Serves three actions through its flags: AClone passes false and false, ADuplicate true and
// false, ACloneWithSlips false and true. Nothing happens unless exactly one row is selected.
void TInvoicesListWnd::CloneSelected(bool duplicate, bool withPaymentDocuments) {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const TListedRef ref = RefOf(*SelectResultFrame->GetSelectedRecord(0));
  Qmdataspace::TDocumentKind kind = ref.Kind;
  const uint32_t id =
      tvx::kit::AppServices().CloneInvoice(ref.ObjectType, ref.Id, kind, duplicate, withPaymentDocuments, this);
  if (id != 0) LocateDocument(kind, id);
}

void TInvoicesListWnd::ACloneWithSlipsExecute() {
  // Only numbering mode 2 gets past this check; with another mode the error is shown and nothing
  // is cloned.
  if (Settings().SeqNoMode() != 2) {
    DefaultPrompter().Error(kInvoicesListSection, "CloningSlipsAutonumber");
    return;
  }
  CloneSelected(false, true);
}

// Behind both ACorrect and ANullify, which differ in toZero. The result is located as a correcting
// invoice whatever the kind of the selected row.
void TInvoicesListWnd::CorrectSelected(bool toZero) {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const uint32_t id =
      tvx::kit::AppServices().NewCorrectingInvoice(RefOf(*SelectResultFrame->GetSelectedRecord(0)).Id, toZero, this);
  if (id != 0) LocateDocument(Qmdataspace::dkCrtInvoice, id);
}

void TInvoicesListWnd::AMakeFullyPaidExecute() {
  const int n = SelectResultFrame->GetSelectedCount();
  if (n == 0) return;
  if (!DefaultPrompter().Ask(kInvoicesListSection, "MakeFullyPaidPrompt")) return;
  // Starts after the question has been answered, so the prompt is not shown under a wait cursor.
  TWaitCursor wait;
  std::vector<TListedRef> documents;
  // The references are copied out before the refresh replaces the rows. A row without an id field
  // is skipped, as RefOf would give it id 0.
  for (const TSelectRecord* record : SelectedRecords())
    if (record->FieldBySymbol(BASICINVOICE_ID)) documents.push_back(RefOf(*record));
  MakeDocumentsFullyPaid(documents);
  RefreshList();
  // Comes after the payments are stored, so the storage file holds them.
  tvx::kit::AppServices().SaveDataFile(/*silent=*/false);
}

void TInvoicesListWnd::ADrawGDNExecute() {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  // The result is not needed: the operation shows its refusals through the prompter and has the
  // storage file written itself.
  DrawGoodsDispatchedNote(RefOf(*SelectResultFrame->GetSelectedRecord(0)), DefaultPrompter(), this);
}

void TInvoicesListWnd::DeleteSelectedObjects() { DeleteSelectedDocuments(false); }

void TInvoicesListWnd::DeleteSelectedDocuments(bool withPaymentDocuments) {
  const int n = SelectResultFrame->GetSelectedCount();
  if (n == 0 || !ConfirmDelete()) return;
  TWaitCursor wait;
  // Collected completely before the deletion begins, because the callback below reloads the list
  // and with it the records.
  std::vector<TListedRef> documents;
  for (const TSelectRecord* record : SelectedRecords()) documents.push_back(RefOf(*record));
  // Handed over as a callback, so DeleteListedDocuments decides when the list is reloaded and the
  // file written.
  DeleteListedDocuments(documents, withPaymentDocuments, [this] {
    SelectResultFrame->Reload(/*keepResult=*/false);
    UpdateActions();
    tvx::kit::AppServices().SaveDataFile(/*silent=*/false);
  });
}

// Sets the display text of the number and of an empty due date and clears format for these cells.
// Other cells, and positions without a field, are left to the usual formatting.
void TInvoicesListWnd::GetRowTexts(const TSelectResult& result, uint32_t row, uint32_t column, bool& format) {
  TSelectRecord* record = result.RecordAt(row);
  TSelectField* field = record ? record->FieldAt(column) : nullptr;
  if (!field) return;
  const uint32_t id = result.ColumnSymbol(column);
  if (id == BASICDOCUMENTDATA_SERIAL_NO) {
    const TSelectField* duplicate = record->FieldBySymbol(BASICDOCUMENTDATA_DUPLICATE);
    // A row without the duplicate column is shown as an ordinary document.
    field->SetDisplay(NumberCellText(field->Value(), duplicate && duplicate->AsBoolean()));
    format = false;
  } else if (id == PAYMENTTERMS_DATE && IsEmptyDateText(field->Value())) {
    // The value is emptied along with the display text, so code that reads the field no longer
    // meets the empty-date text.
    field->SetValue({});
    field->SetDisplay(NoDueDateText());
    format = false;
  }
}

// Draws one cell in a fixed order: the background of a selected row, then the pen colour from
// kind, selection and due date, then the text or the mark that replaces it.
void TInvoicesListWnd::DrawListRow(const TSelectField* field, const std::string& text, QPainter& painter,
                                   const QRect& rect, QStyle::State state) {
  QTableView& list = *SelectResultFrame->List;
  const bool selected = state & QStyle::State_Selected;
  const bool focused = list.hasFocus();
  const QPalette& palette = list.palette();
  // A selected row gets the highlight only while the list has the focus; otherwise it is filled
  // with the plain base colour.
  if (selected) painter.fillRect(rect, focused ? palette.highlight() : palette.base());
  // The event brings a field but no row number, so the row is found from the centre of the cell's
  // rectangle.
  const QModelIndex index = list.indexAt(rect.center());
  // Without a field or a visible row at that place, the background is all that gets drawn.
  if (!field || !index.isValid() || index.row() >= SelectResultFrame->GetVisibleRowCount()) return;
  const TSelectRecord& record = *SelectResultFrame->GetVisibleRecord(index.row());
  const TListedRef ref = RefOf(record);
  // A selected row is not tested for being overdue, so its colours come from the selection.
  const bool overdue = !selected && IsOverdue(OverdueRowOf(record), Settings().HilightOverdue(),
                                              Settings().PaymentOverdue(), KitToday());
  TColor color = 0;
  // RowTextColor fills color and returns true when it is to be used; on false the palette's
  // highlighted text colour applies and color is ignored.
  painter.setPen(RowTextColor(ref.Kind, selected, focused, overdue, color) ? ResolvedQColor(color)
                                                                           : palette.highlightedText().color());
  const uint32_t column = field->Symbol();
  const TSelectField* stored = record.FieldBySymbol(BASICINVOICEDATA_STORE_PAYMENT_INFORMATION);
  // Only a field that is present and false hides the payments; without the column the amounts are
  // shown as they are.
  const bool noPayments = stored && !stored->AsBoolean();
  QString shown = QString::fromStdString(text);
  // Starts as true for the receipt box and the dash; the last branch, ordinary text, is the one
  // that clears it.
  bool centred = true;
  if (column == BASICINVOICE_FISCAL_RECEIPT)
    shown = field->AsBoolean() ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
  else if (noPayments &&
           (column == BASICINVOICE_PAID_AMOUNT || column == BASICINVOICE_REMAINING_AMOUNT || column == PAYMENT_DATE))
    shown = QStringLiteral("-");
  else
    centred = false;
  DrawCellText(painter, rect, *field, shown, centred);
}

// Lets the user choose in a dialog, copies the choice into a request and runs it. Each early
// return comes before RunBatch, so cancelling puts nothing out.
void TInvoicesListWnd::PrintDocuments(bool toPdf) {
  IBatchOutput& output = BatchOutput();
  if (toPdf && !output.CanMakePdf()) return;
  TBatchRequest request;
  request.ToPdf = toPdf;
  if (!toPdf) {
    TBatchPrintChoice choice;
    if (!output.ShowPrintDialog(choice, this)) return;
    request.AllRows = choice.AllRows;
    request.CopiesMode = choice.CopiesMode;
    request.CopyCount = choice.CopyCount;
    // The dialog offers exclusions while the request names what to print, hence the negation: NoKP
    // set gives PrintKP false.
    request.PrintKP = !choice.NoKP;
    request.PrintKW = !choice.NoKW;
    request.PrintTransfers = !choice.NoTransfers;
  } else {
    TBatchSaveChoice choice;
    if (!output.ShowSaveDialog(choice, this)) return;
    request.AllRows = choice.AllRows;
    request.CopiesMode = choice.CopiesMode;
    request.CopyCount = choice.CopyCount;
    request.Folder = choice.Folder;
    request.OverwritePrompt = choice.OverwritePrompt;
    request.Sign = choice.Sign;
    // Cancelling the signature gives up the whole run; the documents are not saved unsigned
    // instead.
    if (request.Sign && !AskSignature(request)) return;
  }
  RunBatch(request);
}

// Takes the marking from the chosen action and the rest from the settings or the last save, where
// PrintDocuments would ask in its dialog.
void TInvoicesListWnd::PrintSelectedWithMarking(int marking, bool toPdf) {
  IBatchOutput& output = BatchOutput();
  if (toPdf && !output.CanMakePdf()) return;
  if (!output.CheckPaperSize()) return;
  TBatchRequest request;
  request.ToPdf = toPdf;
  request.CopiesMode = marking;
  // A negative setting becomes 0 before the cast to unsigned.
  request.CopyCount = static_cast<uint32_t>(std::max(Settings().CopyCount(), 0));
  if (!toPdf) {
    // There is no dialog here to leave the extra forms out, so all three are requested.
    request.PrintKP = request.PrintKW = request.PrintTransfers = true;
  } else {
    const TBatchSaveChoice last = output.LastSaveChoice();
    // The chooser is handed the folder of the last save, and cancelling it ends the command
    // without a batch.
    request.Folder = last.Folder;
    if (!output.ChooseSaveFolder(request.Folder, this)) return;
    request.OverwritePrompt = last.OverwritePrompt;
    request.Sign = last.Sign;
    if (request.Sign && !AskSignature(request)) return;
  }
  RunBatch(request);
}

// Copies the signature's data into the request only after the window was confirmed with a
// certificate file. On false the request is unchanged, and both callers then stop.
bool TInvoicesListWnd::AskSignature(TBatchRequest& request) {
  tvx::TSignatureOptions options;
  if (!BatchOutput().ShowSignatureWnd(options, this) || options.CertificateFile.empty()) return false;
  request.CertificateFile = options.CertificateFile;
  request.Reason = options.Reason;
  request.Location = options.Location;
  request.ContactInfo = options.ContactInfo;
  return true;
}

// Keeps the window alive and out of use during the run: FPrinting makes CloseQuery refuse to close
// it, and disabling it stops input that could change the rows.
void TInvoicesListWnd::RunBatch(const TBatchRequest& request) {
  TWaitCursor wait;
  FPrinting = true;
  setEnabled(false);
  // Its destructor ends the run's state also when the runner throws. FPrinting is cleared before
  // the window resumes, and as this is declared after the wait cursor, it runs before the cursor
  // is given back.
  struct TEnd {
    TInvoicesListWnd& Wnd;
    ~TEnd() {
      Wnd.FPrinting = false;
      Wnd.ResumeAfterOutputRun();
    }
  } end{*this};
  TSelectResultFrame& frame = *SelectResultFrame;
  TBatchRunner runner(BatchOutput(), DefaultPrompter());
  // The runner gets callbacks and no list, so a row is converted when it is asked for. The last
  // callback gives the number of documents chosen: with 12 visible rows and 3 selected it returns
  // 12 for AllRows and 3 otherwise.
  runner.Run(
      request, ListKind(), [&frame] { return frame.GetVisibleRowCount(); },
      [this, &frame](int i) {
        const TSelectRecord& record = *frame.GetVisibleRecord(i);
        const TListedRef ref = RefOf(record);
        // A row without a number column is passed on with an empty number.
        const TSelectField* number = record.FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO);
        return TBatchRow{ref.ObjectType, ref.Id, ref.Kind, frame.IsRowSelected(i),
                         number ? std::string(number->Value()) : std::string()};
      },
      [&frame, all = request.AllRows] { return all ? frame.GetVisibleRowCount() : frame.GetSelectedCount(); }, this);
}

// The batch's callbacks use this window and its frame, so it must not close while they can still
// be called.
bool TInvoicesListWnd::CloseQuery() { return !FPrinting; }

void TInvoicesListWnd::FormClose(TCloseAction& action) {
  // 0 means that no taxation period is chosen; the stored setting is then kept.
  if (const int chosen = ChosenTaxationPeriod(*PeriodFilter, *AdvancedPeriodFilter); chosen != 0)
    Settings().SetTaxationPeriod(chosen);
  TObjectListBaseWnd::FormClose(action);
}

// Replaces FLeftOut with the fields of those entering rows that the sum groups leave out. An empty
// argument just clears it, without the cost of building groups.
void TInvoicesListWnd::NoteLeftOut(const std::vector<const TSelectRecord*>& entering) {
  FLeftOut.clear();
  if (entering.empty()) return;
  // The groups are built when first needed after a change of rows and reused until the next one.
  if (!FSumBannedCurrent) CollectSumBannedValues();
  // Stores each field of a left-out record, because OnSumField is asked about single fields and
  // not about rows.
  for (const TSelectRecord* record : FSumBanned.LeftOut(entering))
    for (uint32_t i = 0; i < record->Count(); ++i) FLeftOut.insert(record->FieldAt(i));
}

// Makes one cell for each chosen and shown column in the result's order. A column that holds no
// currency gives an empty cell, which keeps the sums under their columns: number, date and net
// value give two empty cells and a sum. With mixed currencies it returns false and no cells.
bool TInvoicesListWnd::SummaryRowCells(bool selectedOnly, const TColumnSet& chosen, std::vector<std::string>& cells) {
  cells.clear();
  if (!HaveSameCurrency(selectedOnly)) return false;
  TSelectResultFrame& frame = *SelectResultFrame;
  const TSelectResult& result = Query->FResult;
  // The sums leave out the rows of the reported ones that the sum groups leave out; the sum panel's
  // rows are noted back afterwards.
  NoteLeftOut(selectedOnly ? SelectedRecords() : VisibleRecords());
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t column = result.ColumnSymbol(c);
    if (!chosen.Contains(column) || !frame.IsColumnShown(column)) continue;
    if (result.ColumnType(c) != ctCurrency) {
      cells.emplace_back();
      continue;
    }
    cells.push_back(TSelectResultRows::SumText(frame.GetColumnSumCurrency(column, selectedOnly)));
  }
  // Restores what OnSumsEnabled would note: the selection's left-out fields, or an empty set when
  // its currencies differ.
  NoteLeftOut(HaveSameCurrency(/*selectedOnly=*/true) ? SelectedRecords() : std::vector<const TSelectRecord*>());
  return true;
}

void TInvoicesListWnd::PrepareExportWnd(TExportReportBaseWnd& dialog) {
  TObjectListBaseWnd::PrepareExportWnd(dialog);
  // Remembered for AppendTableSummary, which reads the dialog's summary option from it.
  FExportWnd = &dialog;
  dialog.SetTitle(InvoicesListReportTitle(ListKind()));
}

bool TInvoicesListWnd::AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                                          TTableScriptType /*form*/) {
  TExportReportBaseWnd* dialog = FExportWnd;
  // Cleared before the first return, so the pointer serves one export and is not used after its
  // dialog. Without a new PrepareExportWnd the next call adds no summary.
  FExportWnd = nullptr;
  if (!dialog || !dialog->GetAddSummary()) return false;
  std::vector<std::string> cells;
  if (!SummaryRowCells(selectedOnly, chosen, cells)) return false;
  // Reached only with a complete set of cells, so a refused summary leaves the lines as they were.
  lines.insert(lines.end(), cells.begin(), cells.end());
  return true;
}

void TInvoicesListWnd::BPaymentsClick() {
  // The payment columns and the overdue colours follow the options.
  if (AskPaymentOptions(*this, *BPayments)) PeriodChanged();
}

// Passes the pointer's address, since the window may not have been created yet.
void ShowInvoicesList() { XDI().ShowForm(&InvoicesListWnd, 0); }

void RegisterInvoicesListWnd() { RegisterListWindow("TInvoicesListWnd", InvoicesListWnd); }
