// Writes the generated company of the benchmarks into a data folder, so that the program can be
// started on it: tvx_write_company FOLDER [INVOICES] writes FOLDER/zk.dat (100 000 invoices unless
// told otherwise) and, when the folder has no settings yet, settings that choose the first GUI
// language, so that the start asks nothing; start the program with TARVENIX_DATA_DIR=FOLDER.
#include "company_generator.h"
#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/storage/db_storage.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [INVOICES]\n", argv[0]);
    return 2;
  }
  const long invoices = argc == 3 ? std::atol(argv[2]) : 100000;
  if (invoices <= 0) {
    std::fprintf(stderr, "%s: the number of invoices must be positive\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    const std::string file = (folder / MyApp().DataFile()).string();
    tvx::bench::InstallBusinessClasses();
    Dbstorage::TDBStorage store;
    store.SetStorageSignature(MyApp().VersionSign());
    store.SetBackupSignature(MyApp().ArchiveVersionSign());
    tvx::bench::GenerateCompany(store, tvx::bench::CompanySizeOf(static_cast<std::size_t>(invoices)));
    store.SaveToFile(file, /*zip=*/false);
    const std::filesystem::path settings = folder / MyApp().IniFile();
    if (!std::filesystem::exists(settings)) {
      TMySettings& chosen = RecreateSettings();
      chosen.SetGUILanguage(0);
      chosen.SaveToFile(settings.string());
    }
    std::printf("%s: %ld invoices, %.1f MB\n", file.c_str(), invoices,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}
