// TCrtInvoiceWnd: the edit window of the correcting invoice: its number and dates, the simplified
// and exempt switches, seller, the corrected invoice, purchaser, the line pairs and the settlement
// text, as a document form.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/windows/base/invoice_form_wnd.h"

class TCrtFrame;

namespace Qmdataspace {
class TCrtInvoice;
} // namespace Qmdataspace

class TCrtInvoiceWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TCrtInvoiceWnd(QWidget* owner = nullptr);
  ~TCrtInvoiceWnd() override;

  void AutoSaveDictionaries() override;
  void SetCalculationMode(Qmdataspace::TCalcMode mode) override;
  // Replaces the corrected data, the parties and the line pairs with those of the stored invoice
  // of the kind and id; the correction keeps its own number and issue date.
  virtual void LoadCorrectedInvoice(Qmdataspace::TDocumentKind kind, uint32_t id);

  QGroupBox* GBSeller;
  QGroupBox* GBCorrected;
  TCrtFrame* CrtFrame;
  QGroupBox* GBPurchaser;
  QLabel* LSettlement;
  QLineEdit* ESettlement;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  bool DocumentComplete() const override;
  bool CheckDocument() override;
  void UpdateOwnInterface() override;
  // The correction's VAT date follows its issue date.
  void OwnIssueDateChanged() override;

private:
  void CBSimplifiedClick();
  void CBExemptedClick();

  Qmdataspace::TCrtInvoice* FDocument = nullptr;
};
