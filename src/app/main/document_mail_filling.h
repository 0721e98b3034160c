// Fills the window kit's document mail interface: the signing options window, the certificate
// password prompt and the PDF signer. Sending by e-mail is not built yet: its window answers
// Cancel after telling the user so.
#pragma once

namespace tvx::kit {
class IDocumentMail;
} // namespace tvx::kit

// The shell's mail interface.
tvx::kit::IDocumentMail& ShellDocumentMail();
// The program start calls it once, beside InstallKitPrinting.
void InstallDocumentMail();
