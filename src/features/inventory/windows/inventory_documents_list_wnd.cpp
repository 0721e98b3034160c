// The inventory documents list window.
#include "features/inventory/windows/inventory_documents_list_wnd.h"

#include "core/base/batch_failures.h"
#include "core/base/file_names.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/sale_document.h"
#include "core/docrules/document_defaults.h"
#include "core/markup/document_markup.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/printed_copies.h"
#include "core/network/client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "features/documents/rules/held_lines.h"
#include "features/documents/windows/document_factory.h"
#include "features/inventory/rules/inventory_list_rules.h"
#include "features/inventory/windows/inventory_frames.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/lists/base/check_cell.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/products_filter.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::inventory;

// Shows the dispatched and received goods notes with their corrections in one list and carries out
// the work on the selected rows. A refresh takes the select and the period from the filters, runs
// the query, then sets the columns and the accepted texts, and the caption follows the rows. Rows
// are told apart by object type and id together. New, cloned and correcting notes are built in
// memory and handed to ShowPrepared, while an invoice goes straight to the services' document
// window. Printing stores the copies mode, has the base take the notes one at a time through
// PrepareDocumentOutput and the markup, and ends with one warning for those left out.
TInventoryDocumentsListWnd* InventoryDocumentsListWnd = nullptr;
// Shared by all windows of this class, so it carries on from one window to the next.
int TInventoryDocumentsListWnd::FMenuClicks = 0;

namespace {

// Does not name a row alone: it must be read together with the listed object type, which tells the
// table.
constexpr uint32_t kIdColumn = 1591;
constexpr uint32_t kPartyColumn = BASICDOCUMENTDATA_RECIPIENT;
// Hidden from the user but still selected, because the products filter searches it.
constexpr uint32_t kProductsColumn = 1595;

// A missing column gives 0, just as a stored 0 does, so callers cannot tell the two apart.
uint32_t UnsignedOf(const TSelectRecord& record, uint32_t column) {
  const TSelectField* field = record.FieldBySymbol(column);
  return field ? field->AsUnsigned() : 0;
}

// Corrections count as dispatched, so DrawInvoice takes them along with ordinary notes.
bool IsDispatched(TDocumentKind kind) {
  return kind == dkGoodsDispatchedNote || kind == dkGoodsDispatchedNoteCorrection;
}

// The documents' columns: the kind, id, products and document type hidden; sums shown.
void SetUpInventoryFrame(TSelectResultFrame& frame) {
  frame.FIdColumn = kIdColumn;
  // The dispatched and the received notes come from two tables whose ids may be equal.
  frame.FKindColumn = Queries::LISTED_OBJECT_TYPE;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  // Hidden, yet they must stay in the selects: the enabling, opening, cloning and deleting read
  // the type, kind and id from the rows.
  for (const uint32_t column : {static_cast<uint32_t>(Queries::LISTED_OBJECT_TYPE), kIdColumn, kProductsColumn,
                                static_cast<uint32_t>(BASICDOCUMENTDATA_DOCUMENT_TYPE)})
    frame.FHiddenColumns.Include(column);
  SetListFontNavy(frame);
}

} // namespace

