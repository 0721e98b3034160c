// Tests of the storage file with its journal: changes appended and replayed into the same store,
// the whole file at closing, journals torn, damaged or of another file, failing writes, and a
// writer killed at random moments.
#include "core/storage/storage_journal.h"

#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace Dbstorage;
using namespace tvx::storage::testing;
namespace fs = std::filesystem;

namespace {

constexpr TDateTime kPreparedSaveTime = 45358.5;

void Prepare(TDBStorage& store, TDateTime saveTime = kPreparedSaveTime) {
  store.SetStorageSignature("QM271XAR16");
  store.SetBackupSignature("QM271XAR16_BCK");
  store.Clock = [saveTime] { return saveTime; };
}

// A document with its data part and `lines` lines; its serial number names it.
void AddDocument(TDBStorage& store, const std::string& serial, int lines = 2) {
  TDocument doc;
  doc.Data->SerialNo.SetAsText(serial);
  for (int i = 0; i < lines; ++i) doc.Lines->AddLine()->Product.SetAsText(serial + " line " + std::to_string(i));
  store.InsertTree(doc);
}

std::string Canonical(TDBStorage& store) {
  std::string stream;
  store.SaveToStream(stream, /*zip=*/false);
  return stream;
}

std::multiset<std::string> Serials(const TDBStorage& store) {
  std::multiset<std::string> serials;
  const TGlobalContainer& parts = *store.ContainerByType(otBasicDocumentData);
  for (uint32_t i = 0; i < parts.Count(); ++i)
    serials.insert(static_cast<const TDocumentData*>(parts.GetObject(i))->SerialNo.Value());
  return serials;
}

class StorageJournalTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallTestClasses();
    Folder = FScratch.Path();
    ::setenv("TARVENIX_DATA_DIR", Folder.c_str(), 1);
    DataFile = (Folder / "zk.dat").string();
    JournalFile = TStorageJournal::JournalFileOf(DataFile);
    Prepare(Store);
  }
  void TearDown() override { ::unsetenv("TARVENIX_DATA_DIR"); }

  // A new store loaded from the folder; what the load found.
  TJournalReplay Reload(TDBStorage& into) {
    Prepare(into);
    TStorageJournal journal;
    return journal.Load(into, DataFile);
  }

  tvx::testing::TTempFolder FScratch{"tvx_journal"};
  fs::path Folder;
  std::string DataFile;
  std::string JournalFile;
  TDBStorage Store;
  TStorageJournal Journal;
};

TEST_F(StorageJournalTest, EveryKindOfChangeIsAppendedAndReplayedIntoTheSameStore) {
  AddDocument(Store, "F/1");
  TCustomer anna;
  anna.Name.SetAsText("Anna");
  Store.Insert(anna);
  Journal.Save(Store, DataFile); // no file yet: a whole one
  const std::string file = ReadWholeFile(DataFile);
  ASSERT_EQ(Journal.WholeSaves(), 1u);
  EXPECT_FALSE(fs::exists(JournalFile));

  // New objects, an update, an edited tree with a line added and one removed, a deletion, a
  // cleared table and one filled again.
  AddDocument(Store, "F/2", 3);
  Journal.Save(Store, DataFile);
  TSmartColsRange all;
  all.Include(0);
  anna.Discount.SetValue(7);
  anna.SetChangedColumns(all);
  Store.Update(anna);
  TDocument edited;
  edited.SetId(1);
  Store.Fetch(edited);
  for (uint32_t i = 0; i < edited.Lines->Count(); ++i) edited.Lines->ItemAt(i)->SetModified(false);
  TLine* added = edited.Lines->AddLine();
  added->Product.SetAsText("added");
  added->SetInserted(true);
  edited.Lines->Line(0)->SetDeleted(true);
  edited.Lines->Line(1)->Quantity.SetValue(4);
  edited.Lines->Line(1)->SetModified(true);
  edited.SetChangedColumns(all);
  Store.StoreTree(edited);
  Journal.Save(Store, DataFile);
  Store.Delete(otCustomer, anna.Id());
  Store.ClearContainer(otCurrency);
  TCurrency euro;
  euro.Iso.SetAsText("EUR");
  Store.Insert(euro);
  Journal.Save(Store, DataFile);
  Journal.Save(Store, DataFile); // nothing new: nothing written

  EXPECT_EQ(Journal.Appends(), 3u);
  EXPECT_EQ(Journal.WholeSaves(), 1u);
  EXPECT_EQ(ReadWholeFile(DataFile), file) << "the file is not rewritten for a change";
  ASSERT_TRUE(fs::exists(JournalFile));
  EXPECT_LT(fs::file_size(JournalFile), 4096u);

  TDBStorage reloaded;
  const TJournalReplay replay = Reload(reloaded);
  EXPECT_EQ(replay.Batches, 3u);
  EXPECT_FALSE(replay.Cut || replay.Refused);
  EXPECT_EQ(Canonical(reloaded), Canonical(Store)) << "every table, object, order and last id alike";
  EXPECT_FALSE(fs::exists(JournalFile)) << "folded into the file after the replay";
  EXPECT_EQ(ReadWholeFile(DataFile), Canonical(Store));
  EXPECT_EQ(reloaded.ContainerByType(otCustomer)->NextId(), anna.Id() + 1) << "deleted ids are not given again";
}

