// The payment documents list window and its kind choice.
#include "features/payments/windows/slips_list_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/markup/renderer_script.h"
#include "core/network/client.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/invoice_columns.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/products_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::paymentdocs;
using namespace Queries;

// Lists stored payment documents of one kind or of all kinds, and lets the user open, create,
// copy, delete, print and export them. The chosen kind steers the rest: it selects the query, the
// edit window and the total in the caption. Selected or visible rows are read from the result
// frame as records and decoded into listed documents, which printing and deletion work from. A
// change of kind has to run the query before the frame is refilled, and the edit window and
// actions are then brought up to date. Creating, copying or deleting a document ends in a reload
// of the frame.
TSlipsListWnd* SlipsListWnd = nullptr;
int TSlipsListWnd::FMenuClicks = 0;

namespace {

// The position in this table is the combo box index, so its order must match the design texts
// below and the translated item list. Index 2, for example, is dkCashOutSlip and shows as KW.
constexpr TDocumentKind kKindItems[] = {dkNone, dkCashInSlip, dkCashOutSlip, dkRemittanceForm};
// The text after the last semicolon is empty and is dropped by the split, which leaves four items
// for the four kinds.
constexpr const char* kDesignKindItems = "Wszystkie;KP;KW;Przelewy;";

} // namespace

// --- TPaymentDocumentTypeFrame

TPaymentDocumentTypeFrame::TPaymentDocumentTypeFrame(QWidget* parent)
    : QWidget(parent), CBDocumentType(new QComboBox(this)) {
  setObjectName(QStringLiteral("DocumentTypeFrame"));
  CBDocumentType->setObjectName(QStringLiteral("CBDocumentType"));
  for (const QString& item : QString::fromUtf8(kDesignKindItems).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    CBDocumentType->addItem(item);
  // Qt selects the first item as soon as it is added. Clearing that leaves no choice until SetKind
  // makes one.
  CBDocumentType->setCurrentIndex(-1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDocumentType);
  setFocusPolicy(Qt::StrongFocus);
  // Qt raises activated only when the user picks an item, so an index set in code does not reach
  // OnChange.
  connect(CBDocumentType, qOverload<int>(&QComboBox::activated), this, [this] {
    if (OnChange) OnChange(*this);
  });
}

// With no item chosen the index is -1 and the result is dkNone, the same value as the item for all
// kinds.
TDocumentKind TPaymentDocumentTypeFrame::GetKind() const {
  const int item = CBDocumentType->currentIndex();
  return item >= 0 && item < static_cast<int>(std::size(kKindItems)) ? kKindItems[item] : dkNone;
}

// Makes the choice without telling anyone: a caller that wants the rows to follow must also call
// OnDocumentKindChanged. A kind that is not in the table leaves the present choice as it is.
void TPaymentDocumentTypeFrame::SetKind(TDocumentKind kind) {
  for (int item = 0; item < static_cast<int>(std::size(kKindItems)); ++item)
    if (kKindItems[item] == kind) {
      const QSignalBlocker block(CBDocumentType);
      CBDocumentType->setCurrentIndex(item);
      return;
    }
}

// Empty parts are kept here, unlike in the constructor, so that each text stays at its own
// position. In "A;;C" the second item keeps its old text and the third becomes C. Surplus texts
// are ignored, and items beyond the end of the list keep theirs.
void TPaymentDocumentTypeFrame::SetItemTexts(const QString& list) {
  const QStringList items = list.split(QLatin1Char(';'));
  for (int item = 0; item < CBDocumentType->count() && item < items.size(); ++item)
    if (!items[item].isEmpty()) CBDocumentType->setItemText(item, items[item]);
}

// The frame only passes the focus on; with the combo box disabled it keeps the focus itself.
void TPaymentDocumentTypeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (CBDocumentType->isEnabled()) CBDocumentType->setFocus();
}

// --- TSlipsListWnd

