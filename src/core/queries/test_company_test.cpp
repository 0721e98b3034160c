// The selects over the test company: every id the executor serves keeps the column and value
// shape, and the lookups and numbering selects give the company's own values.
#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/order.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/stock.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::SelectTest;

namespace {

using Strings = std::vector<std::string>;

// The fixture behind every test here: it holds a freshly built company in the global storage, and
// the tests compare select results with ids and numbers of that company. Many expectations are
// literal ids, which follow from the order in which BuildTestCompany stores its objects, so a
// change of that order moves them even when the selects are unchanged.
class TestCompanyTest : public SelectTest {
protected:
  // Runs before each test, so what one test does to the company is not carried into the Company
  // ids of the next.
  void SetUp() override {
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  // Fetches the invoice by its document id and gives the id of its invoice part. Selects 56, 57
  // and 65 are asked by this part id, not by the document's own id.
  static uint32_t InvoicePartOf(uint32_t invoiceId) {
    Qmdataspace::TRegularInvoice invoice;
    invoice.SetId(invoiceId);
    Dbstorage::DBStorage().Fetch(invoice);
    return invoice.InvoiceData()->Id();
  }
  // Does the same for the part that owns the invoice lines, the id that select 20 is asked by.
  static uint32_t LinesPartOf(uint32_t invoiceId) {
    Qmdataspace::TRegularInvoice invoice;
    invoice.SetId(invoiceId);
    Dbstorage::DBStorage().Fetch(invoice);
    return invoice.RegularData()->Id();
  }
  // The ids of the stored documents and of the euro currency, filled by SetUp and read by the
  // tests to fetch what they check.
  tvx::queries::testing::TTestCompany Company;
};

// The columns of every select id the executor serves; 0 for the selects without columns, which
// append at most one value.
const std::map<uint32_t, std::size_t> kColumnCounts = {
    {20, 1},  {37, 1},  {41, 1},  {42, 1},  {43, 1},  {45, 1},  {56, 1},  {57, 1},  {65, 1},  {66, 1},  {68, 1},
    {73, 1},  {75, 1},  {79, 1},  {81, 1},  {87, 1},  {92, 1},  {96, 1},  {102, 1}, {38, 0},  {39, 0},  {25, 12},
    {26, 12}, {27, 12}, {28, 11}, {1, 3},   {16, 7},  {17, 12}, {18, 23}, {19, 10}, {21, 5},  {22, 6},  {23, 7},
    {24, 12}, {36, 0},  {40, 7},  {74, 5},  {80, 5},  {95, 1},  {58, 14}, {59, 14}, {60, 14}, {61, 14}, {62, 14},
    {63, 14}, {64, 18}, {67, 10}, {70, 23}, {71, 23}, {69, 6},  {72, 21}, {76, 8},  {77, 17}, {82, 9},  {83, 13},
    {84, 9},  {85, 13}, {86, 9},  {93, 10}, {94, 15}, {46, 34}, {47, 34}, {48, 33}, {49, 31}, {50, 36}, {51, 25},
    {52, 22}, {53, 27}, {54, 12}, {55, 25}, {88, 24}, {89, 12}, {90, 24}, {91, 12}, {29, 14}, {30, 9},  {31, 9},
    {32, 12}, {33, 7},  {34, 10}, {35, 13}, {44, 13}, {103, 6},
};
// Selects that fail with fewer parameters get this many, the rest "1".
const std::map<uint32_t, std::size_t> kRequiredParams = {{44, 11}, {103, 11}};
// Parameter 0 "0" leaves out the extra columns of these selects.
const std::map<uint32_t, std::size_t> kColumnCountsWithout = {{16, 4}, {23, 4}};
// The same-number check's select appends four values per numbered document.
constexpr uint32_t kDocumentNumbersSelect = 36;

// Parameter 0 runs from 0 to 30 for each select, so the shape is checked for an owner of 0, for
// small ids and for ids with nothing stored under them. The loop follows the served ids, so a
// newly served select needs its entry in kColumnCounts.
TEST_F(TestCompanyTest, EveryServedSelectKeepsItsShapeForEveryOwner) {
  for (uint32_t id : ServedSelectIds()) {
    // Has to be an ASSERT: the at() on the next line would throw for an id missing from the map.
    ASSERT_TRUE(kColumnCounts.count(id)) << "no column count for select " << id;
    const std::size_t columns = kColumnCounts.at(id);
    EXPECT_EQ(FindSelectBlock(id)->DeclaresColumns, columns != 0) << id;
    for (int owner = 0; owner <= 30; ++owner) {
      // One list serves all the selects. Its last three entries are the prefix, suffix and digit
      // count that select 39 takes in the numbering test.
      std::vector<std::string> params = {std::to_string(owner), "22", "FV/", "/#MM#/#YYYY#", "4"};
      // Lengthens the five parameters to eleven for selects 44 and 103, the six added ones being
      // "1".
      if (kRequiredParams.count(id)) params.resize(kRequiredParams.at(id), "1");
      const TSelectRequest request = Select(id, params);
      // For example, select 16 gives 7 columns for owner 1 but 4 for owner 0, while select 17
      // gives 12 for both.
      const bool narrowed = owner == 0 && kColumnCountsWithout.count(id);
      EXPECT_EQ(request.ColumnIds.size(), narrowed ? kColumnCountsWithout.at(id) : columns) << id;
      // This select has no columns either, but may give many values, so it is taken out before the
      // rule of at most one value is applied below.
      if (id == kDocumentNumbersSelect) {
        EXPECT_TRUE(request.ColumnIds.empty() && request.Values.size() % 4 == 0);
      } else if (columns) {
        EXPECT_TRUE(KeepsColumnsAndValues(request)) << id << " " << owner;
      } else {
        EXPECT_TRUE(request.Captions.empty() && request.ColumnTypes.empty() && request.Values.size() <= 1) << id;
      }
    }
  }
}

// Parameters "2" and "3" of select 17 split the product directory into stocked and unstocked
// products. Each row has 12 values, so six products with three of them stocked give 36 values on
// either side.
TEST_F(TestCompanyTest, ProductsWithStockAreThoseTheCompanyStocks) {
  const Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  EXPECT_EQ(Select(17, {"2"}).Values.size(), 12 * store.Count(otStockItem));
  EXPECT_EQ(Select(17, {"3"}).Values.size(), 12 * (store.Count(otProductsDirItem) - store.Count(otStockItem)));
}

TEST_F(TestCompanyTest, DirectoryHoldsWhatTheCompanyDescribes) {
  Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  EXPECT_EQ(store.Count(otCustomersDirItem), 7u) << "one customer is not listed";
  EXPECT_EQ(store.Count(otActualRecipient), 1u);
  EXPECT_EQ(store.Count(otProductsDirItem), 6u);
  EXPECT_EQ(store.Count(otStockItem), 3u);
  const Dbstorage::TGlobalContainer& directory = *store.ContainerByType(otCustomersDirItem);
  std::size_t longest = 0;
  for (uint32_t i = 0; i < directory.Count(); ++i) {
    Qmdataspace::TCustomer customer;
    // A directory entry holds only the key of its customer, so the key is read from the entry
    // first and the customer is then retrieved by it.
    customer.SetId(Dbstorage::KeyValueOf(*directory.GetObject(i), CUSTOMERSDIRITEM_CUSTOMER));
    store.Retrieve(customer);
    longest = std::max(longest, customer.Name.Value().size());
    // The only actual recipient stored belongs to the customer listed first, so select 102 is
    // asked for that one alone.
    if (i == 0) {
      EXPECT_EQ(Select(102, {std::to_string(customer.Id())}).Values.size(), 1u) << "the actual receiver";
    }
  }
  // size() counts bytes, not letters; a name this long has a length that one byte cannot hold.
  EXPECT_GT(longest, 255u);
  Qmdataspace::TRegularInvoice euro;
  euro.SetId(Company.EuroInvoice);
  store.Fetch(euro);
  EXPECT_EQ(euro.Data()->BaseCurrency.Value(), Company.Euro);
  EXPECT_TRUE(euro.SecondCurrencyInUse());
  // 369000 cents are 3690.00 in the invoice's own currency, not in the second one.
  EXPECT_EQ(euro.GrossValue(), Currency::FromCents(369000));
}

TEST_F(TestCompanyTest, LookupsListTheTrackedInvoicesChildrenInEntryOrder) {
  const std::string part = std::to_string(InvoicePartOf(Company.TrackedInvoice));
  // Pins the part id before the lookups. If the building order changes, the test stops here
  // instead of failing on the child ids below.
  ASSERT_EQ(part, "6");
  EXPECT_EQ(Select(20, {std::to_string(LinesPartOf(Company.TrackedInvoice))}).Values, (Strings{"8", "9", "10"}));
  EXPECT_EQ(Select(56, {part}).Values, (Strings{"1", "2"}));
  EXPECT_EQ(Select(57, {part}).Values, (Strings{"1"}));
  // Entered out of date order, listed in the order entered.
  EXPECT_EQ(Select(65, {part, "22"}).Values, (Strings{"2", "3", "4"}));
  // The second parameter is the type of the payments' owner, so the same part id with another type
  // finds nothing.
  EXPECT_TRUE(Select(65, {part, "65"}).Values.empty());
  // Payment ids run on across all owners in the order stored: 1 belongs to this first invoice, 2
  // to 4 to the tracked one, and 5 to 7 to the notes in the next test.
  EXPECT_EQ(Select(65, {std::to_string(InvoicePartOf(Company.Invoices[0])), "22"}).Values, (Strings{"1"}));
}

TEST_F(TestCompanyTest, NotesListTheirOwnRecordsAndPayments) {
  Qmdataspace::TInterestNote interest;
  interest.SetId(Company.InterestNote);
  Dbstorage::DBStorage().Fetch(interest);
  Qmdataspace::TAccountingNote accounting;
  accounting.SetId(Company.AccountingNote);
  Dbstorage::DBStorage().Fetch(accounting);
  Qmdataspace::TReminder reminder;
  reminder.SetId(Company.Reminder);
  Dbstorage::DBStorage().Fetch(reminder);
  const std::string interestPart = std::to_string(interest.NoteData()->Id());
  const std::string accountingPart = std::to_string(accounting.NoteData()->Id());
  // The first invoice part and the interest note's part share the id 1.
  ASSERT_EQ(interestPart, "1");
  // Ids are unique only within a type. Owner id 1 gives payment 1 as an invoice part (type 22) and
  // payment 5 as an interest note's part (type 65), so a lookup that ignored the type would mix
  // the two.
  EXPECT_EQ(Select(65, {"1", "22"}).Values, (Strings{"1"}));
  EXPECT_EQ(Select(65, {"1", "65"}).Values, (Strings{"5"}));
  EXPECT_EQ(Select(65, {accountingPart, "71"}).Values, (Strings{"6", "7"}));
  EXPECT_EQ(Select(66, {std::to_string(reminder.ReminderData()->Id())}).Values, (Strings{"1"}));
  EXPECT_EQ(Select(68, {interestPart}).Values, (Strings{"1"}));
  EXPECT_EQ(Select(75, {accountingPart}).Values, (Strings{"1"}));
}

// The stocked quantities, in the order of the stock items.
std::vector<double> StockQuantities() {
  // Stays empty when the storage has no container of stock items, and the comparison in the test
  // then fails without a null being read.
  std::vector<double> quantities;
  const Dbstorage::TGlobalContainer* items = Dbstorage::DBStorage().ContainerByType(otStockItem);
  for (uint32_t i = 0; items && i < items->Count(); ++i) {
    Qmdataspace::TStockItem item;
    item.SetId(items->GetObject(i)->Id());
    // Fetches each item into a new object by its id, so that its quantity part is read along with
    // it.
    Dbstorage::DBStorage().Fetch(item);
    quantities.push_back(item.Quantity()->Value.Value());
  }
  return quantities;
}

TEST_F(TestCompanyTest, GoodsNotesAndTheOrderHoldTheirLinesAndOnlyTheAcceptedNoteMovedTheStock) {
  // Takes either note class and leaves the fetched document in the caller's variable, which the
  // checks further down read without fetching again.
  auto linesOf = [](auto& document, uint32_t id) {
    document.SetId(id);
    Dbstorage::DBStorage().Fetch(document);
    return document.Records()->Count();
  };
  Qmdataspace::TGoodsDispatchedNote dispatched, accepted, correction;
  EXPECT_EQ(linesOf(dispatched, Company.DispatchedNote), 2u);
  EXPECT_EQ(linesOf(accepted, Company.AcceptedDispatchedNote), 1u);
  EXPECT_EQ(linesOf(correction, Company.DispatchedNoteCorrection), 1u);
  EXPECT_FALSE(dispatched.IsAccepted());
  EXPECT_TRUE(accepted.IsAccepted());
  // A note and its correction share one class, so only the stored kind number tells them apart: 19
  // here and 21 for the received note's correction below.
  EXPECT_EQ(correction.Data()->DocumentType.Value(), 19u);
  EXPECT_EQ(correction.InventoryData()->CorrectedSerialNo.Value(), "WZ/2/03/2024");
  Qmdataspace::TGoodsReceivedNote received, delivery;
  EXPECT_EQ(linesOf(received, Company.ReceivedNote), 2u);
  EXPECT_EQ(linesOf(delivery, Company.ReceivedNoteCorrection), 1u);
  EXPECT_EQ(delivery.Data()->DocumentType.Value(), 21u);
  // Selects 81 and 87 have one column, so two values mean the two lines of the note.
  EXPECT_EQ(Select(81, {std::to_string(dispatched.NoteData()->Id())}).Values.size(), 2u);
  EXPECT_EQ(Select(87, {std::to_string(received.NoteData()->Id())}).Values.size(), 2u);

  Qmdataspace::TOrder order;
  order.SetId(Company.Order);
  Dbstorage::DBStorage().Fetch(order);
  EXPECT_EQ(order.Data()->DocumentType.Value(), 23u);
  EXPECT_EQ(order.OrderData()->Items()->Count(), 3u);

  // Bread 120 less the ten loaves of the accepted note; screws and flour as they were stocked.
  EXPECT_EQ(StockQuantities(), (std::vector<double>{110, 5000, 40}));
}

TEST_F(TestCompanyTest, NumberingSeesEveryStoredNumber) {
  // The duplicate of the first invoice was stored last.
  EXPECT_EQ(Select(38, {"1"}).Values, (Strings{"FV/0001/02/2024"}));
  // Select 38 takes the document kind and gives the number stored last for it.
  EXPECT_EQ(Select(38, {"5"}).Values, (Strings{"KOR/1/2024"}));
  EXPECT_EQ(Select(38, {"3"}).Values, (Strings{"RR/1/2024"}));
  EXPECT_EQ(Select(38, {"14"}).Values, (Strings{"WZP/1/2024"}));
  EXPECT_EQ(Select(38, {"21"}).Values, (Strings{"PZK/1/02/2024"}));
  // The number is put together from the prefix, a counter padded to the digits asked for, and the
  // suffix with month and year taken from the date: 5 in 4 digits gives 0005, and March 2024 gives
  // /03/2024.
  EXPECT_EQ(Select(39, {"1", "2024-03-20", "FV/", "/#MM#/#YYYY#", "4"}).Values, (Strings{"FV/0005/03/2024"}));
  EXPECT_EQ(Select(39, {"2", "2024-02-03", "FV/", "/#MM#/#YYYY#", "4"}).Values, (Strings{"FV/0003/02/2024"}));
  // With 0 digits the counter is not padded, so 2 stays "2".
  EXPECT_EQ(Select(39, {"7", "2024-02-03", "PAR/", "/#YYYY#", "0"}).Values, (Strings{"PAR/2/2024"}));
}

} // namespace
