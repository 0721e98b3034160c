// The payment documents' feature module.
#include "docs/other/payments/payments_module.h"

#include "base/document_template.h"
#include "data/document_kinds.h"
#include "data/payment_documents.h"
#include "docs/factory/payment_document_factory.h"
#include "docs/other/payments/payment_receipt_wnd.h"
#include "docs/other/payments/slips_list_wnd.h"
#include "gui/kit/core/app_services.h"
#include "print/notes/payment_doc_script.h"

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

void Install(tvx::kit::TAppServices& services) {
  RegisterPaymentReceiptWnd();
  RegisterSlipsListWnd();
  for (const uint32_t kind : {dkCashInSlip, dkCashOutSlip}) services.RegisterDocumentWindow(kind, "TPaymentReceiptWnd");
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkCashSlip, &CashSlipMarkup);
}

void Uninstall(tvx::kit::TAppServices& services) {
  for (const uint32_t kind : {dkCashInSlip, dkCashOutSlip}) services.RegisterDocumentWindow(kind, nullptr);
  tvx::factory::RegisterPaymentDocumentMarkup(tvx::factory::pmkCashSlip, nullptr);
}

} // namespace tvx::paymentdocs
