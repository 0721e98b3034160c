// The invoice windows' ports filled with the shell: the document service over the request client,
// the document factory, the save hooks and the savers; the output over the print pipeline; and the
// windows registered in the factory's registry by kind.
#pragma once

namespace tvx::invoicebase {
class IInvoiceDocumentService;
class IInvoiceOutput;
} // namespace tvx::invoicebase

// The shell's implementations (single instances of the program).
tvx::invoicebase::IInvoiceDocumentService& ShellInvoiceDocumentService();
tvx::invoicebase::IInvoiceOutput& ShellInvoiceOutput();

// Fills the ports and registers the regular invoice window for kinds 1, 2, 6 and 8. The program
// start calls it once, after the frames' and the grid's registrations.
void InstallInvoiceWindows();
// Unregisters the windows and empties the ports (tests, the end of the program).
void UninstallInvoiceWindows();
