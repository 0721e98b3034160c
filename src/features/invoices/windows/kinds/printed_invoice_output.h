// The invoice windows' output as the program has it: the print pipeline and the signer.
#pragma once

namespace tvx::invoicebase {
class IInvoiceOutput;
} // namespace tvx::invoicebase

namespace tvx::invoicewindows {

// The single instance; the invoice documents' module provides it (kInvoiceOutputPort).
tvx::invoicebase::IInvoiceOutput& PrintedInvoiceOutput();

} // namespace tvx::invoicewindows
