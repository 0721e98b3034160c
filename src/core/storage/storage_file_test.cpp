// Tests of the storage stream, its files and whole-file saving.
#include "core/basics/testing/address_limit.h"
#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/objects/binary_stream.h"
#include "core/objects/object_exceptions.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/storage/testing/zipped_tail.h"
#include "core/storage/zip_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

using namespace Dbstorage;
using namespace tvx::storage::testing;

namespace {

// Half a day has an exact binary form, so a time read back from a stream can be compared with
// plain equality.
constexpr TDateTime kSaveTime = 45358.5; // 2024-03-07 12:00

// Each test starts on a reset store with fixed signatures and a fixed clock. Equal contents
// therefore save to equal bytes, and the tests compare whole stores by comparing the strings from
// Saved().
class StorageFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallTestClasses();
    ResetDBStorage();
    Store().SetStorageSignature("QM271XAR16");
    Store().SetBackupSignature("QM271XAR16_BCK");
    // WriteHeader puts the clock's time into every stream. With the real time, two saves of the
    // same store would differ in bytes 14 to 21 and the byte comparisons would fail.
    Store().Clock = [] { return kSaveTime; };
  }
  void TearDown() override { ResetDBStorage(); }

  TDBStorage& Store() { return DBStorage(); }

  // Two customers (one deleted after, so the last id is above the highest id) and a document.
  void Fill() {
    // The inserts give the ids 1, 2 and 3 in this order; the layout tests count on them.
    for (const char* name : {"Anna", "Bogdan", "Celina"}) {
      TCustomer c;
      c.Name.SetAsText(name);
      c.Address.SetAsText(std::string(name) + " street");
      Store().Insert(c);
    }
    // Leaves two records but a last id of 3, so a stream that stored the highest id present, 2, in
    // its place would be noticed.
    Store().Delete(otCustomer, 3);
    TDocument doc;
    doc.Data->SerialNo.SetAsText("F/1/2024");
    doc.Lines->AddLine()->Product.SetAsText("z\xC5\x82oty");
    Store().InsertTree(doc);
    TInterestRate rate;
    rate.Rate.SetValue(0.07);
    // This table has no file name, so no section is written for it and ReplaceContainers passes
    // over it.
    Store().Insert(rate);
  }

  std::string Saved(bool zip = false) {
    std::string stream;
    Store().SaveToStream(stream, zip);
    return stream;
  }

  // Made when a test first asks: the child of a death test, started afresh, runs SetUp and ends
  // without the fixture's end.
  std::filesystem::path Folder() {
    if (!FFolder) FFolder.emplace("tvx_storage_file");
    return FFolder->Path();
  }
  std::optional<tvx::testing::TTempFolder> FFolder;
};

} // namespace

// Pins the byte offsets: signature at 0, save time at 14, reserved block at 22, and from 30 the
// first table's section with its signature, record count at 40, last id at 44 and first record at
// 48. Saved files depend on them, so a failure here means that existing files may no longer load.
TEST_F(StorageFileTest, WritesTheDocumentedLayout) {
  Fill();
  const std::string s = Saved();
  EXPECT_EQ(s.substr(0, 14), "QM271XAR16_BCK");
  double time;
  // Copied out because offset 14 is not aligned for a double; the same way serves the integers
  // below.
  std::memcpy(&time, s.data() + 14, 8);
  EXPECT_EQ(time, kSaveTime);
  EXPECT_EQ(s.substr(22, 8), std::string(8, '\0'));
  EXPECT_EQ(s.substr(30, 10), "QM271XAR16");
  uint32_t count, last;
  std::memcpy(&count, s.data() + 40, 4);
  std::memcpy(&last, s.data() + 44, 4);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(last, 3u);
  uint32_t firstId;
  std::memcpy(&firstId, s.data() + 48, 4);
  EXPECT_EQ(firstId, 1u);
}

