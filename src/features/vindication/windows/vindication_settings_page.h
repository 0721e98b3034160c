// The settings window's vindication page: deadlines of reminders and demands, payment of interest
// notes, printing, the interest rate.
#pragma once

#include "ui/settings/settings_page.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TPaymentModeFrame;
class TRequestedPaymentDateModeFrame;

class TSettingsPageVindication : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageVindication(QWidget* owner = nullptr);
  void UpdateControls() override;
  virtual void PaymentModeChanged() { UpdateControls(); }

  QGroupBox* GBVindicationSettlements;
  QLabel* LReminderAppointedDateCounter;
  QSpinBox* UDReminderAppointedDateCounter; // its edit is EReminderAppointedDateCounter
  QComboBox* CBReminderAppointedDateTiming;
  TRequestedPaymentDateModeFrame* ReminderRequestedPaymentDateModeFrame;
  QLabel* LInterestNotePaymentTerms;
  QLabel* LInterestNotePaymentMode;
  TPaymentModeFrame* InterestNotePaymentModeFrame;
  QLabel* LInterestNotePaymentTiming;
  QSpinBox* UDInterestNotePaymentCounter; // its edit is EInterestNotePaymentCounter
  QComboBox* CBInterestNotePaymentTiming;
  QGroupBox* GBVindicationPrinting;
  QLabel* LVindicationPlaceOfIssue;
  QLineEdit* EVindicationPlaceOfIssue;
  QCheckBox* CBReminderHideSerialNo;
  QGroupBox* GBVindicationInterestRate;
  QRadioButton* RBVindicationSingleInterestRate;
  QLineEdit* EVindicationSingleInterestRate;
  QLabel* LVindicationSingleInterestRate;
  QRadioButton* RBVindicationIndividualInterestRates;
  QRadioButton* RBVindicationAutoInterestRate;
};

extern TSettingsPageVindication* SettingsPageVindication;

namespace tvx::settings {

inline constexpr uint32_t kTimingDate = 0;
struct TVindicationStates {
  uint32_t ReminderTiming = 0;
  uint32_t InterestNotePaymentMode = 0;
  uint32_t InterestNoteTiming = 0;
  bool SingleRate = false;
};
struct TVindicationLayout {
  bool SingleRateEnabled = false;      // the single rate and its "%"
  bool DateModeEnabled = false;        // the reminder's payment-date-mode frame
  bool ReminderCounterVisible = false; // the reminder's counter (hidden, it leaves its place to the list)
  bool InterestCounterVisible = false; // the interest note's counter
  bool InterestTimingVisible = false;  // the interest note's timing list and its label
};
TVindicationLayout VindicationLayout(const TVindicationStates& states);
// The radio button of an interest mode 1 to 3 (none for another value), and the mode of the first
// ticked one (none ticked keeps the stored mode).
TOptionTicks InterestModeTicks(int32_t mode);
int32_t StoredInterestMode(const TOptionTicks& ticks, int32_t stored);

} // namespace tvx::settings
