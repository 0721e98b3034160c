// The vindication documents' feature module: the interest notes list with its dialogs, and the
// layout designer's examples of the reminder, demand and interest note layouts.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::vindication {

void Install(tvx::kit::TAppServices& services);

} // namespace tvx::vindication
