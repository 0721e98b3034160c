// TPaymentWnd: the editor of one payment record (date, amount, remarks), handed over by its
// caller, who owns the payment and stores it with its document.
#pragma once

#include "ui/kit/object_base_wnd.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TTDateFrame;

namespace Qmdataspace {
class TPayment;
class TPaymentsListBase;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TPaymentWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TPaymentWnd(QWidget* owner = nullptr);

  // The controls go into the payment only when its amount can be taken: a text without an amount,
  // or 0, or one with which the document's paid total (the payments of PaidTotalOf, the payment's
  // own amount replaced) cannot be held, is refused with an error and nothing is written back.
  bool ValidateObject(bool saving) override;
  void LoadControls(bool initial) override;
  void OnShellLoaded() override;
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }
  // The document's payments the edited one is or will be among; null for none.
  const Qmdataspace::TPaymentsListBase* PaidTotalOf = nullptr;

  QLabel* LDate;
  TTDateFrame* DateFrame;
  QLabel* LAmount;
  QLineEdit* EAmount;
  QLabel* LRemarks;
  QPlainTextEdit* MRemarks;

protected:
  void FormShow() override;

private:
  Qmdataspace::TPayment* Payment() const;

  tvx::IPrompter* FPrompter;
};
