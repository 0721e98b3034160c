// TCrtInvoiceWnd: the edit window of the correcting invoice: its number and dates, the simplified
// and exempt switches, seller, the corrected invoice, purchaser, the line pairs and the settlement
// text over the invoice window base.
#pragma once

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/frames/advanced_invoice_wnd.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCrtFrame;
class TCustomerFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TCrtInvoice;
} // namespace Qmdataspace

class TCrtInvoiceWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TCrtInvoiceWnd(QWidget* owner = nullptr);
  ~TCrtInvoiceWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;

  virtual void SetCalculationMode(uint32_t mode);
  // Replaces the corrected data, the parties and the line pairs with those of the stored invoice
  // of the kind and id; the correction keeps its own number and issue date.
  virtual void LoadCorrectedInvoice(uint32_t kind, uint32_t id);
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
  QCheckBox* CBSimplified;
  QCheckBox* CBExempted;
  QPushButton* BAdvanced;
  QGroupBox* GBSeller;
  TIssuerFrame* IssuerFrame;
  QGroupBox* GBCorrected;
  TCrtFrame* CrtFrame;
  QGroupBox* GBPurchaser;
  TCustomerFrame* PurchaserFrame;
  QGroupBox* GBItems;
  TProductsGridFrame* ProductsGridFrame;
  QLabel* LSettlement;
  QLineEdit* ESettlement;

private:
  void IssueDateChanged();
  void CBSimplifiedClick();
  void CBExemptedClick();
  TAdvancedInvoiceWnd& Advanced();

  Qmdataspace::TCrtInvoice* FDocument = nullptr;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
};