// The order matters. Actions are made before the menus that hold them, and the filters before the
// row hook that reads the chosen kind. UpdateActions comes last, when there is something for it to
// set.
TInventoryDocumentsListWnd::TInventoryDocumentsListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TInventoryDocumentsListWnd;
  SetFormDesign(this, "InventoryDocumentsListWnd");
  setObjectName(QStringLiteral("InventoryDocumentsListWnd"));
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  // The list mixes two tables, so no one type fits it. SelectDocumentWnd, ShowPrepared and the
  // deletion of one kind set the type before they call the base.
  ObjectType = otNone;
  Query->SetObjectType(InventoryListSelect(dkNone));
  // Both hooks capture this window, so the destructor clears the list's hooks before anything
  // else.
  Query->OnBeforeRun = [this](TSelectQuery&) { BeforeRunQuery(); };
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };

  // Each row ties the member, the object name, the command kind and the handler together.
  // OnShellLoaded looks up the action's text by the same name, so a renamed action needs its text
  // renamed too. The print rows differ just in the copies mode: 1 for originals, 2 for copies, 3
  // for both.
  const TOwnListActionRow<W> own[] = {
      {&W::AClone, "AClone", TCommandKind::Outputs, [](W& w) { w.ACloneExecute(); }},
      {&W::ACorrect, "ACorrect", TCommandKind::Outputs, [](W& w) { w.ACorrectExecute(); }},
      {&W::ANewGDN, "ANewGDN", TCommandKind::Acts, [](W& w) { w.NewDocument(dkGoodsDispatchedNote); }},
      {&W::ANewGDNCrt, "ANewGDNCrt", TCommandKind::Acts, [](W& w) { w.NewDocument(dkGoodsDispatchedNoteCorrection); }},
      {&W::ANewGRN, "ANewGRN", TCommandKind::Acts, [](W& w) { w.NewDocument(dkGoodsReceivedNote); }},
      {&W::ANewGRNCrt, "ANewGRNCrt", TCommandKind::Acts, [](W& w) { w.NewDocument(dkGoodsReceivedNoteCorrection); }},
      {&W::ADrawVAT, "ADrawVAT", TCommandKind::Outputs, [](W& w) { w.DrawInvoice(dkVatInvoice); }},
      {&W::ADrawMP, "ADrawMP", TCommandKind::Outputs, [](W& w) { w.DrawInvoice(dkVatInvoiceMP); }},
      {&W::ADrawMargin, "ADrawMargin", TCommandKind::Outputs, [](W& w) { w.DrawInvoice(dkMarginInvoice); }},
      {&W::ADrawReceipt, "ADrawReceipt", TCommandKind::Outputs, [](W& w) { w.DrawInvoice(dkReceipt); }},
      {&W::APrintOrg, "APrintOrg", TCommandKind::Outputs, [](W& w) { w.PrintSelectedWithMarking(1); }},
      {&W::APrintCopy, "APrintCopy", TCommandKind::Outputs, [](W& w) { w.PrintSelectedWithMarking(2); }},
      {&W::APrintCopyOrg, "APrintCopyOrg", TCommandKind::Outputs, [](W& w) { w.PrintSelectedWithMarking(3); }},
      {&W::APrintDoc, "APrintDoc", TCommandKind::Outputs, [](W& w) { w.APrintDocExecute(); }},
  };
  // UpdateActions takes a set APrintDoc as the sign that the list's own actions exist.
  MakeOwnListActions(*this, own);
  TSelectResultFrame& frame = *SelectResultFrame;
  SetUpInventoryFrame(frame);
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string&, QPainter& painter,
                                const QRect& rect, QStyle::State state,
                                bool& defaultDrawing) { DrawListCell(field, painter, rect, state, defaultDrawing); });

  MakeFilters();
  // Set after MakeFilters, because UpdateCaption reads the kind from DocumentTypeFrame and would
  // meet a null pointer before it.
  frame.OnRowsChanged = [this] { UpdateCaption(); };
  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  MakeMenus();
  // The button and the menu are read at the click, not now.
  OnClick(BNew, TCommandKind::Acts, [this] { PopupAtControl(BNew, PopupNew); });
  OnClick(BMenu, TCommandKind::Acts, [this] { PopupListMenu(*this, FMenuClicks, BMenu, PopupMenu); });

  ShowDocumentPeriods(*this);
  LayOutDocumentList(*this, *this, bar, {960, 520});
  UpdateActions();
}

TInventoryDocumentsListWnd::~TInventoryDocumentsListWnd() {
  ClearListHooks(*this);
  // Cleared only if it points to this window, so closing another list of the class leaves the
  // shared one in place.
  if (InventoryDocumentsListWnd == this) InventoryDocumentsListWnd = nullptr;
}

