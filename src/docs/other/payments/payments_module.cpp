// The payment documents' feature module.
#include "docs/other/payments/payments_module.h"

#include "data/document_kinds.h"
#include "docs/other/payments/payment_documents_settings_pages.h"
#include "docs/other/payments/payment_receipt_wnd.h"
#include "docs/other/payments/remittance_wnd.h"
#include "docs/other/payments/slips_list_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/lists/core/list_commands.h"

using namespace Qmdataspace;

namespace tvx::paymentdocs {

// Registers the three window classes and then hands the services what leads to them. Both cash
// slip kinds share the class name TPaymentReceiptWnd, so that window serves cash in and cash out
// alike, while dkRemittanceForm goes to TRemittanceWnd. The slips list gets a list command, and
// two settings pages join the shared kSettingsPages entries.
void Install(tvx::kit::TAppServices& services) {
  RegisterPaymentReceiptWnd();
  RegisterRemittanceWnd();
  RegisterSlipsListWnd();
  for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip})
    services.RegisterDocumentWindow(kind, "TPaymentReceiptWnd");
  services.RegisterDocumentWindow(dkRemittanceForm, "TRemittanceWnd");
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("ASlipList", &SlipsListWnd));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPagePaymentReceipts, &SettingsPagePaymentReceipts>(
                                   "SettingsPagePaymentReceipts"));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageSlips, &SettingsPageSlips>("SettingsPageSlips"));
}

} // namespace tvx::paymentdocs
