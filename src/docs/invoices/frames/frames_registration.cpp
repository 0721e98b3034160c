// The window catalog entries of the invoice frames' dialogs.
#include "docs/invoices/frames/frames_registration.h"

#include "docs/invoices/frames/advanced_invoice_wnd.h"
#include "docs/invoices/frames/invoice_mode_frames.h"
#include "docs/invoices/frames/invoices_pick_wnd.h"
#include "docs/shared/windows/document_frames_registration.h"
#include "gui/kit/core/window_catalog.h"

using namespace tvx::kit;

// Registers the invoice frames' dialogs by class name with factories that create a new window on
// each call. The shared document dialogs are registered first, so one call covers both groups. A
// name here must match the one used to look the window up.
void RegisterInvoiceFrameDialogs() {
  RegisterDocumentFrameDialogs();
  RegisterWindowClass("TAdvancedInvoiceWnd", [] { return new TAdvancedInvoiceWnd(); });
  RegisterWindowClass("TInvoiceModeInfoWnd", [] { return new TInvoiceModeInfoWnd(); });
  RegisterWindowClass("TInvoiceModeChartWnd", [] { return new TInvoiceModeChartWnd(); });
  RegisterWindowClass("TInvoiceModeWizardWnd", [] { return new TInvoiceModeWizardWnd(); });
  RegisterWindowClass("TInvoicesPickWnd", [] { return new TInvoicesPickWnd(); });
}
