// The backup archives over a temporary company folder holding the test company, the storage's
// clock fixed: database copies plain and zipped restored byte for byte after further changes, the
// journal gone and the next start on the restored data; damaged copies refused with the store and
// its file as they were; settings copies restored, foreign files refused, the password never in a
// copy; copies written whole, for the user only.
#include "features/backup/rules/backup_archive.h"

#include "app/fixture/road_services.h"
#include "app/main/app_saving.h"
#include "core/base/application.h"
#include "core/base/secret_store.h"
#include "core/base/settings.h"
#include "core/base/settings_completeness.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/base/text_lookup.h"
#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/network/object_services.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_types.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "core/storage/zip_stream.h"
#include "core/translation/testing/language_fixture.h"
#include "features/backup/rules/backup_controller.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/prompter.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::backup;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;
namespace fs = std::filesystem;

namespace {

const TDateTime kSaveTime = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0);

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// The entry count of a ZIP archive without a comment, from its end-of-central-directory record.
int ZipEntryCount(const std::string& bytes) {
  constexpr std::size_t kRecordSize = 22;
  if (bytes.size() < kRecordSize) return -1;
  const std::string_view record(bytes.data() + bytes.size() - kRecordSize, kRecordSize);
  if (record.substr(0, 4) != std::string_view("PK\x05\x06", 4)) return -1;
  return static_cast<unsigned char>(record[10]) | static_cast<unsigned char>(record[11]) << 8;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class BackupArchive : public ::testing::Test {
protected:
  std::optional<tvx::TScopedPort<std::shared_ptr<TSecretStore>>> SecretsPort;
  void SetUp() override {
    EnsureApplication();
    // The restore tells what stops it through the base services' messages, shown by the kit.
    tvx::kit::InstallBaseMessageBoxes();
    Folder = FScratch.Path() + "/";
    Copies = Folder + "copies/";
    fs::create_directory(Copies);
    Network::InstallObjectServices();
    Qmdataspace::RegisterQmDataObjectFactory();
    Queries::InstallSelectExecutor();
    Qmdataspace::ResetCachedTables();
    auto secrets = std::make_shared<TMemorySecretStore>();
    Secrets = secrets.get();
    SecretsPort.emplace(kSecretStorePort, std::move(secrets));
    RecreateSettings();
    ResetMultiStorage();
    MultiStorage().SetProgramFolder(Folder);
    MultiStorage().SetMode(TMultiStorage::kModeSingle);
    Restart();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    ASSERT_TRUE(SaveWholeDataFile(/*silent=*/true));
    // The store as a start finds it: loaded from its file, its journal attached.
    Restart();
    LoadDataFile();
  }
  void TearDown() override {
    ResetMultiStorage();
    Dbstorage::ResetStorageJournal();
    Dbstorage::ResetDBStorage();
    RecreateSettings();
    SecretsPort.reset();
    tvx::Ports().Withdraw(kBaseMessageHandlerPort);
  }
  // The process as at a new start: an empty store under the fixed clock, no journal.
  static void Restart() {
    Dbstorage::ResetStorageJournal();
    Dbstorage::ResetDBStorage();
    Dbstorage::DBStorage().Clock = [] { return kSaveTime; };
  }
  static std::string Stream() {
    std::string stream;
    Dbstorage::DBStorage().SaveToStream(stream, /*zip=*/false);
    return stream;
  }
  static void AddCustomer(const std::string& name) {
    Qmdataspace::TCustomer customer;
    customer.Name.SetAsText(name);
    Dbstorage::DBStorage().Insert(customer);
  }
  std::string DataFile() const { return Folder + MyApp().DataFile(); }
  std::string JournalFile() const { return Dbstorage::TStorageJournal::JournalFileOf(DataFile()); }
  std::string IniFile() const { return Folder + MyApp().IniFile(); }
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }

  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
  tvx::app::testing::TRoadServices Program;
  TMemorySecretStore* Secrets = nullptr;
  tvx::testing::TTempFolder FScratch{"tvx-backup"};
  std::string Folder;
  std::string Copies;
};