TEST_F(StorageFileTest, SaveThenLoadGivesTheSameStoreAndBytes) {
  Fill();
  for (bool zip : {false, true}) {
    const std::string first = Saved(zip);
    Store().LoadFromStream(first);
    // A save must leave no trace in the next one: the size remembered from the last stream only
    // reserves room.
    EXPECT_EQ(Saved(), Saved()) << zip;
    const std::string plain = Saved();
    std::string unzipped = first;
    if (zip) UnzipStream(unzipped);
    // Byte equality covers the order of records, their ids and the last ids at once, which
    // comparing single fields would not.
    EXPECT_EQ(plain, unzipped) << zip;
    EXPECT_EQ(Store().ContainerByType(otCustomer)->LastId(), 3u);
    TCustomer c;
    Store().Insert(c);
    EXPECT_EQ(c.Id(), 4u) << "ids continue after the saved last id";
    Store().Delete(otCustomer, 4);
    // The insert and delete above moved the last id to 4. Loading again brings back 3, so the
    // zipped pass starts from the same store as the plain one.
    Store().LoadFromStream(first);
  }
  EXPECT_EQ(Store().Count(otInterestRate), 1u) << "the memory-only table survives a load";
}

TEST_F(StorageFileTest, ALoadSharesEqualTextsOfATableUntilOneOfThemChanges) {
  for (const char* name : {"Anna", "Anna", "Bogdan"}) {
    TCustomer c;
    c.Name.SetAsText(name);
    c.Address.SetAsText("the same street, the same long address");
    Store().Insert(c);
  }
  const std::string stream = Saved();
  Store().LoadFromStream(stream);
  const TGlobalContainer& table = *Store().ContainerByType(otCustomer);
  auto customer = [&table](uint32_t i) { return static_cast<TCustomer*>(table.GetObject(i)); };
  // Equal addresses mean that both objects refer to one text in memory; comparing the values would
  // not tell sharing from two equal copies.
  EXPECT_EQ(&customer(0)->Name.Value(), &customer(1)->Name.Value());
  EXPECT_NE(&customer(0)->Name.Value(), &customer(2)->Name.Value());
  // The third customer has another name but the same address, so sharing goes by each text and not
  // by whole records.
  EXPECT_EQ(&customer(0)->Address.Value(), &customer(2)->Address.Value());

  // From here one holder of a shared text changes at a time, and the others must keep the old
  // value.
  customer(1)->Name.SetAsText("Celina");
  customer(2)->Address.SetValue(customer(2)->Address.Value() + ", flat 2");
  EXPECT_EQ(customer(0)->Name.Value(), "Anna");
  EXPECT_EQ(customer(1)->Name.Value(), "Celina");
  EXPECT_EQ(customer(0)->Address.Value(), "the same street, the same long address");
  EXPECT_EQ(customer(1)->Address.Value(), "the same street, the same long address");
  EXPECT_EQ(customer(2)->Address.Value(), "the same street, the same long address, flat 2");
  // A copy of a stored object shares its texts and changes apart from it as well.
  TCustomer copy;
  copy.Assign(*customer(0), /*onlyChanged=*/false);
  EXPECT_EQ(&copy.Address.Value(), &customer(0)->Address.Value());
  copy.Address.SetAsText("elsewhere");
  EXPECT_EQ(customer(0)->Address.Value(), "the same street, the same long address");
}

TEST_F(StorageFileTest, OlderStreamHasOnlyTheSectionsAndPropertiesOfItsVersion) {
  // A stream of an older version: no sections for tables introduced later, and customer
  // records without the address, which that version did not have.
  TBinaryWriter w;
  w.WriteBytes("QM193XAR12_BCK");
  w.WriteDouble(kSaveTime);
  w.WriteU64(0);
  for (uint32_t i = 0; i < Store().ContainerCount(); ++i) {
    const TGlobalContainer& table = *Store().ContainerAt(i);
    // The section list must match what the reader expects for this signature: one section too many
    // or too few would shift all that follows.
    if (table.FileName().empty() || !table.StreamHoldsSection("QM193XAR12_BCK")) continue;
    w.WriteBytes("QM193XAR12");
    const bool customers = table.ObjectType() == ObjectTypeOf(16);
    w.WriteU32(customers ? 1 : 0);
    // The last id may not be below a record's id, so it is 5, the id of the one record written
    // below.
    w.WriteU32(customers ? 5 : 0);
    if (!customers) continue;
    TCustomer old;
    old.Name.SetAsText("Old");
    w.WriteU32(5);
    old.Name.WriteToStream(w);
    old.Discount.WriteToStream(w);
  }
  const std::string stream = w.TakeData();
  TCustomer current;
  // Gets in the way on purpose: a count of 1 after the load shows that the old stream replaced the
  // table and was not added to it.
  Store().Insert(current);
  Store().LoadFromStream(stream);
  ASSERT_EQ(Store().Count(otCustomer), 1u);
  const auto* loaded = static_cast<TCustomer*>(Store().ContainerByType(otCustomer)->FindById(5));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name.AsText(), "Old");
  EXPECT_EQ(loaded->Address.AsText(), "");
  EXPECT_EQ(Store().ContainerByType(otInvoiceCycle)->LastId(), 0u);
  EXPECT_EQ(Store().ReadHeader(stream).Signature, "QM193XAR12_BCK");
}

