// Fills the invoices list's batch output port with the print pipeline, the invoice markup
// generator, the signer, and the print, save, signature, password and progress windows.
#pragma once

namespace tvx::invoiceslist {
class IBatchOutput;
} // namespace tvx::invoiceslist

// The shell's batch output.
tvx::invoiceslist::IBatchOutput& ShellBatchOutput();
// The program start calls it once, beside InstallInvoicesListShell.
void InstallBatchOutput();
