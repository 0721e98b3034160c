// Tests of the company data folders: scanning, the list file, creating, removing and copying companies.
#include "core/storage/multi_storage.h"

#include "core/basics/date_time.h"
#include "core/basics/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh temporary data root and a fixed clock. `storage` is initialized for that
// root but not loaded, so its company list stays empty until the test calls Load or CreateItem.
class MultiStorageTest : public ::testing::Test {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the string must be writable, and afterwards
    // it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tvx_multi_storage_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The trailing "/" lets tests append names directly and compare `root` with CurrentDataFolder,
    // which also ends in "/".
    root = pattern + "/";
    storage.Initialize(root);
    // The fixed time 2026-12-15 09:05:07 makes the suffix of a kept folder predictable: "20261215
    // 090507". The one-digit hour, minute and second show that the parts are padded with zeros.
    FClock.emplace(kClockPort, [] { return EncodeDate(2026, 12, 15) + EncodeTime(9, 5, 7); });
  }
  void TearDown() override {
    FClock.reset();
    fs::remove_all(root);
  }

  // Binary mode keeps "\r\n" and CP1250 bytes as given. A failed ASSERT here leaves only this
  // helper, so the calling test runs on with the failure recorded.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }
  // A missing file also reads as "", so a test that expects an empty file must check separately
  // that the file exists.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits, so
  // comparing with 0700 or 0600 is exact.
  static unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
  // The names in a folder (without "." and "..").
  static std::set<std::string> Entries(const std::string& folder) {
    // Directory iteration has no defined order, and the set makes comparisons independent of it.
    // Names starting with "." are included, so a staging folder left behind shows up.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // A company folder with its "info" file; the description is given as the file's CP1250 bytes.
  void MakeCompany(const std::string& folder, const std::string& descriptionBytes) {
    fs::create_directories(root + folder);
    WriteFile(root + folder + "/info", "[INFO]\r\nDescription=" + descriptionBytes + "\r\n");
  }
  void WriteListFile(const std::string& bytes) { WriteFile(root + "multistorage.info", bytes); }

  // Keeps the order of the list, so that comparisons also check the sorting done by Scan.
  std::vector<std::string> Folders() const {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < storage.GetCount(); ++i) names.push_back(storage.GetItem(i)->Folder());
    return names;
  }

  std::string root;
  TMultiStorage storage;
};

// Two valid companies exist in every case, so single-company mode can only come from the list file
// and not from an empty company list.
TEST_F(MultiStorageTest, BadOrMissingListFileGivesSingleCompanyMode) {
  MakeCompany("001", "First");
  MakeCompany("002", "Second");
  struct TCase {
    const char* what;
    const char* content; // null: no list file; "<dir>": a folder in its place
  };
  const TCase cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"unreadable", "<dir>"},
      {"mode 7", "[INFO]\r\nMode=7\r\nSelectedItem=002\r\n"},
      {"mode 0", "[INFO]\r\nMode=0\r\n"},
      {"mode not a number", "[INFO]\r\nMode=two\r\n"},
      {"no mode", "[INFO]\r\nSelectedItem=002\r\n"},
      {"explicit single", "[INFO]\r\nMode=1\r\n"},
  };
  for (const TCase& c : cases) {
    // The case before may have left a file or, after "unreadable", a folder under this name.
    // remove_all clears either one, since the next case could not write its file over a folder.
    fs::remove_all(root + "multistorage.info");
    // The null test must come first, because building a std::string from a null pointer is
    // undefined.
    if (c.content != nullptr && std::string(c.content) == "<dir>")
      fs::create_directories(root + "multistorage.info/x");
    else if (c.content != nullptr)
      WriteListFile(c.content);
    // A new object for each case keeps the mode of an earlier case from hiding a wrong result.
    TMultiStorage loaded;
    loaded.Initialize(root);
    loaded.Load();
    EXPECT_EQ(loaded.Mode(), TMultiStorage::kModeSingle) << c.what;
    EXPECT_EQ(loaded.CurrentDataFolder(), root) << c.what;
    EXPECT_EQ(loaded.GetCount(), 2u) << c.what;
  }
}