TEST_F(StorageFileTest, RefusesEveryCutAndKeepsTheStore) {
  Fill();
  const std::string good = Saved();
  const std::string before = Saved();
  // Cuts below 30 bytes fail on the header's size, longer ones while the sections are read. The
  // sections go into clones that replace the tables only after all were read, so no cut may leave
  // half a store.
  for (std::size_t cut = 1; cut < good.size(); ++cut) {
    EXPECT_THROW(Store().LoadFromStream(good.substr(0, cut)), ECorruptedStorage) << cut;
  }
  EXPECT_THROW(Store().LoadFromStream(""), ECorruptedStorage) << "an empty file is damaged too";
  EXPECT_EQ(Saved(), before);
}

TEST_F(StorageFileTest, RefusesDamagedFieldsAndKeepsTheStore) {
  Fill();
  const std::string good = Saved();
  const std::string before = Saved();
  // Takes the stream by value, so each case damages its own copy. Offsets 40, 44 and 48 are the
  // customers' record count, last id and first record id. With the records 1 and 2 there, a last
  // id of 1 is too low for the second, and writing 2 over the first id makes a duplicate.
  auto put32 = [](std::string s, std::size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
    return s;
  };
  struct TCase {
    const char* what;
    std::string stream;
  } cases[] = {
      {"backup signature", std::string(good).replace(0, 2, "XX")},
      {"section signature", std::string(good).replace(30, 10, "QM999XAR99")},
      {"record count too large", put32(good, 40, 1000)},
      {"last id above the limit", put32(good, 44, kMaxIndexKey + 1)},
      {"last id below a record id", put32(good, 44, 1)},
      {"record id 0", put32(good, 48, 0)},
      {"duplicate record id", put32(good, 48, 2)},
      {"zip of a damaged archive",
       [&] {
         std::string z = ZipStream(good);
         // An exclusive or with a nonzero value changes the byte whatever it was, so the archive
         // is sure to differ.
         z[z.size() / 2] = static_cast<char>(z[z.size() / 2] ^ 0x55);
         return z;
       }()},
  };
  for (const TCase& c : cases) EXPECT_THROW(Store().LoadFromStream(c.stream), ECorruptedStorage) << c.what;
  EXPECT_EQ(Saved(), before);
  // The largest last id is accepted.
  Store().LoadFromStream(put32(good, 44, kMaxIndexKey));
  // The limit itself is a valid id; the case above with one more is refused.
  EXPECT_EQ(Store().ContainerByType(otCustomer)->LastId(), kMaxIndexKey);
}

// A key beyond the index limit in a table's records is found while the next tables are read
// (their indexes are built beside the reading): the load is refused and the store stays as it
// was, whichever indexed table holds the key.
TEST_F(StorageFileTest, RefusesAKeyBeyondTheIndexLimitAndKeepsTheStore) {
  Fill();
  const std::string before = Saved();
  // Counts the tables really tried, since the skips below could otherwise let the test pass
  // without one load.
  std::size_t damaged = 0;
  for (uint32_t t = 0; t < Store().ContainerCount(); ++t) {
    TGlobalContainer& table = *Store().ContainerAt(t);
    if (table.MultiIndexCount() == 0 || table.Count() == 0) continue;
    auto* key =
        PropertyCast<TUnsignedIntegerProperty>(table.GetObject(0)->PropertyById(table.MultiIndexAt(0)->PropertyId()));
    // The cast gives null where the first index is on a property of another kind, which cannot
    // take the numeric limit.
    if (!key) continue;
    const uint32_t kept = key->Value();
    key->SetValue(kMaxIndexKey + 1);
    const std::string stream = Saved();
    // Put back before the load, so that the store equals `before` again and any difference found
    // afterwards comes from the refused load.
    key->SetValue(kept);
    ++damaged;
    EXPECT_THROW(Store().LoadFromStream(stream), ECorruptedStorage) << ToNumber(table.ObjectType());
    EXPECT_EQ(Saved(), before) << ToNumber(table.ObjectType());
  }
  EXPECT_GE(damaged, 2u) << "the fixture has indexed tables with numeric keys";
}

