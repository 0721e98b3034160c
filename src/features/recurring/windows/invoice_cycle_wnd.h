// TInvoiceCycleWnd: the window of one recurring invoice definition: its name, kind, template
// document (dates, seller, payment, lines, advanced options), its customers, and the generation
// of its documents.
#pragma once

#include "ui/kit/object_base_wnd.h"

#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class TCustomerToCycleAssignmentsFrame;
class TDateFrameEx;
class TInvoiceCycleProgressWnd;
class TIssuerFrame;
class TPaymentTermsFrame;
class TProductsGridFrame;
class TTDateFrame;

namespace tvx {
class IPrompter;
} // namespace tvx
namespace tvx::recurring {
class ICycleProgress;
struct TGenerationResult;
} // namespace tvx::recurring
namespace Qmdataspace {
class TInvoiceCycle;
class TSaleDocument;
} // namespace Qmdataspace

class TInvoiceCycleWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TInvoiceCycleWnd(QWidget* owner = nullptr);
  ~TInvoiceCycleWnd() override;

  bool ValidateObject(bool strict) override;
  void LoadControls(bool reload) override;
  void OnShellLoaded() override;

  virtual void OnPaymentModeChanged();
  virtual void UpdateControls();
  virtual void GenerateDocuments(bool onlyChecked);
  virtual void OnCustomerAdded();
  virtual void OnCustomersChanged();

  void BAdvancedClick();
  // The template's VAT date goes with its issue date, as an invoice's does in its window.
  void IssueDateChanged();

  // The edited definition; null before SetEditMode.
  Qmdataspace::TInvoiceCycle* Cycle() const;
  // The last generation's result.
  const tvx::recurring::TGenerationResult& LastGeneration() const { return *FLastGeneration; }

  // Replaceable for tests: the prompter (the kit's boxes) and the run's progress (the window's own).
  tvx::IPrompter* Prompter = nullptr;
  tvx::recurring::ICycleProgress* Progress = nullptr;

  QGroupBox* GBDescription;
  QLineEdit* EDescription;
  QTabWidget* PageControl;
  QWidget* TSInvoice;
  QWidget* TSCustomers;
  QGroupBox* GBInvoice;
  QComboBox* CBVAT;
  QComboBox* CBMargin;
  QComboBox* CBReceipt;
  TTDateFrame* IssueDateFrame;
  TDateFrameEx* DateOfSaleFrame;
  QPushButton* BAdvanced;
  QGroupBox* GBIssuer;
  TIssuerFrame* IssuerFrame;
  QGroupBox* GBPayment;
  TPaymentTermsFrame* PaymentTermsFrame;
  QCheckBox* CBDelayedOwnership;
  QGroupBox* GBItems;
  TProductsGridFrame* ProductsGridFrame;
  TCustomerToCycleAssignmentsFrame* CustomerToInvoiceAssignmentFrame;
  QPushButton* BGenerate;
  QMenu* GeneratePopupMenu;
  QAction* popGenerateAll;
  QAction* popGenerateSelected;
  TInvoiceCycleProgressWnd* ProgressWnd;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  tvx::IPrompter& Ask() const;
  Qmdataspace::TSaleDocument* Template() const;
  void StoreControls();

  std::unique_ptr<tvx::recurring::TGenerationResult> FLastGeneration;
  std::unique_ptr<tvx::recurring::ICycleProgress> FOwnProgress;
  bool FLoading = false;
};

// The program-wide window, made on first use through the window catalog.
extern TInvoiceCycleWnd* InvoiceCycleWnd;