TEST_F(StorageJournalTest, WholeSaveLeavesOnlyTheFileAsAWholeSaveWritesIt) {
  Journal.Save(Store, DataFile);
  AddDocument(Store, "F/1");
  Journal.Save(Store, DataFile);
  ASSERT_TRUE(fs::exists(JournalFile));
  Journal.SaveWhole(Store, DataFile);
  EXPECT_FALSE(fs::exists(JournalFile));
  EXPECT_EQ(ReadWholeFile(DataFile), Canonical(Store));
  // The next change starts a new journal for the new file.
  AddDocument(Store, "F/2");
  Journal.Save(Store, DataFile);
  TDBStorage reloaded;
  EXPECT_EQ(Reload(reloaded).Batches, 1u);
  EXPECT_EQ(Serials(reloaded), (std::multiset<std::string>{"F/1", "F/2"}));
}

TEST_F(StorageJournalTest, AFileReplacedBehindTheJournalIsWrittenWholeAndItsOldJournalNeverReplayed) {
  Journal.Save(Store, DataFile);
  AddDocument(Store, "F/1");
  Journal.Save(Store, DataFile);
  // Someone puts another storage file in place (a restored copy, say).
  TDBStorage other;
  Prepare(other, kPreparedSaveTime + 1);
  AddDocument(other, "R/1");
  other.SaveToFile(DataFile, false);
  TDBStorage restored;
  const TJournalReplay replay = Reload(restored);
  EXPECT_TRUE(replay.Refused);
  EXPECT_EQ(Serials(restored), (std::multiset<std::string>{"R/1"}));
  // And a store that saves into it meanwhile writes the whole file, not a journal of the old one.
  AddDocument(Store, "F/2");
  Journal.Save(Store, DataFile);
  EXPECT_EQ(Journal.WholeSaves(), 2u);
  EXPECT_EQ(ReadWholeFile(DataFile), Canonical(Store));
}

// The folder after a whole save of one document and three appended changes of one document each;
// the journal's bytes and where each change starts.
struct TJournalFixture {
  std::string Journal;
  std::vector<std::size_t> Starts;
};

