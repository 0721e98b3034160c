// The seller frame and dialog.
#include "features/documents/windows/seller_wnd.h"

#include "core/base/settings.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "features/documents/windows/actual_issuers_wnd.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/lists/filters/combo_text_start.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;

namespace {

// Edits one seller as a single TSellerValues: SetValues puts a record into the controls, Values
// reads it back, and the load and store methods go through this pair, leaving the rules for
// parties and settings to free functions. The flag allowing actual issuers and the issuers
// themselves have no field to hold them, so the frame keeps them as members and carries them
// through each round trip. ArrangeControls has to follow a change of either flag. The dialog sets
// the allowing flag before it loads, asks about the tax id when closed with OK, and writes to the
// party only when one of its store methods is called.
QToolButton* MakeAccountButton(QWidget* parent, const char* name, const QString& glyph) {
  auto* button = MakeControl<QToolButton>(parent, name);
  button->setText(glyph);
  ApplyDesignHint(button);
  return button;
}

// The seller's rows, the accounts with their buttons, the issuer, and the RR data under its heading.
void LayOutSellerFrame(TSellerFrame& w) {
  // Three columns: the labels, the fields, which take the spare width, and a narrow one for the
  // actual issuers' button. Fields without a button beside them span the last two.
  auto* grid = new QGridLayout(&w);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  const auto addRow = [&](const char* label, QWidget* field) {
    // The address field is several lines high, so its label is held at the top; the other labels
    // keep the default alignment.
    grid->addWidget(MakeControl<QLabel>(&w, label), row, 0, field == w.MAddress ? Qt::AlignTop : Qt::Alignment());
    // The row advances here, after the label has used it, so label and field share one row.
    grid->addWidget(field, row++, 1, 1, 2);
  };
  addRow("LName", w.EName);
  addRow("LAddress", w.MAddress);
  addRow("LNIP", w.ENIP);
  addRow("LPhone", w.EPhone);
  addRow("LFax", w.EFax);
  addRow("LEmail", w.EEmail);
  addRow("LWWW", w.EWebsite);
  auto* accounts = new QHBoxLayout;
  accounts->addWidget(w.CBAccounts, 1);
  for (QToolButton* b : {w.SBAdd, w.SBEdit, w.SBDelete}) accounts->addWidget(b);
  grid->addWidget(MakeControl<QLabel>(&w, "LAccounts"), row, 0);
  grid->addLayout(accounts, row++, 1, 1, 2);
  grid->addWidget(w.LActualIssuers, row, 0, 1, 2);
  grid->addWidget(w.BActualIssuers, row++, 2);
  auto* heading = new QHBoxLayout;
  heading->addWidget(w.SBHideRR);
  heading->addWidget(w.LRR, 1);
  grid->addLayout(heading, row++, 0, 1, 3);
  auto* rr = new QGridLayout(w.RRBlock);
  rr->setContentsMargins(0, 0, 0, 0);
  rr->addWidget(MakeControl<QLabel>(w.RRBlock, "LIDNo"), 0, 0);
  rr->addWidget(w.EIDNo, 0, 1);
  rr->addWidget(MakeControl<QLabel>(w.RRBlock, "LIDIssuer"), 1, 0);
  rr->addWidget(w.EIDIssuer, 1, 1);
  // The rows added here continue below the two placed by hand, rows 0 and 1.
  AddLabelledRows(rr, {{MakeControl<QLabel>(w.RRBlock, "LIDDate"), w.IDDateFrame}}, /*firstRow=*/2);
  grid->addWidget(w.RRBlock, row++, 0, 1, 3);
  grid->setColumnStretch(1, 1);
}

} // namespace

