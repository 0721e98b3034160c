// TRRInvoiceWnd: the edit window of the VAT RR invoice (a purchase from a flat-rate farmer): its
// number and dates, the two parties whose roles follow who prints it, the lines, the payment and
// its further data dialog, as a document form.
#pragma once

#include "features/invoices/windows/base/invoice_form_wnd.h"

#include <memory>

class TRRAdvancedWnd;

namespace Qmdataspace {
class TRRInvoice;
} // namespace Qmdataspace

class TRRInvoiceWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TRRInvoiceWnd(QWidget* owner = nullptr);
  ~TRRInvoiceWnd() override;

  void AutoSaveDictionaries() override;
  // A cash or transfer slip of the invoice was made or edited: the recipient block shows the
  // stored party again.
  void OnSlipCreated(Qmdataspace::TBasicDocument& slip) override;
  void OnSlipEdited(Qmdataspace::TBasicDocument& slip) override;

  // The further data dialog (in place of the advanced options); the program-wide one unless a
  // test sets another.
  TRRAdvancedWnd* AdvancedWnd = nullptr;

  QLabel* LDateOfTransaction;
  TTDateFrame* DateOfTransactionFrame;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  bool CheckDocument() override;
  void UpdateOwnInterface() override;
  int ExecuteAdvanced() override;
  // The party captions and the supplier's fields follow a changed printed-by.
  void AdvancedChanged(const TAdvancedSnapshot& before) override;

private:
  Qmdataspace::TRRInvoice* FDocument = nullptr;
  std::unique_ptr<TRRAdvancedWnd> FOwnAdvanced;
};
