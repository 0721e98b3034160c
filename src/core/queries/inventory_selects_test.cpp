// Selects 82-86 over the test company: the columns and captions, the tables and kinds of each
// select, the values of a row, the product names and a store that lacks a table.
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/objects/object_types.h"
#include "core/objects/server_errors.h"
#include "core/queries/document_columns.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/invoice_list_test.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultColumnIds;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using namespace Qmdataspace;

using tvx::queries::testing::Day;

using tvx::queries::testing::Untaxed;

// Runs selects 82 to 86 against a store filled by the company builder and compares columns, single
// values and failure codes with literal texts. SetUp writes the test company into the store. A
// test that needs special notes adds them through a second builder on the same store and picks
// them out by an April period, which keeps the company's February and March notes out of the
// result. A second fixture swaps in a store whose received-note table is missing, to pin down how
// far a select gets before it fails.
class InventorySelectsTest : public tvx::queries::testing::SelectTest {
protected:
  // The base set-up has to come first: the company goes into the store that DBStorage() returns
  // after it.
  void SetUp() override {
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }

  static Strings Numbers(uint32_t selectId, const Strings& params = {}) {
    return ResultColumn(Select(selectId, params), 1793);
  }

  tvx::queries::testing::TTestCompany Company;
};

TEST_F(InventorySelectsTest, DeclaresTheColumnsAndCaptionsOfEachSelect) {
  // Selects 82, 84 and 86 declare these nine columns. Selects 83 and 85 declare 13: the same nine,
  // with three amounts and the currency put in before the product names.
  const std::vector<uint32_t> all = {LISTED_OBJECT_TYPE, 1591, 1792, 1793, 1795, 1811, 1810, 1595, 1573};
  const std::vector<uint32_t> dispatched = {
      LISTED_OBJECT_TYPE, 1591, 1792, 1793, 1795, 1811, 1810, 1665, 1666, 1667, 326, 1595, 1573};
  struct Case {
    uint32_t SelectId;
    const std::vector<uint32_t>& Columns;
    const char* PartyKey;
    const char* IssuerKey;
  };
  const Case cases[] = {
      {82, all, "INVENTORYDOCUMENT_CUSTOMER", "INVENTORYDOCUMENT_ISSUER"},
      {83, dispatched, "GDN_RECIPIENT", "GDN_ISSUER"},
      {85, dispatched, "GDN_RECIPIENT", "GDN_ISSUER"},
      {84, all, "GRN_SUPPLIER", "INVENTORYDOCUMENT_ISSUER"},
      {86, all, "GRN_SUPPLIER", "INVENTORYDOCUMENT_ISSUER"},
  };
  for (const Case& c : cases) {
    // No note lies in 2030, so the select has columns and captions but no values: declaring them
    // must not depend on finding a row.
    const TSelectRequest request = Select(c.SelectId, {"2030-01-01", "2030-12-31"});
    EXPECT_EQ(ResultColumnIds(request), c.Columns) << c.SelectId;
    EXPECT_TRUE(request.Values.empty()) << "nothing in the period";
    // Captions run parallel to the columns: positions 5 and 6 are columns 1811 and 1810 in both
    // lists.
    EXPECT_EQ(request.Captions[5], GTL_LngStr("DBALIASES", c.PartyKey)) << c.SelectId;
    EXPECT_EQ(request.Captions[6], GTL_LngStr("DBALIASES", c.IssuerKey)) << c.SelectId;
  }
  // Guards the caption checks above: if both keys gave the same text, a select using the wrong key
  // would still pass.
  EXPECT_NE(GTL_LngStr("DBALIASES", "GRN_SUPPLIER"), GTL_LngStr("DBALIASES", "INVENTORYDOCUMENT_CUSTOMER"));
}