TEST_F(StorageJournalTest, DamagedTornAndForeignJournalsTable) {
  AddDocument(Store, "F/0");
  Journal.Save(Store, DataFile);
  TJournalFixture fixture;
  for (int i = 1; i <= 3; ++i) {
    fixture.Starts.push_back(fs::exists(JournalFile) ? fs::file_size(JournalFile) : 56);
    AddDocument(Store, "F/" + std::to_string(i));
    Journal.Save(Store, DataFile);
  }
  fixture.Journal = ReadWholeFile(JournalFile);
  const std::string file = ReadWholeFile(DataFile);
  // A whole save marks the journal before it renames the new file into place; one that failed
  // there left the mark, and the new file is what it would have written.
  {
    tvx::testing::TFileFaults faults{tvx::testing::TFileFault::RenameFails};
    EXPECT_THROW(Journal.SaveWhole(Store, DataFile), EFileError);
  }
  const std::string marked = ReadWholeFile(JournalFile);
  ASSERT_GT(marked.size(), fixture.Journal.size());
  const std::string renamedFile = Canonical(Store);
  // The same store saved at another moment, and another store saved at the same moment.
  TDBStorage later;
  Prepare(later, kPreparedSaveTime + 1.0 / 24);
  AddDocument(later, "F/0");
  const std::string laterFile = Canonical(later);
  TDBStorage sameMoment;
  Prepare(sameMoment);
  AddDocument(sameMoment, "G/0");
  const std::string sameMomentFile = Canonical(sameMoment);

  auto flipped = [&](std::size_t at) {
    std::string bytes = fixture.Journal;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
  };
  struct Case {
    const char* Name;
    std::string DataFile;
    std::string Journal;
    std::multiset<std::string> Serials; // what the store holds after the load
    uint32_t Batches;
    bool Cut, Refused;
  };
  const std::size_t last = fixture.Starts[2];
  const Case cases[] = {
      {"whole", file, fixture.Journal, {"F/0", "F/1", "F/2", "F/3"}, 3, false, false},
      {"torn in the last change",
       file,
       fixture.Journal.substr(0, fixture.Journal.size() - 7),
       {"F/0", "F/1", "F/2"},
       2,
       true,
       false},
      {"torn in the last change's head",
       file,
       fixture.Journal.substr(0, last + 9),
       {"F/0", "F/1", "F/2"},
       2,
       true,
       false},
      {"the second change failing its checksum", file, flipped(fixture.Starts[1] + 30), {"F/0", "F/1"}, 1, true, false},
      {"a change number out of order", file, flipped(fixture.Starts[1] + 4), {"F/0", "F/1"}, 1, true, false},
      {"bytes after the last change",
       file,
       fixture.Journal + std::string(40, '\x7f'),
       {"F/0", "F/1", "F/2", "F/3"},
       3,
       true,
       false},
      {"with the mark of a whole save that failed", file, marked, {"F/0", "F/1", "F/2", "F/3"}, 3, false, false},
      {"left by a whole save stopped after its rename",
       renamedFile,
       marked,
       {"F/0", "F/1", "F/2", "F/3"},
       0,
       false,
       false},
      {"a damaged head", file, flipped(20), {"F/0"}, 0, false, true},
      {"from an earlier save of the file", laterFile, fixture.Journal, {"F/0"}, 0, false, true},
      {"of another file saved at the same moment", sameMomentFile, fixture.Journal, {"G/0"}, 0, false, true},
      {"beside no storage file", "", fixture.Journal, {}, 0, false, true},
  };
  const std::string cutFile = TStorageJournal::CutFileOf(DataFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(DataFile);
    fs::remove(TStorageJournal::RefusedFileOf(DataFile));
    fs::remove(TStorageJournal::BaseFileOf(TStorageJournal::RefusedFileOf(DataFile)));
    fs::remove(cutFile);
    if (!c.DataFile.empty()) WriteWholeFile(DataFile, c.DataFile, 0600);
    WriteWholeFile(JournalFile, c.Journal, 0600);
    fs::remove(Folder / "debug.txt");

    TDBStorage loaded;
    const TJournalReplay replay = Reload(loaded);
    EXPECT_EQ(Serials(loaded), c.Serials);
    EXPECT_EQ(replay.Batches, c.Batches);
    EXPECT_EQ(replay.Cut, c.Cut);
    EXPECT_EQ(replay.Refused, c.Refused);
    EXPECT_FALSE(fs::exists(JournalFile));
    const bool reported = c.Cut || c.Refused;
    EXPECT_EQ(fs::exists(Folder / "debug.txt"), reported);
    if (reported) {
      EXPECT_NE(ReadWholeFile((Folder / "debug.txt").string()).find(replay.Note), std::string::npos);
    }
    EXPECT_EQ(fs::exists(TStorageJournal::RefusedFileOf(DataFile)), c.Refused);
    if (c.Refused) {
      EXPECT_EQ(ReadWholeFile(TStorageJournal::RefusedFileOf(DataFile)), c.Journal) << "kept as it was";
      EXPECT_EQ(replay.SetAside, TStorageJournal::RefusedFileOf(DataFile));
    }
    EXPECT_EQ(fs::exists(cutFile), c.Cut);
    if (c.Cut) {
      EXPECT_EQ(ReadWholeFile(cutFile), c.Journal) << "the whole journal, the tail that was cut off too";
      EXPECT_EQ(replay.SetAside, cutFile);
    }
    if (!c.Cut && !c.Refused) {
      EXPECT_EQ(replay.SetAside, "");
    }
    if (!c.DataFile.empty() && !c.Refused) {
      EXPECT_EQ(ReadWholeFile(DataFile), Canonical(loaded)) << "folded in";
    }
    if (c.Refused && !c.DataFile.empty()) {
      EXPECT_EQ(ReadWholeFile(DataFile), c.DataFile) << "the file untouched";
    }
    // A refused journal keeps the file it was found beside, which the next whole save replaces.
    const std::string base = TStorageJournal::BaseFileOf(TStorageJournal::RefusedFileOf(DataFile));
    const bool based = c.Refused && !c.DataFile.empty();
    EXPECT_EQ(replay.SetAsideBase, based ? base : std::string());
    EXPECT_EQ(fs::exists(base), based);
    if (based) {
      EXPECT_EQ(ReadWholeFile(base), c.DataFile);
    }
  }
}

