// Saving at closing with the automatic backup: the folder and file rights, one backup a minute,
// the compressed backup, the questions of a failed save and a storage file that a failed write
// leaves as it was.
#include "app/main/app_saving.h"

#include "app/main/program_services.h"
#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/network/testing/scripted_client.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "core/translation/testing/language_fixture.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "ui/kit/app_services.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/list_print_format.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
namespace fs = std::filesystem;

namespace {

// The entry count of a ZIP archive without a comment, from its end-of-central-directory record;
// -1 when the bytes do not end in one.
int ZipEntryCount(const std::string& bytes) {
  // With an empty comment the end-of-central-directory record is exactly 22 bytes, so it is simply
  // the tail of the file and need not be searched for.
  constexpr std::size_t kRecordSize = 22;
  if (bytes.size() < kRecordSize) return -1;
  const std::string_view record(bytes.data() + bytes.size() - kRecordSize, kRecordSize);
  if (record.substr(0, 4) != std::string_view("PK\x05\x06", 4)) return -1;
  // The total entry count is a little-endian 16-bit value at offset 10: bytes 01 00 give 1, bytes
  // 02 01 give 2 | 1 << 8 = 258. The casts matter where char is signed, since a byte of 0x80 or
  // more would otherwise extend to a negative number.
  return static_cast<unsigned char>(record[10]) | static_cast<unsigned char>(record[11]) << 8;
}

// Gives the permission bits alone, the file type masked off, so that the result compares directly
// with 0600 or 0700. When stat fails the test is marked failed but goes on, with 0 from the zeroed
// struct.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// Runs the saving code in single mode on a scratch folder. Store, journal, settings and
// MultiStorage are reached through global functions, so they are reset both before and after each
// test; otherwise one test's customers or switches would show up in the next.
class AppSaving : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // The trailing slash is needed because the paths below are built by plain concatenation with
    // the file names.
    Folder = FScratch.Path() + "/";
    RecreateSettings();
    Dbstorage::ResetDBStorage();
    Dbstorage::ResetStorageJournal();
    ResetMultiStorage();
    MultiStorage().SetProgramFolder(Folder);
    MultiStorage().SetMode(TMultiStorage::kModeSingle);
  }
  void TearDown() override {
    ResetMultiStorage();
    Dbstorage::ResetStorageJournal();
    Dbstorage::ResetDBStorage();
    RecreateSettings();
  }
  std::string DataFile() const { return Folder + MyApp().DataFile(); }
  std::string BackupFolder() const { return Folder + "Autobackup"; }
  // A missing folder counts as no backups, since directory_iterator would throw on it. The
  // iteration order is unspecified, so only a list of at most one name may be compared as a whole.
  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    if (!fs::exists(BackupFolder())) return names;
    for (const auto& entry : fs::directory_iterator(BackupFolder())) names.push_back(entry.path().filename());
    return names;
  }

  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
  tvx::testing::TTempFolder FScratch{"tvx-saving"};
  std::string Folder;
};

TEST_F(AppSaving, ClosingWithoutAutobackupMakesNoBackupFolder) {
  Settings().SetDoAutobackup(false);
  ASSERT_TRUE(CloseApplicationData());
  EXPECT_TRUE(fs::exists(DataFile()));
  EXPECT_TRUE(fs::exists(Folder + MyApp().IniFile()));
  EXPECT_FALSE(fs::exists(BackupFolder()));
}

