// The invoice windows of the program: the single instances the document factory's registry
// holds, by the kinds each edits.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <vector>

class TRegularInvoiceWnd;

namespace tvx::invoicewindows {

// VAT, VAT MP, pro forma and internal invoices.
const std::vector<Qmdataspace::TDocumentKind>& RegularInvoiceKinds();
// Made on first use.
TRegularInvoiceWnd& RegularInvoiceWnd();
// Frees the windows made (tests, the end of the program).
void ReleaseInvoiceWindows();

} // namespace tvx::invoicewindows
