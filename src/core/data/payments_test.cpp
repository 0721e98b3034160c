// Tests of payments, the payments lists and the typed item lists they are built on.
#include "core/data/payments.h"

#include "core/data/basic_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/binary_stream.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Qmdataspace {
namespace {

using tvx::data::testing::TTestInvoice;

using tvx::data::testing::Zl;

// Checks how the payments lists add up what was paid, find the document they belong to, and follow
// their owner into and out of the store. The tests share one global store, so the fixture resets
// it before and after each of them; the row counts rely on that. A test builds a list on an
// invoice or an invoice part and fills it through AddPayment. It then either asks the list for its
// amounts, or inserts the part and looks at the payments table or at a second part loaded by the
// same id.
class PaymentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  // Leaves the payment in the inserted state, that of an item not yet stored. A test that wants a
  // marked payment to stay in the list has to clear that state first.
  static TPayment* AddPayment(TPaymentsListBase& list, Currency amount) {
    TPayment* payment = list.NewItem();
    payment->Amount.SetValue(amount);
    payment->SetInserted(true);
    return payment;
  }
  // The type must have a container in the store, because the pointer is dereferenced unchecked.
  static const Dbstorage::TGlobalContainer& Table(TObjectType type) {
    return *Dbstorage::DBStorage().ContainerByType(type);
  }
};

TEST_F(PaymentsTest, PaidAndRemainingAmountsOfAnInvoice) {
  TTestInvoice invoice;
  invoice.Gross = Zl(123000);
  TInvoicePaymentsList& payments = *invoice.Payments();
  EXPECT_EQ(payments.Document(), &invoice);
  EXPECT_EQ(payments.PaidAmount(), Currency());
  EXPECT_EQ(payments.RemainingAmount(), Zl(123000));

  // 100000 + 23000 meets the gross of 123000 exactly, so nothing remains. The further 7000 below
  // brings the paid sum to 130000 and the remainder to -7000.
  AddPayment(payments, Zl(100000));
  TPayment* second = AddPayment(payments, Zl(23000));
  EXPECT_EQ(second->Document(), &invoice);
  EXPECT_EQ(payments.PaidAmount(), Zl(123000));
  EXPECT_EQ(payments.RemainingAmount(), Currency());

  AddPayment(payments, Zl(7000));
  EXPECT_EQ(payments.RemainingAmount(), Zl(-7000)) << "overpaid: not clamped";

  // Once marked, the 23000 drops out of the sum: 130000 - 23000 = 107000, although the list still
  // counts three items.
  second->SetInserted(false); // as if stored: marking it keeps it in the list, deleted
  payments.MarkDeleted(second);
  ASSERT_EQ(payments.Count(), 3u);
  EXPECT_EQ(payments.PaidAmount(), Zl(107000)) << "a deleted payment adds nothing";

  // The new gross is seen by the next call without touching the list. -12300 counts as 12300, so
  // the remainder is 12300 - 107000 = -94700.
  invoice.Gross = Zl(-12300);
  EXPECT_EQ(payments.RemainingAmount(), Zl(12300 - 107000)) << "counted against the absolute gross";
}