// Closes twice within one minute and expects a single backup with the second closing's content.
// The first closing runs at the fake clock's starting time, so the one-name check relies on that
// lying in the minute 10:00 of the same day.
TEST_F(AppSaving, BackupIsPrivateAndOneAMinuteHoldingTheLaterState) {
  Settings().SetDoAutobackup(true);
  ASSERT_TRUE(CloseApplicationData());
  Fakes.Clock->Set(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 40)));
  Settings().SetCompressAutobackup(true); // the later state differs in its bytes
  ASSERT_TRUE(CloseApplicationData());
  ASSERT_EQ(Backups(), std::vector<std::string>{"autobackup 2024-03-15 10.00.bck"});
  const std::string backup = BackupFolder() + "/" + Backups()[0];
  EXPECT_EQ(ModeOf(BackupFolder()), 0700u);
  EXPECT_EQ(ModeOf(backup), 0600u);
  const std::string bytes = ReadWholeFile(backup);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "PK") << "the later, compressed backup";
  EXPECT_EQ(ZipEntryCount(bytes), 1) << "an archive of one entry";
  // It loads back into an equal store.
  Qmdataspace::RegisterQmDataObjectFactory();
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Anna");
  Dbstorage::DBStorage().Insert(customer);
  // The saves before and after are compared byte for byte, so the store's clock is pinned to one
  // value for both.
  Dbstorage::DBStorage().Clock = [] { return 45358.5; };
  std::string before;
  Dbstorage::DBStorage().SaveToStream(before, /*zip=*/false);
  Fakes.Clock->Set(QDateTime(QDate(2024, 3, 15), QTime(10, 5, 0)));
  ASSERT_TRUE(CloseApplicationData());
  const std::string latest = BackupFolder() + "/autobackup 2024-03-15 10.05.bck";
  Dbstorage::ResetDBStorage();
  // The compress switch is still on, so the store is handed an archive here, while before and
  // after are plain streams: the comparison is of content, not of packing.
  ASSERT_NO_THROW(Dbstorage::DBStorage().LoadFromStream(ReadWholeFile(latest)));
  // ResetDBStorage dropped the pinned clock together with the old store, so it is set again before
  // the second save.
  Dbstorage::DBStorage().Clock = [] { return 45358.5; };
  std::string after;
  Dbstorage::DBStorage().SaveToStream(after, /*zip=*/false);
  EXPECT_EQ(after, before);
  // The time is a fraction of a day of 1440 minutes: 17 * 60 + 42 = 1062, and 1062 / 1440 =
  // 0.7375. The sum is not exact in binary, and the name must still say 17.42 rather than 17.41.
  EXPECT_EQ(AutobackupFileName(EncodeDate(2013, 5, 8) + (17 * 60 + 42) / 1440.0), "autobackup 2013-05-08 17.42.bck");
}

// Renames onto a file whose name ends with one of the given suffixes fail, as on a read-only file.
std::vector<std::string>& RefusedTargets() {
  static std::vector<std::string> targets;
  return targets;
}
// Stands in for FileOps().Rename. A plain function carries no state of its own, so it reads the
// suffixes from RefusedTargets; with an empty list each rename goes through to the system.
int RefusingRename(const char* from, const char* to) {
  const std::string target = to;
  // The length is checked before the subtraction, which would wrap around for a target shorter
  // than the suffix.
  for (const std::string& suffix : RefusedTargets())
    if (target.size() >= suffix.size() && target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0) {
      // Set as the real rename would on failure, so that a caller reading errno sees a permission
      // error.
      errno = EACCES;
      return -1;
    }
  return ::rename(from, to);
}

// Adds the refusing rename to the fixture. Nothing is refused until a test fills RefusedTargets,
// so a test can first save normally and then make one chosen file unwritable.
class AppSavingRefused : public AppSaving {
protected:
  void SetUp() override {
    AppSaving::SetUp();
    Saved = FileOps();
    FileOps().Rename = RefusingRename;
  }
  void TearDown() override {
    // The file operations are shared by the whole process; they are put back first, so that the
    // base cleanup and later tests work with the real rename.
    FileOps() = Saved;
    RefusedTargets().clear();
    AppSaving::TearDown();
  }
  TFileOps Saved{};
};