TEST_F(InventorySelectsTest, ListsTheKindsOfEachSelectFromItsTables) {
  struct Case {
    uint32_t SelectId;
    Strings Params;
    Strings Listed;
  };
  // Select 82 gives the dispatched table first and the received table second, which fixes the
  // order here. A start date without an end date does not limit the list: the third case still
  // shows the February notes, while the second, with both dates, drops WZ/1/03/2024 as well.
  const Case cases[] = {
      {82, {}, {"WZ/1/03/2024", "WZ/2/03/2024", "WZK/1/03/2024", "PZ/1/02/2024", "PZK/1/02/2024"}},
      {82, {"2024-03-22", "2024-03-31"}, {"WZ/2/03/2024", "WZK/1/03/2024"}},
      {82, {"2024-03-22"}, {"WZ/1/03/2024", "WZ/2/03/2024", "WZK/1/03/2024", "PZ/1/02/2024", "PZK/1/02/2024"}},
      {83, {}, {"WZ/1/03/2024", "WZ/2/03/2024"}},
      {85, {}, {"WZK/1/03/2024"}},
      {84, {}, {"PZ/1/02/2024"}},
      {86, {"2024-02-01", "2024-02-29"}, {"PZK/1/02/2024"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Numbers(c.SelectId, c.Params), c.Listed) << c.SelectId;
  // These two columns follow the row order of the first case. A correction has its own kind, 19 or
  // 21, but the object type of the note table it is stored in, 81 or 84.
  EXPECT_EQ(ResultColumn(Select(82), 1792), (Strings{"18", "18", "19", "20", "21"}));
  EXPECT_EQ(ResultColumn(Select(82), LISTED_OBJECT_TYPE), (Strings{"81", "81", "81", "84", "84"}));
}

TEST_F(InventorySelectsTest, ValuesOfARow) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  const std::size_t buyer = more.AddCustomer({"Hurtownia Papieru", "ul. Papiernicza 1", ""});
  // Prices are in hundredths, so 10000 is 100.00 and 50 is 0.50. Two pairs of names differ only in
  // letter case, one of them in letters outside ASCII.
  const std::size_t hundred = more.AddProduct(Untaxed("Paper", 10000));
  const std::size_t half = more.AddProduct(Untaxed("paper", 50));
  const std::size_t polish = more.AddProduct(Untaxed("Zażółć Ω Ж", 100));
  const std::size_t city = more.AddProduct(Untaxed("Łódź", 100));
  const std::size_t shouted = more.AddProduct(Untaxed("ŁÓDŹ", 100));
  // Dates each added note 2 April, so that the April period finds these notes and nothing of the
  // test company.
  auto note = [&](TDocumentKind kind, const std::string& number, std::vector<tvx::queries::testing::TLinePlan> lines,
                  uint32_t currency = 1) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = Day(4, 2);
    plan.Customer = buyer;
    plan.Lines = std::move(lines);
    plan.CurrencyId = currency;
    return more.AddDocument(plan);
  };
  note(dkGoodsDispatchedNote, "WZ/A", {{hundred, 1}, {half, 1}, {polish, 2}, {city, 1}, {shouted, 1}});
  note(dkGoodsDispatchedNote, "WZ/B", {{half, 1}}, Company.Euro);
  // The bare extreme: no number, no lines and a currency id that no currency has. It must still
  // give a row.
  note(dkGoodsDispatchedNote, "", {}, 999);
  note(dkGoodsReceivedNote, "PZ/A", {{polish, 5}, {half, 1}, {hundred, 2}});
  const Strings april = {"2024-04-01", "2024-04-30"};

  const std::vector<TResultRow> dispatched = ResultRows(Select(83, april));
  ASSERT_EQ(dispatched.size(), 3u) << "a note without a number is listed too";
  // Five lines give three names: "paper" falls to "Paper" and "ŁÓDŹ" to "Łódź", so the comparison
  // folds Polish letters too.
  EXPECT_EQ(dispatched[0].at(1595), "Paper\r\nZażółć Ω Ж\r\nŁódź\r\n") << "names once without regard to letter case";
  // 100 + 0.50 + 2 x 1 + 1 + 1 = 104.5; dropping a repeated name does not drop its line from the
  // total.
  EXPECT_EQ(dispatched[0].at(1665), "104.5");
  EXPECT_EQ(dispatched[0].at(1811), "Hurtownia Papieru");
  EXPECT_EQ(dispatched[0].at(1810), more.Seller().Name);
  EXPECT_EQ(dispatched[0].at(326), "PLN");
  EXPECT_EQ(dispatched[0].at(1573), "-1") << "not accepted";
  EXPECT_EQ(dispatched[1].at(1665), "0.5");
  EXPECT_EQ(dispatched[1].at(1667), "0.5");
  EXPECT_EQ(dispatched[1].at(326), "EUR");
  for (uint32_t column : {1665u, 1666u, 1667u}) EXPECT_EQ(dispatched[2].at(column), "0") << "no lines";
  EXPECT_EQ(dispatched[2].at(1595), "");
  EXPECT_EQ(dispatched[2].at(326), "") << "no currency of the id";
  EXPECT_EQ(dispatched[2].at(1793), "");

  const std::vector<TResultRow> received = ResultRows(Select(84, april));
  ASSERT_EQ(received.size(), 1u);
  // Here "paper" stands before "Paper" in the lines, so the lower-case spelling is the one kept.
  EXPECT_EQ(received[0].at(1595), "Zażółć Ω Ж\r\npaper\r\n") << "the name listed first stays";
  EXPECT_EQ(received[0].at(1811), "Hurtownia Papieru") << "the supplier";
  // The received note is the last row of select 82, because its table is read second; its supplier
  // fills the customer column.
  EXPECT_EQ(ResultRows(Select(82, april)).back().at(1811), "Hurtownia Papieru");

  const std::vector<TResultRow> march = ResultRows(Select(83, {"2024-03-01", "2024-03-31"}));
  ASSERT_EQ(march.size(), 2u);
  EXPECT_EQ(march[0].at(1573), "-1");
  EXPECT_EQ(march[1].at(1573), "1") << "the accepted note";
}

