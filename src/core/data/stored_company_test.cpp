// A company written by the store before its load was made cheaper: it loads to the same objects
// and indexes as the plain reader reads, and saves to the same bytes.
#include "core/basics/testing/read_file.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/numbering_index.h"
#include "core/storage/testing/reference_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using tvx::storage::testing::DifferencesFromReference;
using tvx::storage::testing::ReadReferenceTables;

// The generated company of the benchmarks at a small size (120 documents of every kind with their
// lines, payments, cash slips and transfer forms), written by the earlier store.
std::string EarlierFile() { return tvx::testing::ReadFixture("generated_company.dat"); }

// The frames of a number's digit runs as a numbering template names them: the text before and
// after each run.
std::vector<std::pair<std::string, std::string>> FramesOf(const std::string& number) {
  std::vector<std::pair<std::string, std::string>> frames;
  for (std::size_t i = 0; i < number.size();) {
    if (number[i] < '0' || number[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
    frames.emplace_back(number.substr(0, start), number.substr(i));
  }
  return frames;
}

// The answers of the store's numbering index (built from the whole table at once) against those
// of one entered header by header.
void ExpectNumberingAsEnteredOneByOne(const Dbstorage::TDBStorage& store) {
  const Dbstorage::TNumberingIndex* built = Dbstorage::NumberingIndexOf(store);
  ASSERT_NE(built, nullptr);
  const Dbstorage::TGlobalContainer& headers = *store.ContainerByType(otBasicDocumentData);
  Dbstorage::TNumberingIndex oneByOne;
  std::set<Qmdataspace::TDocumentKind> kinds;
  for (uint32_t i = 0; i < headers.Count(); ++i) {
    oneByOne.Add(*headers.GetObject(i));
    kinds.insert(
        Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(*headers.GetObject(i), BASICDOCUMENTDATA_DOCUMENT_TYPE)));
  }
  for (Qmdataspace::TDocumentKind kind : kinds)
    EXPECT_EQ(built->LatestNumbered(kind), oneByOne.LatestNumbered(kind)) << kind;
  for (uint32_t i = 0; i < headers.Count(); ++i) {
    const std::string number = headers.GetObject(i)->PropertyById(BASICDOCUMENTDATA_SERIAL_NO)->AsText();
    EXPECT_EQ(built->WithNumber(number), oneByOne.WithNumber(number)) << number;
    for (const auto& [prefix, suffix] : FramesOf(number))
      EXPECT_EQ(built->LargestCounter(prefix, suffix), oneByOne.LargestCounter(prefix, suffix)) << number;
  }
}

class StoredCompany : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
};

TEST_F(StoredCompany, LoadsToTheObjectsThePlainReaderReadsAndSavesTheSameBytes) {
  const std::string file = EarlierFile();
  Dbstorage::TDBStorage store;
  store.LoadFromStream(file);
  const auto reference = ReadReferenceTables(store, file);
  EXPECT_THAT(DifferencesFromReference(store, reference), ::testing::IsEmpty());
  ExpectNumberingAsEnteredOneByOne(store);

  const TDateTime saved = store.ReadHeader(file).SaveTime;
  store.Clock = [saved] { return saved; };
  std::string again;
  store.SaveToStream(again, /*zip=*/false);
  EXPECT_TRUE(again == file) << "the saved stream differs from the file it was loaded from";
}

TEST_F(StoredCompany, LoadsTheSameIntoAFullStoreAndIntoAnEmptiedOne) {
  const std::string file = EarlierFile();
  Dbstorage::TDBStorage store;
  store.LoadFromStream(file);
  const auto reference = ReadReferenceTables(store, file);
  // A reload replaces a full store's tables; a company switch empties them first.
  store.LoadFromStream(file);
  EXPECT_THAT(DifferencesFromReference(store, reference), ::testing::IsEmpty());
  store.ClearAll();
  for (uint32_t i = 0; i < store.ContainerCount(); ++i) EXPECT_EQ(store.ContainerAt(i)->Count(), 0u);
  store.LoadFromStream(file);
  EXPECT_THAT(DifferencesFromReference(store, reference), ::testing::IsEmpty());
  ExpectNumberingAsEnteredOneByOne(store);
}

} // namespace
