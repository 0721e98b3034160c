// TReceiptWnd: the edit window of the receipt (the bill of a seller without VAT): its number and
// dates, seller, purchaser, gross-only lines and payment as a document form.
#pragma once

#include "features/invoices/windows/base/invoice_form_wnd.h"

namespace Qmdataspace {
class TSaleDocument;
} // namespace Qmdataspace

class TReceiptWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TReceiptWnd(QWidget* owner = nullptr);
  ~TReceiptWnd() override;

  void AutoSaveDictionaries() override;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  void BeforeLoad(bool first) override;
  void LinesLoaded(bool first) override;
  void LoadOwnControls(bool first) override;
  bool CheckDocument() override;
  void UpdateOwnInterface() override;
  // The lines show again whatever the dialog changed.
  void AdvancedChanged(const TAdvancedSnapshot& before) override;

private:
  Qmdataspace::TSaleDocument* FDocument = nullptr;
};
