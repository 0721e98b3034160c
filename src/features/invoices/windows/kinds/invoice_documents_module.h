// The invoice documents' feature module: the invoice-family windows with their frames' and the
// item grid's dialogs, their output, and their payments window.
#pragma once

namespace tvx {
class TPortRegistry;
} // namespace tvx

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::invoicewindows {

// Registers the dialogs in the window catalog, installs the output and the frames' currency parts,
// registers the windows by the kinds they edit and connects the payments window (before the
// program creates the catalog's windows).
void Install(tvx::kit::TAppServices& services);

// Provides the advanced options' currency parts.
void InstallFrameParts(tvx::TPortRegistry& ports);

} // namespace tvx::invoicewindows