TEST_F(AppSavingRefused, UnwritableStorageFileAsksAtClosing) {
  Settings().SetDoAutobackup(true);
  // Puts a good storage file in place first, so that there are bytes to compare after the refused
  // write.
  ASSERT_TRUE(SaveDataFile(true));
  const std::string before = ReadWholeFile(DataFile());
  // The leading slash makes the suffix match the whole file name, not a longer name that merely
  // ends the same way. The settings file and the .bck files can still be renamed into place.
  RefusedTargets() = {"/" + MyApp().DataFile()};

  Fakes.Boxes->Expect(IDNO, "Nie można zapisać pliku danych");
  EXPECT_FALSE(CloseApplicationData());
  EXPECT_TRUE(fs::exists(Folder + MyApp().IniFile())) << "settings saved first";
  EXPECT_TRUE(Backups().empty()) << "stopped before the backup";

  // Answering yes goes past the failed data file to the backup, so the state in memory is still
  // written once, as the .bck file.
  Fakes.Boxes->Expect(IDYES, "Nie można zapisać pliku danych");
  EXPECT_TRUE(CloseApplicationData());
  EXPECT_EQ(Backups().size(), 1u);
  EXPECT_EQ(ReadWholeFile(DataFile()), before) << "a failed write leaves the previous file";
  // Silent suppresses the box, not the result: the caller still learns that the data was not
  // saved.
  EXPECT_FALSE(SaveDataFile(/*silent=*/true));
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(AppSavingRefused, FailingSettingsSaveAnsweredNoStopsBeforeTheStorageFile) {
  RefusedTargets() = {"/" + MyApp().IniFile()};
  Fakes.Boxes->Expect(IDNO, "ustawień");
  EXPECT_FALSE(CloseApplicationData());
  EXPECT_TRUE(Fakes.Boxes->Done());
  // The scratch folder started empty, so the missing storage file shows that closing stopped at
  // the settings.
  EXPECT_FALSE(fs::exists(DataFile()));
  // The rename is still refused here. Unlike a silent SaveDataFile, which returns false, a silent
  // SaveSettings answers whether to go on.
  EXPECT_TRUE(SaveSettings(/*silent=*/true)) << "silent goes on";
}

TEST_F(AppSavingRefused, FailedBackupAsksWhetherToClose) {
  Settings().SetDoAutobackup(true);
  RefusedTargets() = {".bck"};
  Fakes.Boxes->Expect(IDNO, "Autobackup");
  EXPECT_FALSE(CloseApplicationData());
  Fakes.Boxes->Expect(IDYES, "Autobackup");
  EXPECT_TRUE(CloseApplicationData());
  // The .bck rename is still refused; a silent backup failure does not hold up the caller and asks
  // nothing.
  EXPECT_TRUE(Autobackup(/*silent=*/true));
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(AppSaving, WriteFailingHalfwayLeavesTheStorageFileByteIdentical) {
  ASSERT_TRUE(SaveDataFile(true));
  const std::string before = ReadWholeFile(DataFile());
  Qmdataspace::RegisterQmDataObjectFactory();
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Anna");
  Dbstorage::DBStorage().Insert(customer);
  TFileOps saved = FileOps();
  // Imitates a disk filling up: the first call reports half of the bytes as taken, so the writer
  // has to come back for the rest, and that second call fails with ENOSPC.
  FileOps().Write = [](int, const void*, std::size_t size) -> ssize_t {
    static bool first = true;
    if (first) {
      first = false;
      return static_cast<ssize_t>(size / 2);
    }
    errno = ENOSPC;
    return -1;
  };
  Settings().SetCompressAutobackup(true);
  Fakes.Boxes->Expect(IDOK, "Nie można zapisać pliku danych");
  EXPECT_FALSE(SaveDataFile(/*silent=*/false));
  // This fixture does not restore FileOps itself. The check above is an EXPECT, because a failed
  // ASSERT would leave the test before this line and keep the failing hook for later tests.
  FileOps() = saved;
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
  EXPECT_TRUE(Fakes.Boxes->Done());
  // The change stays due and goes with the next save.
  ASSERT_TRUE(SaveDataFile(/*silent=*/false));
  // Memory is emptied first, so the one customer counted below can only have come from disk.
  Dbstorage::ResetDBStorage();
  LoadDataFile();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), 1u);
}

