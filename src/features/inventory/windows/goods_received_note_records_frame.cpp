// The goods received note's goods list.
#include "features/inventory/windows/goods_received_note_records_frame.h"

#include "core/base/colors.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "features/documents/windows/records_table.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/dictionary_memo_frame.h"
#include "ui/lists/base/remarks_wnd.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::inventory;

namespace {

// Shows a received note's goods as grid rows and writes the edits back. SetObjectList keeps the
// typed list in FRecords, from which the note and its accepted state are found; ObjectToItem fills
// a row from its line and ItemToObject collects it again, both through kRecordsTable. The commands
// end in UpdateButtons, which also repaints the rows. An item's Data is read as a TBasicDataObject
// pointer, so LineOf casts to that base before it goes down to the line type.
TGoodsReceivedNoteSimpleRecord* LineOf(const TSmartListItem* item) {
  return item ? static_cast<TGoodsReceivedNoteSimpleRecord*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

// A typed cell without its leading and trailing blanks.
std::string TrimmedText(const TSmartValue& value) {
  const std::string text = ValueToText(value);
  return std::string(TrimAsciiBlanks(text));
}

// The frame's text of the key: the active language's, else the design text.
std::string ReceivedText(const char* key) { return tvx::LanguageText(kReceivedRecordsSection, key); }

// The note's goods, column by column: the stock mark, then what is typed into the line's product,
// unit and quantity.
const tvx::docshared::TRecordsTable<TGoodsReceivedNoteSimpleRecord> kRecordsTable{
    {"stock", nullptr, dtStr, Qt::AlignCenter, 0.05,
     [](const TGoodsReceivedNoteSimpleRecord& line) {
       // A nonzero stock item id marks the line as stocked; otherwise the cell is empty.
       return TSmartValue(line.StockItemId() != 0 ? ReceivedText("InventoryAbbr") : std::string());
     }},
    {"product", "Product_Col", dtStr, Qt::AlignLeft, 0.65,
     [](const TGoodsReceivedNoteSimpleRecord& line) {
       return TSmartValue(line.Product() ? line.Product()->Name.Value() : std::string());
     },
     [](TGoodsReceivedNoteSimpleRecord& line, const TSmartValue& value) {
       // A line without a product has nowhere to keep the typed name, so the text is dropped.
       if (TProduct* product = line.Product()) product->Name.SetValue(TrimmedText(value));
     }},
    {"unit", "Unit_Col", dtStr, Qt::AlignCenter, 0.15,
     [](const TGoodsReceivedNoteSimpleRecord& line) {
       return TSmartValue(line.Product() ? line.Product()->UnitType.Value() : std::string());
     },
     [](TGoodsReceivedNoteSimpleRecord& line, const TSmartValue& value) {
       if (TProduct* product = line.Product()) product->UnitType.SetValue(TrimmedText(value));
     }},
    {"quantity", "Quantity_Col", dtStr, Qt::AlignCenter, 0.15,
     [](const TGoodsReceivedNoteSimpleRecord& line) {
       return TSmartValue(line.QuantityPart() ? line.QuantityPart()->ToText() : std::string());
     },
     // The cell takes a number only (refusing any other text, named by its column); a text it
     // holds that reads as no number (a quantity in hours and minutes, left as it was) keeps the
     // line's quantity.
     [](TGoodsReceivedNoteSimpleRecord& line, const TSmartValue& value) {
       if (TProductQuantity* quantity = line.QuantityPart()) quantity->TakeTyped(ValueToText(value), true);
     },
     -1, false, TNumberKind::Quantity},
};
// The shares add up to the full width: 0.05 + 0.65 + 0.15 + 0.15 = 1. This constant must stay
// below the table, because constants of one file are initialized in order.
const std::vector<double> kColumnWidths = kRecordsTable.Shares();

} // namespace

namespace tvx::inventory {

// The comparison is strict: equal names give false, so the sort does not swap them with each
// other.
bool SortsAfter(const std::string& a, const std::string& b) { return CompareTextsLocale(a, b) > 0; }

} // namespace tvx::inventory

TGoodsReceivedNoteRecordsFrame::TGoodsReceivedNoteRecordsFrame(QWidget* parent) : TRecordsFrame(parent) {
  setObjectName(QStringLiteral("RecordsFrame"));
  // The inherited add and pick buttons are hidden, as lines are added here through BInventory.
  BAdd->hide();
  SBPick->hide();
  ListView()->SetNavigationMode(nmGrid);
  FPickedFocusColumn = rncQuantity;
  // The buttons show the active language's texts of the frame's section when made.
  const auto button = [this](const char* name) {
    QPushButton* made = tvx::kit::MakeControl<QPushButton>(this, name);
    made->setText(QString::fromStdString(Text(name)));
    return made;
  };
  BSort = button("BSort");
  BUp = button("BUp");
  BDown = button("BDown");
  BDelete = button("BDelete");
  BInventory = button("BInventory");
  BRemarks = button("BRemarks");
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The base frame's layout must hold its button row as the second entry. If that entry is not a
  // horizontal layout, the buttons are made but not placed in it.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout())) {
    for (QPushButton* b : {BSort, BUp, BDown, BDelete}) row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {BInventory, BRemarks}) row->addWidget(b);
  }
  tvx::kit::OnClick(BSort, tvx::kit::TCommandKind::Acts, [this] { BSortClick(); });
  tvx::kit::OnClick(BUp, tvx::kit::TCommandKind::Acts, [this] { BUpClick(); });
  tvx::kit::OnClick(BDown, tvx::kit::TCommandKind::Acts, [this] { BDownClick(); });
  tvx::kit::OnClick(BDelete, tvx::kit::TCommandKind::Acts, [this] { BDeleteClick(); });
  tvx::kit::OnClick(BInventory, tvx::kit::TCommandKind::Acts, [this] { BInventoryClick(); });
  tvx::kit::OnClick(BRemarks, tvx::kit::TCommandKind::Acts, [this] { BRemarksClick(); });
  TSmartListView& list = *ListView();
  list.OnSelectionChanged = [this](void*) { UpdateButtons(); };
  list.OnEndEditing = [this](void*) { EndEditing(); };
  // The lines come from the products picker only: the grid never appends an empty one.
  list.OnWantNewItem = [](void*) {};
  // Leaving the grid moves the focus to the picker button, or to the remarks when that is
  // disabled, as on an accepted note.
  list.OnWantToExit = [this](void*) {
    if (BInventory->isEnabled())
      BInventory->setFocus();
    else if (BRemarks->isEnabled())
      BRemarks->setFocus();
  };
  UpdateButtons();
}

