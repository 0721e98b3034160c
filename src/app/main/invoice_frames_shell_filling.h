// Fills the invoice frames' ports with the shell: the currency frames of the advanced options,
// the numbering requests, the default seller fillers and the issue dates of the stored invoices.
#pragma once

// The program start calls it once, before the invoice windows and the frames' dialogs are made
// (RegisterInvoiceFrameDialogs registers those dialogs).
void InstallInvoiceFramesShell();