// The controls are made before LayOutSellerFrame, which uses the pointers as they stand, and
// ArrangeControls comes last to show the starting flags: the block hidden, the actual issuers not
// allowed.
TSellerFrame::TSellerFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SellerFrame"));
  // The frame itself has to accept the focus for focusInEvent to run and pass it on to the name.
  setFocusPolicy(Qt::TabFocus);
  EName = MakeControl<QLineEdit>(this, "EName");
  MAddress = MakeControl<QPlainTextEdit>(this, "MAddress");
  MAddress->setFixedHeight(54);
  ENIP = MakeControl<QLineEdit>(this, "ENIP");
  EPhone = MakeControl<QLineEdit>(this, "EPhone");
  EFax = MakeControl<QLineEdit>(this, "EFax");
  EEmail = MakeControl<QLineEdit>(this, "EEmail");
  EWebsite = MakeControl<QLineEdit>(this, "EWebsite");
  CBAccounts = MakeEditableComboBox(this, "CBAccounts");
  // Without this policy Enter in the box would add the typed text to the list; accounts enter it
  // only through the buttons and SetValues.
  CBAccounts->setInsertPolicy(QComboBox::NoInsert);
  // An account number wider than the box shows its first digits.
  KeepTextStartShown(*CBAccounts);
  SBAdd = MakeAccountButton(this, "SBAdd", QStringLiteral("+"));
  SBEdit = MakeAccountButton(this, "SBEdit", QStringLiteral("…"));
  SBDelete = MakeAccountButton(this, "SBDelete", QStringLiteral("−"));
  SBHideRR = MakeControl<QToolButton>(this, "SBHideRR");
  LRR = MakeControl<QLabel>(this, "LRR");
  // The identity labels and fields are children of one widget, so hiding that widget hides them
  // together.
  RRBlock = new QWidget(this);
  RRBlock->setObjectName(QStringLiteral("RRBlock"));
  EIDNo = MakeControl<QLineEdit>(RRBlock, "EIDNo");
  EIDIssuer = MakeControl<QLineEdit>(RRBlock, "EIDIssuer");
  IDDateFrame = MakeDateFrame(RRBlock, "IDDateFrame");
  // An issuer may have no identity document: its date may be emptied.
  IDDateFrame->SetClearButtonVisible(true);
  LActualIssuers = MakeControl<QLabel>(this, "LActualIssuers");
  LActualIssuers->setWordWrap(true);
  BActualIssuers = MakeControl<QPushButton>(this, "BActualIssuers");

  LayOutSellerFrame(*this);
  OnClick(SBHideRR, TCommandKind::Acts, [this] { ToggleRRData(); });
  OnClick(SBAdd, TCommandKind::Acts, [this] { SBAddClick(); });
  OnClick(SBEdit, TCommandKind::Acts, [this] { SBEditClick(); });
  OnClick(SBDelete, TCommandKind::Stores, [this] { SBDeleteClick(); });
  OnClick(BActualIssuers, TCommandKind::Acts, [this] { BActualIssuersClick(); });
  ArrangeControls();
}

TSellerFrame::~TSellerFrame() = default;

// The listener is called after ArrangeControls, so that it measures the frame with the block
// already shown or hidden.
void TSellerFrame::ToggleRRData() {
  FRRDataHidden = !FRRDataHidden;
  ArrangeControls();
  if (FOnHeightChanged) FOnHeightChanged(this);
}

void TSellerFrame::StoreAccountsToSettings(TMySettings& settings, bool makeDefault) {
  // The qualified name is needed: inside the class the bare name finds this method, which hides
  // the free function.
  tvx::docshared::StoreAccountsToSettings(Values().Accounts, settings, makeDefault);
}

// The whole record is read and written back with only the accounts replaced, so what was typed in
// the other fields survives.
void TSellerFrame::LoadAccountsFromSettings(const TMySettings& settings) {
  TSellerValues values = Values();
  values.Accounts = AccountsOfSettings(settings);
  SetValues(values);
}

