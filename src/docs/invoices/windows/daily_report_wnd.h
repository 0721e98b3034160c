// TDailyReportWnd: the edit window of the daily sales report: its number, dates, printout kind
// and lines over the invoice window base; the issuer is edited in the seller dialog.
#pragma once

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/frames/advanced_invoice_wnd.h"
#include "docs/invoices/frames/seller_values.h"

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QRadioButton;
class TSellerWnd;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TDailyReport;
} // namespace Qmdataspace

class TDailyReportWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TDailyReportWnd(QWidget* owner = nullptr);
  ~TDailyReportWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;

  // The lines follow the price the mode names (by net or by gross).
  virtual void SetCalculationMode(uint32_t mode);
  virtual void UpdateInterface();
  virtual void ShowAdvancedOptions();
  // Opens the seller dialog on the report's issuer.
  virtual void EditIssuer();

  // The issuer was changed in the seller dialog since the report was last loaded afresh.
  bool IssuerEdited() const { return FIssuerValues.has_value(); }

  // The dialogs; the program-wide ones unless a test sets others.
  TAdvancedInvoiceWnd* AdvancedWnd = nullptr;
  TSellerWnd* SellerWnd = nullptr;

  QGroupBox* GBParameters;
  QLabel* LSerialNo;
  TSerialNoFrame* SerialNoFrame;
  QLabel* LIssueDate;
  TTDateFrame* IssueDateFrame;
  QLabel* LDateOfSale;
  TTDateFrame* DateOfSaleFrame;
  QLabel* LDuplicate;
  TTDateFrame* DuplicateFrame;
  QLabel* LReportType;
  QRadioButton* RBDetailed;
  QRadioButton* RBSummary;
  QPushButton* BIssuer;
  QPushButton* BAdvanced;
  QGroupBox* GBItems;
  TProductsGridFrame* ProductsGridFrame;

private:
  void IssueDateChanged();
  void SaleDateChanged();
  TAdvancedInvoiceWnd& Advanced();
  TSellerWnd& Seller();

  Qmdataspace::TDailyReport* FDocument = nullptr;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
  // What the seller dialog held when it was last closed with OK, and its make-default choice:
  // the dialog is shared, so the report keeps its own copy for the saves that follow.
  std::optional<tvx::frames::TSellerValues> FIssuerValues;
  bool FIssuerMakeDefault = false;
};