TSlipsListWnd::TSlipsListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TSlipsListWnd;
  SetFormDesign(this, "SlipsListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  PrintDialog = &PrintDocumentsReportWnd();
  HtmlDialog = &DocumentsHtmlReportWnd();
  PdfDialog = &DocumentsPdfReportWnd();

  // Each row ties an action member to its name, its command kind and its handler.
  // AAdvancedPrintDocs stands last, and UpdateActions takes a null there as the sign that
  // construction is not finished.
  const TOwnListActionRow<W> own[] = {
      {&W::ANewKP, "ANewKP", TCommandKind::Acts, [](W& w) { w.NewDocument(dkCashInSlip); }},
      {&W::ANewKW, "ANewKW", TCommandKind::Acts, [](W& w) { w.NewDocument(dkCashOutSlip); }},
      {&W::ANewRemittance, "ANewRemittance", TCommandKind::Acts, [](W& w) { w.NewDocument(dkRemittanceForm); }},
      {&W::AClone, "AOpenAsNew", TCommandKind::Outputs, [](W& w) { w.CloneSelected(); }},
      {&W::AOpenParent, "AOpenParent", TCommandKind::Acts, [](W& w) { w.OpenParent(); }},
      {&W::APrintDocs, "APrintDocs", TCommandKind::Outputs, [](W& w) { w.PrintDocuments(); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", TCommandKind::Outputs, [](W& w) { w.PrintDocumentsAdvanced(); }},
  };
  MakeOwnListActions(*this, own);
  // Has to follow MakeOwnListActions, which creates the action from the row named AOpenAsNew.
  AClone->setObjectName(QStringLiteral("AClone"));

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = PAYMENTDOCUMENT_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  frame.FSumTypes.Include(ctCurrency);
  frame.FSumColumns.Include(0);
  frame.FNoHeaderFilter = SlipsListUnfilteredColumns();
  SetListFontNavy(frame);

  // Creates DocumentTypeFrame and the filters, which the hooks and the period setup further down
  // use.
  MakeFilters();
  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  // The menus do not exist yet. Both handlers read the menu members at the click, so MakeMenus may
  // come later.
  OnClick(BMenu, TCommandKind::Acts, [this] { PopupListMenu(*this, FMenuClicks, BMenu, PopupMenu); });
  OnClick(BNew, TCommandKind::Acts, [this] { PopupAtControl(BNew, PopupNew); });
  MakeMenus();

  frame.OnRowsChanged = [this] { UpdateCaption(); };
  // Sums in different currencies cannot be added up, so the frame asks before it shows them.
  frame.OnSumsEnabled = [this](bool& show) { show = HaveSameCurrency(/*selectedOnly=*/true); };
  DocumentTypeFrame->OnChange = [this](TPaymentDocumentTypeFrame&) { OnDocumentKindChanged(); };
  // This sets the kind the list opens on but runs no query, as SetKind does not call OnChange.
  DocumentTypeFrame->SetKind(dkCashInSlip);
  ShowTaxationPeriods(*PeriodFilter, *AdvancedPeriodFilter);

  LayOutDocumentList(*this, *this, bar, {900, 520});
  // Comes last, when the actions, the frame and the kind choice it reads all exist.
  UpdateActions();
}

TSlipsListWnd::~TSlipsListWnd() {
  ClearListHooks(*this);
  // The global is cleared only if it points to this window, so destroying another instance leaves
  // it alone.
  if (SlipsListWnd == this) SlipsListWnd = nullptr;
}

void TSlipsListWnd::MakeFilters() {
  QWidget* row = MakeFiltersPanel(*this, *this);
  DocumentTypeFrame = new TPaymentDocumentTypeFrame(row);
  LDocumentType = MakeControl<QLabel>(row, "LDocumentType");
  QWidget* kindPanel = NamedFilterPanel(row, "InvoiceTypeFilterPanel", DocumentTypeFrame, LDocumentType);
  const TFilterRowParts parts = MakeDocumentFilterRow(
      *this, *this, {kindPanel},
      {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, PAYMENTDOCUMENT_CUSTOMER, 11},
       {"AgreementFilterPanel", "AgreementFilter", TTextFilterKind::Products, PAYMENTDOCUMENT_TITLE, 9}},
      {nullptr, {}});
  // Index 1 is the agreement row in the table above, the one made as a Products filter. The cast
  // is unchecked, so reordering the rows without changing the index would treat a different filter
  // as this type.
  AgreementFilter = static_cast<TProductsFilterWnd*>(parts.Filters[1]);
}

// Puts existing actions into menus, so it can run only after the constructor has made them.
void TSlipsListWnd::MakeMenus() {
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, AOpenParent, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeDocumentsMenu(PopupMenu, "popPrintDocuments", {APrintDocs}, AAdvancedPrintDocs);
  PopupMenu->addMenu(popPrintDocuments);
  PopupNew = MakeControl<QMenu>(this, "PopupNew");
  PopupNew->addActions({ANewKP, ANewKW, ANewRemittance});
  AttachPopupMenu(*this, PopupMenu);
  new TPaintMenu(PopupNew, PopupNew);
}

// The base part runs first. A text that the lookup does not have leaves the one already set, both
// for the clone action and for the kind items. The caption is rebuilt at the end, once the period
// is set.
void TSlipsListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, TaxationPeriodKind());
  const TTextLookup lookup = ActiveLanguageLookup();
  // The clone action is named for the shared actions but translated as "open as new".
  if (auto text = lookup(kSlipsListSection, "AOpenAsNew")) AClone->setText(QString::fromStdString(*text));
  TranslateListTexts(
      lookup, kSlipsListSection,
      {AOpenParent, APrintDocs, AAdvancedPrintDocs, ANewKP, ANewKW, ANewRemittance, AOpen, ADelete, ASelectAll},
      {popPrintDocuments});
  if (auto items = lookup(kSlipsListSection, "CBDocumentType"))
    DocumentTypeFrame->SetItemTexts(QString::fromStdString(*items));
  UpdateCaption();
}