TEST_F(BackupArchive, DatabaseCopiesRestoreTheStoreByteForByteAfterFurtherChanges) {
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    const std::string copy = Copies + (compress ? "zipped.bck" : "plain.bck");
    const std::string atCopy = Stream();
    WriteDatabaseCopy(Dbstorage::DBStorage(), copy, compress);
    const std::string bytes = ReadWholeFile(copy);
    EXPECT_EQ(ModeOf(copy), 0600u);
    if (compress) {
      EXPECT_TRUE(Dbstorage::IsZipStream(bytes));
      EXPECT_EQ(ZipEntryCount(bytes), 1);
    } else {
      EXPECT_EQ(bytes, atCopy);
    }

    AddCustomer("Nowy klient po kopii");
    ASSERT_TRUE(SaveDataFile(/*silent=*/true));
    ASSERT_TRUE(fs::exists(JournalFile())) << "the change went to the journal";
    ASSERT_NE(Stream(), atCopy);

    const std::string replaced = Stream();
    std::string rescue;
    EXPECT_EQ(RestoreDatabase(bytes, Program, &rescue), TRestoreResult::Restored);
    EXPECT_EQ(Stream(), atCopy);
    // What it replaced is kept whole beside the file; an earlier rescue copy stays.
    EXPECT_EQ(rescue, DataFile() + (compress ? "_bck.1" : "_bck"));
    EXPECT_EQ(ReadWholeFile(rescue), replaced);
    EXPECT_FALSE(fs::exists(JournalFile()));
    EXPECT_EQ(ReadWholeFile(DataFile()), atCopy);

    Restart();
    LoadDataFile();
    EXPECT_EQ(Stream(), atCopy) << "the next start loads the restored data";
  }
}

TEST_F(BackupArchive, ACopyHoldsTheChangesStillInTheJournal) {
  const uint32_t inFile = Dbstorage::DBStorage().Count(otCustomer);
  AddCustomer("Klient tylko w dzienniku");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  ASSERT_TRUE(fs::exists(JournalFile()));
  const std::string copy = Copies + "copy.bck";
  WriteDatabaseCopy(Dbstorage::DBStorage(), copy, /*compress=*/false);
  Dbstorage::TDBStorage other;
  other.LoadFromFile(copy);
  EXPECT_EQ(other.Count(otCustomer), inFile + 1);
  EXPECT_EQ(ReadWholeFile(copy), Stream());
}

// Without its rescue copy a restore does not go on: the user is told and nothing changes.
TEST_F(BackupArchive, ARestoreWhoseRescueCopyCannotBeWrittenChangesNothing) {
  const std::string copy = Copies + "copy.bck";
  WriteDatabaseCopy(Dbstorage::DBStorage(), copy, /*compress=*/false);
  const std::string bytes = ReadWholeFile(copy);
  AddCustomer("Po kopii");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  const std::string current = Stream();
  const std::string dataFile = ReadWholeFile(DataFile());
  const std::string journal = ReadWholeFile(JournalFile());
  const std::vector<std::string> files = FilesIn(Folder);
  Fakes.Boxes->Expect(IDOK, "Przywracanie nie zostało wykonane");
  std::string rescue = "unchanged";
  {
    const tvx::testing::TFileFaults faults{tvx::testing::TFileFault::RenameFails};
    EXPECT_EQ(RestoreDatabase(bytes, Program, &rescue), TRestoreResult::NotKept);
  }
  EXPECT_NE(Fakes.Boxes->Shown().back().Text.find(DataFile() + "_bck"), std::string::npos);
  EXPECT_EQ(rescue, "");
  EXPECT_EQ(Stream(), current);
  EXPECT_EQ(ReadWholeFile(DataFile()), dataFile);
  EXPECT_EQ(ReadWholeFile(JournalFile()), journal);
  EXPECT_EQ(FilesIn(Folder), files);
}

