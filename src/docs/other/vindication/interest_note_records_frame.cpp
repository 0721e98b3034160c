// The interest note's records frame and remarks dialog.
#include "docs/other/vindication/interest_note_records_frame.h"

#include "base/colors.h"
#include "base/wait_cursor.h"
#include "basics/date_time.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/interest_note.h"
#include "docs/other/vindication/interest_note_rules.h"
#include "docs/other/vindication/records_frame_buttons.h"
#include "docs/shared/windows/overdue_invoices_pick_wnd.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/kit/smartlist/smart_list_view.h"
#include "gui/lists/core/dictionary_memo_frame.h"
#include "gui/lists/core/result_frame.h"
#include "objects/data_object_factory.h"
#include "objects/object_requests.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/select_result.h"
#include "queries/invoice_columns.h"

#include <QColor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

// The phrases of the notes' remarks.
constexpr uint32_t kInterestNoteRemarksDictionary = 3;

// Edits an interest note's records in a list with sorting, moving, deleting, picking and remarks.
// ObjectToItem fills a row from its record and ItemToObject writes the typed cells back, after
// which delay and interest are computed anew. Picking runs the overdue invoices window, loads the
// chosen invoices and lets AfterObjectPicked turn their late payments into records. Steps that
// reorder or rebuild the rows store them first with StoreAllItems, or typed values would be lost.
// UpdateButtons follows changes to set button states, the remarks caption and row colours.
std::vector<double> ColumnWidths() {
  std::vector<double> widths;
  for (int c = 0; c < irColumnCount; ++c) widths.push_back(InterestRecordColumnWidth(c));
  return widths;
}

// Item data is an untyped pointer to a TBasicDataObject, so the cast goes through that base before
// going down to the record; a direct cast could give a wrong address. A null item gives null. The
// type is not checked, so the list must hold interest note records, which SetObjectList sees to.
TInterestNoteRecord* RecordOf(const TSmartListItem* item) {
  return item ? static_cast<TInterestNoteRecord*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

// Cuts the time of day, so that a cell value of 45000.5 is stored as the date 45000.
TDateTime DateValue(const TSmartValue& value) { return std::floor(ValueToDouble(value)); }

} // namespace

// The check colour wins over the striping. Unchecked rows alternate by index: row 0 is white, row
// 1 is white darkened by ImageLib_DarkenColor. The result is unpacked as 0xRRGGBB, so 0xF0F1F2
// would give red 240, green 241 and blue 242.
QColor InterestRecordRowColor(bool checked, int row) {
  if (checked) return QColor(251, 224, 117);
  if (row % 2 == 0) return QColor(255, 255, 255);
  const TRGBQuad dark = ImageLib_DarkenColor(0xFFFFFF, 5);
  return QColor((dark >> 16) & 0xFF, (dark >> 8) & 0xFF, dark & 0xFF);
}

TInterestNoteRemarksWnd::TInterestNoteRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "InterestNoteRemarksWnd", QStringLiteral("Uwagi do dokumentu"));
  SetDictionaryTag(1);
  SetDictionaryKind(kInterestNoteRemarksDictionary);
}

void RegisterInterestNoteRemarksWnd() {
  RegisterWindowClass("TInterestNoteRemarksWnd", [] { return static_cast<QWidget*>(new TInterestNoteRemarksWnd()); });
}

