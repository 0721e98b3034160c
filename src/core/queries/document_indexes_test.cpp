// The store's indexes of the document data parts by kind and by issue day agree with a walk of
// the table through changes, deletions, saving and loading; the period walk that uses the day
// index gives the documents a walk of the whole table gives.
#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/document_copies.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::SelectTest;
using tvx::queries::testing::WalkDocuments;

namespace {

using TKeyed = std::map<uint32_t, std::vector<uint32_t>>;

// Key → ids as the index holds them and as a walk of the table finds them (ids sorted, since an
// index keeps the order of filing, not of the table).
TKeyed FromIndex(const Dbstorage::TGlobalContainer& table, uint16_t property, const std::set<uint32_t>& keys) {
  TKeyed result;
  const auto* index = table.FindMultiIndex(property);
  // The index is asked key by key, so only the keys passed in are compared. The caller must hand
  // over each key it has ever stored.
  for (uint32_t key : keys) {
    std::vector<uint32_t>& ids = result[key];
    for (std::size_t i = 0; i < index->Count(key); ++i) ids.push_back(index->ItemAt(key, i)->Id());
    std::sort(ids.begin(), ids.end());
    // FromScan has an entry only for keys that some object holds, so a key without ids is dropped
    // here to let the two maps compare equal.
    if (ids.empty()) result.erase(key);
  }
  return result;
}

TKeyed FromScan(const Dbstorage::TGlobalContainer& table, uint16_t property) {
  TKeyed result;
  // The key is read from the object itself, which makes this result independent of the index under
  // test.
  for (uint32_t i = 0; i < table.Count(); ++i)
    result[Dbstorage::KeyValueOf(*table.GetObject(i), property)].push_back(table.GetObject(i)->Id());
  for (auto& [key, ids] : result) std::sort(ids.begin(), ids.end());
  return result;
}

using DocumentIndexTest = SelectTest;

TEST_F(DocumentIndexTest, KindAndDayIndexesAgreeWithTheTable) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(20240305);
  const TDateTime firstDay = EncodeDate(2024, 1, 1);
  std::vector<uint32_t> ids;
  std::set<uint32_t> kinds, days;
  auto fields = [&]() {
    // Kinds run from 1 to 23 and days over the 60 days from 2024-01-01 to 2024-02-29, few enough
    // that many documents share a key.
    const uint32_t kind = 1 + random() % 23;
    const auto day = static_cast<uint32_t>(firstDay) + random() % 60;
    // The sets only grow. A key whose last document was changed or deleted is still asked for, so
    // an id left behind in the index shows up as a difference.
    kinds.insert(kind);
    days.insert(day);
    return std::vector<std::pair<uint16_t, std::string>>{{BASICDOCUMENTDATA_DOCUMENT_TYPE, std::to_string(kind)},
                                                         {BASICDOCUMENTDATA_DATE_OF_ISSUE, DateToIsoStr(day + 0.5)}};
  };
  auto check = [&](const char* stage) {
    const Dbstorage::TGlobalContainer& table = *Dbstorage::DBStorage().ContainerByType(otBasicDocumentData);
    EXPECT_EQ(FromIndex(table, BASICDOCUMENTDATA_DOCUMENT_TYPE, kinds),
              FromScan(table, BASICDOCUMENTDATA_DOCUMENT_TYPE))
        << stage;
    EXPECT_EQ(FromIndex(table, BASICDOCUMENTDATA_DATE_OF_ISSUE, days), FromScan(table, BASICDOCUMENTDATA_DATE_OF_ISSUE))
        << stage;
  };
  for (int i = 0; i < 300; ++i) ids.push_back(StoreFlat(otBasicDocumentData, fields()));
  check("stored");
  // Each update draws a new kind and day, so the id has to move from its old keys to the new ones
  // in both indexes. The same document may be drawn more than once.
  for (int i = 0; i < 200; ++i) UpdateFlat(otBasicDocumentData, ids[random() % ids.size()], fields());
  check("changed");
  for (int i = 0; i < 100; ++i) {
    const std::size_t at = random() % ids.size();
    Dbstorage::DBStorage().Delete(otBasicDocumentData, ids[at]);
    // A deleted id leaves the list, so no later round deletes it again.
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
  }
  check("deleted");
  std::string stream;
  Dbstorage::DBStorage().SaveToStream(stream, /*zip=*/false);
  // After the clearing the scan is empty, so the indexes must give nothing for the collected keys.
  // Loading then has to fill them again from the saved stream.
  Dbstorage::DBStorage().ClearAll();
  check("cleared");
  Dbstorage::DBStorage().LoadFromStream(stream);
  check("loaded");
  // 300 stored less 100 deleted leaves 200. The count is needed because two empty maps would also
  // agree.
  EXPECT_EQ(Dbstorage::DBStorage().Count(otBasicDocumentData), 200u);
}

TEST_F(DocumentIndexTest, PeriodWalkFindsWhatAWalkOfTheTableFinds) {
  tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  // The periods are a single day, one across the leap day, a short one, two whole months, a
  // reversed one that must find nothing, and day 0 of TDateTime, the lowest day the index is asked
  // for. The two months span 29 + 31 = 60 days; a period with more days than there are data parts
  // is read by walking the whole table instead.
  const struct {
    const char* from;
    const char* to;
  } periods[] = {{"2024-03-06", "2024-03-06"}, {"2024-02-28", "2024-03-02"}, {"2024-03-08", "2024-03-10"},
                 {"2024-02-01", "2024-03-31"}, {"2024-03-10", "2024-03-01"}, {"1899-12-30", "1899-12-30"}};
  for (TObjectType type : {otRegularInvoice, otPaymentReceipt, otFiscalReceipt, otCrtInvoice}) {
    for (const auto& period : periods) {
      TSelectRequest request;
      request.Params = {period.from, period.to};
      TSelectContext context(Dbstorage::DBStorage(), request);
      const TDateRange range = TDateRange::Read(context.Params);
      std::vector<uint32_t> walked, scanned;
      // The empty filter tests nothing, so the period alone decides which documents are walked.
      WalkDocuments(context, type, range, {}, [&](TBasicDataObject& document) { walked.push_back(document.Id()); });
      const Dbstorage::TGlobalContainer& table = *context.Storage.ContainerByType(type);
      // The expected ids come from testing each object of the table against the range, with no
      // index involved.
      for (uint32_t i = 0; i < table.Count(); ++i)
        if (range.Contains(context.Storage, *table.GetObject(i))) scanned.push_back(table.GetObject(i)->Id());
      // Neither list is sorted first, so this also checks that the walk keeps table order,
      // although the day index yields documents day by day.
      EXPECT_EQ(walked, scanned) << type << " " << period.from << " " << period.to;
    }
  }
}

} // namespace