// Shows both flags on the controls without changing them or calling the listener, so it may be run
// at any time and repeatedly.
void TSellerFrame::ArrangeControls() {
  RRBlock->setVisible(!FRRDataHidden);
  // the glyph: an arrow pointing down opens the block, up closes it
  SBHideRR->setArrowType(FRRDataHidden ? Qt::DownArrow : Qt::UpArrow);
  // Where actual issuers are not allowed, the text and the button stay in place, greyed out, and
  // the height of the frame does not change.
  LActualIssuers->setEnabled(FActualIssuersAllowed);
  BActualIssuers->setEnabled(FActualIssuersAllowed);
  // The layout that holds the frame gives it its size again (resizing the frame to its own hint
  // here would leave it at half the width of its place until that layout next runs).
  updateGeometry();
}

// The listener runs even when the state stays the same. The dialog relies on this for its first
// fit, the block being hidden from the start.
void TSellerFrame::SetRRDataHidden(bool hidden) {
  FRRDataHidden = hidden;
  ArrangeControls();
  if (FOnHeightChanged) FOnHeightChanged(this);
}

// Only the permission changes. The issuers held are kept, so allowing them again brings them back.
void TSellerFrame::SetActualIssuersAllowed(bool allowed) {
  FActualIssuersAllowed = allowed;
  ArrangeControls();
}

// SetValues passes through here too, so filling the frame also makes the tax id editable again.
void TSellerFrame::SetNIPText(const std::string& text) {
  ENIP->setReadOnly(false);
  ENIP->setText(Q(text));
}

TSellerValues TSellerFrame::Values() const {
  TSellerValues v;
  v.Name = TextOf(EName);
  v.Address = MAddress->toPlainText().toStdString();
  v.Nip = TextOf(ENIP);
  v.Phone = TextOf(EPhone);
  v.Fax = TextOf(EFax);
  v.Email = TextOf(EEmail);
  v.Website = TextOf(EWebsite);
  // The list and the text shown are read separately, as the box may show a text that is not in the
  // list: with "11" and "22" listed and "33" typed, Items holds the two and Text holds "33".
  for (int i = 0; i < CBAccounts->count(); ++i) v.Accounts.Items.push_back(CBAccounts->itemText(i).toStdString());
  v.Accounts.Text = CBAccounts->currentText().toStdString();
  v.IdNo = TextOf(EIDNo);
  v.IdIssuer = TextOf(EIDIssuer);
  v.IdDate = IDDateFrame->Date();
  // The record keeps the opposite sense of the frame's flag: a hidden block gives false.
  v.IdentityShown = !FRRDataHidden;
  v.ActualIssuersAllowed = FActualIssuersAllowed;
  // The issuers are handed out even while they are not allowed; the flag beside them tells which
  // case it is.
  v.ActualIssuers = FActualIssuers;
  return v;
}

// The flag and the actual issuers are replaced along with the fields, so a caller that means to
// keep them has to put the present ones into the record first, as the load methods do for the
// issuers.
void TSellerFrame::SetValues(const TSellerValues& v) {
  EName->setText(Q(v.Name));
  MAddress->setPlainText(Q(v.Address));
  SetNIPText(v.Nip);
  EPhone->setText(Q(v.Phone));
  EFax->setText(Q(v.Fax));
  EEmail->setText(Q(v.Email));
  EWebsite->setText(Q(v.Website));
  CBAccounts->clear();
  for (const std::string& item : v.Accounts.Items) CBAccounts->addItem(Q(item));
  // A text that is not a listed account gives -1, and choosing -1 empties the box, so the text is
  // set after the index. With "11" and "22" listed and the text "33", the index is -1 and the box
  // still shows "33".
  const int chosen = CBAccounts->findText(Q(v.Accounts.Text), Qt::MatchExactly);
  CBAccounts->setCurrentIndex(chosen);
  CBAccounts->setEditText(Q(v.Accounts.Text));
  // Setting the text leaves the caret at its end, so the start has to be brought back into view.
  if (QLineEdit* edit = CBAccounts->lineEdit()) ShowTextStart(*edit);
  EIDNo->setText(Q(v.IdNo));
  EIDIssuer->setText(Q(v.IdIssuer));
  IDDateFrame->SetDate(v.IdDate);
  FActualIssuersAllowed = v.ActualIssuersAllowed;
  FActualIssuers = v.ActualIssuers;
  // The flag was written directly above, so the controls have to be brought in line with it here.
  ArrangeControls();
}