TEST_F(StorageFileTest, FilesLoadPlainOrZippedAndSavingIsWholeOrNothing) {
  Fill();
  const std::string file = (Folder() / "zk.dat").string();
  Store().SaveToFile(file, /*zip=*/true);
  const std::string before = Saved();
  // Emptied first, so that what is saved next can only have come from the file.
  Store().ClearAll();
  Store().LoadFromFile(file);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Store().ReadHeaderFromFile(file).SaveTime, kSaveTime);
  Store().SaveToFile(file, /*zip=*/false);
  // The header of a plain file is read from its head alone; a file shorter than a header has none.
  EXPECT_EQ(Store().ReadHeaderFromFile(file).SaveTime, kSaveTime);
  const std::string cut = (Folder() / "cut.dat").string();
  // One byte short of the 30-byte header.
  WriteWholeFile(cut, ReadWholeFile(file).substr(0, 29), 0600);
  EXPECT_THROW(Store().ReadHeaderFromFile(cut), ECorruptedStorage);
  std::filesystem::remove(cut);

  TCustomer extra;
  // Makes the store differ from the file, so a failed save that still replaced the file would show
  // when it is loaded again.
  Store().Insert(extra);
  TFileOps saved = FileOps();
  FileOps().Write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_THROW(Store().SaveToFile(file, false), EFileError);
  FileOps() = saved;
  // Here the new contents are written in full and only the last step, putting them in place,
  // fails.
  FileOps().Rename = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  EXPECT_THROW(Store().SaveToFile(file, false), EFileError);
  FileOps() = saved;
  // Only the storage file may remain, which is why the cut file was removed above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1) << "no temporary file is left";
  Store().LoadFromFile(file);
  EXPECT_EQ(Saved(), before) << "the old file is intact";
  for (tvx::testing::TFileFault fault : tvx::testing::kFailingWrites) {
    tvx::testing::TFileFaults faults({fault});
    EXPECT_THROW(Store().SaveToFile(file, false), EFileError) << static_cast<int>(fault);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1) << "no temporary file is left";
  Store().LoadFromFile(file);
  EXPECT_EQ(Saved(), before) << "the old file is intact";
  EXPECT_THROW(Store().LoadFromFile((Folder() / "missing.dat").string()), EFileError);
}