TInterestNoteRecordsFrame::TInterestNoteRecordsFrame(QWidget* parent) : TObjectsFrame(parent) {
  setObjectName(QStringLiteral("InterestNoteRecordsFrame"));
  FPickMode = pmObjectsFromPicked;
  FPickMultiSelect = true;
  FStoreOnChange = true;
  FConfirmDeleteChecked = true;
  BSort = MakeControl<QPushButton>(this, "BSort", QStringLiteral("Sortuj"));
  BUp = MakeControl<QPushButton>(this, "BUp", QStringLiteral("W górę"));
  BDown = MakeControl<QPushButton>(this, "BDown", QStringLiteral("W dół"));
  BDelete = MakeControl<QPushButton>(this, "BDelete", QStringLiteral("Usuń"));
  BRemarks = MakeControl<QPushButton>(this, "BRemarks", QStringLiteral("Uwagi"));
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The buttons join the row that the base frame built as the second item of its layout. If that
  // item is no horizontal layout, they are not placed in any.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
    for (QPushButton* button : {BSort, BUp, BDown, BDelete}) row->addWidget(button);
    row->addStretch(1);
    row->addWidget(BRemarks);
  }

  const TTextLookup lookup = ActiveLanguageLookup();
  // A missing translation and an empty one both fall back to the built-in Polish caption.
  const auto text = [&lookup](const char* key, const char* fallback) {
    const auto found = lookup(kInterestNoteRecordsSection, key);
    return QString::fromStdString(found && !found->empty() ? *found : std::string(fallback));
  };
  SortMenu = new QMenu(this);
  SortMenu->setObjectName(QStringLiteral("SortMenu"));
  const struct {
    const char* Name;
    const char* Caption;
    uint32_t Key;
  } items[] = {{"popDocumentSeqNo", "wg numeru faktury", INTERESTNOTERECORD_DOCUMENT_SEQ_NO},
               {"popDocumentDate", "wg daty faktury", INTERESTNOTERECORD_DOCUMENT_DATE},
               {"popPaidAmount", "wg kwoty wpłaty", INTERESTNOTERECORD_AMOUNT},
               {"popPaymentMaturity", "wg terminu płatności", INTERESTNOTERECORD_PAYMENT_MATURITY},
               {"popPaymentDate", "wg daty wpłaty", INTERESTNOTERECORD_PAYMENT_DATE},
               {"popDelay", "wg zwłoki", kSortInterestDelay},
               {"popInterestRate", "wg stawki odsetek", INTERESTNOTERECORD_INTEREST_RATE},
               {"popInterestAmount", "wg kwoty odsetek", kSortInterestAmount}};
  for (const auto& item : items) {
    QAction* action = SortMenu->addAction(text(item.Name, item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    // The key is captured by value, since the loop variable and the local array are gone when the
    // action is triggered.
    connect(action, &QAction::triggered, this, [this, key = item.Key] { SortRecords(key); });
  }
  // BRemarks is left out here because UpdateButtons sets its caption, depending on whether the
  // note has remarks.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(SBPick), static_cast<QAbstractButton*>(BAdd),
                                  static_cast<QAbstractButton*>(BSort), static_cast<QAbstractButton*>(BUp),
                                  static_cast<QAbstractButton*>(BDown), static_cast<QAbstractButton*>(BDelete)})
    if (const auto found = lookup(kInterestNoteRecordsSection, button->objectName().toStdString());
        found && !found->empty())
      button->setText(QString::fromStdString(*found));
  if (const auto found = lookup("OBJECTSFRAME", "DeleteCheckedConfirm")) FDeleteCheckedConfirm = *found;

  OnClick(BSort, [this] { BSortClick(); });
  OnClick(BUp, [this] { BUpClick(); });
  OnClick(BDown, [this] { BDownClick(); });
  OnClick(BDelete, [this] { BDeleteClick(); });
  OnClick(BRemarks, [this] { BRemarksClick(); });
  // The pick window belongs to the catalog and may be null; PickFromDictionary checks for that
  // before using it.
  SetPickWindow(CatalogWindowAs<TOverdueInvoicesPickWnd>("TOverdueInvoicesPickWnd"));
  UpdateButtons();
}

IPrompter& TInterestNoteRecordsFrame::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

TInterestNote* TInterestNoteRecordsFrame::Note() const { return FRecords ? FRecords->InterestNote() : nullptr; }

