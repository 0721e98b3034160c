// Tests of invoice cycles: the template of the cycle's kind, the kinds a cycle keeps, removing
// incomplete customer assignments, and storing a cycle without touching its customers.
#include "core/data/invoice_cycle.h"

#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using Dbstorage::DBStorage;

// Exercises TInvoiceCycle against the test store: which template its kind selects, which
// assignments it drops as incomplete, and what comes back after it is stored and fetched. The
// tests share the fixture's cycle_, which gtest builds anew for each test, and the store, which is
// reset before and after each one. Assign adds one customer to the cycle, and its arguments decide
// whether that assignment is complete. The storing test runs in a fixed order: customer first,
// then the cycle that links to it, then a reload and a fetch into a second cycle.
class InvoiceCycleTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }
  TCustomerToCycleAssignment& Assign(uint32_t customerId, const char* name, const char* address) {
    TCustomerToCycleAssignment& assignment = *cycle_.Assignments()->NewItem();
    assignment.CustomerLink.SetValue(customerId);
    assignment.Customer()->Name.SetValue(name);
    assignment.Customer()->Address.SetValue(address);
    return assignment;
  }

  TInvoiceCycle cycle_;
};

TEST_F(InvoiceCycleTest, TemplateFollowsTheCyclesKind) {
  EXPECT_EQ(cycle_.DocumentType.Value(), 0u);
  EXPECT_EQ(cycle_.TemplateDocument(), nullptr) << "no kind chosen yet";
  struct TCase {
    TDocumentKind Kind;
    TDocumentKind Stored;
    const TBasicInvoice* Template;
  } const cases[] = {
      {dkVatInvoice, dkVatInvoice, cycle_.RegularInvoice()},
      {dkVatInvoiceMP, dkVatInvoiceMP, cycle_.RegularInvoice()},
      {dkProFormaInvoice, dkProFormaInvoice, cycle_.RegularInvoice()},
      {dkReceipt, dkReceipt, cycle_.Receipt()},
      {dkMarginInvoice, dkMarginInvoice, cycle_.MarginInvoice()},
      {dkInternalInvoice, dkVatInvoice, cycle_.RegularInvoice()},
      {dkOrder, dkVatInvoice, cycle_.RegularInvoice()},
      {dkNone, dkNone, nullptr},
  };
  // One cycle goes through all the rows, so each row also tests the switch from the kind before
  // it. dkInternalInvoice follows dkMarginInvoice and still reads back as dkVatInvoice, which
  // shows that an unsupported kind becomes a VAT invoice and does not keep the previous kind.
  for (const TCase& c : cases) {
    cycle_.DocumentType.SetValue(ToNumber(c.Kind));
    EXPECT_EQ(DocumentKindOf(cycle_.DocumentType.Value()), c.Stored) << c.Kind;
    EXPECT_EQ(cycle_.TemplateDocument(), c.Template) << c.Kind;
  }
  // The kind is dkNone by now, so the receipt is a cycle template even while it is not the chosen
  // one.
  EXPECT_TRUE(cycle_.Receipt()->IsCycleTemplate());
}

TEST_F(InvoiceCycleTest, RemoveIncompleteMarksEveryIncompleteAssignment) {
  TCustomerToCycleAssignment& kept = Assign(5, "Kowalski", "Kraków");
  // The three incomplete forms are an empty name, an address of blanks only, and a customer link
  // of 0 although name and address are filled.
  Assign(6, "", "Kraków");
  Assign(7, "Nowak", "  ");
  Assign(0, "Typed In", "Gdańsk");
  Assign(8, "Wiśniewski", "Łódź");
  TCustomerToCycleAssignmentsList& list = *cycle_.Assignments();
  EXPECT_TRUE(list.RemoveIncomplete());
  ASSERT_EQ(list.CountNotDeleted(), 2u);
  EXPECT_EQ(list.NotDeletedItem(0), &kept);
  // The index skips marked items: customer 8 was added fifth and is now at 1.
  EXPECT_EQ(list.NotDeletedItem(1)->CustomerLink.Value(), 8u);
  // Items already marked do not count as removed again.
  EXPECT_FALSE(list.RemoveIncomplete());
}

TEST_F(InvoiceCycleTest, StoredCycleKeepsItsTemplatesAndLeavesItsCustomersAlone) {
  TCustomer customer;
  customer.Name.SetValue("Kowalski");
  customer.Address.SetValue("Kraków");
  DBStorage().InsertTree(customer);
  ASSERT_NE(customer.Id(), 0u);
  const uint32_t customers = DBStorage().Count(otCustomer);

  cycle_.Description.SetValue("Abonament");
  cycle_.DocumentType.SetValue(ToNumber(dkReceipt));
  cycle_.Receipt()->Data()->Remarks.SetValue("co miesiąc");
  TCustomerToCycleAssignment& assignment = Assign(customer.Id(), "Kowalski", "Kraków");
  // With the stored customer's id on the copy, a cycle that wrote its customers would overwrite
  // that record, and the changed name would show up in the last check.
  assignment.Customer()->SetId(customer.Id());
  assignment.Customer()->Name.SetValue("changed in the cycle only");
  DBStorage().InsertTree(cycle_);
  EXPECT_EQ(DBStorage().Count(otCustomer), customers + 6) << "the templates' party copies, no copy of the customer";
  tvx::data::testing::ReloadStoreFromStream();

  TInvoiceCycle fetched;
  fetched.SetId(cycle_.Id());
  DBStorage().Fetch(fetched);
  EXPECT_EQ(fetched.Description.Value(), "Abonament");
  EXPECT_EQ(fetched.TemplateDocument(), fetched.Receipt());
  EXPECT_EQ(fetched.Receipt()->Data()->Remarks.Value(), "co miesiąc");
  // The regular invoice is not the chosen template here, yet it has to be stored too.
  EXPECT_EQ(fetched.RegularInvoice()->Data()->DocumentType.Value(),
            cycle_.RegularInvoice()->Data()->DocumentType.Value());
  ASSERT_EQ(fetched.Assignments()->Count(), 1u);
  const TCustomerToCycleAssignment& loaded = *fetched.Assignments()->Item(0);
  EXPECT_EQ(loaded.CustomerLink.Value(), customer.Id());
  EXPECT_TRUE(loaded.Customer()->Referential());
  EXPECT_EQ(loaded.Customer()->Name.Value(), "Kowalski") << "the stored customer itself";
}

} // namespace
} // namespace Qmdataspace
