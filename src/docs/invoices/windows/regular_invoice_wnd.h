// TRegularInvoiceWnd: the edit window of the regular invoice (VAT, VAT MP, pro forma, internal):
// its header, parties, lines and payment controls over the invoice window base.
#pragma once

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/frames/advanced_invoice_wnd.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCustomerFrame;
class TDateFrameEx;
class TMarginProcedureFrame;
class TPaymentTermsFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TSaleDocument;
} // namespace Qmdataspace

class TRegularInvoiceWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TRegularInvoiceWnd(QWidget* owner = nullptr);
  ~TRegularInvoiceWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;

  virtual void SetCalculationMode(uint32_t mode);
  virtual void UpdateInterface();
  virtual void ShowAdvancedOptions();
  // Where the window was opened from (its opener sets it around a showing).
  bool OpenedFromFiscalWindows = false;
  bool OpenedFromInventoryList = false;
  // The dialog of the advanced options; the program-wide one unless a test sets another.
  TAdvancedInvoiceWnd* AdvancedWnd = nullptr;

  QPushButton* BFiscalReceipt;
  QGroupBox* GBInvoice;
  QLabel* LDocumentType;
  QComboBox* CBInvoiceType;
  QLabel* LMarginProcedure;
  TMarginProcedureFrame* MarginProcedureFrame;
  QLabel* LDateOfIssue;
  TTDateFrame* IssueDateFrame;
  QLabel* LDateOfSale;
  TDateFrameEx* DateOfSaleFrame;
  QLabel* LDuplicate;
  TTDateFrame* DuplicateFrame;
  QLabel* LSerialNo;
  TSerialNoFrame* SerialNoFrame;
  QPushButton* BAdvanced;
  QCheckBox* CBSimplified;
  QCheckBox* CBExempted;
  QGroupBox* GBRecipient;
  TCustomerFrame* PurchaserFrame;
  QCheckBox* CBUndefinedRecipient;
  QGroupBox* GBIssuer;
  TIssuerFrame* IssuerFrame;
  QGroupBox* GBItems;
  TProductsGridFrame* ProductsGridFrame;
  QCheckBox* CBDelayedOwnership;
  QGroupBox* GBPayment;
  QLabel* LAgreement;
  QLineEdit* EAgreement;
  TPaymentTermsFrame* PaymentTermsFrame;

private:
  bool IsFiscalRelated() const;
  bool IsMargin() const { return FDocumentClass == kMarginClass; }
  void CBInvoiceTypeSelect();
  void CBSimplifiedClick();
  void CBExemptedClick();
  void CBUndefinedRecipientClick();
  void BFiscalReceiptClick();
  void IssueDateChanged();
  void SaleDateChanged();
  void PaymentTermsChanged();
  TAdvancedInvoiceWnd& Advanced();

  // The class of the edited document: a regular or a margin invoice (none before SetEditMode).
  static constexpr uint8_t kNoClass = 0;
  static constexpr uint8_t kRegularClass = 1;
  static constexpr uint8_t kMarginClass = 2;

  uint8_t FDocumentClass = kNoClass;
  Qmdataspace::TSaleDocument* FDocument = nullptr;
  uint32_t FLoadedKind = 0;
  bool FHasFiscalReceipt = false;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
};