void TInventoryDocumentsListWnd::MakeFilters() {
  QWidget* row = MakeFiltersPanel(*this, *this);
  DocumentTypeFrame = new TInventoryDocumentTypeFrame(row);
  DocumentTypeFrame->setObjectName(QStringLiteral("DocumentTypeFrame"));
  // Set before FOnChange is assigned, so choosing the first kind cannot start a query while the
  // window is still being built.
  DocumentTypeFrame->SetDocumentKind(dkNone);
  DocumentTypeFrame->FOnChange = [this](TInventoryDocumentTypeFrame*) {
    TWaitCursor wait;
    RefreshList();
  };
  const TFilterRowParts parts = MakeDocumentFilterRow(
      *this, *this, {DocumentTypeFrame},
      {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, kPartyColumn, 1},
       {"ProductsFilterPanel", "ProductsFilter", TTextFilterKind::Products, kProductsColumn, 1}},
      {nullptr, {kPartyColumn, static_cast<uint32_t>(BASICDOCUMENTDATA_DATE_OF_ISSUE), 1665u, 1666u, 1667u}});
  // Filters come back in the order of the table above, so index 1 is the products filter. The cast
  // is unchecked: moving or adding a row before it means changing this index.
  ProductsFilter = static_cast<TProductsFilterWnd*>(parts.Filters[1]);
}

void TInventoryDocumentsListWnd::MakeMenus() {
  // The menus show the window's own action objects, so enabling one in UpdateActions shows in
  // whichever menu holds it.
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, ACorrect});
  popDrawInvoice = MakeControl<QMenu>(PopupMenu, "popDrawInvoice");
  popDrawInvoice->addActions({ADrawVAT, ADrawMP, ADrawMargin, ADrawReceipt});
  PopupMenu->addMenu(popDrawInvoice);
  PopupMenu->addSeparator();
  PopupMenu->addActions({ASelectAll, ADelete});
  popPrintDocuments =
      MakeDocumentsMenu(PopupMenu, "popPrintDocuments", {APrintOrg, APrintCopy, APrintCopyOrg}, APrintDoc);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
  PopupNew = MakeControl<QMenu>(this, "PopupNew");
  PopupNew->addActions({ANewGDN, ANewGDNCrt, ANewGRN, ANewGRNCrt});
  new TPaintMenu(PopupNew, PopupNew);
}

void TInventoryDocumentsListWnd::OnShellLoaded() {
  TObjectListBaseWndEx::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  for (QAction* action : {AClone, ACorrect, ANewGDN, ANewGDNCrt, ANewGRN, ANewGRNCrt, APrintOrg, APrintCopy,
                          APrintCopyOrg, APrintDoc, ADrawVAT, ADrawMP, ADrawMargin, ADrawReceipt}) {
    // A missing text comes back empty, and the action then keeps the text it has.
    const std::string text = GTL_LngStr(kInventoryListSection, action->objectName().toStdString());
    if (!text.empty()) action->setText(QString::fromStdString(text));
  }
  for (QMenu* menu : {popDrawInvoice, popPrintDocuments}) {
    const std::string text = GTL_LngStr(kInventoryListSection, menu->objectName().toStdString());
    if (!text.empty()) menu->setTitle(QString::fromStdString(text));
  }
  // The caption is built from looked-up text as well, so it is set again once the shell has
  // loaded.
  UpdateCaption();
}

// Runs before each query, so a refresh needs no arguments: whoever changes a filter just calls
// RefreshList, and the select and period are read here.
void TInventoryDocumentsListWnd::BeforeRunQuery() {
  Query->SetObjectType(InventoryListSelect(DocumentTypeFrame->GetDocumentKind()));
  const std::vector<std::string> params = PeriodParameters(*this);
  Query->SetParameters(&params);
}

