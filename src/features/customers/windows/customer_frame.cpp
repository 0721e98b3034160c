// The party frame's controls, their layout and the binding to its rules.
#include "features/customers/windows/customer_frame.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/data/customer.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tvx::kit;
using tvx::customers::TCustomerFrameEntries;

namespace {

// Without a focus policy the button is skipped by Tab, and a click leaves the focus in the edit.
QToolButton* MakePickButton(QWidget* parent, const char* name) {
  auto* button = MakeControl<QToolButton>(parent, name);
  ApplyDesignHint(button);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// An edit with its pick button at its right; the edit takes the button's room when it is hidden.
QHBoxLayout* WithButton(QWidget* edit, QWidget* button) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  // The edit has the only stretch, so it takes the spare width.
  row->addWidget(edit, 1);
  // A null button gives a row with the edit alone; the account row uses this and appends the
  // discount itself.
  if (button) row->addWidget(button);
  return row;
}

// The customer's rows: name, address, NIP with the person switch, PESEL, the identity document, the account with the
// discount.
void LayOutCustomerFrame(TCustomerFrame& w) {
  auto* grid = new QGridLayout(&w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(1, 1);
  // The label uses the current row and the control in column 1 moves it on, so a new line can be
  // put in without renumbering those below.
  int row = 0;
  grid->addWidget(w.LName, row, 0);
  grid->addLayout(WithButton(w.EName, w.SBName), row++, 1);
  grid->addWidget(w.LAddress, row, 0, Qt::AlignTop);
  grid->addWidget(w.MAddress, row++, 1);
  grid->addWidget(w.LNIP, row, 0);
  grid->addLayout(WithButton(w.ENIP, w.SBNIP), row++, 1);
  grid->addWidget(w.CBSupplierIsPerson, row++, 1);
  grid->addWidget(w.LPESEL, row, 0);
  grid->addLayout(WithButton(w.EPESEL, w.SBPESEL), row++, 1);
  grid->addWidget(w.LIDNo, row, 0);
  grid->addWidget(w.EIDNo, row++, 1);
  grid->addWidget(w.LIDIssuer, row, 0);
  grid->addWidget(w.EIDIssuer, row++, 1);
  grid->addWidget(w.LIDDate, row, 0);
  grid->addWidget(w.IDDateFrame, row++, 1, Qt::AlignLeft);
  grid->addWidget(w.LAccount, row, 0);
  auto* accountRow = WithButton(w.EAccount, nullptr);
  accountRow->addSpacing(6);
  accountRow->addWidget(w.LDiscount);
  accountRow->addWidget(w.EDiscount);
  grid->addLayout(accountRow, row++, 1);
  grid->addWidget(w.BActualRecipients, row++, 1, Qt::AlignLeft);
  // Here row is one past the last line; that empty row takes the spare height and keeps the lines
  // together at the top.
  grid->setRowStretch(row, 1);
}

} // namespace

// The controls are created first, then laid out, then connected, and UpdateLayout comes last
// because it looks them up by object name. Those names must match the ones CustomerFrameLayout
// returns.
TCustomerFrame::TCustomerFrame(QWidget* parent) : QFrame(parent), Prompter(&DefaultPrompter()) {
  setObjectName(QStringLiteral("CustomerFrame"));
  LName = MakeControl<QLabel>(this, "LName");
  LAddress = MakeControl<QLabel>(this, "LAddress");
  LNIP = MakeControl<QLabel>(this, "LNIP");
  LPESEL = MakeControl<QLabel>(this, "LPESEL");
  LIDNo = MakeControl<QLabel>(this, "LIDNo");
  LIDIssuer = MakeControl<QLabel>(this, "LIDIssuer");
  LIDDate = MakeControl<QLabel>(this, "LIDDate");
  LAccount = MakeControl<QLabel>(this, "LAccount");
  LDiscount = MakeControl<QLabel>(this, "LDiscount");
  EName = MakeControl<QLineEdit>(this, "EName");
  MAddress = MakeControl<QPlainTextEdit>(this, "MAddress");
  MAddress->setTabChangesFocus(true);
  MAddress->setMinimumHeight(48);
  MAddress->setMaximumHeight(64);
  ENIP = MakeControl<QLineEdit>(this, "ENIP");
  EPESEL = MakeControl<QLineEdit>(this, "EPESEL");
  EIDNo = MakeControl<QLineEdit>(this, "EIDNo");
  EIDIssuer = MakeControl<QLineEdit>(this, "EIDIssuer");
  IDDateFrame = MakeDateFrame(this, "IDDateFrame", LIDDate);
  // A party may have no identity document: its date may be emptied.
  IDDateFrame->SetClearButtonVisible(true);
  EAccount = MakeControl<QLineEdit>(this, "EAccount");
  // The Percent kind given here is what Entries later asks for through NumberFieldKind to decide
  // whether the text is acceptable.
  EDiscount = MakeNumberEdit(this, "EDiscount", TNumberKind::Percent, LDiscount);
  EDiscount->setMaximumWidth(80);
  SBName = MakePickButton(this, "SBName");
  SBNIP = MakePickButton(this, "SBNIP");
  SBPESEL = MakePickButton(this, "SBPESEL");
  CBSupplierIsPerson = MakeControl<QCheckBox>(this, "CBSupplierIsPerson");
  BActualRecipients = MakeControl<QPushButton>(this, "BActualRecipients");

  LayOutCustomerFrame(*this);
  // Giving the focus to the frame puts the cursor in the name.
  setFocusProxy(EName);

  OnClick(SBName, TCommandKind::Acts, [this] { PickCustomer(CUSTOMER_NAME); });
  OnClick(SBNIP, TCommandKind::Acts, [this] { PickCustomer(CUSTOMER_NIP); });
  OnClick(SBPESEL, TCommandKind::Acts, [this] { PickCustomer(CUSTOMER_PESEL); });
  OnUserClick(CBSupplierIsPerson, [this] { CBSupplierIsPersonClick(); });
  OnClick(BActualRecipients, TCommandKind::Acts, [this] { BActualRecipientsClick(); });
  UpdateLayout();
}

// Like the three setters below, stores one setting and then applies the whole layout again.
// Assigning such a field directly leaves the controls in their old state until the next
// UpdateLayout.
void TCustomerFrame::SetPickButtonsVisible(bool visible) {
  FShowPickButtons = visible;
  UpdateLayout();
}

void TCustomerFrame::SetMode(uint8_t mode) {
  FMode = mode;
  UpdateLayout();
}

void TCustomerFrame::SetUndefinedRecipient(bool undefined) {
  FUndefinedRecipient = undefined;
  UpdateLayout();
}

void TCustomerFrame::SetHasReceiverAndPayer(bool has) {
  FHasReceiverAndPayer = has;
  UpdateLayout();
}

// Applies the states the rules give for the current setting. It keeps no state of its own, so it
// may be called again after any change to the mode, the flags or the customer's category.
void TCustomerFrame::UpdateLayout() {
  for (const tvx::customers::TControlState& s : tvx::customers::CustomerFrameLayout(Setting())) {
    // Only direct children are searched, so a control of the same name inside a nested frame such
    // as IDDateFrame is never hit.
    auto* control = findChild<QWidget*>(QString::fromStdString(s.Control), Qt::FindDirectChildrenOnly);
    // A state whose control is not found is passed over silently, so a misspelt name shows up only
    // as a control that never changes.
    if (!control) continue;
    control->setVisible(s.Visible);
    control->setEnabled(s.Enabled);
  }
}

// Qt disables the children along with the frame. On enabling, the rules are applied again, so a
// field they keep closed, such as PESEL for a supplier who is no person, does not open.
void TCustomerFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  if (enabled) UpdateLayout();
}