// A journal this one never replayed nor wrote (found beside a missing file, or put there behind
// its back) is set aside before a whole save or a new journal would take its place, with a copy
// of the file it lay beside: it is never removed nor overwritten.
TEST_F(StorageJournalTest, AJournalNeverReplayedIsSetAsideWithItsFileBeforeAnySaveReplacesIt) {
  AddDocument(Store, "F/0");
  Journal.SaveWhole(Store, DataFile);
  const std::string file = ReadWholeFile(DataFile);
  const std::string foreign = "TVXJRNL1 changes of a file no longer there";
  const std::string refused = TStorageJournal::RefusedFileOf(DataFile);
  const std::string base = TStorageJournal::BaseFileOf(refused);
  struct Case {
    const char* Name;
    bool WithFile;
    bool Append; // the attached journal's next save appends, else a fresh one saves whole
  };
  for (const Case c :
       {Case{"a whole save beside no file", false, false}, Case{"a whole save beside a file", true, false},
        Case{"the first append after a whole save", true, true}}) {
    SCOPED_TRACE(c.Name);
    for (const std::string& path : {DataFile, refused, base}) fs::remove(path);
    if (c.WithFile) WriteWholeFile(DataFile, file, 0600);
    if (c.Append) Journal.SaveWhole(Store, DataFile);
    WriteWholeFile(JournalFile, foreign, 0600);
    AddDocument(Store, std::string("N/") + c.Name);
    TStorageJournal fresh;
    TStorageJournal& saver = c.Append ? Journal : fresh;
    if (c.Append)
      saver.Save(Store, DataFile);
    else
      saver.SaveWhole(Store, DataFile);
    EXPECT_EQ(ReadWholeFile(refused), foreign) << "set aside whole";
    EXPECT_EQ(fs::exists(base), c.WithFile);
    if (c.WithFile) {
      EXPECT_EQ(ReadWholeFile(base), c.Append ? ReadWholeFile(DataFile) : file);
    }
    EXPECT_EQ(c.Append ? 1u : 0u, saver.Appends());
    EXPECT_EQ(fs::exists(JournalFile), c.Append) << "only the saver's own journal lies beside the file";
    TDBStorage loaded;
    Reload(loaded);
    EXPECT_EQ(Serials(loaded), Serials(Store)) << "every change is in the file or its own journal";
  }
}

// A storage file that does not load (empty, cut, of no known kind) takes no changes: its journal
// is set aside beside it, never replayed over an empty store nor removed by the first save.
TEST_F(StorageJournalTest, TheJournalOfAFileThatDoesNotLoadIsSetAsideAndNeverReplacesOneSetAsideBefore) {
  AddDocument(Store, "F/0");
  Journal.Save(Store, DataFile);
  AddDocument(Store, "F/1");
  Journal.Save(Store, DataFile);
  const std::string journal = ReadWholeFile(JournalFile);
  const std::string file = ReadWholeFile(DataFile);
  const std::string refused = TStorageJournal::RefusedFileOf(DataFile);
  WriteWholeFile(refused, "set aside before", 0600);
  for (const std::string& damaged : {std::string(), file.substr(0, 1), file.substr(0, file.size() / 2)}) {
    SCOPED_TRACE(damaged.size());
    WriteWholeFile(DataFile, damaged, 0600);
    WriteWholeFile(JournalFile, journal, 0600);
    TDBStorage loaded;
    Prepare(loaded);
    TStorageJournal reader;
    EXPECT_THROW(reader.Load(loaded, DataFile), ECorruptedStorage);
    EXPECT_TRUE(reader.LastLoad().Refused);
    const std::string& setAside = reader.LastLoad().SetAside;
    EXPECT_NE(setAside, refused);
    EXPECT_EQ(setAside.rfind(refused + ".", 0), 0u) << setAside;
    EXPECT_EQ(ReadWholeFile(setAside), journal);
    EXPECT_FALSE(fs::exists(JournalFile));
    EXPECT_EQ(ReadWholeFile(DataFile), damaged) << "the damaged file untouched";
    // The next save (after the rescue copy) writes the whole file and finds no journal to remove.
    AddDocument(loaded, "N/1");
    reader.Save(loaded, DataFile);
    EXPECT_EQ(ReadWholeFile(setAside), journal);
  }
  EXPECT_EQ(ReadWholeFile(refused), "set aside before");
  EXPECT_TRUE(fs::exists(refused + ".3"));
}