// The available period comes from the client's date range of the stored documents, not from the
// rows just listed, so a narrow period does not shrink the range offered.
void TInventoryDocumentsListWnd::AfterRunQuery() {
  const Network::TDateRange range = Network::Client().InventoryDocumentsDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
  // The widths depend on the kind, since the selects have different columns. Their number also
  // sets how many columns are filled, so a select and its widths must be changed together.
  const std::vector<double>& widths = InventoryListWidths(DocumentTypeFrame->GetDocumentKind());
  SelectResultFrame->FillColumnData(2, static_cast<int>(widths.size()));
  SelectResultFrame->SetColumnWidths(widths);
  // Changes the text shown and not the value: DrawListCell still compares the value with 1.
  ShowAcceptedAsYesNo(Query->FResult);
}

void TInventoryDocumentsListWnd::RunQuery() {
  // The rows point into the result the query replaces; the refill must not meet a selection.
  SelectResultFrame->ClearSelection();
  TObjectListBaseWndEx::RunQuery();
}

// Puts the stored count beside the visible one: with 5 notes stored and a period leaving 2, the
// caption gives 5 and 2. A negative count from the client is shown as 0.
void TInventoryDocumentsListWnd::UpdateCaption() {
  // The documents of the kind the list shows (every kind without one).
  const int32_t total = std::max(Network::Client().CountInventoryDocuments(DocumentTypeFrame->GetDocumentKind()), 0);
  const std::string caption =
      GTL_LngStr(kInventoryListSection, InventoryListCaptionKey(DocumentTypeFrame->GetDocumentKind()),
                 GTL_StrArgsA(std::to_string(total), std::to_string(SelectResultFrame->GetVisibleRowCount())), 2);
  SetWindowCaption(QString::fromStdString(caption));
}

// Takes over just the accepted column. For other columns, or without a field, it sets
// defaultDrawing to true and leaves the cell to the frame.
void TInventoryDocumentsListWnd::DrawListCell(const TSelectField* field, QPainter& painter, const QRect& rect,
                                              QStyle::State state, bool& defaultDrawing) {
  defaultDrawing = !field || field->Symbol() != INVENTORYDOCUMENTDATA_ACCEPTED;
  if (defaultDrawing) return;
  // The frame draws nothing in this cell now, so without this a selected row would have a gap in
  // its highlight.
  if (state & QStyle::State_Selected) painter.fillRect(rect, SelectResultFrame->List->palette().highlight());
  // Compares the stored value, not the yes or no text that AfterRunQuery puts over it.
  DrawCenteredCheckBox(painter, rect, field->Value() == "1" ? 1 : -1);
}

// One entry per selected row with repeats kept, so two dispatched notes give the same kind twice.
// A row without a record is left out, so the result can be shorter than the selection.
std::vector<TDocumentKind> TInventoryDocumentsListWnd::SelectedKinds() const {
  std::vector<TDocumentKind> kinds;
  const TSelectResultFrame& frame = *SelectResultFrame;
  for (int i = 0; i < frame.GetSelectedCount(); ++i)
    if (const TSelectRecord* record = frame.GetSelectedRecord(i))
      kinds.push_back(DocumentKindOf(UnsignedOf(*record, BASICDOCUMENTDATA_DOCUMENT_TYPE)));
  return kinds;
}