TGoodsReceivedNoteRecordsFrame::~TGoodsReceivedNoteRecordsFrame() {
  TSmartListView& list = *ListView();
  // These handlers capture this frame. They are cleared so that the list cannot call into it while
  // it is being destroyed; OnWantNewItem captures nothing and can stay.
  list.OnSelectionChanged = nullptr;
  list.OnEndEditing = nullptr;
  list.OnWantToExit = nullptr;
}

std::string TGoodsReceivedNoteRecordsFrame::Text(const char* key) const { return ReceivedText(key); }

tvx::IPrompter& TGoodsReceivedNoteRecordsFrame::Prompter() const {
  return FPrompter ? *FPrompter : tvx::kit::DefaultPrompter();
}

TGoodsReceivedNote* TGoodsReceivedNoteRecordsFrame::Note() const {
  return FRecords ? FRecords->GoodsReceivedNote() : nullptr;
}

bool TGoodsReceivedNoteRecordsFrame::Accepted() const {
  const TGoodsReceivedNote* note = Note();
  return note && note->IsAccepted();
}

void TGoodsReceivedNoteRecordsFrame::SetObjectList(TBasicObjectList* list) {
  auto* records = dynamic_cast<TGoodsReceivedNoteSimpleRecordsList*>(list);
  // A list of another type is refused and the present one kept, while null passes and clears the
  // frame.
  if (list && !records) return;
  // FRecords is set before the base call, so that code run by that call finds the new note through
  // Note and Accepted.
  FRecords = records;
  TObjectsFrame::SetObjectList(list);
}

void TGoodsReceivedNoteRecordsFrame::SetupColumns() {
  // The columns take the accepted state at the moment they are set up; ObjectToItem applies it
  // again cell by cell.
  kRecordsTable.SetUp(ListView()->Columns(), ReceivedText, -1, /*readOnly=*/Accepted());
  SetColumnWidths(kColumnWidths);
  UpdateQuantityKind();
}

void TGoodsReceivedNoteRecordsFrame::UpdateQuantityKind() {
  TSmartListColumns& columns = ListView()->Columns();
  // Before SetupColumns has run there is no quantity column to change.
  if (columns.Count() <= rncQuantity) return;
  const TGoodsReceivedNote* note = Note();
  const bool correction =
      note && note->Data() && DocumentKindOf(note->Data()->DocumentType.Value()) == dkGoodsReceivedNoteCorrection;
  // A correction gets the Quantity kind in place of PositiveQuantity. With no note loaded the
  // stricter kind applies.
  columns.Columns(rncQuantity)->NumberKind = correction ? TNumberKind::Quantity : TNumberKind::PositiveQuantity;
}

void TGoodsReceivedNoteRecordsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // The widths are shares of the frame, so each resize works them out again, once there are
  // columns.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(kColumnWidths);
}

