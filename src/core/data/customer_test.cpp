// Tests of customers and their parties: duplicates, texts, the discount clamp, the actual
// recipients list, and the round trip through the store and the storage file.
#include "core/data/customer.h"

#include "core/data/product.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/object_requests.h"
#include "core/objects/server_errors.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Qmdataspace {
namespace {

using Dbstorage::DBStorage;

// New list entries come from the registry's factory.
class Customer : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
};
using ActualRecipientsList = Customer;

// Cases fill this by position, so `{"A", "", "--"}` sets the PESEL and leaves Nip empty.
// Reordering the fields would silently change what the rows test, because most of them share one
// type.
struct TParty {
  const char* Name = "";
  const char* Nip = "";
  const char* Pesel = "";
  const char* Receiver = nullptr; // a receiver entry with this name; none when null
  // Leave Receiver null when this is true: a shell customer has no recipients list for MakeParty
  // to put the entry in.
  bool Shell = false;
};

// Builds a customer without parent or id, owned by the caller. Nothing is stored; the store tests
// insert it themselves.
std::unique_ptr<TCustomer> MakeParty(const TParty& p) {
  auto customer = std::make_unique<TCustomer>(nullptr, 0, p.Shell);
  customer->Name.SetValue(p.Name);
  customer->Nip.SetValue(p.Nip);
  customer->Pesel.SetValue(p.Pesel);
  // Only a null Receiver skips the entry. An empty string would still create one, with a blank
  // name. ReceiverOrNew creates the entry together with its customer copy, and the name belongs to
  // that copy, not to the entry.
  if (p.Receiver) customer->ActualRecipients()->ReceiverOrNew()->Customer()->Name.SetValue(p.Receiver);
  return customer;
}

// The first rule that applies decides alone, and later ones are not consulted. "Same" with a tax
// id against "Same" without one is no duplicate, because one tax id is enough to settle the matter
// before the names are reached. A value such as "-" holds no letters or digits and counts as
// absent, so the decision passes on to the next rule.
TEST_F(Customer, DuplicatesByReceiversThenTaxIdsThenPeselThenName) {
  const struct Case {
    TParty A, B;
    bool Duplicate;
    const char* Why;
  } cases[] = {
      {{"Pen"}, {"PEN"}, true, "names without case"},
      {{"Pen"}, {"Pencil"}, false, "other names"},
      {{"Firm", "123-456-32-18"}, {"Other", "1234563218"}, true, "tax ids equal but for separators"},
      {{"A", "PL 123-456-32-18"}, {"B", "pl1234563218"}, true, "PL prefix and case"},
      {{"A", "PL 123-456-32-18"}, {"B", "1234563218"}, true, "PL prefix against none"},
      {{"A", "DE1234563218"}, {"B", "1234563218"}, false, "another EU prefix"},
      {{"Same", "1234563218"}, {"Same", ""}, false, "one tax id only"},
      {{"A", "-"}, {"B", ""}, false, "a NIP of no letters or digits is none: the names decide"},
      {{"Same", " - "}, {"same", ""}, true, "a NIP of no letters or digits against none, same name"},
      {{"A", "", "--"}, {"B", ""}, false, "a PESEL without digits is none"},
      {{"A", "", "440514-01359"}, {"B", "", "44051401359"}, true, "PESEL with and without separators"},
      {{"A", "", "44051401359"}, {"A", "", "44051401358"}, false, "other PESEL, same name"},
      {{"A", "1234563218", "", "Receiver one"},
       {"B", "1234563218", "", "Receiver two"},
       false,
       "same tax id, other receivers"},
      {{"A", "1234563218", "", "Receiver"}, {"B", "9876543210", "", "receiver"}, false, "other tax ids, one receiver"},
      {{"A", "1234563218", "", "Receiver"}, {"B", "1234563218", "", "RECEIVER"}, true, "same receiver, same tax id"},
      {{"A", "1234563218", "", "Receiver"}, {"B", "1234563218"}, false, "a receiver against none"},
      {{"A", "1234563218", "", nullptr, true},
       {"B", "1234563218", "", "Receiver"},
       true,
       "a shell customer skips the receivers"},
      {{"A", "1234563218", "", nullptr, true}, {"B", "1234563218", "", nullptr, true}, true, "two shells"},
  };
  // Each pair is compared both ways, since the answer must not depend on which party is asked.
  // This matters most for rows where only one side has a receiver, a tax id or a list.
  for (const Case& c : cases) {
    auto a = MakeParty(c.A);
    auto b = MakeParty(c.B);
    EXPECT_EQ(a->IsDuplicateOf(*b), c.Duplicate) << c.Why;
    EXPECT_EQ(b->IsDuplicateOf(*a), c.Duplicate) << c.Why << " (reversed)";
  }
  // The comparison takes any data object, so one of another class has to be answered with false
  // instead of being read as a customer.
  TProduct product;
  EXPECT_FALSE(MakeParty({""})->IsDuplicateOf(product));
}

