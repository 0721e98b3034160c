// The payment documents' feature module.
#include "docs/other/payments/payments_module.h"

#include "base/document_template.h"
#include "data/document_kinds.h"
#include "data/payment_documents.h"
#include "docs/factory/payment_document_factory.h"
#include "docs/other/payments/payment_receipt_wnd.h"
#include "docs/other/payments/remittance_wnd.h"
#include "docs/other/payments/slips_list_wnd.h"
#include "gui/kit/core/app_services.h"
#include "print/notes/payment_doc_script.h"
#include "print/notes/remittance_form_script.h"

using namespace Qmdataspace;

namespace tvx::paymentdocs {

namespace {

std::vector<std::string> CashSlipMarkup(const TPaymentDocument& document, const TDocumentTemplate& layout) {
  std::vector<std::string> lines;
  const auto* slip = dynamic_cast<const TPaymentReceipt*>(&document);
  if (!slip) return lines;
  TPaymentReceiptScript script;
  script.FDocument = slip;
  script.SetTemplate(&layout);
  script.Make(lines);
  return lines;
}

} // namespace

std::vector<std::string> TransferFormMarkup(const TPaymentDocument& document, const TDocumentTemplate& layout,
                                            std::optional<bool> printOnForm) {
  std::vector<std::string> lines;
  const auto* form = dynamic_cast<const TRemittanceForm*>(&document);
  if (!form) return lines;
  TRemittanceFormScript script;
  script.FDocument = form;
  script.SetTemplate(&layout);
  if (printOnForm) script.FPrintOnForm = *printOnForm;
  script.Make(lines);
  return lines;
}

void Install(tvx::kit::TAppServices& services) {
  RegisterPaymentReceiptWnd();
  RegisterRemittanceWnd();
  RegisterSlipsListWnd();
  for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip})
    services.RegisterDocumentWindow(kind, "TPaymentReceiptWnd");
  services.RegisterDocumentWindow(dkRemittanceForm, "TRemittanceWnd");
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkCashSlip, &CashSlipMarkup);
  // The settings' print-on-form choice, as the window and the print dialog start from it.
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkTransferForm,
                                              [](const TPaymentDocument& document, const TDocumentTemplate& layout) {
                                                return TransferFormMarkup(document, layout, std::nullopt);
                                              });
}

void Uninstall(tvx::kit::TAppServices& services) {
  for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip, dkRemittanceForm})
    services.RegisterDocumentWindow(kind, nullptr);
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkCashSlip, nullptr);
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkTransferForm, nullptr);
}

} // namespace tvx::paymentdocs
