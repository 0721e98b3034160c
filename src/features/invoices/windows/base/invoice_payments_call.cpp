// The payments window of an invoice window: the window's host is the invoice window, the slips'
// defaults come from the rules of new payment documents.
#include "features/invoices/windows/base/invoice_payments_call.h"

#include "core/data/payment_documents.h"
#include "core/docrules/payment_defaults.h"
#include "features/invoices/rules/invoice_payments.h"
#include "ui/kit/prompter.h"

namespace tvx::invoicebase {

namespace {

// What the payments window asks of its invoice window, answered by the invoice window's host and
// the payment documents' factory.
class TPaymentsHost final : public tvx::payments::IInvoicePaymentsHost {
public:
  explicit TPaymentsHost(IInvoiceSlipHost& host) : FHost(host) {}

  tvx::IPrompter& Prompter() override {
    tvx::IPrompter* own = FHost.PaymentsPrompter();
    return own ? *own : tvx::kit::DefaultPrompter();
  }
  void OnPaymentsEdited() override { FHost.OnPaymentsEdited(); }
  bool SaveBeforeCreatingSlip() override { return FHost.SaveBeforeCreatingSlip(); }
  bool SaveBeforeEditingSlip() override { return FHost.SaveBeforeEditingSlip(); }
  void ValidateSilently() override { FHost.ValidateSilently(); }
  void FillSlipDefaults(Qmdataspace::TPaymentDocument& slip, bool amountGiven, Currency amount) override {
    tvx::rules::FillPaymentDocumentDefaults(slip, /*customer=*/nullptr, amountGiven, amount);
  }
  bool SlipWindowExists(Qmdataspace::TDocumentKind kind) override { return FHost.SlipWindowExists(kind); }
  bool RunSlipWindow(Qmdataspace::TPaymentDocument& slip, QWidget* parent) override {
    return FHost.ShowSlipWindow(slip, parent);
  }
  void OnSlipCreated(Qmdataspace::TPaymentDocument& slip) override { FHost.OnSlipCreated(slip); }
  void OnSlipEdited(Qmdataspace::TPaymentDocument& slip) override { FHost.OnSlipEdited(slip); }
  void SaveDataFile() override { FHost.SaveDataFile(); }

private:
  IInvoiceSlipHost& FHost;
};

} // namespace

bool ShowInvoicePaymentsWindow(QWidget* parent, Qmdataspace::TBasicInvoice& invoice, IInvoiceSlipHost& host) {
  TPaymentsHost payments(host);
  return tvx::payments::ShowInvoicePayments(parent, invoice, payments);
}

} // namespace tvx::invoicebase
