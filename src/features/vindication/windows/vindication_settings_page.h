// The settings window's vindication page: deadlines of reminders and demands, payment of interest
// notes, printing, the interest rate.
#pragma once

#include "features/vindication/rules/vindication_settings_rules.h"
#include "ui/settings/settings_page.h"

#include <cstdint>

// Declares the settings page whose controls are public plain pointers, filled in while the
// constructor builds the page and without a value before that. The class names declared ahead are
// enough for such pointers, so users of the header do not pull in the widgets' own headers. A
// change of the interest note's payment mode enters through PaymentModeChanged, the other changes
// go to UpdateControls directly.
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
  // An override should still call UpdateControls, or the interest note's counter and timing list
  // will not follow the new mode.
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