// One object is loaded three times, so each Load must replace the mode and selection left by the
// one before.
TEST_F(MultiStorageTest, MultiModeNeedsACompanyAndSelectsTheNamedOrFirstOne) {
  WriteListFile("[INFO]\r\nMode=2\r\nSelectedItem=002\r\n");
  storage.Load();
  EXPECT_EQ(storage.Mode(), TMultiStorage::kModeSingle) << "no company folder";

  MakeCompany("001", "First");
  MakeCompany("002", "Second");
  storage.Load();
  EXPECT_EQ(storage.Mode(), TMultiStorage::kModeMulti);
  ASSERT_NE(storage.Selected(), nullptr);
  EXPECT_EQ(storage.Selected()->Folder(), "002");
  EXPECT_EQ(storage.CurrentDataFolder(), root + "002/");

  // "002" is still selected from the previous Load, and its folder still exists. The unknown "009"
  // must nevertheless lead to "001", the first company, and not keep the old selection.
  WriteListFile("[INFO]\r\nMode=2\r\nSelectedItem=009\r\n");
  storage.Load();
  ASSERT_NE(storage.Selected(), nullptr);
  EXPECT_EQ(storage.Selected()->Folder(), "001");
  EXPECT_EQ(storage.CurrentDataFolder(), root + "001/");
}

TEST_F(MultiStorageTest, OnlyThreeDigitFoldersWithAnInfoFileAreCompanies) {
  // The "d" is written as \x64 because a hex escape takes in every hex digit that follows: "\xF3d"
  // would be read as one escape. "003" is made before "001" so that the order found later comes
  // from sorting.
  MakeCompany("003", "Sp\xF3\xB3ka \xA3\xF3\x64\x9F"); // "Spółka Łódź" in CP1250
  MakeCompany("001", "First");
  MakeCompany("01", "Two characters");
  MakeCompany("0a1", "Letter");
  MakeCompany("0012", "Four digits");
  fs::create_directories(root + "004");      // no "info"
  fs::create_directories(root + "005/info"); // "info" is not a file
  WriteFile(root + "006", "a file, not a folder");
  storage.Load();
  EXPECT_EQ(Folders(), (std::vector<std::string>{"001", "003"}));
  EXPECT_EQ(storage.GetItem(1)->CompanyDescription(), "Spółka Łódź");
  EXPECT_EQ(storage.GetItem(1)->Directory(), root + "003/");
}

// A name is taken if a listed company uses it or an entry of that name exists on disk. With
// companies 001 and 003 and a bare folder 002, the result is therefore 004.
TEST_F(MultiStorageTest, CreateItemTakesTheSmallestFreeFolderName) {
  struct TCase {
    std::vector<std::string> companies;
    std::vector<std::string> leftOvers; // folders without "info"
    std::string expected;
  };
  const TCase cases[] = {
      {{}, {}, "001"},
      {{"001", "003"}, {}, "002"},
      {{"001", "003"}, {"002"}, "004"},
      {{}, {"001"}, "002"},
  };
  for (const TCase& c : cases) {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    for (const std::string& folder : c.companies) MakeCompany(folder, "Company " + folder);
    for (const std::string& folder : c.leftOvers) fs::create_directories(root + folder);
    // Load rebuilds the list from disk and so drops the unsaved company created in the previous
    // case.
    storage.Load();
    TMultiStorageItem* item = storage.CreateItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Folder(), c.expected);
    EXPECT_EQ(item->CompanyDescription(), "");
    // The new company goes to the end of the list even when its name sorts earlier, as "002" does
    // after "001" and "003".
    EXPECT_EQ(storage.GetItem(storage.GetCount() - 1), item);
    EXPECT_FALSE(fs::exists(root + c.expected)) << "the folder is made only when the company is saved";
  }
  // A company of the list counts even before its folder exists.
  EXPECT_EQ(storage.CreateItem()->Folder(), "003");
}

