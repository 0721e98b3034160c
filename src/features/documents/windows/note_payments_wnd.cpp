// The notes' payments window.
#include "features/documents/windows/note_payments_wnd.h"

#include "core/data/payments.h"
#include "features/documents/rules/note_payments.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;

// Runs the dialog that edits the payments of one note: PaymentsFrame shows the rows, and the rules
// object in FPayments decides and changes. LoadDocument makes that object; until then FPayments is
// null and the click handlers do nothing. An accepted change goes through FPayments, sets
// FModified and ticks the box, and UpdateControls then takes enabling and amounts from one View.
// The rows hold plain pointers to payments, so steps that may free some call Detach before and
// Refill after. The form table is kept by reference and has to outlive the window.
TNotePaymentsWnd::TNotePaymentsWnd(const TNotePaymentsForm& form, QWidget* owner) : TBaseForm(owner), FForm(form) {
  SetFormDesign(this, form.DesignName);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  QVBoxLayout* layout = MakePaymentsPage(*this, this, form.Page);
  BOK = MakeButton(this, this, "BOK", mrOk);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(form.Width, form.Height);
  SetDefaultButton(BOK);
  // Enter and Escape end on the same button: the changes are already in the note, so there is
  // nothing to cancel.
  SetCancelButton(BOK);

  PaymentsFrame->OnSelectItem = [this](TPaymentsFrame*, int) { PaymentSelected(); };
  PaymentsFrame->OnDblClick = [this](TPaymentsFrame*) { EditSelectedPayment(); };
  OnClick(CBStorePaymentInformation, [this] { CBStorePaymentInformationClick(); });
  OnClick(BAddPayment, TCommandKind::Acts, [this] { BAddPaymentClick(); });
  OnClick(BEditPayment, TCommandKind::Acts, [this] { BEditPaymentClick(); });
  OnClick(BDeletePayment, TCommandKind::Acts, [this] { BDeletePaymentClick(); });
  OnClick(BFullPayment, TCommandKind::Acts, [this] { BFullPaymentClick(); });
}

TNotePaymentsWnd::~TNotePaymentsWnd() = default;

tvx::IPrompter& TNotePaymentsWnd::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

void TNotePaymentsWnd::OnShellLoaded() {
  PaymentsFrame->LoadCaptions(FForm.ListSection);
  UpdateControls();
}

void TNotePaymentsWnd::SetBox(bool ticked) {
  // While FUpdating is set, CBStorePaymentInformationClick returns at once, so ticking from code
  // never reaches StoreBoxChanged.
  FUpdating = true;
  CBStorePaymentInformation->setChecked(ticked);
  // Cleared, not restored: a caller's own FUpdating stretch would end here, so LoadDocument closes
  // its stretch before it calls SetBox.
  FUpdating = false;
}

void TNotePaymentsWnd::Detach() {
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
}

void TNotePaymentsWnd::Refill() {
  Detach();
  PaymentsFrame->Payments = FPayments ? FPayments->PaymentsList() : nullptr;
  PaymentsFrame->Refill();
}

void TNotePaymentsWnd::LoadDocument() {
  FUpdating = true;
  // The rows let go before the assignment below destroys the rules object of the note shown
  // before.
  Detach();
  FPayments = MakePayments(Prompt());
  // The list asks through the same prompter as the rules, so Prompter has to be set before this
  // call.
  PaymentsFrame->Prompter = &Prompt();
  Refill();
  FUpdating = false;
  SetBox(FPayments && FPayments->StoreTicked());
  UpdateControls();
}

void TNotePaymentsWnd::ReleaseDocument() {
  Detach();
  FPayments.reset();
}

void TNotePaymentsWnd::UpdateControls() {
  if (!FPayments) return;
  // A negative count is raised to 0 first; cast directly, -1 would become 4294967295 selected
  // rows.
  const tvx::docshared::TPaymentsView view =
      FPayments->View(static_cast<uint32_t>(std::max(0, PaymentsFrame->GetSelCount())));
  PaymentsFrame->SetEnabled(view.PaymentsEnabled);
  for (QWidget* control : std::initializer_list<QWidget*>{BAddPayment, LPaidAmount, LRemainingAmount})
    control->setEnabled(view.PaymentsEnabled);
  BEditPayment->setEnabled(view.EditEnabled);
  BDeletePayment->setEnabled(view.DeleteEnabled);
  BFullPayment->setEnabled(view.FullPaymentEnabled);
  LPaidAmount->setText(QString::fromStdString(view.PaidText));
  LRemainingAmount->setText(QString::fromStdString(view.RemainingText));
}

void TNotePaymentsWnd::PaymentSelected() { UpdateControls(); }

void TNotePaymentsWnd::EnsureStoreChecked() {
  if (!CBStorePaymentInformation->isChecked()) SetBox(true);
}

void TNotePaymentsWnd::EditSelectedPayment() {
  if (!FPayments) return;
  // With EditOneWhileStored, two selected rows or an unticked box end here; without it the edit
  // goes on and ticks the box afterwards.
  if (FForm.EditOneWhileStored && (PaymentsFrame->GetSelCount() != 1 || !CBStorePaymentInformation->isChecked()))
    return;
  if (PaymentsFrame->EditSelected()) {
    FPayments->PaymentAccepted();
    FModified = true;
    EnsureStoreChecked();
  }
  UpdateControls();
}

void TNotePaymentsWnd::BAddPaymentClick() {
  if (!FPayments) return;
  if (PaymentsFrame->NewPayment(FPayments->Remaining())) {
    FPayments->PaymentAccepted();
    FModified = true;
    EnsureStoreChecked();
  }
  UpdateControls();
}

void TNotePaymentsWnd::BFullPaymentClick() {
  if (!FPayments) return;
  // floor drops the fraction of the current time value: 45000.75 is passed as 45000.
  TPayment* payment = FPayments->AddFullPayment(std::floor(KitNow()));
  if (!payment) return;
  FModified = true;
  EnsureStoreChecked();
  if (FForm.FullPaymentRefills)
    Refill();
  else
    PaymentsFrame->AddItem(payment);
  UpdateControls();
}

void TNotePaymentsWnd::BDeletePaymentClick() {
  if (!FPayments) return;
  // Read before Detach, which empties the list and the selection with it.
  const std::vector<TPayment*> selected = PaymentsFrame->SelectedPayments();
  if (selected.empty()) return;
  // The rows point at payments that may go now.
  Detach();
  // A false answer leaves FModified alone, but Refill still has to run because the rows are
  // already detached.
  if (FPayments->DeletePayments(selected)) FModified = true;
  Refill();
  UpdateControls();
}

void TNotePaymentsWnd::CBStorePaymentInformationClick() {
  if (FUpdating || !FPayments) return;
  const bool ticked = CBStorePaymentInformation->isChecked();
  // The rows let go first: unticking may free payments added in this edit.
  Detach();
  // Only a turn from unmodified to modified during this click counts; if the rules were modified
  // before it, FModified keeps its value.
  const bool wasModified = FPayments->Modified();
  // When the change is not accepted, the box goes back to the state the rules hold.
  if (!FPayments->StoreBoxChanged(ticked)) SetBox(FPayments->StoreTicked());
  FModified = FModified || (FPayments->Modified() && !wasModified);
  Refill();
  UpdateControls();
}

void TNotePaymentsWnd::FormShow() { FModified = false; }

void TNotePaymentsWnd::FormClose(TCloseAction&) {
  // Needs the rules object, so ReleaseDocument must come after the close or the box is not stored.
  if (FPayments) FPayments->StoreBox();
}
