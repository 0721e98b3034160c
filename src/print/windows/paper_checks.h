// The sheet checks of the print dialogs: whether the current printer's sheet holds the smallest
// page of the documents; when it does not, the error of section "ERRORS" is shown.
#pragma once

// Invoices, receipts and daily reports need an A5 sheet (the longer side at least 208 mm, the
// shorter one at least 146 mm, either way round); "ErrorInvoicePaperSize" otherwise.
bool InvoicePaperFitsPrinter();
// Cash slips and transfer forms need an A4 sheet (295 and 208 mm); "ErrorSlipPaperSize" otherwise.
bool SlipPaperFitsPrinter();