void TCustomerFrame::RequestActivation() {
  if (OnActivateRequest) OnActivateRequest(this);
}

// Hands over the texts as typed; trimming and the choice of what is kept belong to the rules.
TCustomerFrameEntries TCustomerFrame::Entries() const {
  TCustomerFrameEntries e;
  e.Name = EName->text().toStdString();
  e.Address = MAddress->toPlainText().toStdString();
  e.Nip = ENIP->text().toStdString();
  e.Pesel = EPESEL->text().toStdString();
  e.IdNo = EIDNo->text().toStdString();
  e.IdIssuer = EIDIssuer->text().toStdString();
  e.IdDate = IDDateFrame->Date();
  e.Account = EAccount->text().toStdString();
  const std::string discount = EDiscount->text().toStdString();
  // A refused text becomes nullopt, not zero, so that storing can tell it from a typed discount:
  // "12,5" gives 0.125, an empty field 0.0 and "1.5.0" nullopt.
  e.Discount = IsNumberFieldInput(NumberFieldKind(EDiscount), discount)
                   ? std::optional<double>(TypedPercentOr(discount, 0.0))
                   : std::nullopt;
  e.SupplierIsPerson = CBSupplierIsPerson->isChecked();
  return e;
}

void TCustomerFrame::ShowEntries(const TCustomerFrameEntries& e) {
  EName->setText(QString::fromStdString(e.Name));
  MAddress->setPlainText(QString::fromStdString(e.Address));
  ENIP->setText(QString::fromStdString(e.Nip));
  EPESEL->setText(QString::fromStdString(e.Pesel));
  EAccount->setText(QString::fromStdString(e.Account));
  EIDNo->setText(QString::fromStdString(e.IdNo));
  EIDIssuer->setText(QString::fromStdString(e.IdIssuer));
  // The entry holds a fraction and the field shows a percentage: 0.05 appears as "5".
  EDiscount->setText(e.Discount ? QString::fromStdString(PercentToStr(*e.Discount)) : QString());
  IDDateFrame->SetDate(e.IdDate);
  CBSupplierIsPerson->setChecked(e.SupplierIsPerson);
}

