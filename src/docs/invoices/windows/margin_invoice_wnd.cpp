// The margin invoice window.
#include "docs/invoices/windows/margin_invoice_wnd.h"

#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "objects/object_types.h"

// The base constructor builds the regular invoice window first, so the form design and object type
// set here are the ones that stand.
TMarginInvoiceWnd::TMarginInvoiceWnd(QWidget* owner) : TRegularInvoiceWnd(owner) {
  tvx::kit::SetFormDesign(this, "MarginInvoiceWnd", tvx::kit::DesignText(this, "MarginInvoiceWnd"));
  ObjectType = otMarginInvoice;
}
