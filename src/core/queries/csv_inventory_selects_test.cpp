// Selects 88-91 over the test company: the kinds each list takes, the rows of notes with and
// without lines, the accepted flag, prices by calculation mode and a store without the table.
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/server_errors.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Queries;
using namespace Qmdataspace;
using tvx::queries::testing::FetchedDocument;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;

using tvx::queries::testing::kEachLineParams;
// The line columns of the dispatched and received note lists.
const std::vector<uint32_t> kDispatchedLineColumns = {1613, 1614, 464, 463, 465, 466, 467, 468, 1615, 1616, 1617};
// Both lists of line columns are checked on notes without lines, where these cells must be blank
// while the header cells of the same row stay filled.
const std::vector<uint32_t> kReceivedLineColumns = {1732, 1733, 464};

class CsvInventorySelectsTest : public tvx::queries::testing::CompanySelectTest {
protected:
  // Stores one note issued on 25 March 2024 and returns its id. The fixed day lets a test pick the
  // added notes by period, as the select of 2024-03-25 to 2024-03-25 below does.
  static uint32_t AddNote(tvx::queries::testing::TCompanyBuilder& more, TDocumentKind kind, const std::string& number,
                          std::vector<tvx::queries::testing::TLinePlan> lines) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = EncodeDate(2024, 3, 25);
    plan.Lines = std::move(lines);
    return more.AddDocument(plan);
  }
  // Writes the mode into the note's own data part, whose id comes from fetching the note first.
  // The change is stored, so it holds for later selects in the same test until it is set again.
  static void SetCalcMode(uint32_t noteId, const std::string& mode) {
    UpdateFlat(otGoodsDispatchedNoteData, FetchedDocument<TGoodsDispatchedNote>(noteId)->NoteData()->Id(),
               {{GOODSDISPATCHEDNOTEDATA_CALC_MODE, mode}});
  }
};

