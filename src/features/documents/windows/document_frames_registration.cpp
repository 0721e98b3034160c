// The window catalog entries of the document frames' dialogs.
#include "features/documents/windows/document_frames_registration.h"

#include "features/documents/windows/actual_issuers_wnd.h"
#include "features/documents/windows/seller_wnd.h"
#include "ui/kit/window_catalog.h"

using namespace tvx::kit;

void RegisterDocumentFrameDialogs() {
  RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  RegisterWindowClass("TActualIssuersWnd", [] { return new TActualIssuersWnd(); });
}
