// The window kit's document mail interface over the signature windows: the signing options
// window, the certificate password prompt and the PDF signer. Sending by e-mail is not built yet:
// its window answers Cancel after telling the user so.
#pragma once

namespace tvx {
class IDocumentMail;
} // namespace tvx

namespace tvx::printwindows {

// The single instance.
tvx::IDocumentMail& SigningDocumentMail();

} // namespace tvx::printwindows
