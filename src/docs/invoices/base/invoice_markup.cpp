// The markup of an invoice-family document by the invoice markup generator.
#include "base/settings.h"
#include "docs/invoices/base/invoice_output.h"
#include "print/generators/invoice_script.h"

namespace tvx::invoicebase {

bool MakeInvoiceMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                       const TInvoiceTemplate* layout, TMarkup& markup) {
  markup.clear();
  TInvoiceScript script;
  script.Document = &document;
  script.CopiesMode = copies.Mode;
  script.CopyCount = copies.Count;
  script.SetTemplate(layout ? layout : &Settings().InvoiceTemplate());
  if (script.Make(markup)) return true;
  markup.clear();
  return false;
}

} // namespace tvx::invoicebase