// A store that has no table of goods received notes.
class TStoreWithoutReceivedNotes : public Dbstorage::TDBStorage {
public:
  // Only the received-note table is reported as missing; other types go to the real store, so
  // dispatched notes can still be added and listed.
  Dbstorage::TGlobalContainer* ContainerByType(TObjectType objectType) const override {
    return objectType == otGoodsReceivedNote ? nullptr : TDBStorage::ContainerByType(objectType);
  }
};

class InventorySelectsWithoutTableTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    // Replaces the store after the base set-up; the test creates its builder later, so its notes
    // land in this store.
    Dbstorage::InstallDBStorage(std::make_unique<TStoreWithoutReceivedNotes>());
  }
};

TEST_F(InventorySelectsWithoutTableTest, MissingTableFailsWhenItsTurnComes) {
  tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
  tvx::queries::testing::TDocumentPlan plan;
  plan.Kind = dkGoodsDispatchedNote;
  plan.Number = "WZ/1";
  builder.AddDocument(plan);
  builder.AddDocument(plan);
  TSelectRequest request;
  // The same request object is passed on to the checks so that the rows written before the failure
  // can be counted.
  EXPECT_EQ(FailureOf(82, {}, &request), uint32_t{ERROR_DBQUERY_FAILED});
  // Values is one flat list with a value per column, so two rows of nine columns make 18 values.
  EXPECT_EQ(request.Values.size(), 2 * request.ColumnIds.size()) << "the rows of the dispatched notes came first";
  // Select 84 reads the missing table alone and fails before its first row, which leaves no values
  // in the request.
  EXPECT_EQ(FailureOf(84, {}, &request), uint32_t{ERROR_DBQUERY_FAILED});
  EXPECT_TRUE(request.Values.empty());
  // Select 83 does not need the missing table and ends without an error.
  EXPECT_EQ(FailureOf(83, {}), 0u);
}

} // namespace