TEST_F(AppSaving, ChangesGoToTheJournalAndClosingLeavesTheFileAloneAsAWholeSaveWritesIt) {
  Qmdataspace::RegisterQmDataObjectFactory();
  Settings().SetDoAutobackup(false);
  auto addCustomer = [](const char* name) {
    Qmdataspace::TCustomer customer;
    customer.Name.SetAsText(name);
    Dbstorage::DBStorage().Insert(customer);
  };
  addCustomer("Anna");
  // There is no storage file yet, so this save writes it whole; only the following saves can go to
  // the journal.
  ASSERT_TRUE(SaveDataFileOrFail());
  const std::string first = ReadWholeFile(DataFile());
  addCustomer("Bogdan");
  ASSERT_TRUE(SaveDataFile(/*silent=*/false));
  EXPECT_EQ(ReadWholeFile(DataFile()), first) << "a change is not a whole write";
  const std::string journal = Dbstorage::TStorageJournal::JournalFileOf(DataFile());
  EXPECT_TRUE(fs::exists(journal));

  // A stop here: the next start finds both.
  Dbstorage::ResetDBStorage();
  // Dropping the store and the journal object without a closing save leaves on disk what a killed
  // program would: the file with Anna and the journal with Bogdan. The count of 2 therefore needs
  // both to be read.
  Dbstorage::ResetStorageJournal();
  LoadDataFile();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), 2u);
  addCustomer("Celina");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));

  // Pinned before closing, so that the file written there and the stream made below carry the same
  // time and can be compared as bytes.
  Dbstorage::DBStorage().Clock = [] { return 45358.5; };
  ASSERT_TRUE(CloseApplicationData());
  EXPECT_FALSE(fs::exists(journal));
  std::string whole;
  Dbstorage::DBStorage().SaveToStream(whole, /*zip=*/false);
  EXPECT_EQ(ReadWholeFile(DataFile()), whole);
}

TEST_F(AppSavingRefused, WholeSaveBeforeASwitchWarnsUnlessSilentAndKeepsTheJournal) {
  Qmdataspace::RegisterQmDataObjectFactory();
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Anna");
  Dbstorage::DBStorage().Insert(customer);
  // This change goes to the journal by appending, so the storage file still lacks the customer
  // when renames onto it begin to fail.
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  RefusedTargets() = {"/" + MyApp().DataFile()};
  EXPECT_FALSE(SaveWholeDataFile(/*silent=*/true));
  Fakes.Boxes->Expect(IDOK, "Nie można zapisać pliku danych");
  EXPECT_FALSE(SaveWholeDataFile(/*silent=*/false));
  EXPECT_TRUE(Fakes.Boxes->Done());
  // Loading folds the journal into the storage file, which has to be writable again by then.
  RefusedTargets().clear();
  Dbstorage::ResetDBStorage();
  Dbstorage::ResetStorageJournal();
  LoadDataFile();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), 1u) << "the journal still held the change";
  EXPECT_FALSE(fs::exists(Dbstorage::TStorageJournal::JournalFileOf(DataFile())));
}

} // namespace

namespace {

// The formats travel window to settings to file on saving, and back on loading. The PDF switch is
// only pushed: the settings' false wins over the window's true.
TEST_F(AppSaving, SettingsRoundTripCarriesThePrintParameters) {
  // The windows' formats are what is saved; the settings' own copies are replaced by them.
  Settings().SetReportFontName("Courier");
  SetReportFontName("Liberation Sans");
  SetReportFontSize(11);
  SetReportMarginBottom(7);
  SetSalesReportFontSize(6);
  SetSalesReportMarginTop(15);
  Settings().SetAutoOpenPDF(false);
  SetAutoOpenPDF(true);
  ASSERT_TRUE(SaveSettings(/*silent=*/false));
  EXPECT_EQ(Settings().ReportFontName(), "Liberation Sans");
  // The windows' formats are overwritten so that the values checked after loading must have come
  // from the file.
  ListPrintFormat() = DefaultListPrintFormat();
  SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10};
  RecreateSettings();
  ASSERT_TRUE(LoadSettings());
  // Size 11 and the last margin 7 were set above; the three margins of 20 are the untouched
  // defaults.
  EXPECT_EQ(ListPrintFormat(), (TReportPrintFormat{"Liberation Sans", 11, 20, 20, 20, 7}));
  EXPECT_EQ(SalesRegisterPrintFormat(), (TReportPrintFormat{"Arial", 6, 10, 15, 10, 10}));
  EXPECT_FALSE(AutoOpenPDF()) << "the settings' own switch is saved, and pushed to the edit windows";
  // These values outlive the fixture's resets, so they are put back by hand for the following
  // tests.
  SetAutoOpenPDF(true);
  ListPrintFormat() = DefaultListPrintFormat();
  SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10};
}

