// The payment editor.
#include "features/documents/windows/payment_wnd.h"

#include "core/base/locale_conv.h"
#include "core/data/payments.h"
#include "core/objects/object_types.h"
#include "features/documents/rules/payment_entry_rules.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::payments;
using Qmdataspace::TPayment;

// Edits the date, amount and remarks of one payment in three controls. LoadControls copies the
// payment into them, and ValidateObject copies them back once the amount has passed its checks.
// Both reach the payment through Payment(), which reads EditedObject, so that must be set before
// either runs. Enter in the amount ends the dialog with mrOk.
TPaymentWnd::TPaymentWnd(QWidget* owner) : TObjectBaseWndEx(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "PaymentWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ObjectType = otPayment;
  BaseCaption = DesignText("PAYMENTWND", "PaymentWnd");
  LDate = MakeControl<QLabel>(this, "LDate");
  DateFrame = MakeDateFrame(this, "DateFrame", LDate);
  LAmount = MakeControl<QLabel>(this, "LAmount");
  EAmount = MakeNumberEdit(this, "EAmount", TNumberKind::Amount, LAmount);
  EAmount->setAlignment(Qt::AlignRight);
  LRemarks = MakeControl<QLabel>(this, "LRemarks");
  MRemarks = MakeControl<QPlainTextEdit>(this, "MRemarks");
  // Tab moves on to the buttons instead of putting a tab character into the remarks.
  MRemarks->setTabChangesFocus(true);

  auto* grid = new QGridLayout;
  grid->addWidget(LDate, 0, 0);
  grid->addWidget(DateFrame, 0, 1);
  grid->addWidget(LAmount, 1, 0);
  grid->addWidget(EAmount, 1, 1);
  grid->addWidget(LRemarks, 2, 0, Qt::AlignTop);
  grid->addWidget(MRemarks, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid, 1);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(360, 200);
  // Enter in the amount closes with OK, as the save button does.
  connect(EAmount, &QLineEdit::returnPressed, this, [this] { SetModalResult(mrOk); });
}

// The active language may have no such caption; the design text set by the constructor then stays.
void TPaymentWnd::OnShellLoaded() {
  if (auto text = ActiveLanguageLookup()(kPaymentSection, "StandardCaption"))
    BaseCaption = QString::fromStdString(*text);
}

// Null without an edited object and also for one of another type, so both callers test the result.
TPayment* TPaymentWnd::Payment() const { return dynamic_cast<TPayment*>(EditedObject); }

void TPaymentWnd::LoadControls(bool) {
  const TPayment* payment = Payment();
  if (!payment) return;
  DateFrame->SetDate(payment->Date.Value());
  EAmount->setText(QString::fromStdString(AmountText(payment->Amount.Value())));
  MRemarks->setPlainText(QString::fromStdString(payment->Remarks.Value()));
}

// Both checks stand before the first SetValue. A further check belongs there too, or a refusal
// would leave the payment half changed.
bool TPaymentWnd::ValidateObject(bool) {
  TPayment* payment = Payment();
  if (!payment) return false;
  const std::optional<Currency> amount = TypedPaymentAmount(EAmount->text().toStdString());
  if (!amount) {
    FPrompter->Error(kPaymentSection, "ErrorInvalidAmount");
    // The refused text is selected, so the next typing replaces it.
    EAmount->setFocus();
    EAmount->selectAll();
    return false;
  }
  // The payment still holds its old amount here, so it is passed along with the new one to be
  // replaced in the sum: with payments of 30 and 40, the 40 changed to 60, the total is 90 and not
  // 130. Without a list there is no total to check.
  if (PaidTotalOf && !PaidTotalOf->HeldPaidAmount(payment, *amount)) {
    FPrompter->Error(kPaymentSection, "ErrorPaidTooLarge", {LargestAmountText()});
    EAmount->setFocus();
    EAmount->selectAll();
    return false;
  }
  payment->Date.SetValue(DateFrame->Date());
  payment->Amount.SetValue(*amount);
  payment->Remarks.SetValue(MRemarks->toPlainText().toStdString());
  return true;
}

// The amount starts selected, so typing replaces the one loaded.
void TPaymentWnd::FormShow() {
  EAmount->setFocus();
  EAmount->selectAll();
}
