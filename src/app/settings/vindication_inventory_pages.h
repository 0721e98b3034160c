// The vindication page (deadlines of reminders and demands, payment of interest notes, printing,
// the interest rate) and the inventory page (print headers of goods notes, the stock history's
// limit and its trimming at once).
#pragma once

#include "app/settings/settings_pages.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TInventoryDocumentHeadersFrame;
class TPaymentModeFrame;
class TRequestedPaymentDateModeFrame;

class TSettingsPageVindication : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageVindication(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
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

class TSettingsPageInventory : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageInventory(QWidget* owner = nullptr);
  const tvx::settings::TSettingsTable& Table() const override;
  // The limit and the trimming work only with the limited history.
  void UpdateControls() override;
  // After a confirmation, keeps at most the limit shown of every product's stock events, at once.
  void ClearSuperfluousInventoryHistory();

  QGroupBox* GBInventoryDocuments;
  QLabel* LGDNPrintHeader;
  TInventoryDocumentHeadersFrame* GDNPrintHeaderFrame;
  QLabel* LGRNPrintHeader;
  TInventoryDocumentHeadersFrame* GRNPrintHeaderFrame;
  QGroupBox* GBInventoryEventsHistory;
  QRadioButton* RBStoreFullInventoryHistory;
  QRadioButton* RBLimitInventoryHistoryByItemCount;
  QSpinBox* UDInventoryHistoryItemLimit; // its edit is EInventoryHistoryItemLimit
  QPushButton* BClearSuperfluousInventoryHistory;
  QLabel* LFullInventoryHistoryNote;
};

extern TSettingsPageVindication* SettingsPageVindication;
extern TSettingsPageInventory* SettingsPageInventory;
