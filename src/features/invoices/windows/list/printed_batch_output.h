// The invoices list's batch output on the print pipeline, the invoice markup generator, the
// signer, and the print, save, signature, password and progress windows.
#pragma once

namespace tvx::invoiceslist {

class IBatchOutput;

// The single instance; the invoices list's module installs it.
IBatchOutput& PrintedBatchOutput();

} // namespace tvx::invoiceslist
