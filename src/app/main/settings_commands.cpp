// The settings, languages and companies commands over the settings window and the company
// manager, and the manager's events bound to the main window.
#include "app/main/settings_commands.h"

#include "app/companies/multi_company_gui.h"
#include "app/main/app_saving.h"
#include "app/main/main_wnd.h"
#include "app/settings/app_settings_wnd.h"
#include "core/base/settings.h"
#include "ui/kit/object_base_wnd.h"

namespace {

using tvx::settings::TSettingsStart;

void ShowSettings(TSettingsStart start) {
  // Afterwards, also after a failure: the default document kind may have changed, and the PDF
  // opening switch is held by the edit windows.
  struct TAfterSteps {
    TSettingsStart Start;
    ~TAfterSteps() {
      if (MainWnd) MainWnd->UpdateStatusBar();
      if (Start == TSettingsStart::FirstPage) SetAutoOpenPDF(Settings().AutoOpenPDF());
    }
  } after{start};
  tvx::settings::ShowAppSettings(start, MainWnd);
}

void BindCompanyEvents() {
  tvx::companies::TMultiCompanyGUI& manager = tvx::companies::MultiCompanyGUI();
  auto save = [](bool& goOn) {
    if (MainWnd) MainWnd->SaveBeforeCompanySwitch(goOn);
  };
  auto reload = [](bool& failed) {
    if (MainWnd) MainWnd->ReloadCompany(failed);
  };
  manager.OnBeforeModeSwitch = save;
  manager.OnAfterModeSwitch = reload;
  manager.OnBeforeCompanySwitch = save;
  manager.OnAfterCompanySwitch = reload;
  manager.OnCompaniesChanged = [] {
    if (MainWnd) MainWnd->CompaniesChanged();
  };
}

} // namespace

void InstallSettingsAndCompanyCommands() {
  BindCompanyEvents();
  TQM280XAR17::SetCommandHandler("ASettings", [] { ShowSettings(TSettingsStart::FirstPage); });
  TQM280XAR17::SetCommandHandler("ALanguages", [] { ShowSettings(TSettingsStart::Localization); });
  TQM280XAR17::SetCommandHandler("ACompanies", [] { tvx::companies::MultiCompanyGUI().Execute(); });
}