TEST_F(BackupArchive, DamagedDatabaseCopiesChangeNothing) {
  const std::string good = Stream();
  std::string zipped = good;
  Dbstorage::ZipStreamInPlace(zipped);
  std::string countPastTheEnd = good;
  // The first table's record count, after the stream's head and the table's version tag.
  for (std::size_t i = 40; i < 44; ++i) countPastTheEnd[i] = '\xF0';
  std::string flipped = zipped;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
  std::ostringstream settings;
  Settings().SaveToStream(settings);
  struct Case {
    const char* Name;
    std::string Bytes;
    bool RefusedWhenChosen; // its header already does not read
  };
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() * 2 / 3), false},
      {"count past the end", countPastTheEnd, false},
      // Choosing it unpacks only the head of its entry; the restore finds the damage.
      {"zipped, a byte flipped", flipped, false},
      {"zipped, cut after its head", zipped.substr(0, zipped.size() / 2), false},
      {"zipped, its head damaged", zipped.substr(0, 40), true},
      {"empty", "", true},
      {"settings named .bck", settings.str(), true},
  };
  const std::string dataFile = ReadWholeFile(DataFile());
  const std::vector<std::string> filesBefore = FilesIn(Folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RestoreDatabase(c.Bytes, Program), TRestoreResult::InvalidArchive);
    EXPECT_EQ(Stream(), good);

    const std::string file = Copies + "damaged.bck";
    WriteFile(file, c.Bytes);
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    if (c.RefusedWhenChosen) {
      prompter.Expect(tvx::TPromptKind::Error, kBackupSection, "ErrorInvalidArchive");
      EXPECT_FALSE(controller.ChooseSource(file));
      EXPECT_EQ(controller.Source().Type, TArchiveType::atNone);
    } else {
      ASSERT_TRUE(controller.ChooseSource(file));
      EXPECT_EQ(controller.Source().Time, kSaveTime);
      prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "DataRestoreWarning", true)
          .Expect(tvx::TPromptKind::Error, kBackupSection, "ErrorInvalidArchive");
      controller.Restore({});
    }
    EXPECT_TRUE(prompter.Done());
    EXPECT_EQ(Stream(), good);
    EXPECT_EQ(ReadWholeFile(DataFile()), dataFile) << "no file written";
  }
  EXPECT_EQ(FilesIn(Folder), filesBefore);
}

// An old backup archive holding more document lines than the program reads is told as too large
// for the program, naming the bound, not as damaged; the store, its file and the folder stay.
TEST_F(BackupArchive, AnOldArchiveTooLargeForTheProgramIsToldSoNamingTheBound) {
  const tvx::TScopedPort<Dbstorage::TLegacyArchiveLoader> loader(
      Dbstorage::kLegacyArchiveLoaderPort,
      [](std::string_view) { throw EStorageTooLarge("more than 1000000 document lines in the file", 1000000); });
  // The old archive's head: its signature, the four presence bytes and its date.
  std::string old = std::string("\x0D\x00", 2) + "QM150KWZ06BCK" + std::string("\x01\x00\x00\x01", 4);
  const double date = kSaveTime;
  old.append(reinterpret_cast<const char*>(&date), sizeof date);
  const std::string file = Copies + "old.bck";
  WriteFile(file, old + "documents");
  const std::string good = Stream();
  const std::string dataFile = ReadWholeFile(DataFile());
  const std::vector<std::string> filesBefore = FilesIn(Folder);

  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  ASSERT_TRUE(controller.ChooseSource(file));
  EXPECT_EQ(controller.Source().Time, kSaveTime);
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "DataRestoreWarning", true)
      .Expect(tvx::TPromptKind::Error, kBackupSection, "ErrorArchiveTooManyLines");
  controller.Restore({});
  EXPECT_TRUE(prompter.Done());
  const std::string& told = prompter.Shown().back().Text;
  EXPECT_NE(told.find("1000000"), std::string::npos) << told;
  EXPECT_NE(told.find("zbyt duże"), std::string::npos) << told;
  EXPECT_EQ(Stream(), good);
  EXPECT_EQ(ReadWholeFile(DataFile()), dataFile);
  EXPECT_EQ(FilesIn(Folder), filesBefore) << "no rescue copy left";
}

