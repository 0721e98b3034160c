// The inventory documents' feature module: the goods dispatched note window for kinds 18 and 19,
// its dialogs and the inventory documents picker.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::inventory {

void Install(tvx::kit::TAppServices& services);

} // namespace tvx::inventory