// A zipped stream is unpacked as far as its tables go, its header from the entry's head alone: what
// follows the last table is read and checked up to a bound no real company reaches, and an entry
// that goes on past it is damaged, whatever its header tells.
TEST_F(StorageFileTest, AZippedStreamGoingOnPastItsTablesIsDamagedBeyondTheBoundTable) {
  Fill();
  const std::string good = Saved();
  constexpr std::uint64_t kBound = TDBStorageCore::kMostBytesAfterTables;
  // A field of the entry's, in its local header and in its central directory record.
  enum class TForged : uint8_t { None, Crc, DeclaresMore };
  auto forge = [](std::string archive, TForged what) {
    // Searched from the end, because the central directory stands behind the packed data, where
    // the same four bytes could occur by chance.
    const std::size_t central = archive.rfind(std::string("PK\x01\x02", 4));
    // The CRC lies at offset 14 of the local header and 16 of the central record, the unpacked
    // size at 22 and 24. Both copies change alike, so that they still agree and the refusal must
    // come from comparing them with the unpacked bytes.
    if (what == TForged::Crc)
      for (std::size_t at : {std::size_t{14}, central + 16}) archive[at] = static_cast<char>(archive[at] ^ 1);
    if (what == TForged::DeclaresMore)
      for (std::size_t at : {std::size_t{22}, central + 24}) {
        uint32_t size = 0;
        std::memcpy(&size, archive.data() + at, 4);
        size += 16;
        std::memcpy(archive.data() + at, &size, 4);
      }
    return archive;
  };
  struct Case {
    const char* Name;
    std::uint64_t Tail; // bytes after the last table
    bool Loads;
    TForged Forged = TForged::None;
  } cases[] = {
      {"nothing after the tables", 0, true},
      {"a few bytes after them", 4096, true},
      {"the bound's bytes after them", kBound, true},
      {"the bound and a byte", kBound + 1, false},
      {"64 MiB after them", std::uint64_t{64} << 20, false},
      {"a few bytes after them, the CRC wrong", 4096, false, TForged::Crc},
      {"a few bytes after them, declared longer than it is", 4096, false, TForged::DeclaresMore},
  };
  Store().ClearAll();
  const std::string empty = Saved();
  const std::string file = (Folder() / "zipped.bck").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteZipWithTail(file, good, c.Tail);
    std::string archive = ReadWholeFile(file);
    archive = forge(archive, c.Forged);
    WriteWholeFile(file, archive, 0600);
    // Holds for the refused cases too: the header comes from the entry's first bytes, before its
    // length or CRC could be checked.
    EXPECT_EQ(Store().ReadHeaderFromFile(file).SaveTime, kSaveTime);
    if (c.Loads) {
      Store().LoadFromStream(archive);
      EXPECT_EQ(Saved(), good);
      // The file path is tested from an empty store as well, or the load before it could hide a
      // failure.
      Store().ClearAll();
      Store().LoadFromFile(file);
      EXPECT_EQ(Saved(), good);
    } else {
      EXPECT_THROW(Store().LoadFromStream(archive), ECorruptedStorage);
      EXPECT_THROW(Store().LoadFromFile(file), ECorruptedStorage);
      EXPECT_EQ(Saved(), empty) << "the store as it was";
    }
    Store().ClearAll();
  }
}

TEST_F(StorageFileTest, OldArchiveGoesToTheLegacyConverter) {
  // The old signature does not stand at the start: two bytes come before it, and four lie between
  // it and the save time.
  std::string archive = "xxQM150KWZ06BCKyyyy";
  archive += std::string(reinterpret_cast<const char*>(&kSaveTime), 8);
  archive += "rest";
  EXPECT_TRUE(Store().IsOldFormat(archive));
  EXPECT_FALSE(Store().IsOldFormat("xxQM150KWZ06BC"));
  const TArchiveInformation info = Store().ReadHeader(archive);
  EXPECT_EQ(info.Signature, "QM150KWZ06BCK");
  EXPECT_EQ(info.SaveTime, kSaveTime);
  EXPECT_THROW(Store().LoadFromStream(archive), ECorruptedStorage) << "no converter installed";
  std::string handed;
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(Dbstorage::kLegacyArchiveLoaderPort,
                                                        [&](std::string_view s) { handed = s; });
  // Zipped, so the loader must be handed the whole unpacked entry and not just the head by which
  // the format is recognised.
  Store().LoadFromStream(ZipStream(archive));
  // The loader refers to the local `handed`, so it must not stay installed after this test.
  tvx::Ports().Withdraw(Dbstorage::kLegacyArchiveLoaderPort);
  EXPECT_EQ(handed, archive);
}

TEST_F(StorageFileTest, AZippedCompanyWhoseHeadersDeclareGigabytesOverAFewBytesIsDamaged) {
  const std::string forged = ForgedZip(std::uint32_t{2} << 30, 10'737'419);
  Fill();
  const std::string before = Saved();
  const tvx::testing::TAddressLimit limit(1536);
  // The address limit is entered in the child process only, so it does not bind the tests that
  // follow. The exit code tells the outcomes apart: 0 refused with the store unchanged, 4 refused
  // but the store changed, 3 out of memory, 1 loaded without an error.
  EXPECT_EXIT(
      {
        limit.Enter();
        try {
          Store().LoadFromStream(forged);
        } catch (const ECorruptedStorage&) {
          std::_Exit(Saved() == before ? 0 : 4);
        } catch (const std::bad_alloc&) {
          std::_Exit(3);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}
