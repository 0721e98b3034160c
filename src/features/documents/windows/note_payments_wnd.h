// TNotePaymentsWnd: the payments window of a note that keeps payments of its own (the interest
// note, the accounting note): whether they are kept at all, their list with new, edited and
// deleted payments, a full payment of what is due, and the amounts paid and remaining. The window
// is its form table (TNotePaymentsForm); the note's rules are a tvx::docshared::INotePayments
// made by the note's window class. The changes go into the note; the note window stores them.
#pragma once

#include "features/documents/windows/payments_page.h"
#include "ui/kit/base_form.h"

#include <memory>

class QPushButton;

namespace tvx::docshared {
class INotePayments;
} // namespace tvx::docshared

namespace tvx {
class IPrompter;
} // namespace tvx

class TNotePaymentsWnd;

// What the windows of the notes differ in.
struct TNotePaymentsForm {
  const char* DesignName;  // the window's name in the language file
  const char* ListSection; // the section of the payments list's captions
  TPaymentsPageForm<TNotePaymentsWnd> Page;
  int Width;
  int Height;
  // Editing needs one selected payment while the box is ticked (otherwise the first selected is
  // edited, the box then ticked).
  bool EditOneWhileStored;
  // After a full payment the rows are made again (otherwise the new payment's row is added).
  bool FullPaymentRefills;
};

class TNotePaymentsWnd : public TBaseForm, public TPaymentsPage {
  Q_OBJECT

public:
  TNotePaymentsWnd(const TNotePaymentsForm& form, QWidget* owner);
  ~TNotePaymentsWnd() override;

  void OnShellLoaded() override;

  // The enabling and the amounts, all from the note's state and the selection.
  virtual void UpdateControls();
  virtual void PaymentSelected();
  // The box ticked without its click's consequences.
  virtual void EnsureStoreChecked();
  virtual void EditSelectedPayment();
  // Shows the opener's note (set before, cleared by it after the show).
  virtual void LoadDocument();
  // The rows let go of the note's payments (before the opener clears the note).
  void ReleaseDocument();

  void CBStorePaymentInformationClick();
  void BAddPaymentClick();
  void BEditPaymentClick() { EditSelectedPayment(); }
  void BDeletePaymentClick();
  void BFullPaymentClick();

  // A payment was added, edited or deleted in this show.
  bool FModified = false;
  // The questions; the kit's boxes unless the opener or a test sets another.
  tvx::IPrompter* Prompter = nullptr;

  QPushButton* BOK;

protected:
  void FormShow() override;
  // The box into the note's store-payments flag.
  void FormClose(TCloseAction& action) override;

  // The rules of the opener's note, none without a note.
  virtual std::unique_ptr<tvx::docshared::INotePayments> MakePayments(tvx::IPrompter& prompter) = 0;
  tvx::IPrompter& Prompt() const;

private:
  void SetBox(bool ticked);
  // The rows again from the note's payments (detached first: a change may free a row's payment).
  void Refill();
  void Detach();

  const TNotePaymentsForm& FForm;
  std::unique_ptr<tvx::docshared::INotePayments> FPayments;
  bool FUpdating = false;
};
