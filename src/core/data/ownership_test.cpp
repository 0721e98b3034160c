// Tests of the ownership of document trees: every part is a child of its owner and goes with it;
// destroying an object loaded from the store leaves the store as it was.
#include "core/data/basic_invoice.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Qmdataspace {
namespace {

using tvx::data::testing::NewTestSlip;
using tvx::data::testing::TTestInvoice;

// Checks that a document tree holds together in memory and in the store. ExpectOwnedTree walks
// down the children and compares their parent links; it runs on a filled invoice and on factory
// objects, which are then destroyed so that a leak or a double delete can show up. The store tests
// insert objects, count them by type, and look at the counts again after loaded copies are
// destroyed or a header is deleted. Those counts cover the whole store, so it is reset around each
// test.
class OwnershipTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }
};

// Every object below `owner` is a child of its parent (so the parent's destructor deletes it),
// and every item of a list is one of the list's children.
void ExpectOwnedTree(const TBasicDataObject& owner) {
  // Goes down depth first, so a wrong parent link is reported at whatever level it sits, with the
  // child's index and the owner's type.
  for (uint32_t i = 0; i < owner.ChildCount(); ++i) {
    const TBasicDataObject* child = owner.ChildAt(i);
    EXPECT_EQ(child->Parent(), &owner) << "child " << i << " of type " << owner.ObjectType();
    ExpectOwnedTree(*child);
  }
  // The item index is separate from the children. An item listed there but belonging to another
  // parent would not be deleted with the list, so the index is checked as well.
  if (const auto* list = dynamic_cast<const TBasicObjectList*>(&owner)) {
    EXPECT_FALSE(list->OwnsItems()) << "the item index only points to the items";
    for (uint32_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->ItemAt(i)->Parent(), list);
  }
}

// An invoice with every part filled: copies, an actual issuer, payments and payment documents.
std::unique_ptr<TTestInvoice> FilledInvoice() {
  auto invoice = std::make_unique<TTestInvoice>();
  invoice->Data()->SerialNo.SetValue("FV/1/2024");
  // 500 characters do not fit the small-string buffer of the usual std::string, so the text takes
  // heap memory that has to be freed with the invoice.
  invoice->Data()->Remarks.SetValue(std::string(500, 'r'));
  invoice->Seller()->Name.SetValue("Sprzedawca");
  invoice->ActualIssuers()->NewItem()->Customer()->Name.SetValue("Wystawca");
  for (int i = 0; i < 3; ++i) invoice->Payments()->NewItem()->Remarks.SetValue("wpłata");
  invoice->CashSlips()->Add(NewTestSlip(dkCashInSlip));
  invoice->TransferForms()->Add(NewTestSlip(dkRemittanceForm));
  return invoice;
}

TEST_F(OwnershipTest, EveryPartOfAnInvoiceIsAChildOfItsOwner) {
  auto invoice = FilledInvoice();
  ExpectOwnedTree(*invoice);
  // The invoice has just two direct children; the seller's copy and the payments hang below them.
  EXPECT_EQ(invoice->ChildCount(), 2u);
  EXPECT_EQ(invoice->Data()->ChildCount(), 3u);
  EXPECT_EQ(invoice->InvoiceData()->ChildCount(), 3u);
  EXPECT_EQ(invoice->Payments()->ChildCount(), 3u);
  std::unique_ptr<TBasicDataObject> asBase = std::move(invoice);
  asBase.reset(); // through the base pointer: the whole tree goes (checked by the sanitizers)
}

TEST_F(OwnershipTest, FactoryObjectsWithAndWithoutPartsAreReleasedWhole) {
  for (TObjectType type : {otBasicDocumentData, otBasicInvoiceData, otPaymentTerms, otPayment}) {
    for (bool shell : {false, true}) {
      std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(type, shell);
      ASSERT_NE(object, nullptr) << type;
      ExpectOwnedTree(*object);
      if (shell) {
        EXPECT_EQ(object->ChildCount(), 0u) << type << ": a shell owns only its texts";
      }
    }
  }
  auto header = DataObjectFactory().CreateObject(otBasicDocumentData, false);
  auto& issuers = *dynamic_cast<TBasicDocumentData&>(*header).ActualIssuers();
  for (int i = 0; i < 4; ++i) issuers.NewItem();
  // The parent links must still hold after one of the four issuers is marked deleted.
  issuers.MarkDeleted(issuers.Item(0));
  ExpectOwnedTree(*header);
}

TEST_F(OwnershipTest, DestroyingALoadedTreeLeavesTheStoreUntouched) {
  TBasicInvoiceData part;
  for (int i = 0; i < 2; ++i) {
    TPayment* payment = part.Payments()->NewItem();
    // The payments are 100 and 200 cents, which gives the sum of 300 checked at the end.
    payment->Amount.SetValue(Currency::FromCents(100 * (i + 1)));
    payment->SetInserted(true);
  }
  const uint32_t partId = InsertObject(part);
  TBasicDocumentData header;
  header.ActualIssuers()->NewItem()->SetInserted(true);
  const uint32_t headerId = InsertObject(header);

  auto& store = Dbstorage::DBStorage();
  // Counted after the inserts and before anything is loaded, so a later difference can only come
  // from the block below.
  const uint32_t payments = store.Count(otPayment);
  const uint32_t customers = store.Count(otCustomer);
  {
    auto loaded = DataObjectFactory().CreateObject(otBasicInvoiceData, false);
    loaded->SetId(partId);
    LoadObject(*loaded);
    auto& list = *dynamic_cast<TBasicInvoiceData&>(*loaded).Payments();
    ASSERT_EQ(list.Count(), 2u);
    // Neither this payment nor the changed amount is saved. If destroying the tree wrote them, the
    // count would rise, or the sum would become 999 + 200 = 1199 with the new amount alone.
    list.NewItem()->SetInserted(true);
    list.Item(0)->Amount.SetValue(Currency::FromCents(999));
    auto loadedHeader = DataObjectFactory().CreateObject(otBasicDocumentData, false);
    loadedHeader->SetId(headerId);
    LoadObject(*loadedHeader);
  }
  EXPECT_EQ(store.Count(otPayment), payments);
  EXPECT_EQ(store.Count(otCustomer), customers);
  // A new object is loaded, so the sum comes from the store and not from the changed copy.
  TBasicInvoiceData again;
  again.SetId(partId);
  LoadObject(again);
  EXPECT_EQ(again.Payments()->PaidAmount(), Currency::FromCents(300));
}

TEST_F(OwnershipTest, DeletingAStoredHeaderRemovesItsPartsFromTheStore) {
  TBasicDocumentData header;
  header.ActualIssuers()->NewItem()->SetInserted(true);
  InsertObject(header);
  auto& store = Dbstorage::DBStorage();
  EXPECT_EQ(store.Count(otCustomer), 3u) << "two copies and the issuer's copy";
  EXPECT_EQ(store.Count(otActualIssuer), 1u);
  // The issuer's customer sits below the issuer, which sits below the list in the header, so the
  // delete has to follow the tree all the way down.
  DeleteObject(header);
  EXPECT_EQ(store.Count(otBasicDocumentData), 0u);
  EXPECT_EQ(store.Count(otCustomer), 0u);
  EXPECT_EQ(store.Count(otActualIssuer), 0u);
}

} // namespace
} // namespace Qmdataspace
