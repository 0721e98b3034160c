// The invoice windows' document service and output as the program has them: the store, the
// server's client, the rules of a save, the document factory and the program's services; the
// print pipeline and the signer.
#pragma once

namespace tvx::docshared {
class IDocumentService;
} // namespace tvx::docshared

namespace tvx::invoicebase {
class IInvoiceOutput;
} // namespace tvx::invoicebase

namespace tvx::invoicewindows {

// The single instances; the invoice documents' module installs them.
tvx::docshared::IDocumentService& StoredDocumentService();
tvx::invoicebase::IInvoiceOutput& PrintedInvoiceOutput();

} // namespace tvx::invoicewindows
