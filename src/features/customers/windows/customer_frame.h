// TCustomerFrame: the party block of the documents and of the customer editor: name, address,
// VAT ID, PESEL, identity document, bank account and discount, the pick buttons and the payer
// and receiver button. The rules are TCustomerFrameLogic's; the frame binds them to its controls.
#pragma once

#include "features/customers/rules/customer_frame_logic.h"

#include <QFrame>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TTDateFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TCustomerFrame : public QFrame, public tvx::customers::TCustomerFrameLogic {
  Q_OBJECT

public:
  explicit TCustomerFrame(QWidget* parent = nullptr);

  virtual void SetPickButtonsVisible(bool visible);
  // Picks a saved customer searching by the property (422 name, 424 VAT ID, 432 PESEL).
  virtual void PickCustomer(uint32_t propertyId);
  virtual void UpdateLayout();
  virtual void SetMode(uint8_t mode);
  virtual void SetUndefinedRecipient(bool undefined);
  virtual void SetHasReceiverAndPayer(bool has);
  virtual void RequestActivation();
  virtual void LoadControls();
  virtual void StoreControls();
  virtual bool Validate();
  // Disabling disables every control; enabling gives them back the states of the rules.
  virtual void SetEnabled(bool enabled);

  // The names the invoice windows use for the same operations.
  void LoadCustomer() { LoadControls(); }
  void StoreCustomer() { StoreControls(); }
  void SetPartyMode(uint8_t mode) { SetMode(mode); }
  void SetReceiverPayerEnabled(bool enabled) { SetHasReceiverAndPayer(enabled); }
  void SetSimplified(bool simplified) { SetUndefinedRecipient(simplified); }

  tvx::customers::TCustomerFrameEntries Entries() const;
  void ShowEntries(const tvx::customers::TCustomerFrameEntries& entries);

  QLabel* LName;
  QLabel* LAddress;
  QLabel* LNIP;
  QLabel* LPESEL;
  QLabel* LIDNo;
  QLabel* LIDIssuer;
  QLabel* LIDDate;
  QLabel* LAccount;
  QLabel* LDiscount;
  QLineEdit* EName;
  QPlainTextEdit* MAddress;
  QLineEdit* ENIP;
  QLineEdit* EPESEL;
  QLineEdit* EIDNo;
  QLineEdit* EIDIssuer;
  TTDateFrame* IDDateFrame;
  QLineEdit* EAccount;
  QLineEdit* EDiscount;
  QToolButton* SBName;
  QToolButton* SBNIP;
  QToolButton* SBPESEL;
  QCheckBox* CBSupplierIsPerson;
  QPushButton* BActualRecipients;

  std::function<void(TCustomerFrame* sender)> OnCustomerPicked;
  std::function<void(TCustomerFrame* sender)> OnActivateRequest;
  tvx::IPrompter* Prompter; // the kit's boxes unless a test sets another

private:
  void CBSupplierIsPersonClick();
  void BActualRecipientsClick();
};
