/*
 * Connects the old-data converter with the user interface. Install fills the converter's callbacks
 * with windows and message boxes and provides the loader for old backup archives. Both work on the
 * one converter that LegacyConverter() gives, so the callbacks set here also serve an archive
 * loaded later.
 */
#include "features/legacy/windows/legacy_windows_module.h"

#include "core/storage/db_storage.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/windows/legacy_conversion_windows.h"
#include "ui/kit/app_services.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/prompter.h"

namespace tvx::legacywindows {

void Install(tvx::kit::TAppServices& services) {
  TLegacyConverter& converter = LegacyConverter();
  converter.AskTranslateRemittances = [] { return AskTranslateRemittances(); };
  converter.AskWarning = [](const char* key, const std::vector<std::string>& args) {
    // Only Yes counts as consent; any other result is a refusal.
    return MsgBox(tvx::PromptText("INIT", key, args), MB_YESNO | MB_ICONWARNING) == IDYES;
  };
  // Holds services by reference, so it must outlive the converter's use of this callback.
  converter.CurrenciesChanged = [&services] { services.CurrenciesChanged(); };
  services.Provide<Dbstorage::TLegacyArchiveLoader>(Dbstorage::kLegacyArchiveLoaderPort, [](std::string_view stream) {
    TLegacyConverter& loader = LegacyConverter();
    loader.LoadLegacyBackupArchive(stream);
    // An old archive's slips numbered as their own document got numbers of their own: told.
    if (!loader.RenumberedSlips.empty()) NotifyMsg(RenumberedSlipsText(loader.RenumberedSlips));
  });
}

} // namespace tvx::legacywindows
