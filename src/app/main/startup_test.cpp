// The start-up sequence on a fresh data root: the language question, the legacy and rescue copies
// of the storage file, the refused replacement of a file whose rescue copy is missing, zipped
// companies that go on past their tables (at start-up and restored), the rate question, missing
// resources, a second copy and a locked company.
#include "app/main/startup.h"

#include "app/fixture/startup_fixture.h"
#include "app/main/legacy_startup.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/base/text_lookup.h"
#include "core/basics/whole_file.h"
#include "core/network/testing/scripted_client.h"
#include "core/storage/storage_journal.h"
#include "core/storage/testing/zipped_tail.h"
#include "features/backup/rules/backup_controller.h"
#include "features/legacy/windows/legacy_conversion_windows.h"
#include "ui/kit/message_boxes.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using Dbstorage::DBStorage;
using tvx::app::testing::StartupFixture;
using tvx::kit::testing::TGuiDriver;

namespace {

class Startup : public StartupFixture {
protected:
  // A storage file holding one customer, written with the given backup sign, beside the company's
  // settings file (which names no language, so that the start asks for one).
  void WriteStorageFile(const std::string& sign = std::string(CurrentBackupSignature)) {
    DataDirectory();
    if (!fs::exists(IniFile())) WriteSettings([](TMySettings&) {});
    StoreCustomer("Firma zapisana");
    DBStorage().SetBackupSignature(sign);
    DBStorage().SaveToFile(DataFile(), false);
    Dbstorage::ResetDBStorage();
  }
  std::string Box(std::size_t index) const {
    return index < Fakes.Boxes->Shown().size() ? Fakes.Boxes->Shown()[index].Text : std::string();
  }
};

int FailRescueRename(const char* from, const char* to) {
  if (std::string_view(to).ends_with("_bck")) {
    errno = EACCES;
    return -1;
  }
  return std::rename(from, to);
}

TEST_F(Startup, FirstStartAsksForTheLanguageAndOpensAnEmptyCompany) {
  ChosenLanguage = 1;
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_EQ(LanguageAsked, 1);
  EXPECT_EQ(Settings().GUILanguage(), 1);
  EXPECT_EQ(GTL_LngStr("INIT", "LoadingSettings"), "Loading settings...");
  EXPECT_GT(DBStorage().Count(otCurrency), 0u) << "the default tables";
  EXPECT_EQ(DBStorage().Count(otCustomer), 0u);
  EXPECT_EQ(ModeOf(DataFolder()), 0700u);
  EXPECT_EQ(LockedCompanyFolder(), DataFolder());
}

TEST_F(Startup, AStoredLanguageCodeThatIsNotRegisteredActsAsMissing) {
  struct Case {
    int32_t Stored;
    int Asked;
  };
  for (const Case c : {Case{5, 1}, Case{-1, 1}, Case{0, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.Stored);
    WriteSettings([&](TMySettings& s) { s.SetGUILanguage(c.Stored); });
    LanguageAsked = 0;
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    EXPECT_EQ(LanguageAsked, c.Asked);
    EXPECT_EQ(Settings().GUILanguage(), c.Asked ? ChosenLanguage : c.Stored);
    Restart();
  }
}

TEST_F(Startup, AnOldVersionsStorageFileIsCopiedToTheLegacyFileThenLoaded) {
  WriteStorageFile("QM191XAR11_BCK");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_EQ(ReadWholeFile(DataFolder() + "legacy.dat"), ReadWholeFile(DataFile()));
  EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
}

TEST_F(Startup, ACurrentStorageFileIsLoadedWithoutLegacyCopy) {
  WriteStorageFile();
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_FALSE(fs::exists(DataFolder() + "legacy.dat"));
  EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
}

// A change saved through the journal and no closing (the program was killed): the next start
// replays it, and the file is then written whole without the journal.
TEST_F(Startup, ChangesSavedSinceTheLastWholeFileAreThereAfterAKill) {
  WriteStorageFile();
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  StoreCustomer("Firma po zapisie");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  const std::string journal = Dbstorage::TStorageJournal::JournalFileOf(DataFile());
  ASSERT_TRUE(fs::exists(journal));
  Restart();
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_EQ(DBStorage().Count(otCustomer), 2u);
  EXPECT_FALSE(fs::exists(journal));
}

// An older rescue copy (of a file damaged before, or of what a restore replaced) stays: the new
// one takes the next free name, which the warning gives.
TEST_F(Startup, ADamagedStorageFileWarnsAndLeavesAByteIdenticalRescueCopy) {
  WriteStorageFile();
  const std::string whole = ReadWholeFile(DataFile());
  WriteWholeFile(DataFile(), std::string_view(whole).substr(0, whole.size() / 2), 0600);
  WriteWholeFile(DataFile() + "_bck", "an older copy", 0600);
  Fakes.Boxes->Expect(IDOK, "ma nieprawidłową strukturę");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_NE(Box(0).find(DataFile()), std::string::npos);
  EXPECT_NE(Box(0).find(DataFile() + "_bck.1 "), std::string::npos) << Box(0);
  EXPECT_EQ(ReadWholeFile(DataFile() + "_bck"), "an older copy");
  EXPECT_EQ(ReadWholeFile(DataFile() + "_bck.1"), ReadWholeFile(DataFile()));
  EXPECT_EQ(DBStorage().Count(otCustomer), 0u);
  EXPECT_GT(DBStorage().Count(otCurrency), 0u);
  EXPECT_EQ(SavingRefusal(true), "") << "the rescue copy exists: the next save may replace the file";
}

// A damaged company is told, never opened as an empty one in silence: each case starts with the
// warnings that name what was set aside and where, and leaves every file it found in the folder.
TEST_F(Startup, DamagedFilesAndJournalsAreToldAndKeptTable) {
  using Dbstorage::TStorageJournal;
  // A foreign company's file, then the company's own with one customer and a journal of two
  // changes of one customer each.
  DataDirectory();
  StoreCustomer("Inna firma");
  StoreCustomer("Jeszcze inna");
  DBStorage().SetBackupSignature(std::string(CurrentBackupSignature));
  DBStorage().SaveToFile(DataFile(), false);
  const std::string foreign = ReadWholeFile(DataFile());
  Dbstorage::ResetDBStorage();
  WriteStorageFile();
  const std::string file = ReadWholeFile(DataFile());
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  StoreCustomer("Pierwsza zmiana");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  StoreCustomer("Druga zmiana");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  const std::string journalFile = TStorageJournal::JournalFileOf(DataFile());
  const std::string journal = ReadWholeFile(journalFile);
  ASSERT_EQ(ReadWholeFile(DataFile()), file);
  std::string flipped = file;
  const std::size_t name = flipped.find("Firma zapisana");
  ASSERT_NE(name, std::string::npos);
  flipped[name + 3] = static_cast<char>(flipped[name + 3] ^ 0x20);

  const std::string refused = TStorageJournal::RefusedFileOf(DataFile());
  const std::string cut = TStorageJournal::CutFileOf(DataFile());
  const std::string rescue = DataFile() + "_bck";
  struct Case {
    const char* Name;
    std::string File, Journal;
    std::vector<const char*> Warnings; // a part of each box shown, in order
    uint32_t Customers;
    std::string SetAside; // where the journal lies afterwards
  };
  const Case cases[] = {
      {"an empty file with its journal", "", journal, {"ma nieprawidłową strukturę", "Dziennik odłożono"}, 0, refused},
      {"a flipped byte in a customer's name, with a journal", flipped, journal, {"Dziennik odłożono"}, 1, refused},
      {"a journal cut in its last change", file, journal.substr(0, journal.size() - 5), {"Cały dziennik"}, 2, cut},
      {"a foreign journal", foreign, journal, {"Dziennik odłożono"}, 2, refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Restart();
    for (const std::string& path : {refused, TStorageJournal::BaseFileOf(refused), cut, rescue}) fs::remove(path);
    WriteWholeFile(DataFile(), c.File, 0600);
    WriteWholeFile(journalFile, c.Journal, 0600);
    const std::size_t before = Fakes.Boxes->Shown().size();
    for (const char* warning : c.Warnings) Fakes.Boxes->Expect(IDOK, warning);
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    ASSERT_EQ(Fakes.Boxes->Shown().size(), before + c.Warnings.size());
    EXPECT_NE(Box(before + c.Warnings.size() - 1).find(c.SetAside), std::string::npos) << "names where it lies";
    EXPECT_EQ(DBStorage().Count(otCustomer), c.Customers);
    EXPECT_EQ(ReadWholeFile(c.SetAside), c.Journal) << "the journal kept whole";
    EXPECT_FALSE(fs::exists(journalFile));
    if (c.SetAside == refused) {
      EXPECT_EQ(ReadWholeFile(DataFile()), c.File) << "the file as it was found";
    }
    EXPECT_EQ(fs::exists(rescue), c.File.empty());
    if (c.File.empty()) {
      EXPECT_EQ(ReadWholeFile(rescue), "") << "the empty file's rescue copy";
    }
  }
}

// The start-up's two roads beside old data files: the damage warning (with the rescue copy and
// the journal set aside) wherever changes were saved, the conversion prompt only beside a missing
// storage file or an empty one without a journal. Whatever the road, the folder keeps every file
// it held, also after closing.
TEST_F(Startup, ADamagedCompanyIsToldAlsoBesideOldFilesAndClosingDeletesNothingTable) {
  using Dbstorage::TStorageJournal;
  WriteStorageFile();
  const std::string file = ReadWholeFile(DataFile());
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  StoreCustomer("Zmiana z dziennika");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  const std::string journalFile = TStorageJournal::JournalFileOf(DataFile());
  const std::string journal = ReadWholeFile(journalFile);
  std::string flipped = file;
  const std::size_t name = flipped.find("Firma zapisana");
  ASSERT_NE(name, std::string::npos);
  flipped[name + 3] = static_cast<char>(flipped[name + 3] ^ 0x20);

  const std::string refused = TStorageJournal::RefusedFileOf(DataFile());
  const std::string base = TStorageJournal::BaseFileOf(refused);
  const std::string rescue = DataFile() + "_bck";
  const std::string oldFile = DataFolder() + "customers.dat";
  const std::string oldBytes = "the old version's customers";
  struct Case {
    const char* Name;
    std::optional<std::string> File; // none: no storage file
    bool Journal, OldFile;
    std::vector<const char*> Boxes; // a part of each box shown before the prompt or without one
    bool Prompt;                    // the conversion prompt (answered: start without converting)
    std::vector<std::string> Kept;  // what lies in the folder afterwards besides what was found
  };
  const Case cases[] = {
      {"an empty file with a journal beside an old file",
       "",
       true,
       true,
       {"ma nieprawidłową strukturę", "Dziennik odłożono"},
       false,
       {rescue, refused}},
      {"an empty file beside an old file", "", false, true, {}, true, {}},
      {"no file beside an old file", std::nullopt, false, true, {}, true, {}},
      {"no file but a journal beside an old file", std::nullopt, true, true, {"Dziennik odłożono"}, true, {refused}},
      {"a flipped byte in a name with a journal",
       flipped,
       true,
       false,
       {"skopiowano obok niego"},
       false,
       {refused, base}},
      {"an empty file with a journal alone",
       "",
       true,
       false,
       {"ma nieprawidłową strukturę", "Dziennik odłożono"},
       false,
       {rescue, refused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Restart();
    for (const std::string& path : {DataFile(), journalFile, refused, base, rescue, oldFile}) fs::remove(path);
    if (c.File) WriteWholeFile(DataFile(), *c.File, 0600);
    if (c.Journal) WriteWholeFile(journalFile, journal, 0600);
    if (c.OldFile) WriteWholeFile(oldFile, oldBytes, 0600);
    InstallLegacyStartup();
    const std::size_t before = Fakes.Boxes->Shown().size();
    for (const char* box : c.Boxes) Fakes.Boxes->Expect(IDOK, box);
    bool prompted = false;
    if (c.Prompt)
      Driver.ExpectModal<TLegacyConversionPromptWnd>([&](TLegacyConversionPromptWnd& w) {
        prompted = true;
        EXPECT_EQ(Fakes.Boxes->Shown().size(), before + c.Boxes.size()) << "the warnings come first";
        EXPECT_TRUE(TGuiDriver::Click(w.RBSkip));
        Fakes.Boxes->Expect(IDYES, "Wybrano pominięcie konwersji");
        EXPECT_TRUE(TGuiDriver::Click(w.BOK));
      });
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    EXPECT_EQ(prompted, c.Prompt);
    EXPECT_TRUE(Fakes.Boxes->Done());
    if (std::find(c.Kept.begin(), c.Kept.end(), base) != c.Kept.end()) {
      EXPECT_NE(Box(before).find(refused), std::string::npos) << "the warning names the journal";
      EXPECT_NE(Box(before).find(base), std::string::npos) << "and the copy of its file";
    }
    EXPECT_TRUE(CloseApplicationData());

    EXPECT_TRUE(fs::exists(DataFile()));
    EXPECT_FALSE(fs::exists(journalFile)) << "the company's own journal is folded in at closing";
    if (c.OldFile) {
      EXPECT_EQ(ReadWholeFile(oldFile), oldBytes) << "the old file untouched";
    }
    for (const std::string& kept : {rescue, refused, base}) {
      const bool expected = std::find(c.Kept.begin(), c.Kept.end(), kept) != c.Kept.end();
      EXPECT_EQ(fs::exists(kept), expected) << kept;
    }
    if (c.Journal) {
      EXPECT_EQ(ReadWholeFile(refused), journal) << "the journal set aside whole";
    }
    if (fs::exists(rescue)) {
      EXPECT_EQ(ReadWholeFile(rescue), *c.File) << "the damaged file's rescue copy";
    }
    if (fs::exists(base)) {
      EXPECT_EQ(ReadWholeFile(base), *c.File) << "the refused journal's file, byte for byte";
    }
  }
}

TEST_F(Startup, WithoutItsRescueCopyADamagedFileIsNotReplacedAtClosing) {
  WriteStorageFile();
  const std::string whole = ReadWholeFile(DataFile());
  const std::string damaged = whole.substr(0, whole.size() / 2);
  WriteWholeFile(DataFile(), damaged, 0600);
  const TFileOps saved = FileOps();
  FileOps().Rename = &FailRescueRename;
  Fakes.Boxes->Expect(IDOK, "ma nieprawidłową strukturę");
  const TStartupResult result = InitializeApplication(true);
  FileOps() = saved;
  ASSERT_EQ(result, TStartupResult::Ready);
  EXPECT_FALSE(fs::exists(DataFile() + "_bck"));

  StoreCustomer("Nowa sesja");
  EXPECT_FALSE(SaveDataFile(/*silent=*/true));
  Fakes.Boxes->Expect(IDYES, "zk.dat_bck");
  EXPECT_TRUE(CloseApplicationData());
  EXPECT_EQ(ReadWholeFile(DataFile()), damaged);
  EXPECT_TRUE(fs::exists(IniFile())) << "settings and backup are still written";
  EXPECT_TRUE(fs::exists(DataFolder() + "Autobackup/autobackup 2024-03-15 10.00.bck"));
}

// A zipped company is unpacked once and not past its last table: one whose entry goes on for far
// more than a company after it (packed about 150:1, so within the archive's caps) is told as
// damaged at start-up, with its rescue copy, and a restore from it reports the damage and changes
// nothing; the entry whose head alone is a storage stream's too. The company itself opens and
// restores.
TEST_F(Startup, ZippedCompaniesGoingOnPastTheirTablesAreToldDamagedAtStartAndRestoreTable) {
  using tvx::TPromptKind;
  using tvx::backup::kBackupSection;
  using tvx::testing::TScriptedPrompter;
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  WriteStorageFile();
  const std::string company = ReadWholeFile(DataFile());
  std::string emptyHead;
  Dbstorage::TDBStorage().SaveToStream(emptyHead, /*zip=*/false);
  emptyHead.resize(64);
  struct Case {
    const char* Name;
    const std::string& Prefix;
    std::uint64_t Tail;
    bool Damaged;
  } cases[] = {
      {"the company", company, 0, false},
      {"the company followed by 256 MiB", company, 256 * kMiB, true},
      {"the company followed by 1 GiB", company, 1024 * kMiB, true},
      {"the company followed by 2 GiB - 1 MiB", company, 2047 * kMiB, true},
      {"a stream's head in an entry of 2 GiB", emptyHead, 2048 * kMiB - emptyHead.size(), true},
  };
  const std::string rescue = DataFile() + "_bck";
  const std::string archive = Root + "/archive.bck";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Restart();
    fs::remove(rescue);
    tvx::storage::testing::WriteZipWithTail(archive, c.Prefix, c.Tail);
    fs::copy_file(archive, DataFile(), fs::copy_options::overwrite_existing);
    const std::size_t before = Fakes.Boxes->Shown().size();
    if (c.Damaged) Fakes.Boxes->Expect(IDOK, "ma nieprawidłową strukturę");
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_EQ(DBStorage().Count(otCustomer), c.Damaged ? 0u : 1u);
    ASSERT_EQ(fs::exists(rescue), c.Damaged);
    if (c.Damaged) {
      EXPECT_NE(Box(before).find(rescue), std::string::npos) << Box(before);
      EXPECT_TRUE(ReadWholeFile(rescue) == ReadWholeFile(archive)) << "the rescue copy is the file, byte for byte";
      fs::remove(rescue);
    }

    // The same archive restored over the open company.
    StoreCustomer("Przed odtworzeniem");
    ASSERT_TRUE(SaveWholeDataFile(/*silent=*/true));
    const std::string file = ReadWholeFile(DataFile());
    const uint32_t customers = DBStorage().Count(otCustomer);
    TScriptedPrompter prompter;
    tvx::backup::TBackupController controller(prompter);
    ASSERT_TRUE(controller.ChooseSource(archive)) << "its header is read from the entry's head";
    prompter.Expect(TPromptKind::Question, kBackupSection, "DataRestoreWarning", true)
        .Expect(c.Damaged ? TPromptKind::Error : TPromptKind::Information, kBackupSection,
                c.Damaged ? "ErrorInvalidArchive" : "DataRestoredSuccessfully");
    controller.Restore({});
    EXPECT_TRUE(prompter.Done());
    if (c.Damaged) {
      EXPECT_EQ(DBStorage().Count(otCustomer), customers);
      EXPECT_TRUE(ReadWholeFile(DataFile()) == file) << "the company's file as it was";
      EXPECT_FALSE(fs::exists(rescue)) << "nothing replaced, nothing kept";
    } else {
      EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
      EXPECT_TRUE(fs::exists(rescue)) << "what the restore replaced is kept";
    }
  }
}

TEST_F(Startup, TheRateQuestionComesOnlyAtProgramStartAndNoSendsNothing) {
  WriteSettings([](TMySettings& s) {
    s.SetGUILanguage(0);
    s.SetExchangeRatesAutoUpdate(true);
  });
  tvx::network::testing::TScriptedClient client;
  Fakes.Boxes->Expect(IDNO, "kursów wymiany walut");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_TRUE(client.Sent.empty());

  ASSERT_EQ(InitializeApplication(false), TStartupResult::Ready);
  EXPECT_TRUE(client.Sent.empty());
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u);
}

TEST_F(Startup, YesToTheRateQuestionAsksForYesterdaysRates) {
  WriteSettings([](TMySettings& s) {
    s.SetGUILanguage(0);
    s.SetExchangeRatesAutoUpdate(true);
  });
  tvx::network::testing::TScriptedClient client;
  Fakes.Boxes->Expect(IDYES, "kursów wymiany walut");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  ASSERT_EQ(client.Sent.size(), 1u);
  EXPECT_EQ(client.Sent[0], (std::vector<std::string>{"action=51", "exaction=4", "ratesdate=2024-03-14"}));
}

TEST_F(Startup, AMissingResourceIsNamedAndEndsTheProgram) {
  StartupResources().Required.push_back({99001, "tables/missing.csv"});
  Fakes.Boxes->Expect(IDOK, "tables/missing.csv");
  EXPECT_EQ(InitializeApplication(true), TStartupResult::EndProgram);
  EXPECT_NE(Box(0).find("Nie można załadować biblioteki tables/missing.csv"), std::string::npos);
  EXPECT_TRUE(LockedCompanyFolder().empty()) << "no data opened";
}

TEST_F(Startup, AnUnloadableGuiLanguageGivesTheFixedBilingualBox) {
  StartupResources().GuiLanguages[0].Resources = {99002};
  Fakes.Boxes->Expect(IDOK, "Cannot load zkling.dll");
  EXPECT_EQ(InitializeApplication(true), TStartupResult::EndProgram);
  EXPECT_EQ(Box(0), kLanguagesUnusableText);
  EXPECT_EQ(LanguageAsked, 0);
}

// A second copy on the company the first has open cannot go on: it says so at once, without
// first asking whether to go on.
TEST_F(Startup, ASecondCopyOnTheOpenCompanyIsToldAtOnceAndLeavesTheDataAlone) {
  WriteStorageFile();
  const std::string before = ReadWholeFile(DataFile());
  const std::string settings = ReadWholeFile(IniFile());
  TFileLock firstCopy, firstCompany;
  ASSERT_TRUE(firstCopy.Acquire(InstanceLockFile()));
  ASSERT_TRUE(firstCompany.Acquire(DataFolder() + kCompanyLockFile));
  ChosenLanguage = 0;
  Fakes.Boxes->Expect(IDOK, "otwarte w innej kopii");
  EXPECT_EQ(InitializeApplication(true), TStartupResult::EndProgram);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
  EXPECT_EQ(ReadWholeFile(IniFile()), settings);
}

// A second copy whose company is free is asked; No ends it, the data untouched.
TEST_F(Startup, ASecondCopyOnAFreeCompanyIsAskedWhetherToGoOn) {
  WriteStorageFile();
  const std::string before = ReadWholeFile(DataFile());
  TFileLock firstCopy;
  ASSERT_TRUE(firstCopy.Acquire(InstanceLockFile()));
  ChosenLanguage = 0;
  Fakes.Boxes->Expect(IDNO, "co najmniej jedna instancja");
  EXPECT_EQ(InitializeApplication(true), TStartupResult::EndProgram);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
}

TEST_F(Startup, NoToTheSecondCopyQuestionEndsAtOnce) {
  TFileLock firstCopy;
  ASSERT_TRUE(firstCopy.Acquire(InstanceLockFile()));
  Fakes.Boxes->Expect(IDNO, "co najmniej jedna instancja");
  EXPECT_EQ(InitializeApplication(true), TStartupResult::EndProgram);
  EXPECT_TRUE(LockedCompanyFolder().empty());
}

TEST_F(Startup, ASwitchToALockedCompanyFailsLeavingStoreAndSettingsAndSavingStops) {
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  StoreCustomer("Sesja firmy pierwszej");
  Settings().SetPlaceOfIssue("Gdańsk");
  MultiStorage().SetMode(TMultiStorage::kModeMulti);
  TMultiStorageItem* other = MultiStorage().CreateItem();
  ASSERT_TRUE(other->SaveInfo());
  ASSERT_TRUE(MultiStorage().Select(other));
  TFileLock otherCopy;
  ASSERT_TRUE(otherCopy.Acquire(other->Directory() + kCompanyLockFile));

  Fakes.Boxes->Expect(IDOK, "otwarte w innej kopii");
  EXPECT_EQ(InitializeApplication(false), TStartupResult::Failed);
  EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
  EXPECT_EQ(Settings().PlaceOfIssue(), "Gdańsk");
  EXPECT_EQ(LockedCompanyFolder(), DataFolder());
  EXPECT_FALSE(SaveDataFile(/*silent=*/true));
  EXPECT_FALSE(fs::exists(other->Directory() + MyApp().DataFile()));
}

TEST_F(Startup, AConversionTakesThePlaceOfTheStorageFileOrEndsTheProgram) {
  WriteStorageFile();
  std::vector<bool> calls;
  StartupHooks().ConvertLegacyData = [&](bool atStart) {
    calls.push_back(atStart);
    return TConversionOutcome::Done;
  };
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_EQ(DBStorage().Count(otCustomer), 0u) << "the storage file is not read";
  EXPECT_GT(DBStorage().Count(otCurrency), 0u);

  StartupHooks().ConvertLegacyData = [&](bool atStart) {
    calls.push_back(atStart);
    return TConversionOutcome::EndProgram;
  };
  EXPECT_EQ(InitializeApplication(false), TStartupResult::EndProgram);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

} // namespace