TEST_F(MultiStorageTest, SavedCompaniesAndListFileLoadAgain) {
  TMultiStorageItem* first = storage.CreateItem();
  first->SetCompanyDescription("Firma Łódź");
  ASSERT_TRUE(first->SaveInfo());
  EXPECT_EQ(ModeOf(root + "001"), 0700u);
  EXPECT_EQ(ModeOf(root + "001/info"), 0600u);
  // rfind with position 0 can match only at the start, so this checks the beginning of the file
  // and allows more text after it.
  EXPECT_EQ(ReadFile(root + "001/info").rfind("[INFO]\r\nDescription=Firma \xA3\xF3\x64\x9F\r\n", 0), 0u)
      << "CP1250, like the settings file";

  TMultiStorageItem* second = storage.CreateItem();
  second->SetCompanyDescription("Second");
  ASSERT_TRUE(second->Select());
  storage.SetMode(TMultiStorage::kModeMulti);
  // The second company was never saved by itself. This call must make its folder and "info" file,
  // or the Load below would not find "002" to select.
  ASSERT_TRUE(storage.SaveInfo(/*withDescriptions=*/true));
  EXPECT_EQ(ModeOf(root + "multistorage.info"), 0600u);

  TMultiStorage loaded;
  loaded.Initialize(root);
  loaded.Load();
  EXPECT_EQ(loaded.Mode(), TMultiStorage::kModeMulti);
  ASSERT_NE(loaded.Selected(), nullptr);
  EXPECT_EQ(loaded.Selected()->Folder(), "002");
  // Case is ignored for Polish letters too, as "ł" matches "Ł" and "Ó" matches "ó". The accents
  // still count, so "Firma Lodz" finds nothing.
  TMultiStorageItem* found = loaded.FindByDescription("FIRMA łÓDŹ");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Folder(), "001");
  EXPECT_EQ(loaded.FindByDescription("Firma Lodz"), nullptr);
  EXPECT_EQ(loaded.FindByFolder("002"), loaded.Selected());

  // Without a selected company the list file names none, and the mode is kept.
  ASSERT_TRUE(loaded.RemoveItem(loaded.Selected()));
  EXPECT_EQ(loaded.Selected(), nullptr);
  EXPECT_EQ(loaded.CurrentDataFolder(), "");
  ASSERT_TRUE(loaded.SaveInfo(/*withDescriptions=*/false));
  const std::string list = ReadFile(root + "multistorage.info");
  EXPECT_NE(list.find("Mode=2\r\n"), std::string::npos) << list;
  EXPECT_EQ(list.find("SelectedItem"), std::string::npos) << list;
  loaded.SetSingleMode();
  EXPECT_EQ(loaded.CurrentDataFolder(), root);
}

TEST_F(MultiStorageTest, SaveInfoFailsWhenTheFolderCannotBeMade) {
  TMultiStorageItem* item = storage.CreateItem();
  // The file must be written after CreateItem. If it were there earlier, CreateItem would pass
  // over the name and choose "002".
  WriteFile(root + "001", "a file where the folder should be");
  EXPECT_FALSE(item->SaveInfo());
  // The list file's parent folder does not exist, and saving the list does not make it.
  storage.SetInfoFile(root + "missing/multistorage.info");
  EXPECT_FALSE(storage.SaveInfo(/*withDescriptions=*/false));
}

TEST_F(MultiStorageTest, RemoveItemDeletesOnlyTheInfoFile) {
  MakeCompany("001", "First");
  MakeCompany("002", "Second");
  WriteFile(root + "002/zk.dat", "data");
  storage.Load();
  TMultiStorageItem* second = storage.FindByFolder("002");
  ASSERT_TRUE(second->Select());
  // On success the company object is freed, so `second` must not be used after this line.
  ASSERT_TRUE(second->Remove());
  EXPECT_EQ(Folders(), (std::vector<std::string>{"001"}));
  EXPECT_EQ(storage.Selected(), nullptr);
  EXPECT_FALSE(fs::exists(root + "002/info"));
  EXPECT_EQ(ReadFile(root + "002/zk.dat"), "data");

  // An "info" that cannot be deleted keeps the company.
  TMultiStorageItem* first = storage.GetItem(0);
  fs::remove(root + "001/info");
  // The folder has content because an empty one could still be removed by a plain delete. The
  // company stays in the list since Load is not called again.
  fs::create_directories(root + "001/info/locked");
  EXPECT_FALSE(storage.RemoveItem(first));
  EXPECT_EQ(Folders(), (std::vector<std::string>{"001"}));

  // The owner and folder name match a listed company, but membership goes by the object itself.
  // This one lives on the stack and must not be freed by the list.
  TMultiStorageItem stranger(&storage, "001");
  EXPECT_FALSE(storage.RemoveItem(&stranger));
  EXPECT_FALSE(storage.Select(&stranger));
}