// The extra received note has no number and must still be listed by select 89, after PZ/1/02/2024.
// The invoice lists differ here, since they skip blank numbers.
TEST_F(CsvInventorySelectsTest, ListsOnlyTheKindOfTheSelectNumberedOrNot) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  AddNote(more, dkGoodsReceivedNote, "", {});
  struct Case {
    uint32_t SelectId;
    Strings Params;
    Strings Numbers;
  };
  // A start date alone does not narrow the list: select 88 with just 2024-03-22 gives the same two
  // notes as without parameters. With an end date added, WZ/1/03/2024 drops out. The last case
  // expects no rows at all for a period without corrections.
  const Case cases[] = {
      {88, {}, {"WZ/1/03/2024", "WZ/2/03/2024"}},
      {88, {"2024-03-22"}, {"WZ/1/03/2024", "WZ/2/03/2024"}},
      {88, {"2024-03-22", "2024-03-31", "0"}, {"WZ/2/03/2024"}},
      {90, {}, {"WZK/1/03/2024"}},
      {89, {}, {"PZ/1/02/2024", ""}},
      {91, {}, {"PZK/1/02/2024"}},
      {91, {"2024-03-01", "2024-03-31"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultColumn(Select(c.SelectId, c.Params), 1793), c.Numbers) << c.SelectId;
  // Captions and column ids run in parallel, so index i names the column whose caption is blank.
  for (uint32_t selectId : {88u, 89u, 90u, 91u}) {
    const TSelectRequest request = Select(selectId);
    for (std::size_t i = 0; i < request.Captions.size(); ++i)
      EXPECT_NE(request.Captions[i], "") << selectId << " column " << request.ColumnIds[i];
  }
}

TEST_F(CsvInventorySelectsTest, GivesTheFirstOrEveryLineAndANoteWithoutLinesOneRow) {
  tvx::queries::testing::TCompanyBuilder more(Dbstorage::DBStorage());
  // The three products differ in price precision and VAT rate. FromCents(450) is 4.50 and
  // FromRaw(1234) is 0.1234, so raw units are ten-thousandths; the screw needs its four decimals
  // for that price to show.
  const std::size_t bread =
      more.AddProduct(tvx::queries::testing::PricedProduct("Chleb żytni", Currency::FromCents(450), 8, 2));
  const std::size_t screw =
      more.AddProduct(tvx::queries::testing::PricedProduct("Śruba M6 ocynkowana", Currency::FromRaw(1234), 23, 4));
  const std::size_t book =
      more.AddProduct(tvx::queries::testing::PricedProduct("Książka – poradnik", Currency::FromCents(3990), 0, 2));
  AddNote(more, dkGoodsDispatchedNote, "WZ/3", {{bread, 1}, {screw, 10}, {book, 2}});
  AddNote(more, dkGoodsDispatchedNote, "WZ/0", {});
  AddNote(more, dkGoodsReceivedNote, "PZ/0", {});

  // Without a parameter list the helper returns a row per line here, while an explicit empty list,
  // as used below, gives the first line alone.
  const std::vector<TResultRow> three = RowsOfNumber(88, "WZ/3");
  // Stops the test before the rows are indexed if their count is wrong.
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(RowsOfNumber(88, "WZ/3", {})[0], three[0]);
  // Two blank dates set no period, and "0" in the third place asks for the first line only.
  EXPECT_EQ(RowsOfNumber(88, "WZ/3", {"", "", "0"}).size(), 1u);
  const Strings names = {"Chleb żytni", "Śruba M6 ocynkowana", "Książka – poradnik"};
  for (std::size_t i = 0; i < three.size(); ++i) {
    EXPECT_EQ(three[i].at(1613), names[i]);
    // These columns belong to the note and not to a line, so they must repeat unchanged on all
    // three rows.
    for (uint32_t shared : {1793u, 1795u, 1833u, 1669u, 1665u, 1666u, 1667u, 1668u, 1573u})
      EXPECT_EQ(three[i].at(shared), three[0].at(shared)) << "column " << shared << " of line " << i;
  }
  // The total is 1 × 4.50 + 10 × 0.1234 + 2 × 39.90 = 85.534, written as 85.53.
  EXPECT_EQ(three[0].at(1665), "85.53");
  EXPECT_EQ(three[1].at(466), "0.1234");
  EXPECT_EQ(three[1].at(1614), "10");
  // A VAT rate of 0 is a real value and is written as "0", not left blank like the cell of an
  // absent line.
  EXPECT_EQ(three[2].at(468), "0");
  EXPECT_EQ(three[0].at(1668), "PLN");

  // The single row of a note without lines must not depend on whether the first line or every line
  // is asked for.
  for (const Strings& params : {Strings{}, kEachLineParams}) {
    const std::vector<TResultRow> dispatched = RowsOfNumber(88, "WZ/0", params);
    ASSERT_EQ(dispatched.size(), 1u);
    for (uint32_t column : kDispatchedLineColumns) EXPECT_EQ(dispatched[0].at(column), "") << column;
    // Totals are the note's own values, so without lines they are "0" and not blank.
    for (uint32_t total : {1665u, 1666u, 1667u}) EXPECT_EQ(dispatched[0].at(total), "0") << total;
    const std::vector<TResultRow> received = RowsOfNumber(89, "PZ/0", params);
    ASSERT_EQ(received.size(), 1u);
    for (uint32_t column : kReceivedLineColumns) EXPECT_EQ(received[0].at(column), "") << column;
  }
  const TSelectRequest request = Select(89, {"2024-03-25", "2024-03-25"});
  // Values is one flat list over all rows. PZ/0 is the sole received note of that day, so 12
  // values mean one row of 12 columns.
  ASSERT_EQ(request.Values.size(), 12u);
  EXPECT_EQ(Strings(request.Values.end() - 3, request.Values.end()), (Strings{"", "", ""}))
      << "the row ends in the line columns";
}

// The first part reads the company's notes as stored; the later parts change WZ/1/03/2024 step by
// step, so their order matters.
TEST_F(CsvInventorySelectsTest, WritesTheAcceptedFlagPartiesAndPricesByCalculationMode) {
  const TResultRow waiting = RowsOfNumber(88, "WZ/1/03/2024")[0];
  EXPECT_EQ(waiting.at(1573), "0");
  EXPECT_EQ(RowsOfNumber(88, "WZ/2/03/2024")[0].at(1573), "1");
  // The line break inside an address is kept in the cell as CR LF.
  EXPECT_EQ(waiting.at(1670), "ul. Świętokrzyska 1\r\n00-001 Warszawa");
  EXPECT_EQ(waiting.at(1671), "525-100-20-30");
  EXPECT_EQ(waiting.at(1834), "ul. Żytnia 12\r\n05-800 Pruszków");
  const TResultRow received = RowsOfNumber(89, "PZ/1/02/2024")[0];
  EXPECT_EQ(received.at(1714), "Zakład Ślusarski Żuraw");
  EXPECT_EQ(received.at(1715), "Zielona Góra\r\nul. Źródlana 4\r\n65-001");
  EXPECT_EQ(received.at(1573), "0");
  EXPECT_EQ(received.at(1733), "1000");

  struct Case {
    const char* Mode;
    Strings Values; // 466, 467, 1615, 1616, 1617 of the first line
  };
  // The line has 5 pieces at 4.50 net and 8% VAT: 4.50 × 1.08 = 4.86, 5 × 4.50 = 22.5, 5 × 4.86 =
  // 24.3 and the tax is 1.8. Mode 1 leaves just the net values, mode 2 just the gross ones, and
  // mode 3 gives both with the tax. Prices that do not apply keep their decimals as "0.00", while
  // amounts become "0".
  const Case cases[] = {
      {"1", {"4.50", "0.00", "22.5", "0", "0"}},
      {"2", {"0.00", "4.86", "0", "0", "24.3"}},
      {"3", {"4.50", "4.86", "22.5", "1.8", "24.3"}},
  };
  for (const Case& c : cases) {
    SetCalcMode(Company.DispatchedNote, c.Mode);
    const TResultRow row = RowsOfNumber(88, "WZ/1/03/2024")[0];
    Strings values;
    // The columns are read in the order in which Case lists its values.
    for (uint32_t column : {466u, 467u, 1615u, 1616u, 1617u}) values.push_back(row.at(column));
    EXPECT_EQ(values, c.Values) << "mode " << c.Mode;
  }

  const auto note = FetchedDocument<TGoodsDispatchedNote>(Company.DispatchedNote);
  // With type 2 the discount column of the line shows the note's own 0.25.
  UpdateFlat(otGoodsDispatchedNoteData, note->NoteData()->Id(),
             {{GOODSDISPATCHEDNOTEDATA_DISCOUNT_TYPE, "2"}, {GOODSDISPATCHEDNOTEDATA_DISCOUNT, "0.25"}});
  EXPECT_EQ(RowsOfNumber(88, "WZ/1/03/2024")[0].at(465), "0.25") << "the note's discount";
  // An id that matches no currency must give a blank cell and still leave the row in the list.
  UpdateFlat(otBasicDocumentData, note->Data()->Id(), {{BASICDOCUMENTDATA_BASE_CURRENCY, "999"}});
  EXPECT_EQ(RowsOfNumber(88, "WZ/1/03/2024")[0].at(1668), "") << "no currency of the id";
}

// The store of the program without one of its tables.
class TStoreWithoutTable : public Dbstorage::TDBStorage {
public:
  explicit TStoreWithoutTable(TObjectType missing) : FMissing(missing) {}
  // Reports one table as absent by returning null and leaves all other types to the real store, so
  // a failure can be traced to that table.
  Dbstorage::TGlobalContainer* ContainerByType(TObjectType objectType) const override {
    return objectType == FMissing ? nullptr : TDBStorage::ContainerByType(objectType);
  }

private:
  TObjectType FMissing;
};

// A missing main table must raise an error; an empty result would look like a company without
// notes.
TEST_F(CsvInventorySelectsTest, StoreWithoutTheNotesTableFailsBeforeAnyRow) {
  struct Case {
    uint32_t SelectId;
    TObjectType Missing;
  };
  // Selects 88 and 90 read the dispatched notes' table and 89 and 91 the received notes' table, so
  // one absent table breaks two lists.
  for (const Case& c : {Case{88, otGoodsDispatchedNote}, Case{90, otGoodsDispatchedNote}, Case{89, otGoodsReceivedNote},
                        Case{91, otGoodsReceivedNote}}) {
    TStoreWithoutTable store(c.Missing);
    // The request is declared outside the try block so that its values can still be examined after
    // the exception.
    TSelectRequest request;
    request.SelectId = c.SelectId;
    // Stays 0 when nothing is thrown, which then fails the comparison with the expected error
    // code.
    uint32_t code = 0;
    try {
      Queries::ExecuteSelect(store, request);
    } catch (const EServerError& e) {
      code = e.Code();
    }
    EXPECT_EQ(code, static_cast<uint32_t>(ERROR_DBQUERY_FAILED)) << c.SelectId;
    EXPECT_TRUE(request.Values.empty()) << c.SelectId;
  }
}

} // namespace
