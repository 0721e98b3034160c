// TMarginInvoiceWnd: the edit window of the VAT margin invoice. The regular invoice window does
// all of it by the class of its document; this one only makes margin invoices.
#pragma once

#include "features/invoices/windows/kinds/regular_invoice_wnd.h"

class TMarginInvoiceWnd : public TRegularInvoiceWnd {
  Q_OBJECT

public:
  explicit TMarginInvoiceWnd(QWidget* owner = nullptr);
};