void TInterestNoteRecordsFrame::SetupColumns() {
  TSmartListColumns& columns = ListView()->Columns();
  const TTextLookup lookup = ActiveLanguageLookup();
  // The rows must stand in the order of the ir column constants: the index c also picks the
  // translation key, the editability and, in ColumnWidths, the width.
  const struct {
    TDataType Type;
    const char* Caption;
    Qt::Alignment Alignment;
    int Digits;
  } layout[irColumnCount] = {{dtCheck, "", Qt::AlignCenter, 0},
                             {dtStr, "Nr faktury", Qt::AlignCenter, 0},
                             {dtDate, "Data faktury", Qt::AlignCenter, 0},
                             {dtStr, "Kwota wpłaty", Qt::AlignRight, 2},
                             {dtDate, "Termin płatności", Qt::AlignCenter, 0},
                             {dtDate, "Data wpłaty", Qt::AlignCenter, 0},
                             {dtInt, "Zwłoka", Qt::AlignCenter, 0},
                             {dtStr, "Odsetki %", Qt::AlignCenter, 4},
                             {dtStr, "Kwota odsetek", Qt::AlignRight, 2}};
  for (int c = 0; c < irColumnCount; ++c) {
    TSmartListColumn* column = columns.Add();
    column->SetDataType(layout[c].Type);
    column->SetAlignment(layout[c].Alignment);
    column->Digits = layout[c].Digits;
    if (layout[c].Type == dtDate) column->EditMode = emDateTime;
    std::string caption = layout[c].Caption;
    // A column with an empty key, or with no translation, keeps the built-in caption.
    if (const char* key = InterestRecordColumnKey(c); *key)
      if (const auto found = lookup(kInterestNoteRecordsSection, key); found && !found->empty()) caption = *found;
    column->SetCaption(caption);
    // Delay and interest amount are results of the other cells, so the user can't type in them.
    // ObjectToItem narrows the number and rate cells further for the single record.
    column->Editable = c != irDelay && c != irInterestAmount;
  }
  columns[irCheck]->OnMultiCheck = [this](void*) { MultiCheckChanged(); };
  SetColumnWidths(ColumnWidths());
}

void TInterestNoteRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // A resize can come before SetupColumns has added the columns, and then there is nothing to set
  // widths on.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(ColumnWidths());
}

void TInterestNoteRecordsFrame::SetObjectList(TBasicObjectList* list) {
  auto* records = dynamic_cast<TInterestNoteRecordsList*>(list);
  // A list of another kind is ignored and the present one stays. Null passes and empties the
  // frame.
  if (list && (!records || list->ObjectType() != otInterestNoteRecord)) return;
  // Set before the base call, so that an override reached from it finds the new list and its note.
  FRecords = records;
  TObjectsFrame::SetObjectList(list);
}

void TInterestNoteRecordsFrame::ObjectToItem(TSmartListItem* item) {
  // While a cell is being stored, filling the row again would overwrite what is being edited;
  // ItemToObject updates the computed cells instead.
  if (FInCellChange) return;
  const TInterestNoteRecord* record = RecordOf(item);
  if (!record) return;
  const std::vector<std::string> cells = InterestRecordCells(*record);
  item->SetValues(irNumber, cells[irNumber]);
  // Dates go in as numbers to suit the dtDate columns, while amounts and rates use the text made
  // by InterestRecordCells.
  item->SetValues(irDate, static_cast<double>(record->DocumentDate.Value()));
  item->SetValues(irAmount, cells[irAmount]);
  item->SetValues(irMaturity, static_cast<double>(record->PaymentMaturity.Value()));
  item->SetValues(irPaymentDate, static_cast<double>(record->PaymentDate.Value()));
  item->SetValues(irDelay, static_cast<int32_t>(record->Delay()));
  item->SetValues(irInterestRate, cells[irInterestRate]);
  item->SetValues(irInterestAmount, cells[irInterestAmount]);
  if (item->Cells(irNumber)) item->Cells(irNumber)->SetEditable(InterestRecordCellEditable(*record, irNumber));
  if (item->Cells(irInterestRate))
    item->Cells(irInterestRate)->SetEditable(InterestRecordCellEditable(*record, irInterestRate));
}

// Collects the editable cells into one TInterestRecordEdit and leaves their interpretation to
// StoreInterestRecordEdit. A row without a record counts as stored, so it does not hold up the
// others.
bool TInterestNoteRecordsFrame::ItemToObject(TSmartListItem* item, bool) {
  TInterestNoteRecord* record = RecordOf(item);
  if (!record) return true;
  TInterestRecordEdit edit;
  edit.Number = ValueToText(item->Values(irNumber));
  edit.Date = DateValue(item->Values(irDate));
  edit.Amount = ValueToText(item->Values(irAmount));
  edit.Maturity = DateValue(item->Values(irMaturity));
  edit.PaymentDate = DateValue(item->Values(irPaymentDate));
  edit.Rate = ValueToText(item->Values(irInterestRate));
  StoreInterestRecordEdit(*record, edit);
  if (FInCellChange) {
    // The row is not made again while its cell is stored: the computed cells follow here.
    const std::vector<std::string> cells = InterestRecordCells(*record);
    item->SetValues(irDelay, static_cast<int32_t>(record->Delay()));
    item->SetValues(irInterestAmount, cells[irInterestAmount]);
  }
  return true;
}

