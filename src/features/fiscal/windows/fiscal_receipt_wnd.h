// TFiscalReceiptWnd: the edit window of a fiscal receipt (document kind 22): its state, payment
// mode and products, printing on the active fiscal device (after which the receipt is read-only),
// and the invoices drawn from a printed receipt.
#pragma once

#include "core/objects/document_kind.h"
#include "features/fiscal/windows/fiscal_receipt_presenter.h"
#include "features/invoices/windows/base/invoice_form_wnd.h"

#include <string>

class QAction;
class QLabel;
class QMenu;
class TFiscalDeviceSelectWnd;
class TFiscalPaymentModeFrame;

namespace Qmdataspace {
class TFiscalReceipt;
} // namespace Qmdataspace

class TFiscalReceiptWnd : public TInvoiceFormWnd, public tvx::fiscalwindows::IReceiptPrintHost {
  Q_OBJECT

public:
  explicit TFiscalReceiptWnd(QWidget* owner = nullptr);
  ~TFiscalReceiptWnd() override;

  // Under the hourglass: the strict checks, the receipt stored (updated by its changed columns or
  // inserted), the storage file written, the open products list reloaded.
  bool SaveObject(bool closing) override;
  // A receipt saves no dictionaries.
  void AutoSaveDictionaries() override {}
  void UpdateInterface() override;
  void OnShellLoaded() override;
  // An invoice of the kind (1 VAT, 2 VAT MP, 6 pro forma) drawn from the printed receipt and
  // linked to it.
  void DrawInvoice(Qmdataspace::TDocumentKind kind);

  void BPrintClick();
  void BInvoiceClick();
  void BFiscalDeviceClick();
  void SetImportantNoteShown(bool shown);

  // --- the print's host
  bool ValidateForPrint() override;
  bool StorePrinted() override;

  Qmdataspace::TFiscalReceipt* Receipt() const { return FReceipt; }
  // The linked invoice's number; empty without one.
  const std::string& InvoiceNumber() const { return FInvoiceNumber; }
  // The receipt was printed but is not stored yet.
  bool PrintedUnsaved() const { return FPrintedUnsaved; }
  // The selection window; the program-wide one unless a test sets another.
  TFiscalDeviceSelectWnd* SelectWnd = nullptr;

  QGroupBox* GBReceipt = nullptr;
  QLabel* LSeqNo = nullptr;
  QLabel* LPrinted = nullptr;
  QLabel* LInvoice = nullptr;
  QLabel* LPaymentMode = nullptr;
  TFiscalPaymentModeFrame* PaymentModeFrame = nullptr;
  QPushButton* BInvoice;
  QPushButton* BFiscalDevice;
  QMenu* InvoiceMenu;
  QAction* popDrawVAT;
  QAction* popDrawMP;
  QAction* popDrawProforma;
  QWidget* ImportantNoteVisible;
  QLabel* LImportantNote;
  QLabel* WarnImage;
  QPushButton* BHideImportantNote;
  QWidget* ImportantNoteHidden;
  QLabel* Image1;
  QPushButton* BShowImportantNote;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  void BeforeLoad(bool first) override;
  void LinesLoaded(bool first) override;
  void LoadOwnControls(bool first) override;
  bool CheckDocument() override;
  // A printed receipt that is not stored yet closes only when the user agrees.
  bool CloseQuery() override;

private:
  Qmdataspace::TFiscalReceipt* FReceipt = nullptr;
  std::string FInvoiceNumber;
  bool FPrinting = false;
  bool FPrintedUnsaved = false;
};

// The program's receipt window, made at its first use.
TFiscalReceiptWnd& FiscalReceiptWnd();
// Frees it (the end of the run, tests).
void ReleaseFiscalReceiptWnd();