// Read from the combo box each time, so there is no second copy to keep in step; dkNone means the
// list of all kinds.
TDocumentKind TSlipsListWnd::ListKind() const { return DocumentTypeFrame->GetKind(); }

// Returns the rows in the order shown, without those the filters hide. The pointers are borrowed
// from the frame, so use them before the next reload.
std::vector<const TSelectRecord*> TSlipsListWnd::Records(bool selectedOnly) const {
  std::vector<const TSelectRecord*> records;
  const TSelectResultFrame& frame = *SelectResultFrame;
  const int count = frame.GetVisibleRowCount();
  for (int i = 0; i < count; ++i)
    if (!selectedOnly || frame.IsRowSelected(i)) records.push_back(frame.GetVisibleRecord(i));
  return records;
}

// Decodes the rows into values that no longer depend on the frame's records. ObjectType is the one
// PrepareQuery set for the present kind, so the query must have been prepared for that kind.
std::vector<TListedPaymentDocument> TSlipsListWnd::Listed(bool selectedOnly) const {
  std::vector<TListedPaymentDocument> listed;
  for (const TSelectRecord* record : Records(selectedOnly)) listed.push_back(ListedOf(*record, ObjectType));
  return listed;
}

void TSlipsListWnd::PrepareQuery() {
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FHiddenColumns = SlipsListHiddenColumns();
  frame.SetColumnWidths(SlipsListColumnWidths());
  frame.FillColumnData(2, static_cast<int>(SlipsListColumnWidths().size()));
  const TSlipsListQuery query = SlipsListQuery(ListKind());
  Query->SetObjectType(query.SelectId);
  // Kept for Listed and CloneSelected, which need it to decode the rows of this query.
  ObjectType = query.ObjectType;
  std::vector<std::string> params = PeriodParameters(*this);
  // The query takes its parameters by position: the two period dates, then this flag. StoredCount
  // passes the same three.
  params.push_back(std::to_string(Settings().ShowPaymentTerms() ? 1 : 0));
  Query->SetParameters(&params);
  const Network::TDateRange range = Network::Client().PaymentDocumentsDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

// The rows of the new kind must be in the frame before the widths are measured and before the edit
// window and actions are worked out from the selection.
void TSlipsListWnd::OnDocumentKindChanged() {
  TWaitCursor wait;
  RunQuery();
  RefillList();
  SelectResultFrame->AutoSizeColumns();
  SelectDocumentWnd();
  UpdateActions();
}

void TSlipsListWnd::UpdateCaption() {
  // The total is every document of the list's kind it can show (of all kinds for the list of all),
  // whatever the period shown; the visible count the rows the period and the list's own filters
  // let through.
  FTotalCount = StoredCount();
  // With two KP stored, one of them from an earlier month, the caption gives 2 in total and 1
  // visible.
  SetWindowCaption(QString::fromStdString(
      SlipsListCaption(ListKind(), FTotalCount, static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount()))));
}