// Both customers have their lists, so the receivers are compared first: "Receiver" against none
// gives false although the tax ids match. Once the entry is marked deleted neither side has a
// receiver, the rule no longer applies, and the equal tax ids give true.
TEST_F(Customer, ReceiverMarkedDeletedCountsAsNone) {
  auto a = MakeParty({"A", "1234563218", "", "Receiver"});
  auto b = MakeParty({"B", "1234563218"});
  EXPECT_FALSE(a->IsDuplicateOf(*b));
  // The entry stays in the list; only the search for a receiver passes over it.
  a->ActualRecipients()->Receiver()->SetDeleted(true);
  EXPECT_TRUE(a->IsDuplicateOf(*b));
}

// Each row checks both methods, because a blank part matters to both: it drops out of the text and
// makes the party incomplete. In the last row the address has a blank middle line and a trailing
// line break, and neither may leave a doubled or final comma.
TEST_F(Customer, NameAndAddressOnOneLineAndCompleteWithBoth) {
  const struct Case {
    const char* Name;
    const char* Address;
    const char* Text;
    bool Complete;
  } cases[] = {
      // A part left blank gives no comma of its own: nothing for a party never filled in.
      {"Firm", "", "Firm", false},
      {"Firm", "Street 1\r\n00-001 Town", "Firm, Street 1, 00-001 Town", true},
      {"  Firm", "Street 1  ", "Firm, Street 1", true},
      {"Firm", " ", "Firm", false},
      {" \t", "Street", "Street", false},
      {"", "", "", false},
      {"Firm", "Street 1\r\n \r\n00-001 Town\r\n", "Firm, Street 1, 00-001 Town", true},
  };
  for (const Case& c : cases) {
    TCustomer customer;
    customer.Name.SetValue(c.Name);
    customer.Address.SetValue(c.Address);
    EXPECT_EQ(customer.NameAndAddress(), c.Text) << c.Name << "|" << c.Address;
    EXPECT_EQ(customer.IsComplete(), c.Complete) << c.Name << "|" << c.Address;
  }
}

// The clamp belongs to the property, so it has to work for every way of setting a value. The loop
// covers numbers, 1.5 becoming 1.0 and -0.2 becoming 0.0, and the last step covers text.
TEST_F(Customer, DefaultsAndDiscountClamp) {
  TCustomer customer;
  EXPECT_EQ(customer.IdDate.AsText(), "2000-01-01");
  EXPECT_EQ(customer.Category.Value(), ccNaturalPerson);
  // The values inside the range and on its upper edge show that the clamp leaves them exactly as
  // given.
  const struct Case { double In, Stored; } cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {1.0, 1.0}};
  for (const Case& c : cases) {
    customer.Discount.SetValue(c.In);
    EXPECT_EQ(customer.Discount.Value(), c.Stored) << c.In;
  }
  customer.Discount.SetAsText("1.5");
  EXPECT_EQ(customer.Discount.Value(), 1.0);
}

