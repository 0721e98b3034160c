// Tests of the customers directory selects: the list and picker columns, the CSV list with the
// actual receiver and payer, and which stored customers the directory lists.
#include "core/data/customer.h"
#include "core/data/directory_items.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;

namespace {

using Strings = std::vector<std::string>;

// One actual recipient for StoreCustomer to add. Use defaults to true, so a test names it only to
// clear it.
struct TParty {
  uint32_t Kind;
  std::string Name;
  bool Use = true;
};

class CustomerSelectsTest : public tvx::queries::testing::SelectTest {
protected:
  // A stored customer with its actual recipients, named by `entries` directory entries.
  static uint32_t StoreCustomer(const std::string& name, const std::vector<TParty>& parties = {}, int entries = 1) {
    TCustomer customer;
    // Each text is built from the name, so an expected value shows which customer and property it
    // came from. The address holds a CR LF, which the list test expects back unchanged.
    customer.Name.SetValue(name);
    customer.Address.SetValue(name + " street\r\n00-001 Town");
    customer.Nip.SetValue("NIP-" + name);
    customer.Pesel.SetValue("PESEL-" + name);
    for (const TParty& party : parties) {
      // The new recipient stays in the customer's list, so it must be filled in before InsertTree
      // stores the customer with its tree.
      auto* recipient = dynamic_cast<TActualRecipient*>(customer.ActualRecipients()->AddNew());
      recipient->Kind.SetValue(party.Kind);
      recipient->Use.SetValue(party.Use);
      recipient->Customer()->Name.SetValue(party.Name);
      recipient->Customer()->Address.SetValue(party.Name + " road");
      recipient->Customer()->Nip.SetValue("NIP-" + party.Name);
    }
    Dbstorage::DBStorage().InsertTree(customer);
    // The entries name the customer by its id and so follow the insert. With 2 entries the
    // directory names the same customer twice.
    for (int i = 0; i < entries; ++i) AddEntry(customer.Id());
    return customer.Id();
  }
  // The id is not checked against the stored customers, which lets a test add an entry that names
  // none.
  static void AddEntry(uint32_t customerId) {
    TCustomersDirItem entry;
    entry.Customer.SetValue(customerId);
    Dbstorage::DBStorage().Insert(entry);
  }
  // The values of the CSV row's columns at the positions.
  static Strings CsvColumns(const TSelectRequest& request, std::size_t row,
                            std::initializer_list<std::size_t> positions) {
    Strings values;
    // Values is one flat run of cells, row after row: with 23 columns, position 15 of row 1 is
    // cell 1 * 23 + 15 = 38. A cell past the end makes at() throw, so a result that is too short
    // fails the test.
    for (std::size_t p : positions) values.emplace_back(request.Values.at(row * request.ColumnIds.size() + p));
    return values;
  }
};

TEST_F(CustomerSelectsTest, ListAndPickerGiveFourColumnsOrSevenWithTheFlag) {
  // The receiver is stored before the payer, while the wide row below expects the payer's name
  // first, so the column order can't come from the order of storing.
  const uint32_t id = StoreCustomer("Acme", {{arkReceiver, "Rec"}, {arkPayer, "Pay"}});
  const std::string ids = std::to_string(id);
  const Strings base{ids, "Acme", "Acme street\r\n00-001 Town", "NIP-Acme"};
  // No parameter, "0" and an empty text must all leave the three extra columns out.
  for (const auto& params : {Strings{}, Strings{"0"}, Strings{""}}) {
    const TSelectRequest list = Select(16, params);
    EXPECT_EQ(list.ColumnIds, (Strings{"421", "422", "423", "424"}));
    EXPECT_EQ(list.ColumnTypes, (Strings{"3", "6", "10", "6"}));
    EXPECT_EQ(list.Values, base);
  }
  const TSelectRequest wide = Select(16, {"1"});
  EXPECT_EQ(wide.ColumnIds, (Strings{"421", "422", "423", "424", "432", "443", "439"}));
  EXPECT_EQ(wide.Values, (Strings{ids, "Acme", "Acme street\r\n00-001 Town", "NIP-Acme", "PESEL-Acme", "Pay", "Rec"}));
  for (const auto& params : {Strings{}, Strings{"1"}}) {
    const TSelectRequest list = Select(16, params), picker = Select(23, params);
    EXPECT_EQ(picker.ColumnIds, list.ColumnIds);
    EXPECT_EQ(picker.Captions, list.Captions);
    EXPECT_EQ(picker.Values, list.Values);
  }
}

TEST_F(CustomerSelectsTest, CsvListShowsTheFirstReceiverAndPayerWithTheirUseFlags) {
  const uint32_t alone = StoreCustomer("Alone");
  // The kinds are interleaved and the first payer has its use flag cleared. A select that skipped
  // unused parties would show P2 instead of P1.
  StoreCustomer("Two", {{arkPayer, "P1", false}, {arkReceiver, "R1"}, {arkReceiver, "R2"}, {arkPayer, "P2"}});
  const TSelectRequest request = Select(18);
  // The positions below count on 23 columns, so a different number stops the test here.
  ASSERT_EQ(request.ColumnIds.size(), 23u);
  EXPECT_EQ(request.ColumnIds.front(), "421");
  EXPECT_EQ(request.ColumnIds.back(), "446");
  // Two customers of 23 columns each give 46 values, with Alone, stored first, as row 0.
  ASSERT_EQ(request.Values.size(), 46u);
  // No recipients: empty texts and "0" as both use flags; the identity date's default and the
  // discount in their property texts.
  EXPECT_EQ(request.Values[0], std::to_string(alone));
  EXPECT_EQ(CsvColumns(request, 0, {8, 9}), (Strings{"2000-01-01", "0.000000"}));
  EXPECT_EQ(CsvColumns(request, 0, {15, 16, 17, 18, 19, 20, 21, 22}), (Strings{"", "", "", "0", "", "", "", "0"}));
  // The first of each kind in list order; a cleared use flag still shows the party.
  EXPECT_EQ(CsvColumns(request, 1, {15, 16, 17, 18, 19, 20, 21, 22}),
            (Strings{"R1", "R1 road", "NIP-R1", "1", "P1", "P1 road", "NIP-P1", "0"}));
}

TEST_F(CustomerSelectsTest, CsvListGivesTheDiscountWithSixDecimals) {
  TCustomer customer;
  customer.Name.SetValue("Rebate");
  customer.Discount.SetValue(0.05); // the class keeps a discount within 0..1
  Dbstorage::DBStorage().InsertTree(customer);
  AddEntry(customer.Id());
  // The only listed customer is row 0, so its discount is simply the value at position 9, with
  // 0.05 filled up to six decimals.
  EXPECT_EQ(Select(18).Values.at(9), "0.050000");
}

TEST_F(CustomerSelectsTest, OnlyTheCustomersTheDirectoryNamesEachOnceInDirectoryOrder) {
  // Nothing is stored yet: both selects must still describe their columns while giving no values.
  for (uint32_t select : {16u, 18u}) {
    const TSelectRequest empty = Select(select);
    EXPECT_FALSE(empty.ColumnIds.empty());
    EXPECT_TRUE(empty.Values.empty());
  }
  // Inner is reached only through First's receiver and has no entry of its own, so it must not be
  // listed.
  const uint32_t first = StoreCustomer("First", {{arkReceiver, "Inner"}}, /*entries=*/2);
  TCustomer unlisted;
  unlisted.Name.SetValue("Unlisted");
  Dbstorage::DBStorage().InsertTree(unlisted);
  const uint32_t second = StoreCustomer("Second");
  // This third entry for First comes after Second's. Without the removal of repeats the names
  // would end in another First.
  AddEntry(first);
  AddEntry(9999); // names no stored customer
  Strings names;
  const TSelectRequest request = Select(16);
  // Without the flag a row has four columns, so the step is 4 and the name is the second cell of
  // each row.
  for (std::size_t i = 0; i < request.Values.size(); i += 4) names.emplace_back(request.Values[i + 1]);
  EXPECT_EQ(names, (Strings{"First", "Second"}));
  EXPECT_EQ(request.Values[0], std::to_string(first));
  EXPECT_EQ(request.Values[4], std::to_string(second));
}

} // namespace
