#include "features/legacy/windows/legacy_windows_module.h"

#include "core/storage/db_storage.h"
#include "features/legacy/windows/legacy_conversion_windows.h"
#include "features/legacy/windows/legacy_converter.h"
#include "ui/kit/app_services.h"

namespace tvx::legacywindows {

void Install(tvx::kit::TAppServices& services) {
  TLegacyConverter& converter = LegacyConverter();
  converter.AskTranslateRemittances = [] { return AskTranslateRemittances(); };
  converter.CurrenciesChanged = [&services] { services.CurrenciesChanged(); };
  services.Provide<Dbstorage::TLegacyArchiveLoader>(Dbstorage::kLegacyArchiveLoaderPort, [](std::string_view stream) {
    LegacyConverter().LoadLegacyBackupArchive(stream);
  });
}

} // namespace tvx::legacywindows
