// The interest note's payments window.
#include "docs/other/vindication/interest_note_payments_wnd.h"

#include "basics/date_time.h"
#include "data/interest_note.h"
#include "data/payments.h"
#include "docs/invoices/payments/payments_frame.h"
#include "docs/other/vindication/interest_note_rules.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

// Shows and changes the payments of one interest note. The opener sets FDocument and calls
// LoadDocument, which builds FPayments, the rules object for that note, and points PaymentsFrame
// at the note's own payment list. The button handlers change payments through the frame or
// FPayments, set FModified and finish in UpdateControls, which takes the enabled states and
// amounts from FPayments->View. FUpdating keeps changes of the check box made by code from running
// its click handler. FormShow clears FModified, and FormClose stores the box state.
TInterestNotePaymentsWnd::TInterestNotePaymentsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InterestNotePaymentsWnd", QStringLiteral("Płatności"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBStorePaymentInformation =
      MakeControl<QCheckBox>(this, "CBStorePaymentInformation",
                             QStringLiteral("Przechowuj informacje o płatnościach dla tej noty odsetkowej"));
  PaymentsFrame = new TPaymentsFrame(this);
  PaymentsFrame->setObjectName(QStringLiteral("PaymentsFrame"));
  const auto button = [this](const char* name, const QString& text) {
    // With mrNone a click runs the handler and leaves the dialog open; BOK below carries mrOk and
    // closes it.
    return MakeButton(this, this, name, text, mrNone);
  };
  BAddPayment = button("BAddPayment", QStringLiteral("Nowa..."));
  BEditPayment = button("BEditPayment", QStringLiteral("Edytuj..."));
  BDeletePayment = button("BDeletePayment", QStringLiteral("Usuń"));
  BFullPayment = button("BFullPayment", QStringLiteral("Pełna płatność"));
  LPaidAmount = MakeControl<QLabel>(this, "LPaidAmount");
  LRemainingAmount = MakeControl<QLabel>(this, "LRemainingAmount");
  BOK = MakeButton(this, this, "BOK", QStringLiteral("OK"), mrOk);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BAddPayment, BEditPayment, BDeletePayment, BFullPayment}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addWidget(PaymentsFrame, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBStorePaymentInformation);
  layout->addLayout(row, 1);
  layout->addWidget(LPaidAmount);
  layout->addWidget(LRemainingAmount);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(580, 340);
  SetDefaultButton(BOK);
  // The same button answers Enter and Escape: payments are changed while the dialog is open, so
  // there is no cancel that would take them back.
  SetCancelButton(BOK);

  PaymentsFrame->OnSelectItem = [this](TPaymentsFrame*, int) { PaymentSelected(); };
  PaymentsFrame->OnDblClick = [this](TPaymentsFrame*) { EditSelectedPayment(); };
  OnClick(CBStorePaymentInformation, [this] { CBStorePaymentInformationClick(); });
  OnClick(BAddPayment, [this] { BAddPaymentClick(); });
  OnClick(BEditPayment, [this] { BEditPaymentClick(); });
  OnClick(BDeletePayment, [this] { BDeletePaymentClick(); });
  OnClick(BFullPayment, [this] { BFullPaymentClick(); });
}

// Defined here because the header only forward declares TInterestNotePayments, and the unique_ptr
// needs the complete type to delete it.
TInterestNotePaymentsWnd::~TInterestNotePaymentsWnd() = default;

IPrompter& TInterestNotePaymentsWnd::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

void TInterestNotePaymentsWnd::OnShellLoaded() {
  PaymentsFrame->LoadCaptions(kInterestNotePaymentsSection);
  UpdateControls();
}

// Sets the box without the effects of a user's click, as CBStorePaymentInformationClick returns
// while FUpdating is set. The flag ends as false whatever it was before, so don't call this inside
// a longer FUpdating section.
void TInterestNotePaymentsWnd::SetBox(bool ticked) {
  FUpdating = true;
  CBStorePaymentInformation->setChecked(ticked);
  FUpdating = false;
}

void TInterestNotePaymentsWnd::LoadDocument() {
  FUpdating = true;
  FPayments.reset();
  PaymentsFrame->Payments = nullptr;
  if (FDocument) {
    // FPayments is built on this very note, so LoadDocument must run again whenever FDocument is
    // changed.
    FPayments = std::make_unique<TInterestNotePayments>(*FDocument, Prompt());
    PaymentsFrame->Payments = FDocument->Payments();
  }
  PaymentsFrame->Prompter = &Prompt();
  PaymentsFrame->Refill();
  FUpdating = false;
  // Comes after FUpdating is cleared, since SetBox sets and clears the flag itself. Without a
  // document the box ends unticked.
  SetBox(FPayments && FPayments->StoreTicked());
  UpdateControls();
}