// Counts through a query of its own, so the rows in Query are untouched. The caption is rebuilt
// whenever the rows change, so the count is read again only when the stamp of Query or the kind
// differs from the last time. The cached answer is FTotalCount itself, which means the caller must
// store the result there, as UpdateCaption does.
uint32_t TSlipsListWnd::StoredCount() {
  const uint64_t stamp = Query->ReadStamp();
  if (FTotalRead && FTotalStamp == stamp && FTotalKind == ListKind()) return FTotalCount;
  TSelectQuery all;
  all.SetObjectType(SlipsListQuery(ListKind()).SelectId);
  // No period: the two dates empty.
  std::vector<std::string> params{std::string(), std::string(), Settings().ShowPaymentTerms() ? "1" : "0"};
  all.SetParameters(&params);
  all.Execute();
  // The cache keys are set only after the query has run, so a read that throws does not pass for a
  // fresh one.
  FTotalRead = true;
  FTotalStamp = stamp;
  FTotalKind = ListKind();
  return all.FResult.RecordCount();
}

bool TSlipsListWnd::HaveSameCurrency(bool selectedOnly) const {
  return tvx::paymentdocs::HaveSameCurrency(Records(selectedOnly), selectedOnly);
}

void TSlipsListWnd::SelectionChanged() {
  SelectDocumentWnd();
  UpdateActions();
}

// A list of one kind uses that kind's window even with nothing selected. In the list of all kinds
// the first selected row decides, so a selected KW gives the KW window, and with no selection
// EditWnd is null.
void TSlipsListWnd::SelectDocumentWnd() {
  TDocumentKind kind = ListKind();
  if (kind == dkNone && SelectResultFrame->GetSelectedCount() > 0)
    kind = ListedOf(*SelectResultFrame->GetSelectedRecord(0), otNone).Kind;
  EditWnd = kind != dkNone ? AppServices().DocumentWindow(kind) : nullptr;
}

void TSlipsListWnd::OpenSelectedObject() {
  OpenSelectedInChosen(*this, [this] { SelectDocumentWnd(); });
}

void TSlipsListWnd::UpdateActions() {
  TObjectListBaseWnd::UpdateActions();
  if (!AAdvancedPrintDocs) return; // still being built
  const int selected = SelectResultFrame->GetSelectedCount();
  SelectDocumentWnd();
  // Opening, copying and going to the parent work on a single document. Testing this first also
  // keeps GetSelectedRecord(0) from being asked for a row when none is selected.
  const bool one = selected == 1;
  AOpen->setEnabled(one && EditWnd != nullptr);
  AClone->setEnabled(one && EditWnd != nullptr);
  AOpenParent->setEnabled(one && ListedOf(*SelectResultFrame->GetSelectedRecord(0), otNone).ParentLink != 0);
  // This depends on the visible rows, not on the selection; PrintDocuments itself returns when
  // nothing is selected.
  APrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  // A new document can be offered only for a kind that has a window registered to edit it.
  ANewKP->setEnabled(AppServices().HasDocumentWindow(dkCashInSlip));
  ANewKW->setEnabled(AppServices().HasDocumentWindow(dkCashOutSlip));
  ANewRemittance->setEnabled(AppServices().HasDocumentWindow(dkRemittanceForm));
}

void TSlipsListWnd::NewDocument(TDocumentKind kind) {
  const uint32_t id = tvx::factory::NewPaymentDocument(kind, nullptr, this);
  // An id of 0 means no document came of it, so the list and its selection stay as they were.
  if (id != 0) LocateDocument(kind, id);
}

// Reads the list again and selects the given document if the list can hold it. A new KW does not
// show in a list of KP, so nothing is selected there.
void TSlipsListWnd::LocateDocument(TDocumentKind kind, uint32_t id) {
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.Reload(/*keepResult=*/false);
  const TDocumentKind listKind = ListKind();
  if (listKind != dkNone) {
    if (listKind == kind) frame.SelectRowById(id);
  } else {
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
      const TSelectRecord* record = frame.GetVisibleRecord(i);
      const TListedPaymentDocument listed = ListedOf(*record, otNone);
      // The list of all kinds mixes documents, so the id has to match together with the kind.
      if (listed.Id == id && listed.Kind == kind) {
        frame.SelectRowByRecord(record);
        break;
      }
    }
  }
  UpdateActions();
}