TEST_F(StorageJournalTest, AFailingAppendKeepsTheChangeDueAndTheJournalWhole) {
  Journal.Save(Store, DataFile);
  AddDocument(Store, "F/1");
  Journal.Save(Store, DataFile);
  const std::string before = ReadWholeFile(JournalFile);
  AddDocument(Store, "F/2");
  for (tvx::testing::TFileFault fault :
       {tvx::testing::TFileFault::WriteFailsHalfWay, tvx::testing::TFileFault::FsyncFails}) {
    tvx::testing::TFileFaults faults{fault};
    EXPECT_THROW(Journal.Save(Store, DataFile), EFileError);
    EXPECT_EQ(ReadWholeFile(JournalFile), before) << "nothing of the failed change stays";
  }
  AddDocument(Store, "F/3");
  Journal.Save(Store, DataFile);
  TDBStorage reloaded;
  const TJournalReplay replay = Reload(reloaded);
  EXPECT_FALSE(replay.Cut);
  EXPECT_EQ(Serials(reloaded), (std::multiset<std::string>{"F/1", "F/2", "F/3"}));
}

TEST_F(StorageJournalTest, AFailedWholeSaveIsTriedAgainByTheNextSave) {
  Journal.Save(Store, DataFile);
  AddDocument(Store, "F/1");
  {
    tvx::testing::TFileFaults faults{tvx::testing::TFileFault::RenameFails};
    EXPECT_THROW(Journal.SaveWhole(Store, DataFile), EFileError);
    EXPECT_THROW(Journal.Save(Store, DataFile), EFileError);
  }
  Journal.Save(Store, DataFile);
  EXPECT_EQ(Journal.WholeSaves(), 2u);
  EXPECT_EQ(ReadWholeFile(DataFile), Canonical(Store));
}

TEST_F(StorageJournalTest, ALargeChangeIsWrittenAsAWholeFile) {
  Journal.Save(Store, DataFile);
  for (int i = 0; i < 5000; ++i) {
    TCustomer c;
    c.Name.SetAsText("Customer " + std::to_string(i));
    Store.Insert(c);
  }
  Store.ClearContainer(otCustomer); // the table counts as wholly changed
  for (int i = 0; i < 5000; ++i) {
    TCustomer c;
    c.Name.SetAsText("Customer " + std::to_string(i));
    Store.Insert(c);
  }
  Journal.Save(Store, DataFile);
  EXPECT_EQ(Journal.Appends(), 0u);
  EXPECT_EQ(Journal.WholeSaves(), 2u);
  EXPECT_FALSE(fs::exists(JournalFile));
}

// A writer storing a document after another and confirming each through a pipe once its save
// returned, killed at random moments; after each kill the folder loads, every document of a
// change is whole, and every confirmed one is there. The writer makes a whole file now and then,
// so that kills also land in whole writes and renames. Each writer goes on from the store (and
// journal) that the load after the last kill left, as a program started again would; each change
// also deletes the oldest document beyond a few, so that deletions are replayed too and the store
// stays small.
// A file of a few megabytes is read into memory that the load hands back as it reads the
// sections: its journal is still known to belong to it, and the objects are those of the file.
TEST_F(StorageJournalTest, ALargeFileWhoseBytesGoBackAsItLoadsStillTakesItsJournal) {
  for (int i = 0; i < 6000; ++i) AddDocument(Store, "F/" + std::to_string(i) + std::string(300, 'x'), 1);
  Journal.Save(Store, DataFile);
  ASSERT_GT(fs::file_size(DataFile), 2 * TFileBytes::kReleasableBytes);
  AddDocument(Store, "F/last");
  Journal.Save(Store, DataFile);
  ASSERT_EQ(Journal.Appends(), 1u);
  Journal.Detach();

  TDBStorage loaded;
  const TJournalReplay replay = Reload(loaded);
  EXPECT_EQ(replay.Batches, 1u);
  EXPECT_FALSE(replay.Refused);
  EXPECT_FALSE(replay.Cut);
  EXPECT_EQ(Canonical(loaded), Canonical(Store));
  TDBStorage fromFile;
  Prepare(fromFile);
  fromFile.LoadFromFile(DataFile);
  EXPECT_EQ(Canonical(fromFile), Canonical(Store));
}

