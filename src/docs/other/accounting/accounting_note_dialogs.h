// The accounting note window's dialogs: its payments (the store-payments box, the payments list,
// the paid and remaining amounts, the full payment), its advanced options (currency, print
// language, printed headers) and its remarks with the notes' phrases.
#pragma once

#include "gui/kit/core/base_form.h"
#include "gui/lists/core/remarks_wnd.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAccountingNoteHeadersFrame;
class TCurrencySelectionFrame;
class TDocLanguageFrame;
class TPaymentsFrame;

namespace Qmdataspace {
class TAccountingNote;
} // namespace Qmdataspace

namespace tvx::kit {
class IPrompter;
} // namespace tvx::kit

namespace tvx::accounting {
class TNotePayments;
} // namespace tvx::accounting

// The phrases kept for the notes' remarks (the dictionary's kind; its tag is 1).
inline constexpr uint32_t kAccountingNoteRemarksDictionary = 4;

class TAccountingNotePaymentsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAccountingNotePaymentsWnd(QWidget* owner = nullptr);
  ~TAccountingNotePaymentsWnd() override;

  void OnShellLoaded() override;

  // The enabling and the amounts, all from the note's state and the selection.
  virtual void UpdateControls();
  virtual void PaymentSelected();
  // The box ticked without its click's consequences.
  virtual void EnsureStoreChecked();
  virtual void EditSelectedPayment();
  // Shows FDocument (set by the opener).
  virtual void LoadDocument();
  // The rows let go of the note's payments (before the opener clears FDocument).
  void ReleaseDocument();

  void CBStorePaymentInformationClick();
  void BFullPaymentClick();
  void BAddPaymentClick();
  void BDeletePaymentClick();

  Qmdataspace::TAccountingNote* FDocument = nullptr; // not owned
  // The questions of the window; the kit's boxes unless set.
  tvx::kit::IPrompter* Prompter = nullptr;
  bool FModified = false;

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
  // The box into the note's store-payments flag.
  void FormClose(TCloseAction& action) override;

private:
  tvx::kit::IPrompter& Prompt() const;
  // The rows again from the note's payments (detached first: a change may free a row's payment).
  void Refill();

  std::unique_ptr<tvx::accounting::TNotePayments> FPayments;
  bool FUpdating = false;
};

class TAccountingNoteAdvancedWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAccountingNoteAdvancedWnd(QWidget* owner = nullptr);

  virtual void LoadFromDocument();
  virtual void StoreToDocument();
  virtual void ResetControls() {}
  // 1 original, 2 copy, 3 both; 0 none chosen (both are printed).
  int32_t GetHeaders() const;

  // The note while the window is shown (not owned).
  Qmdataspace::TAccountingNote* FDocument = nullptr;

  QGroupBox* GBTransaction;
  TCurrencySelectionFrame* CurrencySelectionFrame;
  QGroupBox* GBDocument;
  QLabel* LLanguage;
  TDocLanguageFrame* DocLanguageFrame;
  QLabel* LHeaders;
  TAccountingNoteHeadersFrame* AccountingNoteHeadersFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BOKClick();
};

class TAccountingNoteRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TAccountingNoteRemarksWnd(QWidget* owner = nullptr);
};

// The three dialogs in the window catalog.
void RegisterAccountingNoteDialogs();
