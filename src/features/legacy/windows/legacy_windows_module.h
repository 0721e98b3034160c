// The old-data conversion's feature module: the converter asks its transfer-forms question in
// its window, tells the program when the currencies were replaced, and reads the old backup
// archives the store is given.
#pragma once

namespace tvx::kit {
class TAppServices;
}

namespace tvx::legacywindows {

void Install(tvx::kit::TAppServices& services);

} // namespace tvx::legacywindows
