// The payments frame.
#include "features/documents/windows/payments_frame.h"

#include "core/data/payments.h"
#include "features/documents/rules/payment_entry_rules.h"
#include "features/documents/windows/object_rows_model.h"
#include "features/documents/windows/payment_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::payments;
using Qmdataspace::TPayment;

// Shows a document's payments as table rows and changes the list behind them. Payments is that
// list, set from outside, and FModel holds rows pointing at the same payment objects, so a change
// to one has to be followed in the other. Setting Payments shows nothing until Refill is called.
// New and existing payments are edited through RunEditor, which runs the catalog's editor window
// modally.
TPaymentsFrame::TPaymentsFrame(QWidget* parent) : QFrame(parent), Prompter(&DefaultPrompter()) {
  setObjectName(QStringLiteral("PaymentsFrame"));
  FModel = new TObjectRowsModel(
      {{120, Qt::AlignLeft}, {120, Qt::AlignRight}, {300, Qt::AlignLeft}},
      [](const TBasicDataObject& object) { return PaymentCells(static_cast<const TPayment&>(object)); }, this);
  // These captions stand until LoadCaptions is called.
  FModel->SetCaptions({QStringLiteral("Data"), QStringLiteral("Kwota"), QStringLiteral("Komentarz")});
  PaymentsList = MakeObjectList(this, "PaymentsList", FModel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PaymentsList);
  connect(PaymentsList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // The row passed on is the current one, which is -1 when there is none; with several rows
    // selected it is only one of them.
    if (OnSelectItem) OnSelectItem(this, PaymentsList->currentIndex().row());
  });
  connect(PaymentsList, &QAbstractItemView::doubleClicked, this, [this] {
    if (OnDblClick) OnDblClick(this);
  });
}

TPaymentsFrame::~TPaymentsFrame() = default;

void TPaymentsFrame::LoadCaptions(const std::string& section) { LoadListCaptions(*FModel, section, "PaymentsList"); }

void TPaymentsFrame::FillItem(int row) { FModel->FillRow(row); }

int TPaymentsFrame::GetSelCount() const { return static_cast<int>(SelectedRows(PaymentsList).size()); }

void TPaymentsFrame::AddItem(TPayment* payment) {
  const int row = FModel->AddObject(payment);
  PaymentsList->scrollTo(FModel->index(row, 0));
}

int TPaymentsFrame::GetItemCount() const { return FModel->rowCount(); }

// The cast holds because the model gets its objects only from AddItem and Refill, and both hand it
// payments.
TPayment* TPaymentsFrame::GetItem(int index) const { return static_cast<TPayment*>(FModel->Object(index)); }

void TPaymentsFrame::Refill() {
  std::vector<TBasicDataObject*> rows;
  if (Payments)
    for (uint32_t i = 0; i < Payments->Count(); ++i)
      if (TPayment* payment = Payments->Item(i); payment && !payment->Deleted()) rows.push_back(payment);
  FModel->SetObjects(rows);
}

void TPaymentsFrame::AddPayment(Currency amount) {
  if (!Payments) return;
  // NewItem makes the payment in the list itself, so no Add follows as it does in EditNewPayment.
  TPayment* payment = Payments->NewItem();
  if (!payment) return;
  payment->SetInserted(true);
  payment->Amount.SetValue(amount);
  AddItem(payment);
}

bool TPaymentsFrame::NewPayment(Currency amount) {
  // The payment stays out of the list until OK, so a cancelled editor leaves nothing to take back.
  auto payment = std::make_unique<TPayment>();
  payment->Amount.SetValue(amount);
  return EditNewPayment(std::move(payment));
}

bool TPaymentsFrame::RunEditor(TPayment& payment) {
  auto* editor = CatalogWindowAs<TPaymentWnd>("TPaymentWnd");
  // The window comes from the catalog and is not made for each call. While it is already open, a
  // second run would replace the payment being edited, so it is refused with the same false as a
  // cancel.
  if (!editor || editor->InModal()) return false;
  TPopupParent popup(editor, this);
  editor->SetPrompter(*Prompter);
  editor->PaidTotalOf = Payments;
  editor->ExternalObject = &payment;
  editor->ObjectId = static_cast<int32_t>(payment.Id());
  editor->SetEditMode(emExternalObject);
  const bool ok = editor->ShowModal() == mrOk;
  // Cleared after OK and cancel alike: the window can outlast this call, while a new payment that
  // was not accepted is destroyed by EditNewPayment.
  editor->ExternalObject = nullptr;
  editor->EditedObject = nullptr;
  editor->PaidTotalOf = nullptr;
  return ok;
}

bool TPaymentsFrame::EditSelected() {
  const std::vector<int> rows = SelectedRows(PaymentsList);
  if (rows.empty()) return false;
  TPayment* payment = GetItem(rows.front());
  if (!payment || !RunEditor(*payment)) return false;
  FillItem(rows.front());
  return true;
}

bool TPaymentsFrame::EditNewPayment(std::unique_ptr<TPayment> payment) {
  if (!Payments || !payment || !RunEditor(*payment)) return false;
  payment->SetInserted(true);
  TPayment* added = payment.get();
  Payments->Add(added);
  // Ownership is given up only once the list is seen to hold the payment; released earlier, a
  // refused one would be leaked.
  if (Payments->IndexOf(added) < 0) return false; // refused: destroyed here
  payment.release();                              // the list owns it now
  AddItem(added);
  return true;
}

std::vector<TPayment*> TPaymentsFrame::SelectedPayments() const {
  std::vector<TPayment*> payments;
  for (int row : SelectedRows(PaymentsList))
    if (TPayment* payment = GetItem(row)) payments.push_back(payment);
  return payments;
}

void TPaymentsFrame::DeleteSelected() {
  // Collected before Clear, which takes away the rows that the selection refers to.
  const std::vector<TPayment*> payments = SelectedPayments();
  if (payments.empty() || !Payments) return;
  FModel->Clear(); // the rows point at payments that may go now
  for (TPayment* payment : payments) Payments->MarkDeleted(payment);
  // Makes rows for the remaining payments only, as Refill passes over those marked deleted.
  Refill();
}

void TPaymentsFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  PaymentsList->setEnabled(enabled);
}