void TInventoryDocumentsListWnd::UpdateActions() {
  // The base goes first, so that what is set below has the last word.
  TObjectListBaseWndEx::UpdateActions();
  if (!APrintDoc) return; // still being built
  const TInventoryListActions actions = InventoryListActions(SelectedKinds());
  AClone->setEnabled(actions.Clone);
  ACorrect->setEnabled(actions.Correct);
  for (QAction* action : {ADrawVAT, ADrawMP, ADrawMargin, ADrawReceipt}) action->setEnabled(actions.Draw);
  // The submenu follows its four actions, so it does not open on entries that are all disabled.
  popDrawInvoice->setEnabled(actions.Draw);
  for (QAction* action : {APrintOrg, APrintCopy, APrintCopyOrg}) action->setEnabled(actions.Print);
  // Enabled without a selection too, because its dialog can also print the whole list.
  APrintDoc->setEnabled(true);
  AOpen->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
  const std::pair<QAction*, TDocumentKind> news[] = {{ANewGDN, dkGoodsDispatchedNote},
                                                     {ANewGDNCrt, dkGoodsDispatchedNoteCorrection},
                                                     {ANewGRN, dkGoodsReceivedNote},
                                                     {ANewGRNCrt, dkGoodsReceivedNoteCorrection}};
  // Depends not on the selection but on whether the services have a window for the kind.
  for (const auto& [action, kind] : news) action->setEnabled(AppServices().HasDocumentWindow(kind));
}

// Chooses the window and the object type for a single selected row. Corrections use the window of
// their ordinary kind, since the choice goes by table. With no row or several, EditWnd stays null
// and ObjectType keeps its former value.
int TInventoryDocumentsListWnd::SelectDocumentWnd() {
  const int selected = SelectResultFrame->GetSelectedCount();
  // Reset first, so a window chosen for an earlier row is not used for this one.
  EditWnd = nullptr;
  if (selected != 1) return selected;
  const TSelectRecord* record = SelectResultFrame->GetSelectedRecord(0);
  const TObjectType type = record ? ObjectTypeOf(UnsignedOf(*record, Queries::LISTED_OBJECT_TYPE)) : otNone;
  ObjectType = type;
  if (type == otGoodsDispatchedNote) EditWnd = AppServices().DocumentWindow(dkGoodsDispatchedNote);
  if (type == otGoodsReceivedNote) EditWnd = AppServices().DocumentWindow(dkGoodsReceivedNote);
  return selected;
}

// The window must be chosen before the base acts, because the row under the action may belong to
// the other table than the last one opened. OpenSelectedObject keeps the same order.
void TInventoryDocumentsListWnd::ExecuteDefaultAction() {
  SelectDocumentWnd();
  TObjectListBaseWndEx::ExecuteDefaultAction();
}

void TInventoryDocumentsListWnd::OpenSelectedObject() {
  SelectDocumentWnd();
  TObjectListBaseWndEx::OpenSelectedObject();
}

// Takes ownership of the note. AddExternalObject has no arguments, so the object, window and type
// must be in the members before the call.
void TInventoryDocumentsListWnd::ShowPrepared(std::unique_ptr<TBasicDataObject> object, TDocumentKind kind) {
  FPreparedObject = std::move(object);
  EditWnd = AppServices().DocumentWindow(kind);
  ObjectType = DocumentKindToObjectType(kind);
  AddExternalObject();
}

// A note and its correction share a class, so the kind must be written into the document type; the
// class alone would not tell them apart. An object of neither class, or none, ends the call
// without a window.
void TInventoryDocumentsListWnd::NewDocument(TDocumentKind kind) {
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  if (auto* note = dynamic_cast<TGoodsDispatchedNote*>(made.get())) {
    note->Data()->DocumentType.SetValue(ToNumber(kind));
    tvx::rules::InitGoodsDispatchedNote(*note, nullptr, nullptr);
  } else if (auto* received = dynamic_cast<TGoodsReceivedNote*>(made.get())) {
    received->Data()->DocumentType.SetValue(ToNumber(kind));
    tvx::rules::InitGoodsReceivedNote(*received, nullptr, nullptr);
  } else {
    return;
  }
  ShowPrepared(std::move(made), kind);
}

