// The customers frame of recurring definitions.
#include "features/recurring/windows/customer_assignments_frame.h"

#include "core/base/colors.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/customer.h"
#include "core/data/invoice_cycle.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/window_catalog.h"
#include "ui/smartlist/smart_list_view.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qmdataspace;

namespace {

// The section of the language texts in which the captions of this frame are looked up.
constexpr const char* kSection = "CUSTOMERTOCYCLEASSIGNMENTSFRAME";

// The columns: check, name, address, NIP.
enum TAssignmentColumn { acCheck = 0, acName = 1, acAddress = 2, acNip = 3 };
// Shares of the list's width in the order of TAssignmentColumn, adding up to 1: a list 1000 wide
// gives 50, 300, 450 and 200.
const std::vector<double> kColumnWidths = {0.05, 0.3, 0.45, 0.2};

// Null for a missing item, an item without data or an assignment without a customer, so callers
// test only the result. The cast is unchecked: the rows of this list must hold assignments.
const TCustomer* CustomerOf(const TSmartListItem* item) {
  const auto* assignment = static_cast<const TCustomerToCycleAssignment*>(item ? item->Data : nullptr);
  return assignment ? assignment->Customer() : nullptr;
}

// Keeps a multi-line address in one row of the list. Each line break becomes one space, so
// "a\r\nb" gives "a b", while two breaks in a row give two spaces.
std::string OneLine(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Skips the second half of a CR LF pair, which would otherwise add a second space.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
      continue;
    }
    out += text[i];
  }
  return out;
}

} // namespace

TCustomerToCycleAssignmentsFrame::TCustomerToCycleAssignmentsFrame(QWidget* parent) : TObjectsFrame(parent) {
  setObjectName(QStringLiteral("CustomerToInvoiceAssignmentFrame"));
  // A picked customer is not put in the list itself: a new assignment is made for it and filled in
  // InitObjectFromPick.
  FPickMode = pmInitFromPicked;
  FPickMultiSelect = true;
  BAdd->hide();
  BSort = tvx::kit::MakeControl<QPushButton>(this, "BSort");
  BUp = tvx::kit::MakeControl<QPushButton>(this, "BUp");
  BDown = tvx::kit::MakeControl<QPushButton>(this, "BDown");
  BDelete = tvx::kit::MakeControl<QPushButton>(this, "BDelete");
  LOrderInformation = tvx::kit::MakeControl<QLabel>(this, "LOrderInformation");
  LOrderInformation->setWordWrap(true);
  // Relies on the layout built by the base frame: a vertical one with at least two items. The
  // buttons join the second item only if it is a horizontal row.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout()))
    for (QPushButton* button : {BSort, BUp, BDown, BDelete}) row->addWidget(button);
  layout->addWidget(LOrderInformation);
  const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
  // The object name doubles as the text key. A missing or empty text leaves the button with the
  // text it already has.
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(SBPick), static_cast<QAbstractButton*>(BSort), static_cast<QAbstractButton*>(BUp),
        static_cast<QAbstractButton*>(BDown), static_cast<QAbstractButton*>(BDelete)})
    if (const auto text = lookup(kSection, button->objectName().toStdString()); text && !text->empty())
      button->setText(QString::fromStdString(*text));
  if (const auto text = lookup(kSection, "LOrderInformation"); text && !text->empty())
    LOrderInformation->setText(QString::fromStdString(*text));
  tvx::kit::OnClick(BSort, tvx::kit::TCommandKind::Acts, [this] { BSortClick(); });
  tvx::kit::OnClick(BUp, tvx::kit::TCommandKind::Acts, [this] { BUpClick(); });
  tvx::kit::OnClick(BDown, tvx::kit::TCommandKind::Acts, [this] { BDownClick(); });
  tvx::kit::OnClick(BDelete, tvx::kit::TCommandKind::Acts, [this] { BDeleteClick(); });
  SetPickWindow(tvx::kit::CatalogWindowAs<TCustomersPickWnd>("TCustomersPickWnd"));
  // Comes last because it touches all four buttons. Being called from a constructor, it runs this
  // class's version even when a derived class overrides it.
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::SetupColumns() {
  TSmartListColumns& columns = ListView()->Columns();
  const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
  const struct {
    TDataType Type;
    const char* Key; // of the caption; none: no caption
    Qt::Alignment Alignment;
  } layout[] = {{dtCheck, nullptr, Qt::AlignCenter},
                {dtStr, "NAME_COL", Qt::AlignLeft},
                {dtStr, "ADDRESS_COL", Qt::AlignLeft},
                {dtStr, "NIP_COL", Qt::AlignCenter}};
  // The order of the entries must match TAssignmentColumn, since the other methods reach the
  // columns by those indexes.
  for (const auto& entry : layout) {
    TSmartListColumn* column = columns.Add();
    column->SetDataType(entry.Type);
    column->SetAlignment(entry.Alignment);
    std::string caption;
    if (entry.Key) {
      const auto text = lookup(kSection, entry.Key);
      // A missing or empty translation falls back to the design text, so a keyed column is not
      // left blank for lack of one.
      caption = text && !text->empty() ? *text : tvx::DesignText(kSection, entry.Key);
    }
    column->SetCaption(caption);
    // Only the check mark can be changed in the list; edits to the texts would be lost, as
    // ItemToObject stores nothing.
    column->Editable = entry.Type == dtCheck;
  }
  columns[acCheck]->OnMultiCheck = [this](void*) { MultiCheckChanged(); };
  SetColumnWidths(kColumnWidths);
}