// Ownership follows the parent and child links, so each part must appear exactly once among its
// owner's children. The two kinds of link id point in opposite directions: the list's names the
// property of its entries that holds the owning customer's id, while a copy's names the property
// of the entry above it that holds the copy's id.
TEST_F(Customer, OwnsItsPartsAsChildren) {
  TCustomer customer;
  TActualRecipientsList* list = customer.ActualRecipients();
  // Asserted, not just expected, because ChildAt(0) below needs a child to exist.
  ASSERT_EQ(customer.ChildCount(), 1u);
  EXPECT_EQ(customer.ChildAt(0), list);
  EXPECT_EQ(list->Parent(), &customer);
  EXPECT_EQ(list->LinkId(), ACTUALRECIPIENT_OWNER);
  TActualRecipient* receiver = list->ReceiverOrNew();
  EXPECT_EQ(receiver->Parent(), list);
  ASSERT_EQ(receiver->ChildCount(), 1u);
  EXPECT_EQ(receiver->ChildAt(0), receiver->Customer());
  EXPECT_EQ(receiver->Customer()->LinkId(), ACTUALRECIPIENT_CUSTOMER);
  TActualIssuer issuer;
  ASSERT_EQ(issuer.ChildCount(), 1u);
  EXPECT_EQ(issuer.Customer()->Parent(), &issuer);
  EXPECT_EQ(issuer.Customer()->LinkId(), ACTUALISSUER_CUSTOMER);
  EXPECT_FALSE(issuer.Customer()->Referential());
  EXPECT_TRUE(TCustomer(nullptr, 0, /*shell=*/true, /*referential=*/true).Referential());
  // The third argument here is `referential`, whereas for TCustomer the third is `shell` and the
  // fourth `referential`. Both are plain bools, so a mix-up compiles.
  EXPECT_TRUE(TProduct(nullptr, 0, /*referential=*/true).Referential());
}

// A document that answers for its two header copies.
class TSidedInvoice : public tvx::data::testing::TTestInvoice {
public:
  // Compares addresses, so an equal copy held elsewhere gets prNone. A null Purchaser() needs no
  // check, as the address of `party` never equals null.
  int PartyRoleOf(const TCustomer& party) const override {
    if (&party == Seller()) return prOwnParty;
    return &party == Purchaser() ? prCounterparty : prNone;
  }
};

// PartyRole passes the question to the document's virtual PartyRoleOf, which is why the invoice
// class above overrides it. The loose copy has the seller's name, so a comparison by value would
// wrongly give prOwnParty.
TEST_F(Customer, PartyRoleIsTheDocumentsAnswerForThisVeryCopy) {
  TSidedInvoice invoice;
  invoice.Seller()->Name.SetValue("Firm");
  EXPECT_EQ(invoice.Seller()->PartyRole(&invoice), prOwnParty);
  EXPECT_EQ(invoice.Purchaser()->PartyRole(&invoice), prCounterparty);
  TCustomer copy;
  copy.Name.SetValue("Firm");
  EXPECT_EQ(copy.PartyRole(&invoice), prNone) << "by identity, not by value";
  EXPECT_EQ(invoice.Seller()->PartyRole(nullptr), prNone);
}

// The steps build on one another in a single list: lookups on an empty list, creation, flags, then
// deletion. The counts near the end depend on the entries made before.
TEST_F(ActualRecipientsList, FindsMakesAndFlagsPayerAndReceiver) {
  TCustomer customer;
  TActualRecipientsList& list = *customer.ActualRecipients();
  EXPECT_EQ(list.Payer(), nullptr);
  EXPECT_EQ(list.Receiver(), nullptr);
  EXPECT_FALSE(list.UseReceiver());
  EXPECT_FALSE(list.UsePayer());

  TActualRecipient* receiver = list.ReceiverOrNew();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->Kind.Value(), arkReceiver);
  EXPECT_TRUE(receiver->Inserted());
  EXPECT_NE(receiver->Customer(), nullptr);
  // Asking again must return the same entry; otherwise every call would add another receiver.
  EXPECT_EQ(list.ReceiverOrNew(), receiver);
  EXPECT_EQ(list.Receiver(), receiver);
  EXPECT_EQ(list.Payer(), nullptr);

  TActualRecipient* payer = list.PayerOrNew();
  EXPECT_EQ(payer->Kind.Value(), arkPayer);
  EXPECT_EQ(list.Payer(), payer);
  EXPECT_EQ(list.Count(), 2u);

  list.SetUseFlags();
  EXPECT_TRUE(list.UsePayer());
  EXPECT_TRUE(list.UseReceiver());
  // Has to stand between setting and clearing the flags. The payer's flag is true when it is
  // marked deleted, so finding it still true afterwards proves that ClearUseFlags skipped the
  // entry.
  payer->SetDeleted(true);
  list.ClearUseFlags();
  EXPECT_FALSE(list.UseReceiver());
  EXPECT_TRUE(payer->Use.Value()) << "an entry marked deleted keeps its flag";
  EXPECT_EQ(list.Payer(), nullptr);
  EXPECT_FALSE(list.UsePayer());
  // The first entry of a kind that is not deleted is taken; a new one comes after it.
  TActualRecipient* second = list.PayerOrNew();
  EXPECT_NE(second, payer);
  // Receiver, deleted payer and new payer: Count includes entries marked deleted.
  EXPECT_EQ(list.Count(), 3u);
}

