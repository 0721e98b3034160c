// TFiscalReceiptsListWnd: the list of the stored fiscal receipts (select 93), where receipts are
// made, opened, cloned and deleted, and where a VAT, VAT MP or pro-forma invoice is drawn from a
// printed receipt.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;
class QPushButton;
class TListPeriodFilterWnd;
class TListFilterPanel;
class TPanelPeriodFilterWnd;
class TProductsFilterWnd;
class TSelectField;

namespace Qmdataspace {
class TFiscalReceipt;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

// The columns of select 93.
enum TFiscalReceiptsListColumn : uint32_t {
  frcId = 1761,
  frcDateOfIssue = 1795,
  frcNumber = 1757,
  frcDateTime = 1766,
  frcGrossValue = 1763,
  frcTaxAmount = 1764,
  frcPaymentMode = 1755,
  frcPrinted = 1752,
  frcInvoice = 1767,
  frcProducts = 1765,
};

class TFiscalReceiptsListWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TFiscalReceiptsListWnd(QWidget* owner = nullptr);
  ~TFiscalReceiptsListWnd() override;

  TBasicDataObject* GetExternalObject() override;
  void UpdateActions() override;
  bool ConfirmDelete() override;
  void RunQuery() override;
  void ApplyXDIMode() override;
  void OnShellLoaded() override;

  void PeriodChanged();
  void SetQueryDates();
  void UpdateListCaption();
  // An invoice of the kind (1, 2 or 6) drawn from the selected receipt and linked to it.
  void DrawInvoiceFromReceipt(Qmdataspace::TDocumentKind kind);
  // A goods dispatched note drawn from the selected receipt in its window and, when stored as a
  // dispatched note, linked to the receipt.
  void ADrawGDNExecute();

  void ANewFiscalReceiptExecute();
  void ACloneExecute();
  void BMenuClick();

  // The kit's boxes unless a test sets another.
  void SetPrompter(tvx::IPrompter* prompter);
  // What the second click on BMenu in a run shows (the context menus' hint unless set).
  std::function<void()> ShowMenuHint;
  // The clicks on BMenu of every list of the run.
  static int FMenuClicks;

  QWidget* AdvancedFiltersPanel;
  TPanelPeriodFilterWnd* AdvancedPeriodFilter;
  QWidget* FiltersPanel;
  QWidget* PeriodFilterPanel;
  TListPeriodFilterWnd* PeriodFilter;
  QWidget* ProductFilterPanel;
  TProductsFilterWnd* ProductsFilter;
  QWidget* Panel2 = nullptr;
  QPushButton* BNew = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* popDrawInvoice;
  QObject* FiscalReceiptsActionList;
  QAction* ANewFiscalReceipt;
  QAction* AClone;
  QAction* ADrawVATInvoice;
  QAction* ADrawVATMPInvoice;
  QAction* ADrawProforma;
  QAction* ADrawGDN;

private:
  void MakeFilters();
  tvx::IPrompter& Prompter() const { return *FPrompter; }

  std::unique_ptr<Qmdataspace::TFiscalReceipt> FPrepared;
  tvx::IPrompter* FPrompter;
};

// The list window of the window manager, null until first opened.
extern TFiscalReceiptsListWnd* FiscalReceiptsListWnd;
