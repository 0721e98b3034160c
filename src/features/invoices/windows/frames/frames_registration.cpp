// The window catalog entries of the invoice frames' dialogs.
#include "features/invoices/windows/frames/frames_registration.h"

#include "features/documents/windows/document_frames_registration.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/frames/invoices_pick_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

using namespace tvx::kit;

// The dialogs of the document frames go in first, then the five window classes below, each under
// its own class name with a factory that makes the window without an owner.
void RegisterInvoiceFrameDialogs() {
  RegisterDocumentFrameDialogs();
  RegisterWindowClass("TAdvancedInvoiceWnd", [] { return new TAdvancedInvoiceWnd(); });
  // Describes how the window is reached: from a document of kind dkVatInvoice by its button
  // BAdvanced.
  tvx::kit::RegisterWindowRoad("TAdvancedInvoiceWnd",
                               {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BAdvanced"});
  // The exchange rate of that invoice's foreign currency, searched from its currency frame.
  tvx::kit::RegisterWindowRoad("TExchangeRateWnd", {.Owner = "TAdvancedInvoiceWnd", .Button = "SBSearchExchangeRate"});
  RegisterWindowClass("TInvoiceModeInfoWnd", [] { return new TInvoiceModeInfoWnd(); });
  RegisterWindowClass("TInvoiceModeChartWnd", [] { return new TInvoiceModeChartWnd(); });
  RegisterWindowClass("TInvoiceModeWizardWnd", [] { return new TInvoiceModeWizardWnd(); });
  // PickStoredInvoice looks the picker up by exactly this name and answers nothing when the
  // catalog does not give it the window.
  RegisterWindowClass("TInvoicesPickWnd", [] { return new TInvoicesPickWnd(); });
}