// Nothing is checked here and the answer is true in every case; the question about the tax id
// belongs to ConfirmNip, before the storing.
bool TSellerFrame::StoreToParty(TCustomer& party, TBasicDocument* document, bool makeDefault) {
  StoreSellerToParty(Values(), party, document, makeDefault, Settings());
  return true;
}

void TSellerFrame::LoadFromParty(const TCustomer& party, const TBasicDocument* document) {
  // The flag and the block's state go in as they stand, so SetActualIssuersAllowed has to be
  // called before loading, not after.
  TSellerValues values = SellerValuesOfParty(party, document, Settings(), FActualIssuersAllowed, !FRRDataHidden);
  // Without this, SetValues would replace the issuers the frame holds although the party is not
  // allowed any.
  if (!FActualIssuersAllowed) values.ActualIssuers = FActualIssuers;
  SetValues(values);
}

// False means only that there were no settings to write to.
bool TSellerFrame::SaveToSettings(TMySettings* settings, bool makeDefault) {
  if (!settings) return false;
  SaveSellerToSettings(Values(), *settings, makeDefault);
  return true;
}

// Without settings the frame keeps its contents; otherwise the issuers are treated as in
// LoadFromParty.
void TSellerFrame::LoadFromSettings(const TMySettings* settings) {
  if (!settings) return;
  TSellerValues values = SellerValuesOfSettings(*settings, FActualIssuersAllowed, !FRRDataHidden);
  if (!FActualIssuersAllowed) values.ActualIssuers = FActualIssuers;
  SetValues(values);
}

// Made through the kit's door at its first use, so that it speaks the GUI language.
TAccountWnd& TSellerFrame::AccountWnd() { return tvx::kit::DoorWindowAs<TAccountWnd>("TAccountWnd"); }

void TSellerFrame::SBAddClick() {
  TAccountWnd& dialog = AccountWnd();
  TPopupParent popup(&dialog, this);
  // The same dialog serves every use, so the account left from the last one is cleared before it
  // is shown.
  dialog.SetAccount({});
  if (dialog.ShowModal() != mrOk) return;
  CBAccounts->addItem(Q(dialog.GetAccount()));
  // The account was appended, so its index is the count less one; choosing it also shows it in the
  // box.
  CBAccounts->setCurrentIndex(CBAccounts->count() - 1);
}

void TSellerFrame::SBEditClick() {
  // The account the box shows, chosen or typed: a typed one edited becomes an account.
  const QString shown = CBAccounts->currentText().trimmed();
  if (shown.isEmpty()) return;
  TAccountWnd& dialog = AccountWnd();
  TPopupParent popup(&dialog, this);
  dialog.SetAccount(shown.toStdString());
  if (dialog.ShowModal() != mrOk) return;
  const QString edited = Q(dialog.GetAccount());
  // The search is for the text before the edit, which is what the list still holds. With "11" and
  // "22" listed, "22" edited to "23" changes item 1, while a typed "33" edited to "34" is not
  // found and is added as item 2.
  int chosen = CBAccounts->findText(shown, Qt::MatchExactly);
  if (chosen < 0) {
    CBAccounts->addItem(edited);
    chosen = CBAccounts->count() - 1;
  } else {
    CBAccounts->setItemText(chosen, edited);
  }
  CBAccounts->setCurrentIndex(chosen);
  CBAccounts->setEditText(edited);
}

