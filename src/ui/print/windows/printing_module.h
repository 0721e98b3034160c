// The printing feature module: the document outputs of the window kit over the print pipeline
// and the signature windows.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::printwindows {

// The kit's document printing on the print pipeline and its document mail on the signature
// windows (signing the documents' PDF files; no e-mail sending yet).
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::printwindows