// ImportFrom behaves like CopyFiles here: a file the source lacks stays as it was in the
// destination, and a name outside Files() is not copied.
TEST_F(MultiStorageTest, CopyFilesReplacesCompanyFilesAndKeepsTheOldAutobackup) {
  const std::string source = root + "src/";
  fs::create_directories(source + "Autobackup");
  WriteFile(source + "zk.dat", std::string(200000, 'D'));
  WriteFile(source + "zk.ini", "[GENERAL]\r\n");
  WriteFile(source + "notes.txt", "not a company file");
  MakeCompany("001", "Target");
  WriteFile(root + "001/zk.dat", "old data");
  WriteFile(root + "001/user1.dlng", "kept: the source has none");
  fs::create_directories(root + "001/Autobackup");
  WriteFile(root + "001/Autobackup/zk_1.dat", "backup");
  storage.Load();

  ASSERT_TRUE(storage.GetItem(0)->ImportFrom(source));
  const std::string company = root + "001/";
  EXPECT_EQ(ReadFile(company + "zk.dat"), std::string(200000, 'D'));
  EXPECT_EQ(ReadFile(company + "zk.ini"), "[GENERAL]\r\n");
  EXPECT_EQ(ModeOf(company + "zk.ini"), 0600u);
  EXPECT_EQ(ReadFile(company + "user1.dlng"), "kept: the source has none");
  EXPECT_EQ(ReadFile(company + "Autobackup_20261215 090507/zk_1.dat"), "backup");
  EXPECT_TRUE(Entries(company + "Autobackup").empty());
  EXPECT_EQ(ModeOf(company + "Autobackup"), 0700u);
  EXPECT_EQ(Entries(company), (std::set<std::string>{"info", "zk.dat", "zk.ini", "user1.dlng", "Autobackup",
                                                     "Autobackup_20261215 090507"}));

  // A second copy within the same second keeps both earlier folders.
  WriteFile(company + "Autobackup/zk_2.dat", "backup 2");
  // The clock stands still, so the dated name is already taken and the second kept folder gets
  // "_1" added.
  ASSERT_TRUE(storage.GetItem(0)->CopyFiles(source, company));
  EXPECT_EQ(ReadFile(company + "Autobackup_20261215 090507/zk_1.dat"), "backup");
  EXPECT_EQ(ReadFile(company + "Autobackup_20261215 090507_1/zk_2.dat"), "backup 2");
}

TEST_F(MultiStorageTest, ImportAndExportMoveACompanyBetweenTheModes) {
  WriteFile(root + "zk.dat", "single data");
  WriteFile(root + "user2.dlng", "language");
  TMultiStorageItem* item = storage.CreateItem();
  ASSERT_TRUE(item->ImportFromProgramFolder());
  EXPECT_EQ(ModeOf(root + "001"), 0700u);
  // The exact set shows that importing writes no "info" file, and that an empty "Autobackup" is
  // made though the program folder has none.
  EXPECT_EQ(Entries(root + "001"), (std::set<std::string>{"zk.dat", "user2.dlng", "Autobackup"}));
  EXPECT_EQ(ReadFile(root + "001/user2.dlng"), "language");

  // Changing the company's copy first lets the check after the export tell it from the original
  // "single data".
  WriteFile(root + "001/zk.dat", "company data");
  ASSERT_TRUE(item->ExportToProgramFolder());
  EXPECT_EQ(ReadFile(root + "zk.dat"), "company data");
  EXPECT_TRUE(fs::is_directory(root + "Autobackup"));
  for (const std::string& name : Entries(root)) EXPECT_NE(name.front(), '.') << "left over: " << name;
}

TEST_F(MultiStorageTest, FailedCopyLeavesNothingHalfCopied) {
  const std::string source = root + "src/";
  fs::create_directories(source);
  WriteFile(source + "zk.dat", "new data");
  fs::create_directories(source + "zk.ini"); // cannot be copied as a file

  TMultiStorageItem* fresh = storage.CreateItem();
  EXPECT_FALSE(fresh->ImportFrom(source));
  // The new company's folder "001" must not remain, nor any staging folder beside it.
  EXPECT_EQ(Entries(root), (std::set<std::string>{"src"}));

  MakeCompany("002", "Existing");
  WriteFile(root + "002/zk.dat", "old data");
  fs::create_directories(root + "002/Autobackup");
  // Load rebuilds the list, so `fresh` must not be used from here on.
  storage.Load();
  EXPECT_FALSE(storage.FindByFolder("002")->ImportFrom(source));
  EXPECT_EQ(ReadFile(root + "002/zk.dat"), "old data");
  // "Autobackup" still has its plain name, so the failed copy did not leave it renamed to a dated
  // one.
  EXPECT_EQ(Entries(root + "002"), (std::set<std::string>{"info", "zk.dat", "Autobackup"}));
}