// A named pipe chosen as an archive is no file: choosing it is refused at once, naming it, and
// the source stays unchosen.
TEST_F(BackupArchive, ANamedPipeChosenAsAnArchiveIsRefusedAtOnce) {
  for (const char* name : {"pipe.bck", "pipe.ini"}) {
    SCOPED_TRACE(name);
    const tvx::testing::TNamedPipe pipe(Copies + name);
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    try {
      controller.ChooseSource(pipe.Path());
      ADD_FAILURE() << "a named pipe was chosen";
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(pipe.Path() + ": it is not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_EQ(controller.Source().Type, TArchiveType::atNone);
    EXPECT_TRUE(prompter.Shown().empty());
  }
}

TEST_F(BackupArchive, ADamagedNewSourceKeepsTheEarlierOneWhole) {
  const std::string good = Copies + "good.bck";
  WriteDatabaseCopy(Dbstorage::DBStorage(), good, /*compress=*/false);
  const std::string bad = Copies + "bad.bck";
  WriteFile(bad, "not a copy");
  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  ASSERT_TRUE(controller.ChooseSource(good));
  prompter.Expect(tvx::TPromptKind::Error, kBackupSection, "ErrorInvalidArchive");
  EXPECT_FALSE(controller.ChooseSource(bad));
  EXPECT_EQ(controller.SourceFile(), good);
  EXPECT_EQ(controller.Source().Type, TArchiveType::atDatabase);
  EXPECT_EQ(controller.Source().Time, kSaveTime);
}

TEST_F(BackupArchive, DatabaseRestoreAnnouncesOnlyAWrittenFileAndCallsNoEvent) {
  const std::string copy = Copies + "copy.bck";
  WriteDatabaseCopy(Dbstorage::DBStorage(), copy, /*compress=*/true);
  int events = 0;
  const TRestoreEvents counting{[&] { ++events; }, [&] { ++events; }};
  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  ASSERT_TRUE(controller.ChooseSource(copy));
  EXPECT_EQ(controller.Source().Time, kSaveTime) << "also read from a zipped copy";
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "DataRestoreWarning", true)
      .Expect(tvx::TPromptKind::Information, kBackupSection, "DataRestoredSuccessfully");
  controller.Restore(counting);
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(events, 0);

  // The storage file cannot be replaced: its warning, then no notice.
  fs::remove(DataFile());
  fs::create_directory(DataFile());
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "DataRestoreWarning", true);
  Fakes.Boxes->Expect(IDOK, "Nie można zapisać pliku danych");
  controller.Restore(counting);
  EXPECT_TRUE(prompter.Done());
  fs::remove(DataFile());

  // No answered question, no restore.
  AddCustomer("Po odmowie");
  const std::string changed = Stream();
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "DataRestoreWarning", false);
  controller.Restore(counting);
  EXPECT_EQ(Stream(), changed);
}

class SettingsArchive : public BackupArchive {
protected:
  static void Change(const std::string& seller, const std::string& templateTitle) {
    TMySettings& s = Settings();
    s.SetSellerName(seller);
    s.EmailTemplates().Clear();
    if (!templateTitle.empty()) s.EmailTemplates().Add("Faktura", templateTitle, "Treść");
  }
  static std::string TemplateTitle() {
    const TMessageTemplate* t = Settings().EmailTemplates().getPointer(0);
    return t ? t->Title : std::string();
  }
};

TEST_F(SettingsArchive, ACopyRestoresTheSellerAndTemplatesBetweenTheEvents) {
  Change("Pracownia Alfa", "Faktura nr {numer}");
  const std::string copy = Copies + "settings.ini";
  WriteSettingsCopy(Settings(), copy);
  EXPECT_EQ(ModeOf(copy), 0600u);
  EXPECT_NE(ReadWholeFile(copy).find("CreationDateTime="), std::string::npos);
  Change("Inna firma", "");

  std::vector<std::string> order;
  const TRestoreEvents events{[&] { order.push_back("before:" + Settings().SellerName()); },
                              [&] { order.push_back("after:" + Settings().SellerName()); }};
  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  ASSERT_TRUE(controller.ChooseSource(copy));
  EXPECT_EQ(controller.Source().Type, TArchiveType::atSettings);
  EXPECT_NE(controller.Source().Time, 0);
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
      .Expect(tvx::TPromptKind::Information, kBackupSection, "SettingsRestoredSuccessfully");
  controller.Restore(events);
  EXPECT_TRUE(prompter.Done());
  // The notice names the rescue copy of the settings it replaced.
  const std::string rescue = IniFile() + "_bck";
  EXPECT_EQ(prompter.Shown().back().Args, std::vector<std::string>{rescue});
  TMySettings kept;
  kept.LoadFromFile(rescue);
  EXPECT_EQ(kept.SellerName(), "Inna firma");
  EXPECT_EQ(order, (std::vector<std::string>{"before:Inna firma", "after:Pracownia Alfa"}));
  EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
  EXPECT_EQ(TemplateTitle(), "Faktura nr {numer}");
  // Written to the company's settings file before the notice.
  TMySettings onDisk;
  onDisk.LoadFromFile(IniFile());
  EXPECT_EQ(onDisk.SellerName(), "Pracownia Alfa");
}

