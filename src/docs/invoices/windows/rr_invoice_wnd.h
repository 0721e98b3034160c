// TRRInvoiceWnd: the edit window of the VAT RR invoice (a purchase from a flat-rate farmer): its
// number and dates, the two parties whose roles follow who prints it, the lines, the payment and
// its further data dialog.
#pragma once

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/frames/advanced_invoice_wnd.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCustomerFrame;
class TPaymentTermsFrame;
class TRRAdvancedWnd;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TRRInvoice;
} // namespace Qmdataspace

class TRRInvoiceWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TRRInvoiceWnd(QWidget* owner = nullptr);
  ~TRRInvoiceWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;
  // A cash or transfer slip of the invoice was made or edited: the recipient block shows the
  // stored party again.
  void OnSlipCreated(Qmdataspace::TBasicDocument& slip) override;
  void OnSlipEdited(Qmdataspace::TBasicDocument& slip) override;

  virtual void SetCalculationMode(uint32_t mode);
  virtual void ShowAdvancedOptions();
  virtual void UpdateInterface();
  // The further data dialog; the program-wide one unless a test sets another.
  TRRAdvancedWnd* AdvancedWnd = nullptr;

  QGroupBox* GBInvoice;
  QLabel* LSerialNo;
  TSerialNoFrame* SerialNoFrame;
  QLabel* LDateOfIssue;
  TTDateFrame* IssueDateFrame;
  QLabel* LDateOfTransaction;
  TTDateFrame* DateOfTransactionFrame;
  QPushButton* BAdvanced;
  QGroupBox* GBIssuer;
  TIssuerFrame* IssuerFrame;
  QGroupBox* GBRecipient;
  TCustomerFrame* PurchaserFrame;
  QGroupBox* GBItems;
  TProductsGridFrame* ProductsGridFrame;
  QCheckBox* CBDelayedOwnership;
  QGroupBox* GBPayment;
  QLabel* LAgreement;
  QLineEdit* EAgreement;
  TPaymentTermsFrame* PaymentTermsFrame;

private:
  void IssueDateChanged();
  void PaymentTermsChanged();
  TRRAdvancedWnd& Advanced();

  Qmdataspace::TRRInvoice* FDocument = nullptr;
  std::unique_ptr<TRRAdvancedWnd> FOwnAdvanced;
};
