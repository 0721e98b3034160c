// TRemittanceWnd: the edit window of a bank-transfer or cash-deposit form: the payee and the payer
// with their accounts (the own company's side offers the seller's name and accounts, the
// customer's is picked with its account), the amount and currency, the payment mode, the title,
// the direction and the purpose, and printing on a pre-printed form or on blank paper.
#pragma once

#include "features/payments/rules/remittance_rules.h"
#include "features/payments/windows/base_payment_doc_wnd.h"
#include "features/payments/windows/remittance_frames.h"

#include <QComboBox>

#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;
class QRadioButton;
class QToolButton;

namespace Qmdataspace {
class TRemittanceForm;
} // namespace Qmdataspace

// An editable party box: a plain edit while it is simple (its list is not offered), a drop-down
// list of its items otherwise.
class TPartyComboBox : public QComboBox {
  Q_OBJECT

public:
  explicit TPartyComboBox(QWidget* parent = nullptr);

  void SetSimple(bool simple);
  bool IsSimple() const { return FSimple; }
  // The items of the list; the typed text stays.
  void SetChoices(const std::vector<std::string>& items);
  void SetText(const std::string& text);
  // The text, trimmed.
  std::string Text() const;

  void showPopup() override;

private:
  bool FSimple = false;
};

class TRemittanceWnd : public TBasePaymentDocWnd {
  Q_OBJECT

public:
  explicit TRemittanceWnd(QWidget* owner = nullptr);
  ~TRemittanceWnd() override;

  Qmdataspace::TPaymentDocument* GetDocument() const override;
  void SetEditMode(int8_t mode) override;
  void LoadControls(bool first) override;
  void UpdateInterface() override;
  bool SaveObject(bool closing) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  // The preview asks about an account no bank takes as a printout does.
  void PreviewDocument(bool saveFirst, bool reload) override;
  void OnShellLoaded() override;
  // The customer's account as typed: the payee's of an outgoing form, the payer's of an incoming
  // one for the customer, none for a postal one.
  virtual std::string CustomerAccount() const;

  // The direction buttons' click: the parties and accounts exchanged for the other direction.
  void RBIncomingClick();
  // Picks the payee (outgoing only) or the payer (incoming only) with the account.
  void SBRecipientClick();
  void SBRemitterClick();

  QGroupBox* GBForm = nullptr;
  QLabel* LRecipient = nullptr;
  TPartyComboBox* CBRecipient = nullptr;
  QToolButton* SBRecipient = nullptr;
  QLabel* LRecipientsAccount = nullptr;
  TPartyComboBox* CBRecipientsAccount = nullptr;
  QLabel* LRemitter = nullptr;
  TPartyComboBox* CBRemitter = nullptr;
  QToolButton* SBRemitter = nullptr;
  QLabel* LRemittersAccount = nullptr;
  TPartyComboBox* CBRemittersAccount = nullptr;
  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;
  QCheckBox* CBAmountFromParent = nullptr;
  QLabel* LCurrency = nullptr;
  TCurrencyFrame* CurrencyFrame = nullptr;
  QLabel* LPaymentMode = nullptr;
  QComboBox* CBPaymentMode = nullptr;
  QLabel* LAgreement = nullptr;
  QLineEdit* EAgreement = nullptr;
  QGroupBox* GBSettings = nullptr;
  QLabel* LAttachedTo = nullptr;
  QCheckBox* CBPrintWithParent = nullptr;
  QCheckBox* CBPrintOnForm = nullptr;
  QLabel* LTransactionType = nullptr;
  QWidget* Panel1 = nullptr;
  QRadioButton* RBOutgoing = nullptr;
  QRadioButton* RBIncoming = nullptr;
  QLabel* LFormPurpose = nullptr;
  QWidget* Panel2 = nullptr;
  QRadioButton* RBPostal = nullptr;
  QRadioButton* RBForCustomer = nullptr;

protected:
  bool CheckDocument(bool strict) override;
  void FormShow() override;
  bool CloseQuery() override;
  void ReleaseObject() override;

private:
  tvx::paymentdocs::TRemittanceParties Parties() const;
  void ShowParties(const tvx::paymentdocs::TRemittanceParties& parties);
  void FillChoices(uint32_t transactionType);
  void PickParty(TPartyComboBox* name, TPartyComboBox* account);
  void FillPaymentModeItems(const std::string& list);

  Qmdataspace::TRemittanceForm* FDocument = nullptr;
  uint32_t FTransactionType = 0;
  bool FLoading = false;
  // A preview asks about the form's accounts once, when it validates the form; a print asked from
  // it asks no more of accounts confirmed there.
  enum class TPreviewAccounts { None, Ask, Confirmed };
  TPreviewAccounts FPreviewAccounts = TPreviewAccounts::None;
  std::string FParentRemitterAccount;
  std::string FParentRecipientAccount;
};

// Registers the window's class "TRemittanceWnd" in the window catalog.
void RegisterRemittanceWnd();
