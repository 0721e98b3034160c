// TReceiptWnd: the edit window of the receipt (the bill of a seller without VAT): its number and
// dates, seller, purchaser, gross-only lines and payment over the invoice window base.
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
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TSaleDocument;
} // namespace Qmdataspace

class TReceiptWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TReceiptWnd(QWidget* owner = nullptr);
  ~TReceiptWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;

  virtual void UpdateInterface();
  virtual void ShowAdvancedOptions();
  // The dialog of the advanced options; the program-wide one unless a test sets another.
  TAdvancedInvoiceWnd* AdvancedWnd = nullptr;

  QGroupBox* GBInvoice;
  QLabel* LSerialNo;
  TSerialNoFrame* SerialNoFrame;
  QLabel* LDateOfIssue;
  TTDateFrame* IssueDateFrame;
  QLabel* LDuplicate;
  TTDateFrame* DuplicateFrame;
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
  TAdvancedInvoiceWnd& Advanced();

  Qmdataspace::TSaleDocument* FDocument = nullptr;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
};
