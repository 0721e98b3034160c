// The settings window's pages of the payment documents: cash slips (printing them with their
// invoice, creating them with it) and transfer forms with their defaults and their printing on
// pre-printed forms.
#pragma once

#include "ui/settings/settings_page.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TRemittancePaymentModeFrame;
class TRemittancePurposeFrame;
class TRemittanceTypeFrame;

class TSettingsPagePaymentReceipts : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPagePaymentReceipts(QWidget* owner = nullptr);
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

extern TSettingsPagePaymentReceipts* SettingsPagePaymentReceipts;
extern TSettingsPageSlips* SettingsPageSlips;

namespace tvx::settings {

// The cash slips' option 2 ticks the second button; any other (the settings reader turns what
// is not 2 into 1) the first.
TOptionTicks ReceiptOptionTicks(int32_t option);
// The first ticked button's option (1, 2); none ticked keeps the stored one.
int32_t StoredReceiptOption(const TOptionTicks& ticks, int32_t stored);
// The transfer forms' buttons stand for 1 (transfer), 2 (cash on delivery) and 4 (any); 3
// (transfer or cash on delivery) has none and ticks nothing.
TOptionTicks RemittanceOptionTicks(int32_t option);
int32_t StoredRemittanceOption(const TOptionTicks& ticks, int32_t stored);
inline constexpr uint32_t kOutgoingTransfer = 1;
inline constexpr uint32_t kPurposeForCustomer = 0;
struct TRemittanceEnabling {
  bool Purpose = false; // the purpose frame: an outgoing (own) transfer has none to choose
  bool Options = false; // the automatic-creation buttons
};
TRemittanceEnabling RemittanceEnabling(uint32_t type, bool autoCreate);

} // namespace tvx::settings
