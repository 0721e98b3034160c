// The settings window's feature module.
#include "app/settings/settings_module.h"

#include "app/settings/app_settings_wnd.h"
#include "ui/kit/app_services.h"

namespace tvx::settings {

void Install(tvx::kit::TAppServices& services) {
  RegisterSettingsWindows();
  for (const TSettingsPageRow& row : ProgramSettingsPageRows()) services.Add(kSettingsPages, row);
}

} // namespace tvx::settings