// Turns one picked invoice into records for its late payments and hands them back through
// candidates. When some payments were skipped, the invoice's serial number is joined to FSkipped,
// giving for example "12, 15" after two such invoices. The FOnDocumentRecordsAdded callback needs
// a purchaser and is called even if no new record came out.
void TInterestNoteRecordsFrame::AfterObjectPicked(TBasicDataObject* picked,
                                                  std::vector<TBasicDataObject*>& candidates) {
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(picked);
  TInterestNote* note = Note();
  if (!invoice || !note || !invoice->Data()) return;
  bool skippedAny = false;
  for (TInterestNoteRecord* record : AddLatePaymentsOf(*note, *invoice, skippedAny)) candidates.push_back(record);
  if (skippedAny) FSkipped += (FSkipped.empty() ? "" : ", ") + invoice->Data()->SerialNo.Value();
  if (FOnDocumentRecordsAdded && invoice->Purchaser()) FOnDocumentRecordsAdded(*this, *invoice->Purchaser());
}

// Replaces the usual single pick: one invoice may yield several records, and several invoices may
// be chosen. Returns the last record added, or null when the pick was cancelled or gave none.
TBasicDataObject* TInterestNoteRecordsFrame::PickFromDictionary() {
  auto* picker = dynamic_cast<TOverdueInvoicesPickWnd*>(PickWindow());
  if (!picker || !FRecords || !DoBeforePick()) return nullptr;
  // The mode must be set before the query runs, so that the window lists invoices paid late.
  picker->SetMode(tvx::docshared::omPaidLate);
  picker->RunQuery();
  picker->RefillList();
  TSelectResultFrame* result = picker->SelectResultFrame;
  result->SetMultiSelect(FPickMultiSelect);
  int answer = mrCancel;
  {
    // The window is parented to this frame for the modal show only; the block ends the tie before
    // the results are read.
    TPopupParent popup(picker, this);
    answer = picker->ShowModal();
  }
  if (answer != mrOk) return nullptr;
  // Each row names its own invoice type.
  std::vector<std::pair<TObjectType, uint32_t>> rows;
  for (int i = 0; i < result->GetSelectedCount(); ++i) {
    const TSelectRecord* row = result->GetSelectedRecord(i);
    const TSelectField* type = row ? row->FieldBySymbol(Queries::LISTED_OBJECT_TYPE) : nullptr;
    if (type) rows.emplace_back(ObjectTypeOf(type->AsUnsigned()), result->GetSelectedId(i));
  }
  TWaitCursor wait;
  FSkipped.clear();
  // Typed values are written to the records now, because Reload below makes the rows again from
  // the records.
  StoreAllItems(false);
  TBasicDataObject* last = nullptr;
  for (const auto& [type, id] : rows) {
    // The invoice lives for one turn of the loop; what remains of it is the records made in
    // AfterObjectPicked.
    std::unique_ptr<TBasicDataObject> picked = CreateDataObject(type, /*withoutParts=*/false);
    if (!dynamic_cast<TBasicInvoice*>(picked.get())) continue;
    picked->SetId(id);
    LoadObject(*picked);
    // A refused invoice is passed over and the remaining rows are still taken.
    if (!DoAcceptPickedObject(picked.get())) continue;
    std::vector<TBasicDataObject*> added;
    AfterObjectPicked(picked.get(), added);
    if (!added.empty()) last = added.back();
  }
  Reload();
  DoObjectsChanged();
  // One warning names the skipped invoices of the whole pick, instead of a question box per
  // invoice. FSkipped is cleared before and after, so that nothing carries over to the next pick.
  if (!FSkipped.empty()) Prompt().Warning(kInterestNoteRecordsSection, "LatePaymentAlreadyListedWarn", {FSkipped});
  FSkipped.clear();
  return last;
}

