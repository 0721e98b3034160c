// Tests: a fresh data root ($TARVENIX_DATA_DIR, the runtime folder of the instance lock beside it),
// the program's single instances reset, scripted boxes and windows, and a language window that
// answers with a chosen code.
#pragma once

#include "app/main/app_saving.h"
#include "app/main/instance_lock.h"
#include "app/main/main_wnd.h"
#include "app/main/startup.h"
#include "base/application.h"
#include "base/languages.h"
#include "base/settings.h"
#include "data/cached_tables.h"
#include "gui/kit/core/testing/fake_services.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/xdi.h"
#include "masterdata/currencies/currency_iso_dictionary.h"
#include "objects/data_object.h"
#include "objects/data_object_factory.h"
#include "objects/object_property.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "storage/db_storage.h"
#include "storage/multi_storage.h"
#include "storage/storage_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tvx::app::testing {

class StartupFixture : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    char pattern[] = "/tmp/tvx-start-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    std::filesystem::create_directory(Root + "/run");
    ::setenv("TARVENIX_DATA_DIR", (Root + "/data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (Root + "/run").c_str(), 1);
    Restart();
  }
  // The process as before its start, with the language window answering ChosenLanguage.
  void Restart() {
    ResetAll();
    InstallProgramServices();
    StartupHooks().ChooseLanguage = [this](QWidget*) {
      ++LanguageAsked;
      Settings().SetGUILanguage(ChosenLanguage);
    };
  }
  void TearDown() override {
    ResetAll();
    ::unsetenv("TARVENIX_DATA_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(Root);
  }

  static void ResetAll() {
    tvx::kit::ResetWindowCatalog();
    TQM280XAR17::ResetCommandHandlers();
    ResetXDI();
    StartupHooks() = {};
    ResetStartupResources();
    ReleaseInstanceLock();
    UnlockCompanyFolder();
    ClearRescueCopyRequirement();
    Qmdataspace::ResetCachedTables();
    tvx::currencies::ResetCurrencyIsoDictionary();
    Dbstorage::ResetDBStorage();
    Dbstorage::ResetStorageJournal();
    ResetMultiStorage();
    ResetLanguages();
    RecreateSettings();
  }

  std::string DataFolder() const { return Root + "/data/"; }
  std::string DataFile() const { return DataFolder() + MyApp().DataFile(); }
  std::string IniFile() const { return DataFolder() + MyApp().IniFile(); }

  // A customer stored in the program's store; the customers' count.
  static uint32_t StoreCustomer(const std::string& name) {
    std::unique_ptr<TBasicDataObject> customer = CreateDataObject(otCustomer, /*withoutParts=*/true);
    customer->PropertyById(CUSTOMER_NAME)->SetAsText(name);
    Dbstorage::DBStorage().Insert(*customer);
    return Dbstorage::DBStorage().Count(otCustomer);
  }

  // A company's files written before the program starts: its settings, its store.
  void WriteSettings(const std::function<void(TMySettings&)>& change) {
    DataDirectory();
    TMySettings& settings = RecreateSettings();
    change(settings);
    settings.SaveToFile(IniFile());
    RecreateSettings();
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }

  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TGuiDriver Driver;
  std::string Root;
  int LanguageAsked = 0;
  int32_t ChosenLanguage = 0;
};

} // namespace tvx::app::testing
