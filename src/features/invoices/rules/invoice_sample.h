// The sample invoice that the layout designer shows and prints with the layout being designed.
#pragma once

#include "features/invoices/rules/invoice_output.h"

#include <functional>

class TInvoiceTemplate;

namespace Qmdataspace {
class TRegularInvoice;
} // namespace Qmdataspace

namespace tvx::invoicebase {

// What the designer calls to show a sample with its layout (its "example" command).
using TDesignerSample = std::function<void(const TInvoiceTemplate& layout)>;

// Fills the invoice with the sample's values (one service line, the default seller of the
// settings or a sample seller, a sample buyer) and its markup with the layout into `markup`.
void FillSampleInvoice(Qmdataspace::TRegularInvoice& invoice, const TInvoiceTemplate& layout, TMarkup& markup);
// The sample's preview; printed when the user asks from the preview.
void ShowDesignerSample(const TInvoiceTemplate& layout);

} // namespace tvx::invoicebase
