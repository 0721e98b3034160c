// The margin invoice window.
#include "features/invoices/windows/kinds/margin_invoice_wnd.h"

#include "core/objects/object_types.h"
#include "ui/kit/form_builder.h"

// Runs after the regular window's constructor, so the form design and ObjectType set here are the
// ones that stand.
TMarginInvoiceWnd::TMarginInvoiceWnd(QWidget* owner) : TRegularInvoiceWnd(owner) {
  tvx::kit::SetFormDesign(this, "MarginInvoiceWnd");
  ObjectType = otMarginInvoice;
}