void TCustomerToCycleAssignmentsFrame::resizeEvent(QResizeEvent* event) {
  TObjectsFrame::resizeEvent(event);
  // A resize can arrive before SetupColumns has added the columns, and then there is nothing to
  // size.
  if (ListView()->Columns().Count() > 0) SetColumnWidths(kColumnWidths);
}

void TCustomerToCycleAssignmentsFrame::ObjectToItem(TSmartListItem* item) {
  const TCustomer* customer = CustomerOf(item);
  if (!customer) return;
  item->SetValues(acName, customer->Name.Value());
  item->SetValues(acAddress, OneLine(customer->Address.Value()));
  item->SetValues(acNip, customer->Nip.Value());
}

bool TCustomerToCycleAssignmentsFrame::DoBeforePick() {
  // Set before the base step so that the picker already searches by name when picking goes on. Any
  // other pick window is left as it is.
  if (auto* picker = dynamic_cast<TCustomersPickWnd*>(PickWindow())) picker->FSearchColumn = CUSTOMER_NAME;
  return TObjectsFrame::DoBeforePick();
}

void TCustomerToCycleAssignmentsFrame::InitObjectFromPick(TBasicDataObject* picked, TBasicDataObject* made) {
  auto* customer = dynamic_cast<TCustomer*>(picked);
  auto* assignment = dynamic_cast<TCustomerToCycleAssignment*>(made);
  if (!customer || !assignment) return;
  // The assignment keeps both the link and its own copy of the customer. The link names the
  // customer, and the copy supplies the row's texts, so both must be set from the same one.
  assignment->CustomerLink.SetValue(customer->Id());
  if (assignment->Customer()) {
    assignment->Customer()->AssignValues(*customer, /*onlyChanged=*/false);
    // The id is set separately from the values, so that the copy carries the same id as the link.
    assignment->Customer()->SetId(customer->Id());
  }
}

void TCustomerToCycleAssignmentsFrame::DoObjectChanged(TBasicDataObject* obj, int column) {
  TObjectsFrame::DoObjectChanged(obj, column);
  // Sorting can change many rows, and each update recolours the whole list; BSortClick does it
  // once at the end instead.
  if (!FSorting) UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::DoObjectAdded(TBasicDataObject* obj) {
  TObjectsFrame::DoObjectAdded(obj);
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::DoObjectsChanged() {
  TObjectsFrame::DoObjectsChanged();
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::Reload() {
  TObjectsFrame::Reload();
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::MultiCheckChanged() { UpdateButtons(); }

// Must follow every change of ticks, order or number of rows, as the buttons and the colours
// depend on all three.
void TCustomerToCycleAssignmentsFrame::UpdateButtons() {
  const int checked = GetCheckedCount();
  const int count = GetItemCount();
  TSmartListItems& items = ListView()->Items();
  // Moving needs exactly one ticked row that is not already at the end it would move towards. With
  // the first of three rows ticked, Up is off and Down is on. The count is tested first so that an
  // empty list is not indexed.
  BUp->setEnabled(checked == 1 && count > 0 && !items[0]->Checked());
  BDown->setEnabled(checked == 1 && count > 0 && !items[count - 1]->Checked());
  BDelete->setEnabled(checked >= 1);
  BSort->setEnabled(count >= 2);
  // The colour depends on the row's position as well as its tick, so moved rows and those after a
  // deleted one need a new colour too.
  for (int i = 0; i < count; ++i) items[i]->SetColor(TickedRowColor(items[i]->Checked(), i));
}

void TCustomerToCycleAssignmentsFrame::BUpClick() {
  TWaitCursor wait;
  MoveCheckedItemUp();
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::BDownClick() {
  TWaitCursor wait;
  MoveCheckedItemDown();
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::BDeleteClick() {
  TWaitCursor wait;
  DeleteChecked();
  UpdateButtons();
}

// An exchange sort: after each outer step, row i holds the smallest name of those left. Delta,
// Alfa, Echo first becomes Alfa, Delta, Echo. Five rows take 10 comparisons, and the effort grows
// with the square of the count.
void TCustomerToCycleAssignmentsFrame::BSortClick() {
  TWaitCursor wait;
  FSorting = true;
  ListView()->BeginUpdate();
  TSmartListItems& items = ListView()->Items();
  const auto name = [](const TSmartListItem* item) {
    const TCustomer* customer = CustomerOf(item);
    // A row without a customer sorts as an empty name.
    return customer ? customer->Name.Value() : std::string();
  };
  for (int i = 0; i < items.Count(); ++i)
    for (int j = i + 1; j < items.Count(); ++j)
      if (CompareTextsLocale(name(items[i]), name(items[j])) > 0) SwapItems(items[i], items[j]);
  ListView()->EndUpdate();
  // Cleared after the last swap; if it stayed set, later changes reported through DoObjectChanged
  // would no longer update the buttons.
  FSorting = false;
  UpdateButtons();
}

void TCustomerToCycleAssignmentsFrame::CheckOnly(const std::vector<const TBasicDataObject*>& objects) {
  TSmartListItems& items = ListView()->Items();
  // Rows are matched by the address of their object, not by customer, so of two rows for one
  // customer just the given one is ticked. An empty list unticks every row.
  for (int i = 0; i < items.Count(); ++i)
    items[i]->SetChecked(std::find(objects.begin(), objects.end(), items[i]->Data) != objects.end());
  UpdateButtons();
}
