// The payment documents' feature module.
#include "features/payments/windows/payments_module.h"

#include "core/data/document_kinds.h"
#include "features/payments/windows/payment_documents_settings_pages.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/payments/windows/remittance_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/list_commands.h"

using namespace Qmdataspace;

namespace tvx::paymentdocs {

// Makes the payment documents known to the program: the window classes go into the catalog first,
// then the services learn by class name which window opens which document kind. The list command
// and the settings pages are added as rows.
void Install(tvx::kit::TAppServices& services) {
  RegisterPaymentReceiptWnd();
  RegisterRemittanceWnd();
  RegisterSlipsListWnd();
  // Both cash kinds share one window class, which tells them apart by the document's kind. The
  // name must match the one the class is registered under.
  for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip})
    services.RegisterDocumentWindow(kind, "TPaymentReceiptWnd");
  services.RegisterDocumentWindow(dkRemittanceForm, "TRemittanceWnd");
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("ASlipList", &SlipsListWnd));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPagePaymentReceipts, &SettingsPagePaymentReceipts>(
                                   "SettingsPagePaymentReceipts"));
  services.Add(kSettingsPages, tvx::settings::PageRow<TSettingsPageSlips, &SettingsPageSlips>("SettingsPageSlips"));
}

} // namespace tvx::paymentdocs