// The store is shared by all tests of the process through DBStorage(), so it is emptied before and
// after each one. The exact object counts below rely on that.
class CustomerStore : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  // The store saved to its stream and loaded into a fresh store.
  static void ThroughStorageFile() {
    std::string stream;
    DBStorage().SaveToStream(stream, /*zip=*/true);
    // Emptying the store between saving and loading makes sure that whatever is read later came
    // from the stream and not from objects left in memory.
    tvx::data::testing::ResetStore();
    DBStorage().LoadFromStream(stream);
  }

  // Sets values that a round trip could damage: quotes, Polish letters, line breaks, and a date,
  // category and discount that differ from the defaults. The receiver is marked as used and the
  // payer is not. ExpectSameCustomer repeats the two recipients' names, so change them in both
  // places.
  static std::unique_ptr<TCustomer> FullCustomer() {
    auto customer = std::make_unique<TCustomer>();
    customer->Name.SetValue("Firma \"Łąka\" Sp. z o.o.");
    customer->Address.SetValue("ul. Polna 1\r\n00-001 Wieś");
    customer->Nip.SetValue("PL 123-456-32-18");
    customer->Email.SetValue("biuro@example.pl");
    customer->Pesel.SetValue("44051401359");
    customer->IdDate.SetValue(EncodeDate(2019, 5, 6));
    customer->Category.SetValue(ccOtherParty);
    customer->Discount.SetValue(0.125);
    customer->Remarks.SetValue("line 1\r\nline 2");
    TActualRecipient* receiver = customer->ActualRecipients()->ReceiverOrNew();
    receiver->Customer()->Name.SetValue("Odbiorca");
    receiver->Use.SetValue(true);
    customer->ActualRecipients()->PayerOrNew()->Customer()->Name.SetValue("Płatnik");
    return customer;
  }

  // `original` must already be inserted, because the payer's Owner is compared with its id. An
  // ASSERT that fails here leaves only this helper, and the calling test carries on.
  static void ExpectSameCustomer(const TCustomer& loaded, const TCustomer& original) {
    // The loop indexes both objects by the original's count, so the counts have to agree first.
    ASSERT_EQ(loaded.PropertyCount(), original.PropertyCount());
    for (uint32_t i = 0; i < original.PropertyCount(); ++i)
      EXPECT_EQ(loaded.PropertyAt(i)->AsText(), original.PropertyAt(i)->AsText()) << original.PropertyAt(i)->Id();
    const TActualRecipientsList& list = *loaded.ActualRecipients();
    ASSERT_EQ(list.Count(), 2u);
    ASSERT_NE(list.Receiver(), nullptr);
    EXPECT_EQ(list.Receiver()->Customer()->Name.Value(), "Odbiorca");
    EXPECT_TRUE(list.UseReceiver());
    ASSERT_NE(list.Payer(), nullptr);
    EXPECT_EQ(list.Payer()->Customer()->Name.Value(), "Płatnik");
    EXPECT_EQ(list.Payer()->Owner.Value(), original.Id());
  }
};

TEST_F(CustomerStore, RoundTripsWithItsRecipientsThroughStoreAndFile) {
  auto customer = FullCustomer();
  DBStorage().InsertTree(*customer);
  // Both reads below find the customer by this id, so going on without one would be pointless.
  ASSERT_NE(customer->Id(), 0u);
  // The customer, the two recipients and their two customer copies.
  EXPECT_EQ(DBStorage().Count(otCustomer), 3u);
  EXPECT_EQ(DBStorage().Count(otActualRecipient), 2u);
  ThroughStorageFile();

  TCustomer fetched;
  // The id is all the fresh object brings; every property and the whole recipients list must come
  // from the store.
  fetched.SetId(customer->Id());
  DBStorage().Fetch(fetched);
  ExpectSameCustomer(fetched, *customer);

  // The client's load fills the list through select 102.
  TCustomer loaded;
  loaded.SetId(customer->Id());
  LoadObject(loaded);
  ExpectSameCustomer(loaded, *customer);
}