void TGoodsReceivedNoteRecordsFrame::ObjectToItem(TSmartListItem* item) {
  const TGoodsReceivedNoteSimpleRecord* line = LineOf(item);
  if (!line) return;
  const bool stock = line->StockItemId() != 0;
  kRecordsTable.Show(*item, *line);
  const bool editable = !Accepted();
  // On an open note a stocked line lets the product and quantity be edited but not the unit; a
  // line without stock allows all three. On an accepted note none can be edited.
  for (int c = rncProduct; c < item->CellCount(); ++c)
    item->Cells(c)->SetEditable(editable && (c != rncUnit || !stock));
  if (item->CellCount() > rncStock) {
    TSmartListCell* mark = item->Cells(rncStock);
    mark->SetEditable(false);
    mark->SetBold(true);
    // Red marks a line that exceeds the stock, gray one within it.
    mark->SetTextColor(line->ExceedsStock() ? QColor(Qt::red) : QColor(Qt::gray));
  }
}

bool TGoodsReceivedNoteRecordsFrame::ItemToObject(TSmartListItem* item, bool) {
  TGoodsReceivedNoteSimpleRecord* line = LineOf(item);
  // False is returned only for a row without a line; the second parameter is not used.
  if (!line) return false;
  kRecordsTable.Collect(*item, *line);
  return true;
}

void TGoodsReceivedNoteRecordsFrame::EndEditing() {
  TSmartListItem* item = ListView()->Items().Selected();
  TGoodsReceivedNoteSimpleRecord* line = LineOf(item);
  if (!line || Accepted()) return;
  // The typed text goes into the line first, since the refreshes work on the line. The row is then
  // written back from it: a name typed as " Nut " is stored and shown as "Nut".
  ItemToObject(item, false);
  line->RefreshStockInfo();
  line->RefreshFiscalInfo(true);
  // The flag is up only while the row is rewritten, which sets this apart from an edit made by the
  // user.
  FUpdating = true;
  ObjectToItem(item);
  FUpdating = false;
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::Reload() {
  TObjectsFrame::Reload();
  TSmartListItems& items = ListView()->Items();
  // The first row gets the focus, if there is one, before the buttons are set, because they depend
  // on the selected row.
  if (items.Count() > 0) FocusItem(items[0]);
  UpdateButtons();
}

bool TGoodsReceivedNoteRecordsFrame::IsEditing() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused && ListView()->isAncestorOf(focused);
}

void TGoodsReceivedNoteRecordsFrame::UpdateButtons() {
  const TGoodsReceivedNote* note = Note();
  if (!FRecords) {
    for (QPushButton* b : {BSort, BUp, BDown, BDelete, BInventory}) b->setEnabled(false);
    return;
  }
  // Remarks made only of blanks count as empty and give the button its empty caption.
  const bool blank = !note || !note->Data() || TrimAsciiBlanks(note->Data()->Remarks.Value()).empty();
  BRemarks->setText(QString::fromStdString(Text(blank ? "BCommentEmpty" : "BCommentEdit")));
  TSmartListItems& items = ListView()->Items();
  const int count = items.Count();
  const TSmartListItem* selected = items.Selected();
  const int row = selected ? selected->Index() : -1;
  const bool accepted = Accepted();
  BSort->setEnabled(count > 1);
  BUp->setEnabled(selected && row > 0);
  // With three rows, row 0 can only go down, row 1 both ways and row 2 only up. Without a
  // selection the row is -1 and both buttons are off.
  BDown->setEnabled(selected && row >= 0 && row < count - 1);
  BDelete->setEnabled(selected && !accepted);
  BInventory->setEnabled(!accepted);
  BRemarks->setEnabled(true);
  PaintLines();
}

void TGoodsReceivedNoteRecordsFrame::PaintLines() {
  const auto darker = [](const QColor& color) {
    // The color is packed with red in the high byte, green in the middle and blue in the low one:
    // 240, 240, 240 becomes 0xF0F0F0. The result is unpacked by the same shifts.
    const TRGBQuad dark = ImageLib_DarkenColor(
        (static_cast<TRGBQuad>(color.red()) << 16) | (static_cast<TRGBQuad>(color.green()) << 8) | color.blue(), 2);
    return QColor((dark >> 16) & 0xFF, (dark >> 8) & 0xFF, dark & 0xFF);
  };
  const QPalette& palette = ListView()->palette();
  TSmartListItems& items = ListView()->Items();
  for (int i = 0; i < items.Count(); ++i) {
    TSmartListItem* item = items[i];
    for (int c = 0; c < item->CellCount(); ++c) {
      TSmartListCell* cell = item->Cells(c);
      // The color follows the cell's editable state, so painting must come after ObjectToItem has
      // set it.
      const QColor back = palette.color(cell->Editable() ? QPalette::Base : QPalette::Button);
      // Rows with an odd index, the second, fourth and so on, get the darker shade.
      cell->SetColor(i % 2 == 1 ? darker(back) : back);
    }
  }
}

