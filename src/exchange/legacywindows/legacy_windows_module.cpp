/*
 * Connects the legacy converter to the application by handing it callbacks and by offering its
 * archive loading through a storage port.
 */
#include "exchange/legacywindows/legacy_windows_module.h"

#include "exchange/legacyconvert/legacy_converter.h"
#include "exchange/legacywindows/legacy_conversion_windows.h"
#include "gui/kit/core/app_services.h"
#include "storage/db_storage.h"

namespace tvx::legacywindows {

void Install(tvx::kit::TAppServices& services) {
  TLegacyConverter& converter = LegacyConverter();
  converter.AskTranslateRemittances = [] { return AskTranslateRemittances(); };
  // Holds `services` by reference, so it has to outlive the converter's use of this callback.
  converter.CurrenciesChanged = [&services] { services.CurrenciesChanged(); };
  services.Provide<Dbstorage::TLegacyArchiveLoader>(Dbstorage::kLegacyArchiveLoaderPort, [](std::string_view stream) {
    LegacyConverter().LoadLegacyBackupArchive(stream);
  });
}

} // namespace tvx::legacywindows
