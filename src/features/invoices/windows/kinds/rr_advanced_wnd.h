// TRRAdvancedWnd: the further data of a VAT RR invoice (who prints it, the duplicate date, the
// calculation mode) and the copies chosen for printing from the invoice window.
#pragma once

#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "ui/kit/base_form.h"

class QLabel;
class TCopyHeadersFrame;
class TInvoiceModeFrame;
class TRRPrintedByFrame;
class TTDateFrame;

namespace Qmdataspace {
class TRRInvoice;
} // namespace Qmdataspace

class TRRAdvancedWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TRRAdvancedWnd(QWidget* owner = nullptr);
  ~TRRAdvancedWnd() override;

  // Shows the dialog on the invoice and the window's copies; on OK writes both and answers mrOk.
  // The dialog lets the invoice go when it closes.
  int Execute(Qmdataspace::TRRInvoice& document, TCopiesChoice& copies);

  virtual int GetCopyHeaders() const;
  virtual int GetCopyCount() const;
  virtual void LoadFromDocument();
  virtual void LoadCopiesFromSettings();
  virtual void StoreToDocument();

  // The invoice shown; set only while the dialog runs.
  Qmdataspace::TRRInvoice* Document = nullptr;

  TCopyHeadersFrame* CopyHeadersFrame;
  QLabel* LPrintedBy;
  TRRPrintedByFrame* PrintedByFrame;
  QLabel* LDuplicate;
  TTDateFrame* DuplicateFrame;
  QLabel* LInvoiceMode;
  TInvoiceModeFrame* InvoiceModeFrame;
  QPushButton* BOK;
  QPushButton* BCancel;
};
