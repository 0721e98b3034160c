// The payer and receiver frame and its dialog.
#include "features/customers/windows/actual_recipients_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using tvx::customers::TActualRecipientsEntries;
using tvx::customers::TRecipientEntry;

namespace {

// The controls of one group.
struct TGroupControls {
  // The members are references to the frame's own pointers, so MakeGroup can fill GBPayer and the
  // rest through a const TGroupControls.
  QGroupBox*& Group;
  QLabel*& LName;
  QLabel*& LAddress;
  QLabel*& LNip;
  QLineEdit*& EName;
  QPlainTextEdit*& MAddress;
  QLineEdit*& ENip;
  QCheckBox*& CBUse;
};

// The object names of the same eight controls, in the order of TGroupControls. Both structs are
// filled by position, and swapping two entries of the same type still compiles, so keep the two
// lists in step.
struct TGroupDesign {
  const char* Group;
  const char* LName;
  const char* LAddress;
  const char* LNip;
  const char* EName;
  const char* MAddress;
  const char* ENip;
  const char* CBUse;
};

// Builds one group for the payer or the receiver. The group box must come first, as the other
// controls are created as its children and the grid is installed on it.
QGroupBox* MakeGroup(QWidget* parent, const TGroupDesign& d, const TGroupControls& c) {
  c.Group = MakeControl<QGroupBox>(parent, d.Group);
  c.LName = MakeControl<QLabel>(c.Group, d.LName);
  c.LAddress = MakeControl<QLabel>(c.Group, d.LAddress);
  c.LNip = MakeControl<QLabel>(c.Group, d.LNip);
  c.EName = MakeControl<QLineEdit>(c.Group, d.EName);
  c.MAddress = MakeControl<QPlainTextEdit>(c.Group, d.MAddress);
  c.MAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the address for the next control instead of typing a tab character into it.
  c.MAddress->setTabChangesFocus(true);
  c.MAddress->setMinimumHeight(48);
  c.ENip = MakeControl<QLineEdit>(c.Group, d.ENip);
  c.CBUse = MakeControl<QCheckBox>(c.Group, d.CBUse);
  auto* grid = new QGridLayout(c.Group);
  grid->addWidget(c.LName, 0, 0);
  grid->addWidget(c.EName, 0, 1);
  // Keeps the label beside the first line of the address rather than at its middle.
  grid->addWidget(c.LAddress, 1, 0, Qt::AlignTop);
  grid->addWidget(c.MAddress, 1, 1);
  grid->addWidget(c.LNip, 2, 0);
  grid->addWidget(c.ENip, 2, 1);
  grid->addWidget(c.CBUse, 3, 1);
  grid->setColumnStretch(1, 1);
  return c.Group;
}

// Takes the texts exactly as typed, without trimming; the values go in by position: name, address,
// NIP, use.
TRecipientEntry EntryIn(const QLineEdit* name, const QPlainTextEdit* address, const QLineEdit* nip,
                        const QCheckBox* use) {
  return {name->text().toStdString(), address->toPlainText().toStdString(), nip->text().toStdString(),
          use->isChecked()};
}

void ShowEntry(const TRecipientEntry& e, QLineEdit* name, QPlainTextEdit* address, QLineEdit* nip, QCheckBox* use) {
  name->setText(QString::fromStdString(e.Name));
  address->setPlainText(QString::fromStdString(e.Address));
  nip->setText(QString::fromStdString(e.Nip));
  use->setChecked(e.Use);
}

} // namespace

// Shared by this frame and TCustomerFrame; both pass themselves as the container and their
// RequestActivation as the callback.
bool PassedOrFocused(const tvx::customers::TCheckResult& check, QWidget* container,
                     const std::function<void()>& requestActivation) {
  if (check.Passed()) return true;
  // Activation comes before the focus, because a control on a page that is not showing cannot take
  // it visibly.
  requestActivation();
  // The search is recursive, so it also finds the edits that sit inside the group boxes.
  auto* control = container->findChild<QWidget*>(QString::fromStdString(check.FocusControl));
  // An unknown or disabled control gets no focus, but the check still counts as failed.
  if (control && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
  return false;
}

TActualRecipientsFrame::TActualRecipientsFrame(QWidget* parent) : QFrame(parent), Prompter(&DefaultPrompter()) {
  setObjectName(QStringLiteral("ActualRecipientsFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The names given here are the ones a failed check uses to find its control, so renaming one
  // also affects PassedOrFocused.
  layout->addWidget(MakeGroup(
      this,
      {"GBPayer", "LPayerName", "LPayerAddress", "LPayerNIP", "EPayerName", "MPayerAddress", "EPayerNIP", "CBUsePayer"},
      {GBPayer, LPayerName, LPayerAddress, LPayerNIP, EPayerName, MPayerAddress, EPayerNIP, CBUsePayer}));
  layout->addWidget(MakeGroup(this,
                              {"GBReceiver", "LReceiverName", "LReceiverAddress", "LReceiverNIP", "EReceiverName",
                               "MReceiverAddress", "EReceiverNIP", "CBUseReceiver"},
                              {GBReceiver, LReceiverName, LReceiverAddress, LReceiverNIP, EReceiverName,
                               MReceiverAddress, EReceiverNIP, CBUseReceiver}));
}

// Without a handler nothing happens, and the focus is then set wherever the frame stands.
void TActualRecipientsFrame::RequestActivation() {
  if (OnActivateRequest) OnActivateRequest(this);
}

TActualRecipientsEntries TActualRecipientsFrame::Entries() const {
  return {EntryIn(EPayerName, MPayerAddress, EPayerNIP, CBUsePayer),
          EntryIn(EReceiverName, MReceiverAddress, EReceiverNIP, CBUseReceiver)};
}

void TActualRecipientsFrame::ShowEntries(const TActualRecipientsEntries& entries) {
  ShowEntry(entries.Payer, EPayerName, MPayerAddress, EPayerNIP, CBUsePayer);
  ShowEntry(entries.Receiver, EReceiverName, MReceiverAddress, EReceiverNIP, CBUseReceiver);
}

// Stores without checking; the dialog reaches this only after Validate has passed and closed it
// with mrOk.
void TActualRecipientsFrame::StoreControls() { StoreEntries(Entries()); }

void TActualRecipientsFrame::LoadControls() { ShowEntries(LoadEntries()); }

// Reads the controls afresh, so it judges what is typed now and not what was last loaded or
// stored.
bool TActualRecipientsFrame::Validate() {
  return PassedOrFocused(CheckEntries(Entries(), *Prompter), this, [this] { RequestActivation(); });
}

TActualRecipientsWnd::TActualRecipientsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ActualRecipientsWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  ActualRecipientsFrame = new TActualRecipientsFrame(this);
  // BOK has no modal result of its own: BOKClick sets mrOk, and only when the entries pass.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(ActualRecipientsFrame, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(420, 400);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// Not called on OK; the opener calls it once ShowModal has returned mrOk.
void TActualRecipientsWnd::StoreControls() { ActualRecipientsFrame->StoreControls(); }

// The customer is handed over before loading, since the frame works on its own FCustomer. Set the
// window's FCustomer first, and call this again after changing it.
void TActualRecipientsWnd::LoadControls() {
  ActualRecipientsFrame->FCustomer = FCustomer;
  ActualRecipientsFrame->LoadControls();
}

// After a failed check no result is set, so the dialog stays open with the entries as typed.
void TActualRecipientsWnd::BOKClick() {
  if (ActualRecipientsFrame->Validate()) SetModalResult(mrOk);
}