TEST_F(SettingsArchive, AForeignIniChangesNothing) {
  Change("Pracownia Alfa", "Szablon");
  const TMySettings* before = &Settings();
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const std::vector<Case> cases = {
      {"desktop entry", "[Desktop Entry]\r\nName=Edytor\r\nExec=edit %f\r\n"},
      {"a header alone", "[HEAD]\r\nCreationDateTime=2024-03-15 10:00:00\r\n"},
      {"not an INI file", std::string("\x00\x01PK binary", 11)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int events = 0;
    EXPECT_EQ(RestoreSettings(c.Bytes, {[&] { ++events; }, [&] { ++events; }}, Program),
              TRestoreResult::InvalidArchive);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(&Settings(), before);
    EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
    EXPECT_EQ(TemplateTitle(), "Szablon");
    EXPECT_FALSE(fs::exists(IniFile()));

    const std::string file = Copies + "foreign.ini";
    WriteFile(file, c.Bytes);
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    ASSERT_TRUE(controller.ChooseSource(file));
    prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
        .Expect(tvx::TPromptKind::Error, kBackupSection, "ErrorInvalidArchive");
    controller.Restore({});
    EXPECT_TRUE(prompter.Done());
    EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
  }
}

TEST_F(SettingsArchive, ACopyWithoutItsTimeShowsQuestionMarksAndRestores) {
  Change("Pracownia Alfa", "");
  std::ostringstream bytes;
  Settings().SetIncludeHeader(false);
  Settings().SaveToStream(bytes);
  Settings().SetIncludeHeader(true);
  const std::string copy = Copies + "no time.ini";
  WriteFile(copy, bytes.str());
  Change("Inna firma", "");

  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  ASSERT_TRUE(controller.ChooseSource(copy));
  EXPECT_EQ(controller.Source().Time, 0);
  EXPECT_EQ(ControlsFor("", TArchiveType::atDatabase, controller.Source()).ArchiveDateTime,
            "Data/czas utworzenia archiwum: ???");
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
      .Expect(tvx::TPromptKind::Information, kBackupSection, "SettingsRestoredSuccessfully");
  controller.Restore({});
  EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
}

TEST_F(SettingsArchive, KeysMissingFromARealSettingsFileTakeTheirDefaults) {
  Settings().SetSellerName("Pracownia Alfa");
  Settings().SetSellerPhone("22 000 00 00");
  ASSERT_EQ(RestoreSettings("[DEFAULT_SELLER]\r\nName=Beta\r\n", {}, Program), TRestoreResult::Restored);
  EXPECT_EQ(Settings().SellerName(), "Beta");
  EXPECT_EQ(Settings().SellerPhone(), "");
}

// What an archive does not hold takes the defaults a new company's settings take: the e-mail
// templates in the GUI's language (English in the English GUI), the reminders' and demands' texts
// Polish as their printouts.
TEST_F(SettingsArchive, WhatTheArchiveLacksTakesTheDefaultsOfANewCompany) {
  const TActiveLanguage english(kGuiEnglish);
  ASSERT_EQ(RestoreSettings("[DEFAULT_SELLER]\r\nName=Beta\r\n", {}, Program), TRestoreResult::Restored);
  EXPECT_EQ(Settings().EmailTemplates().getFirst()->Description, "Basic");
  EXPECT_EQ(Settings().ReminderTemplate().FindItem(diForeText)->Text.rfind("Szanowni Państwo,", 0), 0u);
  EXPECT_EQ(Settings().DemandTemplate().FindItem(diAfterText)->Text.rfind("Wzywamy do uregulowania", 0), 0u);
}

// Settings archives of a real size (padded with the seller's accounts, as a settings file grows)
// restore as always, up to the accounts the settings keep; one far larger than any settings is
// refused with its own message naming the bound, before it is read (a sparse file costs nothing
// to refuse): the settings, the company's file and the folder stay as they were, no event called.
TEST_F(SettingsArchive, AnArchiveOfARealSizeRestoresAndOneFarLargerIsRefusedUnread) {
  struct Case {
    const char* Name;
    std::size_t Size;
    bool Restored;
  };
  const Case cases[] = {{"10 KB", 10 << 10, true}, {"1 MB", 1 << 20, true}, {"68 MB", 68 << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Change("Pracownia Alfa", "");
    std::string bytes = "[DEFAULT_SELLER]\r\nName=Archiwum\r\n";
    std::size_t accounts = 0;
    while (bytes.size() < std::min(c.Size, kSettingsFileLimit)) {
      bytes += (accounts == 0 ? std::string("Account") : "Account" + std::to_string(accounts)) + "=PL" +
               std::to_string(10000000 + accounts) + "\r\n";
      ++accounts;
    }
    const std::string copy = Copies + "settings.ini";
    WriteFile(copy, bytes);
    ASSERT_EQ(::truncate(copy.c_str(), static_cast<off_t>(std::max(c.Size, bytes.size()))), 0);
    WriteFile(IniFile(), "[DEFAULT_SELLER]\r\nName=Pracownia Alfa\r\n");
    const std::string iniBefore = ReadWholeFile(IniFile());
    const std::vector<std::string> filesBefore = FilesIn(Folder);
    int events = 0;
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    ASSERT_TRUE(controller.ChooseSource(copy));
    prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
        .Expect(c.Restored ? tvx::TPromptKind::Warning : tvx::TPromptKind::Error, kBackupSection,
                c.Restored ? "SettingsRestoredWithDefaults" : "ErrorSettingsArchiveTooLarge");
    controller.Restore({[&] { ++events; }, [&] { ++events; }});
    EXPECT_TRUE(prompter.Done());
    if (c.Restored) {
      EXPECT_EQ(Settings().SellerName(), "Archiwum");
      EXPECT_EQ(Settings().SellerAccounts().size(), std::min(accounts, kSettingsListLimit));
      EXPECT_EQ(events, 2);
      fs::remove(IniFile() + "_bck");
      continue;
    }
    EXPECT_NE(prompter.Shown().back().Text.find("4 MB"), std::string::npos) << prompter.Shown().back().Text;
    EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(ReadWholeFile(IniFile()), iniBefore);
    EXPECT_EQ(FilesIn(Folder), filesBefore) << "no rescue copy";
    // The same bytes handed over in memory (as the online backup does) are refused as well.
    EXPECT_EQ(RestoreSettings(std::string(kSettingsFileLimit + 1, ' '), {}, Program), TRestoreResult::TooLarge);
    EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
  }
}

// An archive cut short restores what it holds; the message names, as the user finds them, the
// settings it did not hold whole, which now hold their defaults: the settings window's pages
// ("E-mail" for the e-mail account's), in either GUI language.
TEST_F(SettingsArchive, ACutArchiveNamesTheSettingsPagesThatTookTheirDefaults) {
  struct Case {
    const char* Name;
    std::initializer_list<int> Language;
    const char* Defaulted;
  };
  const Case cases[] = {{"Polish", kGuiPolish, "mają teraz wartości domyślne"},
                        {"English", kGuiEnglish, "now hold their defaults"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TActiveLanguage language(c.Language);
    Change("Pracownia Alfa", "Faktura nr {numer}");
    Settings().SetEmailHost("smtp.example.pl");
    const std::string full = Copies + "full.ini";
    WriteSettingsCopy(Settings(), full);
    const std::string bytes = ReadWholeFile(full);
    const std::string cut = Copies + "cut.ini";
    WriteFile(cut, bytes.substr(0, bytes.size() / 6));
    Change("Inna firma", "");

    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    ASSERT_TRUE(controller.ChooseSource(cut));
    prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
        .Expect(tvx::TPromptKind::Warning, kBackupSection, "SettingsRestoredWithDefaults");
    controller.Restore({});
    EXPECT_TRUE(prompter.Done());
    const std::string& text = prompter.Shown().back().Text;
    EXPECT_NE(text.find(c.Defaulted), std::string::npos) << text;
    EXPECT_NE(text.find("E-mail"), std::string::npos) << text;
    EXPECT_EQ(text.find("EMAIL"), std::string::npos) << "the file's name of the section: " << text;
    EXPECT_NE(text.find(IniFile() + "_bck"), std::string::npos) << text;
    EXPECT_EQ(Settings().EmailHost(), "");
    // The settings past the cut are named; those before the section it cuts, held whole, are not.
    TDBSafeMemIniFile whole, archive;
    whole.SetBytes(bytes);
    archive.SetBytes(bytes.substr(0, bytes.size() / 6));
    std::vector<std::string> defaultedNames;
    for (const std::string& section : whole.ReadSections())
      if (!archive.SectionExists(section) || section == archive.ReadSections().back())
        for (const std::string& name : tvx::SettingsSectionShownNames(section)) defaultedNames.push_back(name);
    for (const std::string& section : whole.ReadSections()) {
      if (section == "HEAD") continue;
      for (const std::string& name : tvx::SettingsSectionShownNames(section)) {
        const bool named = text.find(name) != std::string::npos;
        if (!archive.SectionExists(section)) {
          EXPECT_TRUE(named) << section << " as " << name << ": " << text;
        } else if (std::find(defaultedNames.begin(), defaultedNames.end(), name) == defaultedNames.end()) {
          EXPECT_FALSE(named) << section << " as " << name << ": " << text;
        }
      }
    }
    fs::remove(IniFile() + "_bck");
    // The whole archive restores with the plain notice.
    prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "SettingsRestoreWarning", true)
        .Expect(tvx::TPromptKind::Information, kBackupSection, "SettingsRestoredSuccessfully");
    ASSERT_TRUE(controller.ChooseSource(full));
    controller.Restore({});
    EXPECT_TRUE(prompter.Done());
    EXPECT_EQ(Settings().EmailHost(), "smtp.example.pl");
    fs::remove(IniFile() + "_bck");
  }
}

// Every section the settings write is named, in either GUI language, by the pages that hold it
// or by the user's words for it, never by the settings file's name of a section (a page's own
// caption aside: the PDF page is "PDF").
TEST_F(SettingsArchive, EverySectionIsNamedInTheUsersWords) {
  using TNames = std::vector<std::string>;
  struct Case {
    const char* Name;
    std::initializer_list<int> Language;
    TNames InvoiceList, Demand, Specials;
  };
  const Case cases[] = {
      {"Polish", kGuiPolish, {"wygląd listy faktur"}, {"szablon wydruku wezwania"}, {"Przelewy", "KP/KW"}},
      {"English",
       kGuiEnglish,
       {"the invoice list's look"},
       {"the payment demand print layout"},
       {"Remittance forms", "Payment receipts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TActiveLanguage active(c.Language);
    const std::string full = Copies + "full.ini";
    WriteSettingsCopy(Settings(), full);
    TDBSafeMemIniFile file;
    file.SetBytes(ReadWholeFile(full));
    const std::vector<std::string> sections = file.ReadSections();
    std::vector<std::string> pageCaptions;
    for (const char* page :
         {"SettingsPageSeller", "SettingsPageDatabase", "SettingsPageLocalization", "SettingsPageDocuments",
          "SettingsPageSales", "SettingsPageInvoices", "SettingsPageInventory", "SettingsPageSlips",
          "SettingsPagePaymentReceipts", "SettingsPagePayments", "SettingsPageVindication",
          "SettingsPageDigitalSignature", "SettingsPageEmail", "SettingsPageFiscalDevices"})
      pageCaptions.push_back(GTL_LngStr("APPSETTINGSWND", page));
    const std::string other = GTL_LngStr("SETTINGSSECTIONS", "OtherSettings");
    ASSERT_FALSE(other.empty());
    for (const std::string& section : sections) {
      if (section == "HEAD") continue;
      const TNames names = tvx::SettingsSectionShownNames(section);
      ASSERT_FALSE(names.empty()) << section;
      for (const std::string& name : names) {
        EXPECT_FALSE(name.empty()) << section;
        EXPECT_NE(name, other) << section << " has no words of its own";
        const bool pageCaption = std::find(pageCaptions.begin(), pageCaptions.end(), name) != pageCaptions.end();
        if (!pageCaption) {
          EXPECT_EQ(std::find(sections.begin(), sections.end(), name), sections.end()) << section << " as " << name;
        }
      }
    }
    EXPECT_EQ(tvx::SettingsSectionShownNames("INVOICE_LIST"), c.InvoiceList);
    EXPECT_EQ(tvx::SettingsSectionShownNames("DEMANDTEMPLATE"), c.Demand);
    EXPECT_EQ(tvx::SettingsSectionShownNames("SPECIALS"), c.Specials);
    // The fiscal devices' own sections belong to the fiscal device page; a section no one knows
    // is "other settings", not its name in the file.
    EXPECT_EQ(tvx::SettingsSectionShownNames("NOVITUS"), tvx::SettingsSectionShownNames("FISCAL_DEVICES"));
    EXPECT_EQ(tvx::SettingsSectionShownNames("EMUFISCAL"), tvx::SettingsSectionShownNames("FISCAL_DEVICES"));
    EXPECT_EQ(tvx::SettingsSectionShownNames("SOMEDAY_SECTION"), TNames{other});
  }
}

TEST_F(SettingsArchive, ThePasswordStaysInTheSecretStore) {
  TMySettings& s = Settings();
  s.SetEmailHost("smtp.example.pl");
  s.SetEmailLogin("biuro");
  s.SetEmailPassword("tajne-haslo-123");
  const std::string copy = Copies + "settings.ini";
  WriteSettingsCopy(s, copy);
  EXPECT_EQ(ReadWholeFile(copy).find("tajne-haslo-123"), std::string::npos);
  ASSERT_EQ(Secrets->Secrets().size(), 1u);

  ASSERT_EQ(RestoreSettings(ReadWholeFile(copy), {}, Program), TRestoreResult::Restored);
  EXPECT_EQ(Settings().EmailPassword(), "tajne-haslo-123");
  EXPECT_EQ(ReadWholeFile(IniFile()).find("tajne-haslo-123"), std::string::npos);
}

TEST_F(BackupArchive, CopiesAreWrittenWholeOrNotAtAll) {
  // A folder that cannot hold files: the system's message, no notice, nothing left behind.
  WriteFile(Folder + "plain", "x");
  TScriptedPrompter prompter;
  TBackupController controller(prompter);
  for (const TArchiveType type : {TArchiveType::atDatabase, TArchiveType::atSettings}) {
    try {
      controller.MakeCopy(Folder + "plain/copy" + ArchiveExtension(type), type, false);
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(prompter.Shown().empty());

  // A write that fails half way leaves the existing copy as it was, and no temporary file.
  const std::string existing = Copies + "existing.bck";
  WriteFile(existing, "the earlier copy");
  const TFileOps real = FileOps();
  FileOps().Write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "OverwritePrompt", true);
  EXPECT_THROW(controller.MakeCopy(existing, TArchiveType::atDatabase, true), EFileError);
  FileOps() = real;
  EXPECT_EQ(ReadWholeFile(existing), "the earlier copy");
  EXPECT_EQ(FilesIn(Copies), std::vector<std::string>{"existing.bck"});

  // An existing copy is replaced only when the user says so.
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "OverwritePrompt", false);
  EXPECT_FALSE(controller.MakeCopy(existing, TArchiveType::atDatabase, false));
  EXPECT_EQ(ReadWholeFile(existing), "the earlier copy");
  EXPECT_TRUE(prompter.Shown().back().DefaultNo);
  prompter.Expect(tvx::TPromptKind::Question, kBackupSection, "OverwritePrompt", true)
      .Expect(tvx::TPromptKind::Information, kBackupSection, "CreatedSuccessfully");
  EXPECT_TRUE(controller.MakeCopy("  " + existing + " ", TArchiveType::atDatabase, false));
  EXPECT_EQ(ReadWholeFile(existing), Stream());
  EXPECT_EQ(ModeOf(existing), 0600u);
}

} // namespace
