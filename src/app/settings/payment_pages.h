// The pages of how sale documents are settled: payments with the automatic "paid" marks, cash
// slips, and transfer forms with their defaults and their printing on pre-printed forms.
#pragma once

#include "app/settings/settings_pages.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TRemittancePaymentModeFrame;
class TRemittancePurposeFrame;
class TRemittanceTypeFrame;

class TSettingsPagePayments : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPagePayments(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The eleven payment-mode boxes and their labels follow the first box; their ticks stay.
  void UpdateControls() override;

  QGroupBox* GBDefaultSettings;
  QCheckBox* CBStorePaymentInformation;
  QLabel* LAutoPaid;
  QCheckBox* CBPaidInCash;
  QCheckBox* CBAccountSettled;
  QCheckBox* CBCash;
  QCheckBox* CBAccount;
  QCheckBox* CBCard;
  QCheckBox* CBCashOnDelivery;
  QCheckBox* CBCompensation;
  QCheckBox* CBVoucher;
  QCheckBox* CBCheckque;
  QCheckBox* CBCredit;
  QCheckBox* CBSkip;
  QLabel* LAutoPaidNote;
};

class TSettingsPagePaymentReceipts : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPagePaymentReceipts(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  void UpdateControls() override;

  QGroupBox* GBPaymentReceipt;
  QCheckBox* CBPaymentReceiptPrintWithParent;
  QCheckBox* CBPaymentReceiptAutoCreate;
  QRadioButton* RBPaymentReceiptAutoCreatePaidInCash;
  QRadioButton* RBPaymentReceiptAutoCreateAny;
  QLabel* LPaymentReceiptAutoCreate;
};

class TSettingsPageSlips : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageSlips(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  void UpdateControls() override;
  // An outgoing (own) transfer is for the customer.
  virtual void RemittanceTypeChanged();

  QGroupBox* GBRemittance;
  QLabel* LRemittanceType;
  TRemittanceTypeFrame* RemittanceTypeFrame;
  QLabel* LRemittancePurpose;
  TRemittancePurposeFrame* RemittancePurposeFrame;
  QLabel* LRemittancePaymentMode;
  TRemittancePaymentModeFrame* RemittancePaymentModeFrame;
  QCheckBox* CBRemittancePrintWithParent;
  QCheckBox* CBRemittanceAutoCreate;
  QRadioButton* RBRemittanceAutoCreateTransfer;
  QRadioButton* RBRemittanceAutoCreateCashOnDelivery;
  QRadioButton* RBRemittanceAutoCreateAny;
  QLabel* LAutoCreate;
  QGroupBox* GBForms;
  QCheckBox* CBRemittancePrintOnForm;
  QLabel* LPrintOnOriginal;
  QLabel* LTransferTopMargin;
  QSpinBox* UDTransferTopMargin; // its edit is ETransferTopMargin
  QLabel* LTransferLeftMargin;
  QSpinBox* UDTransferLeftMargin;
  QLabel* LTransferCopyCount;
  QSpinBox* UDTransferCopyCount;
};

extern TSettingsPagePayments* SettingsPagePayments;
extern TSettingsPagePaymentReceipts* SettingsPagePaymentReceipts;
extern TSettingsPageSlips* SettingsPageSlips;
