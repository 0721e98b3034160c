// The settings window's feature module.
#include "app/settings/settings_module.h"

#include "app/settings/app_settings_wnd.h"

namespace tvx::settings {

void Install(tvx::kit::TAppServices&) { RegisterSettingsWindows(); }

} // namespace tvx::settings