TEST_F(MultiStorageTest, InterruptedCopyPutsTheOldFilesBack) {
  const std::string source = root + "src/";
  fs::create_directories(source);
  WriteFile(source + "zk.dat", "new data");
  WriteFile(source + "zk.ini", "new settings");
  WriteFile(source + "user1.dlng", "new language");
  MakeCompany("001", "Existing");
  WriteFile(root + "001/zk.dat", "old data");
  WriteFile(root + "001/zk.ini", "old settings");
  storage.Load();
  TMultiStorageItem* company = storage.GetItem(0);
  const std::set<std::string> before = Entries(root + "001");

  // The file operations are shared by the whole program, so the table is saved and put back. The
  // copy in between is checked with EXPECT, which does not leave the test before the restore.
  const TFileOps saved = FileOps();
  // The third file fails to go into place, after the first two replaced their old ones.
  FileOps().Rename = [](const char* from, const char* to) {
    // Only a move to this name fails. Other renames still reach the real function, so the old
    // files can be moved back.
    if (std::string(to).ends_with("/user1.dlng")) {
      errno = EIO;
      return -1;
    }
    return std::rename(from, to);
  };
  EXPECT_FALSE(company->ImportFrom(source));
  FileOps() = saved;
  EXPECT_EQ(ReadFile(root + "001/zk.dat"), "old data");
  EXPECT_EQ(ReadFile(root + "001/zk.ini"), "old settings");
  EXPECT_EQ(Entries(root + "001"), before);

  // A full disk while a new company is staged leaves no folder behind.
  FileOps().Write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  TMultiStorageItem* fresh = storage.CreateItem();
  EXPECT_FALSE(fresh->ImportFrom(source));
  FileOps() = saved;
  // The fresh company would have been "002"; neither that folder nor a staging folder may remain.
  EXPECT_EQ(Entries(root), (std::set<std::string>{"src", "001"}));
}

TEST_F(MultiStorageTest, LockedCopyMirrorsTheFileSetAndRespectsLocks) {
  const std::string source = root + "src/";
  const std::string target = root + "dst/";
  fs::create_directories(source);
  fs::create_directories(target);
  WriteFile(source + "zk.dat", "data");
  WriteFile(target + "zk.ini", "old settings");
  // This company is not in the storage's list. The copy needs it only for its owner, whose file
  // and folder names decide what is copied.
  TMultiStorageItem item(&storage, "001");

  const int held = ::open((source + "zk.dat").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // flock locks belong to the open file and not to the process, so this one blocks a second open
  // of the same file even within the test.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_FALSE(item.CopyFilesLocked(source, target));
  EXPECT_EQ(Entries(target), (std::set<std::string>{"zk.ini"}));
  ::close(held);

  ASSERT_TRUE(item.CopyFilesLocked(source, target));
  EXPECT_EQ(ReadFile(target + "zk.dat"), "data");
  EXPECT_EQ(ReadFile(target + "zk.ini"), "");
  std::set<std::string> expected(storage.Files().begin(), storage.Files().end());
  expected.insert("Autobackup");
  // "zk.ini" reading as "" would also fit a missing file; the full set of names proves that it and
  // the other absent files were made.
  EXPECT_EQ(Entries(target), expected);
}

TEST(MultiStorageAccessor, ResetMakesANewObject) {
  MultiStorage().SetMode(TMultiStorage::kModeMulti);
  // Multi-company mode with nothing selected has no data folder. This also shows that both calls
  // reach the same object.
  EXPECT_EQ(MultiStorage().CurrentDataFolder(), "");
  ResetMultiStorage();
  EXPECT_EQ(MultiStorage().Mode(), TMultiStorage::kModeNone);
  // Frees the object again so that no state passes to later tests.
  ResetMultiStorage();
}

} // namespace
