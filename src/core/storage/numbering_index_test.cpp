// Tests of the numbering index of the document headers: series counters, the latest numbered
// header of a kind, headers by number, kept current through the store's operations and a load.
#include "core/storage/numbering_index.h"

#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "core/storage/testing/storage_test_objects.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Dbstorage;

namespace {

// A header with the properties the index reads.
class THeader : public TBasicDataObject {
public:
  THeader() : TBasicDataObject(otBasicDocumentData) {}
  TUnsignedIntegerProperty Kind{this, 0, BASICDOCUMENTDATA_DOCUMENT_TYPE};
  TVarcharProperty SerialNo{this, "", BASICDOCUMENTDATA_SERIAL_NO};
  TBooleanProperty Duplicate{this, false, BASICDOCUMENTDATA_DUPLICATE};
};

// Makes the store build its own copies as THeader, so that they have the kind and number columns;
// other types go to the shared test factory.
class THeaderFactory : public tvx::storage::testing::TFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) override {
    if (objectType == otBasicDocumentData) return std::make_unique<THeader>();
    return tvx::storage::testing::TFactory::CreateObject(objectType, withoutParts);
  }
};

class NumberingIndexTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Static, because it is registered by address and must outlive the single test.
    static THeaderFactory factory;
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&factory);
    ResetDBStorage();
    Store().SetStorageSignature("QM271XAR16");
    Store().SetBackupSignature("QM271XAR16_BCK");
  }
  // Puts the common test classes back, so that tests run later in the same program do not meet
  // this factory.
  void TearDown() override {
    ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  static TDBStorage& Store() { return DBStorage(); }
  // Looked up anew on each call, because a load may put another index in place of the one held
  // before.
  static const TNumberingIndex& Index() { return *NumberingIndexOf(Store()); }

  // The store keeps a copy and writes the new id back into the local header, which may then go.
  static uint32_t Add(uint32_t kind, const std::string& number) {
    THeader header;
    header.Kind.SetValue(kind);
    header.SerialNo.SetAsText(number);
    Store().Insert(header);
    return header.Id();
  }
  // Only the number is marked as changed, so the update leaves the stored kind alone although this
  // header's own kind is 0.
  static void Renumber(uint32_t id, const std::string& number) {
    THeader header;
    header.SetId(id);
    header.SerialNo.SetAsText(number);
    TSmartColsRange changed;
    changed.Include(BASICDOCUMENTDATA_SERIAL_NO);
    header.SetChangedColumns(changed);
    Store().Update(header);
  }
  static std::vector<uint32_t> IdsWith(const std::string& number) {
    std::vector<uint32_t> ids;
    for (const TBasicDataObject* header : Index().WithNumber(number)) ids.push_back(header->Id());
    return ids;
  }
  // Gives 0 for a kind without a numbered header, so a test can compare plain ids.
  static uint32_t LatestId(uint32_t kind) {
    const TBasicDataObject* header = Index().LatestNumbered(Qmdataspace::DocumentKindOf(kind));
    return header ? header->Id() : 0;
  }
};

TEST_F(NumberingIndexTest, LargestCounterOfASeries) {
  // "FV/7/2024", "FV/012/2024" and "FV/9/2024" share the frame "FV/" and "/2024". "FV/98/2024 "
  // has a blank in its frame and "fv/99/2024" another case, so neither 98 nor 99 may win.
  for (const char* number : {"FV/7/2024", "FV/012/2024", "FV/9/2024", "FV//2024", "fv/99/2024", "FV/98/2024 ",
                             "FV/5x/2024", "7", "0031", "2024/15", "202407", "A1B2", "FV/3/2023", "12-ABC"})
    Add(1, number);
  struct Case {
    const char* prefix;
    const char* suffix;
    const char* largest;
  } cases[] = {
      {"FV/", "/2024", "12"},                   // leading zeros do not count; case, a trailing blank and letters do
      {"FV/", "/2023", "3"},  {"FV/", "", "0"}, // "FV/7/2024" does not end in digits only
      {"", "", "202407"},                       // numbers of digits only
      {"", "/15", "2024"},    {"2024/", "", "15"}, {"2024", "", "7"}, // a prefix ending in digits: "202407" gives 07
      {"20", "07", "24"},                                             // and a suffix starting with digits
      {"", "-ABC", "12"},     {"A1B", "", "2"},    {"KP/", "/2024", "0"}, // nothing matches
      {"FV/7/2024", "", "0"}, // the whole number as prefix: nothing between counts as 0
  };
  // For "20" and "07" the run "202407" leaves "24"; for "2024" and "" it leaves "07", hence "7".
  for (const Case& c : cases)
    EXPECT_EQ(Index().LargestCounter(c.prefix, c.suffix), c.largest) << c.prefix << "|" << c.suffix;
}

