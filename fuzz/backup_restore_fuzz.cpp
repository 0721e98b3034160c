// Fuzz target: a backup archive restored, as the local and the online backup restore it. The
// first byte chooses the kind: even, a database archive (a storage stream, zipped or not, or an
// old backup archive) replacing the store; odd, a settings archive replacing the settings. The
// program services are the base ones, which write no file.
#include "core/basics/exceptions.h"
#include "core/data/data_object_factory.h"
#include "core/storage/db_storage.h"
#include "features/backup/rules/backup_archive.h"
#include "features/legacy/rules/legacy_converter.h"
#include "ui/kit/app_services.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(*argc, *argv);
  Qmdataspace::RegisterQmDataObjectFactory();
  // An old backup archive goes to the old data's converter, as in the program.
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(
      Dbstorage::kLegacyArchiveLoaderPort,
      [](std::string_view stream) { LegacyConverter().LoadLegacyBackupArchive(stream); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  static tvx::kit::TAppServices services;
  Dbstorage::ResetDBStorage();
  Dbstorage::DBStorage().Clock = [] { return 45358.5; };
  Dbstorage::FillDefaultTables();
  if (data[0] % 2 == 0) {
    (void)tvx::backup::RestoreDatabase(bytes, services);
    return 0;
  }
  int events = 0;
  tvx::backup::TRestoreEvents around{[&events] { ++events; }, [&events] { ++events; }};
  const tvx::backup::TRestoreResult result = tvx::backup::RestoreSettings(bytes, around, services);
  // The settings are replaced between both events or not at all.
  if ((result == tvx::backup::TRestoreResult::InvalidArchive) != (events == 0)) std::abort();
  return 0;
}
