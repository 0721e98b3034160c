// The transfer form window: its table, the sides' choices, the direction change, the customer
// picking with the account, the checks with the account's write-back, and the printout; the
// three settings choice frames.
#include "features/payments/windows/remittance_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/payment_documents.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "features/currencies/windows/currency_frames.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::paymentdocs;

namespace {

// The window's table: the form (parties, accounts, amount, currency, payment mode, title) at the
// left, the settings (link, printing, direction, purpose) at the right. The party boxes, the
// payment mode and the direction and purpose buttons are loaded and stored by the window in the
// order of its own steps.
const std::vector<TFormGroup>& RemittanceForm() {
  using W = TRemittanceWnd;
  // Built at the first call and shared by later windows. Panel1 and Panel2 are rows of the table
  // although they start empty: the constructor puts the radio buttons into them once the table is
  // built.
  static const std::vector<TFormGroup> groups{
      NamedGroup(
          Into<&W::GBForm>, "GBForm", TGroupPlace::Top, 3,
          {{Into<&W::CBRecipient>, "CBRecipient", Into<&W::LRecipient>, "LRecipient"},
           {Into<&W::SBRecipient>, "SBRecipient", nullptr, nullptr, 0, nullptr, {}, TRowPlace::Own},
           {Into<&W::CBRecipientsAccount>, "CBRecipientsAccount", Into<&W::LRecipientsAccount>, "LRecipientsAccount"},
           {Into<&W::CBRemitter>, "CBRemitter", Into<&W::LRemitter>, "LRemitter"},
           {Into<&W::SBRemitter>, "SBRemitter", nullptr, nullptr, 0, nullptr, {}, TRowPlace::Own},
           {Into<&W::CBRemittersAccount>, "CBRemittersAccount", Into<&W::LRemittersAccount>, "LRemittersAccount"},
           W::AmountRow<W>(),
           W::AmountFromParentRow<W>(),
           W::CurrencyRow<W>(),
           {Into<&W::CBPaymentMode>, "CBPaymentMode", Into<&W::LPaymentMode>, "LPaymentMode"},
           W::AgreementRow<W>()}),
      NamedGroup(Into<&W::GBSettings>, "GBSettings", TGroupPlace::Top, 1,
                 {W::AttachedToRow<W>(),
                  W::PrintWithParentRow<W>(),
                  {Into<&W::CBPrintOnForm>, "CBPrintOnForm", nullptr, "CBPrintOnForm"},
                  {Into<&W::Panel1>, "Panel1", Into<&W::LTransactionType>, "LTransactionType"},
                  {Into<&W::Panel2>, "Panel2", Into<&W::LFormPurpose>, "LFormPurpose"}}),
  };
  return groups;
}

// Two radio buttons side by side on a panel of their own.
void LayOutPanel(QWidget* panel, QRadioButton* first, QRadioButton* second) {
  // Radio buttons with the same parent exclude each other, so a panel for each pair keeps the
  // direction and the purpose two independent choices.
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(first);
  layout->addWidget(second);
}

// Empty pieces are skipped, so "a;;b;" gives two items. FillPaymentModeItems relies on this when
// it counts the modes: "a;" counts as one and gets the design texts instead.
std::vector<std::string> ItemsOf(const std::string& list) {
  std::vector<std::string> items;
  for (const QString& item : QString::fromStdString(list).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    items.push_back(item.toStdString());
  return items;
}

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

} // namespace

// --- TPartyComboBox

TPartyComboBox::TPartyComboBox(QWidget* parent) : QComboBox(parent) {
  // What is typed is the party taken: a name or an account that begins like an entry of the list
  // is not completed into the entry (the list stays a choice of its own).
  MakeComboBoxEditable(this);
  // By default Enter would add the typed text to the list, which should hold only what SetChoices
  // gave it.
  setInsertPolicy(QComboBox::NoInsert);
  // The width follows the minimum contents length and not the longest entry, so a long name and
  // address in the list can't stretch the form. The window raises the 20 to 44 for the two party
  // boxes.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(20);
}

void TPartyComboBox::SetSimple(bool simple) {
  // UpdateInterface calls this on each refresh, so an unchanged state returns before the style
  // sheet is set again.
  if (simple == FSimple) return;
  FSimple = simple;
  setProperty("simple", simple);
  // A simple box draws no arrow: it looks and works as an edit.
  // (The box itself is styled too, or the platform's style draws its arrow anyway.)
  setStyleSheet(simple ? QStringLiteral("QComboBox { border: 1px solid palette(mid); border-radius: 2px; "
                                        "padding: 1px 3px; background: palette(base); } "
                                        "QComboBox:disabled { background: palette(window); } "
                                        "QComboBox::drop-down { width: 0px; border: none; } "
                                        "QComboBox::down-arrow { image: none; width: 0px; height: 0px; }")
                       : QString());
}

void TPartyComboBox::SetChoices(const std::vector<std::string>& items) {
  // Taken before clear(), which empties the edit of an editable box too.
  const QString text = currentText();
  const QSignalBlocker block(this);
  clear();
  for (const std::string& item : items) addItem(QString::fromStdString(item));
  // The first item added to an empty box becomes the current one and its text lands in the edit.
  // Dropping the selection and then putting the kept text back undoes that, and the order matters.
  setCurrentIndex(-1);
  setEditText(text);
}

// No entry is selected even when the text equals one, so the box holds plain text. Signals are
// blocked, so whoever listens to the box doesn't take a fill by the program for typing.
void TPartyComboBox::SetText(const std::string& text) {
  const QSignalBlocker block(this);
  setCurrentIndex(-1);
  setEditText(QString::fromStdString(text));
  // A long name shows its beginning.
  if (lineEdit()) lineEdit()->setCursorPosition(0);
}

std::string TPartyComboBox::Text() const { return currentText().trimmed().toStdString(); }

// Qt opens the list through this method for the mouse and the keyboard alike, so a simple box
// stays closed for both.
void TPartyComboBox::showPopup() {
  if (!FSimple) QComboBox::showPopup();
}

// --- TRemittanceWnd

TRemittanceWnd::TRemittanceWnd(QWidget* owner) : TBasePaymentDocWnd(owner) {
  SetFormDesign(this, "RemittanceWnd");
  ObjectType = otRemittanceForm;
  // Creates the controls that the members point to. They are null before it, so everything below
  // that uses a box, a button or a panel has to come after.
  BuildTable(RemittanceForm());
  PlaceBesideEdits("GBForm", {{SBRecipient, 0}, {SBRemitter, 2}, {CBAmountFromParent, 4}}, "GBSettings");
  ShowPickAndLinkTexts({SBRecipient, SBRemitter});
  RBOutgoing = MakeControl<QRadioButton>(Panel1, "RBOutgoing");
  RBIncoming = MakeControl<QRadioButton>(Panel1, "RBIncoming");
  LayOutPanel(Panel1, RBOutgoing, RBIncoming);
  RBPostal = MakeControl<QRadioButton>(Panel2, "RBPostal");
  RBForCustomer = MakeControl<QRadioButton>(Panel2, "RBForCustomer");
  LayOutPanel(Panel2, RBForCustomer, RBPostal);
  // One button of each pair is checked from the start. The buttons exclude each other, so a user
  // can switch between them but can't leave a pair without a choice.
  RBIncoming->setChecked(true);
  RBForCustomer->setChecked(true);
  // The design texts serve until OnShellLoaded puts the language's texts in their place.
  FillPaymentModeItems(DesignText(this, "CBPaymentMode").toStdString());
  for (TPartyComboBox* party : {CBRecipient, CBRemitter}) party->setMinimumContentsLength(44);

  BindBaseControls(*this);
  // clicked isn't emitted by setChecked, so loading a document or resetting the purpose in code
  // doesn't run the exchange of the parties. Both buttons share one handler, which reads from
  // RBIncoming which way the choice went.
  for (QRadioButton* direction : {RBOutgoing, RBIncoming})
    connect(direction, &QRadioButton::clicked, this, [this] { RunShowingError([this] { RBIncomingClick(); }); });
  for (QRadioButton* purpose : {RBPostal, RBForCustomer})
    connect(purpose, &QRadioButton::clicked, this, [this] {
      if (!FLoading) UpdateInterface();
    });
  OnChange(CBPaymentMode, [this] { UpdateInterface(); });
  OnClick(SBRecipient, TCommandKind::Acts, [this] { RunShowingError([this] { SBRecipientClick(); }); });
  OnClick(SBRemitter, TCommandKind::Acts, [this] { RunShowingError([this] { SBRemitterClick(); }); });
  SetClientSize(900, 300);
}

TRemittanceWnd::~TRemittanceWnd() = default;

TPaymentDocument* TRemittanceWnd::GetDocument() const { return FDocument; }

// Replaces the texts but keeps the chosen position, since it is the position that stands for the
// mode in LoadControls and CheckDocument. Signals are blocked, so a change of language doesn't
// look like a change of mode.
void TRemittanceWnd::FillPaymentModeItems(const std::string& list) {
  const int current = CBPaymentMode->currentIndex();
  const QSignalBlocker block(CBPaymentMode);
  CBPaymentMode->clear();
  std::vector<std::string> items = ItemsOf(list);
  // A language whose list lacks the two modes shows the design texts.
  if (items.size() < 2) items = ItemsOf(tvx::DesignText(kRemittanceSection, "CBPaymentMode"));
  for (const std::string& item : items) CBPaymentMode->addItem(QString::fromStdString(item));
  // Also needed when nothing was chosen: the first item added was selected by itself, and -1 takes
  // that back.
  CBPaymentMode->setCurrentIndex(current);
}

void TRemittanceWnd::OnShellLoaded() {
  TBasePaymentDocWnd::OnShellLoaded();
  FillPaymentModeItems(GTL_LngStr(kRemittanceSection, "CBPaymentMode"));
  ShowPickAndLinkTexts({SBRecipient, SBRemitter});
}

void TRemittanceWnd::ReleaseObject() {
  TBasePaymentDocWnd::ReleaseObject();
  // GetDocument and the guards on FDocument must not see the object after the base has released
  // it.
  FDocument = nullptr;
}

// FDocument stays null until the new document is loaded, so LoadControls and UpdateInterface
// return early and can't touch the previous one. LoadControls must precede UpdateInterface, which
// works out the enabling from the buttons and the mode item that it sets.
void TRemittanceWnd::SetEditMode(int8_t mode) {
  FDocument = nullptr;
  TBasePaymentDocWnd::SetEditMode(mode);
  FDocument = LoadEditedDocument<TRemittanceForm>(mode);
  LoadControls(/*first=*/true);
  UpdateInterface();
  TakeAmountFromParent();
  KeepStoredCopy();
}

void TRemittanceWnd::LoadControls(bool first) {
  if (!FDocument) return;
  // Clears the flag on each way out, an exception included. While it is set, RBIncomingClick
  // returns at once and the purpose buttons don't refresh the window.
  struct TLoading {
    bool& Flag;
    explicit TLoading(bool& flag) : Flag(flag) { Flag = true; }
    ~TLoading() { Flag = false; }
  } loading(FLoading);
  TBasePaymentDocWnd::LoadControls(first);
  FTransactionType = FDocument->TransactionType();
  // The lists come first and the texts after: SetChoices keeps whatever the boxes held, which may
  // be the previous document's, and ShowParties then overwrites it. The braces follow the order of
  // TRemittanceParties, payer before payee; all four are texts, so a swap would still compile.
  FillChoices(FTransactionType);
  ShowParties(
      {FDocument->Remitter(), FDocument->RemittersAccount(), FDocument->Recipient(), FDocument->RecipientsAccount()});
  // A stored mode that is neither of the two leaves the box as it stands. The buttons below do
  // fall back: anything but outgoing shows as incoming, and anything but the post office as for
  // the customer.
  const uint32_t paymentMode = FDocument->PaymentMode();
  if (paymentMode == rpmCashDeposit) CBPaymentMode->setCurrentIndex(pmiCashDeposit);
  if (paymentMode == rpmBankTransfer) CBPaymentMode->setCurrentIndex(pmiTransfer);
  (FTransactionType == rttOutgoing ? RBOutgoing : RBIncoming)->setChecked(true);
  (FDocument->Purpose() == rfpPostOffice ? RBPostal : RBForCustomer)->setChecked(true);
  // Later loads leave the tick as the user set it; FormShow takes it from the settings again when
  // the window is shown.
  if (first) CBPrintOnForm->setChecked(Settings().RemittancePrintOnForm());
}

void TRemittanceWnd::FillChoices(uint32_t transactionType) {
  const TRemittanceChoices choices = RemittanceChoices(transactionType);
  CBRecipient->SetChoices(choices.Recipients);
  CBRecipientsAccount->SetChoices(choices.RecipientsAccounts);
  CBRemitter->SetChoices(choices.Remitters);
  CBRemittersAccount->SetChoices(choices.RemittersAccounts);
}

// The texts come trimmed from the boxes. This is what is typed now, which reaches the document
// only in CheckDocument.
TRemittanceParties TRemittanceWnd::Parties() const {
  return {CBRemitter->Text(), CBRemittersAccount->Text(), CBRecipient->Text(), CBRecipientsAccount->Text()};
}

void TRemittanceWnd::ShowParties(const TRemittanceParties& parties) {
  CBRemitter->SetText(parties.Remitter);
  CBRemittersAccount->SetText(parties.RemittersAccount);
  CBRecipient->SetText(parties.Recipient);
  CBRecipientsAccount->SetText(parties.RecipientsAccount);
}

// Collects what is chosen into a plain state, lets RemittanceEnabling decide and only applies the
// answer, so a change of the rules belongs there and not among these assignments. The base's
// refresh runs even without a document.
void TRemittanceWnd::UpdateInterface() {
  TBasePaymentDocWnd::UpdateInterface();
  if (!FDocument) return;
  TRemittanceState state;
  // A form attached to an invoice leaves less to edit than one standing alone, so the rules need
  // to know of the parent.
  state.Parent = FDocument->ParentInvoice() != nullptr;
  state.TransactionType = FTransactionType;
  state.IncomingChecked = RBIncoming->isChecked();
  state.OutgoingChecked = RBOutgoing->isChecked();
  state.PostalChecked = RBPostal->isChecked();
  state.ForCustomerChecked = RBForCustomer->isChecked();
  state.PaymentModeItem = CBPaymentMode->currentIndex();
  const TRemittanceEnabling e = RemittanceEnabling(state);
  CBRemitter->setEnabled(e.Remitter);
  CBRecipient->setEnabled(e.Recipient);
  SBRemitter->setEnabled(e.RemitterPick);
  SBRecipient->setEnabled(e.RecipientPick);
  CBRemittersAccount->setEnabled(e.RemittersAccount);
  CBRecipientsAccount->setEnabled(e.RecipientsAccount);
  LRemittersAccount->setEnabled(e.RemittersAccountLabel);
  LRemitter->setEnabled(e.RemitterLabel);
  SetEnabled({LTransactionType, RBIncoming, RBOutgoing}, e.Direction);
  SetEnabled({LFormPurpose, RBPostal, RBForCustomer}, e.Purpose);
  SetEnabled({LPaymentMode, CBPaymentMode}, e.PaymentMode);
  CBRemittersAccount->SetSimple(e.SimpleRemittersAccount);
  CBRecipientsAccount->SetSimple(e.SimpleRecipientsAccount);
}

// Runs after Qt has switched the buttons, so they show the new direction and FTransactionType
// still holds the old one until it is assigned here.
void TRemittanceWnd::RBIncomingClick() {
  if (FLoading || !FDocument) return;
  const uint32_t type = RBIncoming->isChecked() ? rttIncoming : rttOutgoing;
  // A click on the button already chosen changes nothing.
  if (type == FTransactionType) return;
  FTransactionType = type;
  // Must come before UpdateInterface, which reads the purpose and, for an outgoing form, disables
  // both of its buttons. A postal choice left standing could not be changed by the user.
  if (type == rttOutgoing) RBForCustomer->setChecked(true);
  UpdateInterface();
  // With payer "A", account "1", and payee "B", account "2", the other direction shows payer "B"
  // with "2" and payee "A" with "1". ShowParties comes after FillChoices because the refilled
  // boxes still hold the texts of the old sides.
  const TRemittanceParties parties = Parties();
  FillChoices(type);
  ShowParties(parties.Exchanged());
}

// Works from the buttons and boxes, not from the document, so it answers for what is typed and not
// yet saved.
std::string TRemittanceWnd::CustomerAccount() const {
  return tvx::paymentdocs::CustomerAccount(RBOutgoing->isChecked() ? rttOutgoing : rttIncoming, RBPostal->isChecked(),
                                           Parties());
}

// Does nothing when no picker is set or the picker returns no id. The boxes are written only after
// LoadObject returns, so a load that throws leaves both as they were. The document isn't touched
// here.
void TRemittanceWnd::PickParty(TPartyComboBox* name, TPartyComboBox* account) {
  if (!PickCustomer) return;
  const std::optional<uint32_t> id = PickCustomer(this);
  if (!id) return;
  TCustomer customer;
  customer.SetId(*id);
  LoadObject(customer);
  name->SetText(customer.NameAndAddress());
  // Written even when the customer has no account; otherwise the account of the party before would
  // stay beside the new name.
  account->SetText(customer.Account.Value());
}

// The direction is tested here as well as in the button's enabling, since the method is public and
// can be called without the button.
void TRemittanceWnd::SBRecipientClick() {
  if (RBOutgoing->isChecked()) PickParty(CBRecipient, CBRecipientsAccount);
}

void TRemittanceWnd::SBRemitterClick() {
  if (RBIncoming->isChecked()) PickParty(CBRemitter, CBRemittersAccount);
}

void TRemittanceWnd::FormShow() {
  TBasePaymentDocWnd::FormShow();
  CBPrintOnForm->setChecked(Settings().RemittancePrintOnForm());
  // The window can be shown again for another document, so accounts remembered from the last one
  // must go first. A form without a parent leaves both empty.
  FParentRemitterAccount.clear();
  FParentRecipientAccount.clear();
  if (FDocument && FDocument->ParentInvoice()) {
    // Remembered from the parent's own parties before anything is typed. SaveObject compares with
    // these to see what changed, and CloseQuery puts them back.
    if (const TCustomer* party = ParentRemitterParty(*FDocument)) FParentRemitterAccount = party->Account.Value();
    if (const TCustomer* party = ParentRecipientParty(*FDocument)) FParentRecipientAccount = party->Account.Value();
  }
  // Waits until the events already queued have run, so they can't take the focus away again. With
  // this as the context, the call is dropped if the window is gone by then.
  QTimer::singleShot(0, this, [this] {
    if (CBRecipient->isEnabled()) CBRecipient->setFocus(Qt::OtherFocusReason);
  });
}

// Moves everything chosen and typed into the document before any check, so a refused check still
// leaves the document changed. It needs a document: FDocument is used without a test.
bool TRemittanceWnd::CheckDocument(bool strict) {
  const int paymentMode = CBPaymentMode->currentIndex();
  // With no item chosen the document keeps the mode it had.
  if (paymentMode == pmiCashDeposit) FDocument->SetPaymentMode(rpmCashDeposit);
  if (paymentMode == pmiTransfer) FDocument->SetPaymentMode(rpmBankTransfer);
  if (RBIncoming->isChecked())
    FDocument->SetTransactionType(rttIncoming);
  else if (RBOutgoing->isChecked())
    FDocument->SetTransactionType(rttOutgoing);
  if (RBForCustomer->isChecked())
    FDocument->SetPurpose(rfpCounterparty);
  else if (RBPostal->isChecked())
    FDocument->SetPurpose(rfpPostOffice);
  const TRemittanceParties parties = Parties();
  FDocument->SetRemitter(parties.Remitter);
  FDocument->SetRemittersAccount(parties.RemittersAccount);
  FDocument->SetRecipient(parties.Recipient);
  FDocument->SetRecipientsAccount(parties.RecipientsAccount);
  // Comes before the checks, so the parent's party may already carry the typed account when a
  // check refuses or the user goes on to cancel. CloseQuery takes it back in that case.
  WriteBackCustomerAccount(*FDocument, parties);
  // In a preview the question about the accounts takes the place of CheckRemittance. The answer is
  // kept, so a strict check made during the same preview passes Confirmed on to CheckRemittance
  // below.
  if (!strict && FPreviewAccounts == TPreviewAccounts::Ask) {
    const bool confirmed = ConfirmPrintedAccounts(FEditor, *FDocument);
    FPreviewAccounts = confirmed ? TPreviewAccounts::Confirmed : TPreviewAccounts::None;
    return confirmed;
  }
  return CheckRemittance(FEditor, *FDocument, strict, FPreviewAccounts == TPreviewAccounts::Confirmed);
}

// The state brackets the base's call, which reaches CheckDocument in between. Confirmed lasts only
// until the preview returns, so a later print asks again.
void TRemittanceWnd::PreviewDocument(bool saveFirst, bool reload) {
  FPreviewAccounts = TPreviewAccounts::Ask;
  TBasePaymentDocWnd::PreviewDocument(saveFirst, reload);
  FPreviewAccounts = TPreviewAccounts::None;
}

bool TRemittanceWnd::SaveObject(bool closing) {
  if (!TBasePaymentDocWnd::SaveObject(closing)) return false;
  // A parent this window loaded itself is never stored by anyone else: the account written back
  // into its party is stored with the form.
  if (!FEditor.LoadedParent() || !FDocument) return true;
  // Pairs each party with the account it had at FormShow, so one loop serves both sides.
  const std::pair<TCustomer*, const std::string*> parties[] = {
      {ParentRemitterParty(*FDocument), &FParentRemitterAccount},
      {ParentRecipientParty(*FDocument), &FParentRecipientAccount}};
  for (const auto& [party, shown] : parties) {
    // Skips a side without a party, one that was never stored and one whose account is unchanged.
    // If "old" was shown and "old" is still there, nothing is written; a different number typed in
    // its place goes on to UpdateObject.
    if (!party || party->Id() == 0 || party->Account.Value() == *shown) continue;
    // Marks the account as the only changed column, as nothing else of the party was edited here.
    TSmartColsRange account;
    account.Include(CUSTOMER_ACCOUNT);
    party->SetChangedColumns(account);
    UpdateObject(*party);
  }
  return true;
}

// The base may refuse to close, and then nothing is put back, since the user goes on editing. The
// restoring concerns the parent's objects in memory; the store is not written here.
bool TRemittanceWnd::CloseQuery() {
  if (!TBasePaymentDocWnd::CloseQuery()) return false;
  // Closed without OK: the accounts the parent's parties had when the window was shown.
  if (ModalResult() != mrOk && FDocument && FDocument->ParentInvoice()) {
    if (TCustomer* party = ParentRemitterParty(*FDocument)) party->Account.SetValue(FParentRemitterAccount);
    if (TCustomer* party = ParentRecipientParty(*FDocument)) party->Account.SetValue(FParentRecipientAccount);
  }
  return true;
}

void TRemittanceWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  // Emptied before the test for a document, so a caller who reuses the vector gets no lines of an
  // earlier printout.
  lines.clear();
  if (!FDocument) return;
  // The tick in the window decides the layout, not the setting it started from. The party texts
  // come from the document, so typing since the last CheckDocument isn't in them.
  tvx::notes::MakeTransferFormMarkup(*FDocument, Settings().InvoiceTemplate(), CBPrintOnForm->isChecked(), lines);
}

void RegisterRemittanceWnd() {
  // The window is made without an owner, so whoever asks the catalog for it has to see to its
  // lifetime. The cast gives the lambda the return type QWidget*.
  RegisterWindowClass("TRemittanceWnd", [] { return static_cast<QWidget*>(new TRemittanceWnd()); });
}
