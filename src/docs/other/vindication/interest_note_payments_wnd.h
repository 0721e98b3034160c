// TInterestNotePaymentsWnd: the payments received for one interest note: whether they are kept
// at all, their list with new, edited and deleted payments, a full payment of what is due, and
// the amounts paid and remaining. The changes go into the note; the note window stores them.
#pragma once

#include "gui/kit/core/base_form.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TPaymentsFrame;

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

namespace tvx::kit {
class IPrompter;
} // namespace tvx::kit

namespace tvx::vindication {
class TInterestNotePayments;
} // namespace tvx::vindication

class TInterestNotePaymentsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInterestNotePaymentsWnd(QWidget* owner = nullptr);
  ~TInterestNotePaymentsWnd() override;

  void OnShellLoaded() override;

  virtual void UpdateControls();
  virtual void PaymentSelected();
  virtual void EnsureStoreChecked();
  virtual void EditSelectedPayment();
  // Shows FDocument (set by the opener, cleared by it after the show).
  virtual void LoadDocument();

  void CBStorePaymentInformationClick();
  void BAddPaymentClick();
  void BEditPaymentClick() { EditSelectedPayment(); }
  void BDeletePaymentClick();
  void BFullPaymentClick();

  Qmdataspace::TInterestNote* FDocument = nullptr; // not owned
  // A payment was added, edited or deleted in this show.
  bool FModified = false;
  // The questions; the kit's boxes unless a test sets another.
  tvx::kit::IPrompter* Prompter = nullptr;

  QCheckBox* CBStorePaymentInformation;
  TPaymentsFrame* PaymentsFrame;
  QPushButton* BAddPayment;
  QPushButton* BEditPayment;
  QPushButton* BDeletePayment;
  QPushButton* BFullPayment;
  QLabel* LPaidAmount;
  QLabel* LRemainingAmount;
  QPushButton* BOK;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  tvx::kit::IPrompter& Prompt() const;
  void SetBox(bool ticked);

  std::unique_ptr<tvx::vindication::TInterestNotePayments> FPayments;
  bool FUpdating = false;
};

// The window of the catalog (made on first use); null before it is registered.
TInterestNotePaymentsWnd* InterestNotePaymentsWnd();
// Registers the class "TInterestNotePaymentsWnd" in the window catalog.
void RegisterInterestNotePaymentsWnd();
