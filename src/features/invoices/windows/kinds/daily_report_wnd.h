// TDailyReportWnd: the edit window of the daily sales report: its number, dates, printout kind
// and lines as a document form; the issuer is edited in the seller dialog.
#pragma once

#include "features/documents/rules/seller_values.h"
#include "features/invoices/windows/base/invoice_form_wnd.h"

#include <optional>

class QRadioButton;
class TSellerWnd;

namespace Qmdataspace {
class TDailyReport;
} // namespace Qmdataspace

class TDailyReportWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TDailyReportWnd(QWidget* owner = nullptr);
  ~TDailyReportWnd() override;

  void AutoSaveDictionaries() override;
  // Opens the seller dialog on the report's issuer.
  virtual void EditIssuer();

  // The issuer was changed in the seller dialog since the report was last loaded afresh.
  bool IssuerEdited() const { return FIssuerValues.has_value(); }

  // The seller dialog; the program-wide one unless a test sets another.
  TSellerWnd* SellerWnd = nullptr;

  QGroupBox* GBParameters;
  QLabel* LIssueDate;
  QLabel* LDateOfSale;
  TTDateFrame* DateOfSaleFrame;
  QLabel* LReportType;
  QRadioButton* RBDetailed;
  QRadioButton* RBSummary;
  QPushButton* BIssuer;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  bool DocumentComplete() const override;
  void LinesLoaded(bool first) override;
  void LoadOwnControls(bool first) override;
  void StoreOwnControls(bool check) override;
  bool CheckDocument() override;

private:
  void SaleDateChanged();
  TSellerWnd& Seller();

  Qmdataspace::TDailyReport* FDocument = nullptr;
  // What the seller dialog held when it was last closed with OK, and its make-default choice:
  // the dialog is shared, so the report keeps its own copy for the saves that follow.
  std::optional<tvx::docshared::TSellerValues> FIssuerValues;
  bool FIssuerMakeDefault = false;
};