void TInterestNotePaymentsWnd::UpdateControls() {
  // Without a loaded note the controls keep their last state and texts.
  if (!FDocument || !FPayments) return;
  const TInterestPaymentsView view = FPayments->View(static_cast<uint32_t>(PaymentsFrame->GetSelCount()));
  PaymentsFrame->SetEnabled(view.PaymentsEnabled);
  for (QWidget* control : std::initializer_list<QWidget*>{BAddPayment, LPaidAmount, LRemainingAmount})
    control->setEnabled(view.PaymentsEnabled);
  BEditPayment->setEnabled(view.EditEnabled);
  BDeletePayment->setEnabled(view.DeleteEnabled);
  BFullPayment->setEnabled(view.FullPaymentEnabled);
  LPaidAmount->setText(QString::fromStdString(view.PaidText));
  LRemainingAmount->setText(QString::fromStdString(view.RemainingText));
}

void TInterestNotePaymentsWnd::PaymentSelected() { UpdateControls(); }

// A note that has just got or changed a payment must keep its payments, so the box is ticked.
// Going through SetBox avoids StoreBoxChanged, which a click would call.
void TInterestNotePaymentsWnd::EnsureStoreChecked() {
  if (!CBStorePaymentInformation->isChecked()) SetBox(true);
}

void TInterestNotePaymentsWnd::EditSelectedPayment() {
  // EditSelected returns false when no edit was accepted; then neither FModified nor the box
  // changes.
  if (!FPayments || !PaymentsFrame->EditSelected()) return;
  FPayments->PaymentAccepted();
  FModified = true;
  EnsureStoreChecked();
  UpdateControls();
}

void TInterestNotePaymentsWnd::BAddPaymentClick() {
  // The amount still due is passed to the frame for the new payment. If the user gives up, only
  // the controls are brought up to date.
  if (FPayments && PaymentsFrame->NewPayment(FPayments->Remaining())) {
    FPayments->PaymentAccepted();
    FModified = true;
    EnsureStoreChecked();
  }
  UpdateControls();
}

void TInterestNotePaymentsWnd::BFullPaymentClick() {
  if (!FPayments) return;
  // The fraction of a date-time is the time of day, so floor leaves the bare date: 45000.75
  // becomes 45000.
  TPayment* payment = FPayments->AddFullPayment(std::floor(KitNow()));
  if (!payment) return;
  PaymentsFrame->AddItem(payment);
  FModified = true;
  EnsureStoreChecked();
  UpdateControls();
}

void TInterestNotePaymentsWnd::BDeletePaymentClick() {
  if (!FPayments) return;
  // The selection is read before the list is emptied below, because Refill would leave no selected
  // rows to ask for.
  const std::vector<TPayment*> selected = PaymentsFrame->SelectedPayments();
  if (selected.empty()) return;
  // The rows point at payments that may go now.
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  if (FPayments->DeletePayments(selected)) FModified = true;
  // The list is attached again whether or not anything was deleted; FModified is set only when
  // DeletePayments reports a change.
  PaymentsFrame->Payments = FDocument->Payments();
  PaymentsFrame->Refill();
  UpdateControls();
}

void TInterestNotePaymentsWnd::CBStorePaymentInformationClick() {
  if (FUpdating || !FPayments) return;
  // Emptied for the same reason as in BDeletePaymentClick: no row may point at a payment if
  // StoreBoxChanged removes some.
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  const bool ticked = CBStorePaymentInformation->isChecked();
  // A false result means the change was refused, so the box goes back to ticked, by SetBox so that
  // this handler does not run again.
  if (!FPayments->StoreBoxChanged(ticked)) SetBox(true);
  if (FPayments->Modified()) FModified = true;
  PaymentsFrame->Payments = FDocument->Payments();
  PaymentsFrame->Refill();
  UpdateControls();
}

// Changes count from the moment of showing, so anything flagged earlier is dropped and the opener
// can read FModified after the show.
void TInterestNotePaymentsWnd::FormShow() { FModified = false; }

void TInterestNotePaymentsWnd::FormClose(TCloseAction&) {
  if (FPayments) FPayments->StoreBox();
}

TInterestNotePaymentsWnd* InterestNotePaymentsWnd() {
  return CatalogWindowAs<TInterestNotePaymentsWnd>("TInterestNotePaymentsWnd");
}

void RegisterInterestNotePaymentsWnd() {
  RegisterWindowClass("TInterestNotePaymentsWnd", [] { return static_cast<QWidget*>(new TInterestNotePaymentsWnd()); });
}