void TGoodsReceivedNoteRecordsFrame::BUpClick() {
  MoveSelectedItemUp();
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::BDownClick() {
  MoveSelectedItemDown();
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::SortByName() {
  TWaitCursor wait;
  // The rows are stored first, because the names compared below are read from the lines and not
  // from the cells.
  StoreAllItems(false);
  TSmartListItems& items = ListView()->Items();
  const auto name = [](const TSmartListItem* item) {
    const TGoodsReceivedNoteSimpleRecord* line = LineOf(item);
    return line && line->Product() ? line->Product()->Name.Value() : std::string();
  };
  // Each place takes the smallest name left, and the names are read again after each swap. C, A, B
  // becomes A, C, B and then A, B, C. Lines with equal names may change their order when another
  // line is swapped past them.
  for (int i = 0; i < items.Count(); ++i)
    for (int j = i + 1; j < items.Count(); ++j)
      if (SortsAfter(name(items[i]), name(items[j]))) SwapItems(items[i], items[j]);
  // The rows are refreshed once, after all swaps.
  RefreshItems();
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::BDeleteClick() {
  TSmartListItems& items = ListView()->Items();
  if (!items.Selected() || Accepted()) return;
  // The last line cannot be deleted: with one row the user gets an error, with two or more the
  // question.
  if (items.Count() <= 1) {
    Prompter().Error(kReceivedRecordsSection, "ErrorOneItem");
    return;
  }
  if (!Prompter().Ask(kReceivedRecordsSection, "DeleteSelectedConfirm")) return;
  DeleteSelected();
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::BInventoryClick() {
  if (!FRecords || Accepted()) return;
  const tvx::products::TProductsPicker& picker = tvx::products::ProductsPicker();
  // Without a picker provided the button does nothing.
  if (!picker) return;
  tvx::products::TPickRequest request;
  const TGoodsReceivedNote* note = Note();
  // If the note or its data is absent the picker is told dkNone.
  request.DocumentKind = note && note->Data() ? DocumentKindOf(note->Data()->DocumentType.Value()) : dkNone;
  request.StockManagedOnly = true;
  request.RangeEnabled = false;
  const std::optional<std::vector<tvx::products::TPickedProduct>> picked = picker(request);
  // No value means the pick was given up. An empty vector passes, but adds nothing.
  if (!picked) return;
  // The picked lines take their quantities next.
  struct TPicking {
    bool& Flag;
    ~TPicking() { Flag = false; }
  } picking{FPicking};
  // The guard object already exists when the flag goes up, so the flag is lowered on leaving the
  // method, even by an exception from the loader.
  FPicking = true;
  for (const tvx::products::TPickedProduct& choice : *picked) {
    const std::unique_ptr<TProduct> product = tvx::products::ProductLoader()(choice.ProductId);
    // A product that cannot be loaded is passed over and the other picks are still added.
    if (!product) continue;
    auto* line = dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(FRecords->AddNew());
    if (!line || !line->Product()) continue;
    // The loaded product is destroyed at the end of this pass, so the line's own product takes
    // over its values, unchanged ones included.
    line->Product()->AssignAsNew(*product, /*onlyChanged=*/false);
    line->SetStockItemId(choice.StockItemId);
    // A stock item chosen in the picker is kept as it is; only a pick without one has its stock
    // looked up.
    if (choice.StockItemId == 0) line->RefreshStockInfo();
    // AddNew has already put the line into FRecords, so only a row for the existing line is
    // needed.
    AddExistingObject(line);
  }
  UpdateButtons();
}

void TGoodsReceivedNoteRecordsFrame::BRemarksClick() {
  TGoodsReceivedNote* note = Note();
  if (!note || !note->Data()) return;
  TRemarksWnd* remarks = RemarksWnd ? RemarksWnd : tvx::kit::CatalogWindowAs<TRemarksWnd>("TInventoryRemarksWnd");
  if (!remarks) return;
  // The dialog works on a copy of the text; the note changes only after mrOk, so closing it
  // another way leaves the remarks as they were.
  remarks->SetRemarks(note->Data()->Remarks.Value());
  if (remarks->ShowModal() != mrOk) return;
  note->Data()->Remarks.SetValue(remarks->GetRemarks());
  remarks->DictFrame->SaveDictionary();
  // The button's caption depends on whether the remarks are blank, so it is set again.
  UpdateButtons();
}