// Payments whose sum an amount cannot hold: the paid total is none (PaidAmount 0, never a wrapped
// figure), and the sum with a payment being edited counts its new amount in place of its own.
TEST_F(PaymentsTest, APaidTotalBeyondWhatAnAmountHoldsIsNotHeld) {
  // One such amount fits into a Currency, two together do not.
  const Currency half = Zl(50'000'000'000'000'000);
  TTestInvoice invoice;
  TInvoicePaymentsList& payments = *invoice.Payments();
  TPayment* first = AddPayment(payments, half);
  EXPECT_EQ(payments.HeldPaidAmount(), half);
  EXPECT_FALSE(payments.HeldPaidAmount(nullptr, half)) << "a second such payment";
  // `first` is left out before the new amount is added, so the sum is 0 + half and fits, while the
  // call above adds half to half.
  EXPECT_EQ(payments.HeldPaidAmount(first, half), half) << "the payment itself edited";
  AddPayment(payments, half);
  EXPECT_FALSE(payments.HeldPaidAmount());
  EXPECT_EQ(payments.PaidAmount(), Currency());
  // The exact total, half + half - half, would fit again. The answer is still none because the
  // payments are added one after another and the second step already fails.
  AddPayment(payments, -half);
  EXPECT_EQ(payments.HeldPaidAmount(), std::nullopt) << "a sum on the way cannot be held";
}

TEST_F(PaymentsTest, ListsOutsideTheirDocumentHaveNone) {
  TInvoicePaymentsList loose(nullptr, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
  AddPayment(loose, Zl(500));
  EXPECT_EQ(loose.Document(), nullptr);
  EXPECT_EQ(loose.Item(0)->Document(), nullptr);
  // Without an invoice the amount owed is 0, so the remainder is 0 - 500.
  EXPECT_EQ(loose.RemainingAmount(), Zl(-500));

  // A note's list under an invoice answers no document: the owner's type decides.
  TTestInvoice invoice;
  // The zero link and type columns do not matter here: only Document() is asked, and nothing is
  // loaded or stored through these lists.
  TInterestNotePaymentsList interest(invoice.InvoiceData(), 0, 0);
  TAccountingNotePaymentsList accounting(invoice.InvoiceData(), 0, 0);
  EXPECT_EQ(interest.Document(), nullptr);
  EXPECT_EQ(accounting.Document(), nullptr);
}

TEST_F(PaymentsTest, StoredPaymentsCarryTheirOwnersIdAndTypeAndReadBack) {
  TBasicInvoiceData part;
  TPayment* first = AddPayment(*part.Payments(), Zl(100000));
  first->Date.SetValue(EncodeDate(2024, 5, 2));
  first->Remarks.SetValue("zaliczka\r\nprzelewem");
  AddPayment(*part.Payments(), Zl(23000));
  // Inserting the part also stores its payments. Their DocumentId was 0 until then, so the part's
  // id in the rows below can only come from this step.
  const uint32_t partId = InsertObject(part);

  const auto& table = Table(otPayment);
  ASSERT_EQ(table.Count(), 2u);
  for (uint32_t i = 0; i < table.Count(); ++i) {
    // The cast to a reference throws on a row of another class, so a wrong row fails the test
    // instead of being misread.
    const auto& stored = dynamic_cast<const TPayment&>(*table.GetObject(i));
    EXPECT_EQ(stored.DocumentId.Value(), partId);
    EXPECT_EQ(stored.DocumentType.Value(), ToNumber(otBasicInvoiceData));
  }
  // A payment of another owner type under the same id is not this part's.
  TPayment other;
  // The id alone would match this payment too. If the select ignored the type, the count below
  // would be 3.
  other.DocumentId.SetValue(partId);
  other.DocumentType.SetValue(ToNumber(otInterestNoteData));
  InsertObject(other);

  // The first pass loads from the store as inserted, the second after it has been through a
  // stream. The line break inside the remarks has to survive both.
  for (bool throughFile : {false, true}) {
    if (throughFile) tvx::data::testing::ReloadStoreFromStream();
    TBasicInvoiceData loaded;
    loaded.SetId(partId);
    LoadObject(loaded);
    TInvoicePaymentsList& payments = *loaded.Payments();
    ASSERT_EQ(payments.Count(), 2u) << throughFile;
    EXPECT_EQ(payments.Item(0)->Amount.Value(), Zl(100000));
    EXPECT_EQ(payments.Item(0)->Date.Value(), EncodeDate(2024, 5, 2));
    EXPECT_EQ(payments.Item(0)->Remarks.Value(), "zaliczka\r\nprzelewem");
    EXPECT_EQ(payments.PaidAmount(), Zl(123000));
  }
}

TEST_F(PaymentsTest, DeletedPaymentLeavesTheStoreWhenTheOwnerIsUpdated) {
  TBasicInvoiceData part;
  AddPayment(*part.Payments(), Zl(100));
  AddPayment(*part.Payments(), Zl(200));
  const uint32_t partId = InsertObject(part);
  TBasicInvoiceData loaded;
  loaded.SetId(partId);
  LoadObject(loaded);
  // Item(0) is the payment of 100, so the 200 left in the table shows that the update removed the
  // marked payment and kept the other.
  loaded.Payments()->MarkDeleted(loaded.Payments()->Item(0));
  UpdateObject(loaded);
  ASSERT_EQ(Table(otPayment).Count(), 1u);
  EXPECT_EQ(dynamic_cast<const TPayment&>(*Table(otPayment).GetObject(0)).Amount.Value(), Zl(200));
}

TEST_F(PaymentsTest, PaymentOfAnOldStreamBelongsToAnInvoicePart) {
  TPayment written;
  written.SetId(7);
  written.DocumentId.SetValue(3);
  // Deliberately not the property's default, so that a type missing from the record can be told
  // from one that was read.
  written.DocumentType.SetValue(ToNumber(otInterestNoteData));
  written.Amount.SetValue(Zl(1234));
  written.Remarks.SetValue("gotówka");
  // The tags lie on either side of the version that introduced DocumentType. The older record
  // lacks it and must yield the default, the newer one the written type.
  for (const char* tag : {"QM193XAR12", "QM200XAR12"}) {
    const std::string record = tvx::data::testing::RecordAsOf(written, tag);
    TBinaryReader reader(record);
    TPayment read;
    read.ReadRecord(reader, tag);
    // Reading a property that the record does not hold, or skipping one it does, would leave the
    // reader off the end and shift the values after it.
    EXPECT_TRUE(reader.AtEnd()) << tag;
    EXPECT_EQ(read.Id(), 7u);
    EXPECT_EQ(read.DocumentId.Value(), 3u);
    EXPECT_EQ(read.DocumentType.Value(),
              std::string_view(tag) == "QM193XAR12" ? ToNumber(otBasicInvoiceData) : ToNumber(otInterestNoteData));
    EXPECT_EQ(read.Amount.Value(), Zl(1234));
    EXPECT_EQ(read.Remarks.Value(), "gotówka");
  }
}

// A list whose record class is not what the factory makes for its object type.
using TMismatchedList = TItemsListBase<Qmdataspace::TBasicInvoiceData, otPayment, kPaymentsSelect>;

TEST_F(PaymentsTest, TypedOperationsAnswerNullForAnotherClassOrAMissingItem) {
  TInvoicePaymentsList payments(nullptr, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
  EXPECT_EQ(payments.Query().ObjectType(), kPaymentsSelect);
  EXPECT_EQ(payments.ObjectType(), otPayment);
  TPayment* a = payments.NewItem();
  a->SetId(11);
  // Inserted at 0, `b` comes before `a`, so index 2 is the first one past the end.
  TPayment* b = payments.InsertNewItem(0);
  b->SetId(12);
  EXPECT_EQ(payments.Item(0), b);
  EXPECT_EQ(payments.Item(2), nullptr);
  EXPECT_EQ(payments.ItemById(11), a);
  EXPECT_EQ(payments.ItemById(99), nullptr);
  EXPECT_EQ(payments.NewItemWithUndo()->ObjectType(), otPayment);
  TPayment* inserted = payments.InsertNewItemInUndoGroup(1, /*undoGroup=*/5);
  EXPECT_EQ(inserted, payments.Item(1));
  // With `b` deleted at index 0, the first item not deleted is the one just inserted at index 1.
  b->SetDeleted(true);
  EXPECT_EQ(payments.NotDeletedItem(0), payments.Item(1));

  // The item is created by object type, so a payment lands in the list and is counted, but the
  // typed accessors answer null for it. Callers cannot take a valid index as proof of a non-null
  // item.
  TMismatchedList mismatched(nullptr, 0, 0);
  EXPECT_EQ(mismatched.NewItem(), nullptr) << "made a payment, which is not the list's class";
  ASSERT_EQ(mismatched.Count(), 1u);
  EXPECT_EQ(mismatched.Item(0), nullptr);
  EXPECT_EQ(mismatched.ItemById(0), nullptr);
}

TEST_F(PaymentsTest, ListWithoutSelectLoadsTheItemsItsMakerAdded) {
  TPayment stored;
  stored.Amount.SetValue(Zl(4200));
  const uint32_t id = InsertObject(stored);
  TItemsListBase<Qmdataspace::TPayment, otPayment, 0> list(nullptr, 0, 0);
  // Only the id is given. With select 0 there is no query to find items, so the load fills the
  // ones already in the list, and 4200 must come from the store.
  list.NewItem()->SetId(id);
  LoadObject(list);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.Item(0)->Amount.Value(), Zl(4200));
}

} // namespace
} // namespace Qmdataspace