TEST_F(StorageJournalTest, ConfirmedChangesSurviveAWriterKilledAtRandomMoments) {
  constexpr int kKills = 200;
  constexpr uint32_t kKept = 30; // each change stores a document and deletes the oldest beyond these
  std::mt19937 random(4711);
  uint32_t confirmed = 0;
  uint32_t replayedRounds = 0;
  auto store = std::make_unique<TDBStorage>();
  auto journal = std::make_unique<TStorageJournal>();
  Prepare(*store);
  journal->Load(*store, DataFile);
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      // Started: the parent's clock for the kill runs from here, not from the fork.
      const uint32_t started = 0;
      if (::write(pipeFds[1], &started, sizeof started) != sizeof started) ::_exit(2);
      for (uint32_t n = store->ContainerByType(otRegularInvoice)->LastId() + 1;; ++n) {
        AddDocument(*store, "D" + std::to_string(n), 1 + n % 3);
        if (n > kKept) store->Delete(otRegularInvoice, n - kKept);
        if (n % 40 == 0)
          journal->SaveWhole(*store, DataFile);
        else
          journal->Save(*store, DataFile);
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(2);
      }
    }
    ::close(pipeFds[1]);
    uint32_t started = 1;
    ASSERT_EQ(::read(pipeFds[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
    ASSERT_EQ(started, 0u);
    // The moment of the kill: after a few confirmations (none at times, so that kills land in the
    // start too), then a little later, so that it falls anywhere in the changes that follow.
    const int waitFor = std::uniform_int_distribution<int>(0, 4)(random);
    for (int k = 0; k < waitFor; ++k) {
      uint32_t n = 0;
      ASSERT_EQ(::read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
      confirmed = std::max(confirmed, n);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own: " << WEXITSTATUS(status);
    uint32_t n = 0;
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) confirmed = std::max(confirmed, n);
    ::close(pipeFds[0]);

    store = std::make_unique<TDBStorage>();
    journal = std::make_unique<TStorageJournal>();
    Prepare(*store);
    TJournalReplay replay;
    ASSERT_NO_THROW(replay = journal->Load(*store, DataFile)) << "after kill " << kill;
    ASSERT_FALSE(replay.Refused) << replay.Note;
    ASSERT_FALSE(fs::exists(TStorageJournal::RefusedFileOf(DataFile)));
    if (replay.Batches) ++replayedRounds;
    // The documents are the last ones up to the last change made, each with all its lines.
    const uint32_t last = store->ContainerByType(otRegularInvoice)->LastId();
    ASSERT_GE(last, confirmed) << "a confirmed change is lost after kill " << kill;
    const TGlobalContainer& parts = *store->ContainerByType(otBasicDocumentData);
    ASSERT_EQ(parts.Count(), std::min(last, kKept)) << "after kill " << kill;
    ASSERT_EQ(store->ContainerByType(otRegularInvoice)->Count(), parts.Count());
    std::map<uint32_t, uint32_t> linesOf;
    const TGlobalContainer& lines = *store->ContainerByType(otRegInvoiceRecord);
    for (uint32_t i = 0; i < lines.Count(); ++i)
      ++linesOf[static_cast<const TLine&>(*lines.GetObject(i)).Parent.Value()];
    ASSERT_EQ(linesOf.size(), parts.Count());
    for (uint32_t i = 0; i < parts.Count(); ++i) {
      const auto& part = static_cast<const TDocumentData&>(*parts.GetObject(i));
      const uint32_t number = last - parts.Count() + 1 + i;
      ASSERT_EQ(part.SerialNo.Value(), "D" + std::to_string(number)) << "after kill " << kill;
      ASSERT_EQ(linesOf[number], 1 + number % 3) << "a change torn apart after kill " << kill;
    }
    ASSERT_FALSE(fs::exists(JournalFile)) << "the load folds the journal in";
  }
  EXPECT_GT(confirmed, 300u) << "the writer got on";
  EXPECT_GT(replayedRounds, kKills / 4) << "many kills left changes to replay";
}

} // namespace
