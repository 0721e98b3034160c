// The fiscal devices' feature module: the receipt window for its kind, the device selection and
// setup windows in the window catalog, and the emulator's setup window behind the handlers' port.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::fiscalwindows {

void Install(tvx::kit::TAppServices& services);

} // namespace tvx::fiscalwindows