void TInventoryDocumentsListWnd::ACloneExecute() {
  // Checked here as well as in UpdateActions, since the method can be called without the action.
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const TSelectRecord& record = *SelectResultFrame->GetSelectedRecord(0);
  const TObjectType type = ObjectTypeOf(UnsignedOf(record, Queries::LISTED_OBJECT_TYPE));
  // The type tells which table to load from, the kind what the clone is. A correction of a
  // dispatched note has the dispatched type but its own kind, and both are needed.
  const TDocumentKind kind = DocumentKindOf(UnsignedOf(record, BASICDOCUMENTDATA_DOCUMENT_TYPE));
  const uint32_t id = SelectResultFrame->GetSelectedId(0);
  // Dates count days with the time as the fraction, so rounding down 45000.75 to 45000 leaves the
  // day alone.
  const TDateTime today = std::floor(KitNow());
  if (type == otGoodsDispatchedNote) {
    // The stored note is loaded as a source of its own, and the clone is a new object, so
    // preparing it does not alter the source's id or number.
    TGoodsDispatchedNote source;
    source.SetId(id);
    LoadObject(source);
    auto clone = std::make_unique<TGoodsDispatchedNote>();
    tvx::rules::PrepareGoodsDispatchedNoteClone(*clone, source, today);
    ShowPrepared(std::move(clone), kind);
  } else if (type == otGoodsReceivedNote) {
    TGoodsReceivedNote source;
    source.SetId(id);
    LoadObject(source);
    auto clone = std::make_unique<TGoodsReceivedNote>();
    tvx::rules::PrepareGoodsReceivedNoteClone(*clone, source, today);
    ShowPrepared(std::move(clone), kind);
  }
}

void TInventoryDocumentsListWnd::ACorrectExecute() {
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const TSelectRecord& record = *SelectResultFrame->GetSelectedRecord(0);
  const TObjectType type = ObjectTypeOf(UnsignedOf(record, Queries::LISTED_OBJECT_TYPE));
  const uint32_t id = SelectResultFrame->GetSelectedId(0);
  // A correction of a correction is not made: nothing shows.
  if (type == otGoodsDispatchedNote) {
    TGoodsDispatchedNote source;
    source.SetId(id);
    LoadObject(source);
    auto correction = std::make_unique<TGoodsDispatchedNote>();
    // On refusal the unfinished correction is freed here, and the window members stay untouched.
    if (!correction->MakeCorrection(source)) return;
    // The kind is fixed, not read from the row: the row is an ordinary note and what is shown is
    // its correction.
    ShowPrepared(std::move(correction), dkGoodsDispatchedNoteCorrection);
  } else if (type == otGoodsReceivedNote) {
    TGoodsReceivedNote source;
    source.SetId(id);
    LoadObject(source);
    auto correction = std::make_unique<TGoodsReceivedNote>();
    if (!correction->MakeCorrection(source)) return;
    ShowPrepared(std::move(correction), dkGoodsReceivedNoteCorrection);
  }
}

// Takes one of two ways. With one kind shown, the rows share an object type and the base can
// delete them. With every kind shown, each row may need another type, so the types are gathered
// here and the notes deleted one by one.
void TInventoryDocumentsListWnd::DeleteSelectedObjects() {
  const int n = SelectResultFrame->GetSelectedCount();
  if (n == 0) return;
  const TDocumentKind kind = DocumentTypeFrame->GetDocumentKind();
  if (kind != dkNone) {
    // One kind shown: the base deletes the rows of its object type.
    ObjectType = DocumentKindToObjectType(kind);
    TObjectListBaseWndEx::DeleteSelectedObjects();
    AppServices().SaveDataFile(/*silent=*/false);
    return;
  }
  if (!Prompt().Ask("BASEOBJECTLISTWND", "DeletePrompt", {}, /*defaultNo=*/true)) return;
  // Types and ids are copied out first, because the reload in the callback replaces the rows they
  // come from.
  std::vector<TListedNote> notes;
  for (int i = 0; i < n; ++i)
    if (const TSelectRecord* record = SelectResultFrame->GetSelectedRecord(i))
      notes.push_back(
          {ObjectTypeOf(UnsignedOf(*record, Queries::LISTED_OBJECT_TYPE)), SelectResultFrame->GetSelectedId(i)});
  RunShowingError([this, &notes] {
    TWaitCursor wait;
    // The rows already deleted are gone from the list and the file also when one request fails.
    DeleteListedNotes(notes, [this] {
      // Runs the query again instead of keeping the old result, which still holds the deleted
      // rows. The actions are updated after it, as the selection has changed.
      SelectResultFrame->Reload(/*keepResult=*/false);
      UpdateActions();
      AppServices().StoreChanged();
      AppServices().SaveDataFile(/*silent=*/false);
    });
  });
}

