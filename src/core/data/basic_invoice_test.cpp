// Tests of the invoice base: totals, the largest amount, duplicate copies, payment documents and
// the simplified and exempted switches.
#include "core/data/basic_invoice.h"

#include "core/data/document_kinds.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/data_object_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Qmdataspace {
namespace {

using tvx::data::testing::NewTestSlip;
using tvx::data::testing::TTestInvoice;

using tvx::data::testing::Zl;

// A whole number of days, so it stands for midnight. The fixture's clock runs a quarter of a day
// ahead of it, at 06:00, so a date that compares equal to this constant has had its time of day
// dropped.
constexpr TDateTime kInvoiceToday = 45366.0; // 2024-03-15

// An invoice that keeps every base behaviour.
class TPlainInvoice : public TBasicInvoice {
public:
  // The type set by the base constructor is replaced here. It has to differ from the type of
  // TTestInvoice, because the duplicate test counts on MakeDuplicateOf refusing a source of
  // another type.
  TPlainInvoice() { FObjectType = otReceipt; }
  // DueDate is pure virtual in the base, so without this override the class could not be
  // instantiated.
  TDateTime DueDate() const override { return EmptyDateTime; }
};

class InvoiceTest : public ::testing::Test {
protected:
  // Held in an optional so that the clock override can begin in SetUp and end in TearDown instead
  // of lasting from construction to destruction.
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    FClock.emplace(kClockPort, [] { return kInvoiceToday + 0.25; });
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override {
    tvx::data::testing::ResetStore();
    FClock.reset();
  }
  // Puts a slip or form of the given kind into the list. With `stored` the inserted flag is
  // cleared, so the entry counts as already saved and a removal marks it deleted. Without it the
  // entry counts as new and a removal takes it out of the list.
  static TBasicDocument* AddSlip(TBasicObjectList& list, TDocumentKind kind, bool stored = true) {
    TPaymentDocument* slip = NewTestSlip(kind);
    list.Add(slip);
    slip->SetInserted(!stored);
    return slip;
  }
};

TEST_F(InvoiceTest, BaseTotalsAreZeroAndThePartiesAreTheHeaderCopies) {
  TPlainInvoice invoice;
  EXPECT_EQ(invoice.NetValue(), Currency());
  EXPECT_EQ(invoice.GrossValue2(), Currency());
  EXPECT_EQ(invoice.PayableAmount(), Currency());
  EXPECT_EQ(invoice.LargestAmount(), Currency());
  EXPECT_EQ(invoice.TaxRateCount(), 0);
  EXPECT_EQ(invoice.TaxRateAt(0), 0.0);
  EXPECT_EQ(invoice.GrossValueForRate(23), Currency());
  EXPECT_EQ(invoice.PurchaserParty(), invoice.Purchaser());
  EXPECT_EQ(invoice.SupplierParty(), invoice.Seller());
  EXPECT_EQ(invoice.Payments(), invoice.InvoiceData()->Payments());
  EXPECT_EQ(invoice.CashSlips(), invoice.InvoiceData()->CashSlips());
  EXPECT_EQ(invoice.TransferForms(), invoice.InvoiceData()->TransferForms());
  // A fresh invoice already has its other parts, so the serial number is the one part reported.
  EXPECT_EQ(invoice.MissingParts(), uint32_t{mpSerialNo});
  // The list starts with one entry so that the size check catches both clearing and appending.
  std::vector<std::string> names = {"kept"};
  invoice.ProductNames(names, false);
  EXPECT_EQ(names.size(), 1u);
}

// With a gross of -12300 the payable amount keeps the sign, while AbsGrossValue gives 12300.
// AmountToBePaid takes the size of the first and the sign of the second, so it is positive here.
TEST_F(InvoiceTest, PayableAndAbsoluteAmountsFollowTheGrossValue) {
  TTestInvoice invoice;
  invoice.Gross = Zl(-12300);
  invoice.Gross2 = Zl(-2860);
  EXPECT_EQ(invoice.PayableAmount(), Zl(-12300));
  EXPECT_EQ(invoice.AbsGrossValue(), Zl(12300));
  EXPECT_EQ(invoice.AbsGrossValue2(), Zl(2860));
  EXPECT_EQ(invoice.AmountToBePaid(), Zl(12300));
}

TEST_F(InvoiceTest, LargestAmountComparesSignedTotalsAndTheSecondCurrencyOnlyInUse) {
  struct Case {
    Currency net, tax, gross, net2, tax2, gross2;
    bool second;
    Currency expected;
  };
  // The first two rows share their amounts: the 50000 in the second currency wins only when that
  // currency is in use, otherwise the gross of 12300 does. The last two rows are negative, where
  // the largest number is the one nearest zero: -2300 among the first three totals, and -100 once
  // the second three join in.
  const Case cases[] = {
      {Zl(10000), Zl(2300), Zl(12300), Zl(50000), Zl(0), Zl(0), false, Zl(12300)},
      {Zl(10000), Zl(2300), Zl(12300), Zl(50000), Zl(0), Zl(0), true, Zl(50000)},
      {Zl(-10000), Zl(-2300), Zl(-12300), Zl(-500), Zl(-100), Zl(-600), false, Zl(-2300)},
      {Zl(-10000), Zl(-2300), Zl(-12300), Zl(-500), Zl(-100), Zl(-600), true, Zl(-100)},
  };
  for (const Case& c : cases) {
    TTestInvoice invoice;
    invoice.Net = c.net;
    invoice.Tax = c.tax;
    invoice.Gross = c.gross;
    invoice.Net2 = c.net2;
    invoice.Tax2 = c.tax2;
    invoice.Gross2 = c.gross2;
    // Both currency ids are set and differ in each case, so this flag alone decides whether the
    // second currency is in use.
    invoice.Data()->RecalcBetweenCurrencies.SetValue(c.second);
    invoice.Data()->BaseCurrency.SetValue(1);
    invoice.Data()->RecalcCurrency.SetValue(2);
    EXPECT_EQ(invoice.LargestAmount(), c.expected) << c.gross.ToDouble() << " " << c.second;
  }
}

TEST_F(InvoiceTest, DuplicateCopyIsMarkedNotTrackedAndCarriesNoPayments) {
  TTestInvoice source;
  source.SetId(5);
  source.Data()->SerialNo.SetValue("FV/9/2024");
  // An earlier date than today, so that a date merely copied from the source would fail the check
  // on the copy.
  source.Data()->DuplicateDate.SetValue(kInvoiceToday - 30);
  // False is the default, so the source is given true. The copy can then end up false only if
  // MakeDuplicateOf clears the flag after copying.
  source.InvoiceData()->StorePaymentInformation.SetValue(true);
  source.InvoiceData()->Discount.SetValue(0.1);
  for (int64_t cents : {100000, 23000}) {
    TPayment* payment = source.Payments()->NewItem();
    payment->Amount.SetValue(Zl(cents));
    // A nonzero id makes the payment a stored one; the amount simply serves as a handy distinct
    // number.
    payment->SetId(static_cast<uint32_t>(cents)); // stored payments
  }

  TTestInvoice copy;
  copy.MakeDuplicateOf(source);
  // The copy is made as new, so the source's id 5 must not come along, although its serial number
  // does.
  EXPECT_EQ(copy.Id(), 0u);
  EXPECT_EQ(copy.Data()->SerialNo.Value(), "FV/9/2024");
  EXPECT_TRUE(copy.Data()->Duplicate.Value());
  EXPECT_EQ(copy.Data()->DuplicateDate.Value(), kInvoiceToday);
  EXPECT_EQ(copy.InvoiceData()->Discount.Value(), 0.1);
  EXPECT_FALSE(copy.InvoiceData()->StorePaymentInformation.Value());
  // The payments are marked deleted in the copy, so the test counts those not deleted instead of
  // the length of the list.
  EXPECT_EQ(copy.Payments()->CountNotDeleted(), 0u);
  EXPECT_EQ(copy.Payments()->PaidAmount(), Currency());
  EXPECT_FALSE(copy.IsDuplicateOf(source)) << "a duplicate copy is no duplicate by number";
  EXPECT_EQ(source.Payments()->CountNotDeleted(), 2u) << "the source keeps its payments";
  EXPECT_FALSE(source.Data()->Duplicate.Value());

  // A target of another object type must be left wholly untouched, which its own serial number and
  // the unset duplicate mark show.
  TPlainInvoice other;
  other.Data()->SerialNo.SetValue("R/1");
  other.MakeDuplicateOf(source);
  EXPECT_EQ(other.Data()->SerialNo.Value(), "R/1");
  EXPECT_FALSE(other.Data()->Duplicate.Value());
}

TEST_F(InvoiceTest, FirstPaymentDocumentsOfTheirKindNotDeleted) {
  TTestInvoice invoice;
  EXPECT_EQ(invoice.FirstCashInSlip(), nullptr);
  EXPECT_EQ(invoice.FirstTransferForm(), nullptr);
  TBasicDocument* kw = AddSlip(*invoice.CashSlips(), dkCashOutSlip);
  EXPECT_EQ(invoice.FirstCashInSlip(), nullptr) << "only a KW slip";
  EXPECT_EQ(invoice.FirstCashOutSlip(), kw);
  // The deleted slip stands before the live one of the same kind, so the lookup must step over it
  // instead of stopping at the first match.
  TBasicDocument* oldKp = AddSlip(*invoice.CashSlips(), dkCashInSlip);
  TBasicDocument* kp = AddSlip(*invoice.CashSlips(), dkCashInSlip);
  oldKp->SetDeleted(true);
  EXPECT_EQ(invoice.FirstCashInSlip(), kp);
  TBasicDocument* oldForm = AddSlip(*invoice.TransferForms(), dkRemittanceForm);
  TBasicDocument* form = AddSlip(*invoice.TransferForms(), dkRemittanceForm);
  oldForm->SetDeleted(true);
  EXPECT_EQ(invoice.FirstTransferForm(), form);
}

TEST_F(InvoiceTest, RemovePaymentDocumentMarksOnlyAnEntryOfItsList) {
  TTestInvoice invoice;
  TBasicDocument* kp = AddSlip(*invoice.CashSlips(), dkCashInSlip);
  TBasicDocument* form = AddSlip(*invoice.TransferForms(), dkRemittanceForm);
  // Has the class of a list entry but belongs to no list. Removal goes by membership, so neither
  // this object nor null may affect the slip that is in the list.
  TPaymentReceipt stranger;
  invoice.RemovePaymentDocument(&stranger);
  invoice.RemovePaymentDocument(nullptr);
  EXPECT_FALSE(kp->Deleted());
  TRemittanceForm strangerForm;
  invoice.RemovePaymentDocument(&strangerForm);
  EXPECT_FALSE(form->Deleted());

  invoice.RemovePaymentDocument(kp);
  EXPECT_TRUE(kp->Deleted());
  // A stored slip stays in the list with its deleted mark, so the count does not drop.
  EXPECT_EQ(invoice.CashSlips()->Count(), 1u);
  invoice.RemovePaymentDocument(form);
  EXPECT_TRUE(form->Deleted());
  EXPECT_EQ(invoice.FirstTransferForm(), nullptr);

  AddSlip(*invoice.CashSlips(), dkCashOutSlip, /*stored=*/false);
  invoice.RemovePaymentDocument(invoice.FirstCashOutSlip());
  // The one entry left is the stored slip that was marked deleted above.
  EXPECT_EQ(invoice.CashSlips()->Count(), 1u) << "a slip never stored leaves the list at once";
}

TEST_F(InvoiceTest, SimplifiedAndExemptedOnlyForVatInvoiceKinds) {
  // Runs through the numbers 0 to 24 so that the kinds that must refuse are tested as well as the
  // four that accept. For a refusing kind such as 3 both the answer and the flag must stay false.
  for (uint32_t kind = 0; kind <= 24; ++kind) {
    TTestInvoice invoice;
    invoice.SetKind(DocumentKindOf(kind));
    const bool vat = kind == 1 || kind == 2 || kind == 5 || kind == 6;
    EXPECT_EQ(invoice.SetSimplified(), vat) << kind;
    EXPECT_EQ(invoice.InvoiceData()->Simplified.Value(), vat) << kind;
    EXPECT_EQ(invoice.SetExempted(), vat) << kind;
    EXPECT_EQ(invoice.InvoiceData()->Exempted.Value(), vat) << kind;
    // Clearing succeeds for each kind, even where the exemption could not be set before.
    EXPECT_TRUE(invoice.ClearExempted());
    EXPECT_FALSE(invoice.InvoiceData()->Exempted.Value());
  }
}

TEST_F(InvoiceTest, CycleTemplateIsAnInvoiceUnderAnInvoiceCycle) {
  TBasicDataObject cycle(otInvoiceCycle);
  auto* inCycle = new TTestInvoice();
  inCycle->SetParent(&cycle);
  EXPECT_TRUE(inCycle->IsCycleTemplate());
  // Having a parent is not enough: the answer depends on the parent's object type, and an invoice
  // without a parent is no template either.
  TBasicDataObject other(otRegularInvoiceData);
  auto* elsewhere = new TTestInvoice();
  elsewhere->SetParent(&other);
  EXPECT_FALSE(elsewhere->IsCycleTemplate());
  EXPECT_FALSE(TTestInvoice().IsCycleTemplate());
}

TEST_F(InvoiceTest, NewPaymentDocumentsAreInsertedEntriesOfTheirClassAndKind) {
  TTestInvoice invoice;
  TPaymentReceipt* kp = invoice.NewCashInSlip();
  TPaymentReceipt* kw = invoice.NewCashOutSlip();
  TRemittanceForm* form = invoice.NewTransferForm();
  ASSERT_TRUE(kp && kw && form);
  EXPECT_EQ(DocumentKindOf(kp->Data()->DocumentType.Value()), dkCashInSlip);
  EXPECT_EQ(DocumentKindOf(kw->Data()->DocumentType.Value()), dkCashOutSlip);
  EXPECT_EQ(DocumentKindOf(form->Data()->DocumentType.Value()), dkRemittanceForm);
  EXPECT_TRUE(kp->Inserted() && kw->Inserted() && form->Inserted());
  EXPECT_EQ(invoice.CashSlips()->Count(), 2u);
  EXPECT_EQ(invoice.FirstCashInSlip(), kp);
  EXPECT_EQ(invoice.FirstCashOutSlip(), kw);
  EXPECT_EQ(invoice.FirstTransferForm(), form);
  // The new entries sit in lists owned by the invoice part, yet they must still find the invoice
  // itself as their parent.
  EXPECT_EQ(kp->ParentInvoice(), &invoice);
  EXPECT_EQ(form->ParentInvoice(), &invoice);

  invoice.RemovePaymentDocument(kp);
  EXPECT_EQ(invoice.FirstCashInSlip(), nullptr) << "a slip never stored leaves the list at once";
  EXPECT_EQ(invoice.FirstCashOutSlip(), kw);

  // A shell invoice has no lists, so the makers and the lookups must answer null instead of using
  // a missing list.
  TTestInvoice shell(/*shell=*/true);
  EXPECT_EQ(shell.NewCashOutSlip(), nullptr);
  EXPECT_EQ(shell.NewTransferForm(), nullptr);
  EXPECT_EQ(shell.FirstCashInSlip(), nullptr);
}

} // namespace
} // namespace Qmdataspace