void TSlipsListWnd::CloneSelected() {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const TListedPaymentDocument listed = ListedOf(*SelectResultFrame->GetSelectedRecord(0), ObjectType);
  // The factory gets this variable, not the listed value, and what it holds after the call is used
  // to find the copy.
  TDocumentKind kind = listed.Kind;
  const uint32_t id =
      tvx::factory::ClonePaymentDocumentById(listed.ObjectType, listed.Id, listed.ParentLink, kind, this);
  if (id != 0) LocateDocument(kind, id);
}

// Goes from the link on the slip to the parent's reference on the server, then to its loaded
// header, its kind and that kind's window. If any step finds nothing, the method returns without
// opening a window.
void TSlipsListWnd::OpenParent() {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const TListedPaymentDocument listed = ListedOf(*SelectResultFrame->GetSelectedRecord(0), otNone);
  if (listed.ParentLink == 0) return;
  const std::optional<Network::TObjectRef> parent = Network::Client().PaymentDocumentParent(listed.ParentLink);
  if (!parent || parent->Id == 0) return;
  // The window is chosen by the parent's own kind, read from its header.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(parent->ObjectType, false);
  // The cast gives null for a null object as well as for one that is not a document. The object
  // stays owned by made, so document is usable only within this method.
  auto* document = dynamic_cast<TBasicDocument*>(made.get());
  if (!document || !DataObjectExists(parent->ObjectType, parent->Id)) return;
  document->SetId(parent->Id);
  LoadObject(*document);
  const TDocumentKind kind = document->Data() ? DocumentKindOf(document->Data()->DocumentType.Value()) : dkNone;
  TObjectBaseWnd* window = kind != dkNone ? AppServices().DocumentWindow(kind) : nullptr;
  if (!window) return;
  // A slip can take its amount from its invoice, so the rows are read again once the parent is
  // confirmed with OK.
  if (tvx::factory::ShowInMode(*window, emOwnObject, nullptr, parent->Id, this) == mrOk) RefreshList();
}

void TSlipsListWnd::DeleteSelectedObjects() {
  if (SelectResultFrame->GetSelectedCount() == 0) return;
  if (!Prompt().Ask("BASEOBJECTLISTWND", "DeletePrompt")) return;
  TWaitCursor wait;
  // The selection is decoded into values before anything is deleted, so the reload in the callback
  // does not affect the documents being worked through.
  DeleteListedDocuments(Listed(/*selectedOnly=*/true), [this] {
    SelectResultFrame->Reload(/*keepResult=*/false);
    UpdateActions();
    AppServices().SaveDataFile(/*silent=*/false);
  });
}

void TSlipsListWnd::PrintDocuments() {
  if (SelectResultFrame->GetSelectedCount() == 0) return;
  // Checked before the run starts, so on other paper no progress window appears and no document is
  // printed.
  if (!IsPaperA4()) {
    Prompt().Error("ERRORS", "ErrorSlipPaperSize");
    return;
  }
  RunPrint(Listed(/*selectedOnly=*/true));
}

void TSlipsListWnd::PrintDocumentsAdvanced() {
  TPrintPaymentDocsWnd& dialog = PrintPaymentDocsWnd();
  TPopupParent popup(&dialog, this);
  if (dialog.ShowModal() != mrOk) return;
  // Without the selected-only choice, all rows visible under the present filters are printed.
  RunPrint(Listed(dialog.IsSelectedOnly()), dialog.GetPrintOnForm());
}