void TInventoryDocumentsListWnd::DrawInvoice(TDocumentKind kind) {
  const std::vector<TDocumentKind> kinds = SelectedKinds();
  if (kinds.empty()) return;
  // One row of another kind stops the whole invoice. After this loop the ids are known to be from
  // the dispatched notes' table, so the loading below needs no type.
  for (const TDocumentKind rowKind : kinds)
    if (!IsDispatched(rowKind)) return;
  TGoodsDispatchedNotesList notes;
  // Points into the notes list, which owns the objects, so it must not outlive it.
  std::vector<const TGoodsDispatchedNote*> loaded;
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i) {
    auto* note = static_cast<TGoodsDispatchedNote*>(notes.AddNew());
    note->SetId(SelectResultFrame->GetSelectedId(i));
    LoadObject(*note);
    loaded.push_back(note);
  }
  // One invoice keeps one currency: notes in different ones would mix their prices.
  if (!NotesShareCurrency(loaded)) {
    Prompt().Error(kInventoryListSection, "ErrorNotesInDifferentCurrencies");
    return;
  }
  // The object stays owned by made, and invoice is only a typed view of it. An object of another
  // class, or without data, ends the call.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TSaleDocument*>(made.get());
  if (!invoice || !invoice->Data()) return;
  invoice->Data()->DocumentType.SetValue(ToNumber(kind));
  tvx::rules::ApplyInvoiceDefaults(*invoice, std::floor(KitNow()));
  // A single note is copied as it is; several are merged, so the quantities of a product found in
  // two notes end up in one invoice.
  if (loaded.size() == 1)
    invoice->CopyGoodsDispatchedNote(*loaded.front());
  else
    invoice->MergeGoodsDispatchedNotes(notes);
  // Notes each held may together make an invoice whose totals cannot be.
  if (!tvx::docshared::LinesHeldOrRefused(*invoice, Prompt())) return;
  // The invoice is destroyed when this method returns, so the window must be done with it by then.
  AppServices().ShowDocumentWindow(*invoice, this);
}

// Gives an object with its id set but not yet loaded, or null for a row of another type.
// FRowObject owns it, so the pointer holds only until the next call or AfterBatchPrint, and a
// caller must finish one row before asking for the next.
TBasicDataObject* TInventoryDocumentsListWnd::GetRowObject(TSelectRecord& record) {
  const TObjectType type = ObjectTypeOf(UnsignedOf(record, Queries::LISTED_OBJECT_TYPE));
  if (type != otGoodsDispatchedNote && type != otGoodsReceivedNote) return nullptr;
  FRowObject = CreateDataObject(type, /*withoutParts=*/false);
  if (FRowObject) FRowObject->SetId(UnsignedOf(record, kIdColumn));
  return FRowObject.get();
}

// False leaves the note out of the batch: it lacks parts or is not accepted. On true, the status
// gets the note's number. An object that is no inventory document passes with its status
// unchanged.
bool TInventoryDocumentsListWnd::PrepareDocumentOutput(TBasicDataObject& object, std::string& status) {
  auto* note = dynamic_cast<TInventoryDocument*>(&object);
  if (!note) return true;
  if (note->MissingParts() != 0 || !note->IsAccepted()) {
    ++FIncompleteCount;
    // A note without a number adds an empty entry. The separate count therefore decides whether to
    // warn, not the text of the names.
    FIncomplete.push_back(note->Data() ? note->Data()->SerialNo.Value() : std::string());
    return false;
  }
  status = note->Data() ? note->Data()->SerialNo.Value() : std::string();
  return true;
}