// When there are no entries to load the controls keep their contents, but the layout is still
// refreshed, as the customer's category may have changed.
void TCustomerFrame::LoadControls() {
  if (const auto entries = LoadEntries()) ShowEntries(*entries);
  UpdateLayout();
}

// Stores without checking; call Validate first where wrong entries must be refused.
void TCustomerFrame::StoreControls() { StoreEntries(Entries()); }

bool TCustomerFrame::Validate() {
  return PassedOrFocused(CheckEntries(Entries(), *Prompter), this, [this] { RequestActivation(); });
}

// A missing customer, a cancelled pick or a refused takeover ends here with the controls untouched
// and nobody told.
void TCustomerFrame::PickCustomer(uint32_t propertyId) {
  if (!FCustomer) return;
  const std::optional<uint32_t> id = PickOneCustomer(propertyId, this);
  if (!id || !TakePickedCustomer(*id)) return;
  LoadControls();
  // Called after the reload, so the handler already finds the picked customer in the controls.
  if (OnCustomerPicked) OnCustomerPicked(this);
}

// Passes the tick to the rules at once, not at StoreControls, because the layout depends on the
// category it changes.
void TCustomerFrame::CBSupplierIsPersonClick() {
  SetSupplierIsPerson(CBSupplierIsPerson->isChecked());
  UpdateLayout();
}

// The dialog works on the same customer object as this frame, so its OK changes the payer and
// receiver without a StoreControls here.
void TCustomerFrame::BActualRecipientsClick() {
  auto* dialog = CatalogWindowAs<TActualRecipientsWnd>("TActualRecipientsWnd");
  if (!dialog || !FCustomer) return;
  dialog->FCustomer = FCustomer;
  dialog->LoadControls();
  // Must stay a named local: it has to last through ShowModal below.
  TPopupParent popup(dialog, this);
  // The customer is written only on OK; any other result drops what was typed.
  if (dialog->ShowModal() == mrOk) dialog->StoreControls();
}
