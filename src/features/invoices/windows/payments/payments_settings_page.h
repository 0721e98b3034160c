// The settings window's payments page: keeping the invoices' payments and the payment modes whose
// new invoices are marked paid at once.
#pragma once

#include "ui/settings/settings_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;

class TSettingsPagePayments : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPagePayments(QWidget* owner = nullptr);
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

extern TSettingsPagePayments* SettingsPagePayments;