namespace {

// Chooses the markup and its template by the object's class. An object of neither class adds no
// lines.
void MakeNoteMarkup(TBasicDataObject& object, const tvx::print::TNoteCopiesChoice& copies,
                    std::vector<std::string>& lines) {
  if (auto* dispatched = dynamic_cast<TGoodsDispatchedNote*>(&object))
    tvx::print::MakeGoodsDispatchedNoteMarkup(*dispatched, copies, Settings().GoodsDispatchedNoteTemplate(), lines);
  else if (auto* received = dynamic_cast<TGoodsReceivedNote*>(&object))
    tvx::print::MakeGoodsReceivedNoteMarkup(*received, copies, Settings().GoodsReceivedNoteTemplate(), lines);
}

} // namespace

void TInventoryDocumentsListWnd::MakeDocumentScript(TBasicDataObject& object, std::vector<std::string>& lines) {
  // Always a single set in the chosen mode, since no number of printer copies is given here.
  MakeNoteMarkup(object, {FCopiesMode, 1}, lines);
}

unsigned TInventoryDocumentsListWnd::MakeBatchPrintScript(TBasicDataObject& object, std::vector<std::string>& lines,
                                                          unsigned printerCopies) {
  // The mode and the copies asked for are divided into those written in the markup and the sets
  // returned to the caller. Both must come from this one result, or the number of printed pages
  // would not match.
  const tvx::print::TPrintedNoteCopies printed = tvx::print::PrintedNoteCopies(FCopiesMode, printerCopies);
  MakeNoteMarkup(object, printed.Copies, lines);
  return printed.Sets;
}

std::string TInventoryDocumentsListWnd::BatchPrintJobTitle(TBasicDataObject& object) {
  return tvx::factory::DocumentJobTitle(dynamic_cast<const TInventoryDocument*>(&object));
}

void TInventoryDocumentsListWnd::PrintSelectedWithMarking(int32_t copies) {
  if (SelectResultFrame->GetSelectedCount() == 0) return;
  // PrepareDocumentOutput adds to these during the batch, so leftovers would put an earlier
  // batch's notes into this warning. The mode is set before the output too, because the markup
  // methods read it from the member.
  FIncompleteCount = 0;
  FIncomplete.clear();
  FCopiesMode = copies;
  OutputSelectedDocuments(/*selectedOnly=*/true, /*asPdf=*/false, /*sign=*/false);
  AfterBatchPrint();
}

void TInventoryDocumentsListWnd::APrintDocExecute() {
  TPrintInventoryDocumentsWnd& dialog = PrintInventoryDocumentsWnd();
  {
    // The block ends before printing starts, so the dialog has its former parent back by then. A
    // cancelled dialog leaves the counts and the mode as they were.
    TPopupParent popup(&dialog, this);
    if (dialog.ShowModal() != mrOk) return;
  }
  FIncompleteCount = 0;
  FIncomplete.clear();
  // Used just as the modes 1 to 3 of the marking actions.
  FCopiesMode = dialog.GetHeaders();
  OutputSelectedDocuments(dialog.IsSelectedOnly(), /*asPdf=*/false, /*sign=*/false);
  AfterBatchPrint();
}

// Called once the batch is over: frees the last row's object and names the notes left out in one
// warning. The count is kept until the next batch, so it can still be read afterwards.
void TInventoryDocumentsListWnd::AfterBatchPrint() {
  FRowObject.reset();
  if (FIncompleteCount > 0)
    Prompt().Warning(kInventoryListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(FIncomplete)});
  FIncomplete.clear();
}