void TSellerFrame::SBDeleteClick() {
  // A text typed and not yet an account goes alone; the listed account shown goes from the list.
  const QString shown = CBAccounts->currentText().trimmed();
  if (shown.isEmpty()) return;
  const int chosen = CBAccounts->findText(shown, Qt::MatchExactly);
  if (chosen >= 0) CBAccounts->removeItem(chosen);
  // Removing the current item makes the box move to a neighbour: deleting "11" from "11" and "22"
  // would leave "22" shown. With the choice and the text cleared, pressing the button again finds
  // nothing to delete.
  CBAccounts->setCurrentIndex(-1);
  CBAccounts->setEditText({});
}

void TSellerFrame::BActualIssuersClick() {
  if (!FActualIssuersAllowed) return;
  auto* dialog = CatalogWindowAs<TActualIssuersWnd>("TActualIssuersWnd");
  if (!dialog) return;
  // The dialog is filled at each opening, so edits cancelled the last time do not come back.
  dialog->ActualIssuersFrame->SetValues(FActualIssuers);
  TPopupParent popup(dialog, this);
  // Cancel leaves the issuers as they were. OK changes only the frame's own; they reach the party
  // or the settings when the frame is stored.
  if (dialog->ShowModal() == mrOk) FActualIssuers = dialog->ActualIssuersFrame->Values();
}

// The frame has nothing to type into, so the focus it receives goes on to its first field.
void TSellerFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // With the reason it came by: entered by Tab, the name is selected, and what is typed replaces it.
  if (isEnabled()) EName->setFocus(event->reason());
}

bool TSellerFrame::ConfirmNip(tvx::IPrompter& prompter) {
  if (tvx::docshared::ConfirmSellerNip(Values(), prompter)) return true;
  ENIP->setFocus(Qt::OtherFocusReason);
  return false;
}

TSellerWnd::TSellerWnd(QWidget* owner) : TBaseForm(owner), Prompter(&tvx::kit::DefaultPrompter()) {
  SetFormDesign(this, "SellerWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  SellerFrame = new TSellerFrame(this);
  Panel = new QWidget(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  BOK = MakeButton(this, Panel, "BOK", mrOk);
  BCancel = MakeButton(this, Panel, "BCancel", mrCancel);
  CBMakeDefault = MakeControl<QCheckBox>(Panel, "CBMakeDefault");
  auto* panel = ButtonRow({CBMakeDefault}, {BOK, BCancel});
  panel->setContentsMargins(0, 0, 0, 0);
  Panel->setLayout(panel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  // The window is held at the size its layout asks for: the user cannot resize it, and it grows
  // and shrinks with the identity block.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(SellerFrame);
  layout->addWidget(Panel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  // the panel follows the frame: the layout places it under the frame and fits the window
  SellerFrame->FOnHeightChanged = [this](TSellerFrame*) { adjustSize(); };
  // This comes after the layout and the listener are in place, so that the call also fits the
  // window.
  SellerFrame->SetRRDataHidden(true);
}

void TSellerWnd::LoadParty(const TCustomer& party, const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  // A document without data allows no actual issuers, and its kind is then not looked up. The flag
  // is set first because LoadFromParty reads it.
  SellerFrame->SetActualIssuersAllowed(data &&
                                       DocumentKindUsesActualIssuers(DocumentKindOf(data->DocumentType.Value())));
  SellerFrame->LoadFromParty(party, &document);
  CBMakeDefault->setChecked(OfferMakeDefault(party));
}

// Here the check box decides whether the seller becomes the default; StoreParty takes that
// decision from its caller.
void TSellerWnd::StorePartyWithDefault(TCustomer& party, TBasicDocument& document) {
  SellerFrame->StoreToParty(party, &document, CBMakeDefault->isChecked());
}

void TSellerWnd::StoreParty(TCustomer& party, TBasicDocument& document, bool makeDefault) {
  SellerFrame->StoreToParty(party, &document, makeDefault);
}

// The result is tested first, so closing by Cancel asks nothing.
bool TSellerWnd::CloseQuery() { return ModalResult() != mrOk || SellerFrame->ConfirmNip(*Prompter); }