TEST_F(NumberingIndexTest, FollowsChangesDeletionsClearingAndALoad) {
  const uint32_t a = Add(1, "FV/5/2024");
  const uint32_t b = Add(2, "FV/8/2024");
  EXPECT_EQ(Index().LargestCounter("FV/", "/2024"), "8");
  // The largest number goes down from 8 to 3, so the answer must fall back to the 5 of the other
  // header: the old run has to be gone, not just outdone.
  Renumber(b, "FV/3/2024");
  EXPECT_EQ(Index().LargestCounter("FV/", "/2024"), "5");
  EXPECT_TRUE(IdsWith("FV/8/2024").empty());
  EXPECT_EQ(IdsWith("FV/3/2024"), std::vector<uint32_t>{b});
  Store().Delete(otBasicDocumentData, a);
  EXPECT_EQ(Index().LargestCounter("FV/", "/2024"), "3");
  // The deleted header was the only one of kind 1.
  EXPECT_EQ(LatestId(1), 0u);

  // Gives the saved table two numbers of one series, 3 and 40, so that the load has runs to sort.
  Add(1, "FV/40/2024");
  std::string stream;
  Store().SaveToStream(stream, /*zip=*/false);
  Store().ClearContainer(otBasicDocumentData);
  // The clearing must empty the index along with the table, or the load below would prove nothing.
  EXPECT_EQ(Index().LargestCounter("FV/", "/2024"), "0");
  EXPECT_EQ(LatestId(2), 0u);
  Store().LoadFromStream(stream);
  EXPECT_EQ(Index().LargestCounter("FV/", "/2024"), "40");
  // The header comes back under its old id and is found by kind and by number again.
  EXPECT_EQ(LatestId(2), b);
  EXPECT_EQ(IdsWith("FV/3/2024"), std::vector<uint32_t>{b});
}

TEST_F(NumberingIndexTest, LatestNumberedHeaderKeepsTableOrderAndSkipsBlankNumbers) {
  const uint32_t first = Add(1, "10");
  const uint32_t second = Add(1, "2");
  // Later than the second header but blank, so it must not become the latest of kind 1.
  Add(1, "  ");
  Add(3, "99");
  EXPECT_EQ(LatestId(1), second) << "the later header, even with the smaller number";
  Renumber(first, "11");
  EXPECT_EQ(LatestId(1), second) << "a changed header keeps its place";
  // A number turned blank takes the header out of the kind's list, and the first header moves up.
  Renumber(second, "");
  EXPECT_EQ(LatestId(1), first);
  // No header has this kind, so the lookup finds no list at all.
  EXPECT_EQ(LatestId(22), 0u);
}

TEST_F(NumberingIndexTest, HeadersByExactNumberInTableOrder) {
  const uint32_t a = Add(1, "1/2024");
  // Near misses: a trailing blank here, and the letter O in place of a zero in the next one.
  Add(1, "1/2024 ");
  Add(1, "1/2O24");
  // Another kind on purpose: headers with the same number are listed together whatever their kind.
  const uint32_t b = Add(11, "1/2024");
  const uint32_t c = Add(1, "x");
  // This header enters the chain through a change and not through an insert, and still has to
  // stand behind the other two.
  Renumber(c, "1/2024");
  EXPECT_EQ(IdsWith("1/2024"), (std::vector<uint32_t>{a, b, c}));
  EXPECT_TRUE(IdsWith("").empty());
  EXPECT_TRUE(IdsWith(" ").empty());
}

