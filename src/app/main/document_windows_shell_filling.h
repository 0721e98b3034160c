// The receipt window and the other invoice-family windows beside the regular one, registered in
// the document factory's registry by kind.
#pragma once

// Registers the windows; the program start calls it after InstallInvoiceWindows (whose ports
// and frame fillers they use).
void InstallDocumentWindows();
// Unregisters and frees them (tests, the end of the program), before UninstallInvoiceWindows.
void UninstallDocumentWindows();