void TInterestNoteRecordsFrame::DoObjectChanged(TBasicDataObject* obj, int column) {
  TObjectsFrame::DoObjectChanged(obj, column);
  UpdateButtons();
}

void TInterestNoteRecordsFrame::DoObjectAdded(TBasicDataObject* obj) {
  TObjectsFrame::DoObjectAdded(obj);
  UpdateButtons();
}

void TInterestNoteRecordsFrame::DoObjectsChanged() {
  TObjectsFrame::DoObjectsChanged();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  UpdateButtons();
  // The window is shared through the catalog, so its mode is set here again as well as before a
  // pick.
  if (auto* picker = dynamic_cast<TOverdueInvoicesPickWnd*>(PickWindow())) picker->SetMode(tvx::docshared::omPaidLate);
}

void TInterestNoteRecordsFrame::MultiCheckChanged() { UpdateButtons(); }

// Brings the whole look in line with the note and the checked rows. It works without a note too:
// the remarks then count as blank and the mode as not statutory.
void TInterestNoteRecordsFrame::UpdateButtons() {
  const TInterestNote* note = Note();
  const bool remarks = note && note->Data() && !note->Data()->Remarks.IsBlank();
  const TTextLookup lookup = ActiveLanguageLookup();
  const char* key = remarks ? "BCommentEdit" : "BCommentEmpty";
  const auto caption = lookup(kInterestNoteRecordsSection, key);
  BRemarks->setText(caption && !caption->empty() ? QString::fromStdString(*caption)
                                                 : (remarks ? QStringLiteral("Uwagi (...)") : QStringLiteral("Uwagi")));
  EnableRecordButtons(*this, BUp, BDown, BDelete, BSort);
  const int count = GetItemCount();
  TSmartListItems& items = ListView()->Items();
  const bool statutory =
      note && note->VindicationData() && note->VindicationData()->InterestMode.Value() == imStatutory;
  // Sorting by rate is switched off for a note in the statutory interest mode.
  if (QAction* rate = SortMenu->findChild<QAction*>(QStringLiteral("popInterestRate"))) rate->setEnabled(!statutory);
  // Colours depend on both the check and the row index, so they have to be set again after a
  // check, move, sort or deletion, or the stripes would be out of step.
  for (int i = 0; i < count; ++i) items[i]->SetColor(InterestRecordRowColor(items[i]->Checked(), i));
}

void TInterestNoteRecordsFrame::SortRecords(uint32_t key) {
  if (!FRecords) return;
  TWaitCursor wait;
  // Stores the typed cells first, so the sort compares what the user sees and RefreshItems does
  // not bring back older values.
  StoreAllItems(false);
  SortInterestRecords(*FRecords, key);
  RefreshItems();
  UpdateButtons();
  DoObjectsChanged();
}

void TInterestNoteRecordsFrame::BSortClick() { PopupAtControl(BSort, SortMenu); }

void TInterestNoteRecordsFrame::BUpClick() {
  MoveCheckedItemUp();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::BDownClick() {
  MoveCheckedItemDown();
  UpdateButtons();
}

void TInterestNoteRecordsFrame::BDeleteClick() {
  DeleteChecked();
  UpdateButtons();
}

// Copies the note's remarks into the dialog and takes them back on OK; cancelling leaves the note
// as it was. The phrase dictionary is likewise saved only on OK, and only if it was changed. The
// final UpdateButtons switches the caption, for example from "Uwagi" to "Uwagi (...)" once there
// is text.
void TInterestNoteRecordsFrame::BRemarksClick() {
  TInterestNote* note = Note();
  auto* remarks = CatalogWindowAs<TInterestNoteRemarksWnd>("TInterestNoteRemarksWnd");
  if (!note || !note->Data() || !remarks) return;
  remarks->SetRemarks(note->Data()->Remarks.Value());
  TPopupParent popup(remarks, this);
  if (remarks->ShowModal() == mrOk) {
    note->Data()->Remarks.SetValue(remarks->GetRemarks());
    if (remarks->IsDictionaryModified()) remarks->DictFrame->SaveDictionary();
  }
  UpdateButtons();
}