// A settings file far larger than any settings costs a start nothing: it is refused unread with a
// warning naming the bound in the GUI language, the settings keep their defaults, and the
// closing's save leaves the file as it is, asking nothing.
TEST_F(AppSaving, ASettingsFileFarLargerThanAnySettingsIsRefusedAtAStartAndKept) {
  const std::string ini = Folder + MyApp().IniFile();
  // The head of the file is valid: were it parsed, the seller's name would be Pracownia, so the
  // empty name below shows it was not taken over.
  WriteWholeFile(ini, "[DEFAULT_SELLER]\r\nName=Pracownia\r\n", 0600);
  // Extends the file to 68 MiB with a hole that reads as zeros, which takes hardly any disk space
  // on usual file systems.
  ASSERT_EQ(::truncate(ini.c_str(), off_t{68} << 20), 0);
  Fakes.Boxes->Expect(IDOK, "jest większy niż 4 MB");
  EXPECT_FALSE(LoadSettings());
  EXPECT_EQ(Settings().SellerName(), "");
  // True here means that closing may go on, not that the file was written; the unchanged size
  // below shows that it was left alone.
  EXPECT_TRUE(SaveSettings(/*silent=*/false));
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(fs::file_size(ini), std::uintmax_t{68} << 20);
}

TEST_F(AppSaving, DictionaryCopyLeavesTheDocumentsCustomerUntouched) {
  Qmdataspace::RegisterQmDataObjectFactory();
  // AutoSaveToDictionary takes no client, so this object has to be alive during the call for the
  // request to land in its Sent list.
  tvx::network::testing::TScriptedClient client;
  client.Then("OK");
  Qmdataspace::TCustomer customer;
  customer.SetId(41);
  customer.Name.SetValue("Firma B");
  AutoSaveToDictionary(customer, false);
  EXPECT_EQ(customer.Id(), 41u);
  // Id and Inserted are checked because storing a copy must not renumber or mark the document's
  // own customer.
  EXPECT_FALSE(customer.Inserted());
  EXPECT_EQ(customer.Name.Value(), "Firma B");
  ASSERT_EQ(client.Sent.size(), 1u);
  const auto& items = client.Sent[0];
  EXPECT_NE(std::find(items.begin(), items.end(), "exaction=35"), items.end());
}

} // namespace

namespace {

TEST_F(AppSaving, StoreChangedWritesTheStorageFile) {
  tvx::kit::SetAppServices(&ProgramServices());
  ASSERT_FALSE(fs::exists(DataFile()));
  tvx::kit::StoreChanged();
  EXPECT_TRUE(fs::exists(DataFile()));
  // The fixture does not reset the services, so they are removed here; otherwise StoreChanged in a
  // later test would still reach them.
  tvx::kit::SetAppServices(nullptr);
}

} // namespace

namespace {

// A shell that fails to open anything, to tell an existing help file that cannot be shown from a
// missing one.
class TRefusingShell : public tvx::kit::IShell {
public:
  bool Open(const std::string&) override { return false; }
};

TEST_F(AppSaving, HelpFileMissingOrUnopenableGivesItsMessage) {
  const std::string help = Folder + "help.html";
  Fakes.Boxes->Expect(IDOK, "Nie można odnaleźć pliku pomocy.");
  OpenHelpFile(help);
  EXPECT_TRUE(Fakes.Shell->Opened.empty());

  WriteWholeFile(help, "<html></html>", 0600);
  OpenHelpFile(help);
  EXPECT_EQ(Fakes.Shell->Opened, std::vector<std::string>{help});

  // SetShell hands back the shell it replaces. The test keeps it alive and returns it afterwards,
  // as Fakes still refers to it.
  auto previous = tvx::kit::KitServices().SetShell(std::make_unique<TRefusingShell>());
  Fakes.Boxes->Expect(IDOK, "Nie można otworzyć pliku pomocy.");
  OpenHelpFile(help);
  tvx::kit::KitServices().SetShell(std::move(previous));
  EXPECT_TRUE(Fakes.Boxes->Done());
}

} // namespace