// Many headers stored, renumbered, given other kinds and deleted in a mixed order: the index kept
// through the changes answers as one built afresh from the table does.
TEST_F(NumberingIndexTest, KeptThroughManyChangesAnswersAsABuildFromTheTable) {
  // The fixed seed gives the generator the same sequence in every run.
  std::mt19937 random(7);
  const char* prefixes[] = {"FV/", "fv/", "KP/", "", "PRO "};
  // Counters from 0 to 39 with few prefixes and endings make equal numbers and shared frames
  // frequent. About two in three get an ending such as "/2/2024", and about one in twenty is
  // blank.
  const auto someNumber = [&] {
    const uint32_t counter = random() % 40;
    std::string number = prefixes[random() % std::size(prefixes)] + std::to_string(counter);
    if (random() % 3) number += "/" + std::to_string(random() % 3 + 1) + "/2024";
    return random() % 20 == 0 ? std::string(" ") : number;
  };
  std::vector<uint32_t> ids;
  for (int step = 0; step < 3000; ++step) {
    const uint32_t what = random() % 10;
    // Half of the steps insert, three in ten renumber, one in ten changes the kind and one in ten
    // deletes. Without any ids left the step must insert, since the other branches divide by their
    // count.
    if (what < 5 || ids.empty()) {
      ids.push_back(Add(random() % 3 + 1, someNumber()));
    } else if (what < 8) {
      Renumber(ids[random() % ids.size()], someNumber());
    } else if (what < 9) {
      THeader header;
      header.SetId(ids[random() % ids.size()]);
      header.Kind.SetValue(random() % 3 + 1);
      TSmartColsRange changed;
      // Only the kind is marked, so the number stays while the header moves from one kind's list
      // to another.
      changed.Include(BASICDOCUMENTDATA_DOCUMENT_TYPE);
      header.SetChangedColumns(changed);
      Store().Update(header);
    } else {
      const std::size_t at = random() % ids.size();
      Store().Delete(otBasicDocumentData, ids[at]);
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  const TGlobalContainer& table = *Store().ContainerByType(otBasicDocumentData);
  std::vector<const TBasicDataObject*> headers;
  for (uint32_t i = 0; i < table.Count(); ++i) headers.push_back(table.GetObject(i));
  TNumberingIndex built;
  // The new index is empty, so this takes the bulk path, while the kept one grew through single
  // additions, changes and removals.
  built.AddAll(headers);

  const TNumberingIndex& kept = Index();
  // Both indexes refer to the same stored headers, so comparing pointers is enough.
  for (uint32_t kind = 0; kind < 5; ++kind)
    EXPECT_EQ(kept.LatestNumbered(Qmdataspace::DocumentKindOf(kind)),
              built.LatestNumbered(Qmdataspace::DocumentKindOf(kind)))
        << kind;
  for (const TBasicDataObject* header : headers) {
    const std::string number = header->PropertyById(BASICDOCUMENTDATA_SERIAL_NO)->AsText();
    EXPECT_EQ(kept.WithNumber(number), built.WithNumber(number)) << number;
  }
  // The suffix "4" starts with a digit, so it leads to the comparison of single runs: with the
  // empty prefix, the number "34" would give the counter 3.
  for (const char* prefix : prefixes)
    for (const char* suffix : {"", "/1/2024", "/2/2024", "/3/2024", "/2024", "4"})
      EXPECT_EQ(kept.LargestCounter(prefix, suffix), built.LargestCounter(prefix, suffix)) << prefix << "|" << suffix;
}

TEST(IncrementedCounter, CarriesThroughNines) {
  // The last case has twenty nines, more than a 64-bit integer can hold.
  const std::pair<const char*, const char*> cases[] = {
      {"", "1"}, {"0", "1"}, {"41", "42"}, {"199", "200"}, {"99999999999999999999", "100000000000000000000"}};
  for (const auto& [digits, next] : cases) EXPECT_EQ(IncrementedCounter(digits), next) << digits;
}

} // namespace
