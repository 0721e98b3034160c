// The fiscal device handlers the program offers, registered in a new registry at start-up, in the
// order the handler lists show them.
#pragma once

class TFiscalDevice;

namespace tvx::fiscal {

// Creates the handlers for the registry and registers them: the Novitus printer, then the
// emulator.
void RegisterFiscalHandlers(TFiscalDevice& device);

} // namespace tvx::fiscal