// The test never sets CustomerLink. Inserting the tree has to give the customer copy an id and
// write that id into the issuer's link, which is what lets the fetch find the copy again.
TEST_F(CustomerStore, ActualIssuerRoundTripsWithItsCustomerCopy) {
  TActualIssuer issuer;
  issuer.DocumentData.SetValue(7);
  issuer.Customer()->Name.SetValue("Wystawca");
  issuer.Customer()->Nip.SetValue("1234563218");
  DBStorage().InsertTree(issuer);
  ThroughStorageFile();

  TActualIssuer loaded;
  loaded.SetId(issuer.Id());
  DBStorage().Fetch(loaded);
  EXPECT_EQ(loaded.DocumentData.Value(), 7u);
  EXPECT_EQ(loaded.CustomerLink.Value(), issuer.Customer()->Id());
  EXPECT_EQ(loaded.Customer()->Name.Value(), "Wystawca");
  EXPECT_EQ(loaded.Customer()->Nip.Value(), "1234563218");
}

// Destroying objects in memory must not delete what is stored. Two trees are tried: the one that
// was inserted, and one loaded from the store and destroyed at the end of the inner block.
TEST_F(CustomerStore, DestroyingATreeLeavesTheStoreAlone) {
  auto customer = FullCustomer();
  DBStorage().InsertTree(*customer);
  // Taken before reset(), after which the customer can no longer be asked.
  const uint32_t id = customer->Id();
  customer.reset();
  {
    TCustomer loaded;
    loaded.SetId(id);
    LoadObject(loaded);
    // Makes sure the loaded tree really holds its recipients, so that their destruction is tested
    // as well.
    ASSERT_EQ(loaded.ActualRecipients()->Count(), 2u);
  }
  EXPECT_EQ(DBStorage().Count(otCustomer), 3u);
  EXPECT_EQ(DBStorage().Count(otActualRecipient), 2u);
  TCustomer again;
  again.SetId(id);
  DBStorage().Fetch(again);
  EXPECT_EQ(again.ActualRecipients()->Receiver()->Customer()->Name.Value(), "Odbiorca");
}

// The names differ, so only the tax ids, equal once prefix and separators are dropped, can match
// the two. The policy then answers with the id of the customer already in the dictionary.
TEST_F(CustomerStore, DictionaryKeepsOneFirmWrittenTwoWays) {
  auto first = MakeParty({"Firma", "PL 123-456-32-18"});
  DBStorage().Insert(*first);
  // The policy below looks at the directory only, so inserting the first customer is not enough
  // for it to be found.
  DBStorage().SaveToDirectory(*first, "1");
  auto second = MakeParty({"Firma S.A.", "1234563218"});
  const TDuplicatePolicy update{dmUpdateDuplicates, dsDirectoryOnly};
  TSmartColsRange all;
  all.Include(0);
  second->SetChangedColumns(all);
  EXPECT_EQ(DBStorage().ApplyDuplicatesPolicy(*second, &update), first->Id());
}

// An edit is refused for the duplicate it creates, not for one that was there before. Changing the
// second customer's phone leaves an old clash as it was and passes. The third starts with its own
// tax id and is refused once that is changed to the firm's.
TEST_F(CustomerStore, EditOfALegacyDuplicateIsNotRefused) {
  // Stored while the two ways of writing one tax id still counted as two firms.
  auto first = MakeParty({"Firma", "PL 123-456-32-18"});
  auto second = MakeParty({"Firma", "1234563218"});
  DBStorage().Insert(*first);
  DBStorage().Insert(*second);
  const TDuplicatePolicy refuse{dmRefuse, dsAllObjects};
  // The phone plays no part in the duplicate rules, so this edit cannot create a new clash.
  second->Phone.SetValue("22 123 45 67");
  EXPECT_NO_THROW(DBStorage().ApplyDuplicatesPolicy(*second, &refuse));
  auto third = MakeParty({"Inna", "9876543210"});
  DBStorage().Insert(*third);
  third->Nip.SetValue("pl1234563218");
  EXPECT_THROW(DBStorage().ApplyDuplicatesPolicy(*third, &refuse), EServerError);
}

} // namespace
} // namespace Qmdataspace
