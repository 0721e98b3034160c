// The window catalog entries of the document frames' dialogs.
#include "docs/shared/windows/document_frames_registration.h"

#include "docs/shared/windows/actual_issuers_wnd.h"
#include "docs/shared/windows/seller_wnd.h"
#include "gui/kit/core/window_catalog.h"

using namespace tvx::kit;

void RegisterDocumentFrameDialogs() {
  RegisterWindowClass("TSellerWnd", [] { return new TSellerWnd(); });
  RegisterWindowClass("TActualIssuersWnd", [] { return new TActualIssuersWnd(); });
}
