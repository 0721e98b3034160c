// The window catalog entries of the document frames' dialogs.
#include "features/documents/windows/document_frames_registration.h"

#include "features/documents/windows/actual_issuers_wnd.h"
#include "features/documents/windows/seller_wnd.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

using namespace tvx::kit;

void RegisterDocumentFrameDialogs() {
  RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  // The seller of an invoice, from its issuer's frame.
  tvx::kit::RegisterWindowRoad("TSellerWnd",
                               {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "IssuerFrame/BEdit"});
  RegisterWindowClass("TActualIssuersWnd", [] { return new TActualIssuersWnd(); });
  // The actual issuers of that invoice, from the seller's dialog.
  tvx::kit::RegisterWindowRoad("TActualIssuersWnd", {.Owner = "TSellerWnd", .Button = "BActualIssuers"});
  // A bank account added to the seller's list there.
  RegisterDoorWindow("TAccountWnd", [] { return new TAccountWnd(); }, {.Owner = "TSellerWnd", .Button = "SBAdd"});
}
