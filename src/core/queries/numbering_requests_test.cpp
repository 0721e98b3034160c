// Tests of the server's next-number and last-number requests answered by the select executor.
#include "core/data/document_kinds.h"
#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/request_actions.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qmdataspace;

namespace {

// Sends next-number and last-number requests through the server's extended request handling and
// compares the whole answer text. A test first stores bare document headers, then asks through
// Next or Ask, which drops the explanatory text of a failure so that only its fixed part is
// compared. The handlers are installed after the base fixture has set up. One test swaps in a
// store that has no header table, to see the select's error come out as a failure answer.
class NumberingRequestsTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Network::TDBServer::InstallProgramHandlers();
  }
  static std::string Ask(TExtendedAction exaction, const tvx::network::testing::TRequestItems& items) {
    return tvx::network::testing::WithoutFailureText(tvx::network::testing::AskExtended(exaction, items));
  }
  // The issue date is the same for each header, so a "last" number can only come from the order of
  // the calls.
  static void StoreHeader(TDocumentKind kind, const std::string& number) {
    StoreFlat(otBasicDocumentData, {{BASICDOCUMENTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(kind))},
                                    {BASICDOCUMENTDATA_SERIAL_NO, number},
                                    {BASICDOCUMENTDATA_DATE_OF_ISSUE, "2024-03-01"}});
  }
  // The fixed document date turns #MM# into 03, #RRRR# into 2024 and #RR# into 24.
  static std::string Next(const std::string& kind, const std::string& prefix, const std::string& suffix,
                          const std::string& width) {
    return Ask(eaNextSerialNumber, {{"documenttype", kind},
                                    {"documentdate", "2024-03-15"},
                                    {"seqnoprefix", prefix},
                                    {"seqnosuffix", suffix},
                                    {"seqnopadding", width}});
  }
};

// A store whose header table is missing.
class TStoreWithoutHeaders : public Dbstorage::TDBStorage {
public:
  // Only the header table is hidden, which leaves the numbering selects without an index, and they
  // throw ERROR_DBQUERY_FAILED.
  Dbstorage::TGlobalContainer* ContainerByType(TObjectType objectType) const override {
    return objectType == otBasicDocumentData ? nullptr : TDBStorage::ContainerByType(objectType);
  }
};

TEST_F(NumberingRequestsTest, NextNumberOfASeries) {
  StoreHeader(dkCashInSlip, "7");
  // For prefix FV/03/ and suffix /2024 only this number fits: 0041 counts as 41 and gives 42,
  // unpadded at width 0. The next two differ in year and in month.
  StoreHeader(dkVatInvoice, "FV/03/0041/2024");
  StoreHeader(dkVatInvoice, "FV/03/9/2023");
  StoreHeader(dkVatInvoice, "FV/04/50/2024");
  struct Case {
    const char* kind;
    const char* prefix;
    const char* suffix;
    const char* width;
    const char* answer;
  } cases[] = {
      {"1", "", "", "3", "008"}, // another kind's "7" counts
      {"1", "", "", "0", "8"},
      {"1", "FV/#MM#/", "/#RRRR#", "0", "FV/03/42/2024"},
      {"1", "FV/#MM#/", "/#RR#", "4", "FV/03/0001/24"},
      {"1", "KW/", "", "3", "KW/001"},
      {"22", "", "", "3", "NULL"}, // a kind without a document class
      {"0", "", "", "3", "NULL"},
  };
  for (const Case& c : cases) EXPECT_EQ(Next(c.kind, c.prefix, c.suffix, c.width), c.answer) << c.prefix << c.suffix;
}

TEST_F(NumberingRequestsTest, LatestNumberOfAKind) {
  // FV/2 wins over FV/10 because it was stored later, not because of its value. The blank number
  // stored after it is passed over.
  StoreHeader(dkVatInvoice, "FV/10");
  StoreHeader(dkVatInvoice, "FV/2");
  StoreHeader(dkVatInvoice, " ");
  StoreHeader(dkProFormaInvoice, "PF/99");
  EXPECT_EQ(Ask(eaLastSerialNumber, {{"documenttype", "1"}}), "FV/2");
  EXPECT_EQ(Ask(eaLastSerialNumber, {{"documenttype", "2"}}), "NULL");
  EXPECT_EQ(Ask(eaLastSerialNumber, {{"documenttype", "22"}}), "NULL");
}

TEST_F(NumberingRequestsTest, MissingHeaderTableFails) {
  // Kind 1 has a document class, so both requests get as far as the index; a kind without one
  // would answer NULL before the missing table mattered.
  Dbstorage::InstallDBStorage(std::make_unique<TStoreWithoutHeaders>());
  EXPECT_EQ(Next("1", "", "", "1"), "FAIL\r\n5");
  EXPECT_EQ(Ask(eaLastSerialNumber, {{"documenttype", "1"}}), "FAIL\r\n5");
}

} // namespace