// Fills a TPrintRun with the documents and callbacks, and the rules' RunPrint works through it.
// The callbacks refer to locals of this method, which is sound because that call returns its
// result before they go out of scope.
void TSlipsListWnd::RunPrint(const std::vector<TListedPaymentDocument>& documents, std::optional<bool> printOnForm) {
  if (documents.empty()) return;
  TWaitCursor wait;
  TPrintDocsProgressWnd& progress = PrintDocsProgressWnd();
  progress.Reset();
  TPopupParent popup(&progress, this);
  progress.show();
  // The progress callback handles pending events during the run, so an enabled window would let
  // the user start another action in the middle of it.
  setEnabled(false);
  // The destructor closes the progress window and gives this one back on every way out, an
  // exception included.
  struct TRestore {
    TSlipsListWnd& Window;
    TProgressWnd& Progress;
    ~TRestore() {
      Progress.close();
      Window.ResumeAfterOutputRun();
    }
  } restore{*this, progress};
  TPrintRun run;
  run.Documents = documents;
  IDocumentPrinting& printing = DocumentPrinting();
  // Read once, so all documents of the run get the same number of copies.
  const unsigned printerCopies = printing.PrinterCopies();
  run.Markup = [printOnForm, printerCopies](const TPaymentDocument& document, unsigned& sets) {
    std::vector<std::string> lines;
    // Transfer forms take the dialog's print-on-form choice; a cash slip makes the printer
    // dialog's copies as copies.
    sets = tvx::notes::MakePrintedPaymentDocumentMarkup(document, Settings().InvoiceTemplate(), printOnForm,
                                                        printerCopies, lines);
    return lines;
  };
  // A job no printer took is told once, naming the printer, with the printer dialog offered.
  bool toldNotTaken = false;
  // Tells the run whether the job was printed. The exchange returns the old flag and sets it, so
  // of three jobs no printer took only the first brings up the report.
  run.Print = [this, &printing, &toldNotTaken](const std::vector<std::string>& markup,
                                               const tvx::print::TDocumentPrintJob& job) {
    if (tvx::factory::PrintDocumentJob(printing, markup, job)) return true;
    if (printing.PrintNotTaken() && !std::exchange(toldNotTaken, true))
      ReportDocumentOutputFailure(/*pdf=*/false, this);
    return false;
  };
  run.Cancelled = [&printing] { return printing.PrintCancelled(); };
  run.FailureReason = [&printing] { return printing.LastError(); };
  run.Aborted = [&progress] { return progress.Aborted; };
  run.Progress = [&progress](const std::string& number, int percent) {
    // An empty number moves only the bar and leaves the last document's number on show.
    if (!number.empty()) progress.SetText(number);
    progress.SetPosition(percent);
    // The run holds the thread, so without this the progress window would neither repaint nor
    // notice the user's abort.
    ProcessMessages();
  };
  std::optional<tvx::kit::TOutputRun> prints(std::in_place);
  const tvx::paymentdocs::TPrintRunResult result = tvx::paymentdocs::RunPrint(run);
  // Ends the output run before the report is shown, so the prompt does not fall inside it.
  prints.reset();
  ReportPrintRun(result, Prompt());
}

void TSlipsListWnd::PrepareExportWnd(TExportReportBaseWnd& dialog) {
  TObjectListBaseWnd::PrepareExportWnd(dialog);
  // Kept for AppendTableSummary, which needs the dialog's summary choice but is not given the
  // dialog.
  FExportWnd = &dialog;
}

bool TSlipsListWnd::AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                                       TTableScriptType /*form*/) {
  // The dialog is taken and forgotten in one step, so each summary needs a new PrepareExportWnd
  // before it. A false result leaves the lines untouched.
  TExportReportBaseWnd* dialog = std::exchange(FExportWnd, nullptr);
  if (!dialog || !dialog->GetAddSummary() || !HaveSameCurrency(selectedOnly)) return false;
  TSelectResultFrame& frame = *SelectResultFrame;
  const TSelectResult& result = Query->FResult;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t column = result.ColumnSymbol(c);
    // A column that is hidden or not chosen gets no cell, while a shown one without a sum gets an
    // empty cell, so the sums stay under their columns. Number, payer and amount give two empty
    // cells and then the sum.
    if (!chosen.Contains(column) || !frame.IsColumnShown(column)) continue;
    if (result.ColumnType(c) != ctCurrency) {
      lines.emplace_back();
      continue;
    }
    lines.push_back(TSelectResultRows::SumText(frame.GetColumnSumCurrency(column, selectedOnly)));
  }
  return true;
}

// Registers the class name together with the global pointer that the destructor clears.
void RegisterSlipsListWnd() { RegisterListWindow("TSlipsListWnd", SlipsListWnd); }
